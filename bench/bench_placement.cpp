// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// What one placement costs: the pure placement plus the region rebuilt for
// its corner and tail, as body sizes grow; then the same step on a real
// message window (MoveToAgent, which sets the mask and moves the window)
// with the repaint it asks for delivered. A following balloon pays this on
// every tick where its character moved.
//   bench_placement [--json FILE] [Google Benchmark flags]
// Exits 1 when PlaceAndShape for a 600 x 400 body whose shape is new on every
// step takes 50 us or more.

#include "BenchPlatform.h"
#include "BenchResults.h"
#include "Rounds.h"

#include <Wisplet/Balloon.h>

#include "framework/Outline.h"
#include "framework/Placement.h"
#include "windows/frmBalloon.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Wisplet;
using WispletBench::BenchResults;

namespace {

const QRect Screen(0, 0, 1280, 800);

// A character 128 pixels wide, wherever the placement takes a different
// branch: room above (centred, against the left edge, against the right
// edge), no room above (tail on the left, on the right).
constexpr std::array<QPoint, 5> Characters = {
    QPoint(576, 600), QPoint(10, 600), QPoint(1200, 600), QPoint(300, 20), QPoint(1150, 20),
};
constexpr int CharacterWidth = 128;

// Drift 1: the character also moves a pixel further on every step, so the
// tail moves with it and every region is a new shape (the kept shapes never
// serve it); drift 0 cycles through the five spots, whose shapes are kept.
void BM_PlaceAndShape(benchmark::State &state)
{
    const int W = int(state.range(0));
    const int H = int(state.range(1));
    const bool drift = state.range(2) != 0;
    int step = 0;
    Placement::Input in;
    in.CW = CharacterWidth;
    in.FW = W + 55;
    in.FH = H + 45;
    in.H = H;
    Outline::Params shape {W, H, 0, 0, 0};
    std::size_t next = 0;
    double rects = 0;
    for (auto _ : state) {
        const QPoint character = Characters[next];
        next = (next + 1) % Characters.size();
        in.CL = character.x() + (drift ? step++ % 64 : 0);
        in.CT = character.y();
        const Placement::Result r = Placement::moveToAgent(in, Screen);
        shape.corner = r.corner;
        shape.A = r.A.value_or(shape.A);   // a placement keeps the tail it does not set
        shape.F = r.F.value_or(shape.F);
        const QRegion region = Outline::region(shape);
        benchmark::DoNotOptimize(region);
        rects += region.rectCount();
    }
    state.counters["rects"] = benchmark::Counter(rects, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlaceAndShape)
    ->ArgNames({"W", "H", "drift"})
    ->Args({200, 60, 0})    // the default width, a one-line prompt
    ->Args({400, 200, 0})
    ->Args({600, 400, 0})
    ->Args({200, 60, 1})
    ->Args({600, 400, 1});

// A shown message window with a Yes/No question; the character jumps between
// a spot with room above and one without, so every step changes the corner,
// the tail and the mask. Each step also delivers what it posted (the repaint,
// the window system's answers to the move): without that, thousands of moves
// pile up in the X server and the window manager, the time is not counted
// and the next window waits behind them.
void BM_MoveToAgent(benchmark::State &state)
{
    Balloon control;   // the shared settings a window reads when it initialises
    control.setMoveStyle(wpMoveManual);
    std::shared_ptr<frmBalloon> window = frmBalloon::create();
    window->psMsg = QStringLiteral("Save the changes to the document before closing?");
    window->psTitulo = QStringLiteral("Closing");
    window->piButtons = wpYesNo + wpQuestion;
    control.SetCharacterPosition(400, 500, CharacterWidth);
    window->InicializarForm();
    window->MoveToAgent();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the message window was never exposed");
        window->close();
        return;
    }

    bool above = false;
    for (auto _ : state) {
        above = !above;
        control.SetCharacterPosition(400, above ? 500 : 20, CharacterWidth);
        window->MoveToAgent();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    window->close();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_MoveToAgent)->Unit(benchmark::kMicrosecond);

// A following balloon whose character moved pays one placement and region
// per tick, a new shape at worst; the largest body must stay well inside a
// frame's budget.
constexpr char GoalBenchmark[] = "BM_PlaceAndShape/W:600/H:400/drift:1";
constexpr double GoalUs = 50;

// Prints as usual and keeps each benchmark's wall time per iteration (in
// microseconds, one value per repetition) for the results.
class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, as Google Benchmark's own reporter does.
    CapturingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                microseconds[run.benchmark_name()].push_back(run.GetAdjustedRealTime()
                                                              * (run.time_unit == benchmark::kMicrosecond ? 1 : 1e-3));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> microseconds;
};

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_placement", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const auto &[name, values] : reporter.microseconds)
        results.figure(name + "_us", WispletBench::median(values), "us");
    const auto measured = reporter.microseconds.find(GoalBenchmark);
    if (measured == reporter.microseconds.end())
        return results.finish();   // filtered out: no goal to judge
    const double us = WispletBench::median(measured->second);
    const bool ok = results.goal(std::string(GoalBenchmark) + " goal", us, BenchResults::Bound::Below, GoalUs);
    std::printf("\n%s %.1f us (goal < %.0f us) %s\n", GoalBenchmark, us, GoalUs, ok ? "ok" : "MISSED");
    return results.finish();
}
