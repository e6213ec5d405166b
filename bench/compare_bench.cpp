// The comparison of the ways of paying off on 10, 100 and 1000 debts, measured against
// a floor taken in the same run: one acceleration of the same list by the share of
// interest, which is what the acceleration dialog's Evaluate costs. The comparison
// runs four methods, the minimums for the longest term of all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "acceleration/acceleration.h"
#include "acceleration/method_comparison.h"
#include "debts/debt_list.h"

namespace owezap {
namespace {

double closingPayment(double balance, double periodicRate, int periods)
{
    if (periodicRate == 0)
        return balance / periods;
    return balance * periodicRate / (1 - std::pow(1 + periodicRate, -periods));
}

// A reproducible list: all three kinds of debt, rates 0 to 24 %, 1 to 30 years.
void fillMainList(int debtCount)
{
    clearList(mainDebtList);
    clearList(workingDebtList);
    std::mt19937 random(20261220u + static_cast<unsigned>(debtCount));
    std::uniform_real_distribution<double> balance(500, 150000);
    std::uniform_int_distribution<int> rate(0, 24), months(12, 360), kind(0, 9);
    for (int i = 0; i < debtCount; ++i) {
        auto debt = std::make_unique<Debt>();
        debt->Name_of_Debt.set("Debt " + std::to_string(i + 1));
        double b = std::round(balance(random) * 100) / 100;
        double r = rate(random);
        int term = months(random);
        debt->Principle_Balance.set(b);
        debt->Interest_Rate.set(r);
        int k = kind(random);
        if (k < 6) {
            double p = std::ceil(closingPayment(b, r / 1200, term) * 100) / 100;
            debt->Amount_of_Payment.set(p);
            debt->Total_Interest_on_Debt.set(term * p - b);
        } else if (k < 9) {
            double p = std::ceil(closingPayment(b, r / 2400, 2 * term) * 100) / 100;
            debt->Type_of_Debt.set(DebtType::FixedSemiMonthly);
            debt->Amount_of_Payment.set(p);
            debt->Total_Interest_on_Debt.set(2 * term * p - b);
        } else {
            debt->Type_of_Debt.set(DebtType::PercentOfBalance);
            debt->Percent_of_Balance.set(std::floor(r / 12) + 3);
            debt->Minimum_Payment.set(25);
            debt->Total_Interest_on_Debt.set(b * r / 1200 * 40 + 1);
        }
        mainDebtList.add(std::move(debt));
    }
}

void BM_CompareMethods(benchmark::State& state)
{
    const int debtCount = static_cast<int>(state.range(0));
    fillMainList(debtCount);
    const std::string extra = std::to_string(20 * debtCount);
    double compareSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        // Each dialog's opening makes its working copy; Evaluate is what is timed.
        beginAcceleration();
        auto start = std::chrono::steady_clock::now();
        std::vector<MethodResult> results = compareMethods(extra);
        auto end = std::chrono::steady_clock::now();
        const double compareTime = std::chrono::duration<double>(end - start).count();
        beginAcceleration();
        start = std::chrono::steady_clock::now();
        AccelerationOutcome floor = runAcceleration(extra);
        end = std::chrono::steady_clock::now();
        compareSeconds += compareTime;
        floorSeconds += std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(compareTime);
        benchmark::DoNotOptimize(results.data());
        if (!floor.complete() || !results.back().outcome.complete())
            state.SkipWithError("the list never pays off");
        state.counters["months_share"] = floor.months;
        state.counters["months_minimums"] = results.back().outcome.months;
    }
    state.counters["times_acceleration"] = compareSeconds / floorSeconds;
    clearList(mainDebtList);
    clearList(workingDebtList);
}

}
}

BENCHMARK(owezap::BM_CompareMethods)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
