// The acceleration and the amortization with its report files on lists of 10, 100
// and 1000 debts with terms up to 30 years. The amortization is measured against a
// floor taken in the same run: formatting and writing the same lines, nothing else.
// Both report their cost per debt and month, which stays flat when the cost grows
// linearly with debts x months.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "amortization/report_files.h"
#include "amortization/schedule.h"
#include "debts/debt_list.h"
#include "platform/text_metric.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;

double closingPayment(double balance, double periodicRate, int periods)
{
    if (periodicRate == 0)
        return balance / periods;
    return balance * periodicRate / (1 - std::pow(1 + periodicRate, -periods));
}

// A reproducible list: all three kinds of debt, rates 0 to 24 %, 1 to 30 years.
void fillMainList(int debtCount, bool withPriorities)
{
    clearList(mainDebtList);
    clearList(workingDebtList);
    std::mt19937 random(20261220u + static_cast<unsigned>(debtCount));
    std::uniform_real_distribution<double> balance(500, 150000);
    std::uniform_int_distribution<int> rate(0, 24), months(12, 360), kind(0, 9), level(1, 4), day(1, 28);
    for (int i = 0; i < debtCount; ++i) {
        auto debt = std::make_unique<Debt>();
        debt->Name_of_Debt.set("Debt " + std::to_string(i + 1));
        double b = std::round(balance(random) * 100) / 100;
        double r = rate(random);
        int term = months(random);
        debt->Principle_Balance.set(b);
        debt->Interest_Rate.set(r);
        debt->Day_First_Payment_Due.set(static_cast<int16_t>(day(random)));
        int k = kind(random);
        if (k < 6) {
            double p = std::ceil(closingPayment(b, r / 1200, term) * 100) / 100;
            debt->Amount_of_Payment.set(p);
            debt->Total_Interest_on_Debt.set(term * p - b);
        } else if (k < 9) {
            double p = std::ceil(closingPayment(b, r / 2400, 2 * term) * 100) / 100;
            debt->Type_of_Debt.set(DebtType::FixedSemiMonthly);
            debt->Amount_of_Payment.set(p);
            debt->Day_Second_Payment_Due.set(static_cast<int16_t>(day(random)));
            debt->Total_Interest_on_Debt.set(2 * term * p - b);
        } else {
            debt->Type_of_Debt.set(DebtType::PercentOfBalance);
            debt->Percent_of_Balance.set(std::floor(r / 12) + 3);
            debt->Minimum_Payment.set(25);
            debt->Total_Interest_on_Debt.set(b * r / 1200 * 40 + 1);
        }
        if (withPriorities)
            debt->Priority.set(static_cast<int16_t>(level(random)));
        mainDebtList.add(std::move(debt));
    }
}

std::string extraFor(int debtCount) { return std::to_string(20 * debtCount); }

void accelerationBench(benchmark::State& state, bool withPriorities)
{
    const int debtCount = static_cast<int>(state.range(0));
    fillMainList(debtCount, withPriorities);
    const std::string extra = extraFor(debtCount);
    int months = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        beginAcceleration();
        AccelerationOutcome outcome = runAcceleration(extra);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        months = outcome.months;
        if (!outcome.complete())
            state.SkipWithError("the list never pays off");
    }
    // Every month in which a debt is paid off changes the others' payments: new runs.
    std::size_t runs = 0;
    workingDebtList.forEach([&](const Debt* debt) {
        if (debt->paymentSchedule)
            runs += debt->paymentSchedule->size();
    });
    const double perIteration = seconds / state.iterations();
    state.counters["months"] = months;
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["ns_per_debt_month"] = perIteration / (static_cast<double>(debtCount) * months) * 1e9;
    state.counters["ns_per_run"] = perIteration / static_cast<double>(runs) * 1e9;
    clearList(mainDebtList);
    clearList(workingDebtList);
}

void BM_Acceleration(benchmark::State& state) { accelerationBench(state, false); }
void BM_AccelerationWithPriorities(benchmark::State& state) { accelerationBench(state, true); }

// One line of the listing or the plan, with the numbers it shows, so that the
// floor can format it again.
struct Recorded {
    enum Kind { Before, Accelerated, Separator, Plan } kind = Separator;
    int month = 0, day = 0, year = 0;
    double values[5] = {};
    std::string label;
};

