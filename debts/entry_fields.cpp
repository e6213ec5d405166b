/*
 * Turns the text of one dialog edit into a Debt field and a field back into text, with the TermRow
 * passed in naming both the member and its control. Reading picks one of three branches from the
 * member's type, checks the value against the row's accepted range, and stores it only once every
 * check has passed. A failed check returns the message and the control that gets the focus. The
 * rows come from debt_terms, so a kind's fields are not repeated here.
 */
#include "debts/entry_fields.h"

#include <type_traits>

#include "debts/number_text.h"
#include "text/utf8_text.h"

namespace owezap {

namespace {

FieldRefusal notANumber(const EntryField& row, std::string_view text)
{
    return {std::string(row.label) + " must be a number, such as 1500.00, not \"" + std::string(text) + "\".",
            row.control};
}

FieldRefusal tooLarge(const EntryField& row, std::string_view text)
{
    return {std::string(row.label) + " must be at most " + largestKeptNumberText + " in size, not \"" +
                std::string(text) + "\".",
            row.control};
}

FieldRefusal notAWholeNumber(const EntryField& row, std::string_view text)
{
    // These ranges must agree with isAccepted and the 16-bit check in readEntryField, since the
    // same refusal covers a text that is no number and one out of range.
    const char* range = row.accepts == Accepts::DayOfMonth     ? "a day of the month from 1 to 31"
                        : row.accepts == Accepts::PaymentCount ? "a whole number from 1 to 32767"
                                                               : "a whole number from -32768 to 32767";
    return {std::string(row.label) + " must be " + range + ", not \"" + std::string(text) + "\".", row.control};
}

FieldRefusal negative(const EntryField& row, std::string_view text)
{
    return {std::string(row.label) + " must be 0 or more, such as 1500.00, not \"" + std::string(text) + "\".",
            row.control};
}

FieldRefusal belowLowestRate(const EntryField& row, std::string_view text)
{
    return {std::string(row.label) + " must be " + formatTwoDecimals(lowestInterestRatePercent) +
                " or more, such as 18.00, not \"" + std::string(text) + "\".",
            row.control};
}

bool isAccepted(Accepts accepts, long long value)
{
    // AnyNumber and InterestRate leave the switch for the 16-bit test below. The other cases
    // return at once, so PaymentCount's upper end of 32767 comes from the caller's own fitsInt16.
    switch (accepts) {
    case Accepts::AnyNumber:
    case Accepts::InterestRate: break;
    case Accepts::NotNegative: return value >= 0;
    case Accepts::DayOfMonth: return value >= 1 && value <= 31;
    case Accepts::PaymentCount: return value >= 1;
    }
    return fitsInt16(value);
}

}

std::span<const EntryField> commonEntryFields() { return commonTermRows(); }

std::span<const EntryField> termEntryFields(DebtType type) { return debtKind(type).terms; }

std::optional<FieldRefusal> readEntryField(Debt& debt, const EntryField& row, std::string_view text)
{
    // The field is not touched here, so a value it already held would stay; it ends up unset only
    // if it was unset before the call.
    if (text.empty())
        return std::nullopt;
    return std::visit(
        [&](auto member) -> std::optional<FieldRefusal> {
            auto& field = debt.*member;
            using FieldType = std::remove_cvref_t<decltype(field)>;
            if constexpr (isTextField<FieldType>) {
                // The debt file refuses such a text, so a debt that kept it would not open again.
                if (!isUtf8Text(text))
                    return FieldRefusal{std::string(row.label) + " holds a byte that is not UTF-8 text.", row.control};
                field.set(text);
            } else if constexpr (isDecimalField<FieldType>) {
                std::optional<double> value = parseTypedDecimal(text);
                if (!value)
                    return notANumber(row, text);
                if (!isKeptNumber(*value))
                    return tooLarge(row, text);
                if (row.accepts == Accepts::NotNegative && *value < 0)
                    return negative(row, text);
                // The limit itself is accepted: -100 passes, -100.01 is refused.
                if (row.accepts == Accepts::InterestRate && !isPossibleInterestRate(*value))
                    return belowLowestRate(row, text);
                field.set(*value);
            } else {
                std::optional<long long> value = parseTypedWhole(text);
                // The size is tested before the cast to int16_t below, which could not hold 32768.
                if (!value || !fitsInt16(*value) || !isAccepted(row.accepts, *value))
                    return notAWholeNumber(row, text);
                field.set(static_cast<int16_t>(*value));
            }
            return std::nullopt;
        },
        row.field);
}

std::optional<std::string> shownText(const Debt& debt, const EntryField& row)
{
    return std::visit(
        [&](auto member) -> std::optional<std::string> {
            const auto& field = debt.*member;
            // Unset and 0 differ: a field set to 0 is shown as 0.00 or 0, an unset one gives no
            // text. The valueOr defaults below are therefore never used.
            if (!field.isSet())
                return std::nullopt;
            using FieldType = std::remove_cvref_t<decltype(field)>;
            if constexpr (isTextField<FieldType>)
                return field.value();
            else if constexpr (isDecimalField<FieldType>)
                return formatTwoDecimals(field.valueOr(0.0));
            else
                return formatWhole(field.valueOr(0));
        },
        row.field);
}

}
