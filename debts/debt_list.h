// The debt list and the program's two lists of debts: mainDebtList, the user's, which
// the file commands load and save, and workingDebtList, the entry dialog's edit
// buffer, filled anew at each of its openings. The engines compute on copies of
// their own, never on either.
#pragma once

#include <functional>
#include <memory>

#include "debts/cursor_list.h"
#include "debts/debt.h"
#include "debts/spread_method.h"

namespace owezap {

class DebtList : public CursorList<Debt> {
public:
    bool isEmpty = true;
    bool modified = false;
    double accelerationAmount = 0.0;   // extra per month, as last entered
    // The way the plan kept with that amount was made, which every export follows.
    SpreadMethod accelerationMethod = SpreadMethod::ShareOfInterest;
    double totalPrincipal = 0.0;
    double totalInterest = 0.0;

    void add(std::unique_ptr<Debt> debt);
    // Removes the current debt and hands it to the caller; requires one.
    std::unique_ptr<Debt> removeCurrentDebt();
    // Replaces the current debt, which is destroyed; requires one.
    void replaceCurrentDebt(std::unique_ptr<Debt> debt);
};

extern DebtList mainDebtList;
extern DebtList workingDebtList;

void clearList(DebtList& list);
// A deep copy of every debt of the source, in order; modified and the totals stay.
// eachCopy, when given, sees each copy as soon as it is made, while its record is
// still in the cache.
void copyList(DebtList& target, DebtList& source, const std::function<void(Debt&)>& eachCopy = {});
// Two lists trade their debts, emptiness, extra amount and its way, and totals;
// modified stays.
void swapLists(DebtList& a, DebtList& b);
// The entry dialog's OK: the working list's debts become the main list's.
void commitWorkingList();

}
