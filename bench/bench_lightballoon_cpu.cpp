// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The CPU a tip and a suggest bulb burn while they are up and the host goes
// on with its own work: both in the following move style, beside a character
// that stands still, so only their position timers wake them. Measured from
// a moment after they showed, as process CPU time (every thread, the
// platform's event reader too) per wall second, while the host's event loop
// runs. Exits 1 when a figure misses its goal or a timer was not running.

#include "BenchHost.h"
#include "BenchPlatform.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "framework/BalloonWindow.h"
#include "windows/frmSuggest.h"
#include "windows/frmTipBalloon.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace Wisplet;
using WispletBench::BenchHost;

namespace {

// Showing and the window manager's first answers are over by then.
constexpr int SettleMs = 300;
constexpr int SpanMs = 10000;
constexpr double Goal = 0.002;   // CPU seconds per wall second

struct Case {
    const char *name;
    std::function<void(BenchHost &)> open;
    std::int32_t kind;
};

struct Sample {
    bool valid = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int loopPasses = 0;      // times the event loop was about to sleep
    int positionTicks = 0;   // position checks
    bool following = false;  // the position timer was running at the end
};

double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QTimer *positionTimerOf(LifecycleWindow *window)
{
    if (auto *tip = qobject_cast<BalloonWindow *>(window))
        return tip->positionTimer();
    if (auto *bulb = qobject_cast<frmSuggest *>(window))
        return bulb->positionTimer();
    return nullptr;
}

Sample measure(BenchHost &host, const Case &c)
{
    host.control.setMoveStyle(wpMoveFollowing);
    c.open(host);
    Sample sample;
    QPointer<LifecycleWindow> window = basGlobales.windows.find(c.kind);
    if (!window || !window->isVisible() || !QTest::qWaitForWindowExposed(window))
        return sample;
    QTest::qWait(SettleMs);
    QTimer *timer = positionTimerOf(window);
    if (!timer)
        return sample;

    int passes = 0;
    int ticks = 0;
    const QMetaObject::Connection passCounter = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&passes] { ++passes; });
    const QMetaObject::Connection tickCounter = QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    QEventLoop loop;
    QTimer::singleShot(SpanMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    loop.exec();
    sample.cpuSeconds = processCpuSeconds() - cpuStart;
    sample.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    QObject::disconnect(passCounter);
    QObject::disconnect(tickCounter);
    sample.loopPasses = passes;
    sample.positionTicks = ticks;
    sample.valid = window && window->isVisible();
    sample.following = sample.valid && timer->isActive();
    host.control.HideTipBalloon();
    host.control.HideSuggest();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return sample;
}

} // namespace

int main(int argc, char **argv)
{
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    BenchHost host;

    const Case cases[] = {
        {"tip, character still",
         [](BenchHost &h) {
             h.control.TipBalloon(QStringLiteral("Did you know? You can drag the character."), 1, true,
                                  QStringLiteral("Don't show this again"), 0, 0, h.agent());
         },
         wpTipBalloonVisible},
        {"bulb, character still", [](BenchHost &h) { h.control.Suggest(1, 0, h.agent()); }, wpSuggestVisible},
    };

    bool missed = false;
    std::printf("light balloons on %s, following a still character\n", qPrintable(QGuiApplication::platformName()));
    for (const Case &c : cases) {
        const Sample s = measure(host, c);
        if (!s.valid) {
            std::printf("  %-24s never showed or closed early\n", c.name);
            missed = true;
            continue;
        }
        const double load = s.cpuSeconds / s.wallSeconds;
        const bool ok = load <= Goal && s.following;
        missed = missed || !ok;
        std::printf("  %-24s %6.2f s wall  %8.5f s CPU  %.5f CPU s/s (goal <= %.3f) %s\n", c.name, s.wallSeconds,
                    s.cpuSeconds, load, Goal, ok ? "ok" : "MISSED");
        std::printf("  %-24s %d loop passes (%.1f/s), %d position checks, timer %s\n", "", s.loopPasses,
                    s.loopPasses / s.wallSeconds, s.positionTicks, s.following ? "running" : "NOT running");
    }
    return missed ? 1 : 0;
}
