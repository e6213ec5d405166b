// The entry dialog's fields typed with anything, then Evaluate with every choice
// and Add: what is refused says so, and what is kept is finite, within the largest
// kept number, never a negative total, and reads back from the file as written.
#include <sstream>
#include <vector>

#include "debts/debt_file.h"
#include "debts/entry_fields.h"
#include "debts/evaluation.h"
#include "debts/number_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace owezap;

namespace {

// Turns the input into a debt the way typing does: the first byte picks the type, and each
// following line is the text of one field. The debt is checked as typed, then copies of it go
// through the evaluation with each choice and through the validation for Add. Each copy that is
// accepted is rounded and checked again, both for the range of its numbers and for an unchanged
// second writing.
void requireSound(const Debt& debt)
{
    const Field<double>* values[] = {&debt.Interest_Rate, &debt.Total_Cost_of_Debt, &debt.Total_Interest_on_Debt,
                                     &debt.Amount_of_Payment, &debt.Percent_of_Balance, &debt.Minimum_Payment};
    for (const Field<double>* field : values)
        if (field->isSet())
            fuzzing::require(isKeptNumber(field->valueOr(0.0)), "a value beyond the largest kept number");
    if (debt.Principle_Balance.isSet())
        fuzzing::require(isKeptNumber(debt.Principle_Balance.valueOr(0.0)), "a balance beyond the largest kept number");
    std::ostringstream first;
    writeDebt(first, debt);
    Debt back;
    std::istringstream in(first.str());
    BlockResult block = readDebt(in, back);
    fuzzing::require(block.isComplete && !block.error, "an entered debt does not read back:\n" + first.str());
    std::ostringstream second;
    writeDebt(second, back);
    fuzzing::require(second.str() == first.str(), "an entered debt reads back as another:\n" + first.str());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The type needs one byte, so empty input has nothing to test.
    if (size < 1)
        return 0;
    // The remainder keeps the type within 411 to 413: a first byte of 7 gives 412.
    const DebtType type = static_cast<DebtType>(411 + data[0] % 3);
    std::string_view rest = fuzzing::asText(data + 1, size - 1);
    // Common rows come first and the type's own rows after them; this order decides which input
    // line goes to which field.
    std::vector<EntryField> rows;
    for (const EntryField& row : commonEntryFields())
        rows.push_back(row);
    for (const EntryField& row : termEntryFields(type))
        rows.push_back(row);

    // One field's text per line, in the dialog's order.
    Debt typed;
    typed.Type_of_Debt.set(type);
    for (const EntryField& row : rows) {
        std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        // A refusal does not end the typing; the following rows still get their lines.
        if (std::optional<FieldRefusal> refusal = readEntryField(typed, row, text))
            fuzzing::require(!refusal->text.empty() && refusal->control == row.control, "a refusal that names nothing");
        // The last line needs no line feed: it has been read in full by now, and the rows after it
        // stay unset.
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    requireSound(typed);

    for (DetermineChoice choice : {DetermineChoice::Payment, DetermineChoice::InterestRate, DetermineChoice::Principal,
                                   DetermineChoice::NumberOfPayments, DetermineChoice::TotalsOnly}) {
        // Starting from a copy keeps the results of one choice from becoming the input of the
        // next.
        std::unique_ptr<Debt> debt = typed.copy();
        if (std::optional<EntryMessage> message = evaluateMissingTerm(debt.get(), type, choice)) {
            fuzzing::require(!message->text.empty(), "Evaluate refuses without a message");
            continue;
        }
        roundAsShown(*debt);
        requireSound(*debt);
    }
    std::unique_ptr<Debt> added = typed.copy();
    // Only a debt that Add accepts is held to the checks; a refusal is a valid outcome.
    if (!validateForAdd(added.get(), type).refusal) {
        roundAsShown(*added);
        requireSound(*added);
    }
    return 0;
}