std::vector<Recorded> recordLines()
{
    std::vector<Recorded> records;
    ScheduleSinks sinks{
        [&](const std::string& line) {
            Recorded r;
            r.kind = Recorded::Separator;
            if (line.empty()) {
                records.push_back(r);
                return;
            }
            int used = 0;
            double* v = r.values;
            if (line.rfind("Accelerated ", 0) == 0) {
                r.kind = Recorded::Accelerated;
                std::sscanf(line.c_str(), "Accelerated %lf %lf %lf %lf %lf %n", &v[0], &v[1], &v[2], &v[3], &v[4], &used);
            } else {
                r.kind = Recorded::Before;
                std::sscanf(line.c_str(), "%d/%d/%d %lf %lf %lf %lf %lf %n", &r.month, &r.day, &r.year, &v[0], &v[1],
                            &v[2], &v[3], &v[4], &used);
            }
            // The label keeps its two leading blanks; sscanf skipped one of them.
            r.label = line.substr(static_cast<std::size_t>(used) - 1);
            records.push_back(std::move(r));
        },
        [&](const Date& due, const std::string& text) {
            Recorded r;
            r.kind = Recorded::Plan;
            r.month = due.month;
            r.day = due.day;
            r.year = due.year;
            int used = 0;
            std::sscanf(text.c_str(), "pay $%lf to %n", &r.values[0], &used);
            r.label = text.substr(static_cast<std::size_t>(used) - 1);
            records.push_back(std::move(r));
        },
        {},
    };
    evaluateSchedule(mainDebtList, 0, Date(12, 20, 2026), 1, platform::defaultFontTextWidth, sinks);
    return records;
}

// The floor: the same lines formatted the same way and written to the same files.
void writeRecorded(const std::vector<Recorded>& records, const fs::path& directory, const TextWidth& width)
{
    ReportFiles files;
    files.create(directory);
    std::string line;
    char buffer[64];
    for (const Recorded& r : records) {
        line.clear();
        switch (r.kind) {
        case Recorded::Separator: files.writeScheduleLine(line); break;
        case Recorded::Before:
        case Recorded::Accelerated:
            if (r.kind == Recorded::Before) {
                std::snprintf(buffer, sizeof buffer, "%s%2d/%s%2d/%4d  ", r.month < 10 ? " " : "", r.month,
                              r.day < 10 ? " " : "", r.day, r.year);
                line += buffer;
            } else {
                line += "Accelerated ";
            }
            for (double value : r.values)
                padColumn(line, value, width);
            line += r.label;
            files.writeScheduleLine(line);
            break;
        case Recorded::Plan:
            std::snprintf(buffer, sizeof buffer, "pay $%.2f to ", r.values[0]);
            line = buffer;
            line += r.label;
            files.writePlanLine(Date(r.month, r.day, r.year), line);
            break;
        }
    }
    files.commit();
}

void BM_AmortizationWithReports(benchmark::State& state)
{
    const int debtCount = static_cast<int>(state.range(0));
    fillMainList(debtCount, false);
    beginAcceleration();
    runAcceleration(extraFor(debtCount));
    commitAcceleration();

    fs::path directory = fs::temp_directory_path() / ("owezap-bench-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    const TextWidth width = platform::defaultFontTextWidth;
    const std::vector<Recorded> records = recordLines();

    double amortSeconds = 0, floorSeconds = 0;
    ScheduleTotals totals;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ReportFiles files;
        files.create(directory);
        totals = evaluateSchedule(mainDebtList, 0, Date(12, 20, 2026), 1, width, files.sinks());
        files.commit();
        auto middle = std::chrono::steady_clock::now();
        writeRecorded(records, directory, width);
        auto end = std::chrono::steady_clock::now();
        amortSeconds += std::chrono::duration<double>(middle - start).count();
        floorSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double debtMonths = static_cast<double>(debtCount) * totals.monthsBefore;
    state.counters["months"] = totals.monthsBefore;
    state.counters["lines"] = static_cast<double>(records.size());
    state.counters["times_floor"] = amortSeconds / floorSeconds;
    state.counters["ns_per_debt_month"] = amortSeconds / state.iterations() / debtMonths * 1e9;
    fs::remove_all(directory);
    clearList(mainDebtList);
    clearList(workingDebtList);
}

BENCHMARK(BM_Acceleration)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccelerationWithPriorities)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmortizationWithReports)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}
}
