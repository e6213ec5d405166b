#include "debts/debt_list.h"

#include <utility>

namespace owezap {

DebtList mainDebtList;
DebtList workingDebtList;

void DebtList::add(std::unique_ptr<Debt> debt)
{
    append(debt.release());
    isEmpty = false;
}

std::unique_ptr<Debt> DebtList::removeCurrentDebt()
{
    Debt* removed = nullptr;
    // Without a current debt nothing is removed, and a list that still holds debts
    // must not be marked empty.
    if (removeCurrent(&removed) == nullptr && removed != nullptr)
        isEmpty = true;
    return std::unique_ptr<Debt>(removed);
}

void DebtList::replaceCurrentDebt(std::unique_ptr<Debt> debt)
{
    std::unique_ptr<Debt> old(current());
    replaceCurrent(debt.release());
}

void clearList(DebtList& list)
{
    if (list.isEmpty)
        return;
    list.destroyAll();
    list.isEmpty = true;
}

void copyList(DebtList& target, DebtList& source)
{
    clearList(target);
    source.rewind();
    if (source.isEmpty)
        return;
    target.rewind();
    target.isEmpty = false;
    source.forEach([&](const Debt* debt) { target.append(debt->copy().release()); });
}

void commitWorkingList()
{
    clearList(mainDebtList);
    mainDebtList.rewind();
    workingDebtList.rewind();
    mainDebtList.swapNodes(workingDebtList);
    std::swap(mainDebtList.isEmpty, workingDebtList.isEmpty);
    std::swap(mainDebtList.accelerationAmount, workingDebtList.accelerationAmount);
    std::swap(mainDebtList.totalPrincipal, workingDebtList.totalPrincipal);
    std::swap(mainDebtList.totalInterest, workingDebtList.totalInterest);
    workingDebtList.isEmpty = true;
    if (workingDebtList.modified)
        mainDebtList.modified = true;
}

}
