// Loading a plan of 36000 entries (100 years of monthly payments on 30 debts),
// against the floor of reading the same lines into entries without the plan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

#include "plan/plan_file.h"

namespace owezap {
namespace {

constexpr int planEntries = 36000;

// As the amortization writes it: dates ascending, thirty debts due on each date.
std::string planText()
{
    static const std::string text = [] {
        std::string all;
        for (int i = 0; i < planEntries; ++i) {
            int month = (i / 30) % 12 + 1, year = 1992 + i / 360;
            all += std::to_string(month) + " 1 " + std::to_string(year) + "  pay $100.00 to   Debt " +
                   std::to_string(i % 30) + "\r\n";
        }
        return all;
    }();
    return text;
}

// Plan order reversed: every entry goes to the front, the worst place for an array.
std::string reversedPlanText()
{
    static const std::string text = [] {
        std::string all;
        for (int i = planEntries - 1; i >= 0; --i)
            all += std::to_string(i % 12 + 1) + " " + std::to_string(i % 28 + 1) + " " + std::to_string(1992 + i / 336) +
                   "  pay $100.00 to   Debt\r\n";
        return all;
    }();
    return text;
}

// The floor: the same lines cut apart and made into entries, with no plan to keep
// them in order.
int parseLinesOnly(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    int entries = 0;
    while (std::getline(in, line)) {
        PlanEntry entry(Date(1, 1, 1992), line);
        benchmark::DoNotOptimize(entry);
        ++entries;
    }
    return entries;
}

double floorSeconds()
{
    static const double seconds = [] {
        double best = 1e9;
        for (int run = 0; run < 20; ++run) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(parseLinesOnly(planText()));
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }();
    return seconds;
}

template <typename Load>
void measureAgainstFloor(benchmark::State& state, Load load)
{
    const double floor = floorSeconds();
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PaymentPlan plan;
        load(plan);
        benchmark::DoNotOptimize(plan);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (plan.count() != planEntries)
            state.SkipWithError("not every entry was added");
    }
    state.SetItemsProcessed(state.iterations() * planEntries);
    state.counters["times_floor"] = benchmark::Counter(seconds / floor, benchmark::Counter::kAvgIterations);
}

void loadPlan(benchmark::State& state, const std::string& text)
{
    measureAgainstFloor(state, [&text](PaymentPlan& plan) {
        std::istringstream in(text);
        readPlan(in, plan);
    });
}

void BM_LoadPlan36000(benchmark::State& state) { loadPlan(state, planText()); }
void BM_LoadPlan36000Reversed(benchmark::State& state) { loadPlan(state, reversedPlanText()); }

void BM_ParsePlanLinesFloor(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parseLinesOnly(planText()));
    state.SetItemsProcessed(state.iterations() * planEntries);
}

// The generated plan's way: one entry at a time, each found again by its date.
void BM_AddGenerated36000OneByOne(benchmark::State& state)
{
    measureAgainstFloor(state, [](PaymentPlan& plan) {
        for (int i = 0; i < planEntries; ++i) {
            auto entry = std::make_unique<PlanEntry>(Date((i / 30) % 12 + 1, 1, 1992 + i / 360), "pay $100.00 to   Debt");
            const PlanEntry& added = *entry;
            plan.add(std::move(entry));
            benchmark::DoNotOptimize(plan.indexOf(added));
        }
    });
}

BENCHMARK(BM_ParsePlanLinesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlan36000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlan36000Reversed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddGenerated36000OneByOne)->Unit(benchmark::kMillisecond);

}
}
