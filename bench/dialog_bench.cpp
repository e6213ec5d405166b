// A whole Evaluate of the acceleration and the amortization dialog as a person
// clicks it (through the test driver, offscreen), for 10, 100 and 1000 debts, in
// turn with what it is measured against: the engine alone on the same list, and
// one paint of the whole dialog. The aim is a dialog within twice the engine plus
// that paint; "vs_aim" is the dialog's time over that sum (1 or less meets it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "amortization/report_files.h"
#include "amortization/schedule.h"
#include "amortization/ui/amort_box.h"
#include "application/main_window.h"
#include "bench/bench_lists.h"
#include "bench/median.h"
#include "calendar/date.h"
#include "debts/debt_list.h"
#include "display/shell_globals.h"
#include "platform/platform.h"
#include "platform/test_driver.h"
#include "platform/text_metric.h"
#include "resources/accel_box.h"
#include "resources/amort_box.h"
#include "resources/todo_menu.h"
#include "storage/program_directory.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
namespace driver = platform::driver;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Samples {
    std::vector<double> dialog, engine, paint;
};

double minimumOf(std::vector<double> values) { return *std::min_element(values.begin(), values.end()); }

void report(benchmark::State& state, const Samples& samples)
{
    if (samples.dialog.empty()) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    auto put = [&](const char* name, const std::vector<double>& values) {
        state.counters[std::string(name) + "_min_ms"] = minimumOf(values);
        state.counters[std::string(name) + "_median_ms"] = bench::medianOf(values);
    };
    put("dialog", samples.dialog);
    put("engine", samples.engine);
    put("paint", samples.paint);
    // The first Evaluate of an opening fills an empty plan list; later ones find it fuller.
    state.counters["dialog_first_ms"] = samples.dialog.front();
    state.counters["vs_aim_min"] =
        minimumOf(samples.dialog) / (2 * minimumOf(samples.engine) + minimumOf(samples.paint));
    state.counters["vs_aim_median"] =
        bench::medianOf(samples.dialog) / (2 * bench::medianOf(samples.engine) + bench::medianOf(samples.paint));
}

// The program's main window over a list of debtCount debts, with the report files in
// a folder of their own under the current one.
class Session {
public:
    explicit Session(int debtCount)
        : folder(fs::current_path() / ("owezap-dialog-bench-" + std::to_string(::getpid())))
    {
        driver::reset();
        driver::simulateDisplay(1024, 768, 1, 24);
        setTodayForTesting(Date(12, 20, 2026));
        fs::remove_all(folder);
        fs::create_directories(folder);
        setProgramDirectoryForTesting(folder);
        tutorialOn = false;
        tourPhase = false;
        bench::fillMainList(debtCount, false);
        mainWindow.setFileTypeForTesting(DebtListFile);
        opened = mainWindow.create() == 1;
        driver::processPendingMessages();
    }
    ~Session()
    {
        clearList(mainDebtList);
        setProgramDirectoryForTesting(std::nullopt);
        setTodayForTesting(std::nullopt);
        fs::remove_all(folder);
        driver::reset();
    }
    // Runs actions in the dialog that the menu item opens.
    void inDialog(const char* templateName, uint16_t menuItem, const std::function<void(Handle)>& actions)
    {
        driver::whenDialogOpens(templateName, actions);
        driver::chooseMenuItem(mainWindow.hWnd(), menuItem);
        driver::processPendingMessages();
    }

    fs::path folder;
    bool opened = false;
};

double paintWholeDialog(Handle dlg)
{
    const auto start = Clock::now();
    platform::invalidateRect(dlg, true);
    platform::updateWindow(dlg);
    driver::processPendingMessages();
    return millisecondsSince(start);
}

void BM_AccelBoxEvaluate(benchmark::State& state)
{
    const int debtCount = static_cast<int>(state.range(0));
    Session session(debtCount);
    const std::string extra = bench::extraFor(debtCount);
    Samples samples;
    // The engine alone, on a run of its own opened as the dialog opens its one.
    AccelerationRun acceleration;
    session.inDialog("AccelBox", MenuId::Acceleration, [&](Handle dlg) {
        beginAcceleration(acceleration);
        driver::replaceText(dlg, AccelId::Amount, extra);
        driver::processPendingMessages();
        for (auto _ : state) {
            auto start = Clock::now();
            driver::click(dlg, AccelId::Evaluate);
            driver::processPendingMessages();
            samples.dialog.push_back(millisecondsSince(start));

            start = Clock::now();
            benchmark::DoNotOptimize(runAcceleration(acceleration, bench::extraAmountFor(debtCount)));
            samples.engine.push_back(millisecondsSince(start));

            samples.paint.push_back(paintWholeDialog(dlg));
        }
        driver::click(dlg, AccelId::Cancel);
    });
    report(state, samples);
    if (samples.dialog.empty())
        return;
    // The first Evaluate finds the engine cold (its working list just copied, no run
    // arrays yet), so it is held against the engine's own first run in a new opening,
    // measured after the dialog's so that any warmth left by the earlier opening helps
    // the engine, not the dialog.
    Session fresh(debtCount);
    double engineFirst = 0;
    fresh.inDialog("AccelBox", MenuId::Acceleration, [&](Handle dlg) {
        AccelerationRun first;
        beginAcceleration(first);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(runAcceleration(first, bench::extraAmountFor(debtCount)));
        engineFirst = millisecondsSince(start);
        driver::click(dlg, AccelId::Cancel);
    });
    state.counters["engine_first_ms"] = engineFirst;
    state.counters["vs_aim_first"] = samples.dialog.front() / (2 * engineFirst + samples.paint.front());
}

void BM_AmortBoxEvaluate(benchmark::State& state)
{
    AccelerationRun acceleration;
    const int debtCount = static_cast<int>(state.range(0));
    Session session(debtCount);
    // The amortization after a confirmed acceleration, with its accelerated lines.
    beginAcceleration(acceleration);
    runAcceleration(acceleration, bench::extraAmountFor(debtCount));
    commitAcceleration(acceleration);
    Samples samples;
    session.inDialog("AmortBox", MenuId::Amortization, [&](Handle dlg) {
        for (auto _ : state) {
            auto start = Clock::now();
            driver::click(dlg, AmortId::Evaluate);
            driver::processPendingMessages();
            samples.dialog.push_back(millisecondsSince(start));

            // What the Evaluate computes and writes, without the dialog.
            start = Clock::now();
            ReportFiles files;
            files.create(session.folder);
            ScheduleTotals totals = evaluateSchedule(mainDebtList, 0, Date(12, 20, 2026), 1,
                                                     platform::defaultFontTextWidth, files.sinks());
            files.commit();
            benchmark::DoNotOptimize(totals);
            samples.engine.push_back(millisecondsSince(start));

            samples.paint.push_back(paintWholeDialog(dlg));
        }
        driver::click(dlg, AmortId::Cancel);
    });
    report(state, samples);
}

BENCHMARK(BM_AccelBoxEvaluate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_AmortBoxEvaluate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(15);

}
}

int main(int argc, char** argv)
{
    owezap::platform::driver::start(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
