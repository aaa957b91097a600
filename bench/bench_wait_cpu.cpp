// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The CPU a balloon burns while the call waits for the user: a non-full-modal
// message balloon (the wait loop runs inside the call), and a following one
// whose character stands still, so only its position timer wakes it. Both are
// measured from a moment after the first paint to the answer, as process CPU
// time (every thread, the platform's event reader too) per wall second.
// Exits 1 when a figure misses its goal.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "FirstPaintProbe.h"

#include <Wisplet/Balloon.h>

#include "windows/frmBalloon.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::FirstPaintProbe;

namespace {

// Showing, activation and the window manager's first answers come just after
// the first paint; the wait is measured once they are over.
constexpr int SettleMs = 300;

struct Case {
    const char *name;
    std::int32_t moveStyle;
    int spanMs;
    double goal;   // CPU seconds per wall second
};

struct Sample {
    bool valid = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int loopPasses = 0;      // times the event loop was about to sleep
    int positionTicks = 0;   // position checks of a following balloon
    bool following = false;  // its position timer was running
};

double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Sample measureWait(BenchHost &host, const Case &c)
{
    host.control.setStyle(wpNoFullModal);
    host.control.setMoveStyle(c.moveStyle);

    Sample sample;
    QElapsedTimer wall;
    double cpuStart = 0;
    QMetaObject::Connection passCounter;
    QMetaObject::Connection tickCounter;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();

    const auto finish = [&](QPointer<frmBalloon> window) {
        sample.cpuSeconds = processCpuSeconds() - cpuStart;
        sample.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        QObject::disconnect(passCounter);
        QObject::disconnect(tickCounter);
        if (!window)
            return;
        sample.valid = true;
        sample.following = window->positionTimer()->isActive();
        window->OnButtonClick(0);
    };
    const auto start = [&](QPointer<frmBalloon> window) {
        if (!window)
            return;
        passCounter = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                       [&sample] { ++sample.loopPasses; });
        tickCounter = QObject::connect(window->positionTimer(), &QTimer::timeout, [&sample] { ++sample.positionTicks; });
        cpuStart = processCpuSeconds();
        wall.start();
        QTimer::singleShot(c.spanMs, Qt::PreciseTimer, window, [finish, window] { finish(window); });
    };

    FirstPaintProbe probe;
    probe.arm(QStringLiteral("frmBalloon"), [&](QWidget *w) {
        QPointer<frmBalloon> window = qobject_cast<frmBalloon *>(w);
        QTimer::singleShot(SettleMs, Qt::PreciseTimer, w, [start, window] { start(window); });
    });
    host.control.MsgBalloon(QStringLiteral("Waiting for you."), wpOKOnly, QStringLiteral("Idle"), host.agent());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (probe.timedOut())
        sample.valid = false;
    return sample;
}

} // namespace

int main(int argc, char **argv)
{
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    BenchHost host;

    const Case cases[] = {
        {"non-full-modal wait", wpMoveManual, 5000, 0.01},
        {"following, character still", wpMoveFollowing, 10000, 0.002},
    };

    bool missed = false;
    std::printf("waiting balloons on %s\n", qPrintable(QGuiApplication::platformName()));
    for (const Case &c : cases) {
        const Sample s = measureWait(host, c);
        if (!s.valid) {
            std::printf("  %-28s the balloon never painted or closed early\n", c.name);
            missed = true;
            continue;
        }
        const double load = s.cpuSeconds / s.wallSeconds;
        const bool ok = load <= c.goal && (c.moveStyle != wpMoveFollowing || s.following);
        missed = missed || !ok;
        std::printf("  %-28s %6.2f s wall  %8.5f s CPU  %.5f CPU s/s (goal <= %.3f) %s\n", c.name, s.wallSeconds,
                    s.cpuSeconds, load, c.goal, ok ? "ok" : "MISSED");
        std::printf("  %-28s %d loop passes (%.1f/s)", "", s.loopPasses, s.loopPasses / s.wallSeconds);
        if (c.moveStyle == wpMoveFollowing)
            std::printf(", %d position checks, timer %s", s.positionTicks, s.following ? "running" : "NOT running");
        std::printf("\n");
    }
    return missed ? 1 : 0;
}
