// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The CPU a balloon burns while it waits for the user, for every call that
// waits: message and input balloons, modal and non-full-modal (the wait
// loop runs inside the call), the form balloon modal and modeless, the tip
// and the suggest bulb (the host's own loop runs). Each follows a character
// that stands still, so only its position timer wakes it; one more case is
// the plain non-full-modal wait without following. Measured from a moment
// after the first paint to the answer, as process CPU time (every thread,
// the platform's event reader too) per wall second.
//   bench_wait_cpu [--json FILE]
// Exits 1 when a figure misses its goal or a following timer was not running.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "BenchResults.h"
#include "FirstPaintProbe.h"
#include "Rounds.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "framework/BalloonWindow.h"
#include "windows/frmBalloon.h"
#include "windows/frmFormBalloon.h"
#include "windows/frmSuggest.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::BenchResults;
using WispletBench::FirstPaintProbe;

namespace {

// Showing, activation and the window manager's first answers come just after
// the first paint; the wait is measured once they are over.
constexpr int SettleMs = 300;
// Six position checks of the 800 ms timer.
constexpr int SpanMs = 5000;
constexpr double Goal = 0.0005;   // CPU seconds per wall second

struct Case {
    const char *name;
    bool judged;             // false for a peer measured beside the balloons
    QString window;
    std::int32_t style;      // BalloonModeStyle of message and input balloons
    std::int32_t moveStyle;
    std::function<void(BenchHost &)> open;   // may wait inside until the answer
    std::function<void(BenchHost &, QWidget *)> answer;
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

QTimer *positionTimerOf(QWidget *window)
{
    if (auto *balloon = qobject_cast<BalloonWindow *>(window))
        return balloon->positionTimer();
    if (auto *bulb = qobject_cast<frmSuggest *>(window))
        return bulb->positionTimer();
    return nullptr;
}

Sample measure(BenchHost &host, const Case &c)
{
    host.control.setStyle(c.style);
    host.control.setMoveStyle(c.moveStyle);

    Sample sample;
    bool done = false;
    QElapsedTimer wall;
    double cpuStart = 0;
    QMetaObject::Connection passCounter;
    QMetaObject::Connection tickCounter;

    const auto finish = [&](QPointer<QWidget> window) {
        sample.cpuSeconds = processCpuSeconds() - cpuStart;
        sample.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        QObject::disconnect(passCounter);
        QObject::disconnect(tickCounter);
        if (window && window->isVisible()) {
            sample.valid = true;
            QTimer *timer = positionTimerOf(window);
            sample.following = timer && timer->isActive();
            c.answer(host, window);
        }
        done = true;
    };
    const auto start = [&](QPointer<QWidget> window) {
        if (!window) {
            done = true;
            return;
        }
        passCounter = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                       [&sample] { ++sample.loopPasses; });
        if (QTimer *timer = positionTimerOf(window))
            tickCounter = QObject::connect(timer, &QTimer::timeout, [&sample] { ++sample.positionTicks; });
        cpuStart = processCpuSeconds();
        wall.start();
        QTimer::singleShot(SpanMs, Qt::PreciseTimer, window, [finish, window] { finish(window); });
    };

    FirstPaintProbe probe;
    probe.arm(c.window, [&](QWidget *w) {
        QPointer<QWidget> window = w;
        QTimer::singleShot(SettleMs, Qt::PreciseTimer, w, [start, window] { start(window); });
    });
    // A window that closes early takes its timers along: end the case anyway.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&done] { done = true; });
    guard.start(SettleMs + SpanMs + 5000);
    c.open(host);
    // A call that returns at once leaves the wait to the host's loop.
    while (!done && !probe.timedOut())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    WispletBench::releaseClosedWindows();
    return sample;
}

void clickFirstButton(BenchHost &, QWidget *window)
{
    if (auto *message = qobject_cast<frmBalloon *>(window))
        message->OnButtonClick(0);
    else if (auto *form = qobject_cast<frmFormBalloon *>(window))
        form->OnButtonClick(0);
}

void showForm(BenchHost &host, std::int32_t showStyle)
{
    const std::shared_ptr<clsFrmBalloon> form = host.control.FormBalloon();
    form->setTitle(QStringLiteral("Idle"));
    form->setMessage(QStringLiteral("Waiting for you."));
    form->OptionButtons()->Add(QStringLiteral("&Keep"));
    form->OptionButtons()->Add(QStringLiteral("&Archive"));
    form->Buttons()->Add(QStringLiteral("&Cancel"));
    form->setShowStyle(showStyle);
    host.control.ShowFormBalloon(host.agent());
}

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_wait_cpu", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    BenchHost host;

