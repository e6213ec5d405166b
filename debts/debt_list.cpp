#include "debts/debt_list.h"

#include <utility>
#include <vector>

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
    // A target of the same length keeps its records and takes the source's values
    // into them: the evaluations copy the main list every time they run.
    std::vector<Debt*> kept;
    if (!target.isEmpty && !source.isEmpty)
        target.forEach([&](Debt* debt) { kept.push_back(debt); });
    std::size_t index = 0;
    source.forEach([&](const Debt*) { ++index; });
    if (kept.empty() || kept.size() != index) {
        kept.clear();
        clearList(target);
    }
    source.rewind();
    if (source.isEmpty)
        return;
    target.rewind();
    target.isEmpty = false;
    if (kept.empty()) {
        source.forEach([&](const Debt* debt) { target.append(debt->copy().release()); });
        return;
    }
    index = 0;
    source.forEach([&](const Debt* debt) { kept[index++]->assignFrom(*debt); });
    target.seekEnd();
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
