/*
 * Turns the debt list into a document of headings, tables, pies and a graph. One run of the
 * accelerated schedule comes first: it supplies the totals, feeds the graph's bars through a sink
 * and fills a copy of the list. The short blocks become finished lines at once. The listing, and
 * the plan when the request brings none, are stored as functions that run the schedule again on
 * that copy whenever they are walked. These functions share the copy through a shared pointer, so
 * it lives as long as the document needs it.
 */
#include "exports/report.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "acceleration/method_comparison.h"
#include "amortization/graph_layout.h"
#include "debts/debt_list.h"
#include "debts/debt_terms.h"
#include "debts/number_text.h"
#include "exports/accelerated_schedule.h"
#include "exports/export_text.h"
#include "plan/payment_plan.h"
#include "platform/text_metric.h"
#include "text/utf8_text.h"

namespace owezap {

namespace {

using platform::DocumentBlock;
using platform::DocumentColour;

// The colours of the dialogs on a colour display.
constexpr DocumentColour interestColour{255, 0, 0};
constexpr DocumentColour savingsColour{0, 128, 0};
// Indexed by a graph bar's series, as is graphNames, so the order of both must follow the values
// of the series. The legend pairs the two arrays by position.
constexpr std::array<DocumentColour, 4> graphColours{{{255, 0, 0}, {255, 128, 161}, {0, 0, 255}, {64, 128, 224}}};
constexpr std::array<const char*, 4> graphNames{"Balance", "Accelerated Balance", "Interest", "Accelerated Interest"};

constexpr std::size_t nameWidth = 22;

// Cut or filled with blanks to the width, in characters.
std::string left(std::string_view text, std::size_t width)
{
    // The text is made valid UTF-8 before it is cut and counted, because the width is in
    // characters, not bytes: an accented letter of two bytes still takes one column.
    std::string cell = firstCharacters(validUtf8(text), width);
    std::size_t count = characterCount(cell);
    if (count < width)
        cell.append(width - count, ' ');
    return cell;
}

std::string right(const std::string& text, std::size_t width)
{
    // Counts bytes, which suits the numbers and plain headings it is given: "12.50" at width 8
    // gets three blanks in front. Text that is too long is kept whole and pushes the rest of the
    // line to the right, so that no digit is lost.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

DocumentBlock block(DocumentBlock::Kind kind, std::vector<std::string> lines)
{
    DocumentBlock made;
    made.kind = kind;
    made.lines = std::move(lines);
    return made;
}

DocumentBlock heading(std::string text) { return block(DocumentBlock::Kind::Heading, {std::move(text)}); }

std::string typeText(const Debt& debt)
{
    const DebtKind& kind = debtKindOf(debt);
    // Such a debt has no fixed payment, so its percentage goes in front of the kind's text; an
    // unset percentage counts as zero.
    if (kind.payment == PaymentRule::PercentOfBalance)
        return formatTwoDecimals(debt.Percent_of_Balance.valueOr(0.0)) + " " + std::string(kind.reportText);
    return std::string(kind.reportText);
}

std::string optionalMoney(const Field<double>& field)
{
    // An unset field leaves its cell blank, so that a reader can tell it from an amount of zero.
    return field.isSet() ? formatTwoDecimals(field.valueOr(0.0)) : "";
}

DocumentBlock debtTable()
{
    std::vector<std::string> lines;
    // The widths here are repeated in the debt rows and, added up, in the total line; change all
    // three together or the columns no longer line up.
    lines.push_back(left("Name of Debt", nameWidth) + left("Terms", 15) + right("Balance", 12) + right("Rate %", 8) +
                    right("Payment", 11) + right("Minimum", 10) + right("Payments", 9) + right("Interest", 12) +
                    right("Total Cost", 12) + right("Priority", 9));
    double balance = 0, interest = 0, cost = 0;
    mainDebtList.forEach([&](Debt* debt) {
        // Decides which of two columns is filled: a percent debt shows its minimum and leaves
        // Payment blank, the other debts show their payment and leave Minimum blank.
        const bool paysPercent = debtKindOf(*debt).payment == PaymentRule::PercentOfBalance;
        std::string payments = debt->Number_of_Payments.isSet() ? formatWhole(debt->Number_of_Payments.valueOr(0)) : "";
        std::string priority = debt->Priority.isSet() ? formatWhole(debt->Priority.valueOr(0)) : "";
        lines.push_back(left(debt->Name_of_Debt.value(), nameWidth) + left(typeText(*debt), 15) +
                        right(formatTwoDecimals(debt->Principle_Balance.valueOr(0.0)), 12) +
                        right(optionalMoney(debt->Interest_Rate), 8) +
                        right(paysPercent ? "" : optionalMoney(debt->Amount_of_Payment), 11) +
                        right(paysPercent ? optionalMoney(debt->Minimum_Payment) : "", 10) +
                        right(payments, 9) + right(optionalMoney(debt->Total_Interest_on_Debt), 12) +
                        right(optionalMoney(debt->Total_Cost_of_Debt), 12) + right(priority, 9));
        // Unset amounts add zero, so a debt with blank cells still leaves the sums valid.
        balance += debt->Principle_Balance.valueOr(0.0);
        interest += debt->Total_Interest_on_Debt.valueOr(0.0);
        cost += debt->Total_Cost_of_Debt.valueOr(0.0);
    });
    // The 38 blanks stand for the Rate, Payment, Minimum and Payments columns (8 + 11 + 10 + 9),
    // which have no sum, so that the interest total falls under Interest.
    lines.push_back(left("Total", nameWidth) + left("", 15) + right(formatTwoDecimals(balance), 12) +
                    std::string(8 + 11 + 10 + 9, ' ') + right(formatTwoDecimals(interest), 12) +
                    right(formatTwoDecimals(cost), 12));
    return block(DocumentBlock::Kind::Table, std::move(lines));
}

double degreesOf(int32_t x, int32_t y)
{
    // atan2 answers -180 to 180 degrees; negative angles are turned once round to give the 0 to
    // 360 that the slices use. The point (0, -1) gives -90 and so 270.
    double degrees = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

platform::DocumentPie pieOf(const char* label, const std::vector<PieSlice>& slices)
{
    platform::DocumentPie pie;
    pie.label = label;
    for (const PieSlice& slice : slices) {
        double start = degreesOf(slice.startX, slice.startY);
        // A slice that passes the zero angle ends at a smaller angle than it starts: from 270 to
        // 90 gives -180, and adding 360 makes the true span of 180. Equal angles count as a whole
        // circle, 360 and not 0.
        double span = degreesOf(slice.endX, slice.endY) - start;
        if (span <= 0)
            span += 360.0;
        pie.slices.push_back({start, span, slice.colour == PieColour::Interest ? interestColour : savingsColour});
    }
    return pie;
}

std::string listingHeader()
{
    // The widths must stay the same as those in listingLine, which fills the rows under this
    // header.
    return left("Date", 12) + left("Name of Debt", nameWidth) + right("Payment", 12) + right("Principle", 12) +
           right("Interest", 11) + right("Balance", 13) + right("Tot. Int.", 12);
}

std::string listingLine(const std::string& date, std::string_view name, const ScheduleColumns& columns)
{
    return left(date, 12) + left(name, nameWidth) + right(formatTwoDecimals(columns.payment), 12) +
           right(formatTwoDecimals(columns.principal), 12) + right(formatTwoDecimals(columns.interest), 11) +
           right(formatTwoDecimals(columns.balance), 13) + right(formatTwoDecimals(columns.totalInterest), 12);
}

// Trimming takes off the blank that generatedPlanLines puts before each text, so kept and
// generated entries print alike.
std::string planLine(const PlanItem& item) { return left(item.dueDate.text(), 20) + validUtf8(trimmed(item.text)); }

constexpr const char* noPlanEntries = "(no plan entries)";

// The schedule made again on the copy that carries the accelerated payments.
struct ScheduleAgain {
    DebtList accelerated;
    // Taken from the request, so that a walk made after midnight still works with the day the
    // report was built for.
    Date today;

    // Runs when the last holder of the shared pointer lets go, which is when neither buildReport
    // nor a walk function of the document needs the copy any more.
    ~ScheduleAgain() { clearList(accelerated); }

    void run(const ScheduleSinks& sinks)
    {
        evaluateSchedule(accelerated, 0, today, 1, platform::defaultFontTextWidth, sinks);
    }
};

platform::DocumentLineWalk listingLines(std::shared_ptr<ScheduleAgain> schedule)
{
    // Holds the schedule by shared pointer because the walk happens after buildReport has
    // returned. The state below is local to the call, so each walk starts afresh with the header.
    return [schedule](const platform::DocumentLineSink& sink) {
        sink(listingHeader());
        bool anyLine = false;
        // Month 0 matches no real month, so the first row starts a new month, while anyLine, still
        // false, keeps a blank line from following the header.
        Date lastMonth(0, 0, 0);
        ScheduleSinks sinks;
        sinks.row = [&](const ScheduleRow& row) {
            const Date due = calendarDate(row.due);
            // The year is compared too; otherwise rows a full year apart, with none between them,
            // would run together as one month.
            if (due.month != lastMonth.month || due.year != lastMonth.year) {
                if (anyLine)
                    sink("");
                lastMonth = due;
            }
            if (row.hasBefore)
                sink(listingLine(isoDate(due), row.debtName, row.before));
            // The accelerated line goes under the debt's ordinary line and leaves the date blank
            // there. When the debt has no ordinary line in this row, the accelerated line carries
            // the date itself.
            if (row.hasAfter)
                sink(listingLine(row.hasBefore ? "" : isoDate(due), "  accelerated", row.after));
            anyLine = anyLine || row.hasBefore || row.hasAfter;
        };
        schedule->run(sinks);
    };
}

// The plan that the amortization's OK would make. The schedule pays month by month,
// so a month's entries are all made before the next month's: ordered one month at a
// time as the plan orders them, they come out as the whole plan would.
platform::DocumentLineWalk generatedPlanLines(std::shared_ptr<ScheduleAgain> schedule)
{
    return [schedule](const platform::DocumentLineSink& sink) {
        std::vector<std::unique_ptr<PlanEntry>> month;
        bool anyEntry = false;
        // Lets a temporary plan put one month's entries in plan order and writes them out, so that
        // no more than a month of entries is held at a time. With no entries it writes nothing.
        auto flush = [&] {
            PaymentPlan plan;
            plan.addAll(std::move(month));
            // A vector that has been moved from is valid but not sure to be empty, so it is
            // cleared before the next month is gathered.
            month.clear();
            for (const PlanItem& item : planItems(plan))
                sink(planLine(item));
        };
        ScheduleSinks sinks;
        sinks.planLine = [&](const Date& due, const std::string& text) {
            // Entries of one month wait together, so comparing with the last is enough: after one
            // due on March 31, one due on April 1 first writes out March. The test for empty must
            // come first, as back() needs an entry.
            if (!month.empty() && (month.back()->dueDate.month != due.month || month.back()->dueDate.year != due.year))
                flush();
            month.push_back(std::make_unique<PlanEntry>(due, " " + text));
            anyEntry = true;
        };
        schedule->run(sinks);
        // The last month has no later entry to push it out, so it is written here, after the run.
        flush();
        if (!anyEntry)
            sink(noPlanEntries);
    };
}

std::vector<std::string> keptPlanLines(const std::vector<PlanItem>& items)
{
    std::vector<std::string> lines;
    for (const PlanItem& item : items)
        lines.push_back(planLine(item));
    // An empty table would look like an omission, so one line says that there are no entries.
    if (lines.empty())
        lines.push_back(noPlanEntries);
    return lines;
}

platform::DocumentMoment momentOf(const UtcStamp& stamp)
{
    return {stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second};
}

}

ReportOutcome buildReport(const ReportRequest& request)
{
    ReportOutcome outcome;
    std::vector<std::vector<platform::DocumentBar>> bars;
    // Shared by the run below, which fills its copy of the list, and by the walk functions, which
    // read it later.
    auto schedule = std::make_shared<ScheduleAgain>();
    schedule->today = request.today;

    ScheduleSinks sinks;
    // Each sample becomes one group of bars, in the order they are to be drawn. The sink fills the
    // local bars by reference, so they can be moved into the graph only after the run has ended.
    sinks.graphSample = [&](const GraphSample& sample) {
        std::vector<platform::DocumentBar> sampleBars;
        for (const GraphBar& bar : barsInDrawingOrder(sample))
            sampleBars.push_back({bar.value, graphColours[static_cast<std::size_t>(bar.series)]});
        bars.push_back(std::move(sampleBars));
    };
    // One bar a month up to 30 years; longer schedules share a bar between months.
    int monthsPerSample = std::max(1, longestTermMonths(mainDebtList) / 360 + 1);
    // The months per bar step up at each multiple of 360: a longest term of 359 months gives 1,
    // 360 gives 2 and 720 gives 3. This call must come before any block is built, since the
    // totals, the bars and the copied list all come from it.
    AcceleratedSchedule run =
        runAcceleratedSchedule(request.extraPerMonth, request.method, request.today, monthsPerSample, sinks,
                               &schedule->accelerated);
    // The document stays unset, which is how the callers know that they must show the failure
    // text.
    if (run.failure) {
        outcome.failure = *run.failure;
        return outcome;
    }

    platform::PrintDocument document;
    document.title = "Owezap report";
    document.created = momentOf(request.created.value_or(midnightUtc(request.today)));
    document.subtitle.push_back("Made " + request.today.text());
    document.subtitle.push_back("Debt list: " + (request.debtFileName.empty() ? std::string("(not saved)") : request.debtFileName));
    if (!request.planFileName.empty())
        document.subtitle.push_back("Payment plan: " + request.planFileName);
    // Shows the amount the run reports back, so that the subtitle agrees with the figures below
    // it.
    document.subtitle.push_back("Extra per month: $" + formatTwoDecimals(run.acceleration.accelerationAmount));
    document.subtitle.push_back(wayOfPayingOffLine(request.method));

    document.blocks.push_back(heading("Debts"));
    document.blocks.push_back(debtTable());

    const AccelerationSummary& acceleration = run.acceleration;
    document.blocks.push_back(heading("Acceleration"));
    document.blocks.push_back(block(DocumentBlock::Kind::Table, {
        left("Total Debt", 36) + right(dollarText(acceleration.totalPrincipal), 16),
        left("Total Interest", 36) + right(dollarText(acceleration.totalInterest), 16),
        left("Total Interest After Acceleration", 36) + right(dollarText(acceleration.interestAfter), 16),
        left("Savings", 36) + right(dollarText(acceleration.savings), 16),
    }));
    document.blocks.push_back(block(DocumentBlock::Kind::Text,
                                    {"Total Interest adds up the Total Interest stored with each debt; the Amortization "
                                     "below counts interest month by month, as the debts are paid, and may differ."}));
    DocumentBlock pies;
    pies.kind = DocumentBlock::Kind::Pies;
    pies.pies.push_back(pieOf("BEFORE", acceleration.beforePie));
    pies.pies.push_back(pieOf("AFTER", acceleration.afterPie));
    // The colours must be those that pieOf gives to the slices.
    pies.legend = {{interestColour, "Interest"}, {savingsColour, "Savings"}};
    document.blocks.push_back(std::move(pies));
    document.blocks.push_back(block(DocumentBlock::Kind::Text, acceleration.planLines));

    const ScheduleTotals& totals = run.totals;
    document.blocks.push_back(heading("Amortization"));
    document.blocks.push_back(block(DocumentBlock::Kind::Table, {
        left("", 20) + right("Before Acceleration", 22) + right("After Acceleration", 22),
        left("Total Cost", 20) + right(dollarText(totals.totalCostBefore), 22) + right(dollarText(totals.totalCostAfter), 22),
        left("Number of months", 20) + right(formatWhole(totals.monthsBefore), 22) + right(formatWhole(totals.monthsAfter), 22),
        left("Savings", 20) + right("", 22) + right(dollarText(totals.savings), 22),
    }));
    DocumentBlock graph;
    graph.kind = DocumentBlock::Kind::BarGraph;
    graph.bars = std::move(bars);
    graph.scale = graphScaleOf(totals);
    for (std::size_t i = 0; i < graphColours.size(); ++i)
        graph.legend.push_back({graphColours[i], graphNames[i]});
    document.blocks.push_back(std::move(graph));

    document.blocks.push_back(heading("Payment plan"));
    DocumentBlock planTable;
    planTable.kind = DocumentBlock::Kind::Table;
    // A plan brought by the request is turned into lines now. Without one, a walk function is
    // stored in place of lines, and the entries are made when the document is walked.
    if (request.plan)
        planTable.lines = keptPlanLines(*request.plan);
    else
        planTable.walkLines = generatedPlanLines(schedule);
    document.blocks.push_back(std::move(planTable));

    document.blocks.push_back(heading("Amortization listing"));
    DocumentBlock listing;
    listing.kind = DocumentBlock::Kind::Table;
    listing.walkLines = listingLines(schedule);
    document.blocks.push_back(std::move(listing));

    // The local schedule pointer ends with this function; the walk functions moved out with the
    // document keep the copied list alive.
    outcome.document = std::move(document);
    return outcome;
}

}