    const QString message = QStringLiteral("frmBalloon");
    const auto msg = [](BenchHost &h) {
        h.control.MsgBalloon(QStringLiteral("Waiting for you."), wpOKOnly, QStringLiteral("Idle"), h.agent());
    };
    const auto input = [](BenchHost &h) {
        h.control.InputBalloon(QStringLiteral("Waiting for you."), QStringLiteral("Idle"), QString(), h.agent());
    };
    const Case cases[] = {
        {"message non-full-modal, manual", true, message, wpNoFullModal, wpMoveManual, msg, clickFirstButton},
        {"message modal", true, message, wpModal, wpMoveFollowing, msg, clickFirstButton},
        {"message non-full-modal", true, message, wpNoFullModal, wpMoveFollowing, msg, clickFirstButton},
        {"input modal", true, message, wpModal, wpMoveFollowing, input, clickFirstButton},
        {"input non-full-modal", true, message, wpNoFullModal, wpMoveFollowing, input, clickFirstButton},
        {"form modal", true, QStringLiteral("frmFormBalloon"), wpModal, wpMoveFollowing,
         [](BenchHost &h) { showForm(h, wpModalForm); }, clickFirstButton},
        {"form modeless", true, QStringLiteral("frmFormBalloon"), wpModal, wpMoveFollowing,
         [](BenchHost &h) { showForm(h, wpModeless); }, clickFirstButton},
        {"tip", true, QStringLiteral("frmTipBalloon"), wpModal, wpMoveFollowing,
         [](BenchHost &h) {
             h.control.TipBalloon(QStringLiteral("Did you know? You can drag the character."), 1, true,
                                  QStringLiteral("Don't show this again"), 0, 0, h.agent());
         },
         [](BenchHost &h, QWidget *) { h.control.HideTipBalloon(); }},
        {"bulb", true, QStringLiteral("frmSuggest"), wpModal, wpMoveFollowing,
         [](BenchHost &h) { h.control.Suggest(1, 0, h.agent()); },
         [](BenchHost &h, QWidget *) { h.control.HideSuggest(); }},
        // The same text line in Qt's own dialog: its blinking cursor wakes the
        // loop as often as the input balloon's does.
        {"QInputDialog (peer)", false, QStringLiteral("peerInputDialog"), wpModal, wpMoveManual,
         [](BenchHost &) {
             QInputDialog dialog;
             dialog.setObjectName(QStringLiteral("peerInputDialog"));
             dialog.setWindowTitle(QStringLiteral("Idle"));
             dialog.setLabelText(QStringLiteral("Waiting for you."));
             dialog.exec();
         },
         [](BenchHost &, QWidget *window) { static_cast<QDialog *>(window)->accept(); }},
    };

    std::printf("waiting balloons on %s, following a character that stands still unless manual\n",
                qPrintable(QGuiApplication::platformName()));
    for (const Case &c : cases) {
        const Sample s = measure(host, c);
        const std::string key = std::string("wait/") + c.name;
        const bool follows = c.moveStyle == wpMoveFollowing;
        if (!s.valid) {
            std::printf("  %-32s never painted or closed early MISSED\n", c.name);
            results.check(key + " waited to the end", false);
            continue;
        }
        const double load = s.cpuSeconds / s.wallSeconds;
        if (!c.judged) {
            results.figure(key, load, "CPU s/s");
            std::printf("  %-32s %5.2f s wall %8.5f s CPU %.5f CPU s/s (no goal)\n", c.name, s.wallSeconds,
                        s.cpuSeconds, load);
            std::printf("  %-32s %d loop passes (%.1f/s)\n", "", s.loopPasses, s.loopPasses / s.wallSeconds);
            continue;
        }
        bool ok = results.goal(key, load, BenchResults::Bound::AtMost, Goal);
        if (follows)
            ok = results.check(key + " timer running", s.following) && ok;
        std::printf("  %-32s %5.2f s wall %8.5f s CPU %.5f CPU s/s (goal <= %.4f) %s\n", c.name, s.wallSeconds,
                    s.cpuSeconds, load, Goal, ok ? "ok" : "MISSED");
        std::printf("  %-32s %d loop passes (%.1f/s)", "", s.loopPasses, s.loopPasses / s.wallSeconds);
        if (follows)
            std::printf(", %d position checks, timer %s", s.positionTicks, s.following ? "running" : "NOT running");
        std::printf("\n");
    }
    return results.finish();
}
