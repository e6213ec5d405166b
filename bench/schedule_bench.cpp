// The acceleration and the amortization with its report files on lists of 10 to
// 5000 debts with terms up to 30 years. The amortization is measured against a floor
// taken in the same run, in the same folder: the same lines formatted with
// std::to_chars and written, by code that shares nothing with the program
// (report_floor.h). Both report their cost per debt and month, which stays flat when
// the cost grows linearly with debts x months.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "amortization/report_files.h"
#include "amortization/schedule.h"
#include "bench/bench_lists.h"
#include "bench/median.h"
#include "bench/report_floor.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "platform/text_metric.h"

extern char** environ;

namespace owezap {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A folder of its own beside the benchmark's working directory, for both the code
// under test and its floor.
fs::path benchFolder(const std::string& name)
{
    fs::path folder = fs::current_path() / ("owezap-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void accelerationBench(benchmark::State& state, bool withPriorities)
{
    AccelerationRun acceleration;
    const int debtCount = static_cast<int>(state.range(0));
    bench::fillMainList(debtCount, withPriorities);
    const double extra = bench::extraAmountFor(debtCount);
    int months = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        beginAcceleration(acceleration);
        AccelerationOutcome outcome = runAcceleration(acceleration, extra);
        seconds += secondsSince(start);
        months = outcome.months;
        if (!outcome.complete())
            state.SkipWithError("the list never pays off");
    }
    // Every month in which a debt is paid off changes the others' payments: new runs.
    std::size_t runs = 0;
    acceleration.working.forEach([&](const Debt* debt) {
        if (debt->paymentSchedule)
            runs += debt->paymentSchedule->size();
    });
    const double perIteration = seconds / static_cast<double>(state.iterations());
    state.counters["months"] = months;
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["ns_per_debt_month"] = perIteration / (static_cast<double>(debtCount) * months) * 1e9;
    state.counters["ns_per_run"] = perIteration / static_cast<double>(runs) * 1e9;
    clearList(mainDebtList);
}

void BM_Acceleration(benchmark::State& state) { accelerationBench(state, false); }

void BM_AccelerationWithPriorities(benchmark::State& state) { accelerationBench(state, true); }

// The sizes of BM_Acceleration in turn, a few milliseconds of each per round, so that
// a change in the machine's speed (a shared one's swings twofold) falls on every size
// alike. Each round gives each size's ns per debt-month and the largest of them over
// the smallest; the counters are their medians over the rounds (and the largest ratio).
void BM_AccelerationAcrossSizes(benchmark::State& state)
{
    struct Size {
        int debts = 0;
        double extra = 0.0;
        DebtList main;
        AccelerationRun run;   // its evaluations, one after another
        int months = 0;
        int repeats = 1;
        std::vector<double> nsPerDebtMonth;
    };
    std::vector<std::unique_ptr<Size>> sizes;
    for (int debts : {10, 100, 1000, 5000}) {
        auto size = std::make_unique<Size>();
        size->debts = debts;
        size->extra = bench::extraAmountFor(debts);
        bench::fillMainList(debts, false);
        beginAcceleration(size->run);
        size->months = runAcceleration(size->run, size->extra).months;
        // About 3 ms of evaluations per round: a 10-debt one is over in microseconds.
        size->repeats = std::max(1, static_cast<int>(300000 / (static_cast<double>(debts) * size->months)));
        swapLists(mainDebtList, size->main);
        sizes.push_back(std::move(size));
    }
    std::vector<double> ratios;
    std::size_t round = 0;
    for (auto _ : state) {
        double largest = 0, smallest = 0;
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            Size& size = *sizes[(k + round) % sizes.size()];
            swapLists(mainDebtList, size.main);
            // One evaluation untimed, so that each size is measured with its lists at hand.
            beginAcceleration(size.run);
            runAcceleration(size.run, size.extra);
            const auto start = Clock::now();
            for (int i = 0; i < size.repeats; ++i) {
                beginAcceleration(size.run);
                benchmark::DoNotOptimize(runAcceleration(size.run, size.extra));
            }
            const double ns = secondsSince(start) * 1e9 / size.repeats / (static_cast<double>(size.debts) * size.months);
            swapLists(mainDebtList, size.main);
            size.nsPerDebtMonth.push_back(ns);
            largest = k == 0 ? ns : std::max(largest, ns);
            smallest = k == 0 ? ns : std::min(smallest, ns);
        }
        ratios.push_back(largest / smallest);
        ++round;
    }
    for (const auto& size : sizes) {
        state.counters["ns_per_debt_month_" + std::to_string(size->debts)] = bench::medianOf(size->nsPerDebtMonth);
        clearList(size->main);
        cancelAcceleration(size->run);
    }
    state.counters["largest_over_smallest_median"] = bench::medianOf(ratios);
    state.counters["largest_over_smallest_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// The lines of one amortization with the numbers they show, read back from them, so
// that the floor can format them again.
std::vector<floor_bench::Line> recordLines()
{
    using floor_bench::Line;
    std::vector<Line> lines;
    ScheduleSinks sinks{
        [&](const std::string& text) {
            Line line;
            if (text.empty()) {
                lines.push_back(line);
                return;
            }
            int used = 0;
            double* v = line.values;
            if (text.rfind("Accelerated ", 0) == 0) {
                line.kind = Line::Accelerated;
                std::sscanf(text.c_str(), "Accelerated %lf %lf %lf %lf %lf %n", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &used);
            } else {
                line.kind = Line::Before;
                std::sscanf(text.c_str(), "%d/%d/%d %lf %lf %lf %lf %lf %n", &line.month, &line.day, &line.year,
                            &v[0], &v[1], &v[2], &v[3], &v[4], &used);
                // A label is two blanks and the name; sscanf skipped the blanks.
                line.label = "  " + text.substr(static_cast<std::size_t>(used));
            }
            lines.push_back(std::move(line));
        },
        [&](const Date& due, const std::string& text) {
            Line line;
            line.kind = Line::Plan;
            line.month = due.month;
            line.day = due.day;
            line.year = due.year;
            int used = 0;
            std::sscanf(text.c_str(), "pay $%lf to %n", &line.values[0], &used);
            line.label = "  " + text.substr(static_cast<std::size_t>(used));
            lines.push_back(std::move(line));
        },
        {},
    };
    evaluateSchedule(mainDebtList, 0, Date(12, 20, 2026), 1, platform::defaultFontTextWidth, sinks);
    return lines;
}

std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The main list accelerated by $20 per debt and confirmed, as before an amortization.
void prepareAmortization(int debtCount, bool fill = true)
{
    if (fill)
        bench::fillMainList(debtCount, false);
    AccelerationRun acceleration;
    beginAcceleration(acceleration);
    runAcceleration(acceleration, bench::extraAmountFor(debtCount));
    commitAcceleration(acceleration);
}

void BM_AmortizationWithReports(benchmark::State& state)
{
    const int debtCount = static_cast<int>(state.range(0));
    prepareAmortization(debtCount);
    const fs::path folder = benchFolder("reports");
    const std::vector<floor_bench::Line> lines = recordLines();
    const std::string floorAmort = (folder / "floor-amort.dat").string();
    const std::string floorPlan = (folder / "floor-plan.dat").string();
    floor_bench::Writer floorWriter;

    std::vector<double> amortSeconds, floorSeconds;
    ScheduleTotals totals;
    for (auto _ : state) {
        auto start = Clock::now();
        ReportFiles files;
        files.create(folder);
        totals = evaluateSchedule(mainDebtList, 0, Date(12, 20, 2026), 1, platform::defaultFontTextWidth,
                                  files.sinks());
        files.commit();
        amortSeconds.push_back(secondsSince(start));
        start = Clock::now();
        if (!floorWriter.write(lines, floorAmort, floorPlan))
            state.SkipWithError("the floor cannot write its files");
        floorSeconds.push_back(secondsSince(start));
        state.SetIterationTime(amortSeconds.back());
    }
    // The floor must have written what the program writes.
    if (contentOf(folder / "amort.dat") != contentOf(floorAmort) || contentOf(folder / "plan.dat") != contentOf(floorPlan))
        state.SkipWithError("the floor's files differ from the program's");
    std::sort(amortSeconds.begin(), amortSeconds.end());
    std::sort(floorSeconds.begin(), floorSeconds.end());
    const double debtMonths = static_cast<double>(debtCount) * totals.monthsBefore;
    state.counters["months"] = totals.monthsBefore;
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["times_floor_min"] = amortSeconds.front() / floorSeconds.front();
    state.counters["times_floor_median"] = amortSeconds[amortSeconds.size() / 2] / floorSeconds[floorSeconds.size() / 2];
    state.counters["ns_per_debt_month"] = amortSeconds[amortSeconds.size() / 2] / debtMonths * 1e9;
    fs::remove_all(folder);
    clearList(mainDebtList);
}

// Runs a program to its end; its seconds, or a negative number when it failed.
double runProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    int status = 0;
    const bool ran = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(child, &status, 0) == child;
    const double seconds = secondsSince(start);
    posix_spawn_file_actions_destroy(&actions);
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// owezap-cli amortize as a whole process, in turn with the floor as a whole process
// (owezap-report-floor, which reads the lines and writes them with std::to_chars).
void BM_CliAmortizeProcess(benchmark::State& state)
{
    const int debtCount = static_cast<int>(state.range(0));
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path folder = benchFolder("cli");
    // The list as owezap-cli reads it back from its file.
    const fs::path linesFile = folder / "lines.bin";
    const fs::path debtFile = folder / "debts.dbt";
    bench::fillMainList(debtCount, false);
    {
        std::ofstream out(debtFile, std::ios::binary);
        writeDebtList(out, mainDebtList);
    }
    clearList(mainDebtList);
    {
        std::ifstream in(debtFile, std::ios::binary);
        readDebtList(in, mainDebtList);
    }
    prepareAmortization(debtCount, false);
    const std::vector<floor_bench::Line> lines = recordLines();
    clearList(mainDebtList);
    if (!floor_bench::saveLines(lines, linesFile.string())) {
        state.SkipWithError("cannot write the floor's lines");
        return;
    }
    const std::vector<std::string> cli = {(programs / "owezap-cli").string(), "amortize", debtFile.string(),
                                          "--extra", bench::extraFor(debtCount), "--today", "2026-12-20",
                                          "--dir", folder.string()};
    const std::vector<std::string> floorProgram = {(programs / "owezap-report-floor").string(), linesFile.string(),
                                                   (folder / "floor-amort.dat").string(),
                                                   (folder / "floor-plan.dat").string()};
    std::vector<double> cliSeconds, floorSeconds;
    for (auto _ : state) {
        cliSeconds.push_back(runProcess(cli));
        floorSeconds.push_back(runProcess(floorProgram));
        state.SetIterationTime(cliSeconds.back());
        if (cliSeconds.back() < 0 || floorSeconds.back() < 0) {
            state.SkipWithError("owezap-cli or the floor failed");
            break;
        }
    }
    if (contentOf(folder / "amort.dat") != contentOf(folder / "floor-amort.dat") ||
        contentOf(folder / "plan.dat") != contentOf(folder / "floor-plan.dat"))
        state.SkipWithError("the floor's files differ from owezap-cli's");
    std::sort(cliSeconds.begin(), cliSeconds.end());
    std::sort(floorSeconds.begin(), floorSeconds.end());
    state.counters["cli_min_ms"] = cliSeconds.front() * 1e3;
    state.counters["floor_min_ms"] = floorSeconds.front() * 1e3;
    state.counters["times_floor_min"] = cliSeconds.front() / floorSeconds.front();
    state.counters["times_floor_median"] = cliSeconds[cliSeconds.size() / 2] / floorSeconds[floorSeconds.size() / 2];
    fs::remove_all(folder);
}

BENCHMARK(BM_Acceleration)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccelerationAcrossSizes)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccelerationWithPriorities)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmortizationWithReports)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliAmortizeProcess)->Arg(1000)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

}
}
