#include "debts/entry_fields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "debts/entry_ids.h"
#include "debts/number_text.h"

namespace owezap {

namespace {

using namespace EntryId;

const EntryField commonFields[] = {
    {NameOfDebt, "Name of Debt", &Debt::Name_of_Debt},
    {PrincipleBalance, "Principle Balance", &Debt::Principle_Balance},
    {InterestRate, "Annual Interest Rate", &Debt::Interest_Rate},
    {StartDate, "Starting Date", &Debt::Start_Date},
    {Priority, "Priority", &Debt::Priority},
    {TotalCost, "Total Cost", &Debt::Total_Cost_of_Debt},
    {TotalInterest, "Total Interest", &Debt::Total_Interest_on_Debt},
};

const EntryField monthlyFields[] = {
    {MonthlyPayment, "Amount of Payment", &Debt::Amount_of_Payment},
    {MonthlyDay, "Day of Month Due", &Debt::Day_First_Payment_Due},
    {MonthlyNumberOfPayments, "Number of Payments", &Debt::Number_of_Payments},
};

const EntryField percentageFields[] = {
    {PercentOfBalance, "Percent of Balance", &Debt::Percent_of_Balance},
    {PercentageDay, "Day of Month Due", &Debt::Day_First_Payment_Due},
    {MinimumPayment, "Minimum Payment", &Debt::Minimum_Payment},
    {PercentageNumberOfPayments, "Number of Payments", &Debt::Number_of_Payments},
};

const EntryField semiMonthlyFields[] = {
    {SemiMonthlyPayment, "Amount of Payment", &Debt::Amount_of_Payment},
    {SemiMonthlyFirstDay, "Day of Month First Payment Due", &Debt::Day_First_Payment_Due},
    {SemiMonthlySecondDay, "Day of Month Second Payment Due", &Debt::Day_Second_Payment_Due},
    {SemiMonthlyNumberOfPayments, "Number of Payments", &Debt::Number_of_Payments},
};

std::string_view withoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

// The sign, kept apart: from_chars takes a '-' but no '+'.
bool takeSign(std::string_view& text)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool isNegative = text.front() == '-';
    text.remove_prefix(1);
    return isNegative;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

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
    return {std::string(row.label) + " must be a whole number from -32768 to 32767, not \"" +
                std::string(text) + "\".",
            row.control};
}

}

std::span<const EntryField> commonEntryFields() { return commonFields; }

std::span<const EntryField> termEntryFields(DebtType type)
{
    switch (type) {
    case DebtType::FixedMonthly: return monthlyFields;
    case DebtType::FixedSemiMonthly: return semiMonthlyFields;
    case DebtType::PercentOfBalance: return percentageFields;
    }
    return monthlyFields;
}

std::optional<double> leadingDecimal(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    const bool isNegative = takeSign(text);
    // Only digits may start the number: "inf" and "nan" are no amounts of money.
    const bool startsWithDigit = !text.empty() && (isDigit(text[0]) || (text[0] == '.' && text.size() > 1 && isDigit(text[1])));
    if (!startsWithDigit)
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return isNegative ? -value : value;
}

std::optional<long long> leadingWhole(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    const bool isNegative = takeSign(text);
    if (text.empty() || !isDigit(text[0]))
        return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return isNegative ? -value : value;
}

std::optional<FieldRefusal> readEntryField(Debt& debt, const EntryField& row, std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    return std::visit(
        [&](auto member) -> std::optional<FieldRefusal> {
            auto& field = debt.*member;
            using FieldType = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<FieldType, TextField>) {
                field.set(text);
            } else if constexpr (std::is_floating_point_v<decltype(field.valueOr({}))>) {
                std::optional<double> value = leadingDecimal(text);
                if (!value)
                    return notANumber(row, text);
                if (!isKeptNumber(*value))
                    return tooLarge(row, text);
                field.set(*value);
            } else {
                std::optional<long long> value = leadingWhole(text);
                if (!value || !fitsInt16(*value))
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
            if (!field.isSet())
                return std::nullopt;
            using FieldType = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<FieldType, TextField>)
                return field.value();
            else if constexpr (std::is_floating_point_v<decltype(field.valueOr({}))>)
                return formatTwoDecimals(field.valueOr(0.0));
            else
                return formatWhole(field.valueOr(0));
        },
        row.field);
}

}
