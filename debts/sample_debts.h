// The example debts the tutorial fills in and commits: a credit card, a car loan and
// a home mortgage, with their terms and totals worked out beforehand.
#pragma once

#include <memory>

#include "debts/debt.h"

namespace owezap {

enum class SampleDebt { CreditCard, CarLoan, HomeMortgage };

std::unique_ptr<Debt> sampleDebt(SampleDebt which);

// The credit card as the tutorial types it before evaluating: without its number of
// payments and totals.
std::unique_ptr<Debt> creditCardAsTyped();

}
