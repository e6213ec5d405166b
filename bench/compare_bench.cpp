// The comparison of the ways of paying off on 10, 100 and 1000 debts, measured against
// a floor taken in the same run: one acceleration of the same list by the share of
// interest, which is what the acceleration dialog's Evaluate costs. The comparison
// runs four methods, the minimums for the longest term of all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "acceleration/acceleration.h"
#include "acceleration/method_comparison.h"
#include "bench/bench_lists.h"
#include "debts/debt_list.h"

namespace owezap {
namespace {

void BM_CompareMethods(benchmark::State& state)
{
    AccelerationRun acceleration;
    const int debtCount = static_cast<int>(state.range(0));
    bench::fillMainList(debtCount, false);
    const double extra = bench::extraAmountFor(debtCount);
    double compareSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        // Each dialog's opening makes its working copy; Evaluate is what is timed.
        beginAcceleration(acceleration);
        auto start = std::chrono::steady_clock::now();
        std::vector<MethodResult> results = compareMethods(acceleration, extra);
        auto end = std::chrono::steady_clock::now();
        const double compareTime = std::chrono::duration<double>(end - start).count();
        beginAcceleration(acceleration);
        start = std::chrono::steady_clock::now();
        AccelerationOutcome floor = runAcceleration(acceleration, extra);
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
}

}
}

BENCHMARK(owezap::BM_CompareMethods)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
