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

namespace {

// A record about to be copied, read or written, asked for ahead of time: walking a
// long list, the copy would otherwise wait for each record in turn.
void prefetchRecord(const Debt* debt, bool forWriting)
{
    const char* bytes = reinterpret_cast<const char*>(debt);
    for (std::size_t offset = 0; offset < sizeof(Debt); offset += 64) {
        if (forWriting)
            __builtin_prefetch(bytes + offset, 1);
        else
            __builtin_prefetch(bytes + offset, 0);
    }
}

}

void copyList(DebtList& target, DebtList& source, const std::function<void(Debt&)>& eachCopy)
{
    const std::vector<Debt*>& copied = source.items();
    // A target of the same length keeps its records and takes the source's values
    // into them: the evaluations copy the main list every time they run.
    const bool keeps = !target.isEmpty && !source.isEmpty && target.items().size() == copied.size();
    if (!keeps)
        clearList(target);
    source.rewind();
    if (source.isEmpty)
        return;
    target.rewind();
    target.isEmpty = false;
    if (!keeps) {
        for (const Debt* debt : copied) {
            Debt* copy = debt->copy().release();
            target.append(copy);
            if (eachCopy)
                eachCopy(*copy);
        }
        return;
    }
    const std::vector<Debt*>& kept = target.items();
    constexpr std::size_t ahead = 4;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i + ahead < kept.size()) {
            prefetchRecord(copied[i + ahead], false);
            prefetchRecord(kept[i + ahead], true);
        }
        kept[i]->assignFrom(*copied[i]);
        if (eachCopy)
            eachCopy(*kept[i]);
    }
    target.seekEnd();
}

void swapLists(DebtList& a, DebtList& b)
{
    a.swapNodes(b);
    std::swap(a.isEmpty, b.isEmpty);
    std::swap(a.accelerationAmount, b.accelerationAmount);
    std::swap(a.accelerationMethod, b.accelerationMethod);
    std::swap(a.totalPrincipal, b.totalPrincipal);
    std::swap(a.totalInterest, b.totalInterest);
}

void commitWorkingList()
{
    clearList(mainDebtList);
    mainDebtList.rewind();
    workingDebtList.rewind();
    swapLists(mainDebtList, workingDebtList);
    workingDebtList.isEmpty = true;
    if (workingDebtList.modified)
        mainDebtList.modified = true;
}

}
