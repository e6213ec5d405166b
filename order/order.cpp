/*
 * Checks a typed order and sets it out as the lines of a letter. The table of fields drives the
 * note of needed fields, the check and the address lines, so one row changes all three. checkOrder
 * should pass before orderLines is called, since orderLines prints what it gets without refusing
 * anything. Both clean the typed text in the same way, so what was checked is what gets written.
 * orderFileText then joins the lines for a file.
 */
#include "order/order.h"

#include <algorithm>
#include <array>

#include "debts/number_text.h"
#include "order/clean_text.h"

namespace owezap {

namespace {

// The order of the rows is the order in which missing fields are refused, named in the note and
// printed under "Ship to:".
const std::array<OrderFieldRow, 9> fieldRows = {{
    {OrderField::Name, "Name", true, 60},
    {OrderField::Company, "Company", false, 60},
    {OrderField::Street, "Street address", true, 60},
    {OrderField::City, "City", true, 40},
    {OrderField::State, "State or province", false, 30},
    {OrderField::PostalCode, "ZIP or postal code", true, 12},
    {OrderField::Country, "Country", false, 30},
    {OrderField::Telephone, "Telephone", false, 24},
    {OrderField::Email, "E-mail", false, 60},
}};

constexpr size_t labelColumns = 20;
constexpr const char* indent = "    ";

std::string labelled(const std::string& label, const std::string& value)
{
    std::string line = indent + label + ":";
    // Values start in column 24, counted from 0, which is the indent of 4 plus 20. "Name:" ends at
    // 9 and gets 15 blanks; the longest label here, "ZIP or postal code:", ends at 23 and gets
    // one. A longer label would still get one blank, with its value out of line.
    line.resize(std::max(line.size() + 1, labelColumns + 4), ' ');
    return line + value;
}

// Digits with the usual separators, and enough digits to dial.
bool isTelephone(const std::string& text)
{
    int digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (std::string_view(" +-().").find(c) == std::string_view::npos)
            return false;
    }
    // "(555) 123-4567" passes with ten digits and "12" does not; a letter anywhere has already
    // refused the text above.
    return digits >= 3;
}

// One '@' between a name and a domain with a dot inside it, and no blanks.
bool isEmailAddress(const std::string& text)
{
    const size_t at = text.find('@');
    // Refuses a missing "@", one with no name before it, a second one, or a blank anywhere.
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos ||
        text.find(' ') != std::string::npos)
        return false;
    const std::string domain = text.substr(at + 1);
    const size_t dot = domain.find('.');
    // Looks at the first dot of the domain: "example.com" passes, while "com", ".com" and
    // "example." do not. With nothing after the "@" no dot is found, so back() is not reached on
    // an empty string.
    return dot != std::string::npos && dot != 0 && domain.back() != '.';
}

}

std::span<const OrderFieldRow> orderFieldRows() { return fieldRows; }

std::string neededFieldsNote()
{
    std::string note = "Needed to mail the order:";
    // Starts as a blank and becomes a comma after the first label, which gives "Needed to mail the
    // order: Name, Street address, City, ZIP or postal code."
    const char* separator = " ";
    for (const OrderFieldRow& row : fieldRows) {
        if (row.isRequired) {
            note += separator;
            note += row.label;
            separator = ", ";
        }
    }
    return note + ".";
}

std::string offerSummary(const OrderOffer& offer)
{
    return offer.product + ": " + dollarText(offer.priceEach) + " a copy, plus " + dollarText(offer.shippingPerOrder) +
           " shipping an order.";
}

std::optional<int16_t> copiesOf(const std::string& typed, const OrderOffer& offer)
{
    const std::optional<long long> copies = parseWhole(cleanLine(typed));
    // Text that is not a whole number is refused before its value is read, and the limits are
    // tested before the value is narrowed to 16 bits.
    if (!copies || *copies < 1 || *copies > offer.maxCopies)
        return std::nullopt;
    return static_cast<int16_t>(*copies);
}

