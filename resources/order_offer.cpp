// What the order form sells and asks: the price, the seller's address, the texts of
// the written order, and the twelve pages of the customer survey. The publisher
// changes these, never the code.
#include "resources/order_form.h"

#include <array>

namespace owezap {

// Hands out one shared object by const reference, so callers copy nothing and cannot change it.
// The object is built on the first call and lives until the program ends, so a caller may keep the
// reference.
const OrderOffer& orderOffer()
{
    // The members are named in the initializer, and the language wants those names in the order
    // OrderOffer declares them: a line moved out of order does not compile. A member left out does
    // compile and silently takes its default, so a new member of the struct needs its line here as
    // well.
    static const OrderOffer offer{
        .product = "Owezap 1.0, registered copy",
        .priceEach = 29.95,
        .shippingPerOrder = 4.00,
        .maxCopies = 99,
        .paymentWays = {"Check", "Money order"},
        .payee = "Make checks and money orders payable to Owezap Software, in U.S. dollars.",
        .sellerAddress = {"Owezap Software", "Order Department", "P.O. Box 1234", "Springfield, IL 62701",
                          "U.S.A."},
        .title = "OWEZAP ORDER FORM",
        .mailTo = "Print this order and mail it with your payment to:",
        .closing = "Thank you for your order.",
    };
    return offer;
}

// The span points into an array that lives as long as the program, so it may be kept and passed on
// by value. Its length comes from the array, and callers need no page count of their own.
std::span<const SurveyPage> surveyPages()
{
    // Position alone tells a page's parts apart: heading, question, choices, then the question
    // answered in words. The first eleven pages give five choices and the last gives three, so
    // five is not a fixed number. The 12 has to follow the table: a thirteenth page does not
    // compile, while a page taken out without lowering it leaves an empty page at the end that the
    // span still counts.
    static const std::array<SurveyPage, 12> pages = {{
        {"Your debts",
         "How many debts do you owe now, not counting a home mortgage?",
         {"None", "1 or 2", "3 to 5", "6 to 10", "More than 10"},
         "Which kind of debt worries you most?"},
        {"Keeping track",
         "How do you keep track of your debts today?",
         {"I do not keep track", "Paper and pencil", "A spreadsheet", "Another program",
          "My bank's or lender's statements"},
         "If you use another program, which one?"},
        {"Paying each month",
         "How do you usually pay your credit cards?",
         {"The whole balance", "More than the minimum", "The minimum", "Less than the minimum, or late",
          "I have no credit cards"},
         "What keeps you from paying more?"},
        {"Extra money",
         "How much extra could you pay on your debts each month?",
         {"Nothing now", "Up to $50", "$50 to $100", "$100 to $250", "More than $250"},
         "Where would the extra money come from?"},
        {"Which debt first",
         "Which debt do you pay extra on first?",
         {"The one with the highest rate", "The one with the smallest balance", "The one that asks the most",
          "I spread the extra over all of them", "I have not decided"},
         "Why that one?"},
        {"Your goal",
         "When would you like to be out of debt, apart from a mortgage?",
         {"Within a year", "In 1 to 3 years", "In 3 to 5 years", "In more than 5 years", "I do not know"},
         "What will you do with the money once your debts are paid?"},
        {"Help so far",
         "Where have you had help with your debts before?",
         {"Nowhere", "A book or magazine", "A credit counselling service", "A friend or relative",
          "A consolidation loan"},
         "What helped the most?"},
        {"Finding Owezap",
         "How did you hear of Owezap?",
         {"From a friend or colleague", "In a web search", "In a review or article", "In a software catalogue",
          "Somewhere else"},
         "Where exactly?"},
        {"Learning Owezap",
         "How easy was Owezap to learn?",
         {"Very easy", "Easy", "About as I expected", "Hard", "Very hard"},
         "What was hardest to understand?"},
        {"Most useful",
         "Which part of Owezap is most useful to you?",
         {"The payment plan", "The acceleration and its savings", "The amortization listing",
          "The graph and the pies", "Working out a missing loan term"},
         "What would you change in it?"},
        {"What next",
         "Which new feature would you want most?",
         {"Reminders of payments due", "Comparing orders of paying off", "Printing the plan",
          "Savings goals beside the debts", "Reading my bank's statements"},
         "Any other feature you would like?"},
        {"Anything else",
         "Would you recommend Owezap to a friend?",
         {"Yes", "Maybe", "No"},
         "Anything else you would like to tell us?"},
    }};
    // The array turns into a span over its twelve elements here, and no page is copied.
    return pages;
}

}
