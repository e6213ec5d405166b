// The order's checks, its price and the text that is printed and mailed, on an offer
// of the test's own, so that a change of the shipped price changes no expectation here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debts/number_text.h"
#include "order/clean_text.h"
#include "order/order.h"
#include "order/survey.h"

namespace owezap {
namespace {

// Both prices are exact in binary, so sums such as 3 x 12.50 + 3.25 = 40.75 carry no rounding of
// their own.
OrderOffer testOffer()
{
    OrderOffer offer;
    offer.product = "Tool, one copy";
    offer.priceEach = 12.50;
    offer.shippingPerOrder = 3.25;
    // The upper bound of the copies check, and the 20 quoted in its refusal.
    offer.maxCopies = 20;
    // The order matters: paymentWay is an index into this list, so 1 is the money order.
    offer.paymentWays = {"Check", "Money order"};
    offer.payee = "Payable to Seller Ltd.";
    offer.sellerAddress = {"Seller Ltd.", "1 High St", "Town, ST 00001"};
    offer.title = "ORDER";
    offer.mailTo = "Mail to:";
    offer.closing = "Thanks.";
    return offer;
}

// Fills just the four needed fields. Copies and payment way keep their defaults, one copy paid by
// the first way, which must pass the check too, or every case built on this would be refused.
OrderDetails mailable()
{
    OrderDetails details;
    details[OrderField::Name] = "Ann Smith";
    details[OrderField::Street] = "12 Elm Road";
    details[OrderField::City] = "Dayton";
    details[OrderField::PostalCode] = "45402";
    return details;
}

// One page of each kind: a choice with words, a choice alone and words alone. An empty question
// means that the page doesn't ask for that kind of answer.
const std::vector<SurveyPage> testPages = {
    {"Debts", "How many?", {"None", "Some", "Many"}, "Which worries you?"},
    {"Choice only", "Pick one", {"A", "B"}, ""},
    {"Words only", "", {}, "Say something"},
};

TEST(OrderCheck, RefusesWhatKeepsTheOrderFromBeingMailedInReadingOrder)
{
    struct Case {
        const char* what;
        // A plain function pointer will do because the lambdas below capture nothing.
        void (*change)(OrderDetails&);
        // Empty when the order may be mailed. The field is left empty too when the copies are at
        // fault, as they are a member of their own and not an OrderField.
        std::optional<OrderRefusal> refusal;
    };
    // Blanks count as empty in a needed field. With both name and city missing, the name is
    // reported, being read first. The count must be a whole number through to its end, so "2x" and
    // "1.5" fail, while blanks around " 20 " are dropped. Telephone and e-mail may stay empty but
    // are checked once filled: "(1)" has only permitted characters yet too few digits, and an
    // address needs a single at sign, a dot in its domain and no blank inside.
    const Case cases[] = {
        {"the needed fields given", [](OrderDetails&) {}, std::nullopt},
        {"no name", [](OrderDetails& d) { d[OrderField::Name] = ""; },
         OrderRefusal{"Name is needed to mail the order. Please fill it in.", OrderField::Name}},
        {"blanks are no street", [](OrderDetails& d) { d[OrderField::Street] = "   "; },
         OrderRefusal{"Street address is needed to mail the order. Please fill it in.", OrderField::Street}},
        {"no city", [](OrderDetails& d) { d[OrderField::City] = ""; },
         OrderRefusal{"City is needed to mail the order. Please fill it in.", OrderField::City}},
        {"no postal code", [](OrderDetails& d) { d[OrderField::PostalCode] = "\t"; },
         OrderRefusal{"ZIP or postal code is needed to mail the order. Please fill it in.", OrderField::PostalCode}},
        {"the first empty field is named", [](OrderDetails& d) { d[OrderField::City] = d[OrderField::Name] = ""; },
         OrderRefusal{"Name is needed to mail the order. Please fill it in.", OrderField::Name}},
        {"no copies", [](OrderDetails& d) { d.copies = "0"; },
         OrderRefusal{"Number of copies must be a whole number from 1 to 20.", std::nullopt}},
        {"more copies than offered", [](OrderDetails& d) { d.copies = "21"; },
         OrderRefusal{"Number of copies must be a whole number from 1 to 20.", std::nullopt}},
        {"text after the count", [](OrderDetails& d) { d.copies = "2x"; },
         OrderRefusal{"Number of copies must be a whole number from 1 to 20.", std::nullopt}},
        {"a fraction of a copy", [](OrderDetails& d) { d.copies = "1.5"; },
         OrderRefusal{"Number of copies must be a whole number from 1 to 20.", std::nullopt}},
        {"copies left empty", [](OrderDetails& d) { d.copies = ""; },
         OrderRefusal{"Number of copies must be a whole number from 1 to 20.", std::nullopt}},
        {"blanks around the count", [](OrderDetails& d) { d.copies = " 20 "; }, std::nullopt},
        {"a telephone number with separators", [](OrderDetails& d) { d[OrderField::Telephone] = "+1 (555) 123-4567"; },
         std::nullopt},
        {"letters for a telephone", [](OrderDetails& d) { d[OrderField::Telephone] = "call me"; },
         OrderRefusal{"Telephone must be a number such as (555) 123-4567, with digits, blanks and + - ( ) . only; "
                      "or leave it empty.",
                      OrderField::Telephone}},
        {"too few digits to dial", [](OrderDetails& d) { d[OrderField::Telephone] = "(1)"; },
         OrderRefusal{"Telephone must be a number such as (555) 123-4567, with digits, blanks and + - ( ) . only; "
                      "or leave it empty.",
                      OrderField::Telephone}},
        {"an e-mail address", [](OrderDetails& d) { d[OrderField::Email] = "ann.smith@mail.example.org"; },
         std::nullopt},
        {"no domain", [](OrderDetails& d) { d[OrderField::Email] = "ann@"; },
         OrderRefusal{"E-mail must be an address such as ann@example.com; or leave it empty.", OrderField::Email}},
        {"no dot in the domain", [](OrderDetails& d) { d[OrderField::Email] = "ann@localhost"; },
         OrderRefusal{"E-mail must be an address such as ann@example.com; or leave it empty.", OrderField::Email}},
        {"two at signs", [](OrderDetails& d) { d[OrderField::Email] = "a@b@c.com"; },
         OrderRefusal{"E-mail must be an address such as ann@example.com; or leave it empty.", OrderField::Email}},
        {"a blank inside", [](OrderDetails& d) { d[OrderField::Email] = "ann smith@example.com"; },
         OrderRefusal{"E-mail must be an address such as ann@example.com; or leave it empty.", OrderField::Email}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh details for each case, so that one case's change doesn't carry over into the next.
        OrderDetails details = mailable();
        c.change(details);
        // Compares the whole refusal, text and field, so rewording a message in the order code
        // means changing it here as well.
        EXPECT_EQ(checkOrder(details, testOffer()), c.refusal);
    }
}

TEST(OrderCheck, TheNoteNamesEveryNeededField)
{
    // The labels and their order are the same as in the refusals above.
    EXPECT_EQ(neededFieldsNote(), "Needed to mail the order: Name, Street address, City, ZIP or postal code.");
}

// 3 copies at 12.50 are 37.50; with 3.25 shipping the order costs 40.75. One copy: 15.75.
TEST(OrderPrice, CopiesTimesThePriceAndOneShippingAnOrder)
{
    const OrderPrice three = orderPrice(testOffer(), 3);
    EXPECT_DOUBLE_EQ(three.goods, 37.50);
    EXPECT_DOUBLE_EQ(three.shipping, 3.25);
    EXPECT_DOUBLE_EQ(three.total, 40.75);
    EXPECT_DOUBLE_EQ(orderPrice(testOffer(), 1).total, 15.75);
    // Twenty copies are 250.00, and shipping is added once: 253.25. Charged by the copy it would
    // come to 315.00.
    EXPECT_EQ(dollarText(orderPrice(testOffer(), 20).total), "$253.25");
    EXPECT_EQ(offerSummary(testOffer()), "Tool, one copy: $12.50 a copy, plus $3.25 shipping an order.");
}

TEST(CleanLine, NoControlCharacterOrSurroundingBlankSurvives)
{
    // The carriage return and the line feed each become a blank, which leaves two between the
    // words; blanks at the ends are then cut off.
    EXPECT_EQ(cleanLine("  Ann\r\nSmith\t "), "Ann  Smith");
    // Without its escape character a terminal sequence is just ordinary text.
    EXPECT_EQ(cleanLine("\x1b[2J"), "[2J");
    // The UTF-8 bytes of these letters are above 127. Where char is signed they are negative, so a
    // plain "less than a blank" test would take them for control characters.
    EXPECT_EQ(cleanLine("Zoë Ürün"), "Zoë Ürün") << "letters beyond ASCII stay";
    EXPECT_EQ(cleanLine(" \t "), "");
}

TEST(SurveyLines, OnlyTheAnsweredQuestionsPageByPage)
{
    // Each answer is the index of the choice, counted from 0 with -1 for none, and the typed
    // words. An answer left as {} is unanswered.
    struct Case { const char* what; SurveyAnswers answers; std::vector<std::string> lines; };
    // Pages without an answer are left out, but the rest keep their number and the full count:
    // with page 1 skipped, the next heading is still "Page 2 of 3". Choice 5 lies past a list of
    // three and is dropped instead of being read. A list of answers shorter than the pages leaves
    // the remaining pages unanswered.
    const Case cases[] = {
        {"nothing answered", {{}, {}, {}}, {}},
        {"a choice and words on one page",
         {{2, "  Card debt "}, {}, {}},
         {"Page 1 of 3: Debts", "  How many?", "    Many", "  Which worries you?", "    Card debt"}},
        {"a choice alone, then words alone",
         {{}, {0, ""}, {-1, "Hello"}},
         {"Page 2 of 3: Choice only", "  Pick one", "    A", "Page 3 of 3: Words only", "  Say something",
          "    Hello"}},
        {"a choice past the list and blank words count as unanswered", {{5, "   "}, {}, {}}, {}},
        {"words typed where the page asks none are not written", {{}, {-1, "stray"}, {}}, {}},
        {"fewer answers than pages", {{1, ""}}, {"Page 1 of 3: Debts", "  How many?", "    Some"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(surveyLines(testPages, c.answers), c.lines);
    }
    // The page index counts from 0, the heading from 1.
    EXPECT_EQ(surveyPageHeading(testPages, 1), "Page 2 of 3: Choice only");
}

TEST(OrderText, TheWholeOrderAsItIsPrintedWithCarriageReturnLineFeeds)
{
    OrderDetails details = mailable();
    // The tab comes out as a blank and the ends are trimmed, so typed text can't upset the
    // columns.
    details[OrderField::Name] = " Ann\tSmith ";
    details[OrderField::Email] = "ann@example.com";
    details.copies = "3";
    details.paymentWay = 1;
    // The line break typed inside the words must not start a line of its own in the order; it
    // comes out as two blanks.
    const SurveyAnswers answers = {{1, "Cards\r\nand loans"}, {}, {}};
    // orderLines makes the lines without their ends; orderFileText adds a carriage return and line
    // feed to each, the last one included.
    const std::string text =
        orderFileText(orderLines(details, testOffer(), testPages, answers, Date(2, 29, 2028)));
    // The telephone was left empty and gets no line at all, unlike a needed field. Values start 20
    // characters after the indent, one past the longest label, "ZIP or postal code:". Unanswered
    // survey pages 2 and 3 are missing as well.
    EXPECT_EQ(text,
              "ORDER\r\n"
              "\r\n"
              "Mail to:\r\n"
              "    Seller Ltd.\r\n"
              "    1 High St\r\n"
              "    Town, ST 00001\r\n"
              "\r\n"
              "Date: February 29, 2028\r\n"
              "\r\n"
              "Ship to:\r\n"
              "    Name:               Ann Smith\r\n"
              "    Street address:     12 Elm Road\r\n"
              "    City:               Dayton\r\n"
              "    ZIP or postal code: 45402\r\n"
              "    E-mail:             ann@example.com\r\n"
              "\r\n"
              "Order:\r\n"
              "    Product:            Tool, one copy\r\n"
              "    Copies:             3\r\n"
              "    Price each:         $12.50\r\n"
              "    Copies in all:      $37.50\r\n"
              "    Shipping:           $3.25\r\n"
              "    Total:              $40.75\r\n"
              "\r\n"
              "Payment:\r\n"
              "    Paid by:            Money order\r\n"
              "    Payable to Seller Ltd.\r\n"
              "\r\n"
              "Customer survey:\r\n"
              "    Page 1 of 3: Debts\r\n"
              "      How many?\r\n"
              "        Some\r\n"
              "      Which worries you?\r\n"
              "        Cards  and loans\r\n"
              "\r\n"
              "Thanks.\r\n");
}

TEST(OrderText, AnUnansweredSurveyIsSaidSo)
{
    // Three answers, each at its default, stand for a survey that was paged through but not filled
    // in.
    const std::vector<std::string> lines =
        orderLines(mailable(), testOffer(), testPages, SurveyAnswers(3), Date(1, 5, 1992));
    // Whole lines are matched, so the note has to stand alone at the left edge, where the survey's
    // heading would be.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Customer survey: not answered."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    Paid by:            Check"), lines.end());
    // The default single copy: 12.50 + 3.25.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    Total:              $15.75"), lines.end());
}

}
}
