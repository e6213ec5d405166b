/*
 * Checks the debts in the global mainDebtList against rules on the written debt file, the
 * acceleration, the listing and plan.dat, and makes random lists to run those checks on. A broken
 * rule is recorded as text in one EngineRun that passes from check to check. The order counts:
 * each debt's own terms are copied first, the figures are compared on copies of the list, and only
 * then is the acceleration committed to mainDebtList, where the schedule check reads it. The list
 * is cleared at the end, so it has to be filled again before the next run.
 */
#include "tests/properties/engine_properties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "acceleration/acceleration.h"
#include "acceleration/method_comparison.h"
#include "amortization/report_files.h"
#include "amortization/schedule.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "debts/evaluation.h"
#include "debts/number_text.h"
#include "platform/text_metric.h"

namespace owezap::properties {

namespace {

// The amount after "$" in a text the program makes ("    make 3 payments of $12.00",
// "pay $12.00 to   Visa"), which must be a kept number of at least 0. Only the
// program's own words are looked at: a name may hold "$nan".
bool showsBadAmount(const std::string& text, std::size_t dollar)
{
    // The amount ends at the first blank, or with the text when there is none: in "pay $12.00 to
    // Visa" the dollar is at 4 and the blank at 10, which leaves "12.00". Without a blank npos
    // goes on as the length, and substr then takes the whole rest.
    std::size_t end = text.find_first_of(" \t", dollar + 1);
    std::optional<double> value = parseDecimal(text.substr(dollar + 1, end == std::string::npos ? end : end - dollar - 1));
    return !value || !isKeptNumber(*value) || *value < 0;
}

// What a debt pays of its own each period, as the acceleration converts it.
struct Own {
    std::string name;
    double balance;
    // Not below 0, since ownTermsOf cuts a negative payment off. checkAcceleration takes it as the
    // floor for the planned payments.
    double payment;
};

// Has to run before the acceleration, which changes the balances in its working list. Unset terms
// count as 0 and an unset type as fixed monthly, so a half-filled debt still gives terms.
Own ownTermsOf(const Debt& debt)
{
    double payment = debt.Amount_of_Payment.valueOr(0.0);
    if (debt.Type_of_Debt.valueOr(DebtType::FixedMonthly) == DebtType::PercentOfBalance) {
        // A balance of 1000.00 at 3 percent gives 30.00; with a minimum of 50.00 the next lines
        // raise that to 50.00, while a minimum of 20.00 changes nothing.
        payment = debt.Percent_of_Balance.valueOr(0.0) / 100.0f * debt.Principle_Balance.valueOr(0.0);
        double minimum = 0.0;
        if (debt.Minimum_Payment.get(minimum) && minimum > payment)
            payment = minimum;
    }
    return {debt.Name_of_Debt.value(), debt.Principle_Balance.valueOr(0.0), std::max(0.0, payment)};
}

// The five money columns of a listing line, as written (empty where a line has fewer
// words); false for the month separator. A line without a date has none.
bool moneyColumns(std::string_view line, std::array<std::string_view, 5>& columns)
{
    // Emptied first, so that a return before the loop leaves no column unset.
    columns = {};
    if (line.empty())
        return false;
    std::string_view rest;
    // The label with its blank is 12 characters long, so the rest starts right behind it. Such a
    // line has no date to step over.
    if (line.starts_with("Accelerated ")) {
        rest = line.substr(12);
    } else {
        // The date is found by its two slashes, and the year behind the second is taken as four
        // characters. In "3/4/2026 100.00" the second slash is at 3, so the columns start at 8.
        std::size_t first = line.find('/');
        std::size_t second = first == std::string_view::npos ? first : line.find('/', first + 1);
        if (second == std::string_view::npos || second + 5 > line.size()) {
            // Returns true, so the line is not passed over as a separator. The words stand where a
            // payment should, which makes the caller's number check report the line.
            columns[0] = "(no date)";
            return true;
        }
        rest = line.substr(second + 5);
    }
    // A plain loop: the columns are padded with many blanks, and find_first_not_of
    // looks each one up in the set of blanks.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // The pointer runs on from column to column. Once the words are used up, start and end meet
    // and the column is an empty view; words after the fifth are not looked at.
    const char* at = rest.data();
    const char* end = at + rest.size();
    for (std::string_view& column : columns) {
        while (at != end && blank(*at))
            ++at;
        const char* start = at;
        while (at != end && !blank(*at))
            ++at;
        // The views point into the caller's line and hold only as long as that line does.
        column = std::string_view(start, static_cast<std::size_t>(at - start));
    }
    return true;
}

// Text that is no number fails as well, not only a negative one.
bool isNonNegativeAmount(std::string_view text)
{
    std::optional<double> value = parseDecimal(text);
    return value && *value >= 0 && isKeptNumber(*value);
}

// The format may use only floating conversions such as %g or %.6f, and at most two of them,
// because counts arrive here as double too. A caller with one figure passes 0 for the other, which
// printf ignores.
std::string describe(const char* format, double a, double b)
{
    char buffer[160];
    // A message longer than the buffer is cut at 159 characters and still ended.
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// The terms in owns must come from the same debts in the same order as the working list, taken
// before the run, since debts are matched by position alone.
void checkAcceleration(const std::vector<Own>& owns, const AccelerationRun& acceleration, EngineRun& run)
{
    const DebtList& working = acceleration.working;
    // Keeps the first failure and drops those after it, so the order of the checks decides which
    // message is reported.
    auto fail = [&](const std::string& what) {
        if (!run.violation)
            run.violation = what;
    };
    const AccelerationContext& c = acceleration.context;
    // The raw totals come before the texts made from them, so a NaN is reported as the total it
    // came from and not as an odd line of text.
    for (double value : {c.interestAfter, c.savings, working.totalInterest, working.totalPrincipal})
        if (!isKeptNumber(value))
            fail(describe("acceleration total %g is not a kept number", value, 0));
    if (c.savings < 0)
        fail(describe("negative savings %g", c.savings, 0));
    // The header, each debt's name and its runs, the savings: only the program's own
    // lines are read for amounts, since a name may say anything.
    std::vector<std::string> planText = accelerationPlanLines(working, c);
    // Collects the numbers of the lines with amounts. One debt with two runs makes five lines:
    // header 0, name 1, runs 2 and 3, savings 4; next goes from 1 past the name to 2, so the list
    // becomes 0, 4, 2, 3.
    std::vector<std::size_t> amountLines = {0, planText.size() - 1};
    std::size_t next = 1;
    working.forEach([&](const Debt* debt) {
        // Steps over the name line, also for a debt without a schedule, which adds no run lines.
        ++next;
        if (debt->paymentSchedule)
            debt->paymentSchedule->forEach([&](const PaymentRun*) { amountLines.push_back(next++); });
    });
    for (std::size_t i : amountLines) {
        // When there are more runs than lines, the last line is read again instead of one past the
        // end.
        const std::string& line = planText.at(std::min(i, planText.size() - 1));
        std::size_t dollar = line.find('$');
        if (dollar == std::string::npos || showsBadAmount(line, dollar))
            fail("plan text shows \"" + line + "\"");
    }

    std::size_t index = 0;
    working.forEach([&](const Debt* debt) {
        // at() throws if the working list holds more debts than were recorded before the run.
        const Own& own = owns.at(index++);
        double paid = 0.0;
        // Copied into a vector because the check below must know whether a run is the last one.
        std::vector<std::pair<double, int>> runs;
        if (debt->paymentSchedule)
            debt->paymentSchedule->forEach([&](const PaymentRun* r) {
                runs.push_back({r->amount.valueOr(0.0), r->count.valueOr(0)});
            });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            auto [amount, count] = runs[i];
            // An unset amount or count was read as 0, so a run without a count fails here.
            if (!isKeptNumber(amount) || amount < 0 || count < 1)
                fail(own.name + describe(": run of %g x %g", count, amount));
            // The last run is exempt because it pays only what is left: 100.00 ten times may end
            // in one payment of 58.98. The tiny factor allows for rounding in the last digits of a
            // double.
            if (i + 1 < runs.size() && amount < own.payment * (1 - 1e-12))
                fail(own.name + describe(": planned %.6f below its own payment %.6f", amount, own.payment));
            paid += amount * count;
        }
        // A balance of 1000.00 with 58.98 of interest owes 1058.98, so the payments must add up to
        // between 1057.98 and 1058.98, give or take the rounding. A debt that started at 0 or
        // below owes nothing.
        double owed = own.balance > 0 ? own.balance + debt->acceleratedInterest.valueOr(0.0) : 0.0;
        // The part that grows with the debt matters for the huge balances: at 1e9 it allows about
        // a dollar, at 1000.00 about a millionth.
        double rounding = 1e-9 * owed + 1e-6;
        if (paid > owed + rounding || paid < owed - 1 - rounding)
            fail(own.name + describe(": paid %.6f against principal and interest %.6f", paid, owed));
        // Compared with exactly 0: a debt that had a balance must be closed, not merely brought
        // close to nothing.
        if (debt->Principle_Balance.valueOr(0.0) != 0 && own.balance > 0)
            fail(own.name + describe(": balance %g left after acceleration", debt->Principle_Balance.valueOr(0.0), 0));
    });
}

// Reads mainDebtList with the schedules that commitAcceleration has put there, so it must run
// after the commit.
void checkSchedule(const Date& today, EngineRun& run)
{
    auto fail = [&](const std::string& what) {
        if (!run.violation)
            run.violation = what;
    };
    // Each listing line is looked at as it comes, not kept: a long list makes
    // thousands of them for every input of the fuzz target.
    std::optional<std::string> listingFault;
    // Only the first faulty line is remembered. It is reported after the totals have been checked,
    // and not at all when the schedule stops early, because that path returns sooner.
    auto checkLine = [&](const std::string& line) {
        std::array<std::string_view, 5> columns;
        if (listingFault || !moneyColumns(line, columns))
            return;
        for (std::string_view column : columns) {
            std::optional<double> value = parseDecimal(column);
            if (!value || !isKeptNumber(*value)) {
                listingFault = "listing line with an unreadable amount: \"" + line + "\"";
                return;
            }
        }
        // All five columns must be readable, but only the payment and the balance must be 0 or
        // more; the other three may be negative.
        if (!isNonNegativeAmount(columns[0]) || !isNonNegativeAmount(columns[3]))
            listingFault = "listing line with a negative payment or balance: \"" + line + "\"";
    };
    std::vector<std::pair<Date, std::string>> planLines;
    // The sinks refer to locals of this function, so they must not be used after it returns. The
    // lines and plan texts arrive while evaluateSchedule runs.
    ScheduleSinks sinks{
        checkLine,
        [&](const Date& due, const std::string& text) { planLines.push_back({due, text}); },
        {},
    };
    ScheduleTotals totals = evaluateSchedule(mainDebtList, 0, today, 1, platform::defaultFontTextWidth, sinks);
    // A stop is a valid answer as long as it comes with a message. The checks below expect a
    // finished schedule, so nothing more is looked at.
    if (totals.stoppedEarly()) {
        std::string message = scheduleLimitMessage(mainDebtList, totals);
        if (message.empty())
            fail("the schedule's stop is told without a message");
        run.refused = true;
        return;
    }
    for (double value : {totals.totalCostBefore, totals.totalCostAfter, totals.savings, totals.totalInterestBefore,
                         totals.totalInterestAfter})
        if (!isKeptNumber(value))
            fail(describe("schedule total %g is not a kept number", value, 0));
    // The allowance is a billionth of the interest plus a cent for each debt, so three debts may
    // show 0.03 more. Without an accelerated debt there is nothing to compare.
    if (totals.anyAccelerated &&
        totals.totalInterestAfter > totals.totalInterestBefore * (1 + 1e-9) + 0.01 * mainDebtList.size())
        fail(describe("more interest after acceleration (%.6f) than before (%.6f)", totals.totalInterestAfter,
                      totals.totalInterestBefore));
    if (listingFault)
        fail(*listingFault);

    std::string planDat;
    for (const auto& [due, text] : planLines) {
        // The start is tested first, which makes sure that position 4 is the dollar sign.
        if (!text.starts_with("pay $") || showsBadAmount(text, 4))
            fail("plan line \"" + text + "\"");
        planDat += planDatLine(due, text) + "\r\n";
    }
    // Read back from memory, so the round trip needs no file on disk.
    std::istringstream in(planDat);
    PlanFileReading reading = readPlanFile(in, "plan.dat");
    if (reading.error) {
        fail("plan.dat does not read back: " + reading.error->message);
    } else if (reading.entries.size() != planLines.size()) {
        fail("plan.dat reads back another number of lines");
    } else {
        // The numbers of lines are known to be equal here, so the index is good for both lists.
        // The reader keeps the blank between date and text, hence the one put before the expected
        // text.
        for (std::size_t i = 0; i < planLines.size(); ++i)
            if (!(reading.entries[i].dueDate == planLines[i].first) ||
                reading.entries[i].text != " " + planLines[i].second)
                fail("plan.dat line " + std::to_string(i + 1) + " reads back as \"" + reading.entries[i].text + "\"");
    }
}

// Writes, reads and writes again, then compares the two texts, so no field has to be compared by
// itself. It sets the violation without looking for an earlier one and must therefore stay the
// first check of a run.
void checkDebtFile(EngineRun& run)
{
    std::ostringstream first;
    writeDebtList(first, mainDebtList);
    std::istringstream in(first.str());
    DebtList back;
    std::optional<ReadError> error = readDebtList(in, back);
    std::ostringstream second;
    writeDebtList(second, back);
    if (error)
        run.violation = "the written debt list does not read back: " + error->message;
    else if (second.str() != first.str())
        run.violation = "the written debt list reads back as another";
    clearList(back);
}

// The listing of a copy of the main list with these schedules (none: the listing
// before acceleration alone), and what it planned and left owing.
struct Listing {
    ScheduleTotals totals;
    std::vector<std::string> zeroPlanLines;
    std::vector<double> acceleratedBalanceLeft;   // by debt, after its last accelerated line
};

// Works on a copy, so mainDebtList stays as it is. Schedules belong to debts by position; a null
// or missing entry leaves that debt unaccelerated.
Listing listingOf(const std::vector<const PaymentSchedule*>& schedules, const Date& today)
{
    DebtList copy;
    copyList(copy, mainDebtList);
    std::size_t index = 0;
    copy.forEach([&](Debt* debt) {
        // Drops whatever schedule the copy came with, so that only the given ones count.
        debt->paymentSchedule.reset();
        if (index < schedules.size() && schedules[index])
            debt->paymentSchedule = copySchedule(schedules[index]);
        ++index;
    });
    Listing listing;
    // A debt without an accelerated line keeps this 0 and so reads as paid off.
    listing.acceleratedBalanceLeft.assign(copy.size(), 0.0);
    ScheduleSinks sinks{
        {},
        [&](const Date&, const std::string& text) {
            if (text.starts_with("pay $0.00"))
                listing.zeroPlanLines.push_back(text);
        },
        {},
        [&](const ScheduleRow& row) {
            // Each row overwrites the one before, which leaves the balance of the debt's last
            // accelerated line. Positions count from 1, the vector from 0.
            if (row.hasAfter)
                listing.acceleratedBalanceLeft.at(static_cast<std::size_t>(row.debtPosition - 1)) = row.after.balance;
        },
    };
    listing.totals = evaluateSchedule(copy, 0, today, 1, platform::defaultFontTextWidth, sinks);
    clearList(copy);
    return listing;
}

// One set of figures: Compare Methods' minimums only is the listing before
// acceleration, each way's interest is the listing's of its schedules, and the savings
// of the program's own way are the amortization's.
void checkFiguresAgree(double extra, const Date& today, EngineRun& run)
{
    auto fail = [&](const std::string& what) {
        if (!run.violation)
            run.violation = what;
    };
    AccelerationRun acceleration;
    beginAcceleration(acceleration);
    const std::vector<MethodResult> results = compareMethods(acceleration, extra);
    // Relies on compareMethods putting the minimums only at the end of its results.
    const AccelerationOutcome& minimums = results.back().outcome;
    const ScheduleTotals before = listingOf({}, today).totals;
    // First both must finish or stop for the same reason, then take the same months, and only a
    // finished run has its interest compared. The chain reports just the first difference.
    if (minimums.complete() != !before.stoppedEarly() || minimums.neverPaidOff != before.neverPaidOff ||
        minimums.tooLargeToCompute != before.tooLargeToCompute)
        fail("minimums only stops otherwise than the listing before acceleration: " +
             (minimums.complete() ? std::string("complete") : neverPaidOffMessage(mainDebtList, minimums)) + " / " +
             (before.stoppedEarly() ? scheduleLimitMessage(mainDebtList, before) : std::string("complete")));
    else if (minimums.months != before.monthsBefore)
        fail(describe("minimums only takes %g months, the listing before acceleration %g", minimums.months,
                      before.monthsBefore));
    else if (minimums.complete() &&
             formatTwoDecimals(minimums.interestPaid) != formatTwoDecimals(before.totalInterestBefore))
        fail(describe("minimums only pays %.6f of interest, the listing before acceleration %.6f",
                      minimums.interestPaid, before.totalInterestBefore));

    for (const MethodResult& result : results) {
        if (result.method == SpreadMethod::MinimumsOnly)
            continue;
        const std::string way = methodKey(result.method);
        // Every pass uses the same working list, so the schedule pointers collected below serve
        // only until the next pass runs the acceleration again.
        AccelerationOutcome outcome = runAcceleration(acceleration, extra, result.method);
        if (!outcome.complete())
            continue;
        std::vector<const PaymentSchedule*> schedules;
        acceleration.working.forEach([&](const Debt* debt) { schedules.push_back(debt->paymentSchedule.get()); });
        const Listing after = listingOf(schedules, today);
        if (after.totals.stoppedEarly())
            continue;
        // Cents are compared as text: 58.976 and 58.984 both read 58.98 and agree, while 58.984
        // and 58.986 do not, though they lie closer together.
        if (formatTwoDecimals(outcome.interestPaid) != formatTwoDecimals(after.totals.totalInterestAfter))
            fail(way + describe(": the acceleration pays %.6f of interest, its listing %.6f", outcome.interestPaid,
                                after.totals.totalInterestAfter));
        if (!after.zeroPlanLines.empty())
            fail(way + ": the plan has "" + after.zeroPlanLines.front() + """);
        std::size_t index = 0;
        acceleration.working.forEach([&](const Debt* debt) {
            // The index moves on for every debt, also for those the condition below passes over,
            // to keep in step with the balances. What is left must be exactly 0.
            const double left = after.acceleratedBalanceLeft.at(index++);
            if (debt->paymentSchedule && !(debt->Principle_Balance.valueOr(0.0) > 0) && left != 0)
                fail(way + ": " + debt->Name_of_Debt.value() + describe(" is paid off, but its listing leaves %.6f", left, 0));
        });
        if (result.method == SpreadMethod::ShareOfInterest) {
            if (formatTwoDecimals(outcome.interestPaid) != formatTwoDecimals(result.outcome.interestPaid))
                fail("the comparison's own way is not the acceleration");
            // Savings need a finished listing before acceleration to be measured against, so they
            // are skipped when that one stopped.
            if (result.interestSaved && !before.stoppedEarly() &&
                formatTwoDecimals(*result.interestSaved) != formatTwoDecimals(after.totals.savings))
                fail(describe("the comparison saves %.2f, the amortization %.2f", *result.interestSaved,
                              after.totals.savings));
        }
    }
    clearList(acceleration.working);
}

template <typename Distribution>
double cents(std::mt19937_64& random, Distribution distribution)
{
    // Rounds to the nearest cent, 2.346 to 2.35. A draw close to 0 can become 0.00, which is why
    // balanceOf raises its small balances to at least 0.01.
    return std::round(distribution(random) * 100) / 100;
}

double balanceOf(std::mt19937_64& random)
{
    // One draw picks the size: 15 in 100 balances are up to 10.00, 70 lie between 100.00 and
    // 50000.00, and the rest go from 1e5 to 1e9.
    std::uniform_real_distribution<double> unit(0, 1);
    double kind = unit(random);
    if (kind < 0.15)
        return std::max(0.01, cents(random, std::uniform_real_distribution<double>(0, 10)));
    if (kind < 0.85)
        return cents(random, std::uniform_real_distribution<double>(100, 50000));
    return cents(random, std::uniform_real_distribution<double>(1e5, 1e9));
}

// A debt as Add makes it, or none when Add would refuse it.
std::unique_ptr<Debt> makeDebt(std::mt19937_64& random, int number, bool withPriorities)
{
    std::uniform_real_distribution<double> unit(0, 1);
    auto debt = std::make_unique<Debt>();
    // The values are drawn one after another from the same generator, so adding, dropping or
    // moving a draw changes every later debt that a seed gives.
    debt->Name_of_Debt.set("D" + std::to_string(number));
    const double balance = balanceOf(random);
    const double rate = unit(random) < 0.2 ? 0.0 : cents(random, std::uniform_real_distribution<double>(0.5, 30));
    debt->Principle_Balance.set(balance);
    debt->Interest_Rate.set(rate);
    // Days 1 to 28 exist in every month.
    debt->Day_First_Payment_Due.set(static_cast<int16_t>(1 + random() % 28));
    // Gives 411, 412 or 413 and casts it unchecked, so a change in how DebtType is numbered has to
    // be followed here.
    const DebtType type = static_cast<DebtType>(411 + random() % 3);
    debt->Type_of_Debt.set(type);
    if (type == DebtType::PercentOfBalance) {
        // Stays above the month's interest, so the balance can fall: a rate of 18 is 1.5 a month,
        // floor makes it 1, and the result lies between 2 and 9 percent.
        debt->Percent_of_Balance.set(std::floor(rate / 12) + 1 + std::floor(unit(random) * 8));
        debt->Minimum_Payment.set(cents(random, std::uniform_real_distribution<double>(0, 100)));
        if (evaluateMissingTerm(debt.get(), type, DetermineChoice::NumberOfPayments))
            return nullptr;
    } else {
        if (type == DebtType::FixedSemiMonthly)
            debt->Day_Second_Payment_Due.set(static_cast<int16_t>(15 + random() % 17));
        // Up to 360 months, which is at most 720 payments for a semi-monthly debt and fits an
        // int16_t.
        const int perMonth = type == DebtType::FixedSemiMonthly ? 2 : 1;
        debt->Number_of_Payments.set(static_cast<int16_t>(perMonth * (1 + random() % 360)));
        if (evaluateMissingTerm(debt.get(), type, DetermineChoice::Payment))
            return nullptr;
    }
    // The dialog shows the solved terms to the cent, and Add works out the totals
    // of what it shows: a payment rounded down may leave a total interest below 0.
    roundAsShown(*debt);
    // A payment that rounds to 0.00 is no term a lender gives.
    if (type != DebtType::PercentOfBalance && !(debt->Amount_of_Payment.valueOr(0.0) > 0))
        return nullptr;
    if (validateForAdd(debt.get(), type).refusal)
        return nullptr;
    // Rounded once more because the totals are worked out after the first rounding.
    roundAsShown(*debt);
    // About one debt in five stays without a priority even in a list that has them; the others get
    // 0 to 3.
    if (withPriorities && unit(random) < 0.8)
        debt->Priority.set(static_cast<int16_t>(random() % 4));
    return debt;
}

}

EngineRun checkEngineProperties(const std::string& extraText, const Date& today)
{
    EngineRun run;
    std::vector<Own> owns;
    // Taken before anything else runs, because the acceleration is later judged against these
    // terms.
    mainDebtList.forEach([&](const Debt* debt) { owns.push_back(ownTermsOf(*debt)); });
    checkDebtFile(run);
    // Any number the text holds, fractions of a cent and amounts past the largest kept
    // one among them, reaches the engine: the dialogs' reader refuses those first.
    const double extra = parseTypedDecimal(extraText).value_or(0.0);
    checkFiguresAgree(extra, today, run);

    // A run of its own, separate from the one checkFiguresAgree used up, and with the default
    // method.
    AccelerationRun acceleration;
    beginAcceleration(acceleration);
    AccelerationOutcome outcome = runAcceleration(acceleration, extra);
    if (!outcome.complete()) {
        std::string message = neverPaidOffMessage(acceleration.working, outcome);
        if (message.empty())
            run.violation = "the acceleration's stop is told without a message";
        run.refused = true;
    } else {
        checkAcceleration(owns, acceleration, run);
        // Must come after checkAcceleration, which reads the working list, and before
        // checkSchedule, which needs the schedules in mainDebtList. A refused run commits nothing.
        commitAcceleration(acceleration);
        checkSchedule(today, run);
    }
    clearList(mainDebtList);
    return run;
}

GeneratedList generateValidList(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    clearList(mainDebtList);
    GeneratedList list;
    double size = unit(random);
    // One list in a hundred has 200 debts, four have 30 to 60, and the others have 1 to 12.
    int count = size < 0.01 ? 200 : size < 0.05 ? 30 + static_cast<int>(random() % 31) : 1 + static_cast<int>(random() % 12);
    const bool withPriorities = unit(random) < 0.5;
    // makeDebt may refuse a draw, so there are up to four tries for each debt wanted. The list can
    // end up shorter than planned; debts counts what was really added, and the names stay without
    // gaps.
    for (int attempts = 0; list.debts < count && attempts < 4 * count; ++attempts) {
        if (auto debt = makeDebt(random, list.debts + 1, withPriorities)) {
            mainDebtList.add(std::move(debt));
            ++list.debts;
        }
    }
    double kind = unit(random);
    double extra = kind < 0.2 ? 0.0
                 : kind < 0.9 ? cents(random, std::uniform_real_distribution<double>(0.01, 1000))
                              : cents(random, std::uniform_real_distribution<double>(1000, 1e6));
    // Handed on as text, because checkEngineProperties reads the amount the way it would be typed.
    list.extraText = formatTwoDecimals(extra);
    return list;
}

}
