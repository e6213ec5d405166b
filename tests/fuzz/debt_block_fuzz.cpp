// One debt block as owezap-cli evaluate reads it, evaluated with every choice: no
// value the program keeps is NaN, infinite or beyond the largest kept number, and
// every block written reads back as written.
#include <sstream>

#include "debts/debt_file.h"
#include "debts/evaluation.h"
#include "debts/number_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace owezap;

namespace {

// Parses the input afresh for each choice, evaluates it, rounds the result as shown and checks it.
// The range of the kept numbers is checked both before the evaluation and after the rounding, and
// the final debt must survive being written and read. A failed check ends the process through
// fuzzing::require.
void requireKept(const Debt& debt)
{
    const Field<double>* money[] = {&debt.Interest_Rate, &debt.Total_Cost_of_Debt, &debt.Total_Interest_on_Debt,
                                    &debt.Amount_of_Payment, &debt.Percent_of_Balance, &debt.Minimum_Payment};
    for (const Field<double>* field : money)
        if (field->isSet())
            fuzzing::require(isKeptNumber(field->valueOr(0.0)), "a kept value beyond the largest kept number");
    if (debt.Principle_Balance.isSet())
        fuzzing::require(isKeptNumber(debt.Principle_Balance.valueOr(0.0)), "a balance beyond the largest kept number");
}

// Compares two writings instead of the fields, so each key the writer puts out is covered without
// being listed here. The block must also be complete, since a reader that stopped early without an
// error would otherwise pass.
void requireReadsBack(const Debt& debt)
{
    std::ostringstream first;
    writeDebt(first, debt);
    Debt back;
    std::istringstream in(first.str());
    BlockResult block = readDebt(in, back);
    fuzzing::require(block.isComplete && !block.error, "a written block does not read back:\n" + first.str());
    std::ostringstream second;
    writeDebt(second, back);
    fuzzing::require(second.str() == first.str(), "a written block reads back as another:\n" + first.str());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(fuzzing::asText(data, size));
    for (DetermineChoice choice : {DetermineChoice::Payment, DetermineChoice::InterestRate, DetermineChoice::Principal,
                                   DetermineChoice::NumberOfPayments, DetermineChoice::TotalsOnly}) {
        Debt debt;
        std::istringstream in(input);
        BlockResult block = readDebt(in, debt);
        // Each choice reads the same text, so a block refused once would be refused for the others
        // too.
        if (block.error || !block.isComplete)
            return 0;
        requireKept(debt);
        // A block that names no type is evaluated as a fixed monthly debt.
        DebtType type = debt.Type_of_Debt.valueOr(DebtType::FixedMonthly);
        if (std::optional<EntryMessage> message = evaluateMissingTerm(&debt, type, choice)) {
            fuzzing::require(!message->text.empty(), "a refusal without a message");
            continue;
        }
        roundAsShown(debt);
        // Evaluation fills in new values and rounding can move them, so the earlier check no
        // longer covers them.
        requireKept(debt);
        requireReadsBack(debt);
    }
    return 0;
}
