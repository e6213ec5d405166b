// The order: where to send the program, how many copies, how it is paid, what that
// costs, and the plain text that is printed and mailed with the payment. The price,
// the seller and the wording are the offer's data (resources/), never code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "order/survey.h"

namespace owezap {

struct OrderOffer {
    std::string product;                     // "Owezap 1.0, registered copy"
    double priceEach = 0;                    // dollars a copy
    double shippingPerOrder = 0;             // dollars an order, whatever the copies
    int16_t maxCopies = 1;
    std::vector<std::string> paymentWays;    // the form's choices, in order
    std::string payee;                       // "Make checks ... payable to ..."
    std::vector<std::string> sellerAddress;  // lines of the address the order goes to
    std::string title;                       // first line of the written order
    std::string mailTo;                      // the line above the seller's address
    std::string closing;                     // last line of the written order
};

// The details the form collects, in the form's reading order.
enum class OrderField : uint8_t { Name, Company, Street, City, State, PostalCode, Country, Telephone, Email };

struct OrderFieldRow {
    OrderField field;
    const char* label;          // the field as the written order and the messages name it
    bool isRequired;            // a postal field the order cannot be mailed without
    size_t maxCharacters;
};
std::span<const OrderFieldRow> orderFieldRows();
// "Needed to mail the order: Name, Street address, City, ZIP or postal code."
std::string neededFieldsNote();
// "Owezap 1.0, registered copy: $29.95 a copy, plus $4.00 shipping an order."
std::string offerSummary(const OrderOffer& offer);

struct OrderDetails {
    std::vector<std::string> fields = std::vector<std::string>(orderFieldRows().size());
    std::string copies = "1";   // as typed
    int16_t paymentWay = 0;     // index into the offer's paymentWays

    std::string& operator[](OrderField field) { return fields[static_cast<size_t>(field)]; }
    const std::string& operator[](OrderField field) const { return fields[static_cast<size_t>(field)]; }
};

// What the form refuses, and where the focus goes; field none means the copies.
struct OrderRefusal {
    std::string text;
    std::optional<OrderField> field;

    bool operator==(const OrderRefusal&) const = default;
};

// The number of copies typed, when it is a whole number from 1 to the offer's maximum.
std::optional<int16_t> copiesOf(const std::string& typed, const OrderOffer& offer);
// The first thing in reading order that keeps the order from being mailed, or none.
std::optional<OrderRefusal> checkOrder(const OrderDetails& details, const OrderOffer& offer);

struct OrderPrice {
    double goods = 0;      // copies times the price of one
    double shipping = 0;
    double total = 0;
};
OrderPrice orderPrice(const OrderOffer& offer, int16_t copies);
// The whole order as lines without line ends: the seller's address, the date, the
// customer, the items and their total, the payment, and the survey's answers.
// Details must have passed checkOrder.
std::vector<std::string> orderLines(const OrderDetails& details, const OrderOffer& offer,
                                    std::span<const SurveyPage> pages, const SurveyAnswers& answers,
                                    const Date& date);
// The lines with carriage return and line feed after each, as text files are written.
std::string orderFileText(const std::vector<std::string>& lines);

}