std::optional<OrderRefusal> checkOrder(const OrderDetails& details, const OrderOffer& offer)
{
    // One problem is reported at a time, the first found: needed fields, then copies, telephone
    // and e-mail. A refusal names the field it concerns; the one for copies names none, as copies
    // are not in the table.
    for (const OrderFieldRow& row : fieldRows) {
        if (row.isRequired && cleanLine(details[row.field]).empty())
            return OrderRefusal{std::string(row.label) + " is needed to mail the order. Please fill it in.", row.field};
    }
    if (!copiesOf(details.copies, offer))
        return OrderRefusal{"Number of copies must be a whole number from 1 to " + formatWhole(offer.maxCopies) + ".",
                            std::nullopt};
    const std::string telephone = cleanLine(details[OrderField::Telephone]);
    // The field is optional, so its form is checked only when something is left after cleaning.
    if (!telephone.empty() && !isTelephone(telephone))
        return OrderRefusal{"Telephone must be a number such as (555) 123-4567, with digits, blanks and + - ( ) . "
                            "only; or leave it empty.",
                            OrderField::Telephone};
    const std::string email = cleanLine(details[OrderField::Email]);
    if (!email.empty() && !isEmailAddress(email))
        return OrderRefusal{"E-mail must be an address such as ann@example.com; or leave it empty.", OrderField::Email};
    return std::nullopt;
}

OrderPrice orderPrice(const OrderOffer& offer, int16_t copies)
{
    OrderPrice price;
    price.goods = offer.priceEach * copies;
    // Charged once an order, whatever the number of copies: 2 copies at $10.00 with $5.00 shipping
    // come to $25.00.
    price.shipping = offer.shippingPerOrder;
    price.total = price.goods + price.shipping;
    return price;
}

std::vector<std::string> orderLines(const OrderDetails& details, const OrderOffer& offer,
                                    std::span<const SurveyPage> pages, const SurveyAnswers& answers,
                                    const Date& date)
{
    std::vector<std::string> lines;
    lines.push_back(offer.title);
    lines.push_back("");
    lines.push_back(offer.mailTo);
    for (const std::string& line : offer.sellerAddress)
        lines.push_back(indent + line);
    lines.push_back("");
    lines.push_back("Date: " + date.text());
    lines.push_back("");

    lines.push_back("Ship to:");
    for (const OrderFieldRow& row : fieldRows) {
        const std::string value = cleanLine(details[row.field]);
        // Optional fields left empty get no line, not a label with nothing after it.
        if (!value.empty())
            lines.push_back(labelled(row.label, value));
    }
    lines.push_back("");

    // Copies that do not pass the check print as 0, and the total is then the shipping alone; this
    // is why checkOrder has to come first.
    const int16_t copies = copiesOf(details.copies, offer).value_or(0);
    const OrderPrice price = orderPrice(offer, copies);
    lines.push_back("Order:");
    lines.push_back(labelled("Product", offer.product));
    lines.push_back(labelled("Copies", formatWhole(copies)));
    lines.push_back(labelled("Price each", dollarText(offer.priceEach)));
    lines.push_back(labelled("Copies in all", dollarText(price.goods)));
    lines.push_back(labelled("Shipping", dollarText(price.shipping)));
    lines.push_back(labelled("Total", dollarText(price.total)));
    lines.push_back("");

    const size_t way = static_cast<size_t>(details.paymentWay);
    lines.push_back("Payment:");
    // A payment way outside the offer's list leaves the value blank instead of reading past its
    // end.
    lines.push_back(labelled("Paid by", way < offer.paymentWays.size() ? offer.paymentWays[way] : ""));
    lines.push_back(indent + offer.payee);
    lines.push_back("");

    const std::vector<std::string> survey = surveyLines(pages, answers);
    if (survey.empty()) {
        lines.push_back("Customer survey: not answered.");
    } else {
        lines.push_back("Customer survey:");
        for (const std::string& line : survey)
            lines.push_back(indent + line);
    }
    lines.push_back("");
    lines.push_back(offer.closing);
    return lines;
}

std::string orderFileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}
