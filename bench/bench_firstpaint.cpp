// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Call to first finished paint: a message balloon against a QMessageBox with
// the same title, text and buttons, both built fresh and measured in turn in
// the same run. The balloon is shaped (its mask is built and set before it
// shows), the box is an ordinary dialog.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "FirstPaintProbe.h"

#include <Wisplet/Balloon.h>

#include "windows/frmBalloon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::FirstPaintProbe;

namespace {

const QString Prompt = QStringLiteral("Save the changes to the document before closing?");
const QString Title = QStringLiteral("Closing");
constexpr std::int32_t Buttons = wpYesNo + wpQuestion;
const QString BalloonWindow = QStringLiteral("frmBalloon");
const QString BoxWindow = QStringLiteral("benchMessageBox");
constexpr int WarmUpRounds = 3;
constexpr int Rounds = 60;

// Both answer "No": the balloon's second button, the box's No button.
constexpr int NoButtonIndex = 1;

struct Samples {
    std::vector<double> balloon;   // seconds
    std::vector<double> box;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// < 0 when the balloon never painted or the call did not run to its answer.
double balloonFirstPaint(BenchHost &host, FirstPaintProbe &probe)
{
    QElapsedTimer clock;
    qint64 painted = -1;
    probe.arm(BalloonWindow, [&](QWidget *window) {
        painted = clock.nsecsElapsed();
        if (auto *balloon = qobject_cast<frmBalloon *>(window))
            balloon->OnButtonClick(NoButtonIndex);
    });
    clock.start();
    const std::int32_t answer = host.control.MsgBalloon(Prompt, Buttons, Title, host.agent());
    if (probe.timedOut() || answer != wpNo)
        return -1;
    return double(painted) / 1e9;
}

double messageBoxFirstPaint(FirstPaintProbe &probe)
{
    QElapsedTimer clock;
    qint64 painted = -1;
    probe.arm(BoxWindow, [&](QWidget *window) {
        painted = clock.nsecsElapsed();
        if (auto *box = qobject_cast<QMessageBox *>(window))
            box->button(QMessageBox::No)->click();
    });
    clock.start();
    QMessageBox box(QMessageBox::Question, Title, Prompt, QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(BoxWindow);
    const int answer = box.exec();
    if (probe.timedOut() || answer != QMessageBox::No)
        return -1;
    return double(painted) / 1e9;
}

// Closed balloons are released with deleteLater; free them between rounds
// so every round starts from the same set of live windows.
void releaseClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void firstPaint(benchmark::State &state, BenchHost &host, Samples &all)
{
    host.control.setStyle(std::int32_t(state.range(0)));
    host.control.setMoveStyle(wpMoveManual);
    FirstPaintProbe probe;
    // The first balloon and the first box load pictures, fonts and style data.
    for (int i = 0; i < WarmUpRounds; ++i) {
        balloonFirstPaint(host, probe);
        messageBoxFirstPaint(probe);
        releaseClosedWindows();
    }

    Samples run;
    bool balloonFirst = true;
    for (auto _ : state) {
        // Alternate which goes first, so neither always follows the other's teardown.
        double balloon = 0;
        double box = 0;
        if (balloonFirst) {
            balloon = balloonFirstPaint(host, probe);
            box = messageBoxFirstPaint(probe);
        } else {
            box = messageBoxFirstPaint(probe);
            balloon = balloonFirstPaint(host, probe);
        }
        balloonFirst = !balloonFirst;
        releaseClosedWindows();
        if (balloon < 0 || box < 0) {
            state.SkipWithError(balloon < 0 ? "the balloon did not paint or was not answered"
                                            : "the message box did not paint or was not answered");
            break;
        }
        state.SetIterationTime(balloon);
        run.balloon.push_back(balloon);
        run.box.push_back(box);
    }
    if (run.balloon.empty())
        return;
    const double balloonMedian = median(run.balloon);
    const double boxMedian = median(run.box);
    state.counters["balloon_ms"] = balloonMedian * 1e3;
    state.counters["qmessagebox_ms"] = boxMedian * 1e3;
    state.counters["ratio"] = balloonMedian / boxMedian;
    all.balloon.insert(all.balloon.end(), run.balloon.begin(), run.balloon.end());
    all.box.insert(all.box.end(), run.box.begin(), run.box.end());
}

} // namespace

int main(int argc, char **argv)
{
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    BenchHost host;
    std::map<std::string, Samples> byStyle;
    const std::pair<const char *, std::int32_t> styles[] = {
        {"modal", wpModal},
        {"non-full-modal", wpNoFullModal},
    };
    for (const auto &[name, style] : styles) {
        Samples &samples = byStyle[name];
        benchmark::RegisterBenchmark((std::string("FirstPaint/") + name).c_str(),
                                     [&host, &samples](benchmark::State &state) { firstPaint(state, host, samples); })
            ->Arg(style)
            ->ArgName("style")
            ->UseManualTime()
            ->Iterations(Rounds)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The figure that matters, in one line per style: medians over every round run.
    bool slower = false;
    std::printf("\nfirst paint on %s (median of every round)\n", qPrintable(QGuiApplication::platformName()));
    for (const auto &[name, samples] : byStyle) {
        if (samples.balloon.empty())
            continue;
        const double balloon = median(samples.balloon);
        const double box = median(samples.box);
        const double ratio = balloon / box;
        slower = slower || ratio >= 1;
        std::printf("  %-15s MsgBalloon %7.3f ms   QMessageBox %7.3f ms   ratio %.2f (goal < 1) %s\n", name.c_str(),
                    balloon * 1e3, box * 1e3, ratio, ratio < 1 ? "ok" : "MISSED");
    }
    return slower ? 1 : 0;
}
