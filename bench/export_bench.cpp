// The exports at the sizes a long plan reaches: a plan of 36 000 entries as
// iCalendar, measured against writing the same entries as a plan file, and the
// listing of 1000 debts over 30 years as CSV, measured against the same amortization
// writing amort.dat. Each reports its ratio to the floor taken in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "acceleration/acceleration.h"
#include "amortization/schedule.h"
#include "debts/debt_list.h"
#include "exports/csv.h"
#include "exports/icalendar.h"
#include "plan/payment_plan.h"
#include "plan/plan_file.h"
#include "platform/text_metric.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;

double seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Both writers get the same plan and write to memory, so no disk time enters the ratio.
void BM_CalendarOf36000Entries(benchmark::State& state)
{
    PaymentPlan plan;
    std::vector<std::unique_ptr<PlanEntry>> entries;
    for (int i = 0; i < 36000; ++i) {
        // A hundred entries fall in each month, which spreads them over 360 months, January 2027
        // to December 2056. Days run through 1 to 28, valid in every month, and are not in order:
        // entry 99 is on January 16, entry 84 on January 1.
        const int month = i / 100;
        // The comma, semicolon and backslash are characters that iCalendar text has to escape, so
        // each entry exercises that work.
        entries.push_back(std::make_unique<PlanEntry>(Date(month % 12 + 1, i % 28 + 1, 2027 + month / 12),
                                                      " pay $" + std::to_string(100 + i % 900) + ".25 to   Debt " +
                                                          std::to_string(i % 100 + 1) + ", the card; of Ann\\"));
    }
    plan.addAll(std::move(entries));
    // Converted once before the loop, so the calendar's time does not include building the items.
    const std::vector<PlanItem> items = planItems(plan);
    CalendarOptions options;
    // A fixed stamp keeps the output independent of the time of the run.
    options.stamp = UtcStamp{2026, 12, 20, 12, 0, 0};
    options.remindDaysBefore = 3;

    double calendarSeconds = 0, floorSeconds = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream calendar, planFile;
        auto start = std::chrono::steady_clock::now();
        writeCalendar(calendar, items, options);
        auto middle = std::chrono::steady_clock::now();
        writePlan(planFile, plan);
        auto end = std::chrono::steady_clock::now();
        calendarSeconds += seconds(start, middle);
        floorSeconds += seconds(middle, end);
        // Taken after the last clock reading, because str() copies the whole calendar.
        bytes = calendar.str().size();
    }
    state.counters["calendar_ms"] = calendarSeconds / state.iterations() * 1e3;
    state.counters["ratio_to_plan_file"] = calendarSeconds / floorSeconds;
    state.counters["calendar_bytes"] = static_cast<double>(bytes);
}

// 1000 debts of 30 years at 3 to 12 %, accelerated with $20 a debt.
void fillThirtyYearDebts(int debtCount)
{
    clearList(mainDebtList);
    for (int i = 0; i < debtCount; ++i) {
        auto debt = std::make_unique<Debt>();
        // The rate is never zero, so the payment formula needs no special case. For i = 0, 10000
        // at 3 percent gives a periodic rate of 0.0025 and a payment of 42.17, rounded up from
        // about 42.1604; the total interest set below is then 360 * 42.17 - 10000 = 5181.20.
        const double balance = 10000 + 97 * i, rate = 3 + i % 10, periodicRate = rate / 1200;
        const double payment = std::ceil(balance * periodicRate / (1 - std::pow(1 + periodicRate, -360)) * 100) / 100;
        debt->Name_of_Debt.set("Debt " + std::to_string(i + 1));
        debt->Principle_Balance.set(balance);
        debt->Interest_Rate.set(rate);
        debt->Amount_of_Payment.set(payment);
        debt->Day_First_Payment_Due.set(static_cast<int16_t>(i % 28 + 1));
        debt->Total_Interest_on_Debt.set(360 * payment - balance);
        mainDebtList.add(std::move(debt));
    }
    // These three calls work on the list just filled and must keep this order. The extra amount is
    // passed as text, "20000" for 1000 debts.
    beginAcceleration();
    runAcceleration(std::to_string(20 * debtCount));
    commitAcceleration();
}

void BM_ListingCsvAgainstAmortDat(benchmark::State& state)
{
    const int debtCount = static_cast<int>(state.range(0));
    fillThirtyYearDebts(debtCount);
    // The process id keeps two runs at the same time out of each other's files.
    const fs::path directory = fs::temp_directory_path() / ("owezap-export-bench-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    const TextWidth width = platform::defaultFontTextWidth;

    double csvSeconds = 0, amortSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // The inner block closes the file before the middle time is taken, so flushing counts
            // towards this half; the CSV half below does the same.
            std::ofstream amort(directory / "amort.dat", std::ios::binary | std::ios::trunc);
            ScheduleSinks sinks;
            // Only the sink under test is set in each half, while the list and the other arguments
            // stay the same, so the ratio compares the two outputs of one amortization.
            sinks.scheduleLine = [&](const std::string& line) { amort << line << "\r\n"; };
            evaluateSchedule(mainDebtList, 0, Date(12, 20, 2026), 1, width, sinks);
        }
        auto middle = std::chrono::steady_clock::now();
        {
            std::ofstream csv(directory / "listing.csv", std::ios::binary | std::ios::trunc);
            // Declared after the stream it writes to, so it is destroyed first.
            ListingCsvWriter writer(csv);
            ScheduleSinks sinks;
            sinks.row = writer.sink();
            evaluateSchedule(mainDebtList, 0, Date(12, 20, 2026), 1, width, sinks);
        }
        auto end = std::chrono::steady_clock::now();
        amortSeconds += seconds(start, middle);
        csvSeconds += seconds(middle, end);
    }
    state.counters["listing_csv_ms"] = csvSeconds / state.iterations() * 1e3;
    state.counters["amort_dat_ms"] = amortSeconds / state.iterations() * 1e3;
    state.counters["ratio_to_amort_dat"] = csvSeconds / amortSeconds;
    // Each iteration truncates the file, so this is the size of one listing; it has to be read
    // before the directory is removed.
    state.counters["csv_bytes"] = static_cast<double>(fs::file_size(directory / "listing.csv"));
    fs::remove_all(directory);
    clearList(mainDebtList);
}

BENCHMARK(BM_CalendarOf36000Entries)->Unit(benchmark::kMillisecond);
// Fixed at two iterations, whereas the calendar benchmark leaves the number to the library.
BENCHMARK(BM_ListingCsvAgainstAmortDat)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}
}
