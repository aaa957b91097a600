// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Soak: thousands of show-and-answer cycles of every balloon kind in one
// process, then thousands of position ticks of a balloon following a moving
// character. Each balloon is answered as a user would: a click on its
// button, option or surface delivered to the window once the window system
// shows it. After the warm-up cycles (fonts, pictures, style data, the
// window system's first answers) the process must come back to where it
// started: resident memory within 1 MiB, and the same open file
// descriptors, top-level widgets, timers and X windows. Exits 1 on a miss.
//
//   soak [CYCLES]   CYCLES per kind, 10000 by default; the warm-up is 1000,
//                   a tenth of CYCLES when that is smaller.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "BenchResults.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"
#include "framework/BalloonWindow.h"
#include "framework/OptionBulletGroup.h"
#include "windows/frmFormBalloon.h"
#include "windows/frmSuggest.h"
#include "windows/TransparentCtl.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <string>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <unistd.h>

using namespace Wisplet;
using WispletBench::BenchHost;

namespace {

constexpr int DefaultCycles = 10000;
constexpr int WarmUpCycles = 1000;
constexpr long long MemoryGrowthLimit = 1024 * 1024;   // bytes
// A cycle that takes this long has hung: it is ended and counted as a miss.
constexpr int CycleWatchdogMs = 10000;
// How often the answerer looks whether the balloon is on screen yet.
constexpr int LookMs = 1;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

struct Snapshot {
    long long residentBytes = 0;
    int fileDescriptors = 0;
    int topLevelWidgets = 0;
    int timerObjects = 0;       // QTimer objects alive
    int registeredTimers = 0;   // timers the event dispatcher runs
    int xWindows = -1;          // windows of our X connection; -1 without X
};

xcb_connection_t *xConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Every window below the root that our connection created, the window
// manager's frames excepted (theirs), Qt's hidden helper windows included.
int countOurWindows(xcb_connection_t *c)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const std::uint32_t base = setup->resource_id_base;
    const std::uint32_t mask = setup->resource_id_mask;
    int ours = 0;
    QList<xcb_window_t> pending {xcb_setup_roots_iterator(setup).data->root};
    while (!pending.isEmpty()) {
        const xcb_window_t window = pending.takeLast();
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            continue;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            if ((children[i] & ~mask) == base)
                ++ours;
            pending.append(children[i]);
        }
        std::free(tree);
    }
    return ours;
}

long long residentBytes()
{
    long long pages = 0;
    long long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

QList<QObject *> everyObject()
{
    QList<QObject *> objects {qApp};
    objects += qApp->findChildren<QObject *>();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        objects.append(top);
        objects += top->findChildren<QObject *>();
    }
    return objects;
}

// What a released window posted (deleteLater, its last paint and the window
// system's answers) is delivered first; freed heap goes back to the system,
// so that memory counts what is held, not what the allocator keeps at hand.
Snapshot snapshot()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    malloc_trim(0);
    Snapshot s;
    s.residentBytes = residentBytes();
    s.fileDescriptors = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    s.topLevelWidgets = int(QApplication::topLevelWidgets().size());
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (QObject *o : everyObject()) {
        if (qobject_cast<QTimer *>(o))
            ++s.timerObjects;
        s.registeredTimers += int(dispatcher->registeredTimers(o).size());
    }
    if (xcb_connection_t *c = xConnection())
        s.xWindows = countOurWindows(c);
    return s;
}

// A user's click on \a widget, as the platform delivers it to the window:
// hit-tested, the pointer coming over it first, then press and release. The
// press may close the window; the release goes only where it still is.
void click(const QWidget *widget, QPoint at)
{
    QPointer<QWindow> window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    // The platform drops a move to where the pointer already is, and the
    // last cycle's click left it right there: come in from one pixel beside.
    QTest::mouseMove(window, inWindow + QPoint(1, 1));
    QTest::mouseMove(window, inWindow);
    // A press that closes its window gets no release, which would have moved
    // the test clock past the double-click time: the press does it instead.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow, QTest::mouseDoubleClickInterval);
    if (window)
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void click(const QWidget *widget)
{
    click(widget, widget->rect().center());
}

/*! One kind of balloon: how to show it, how a user answers it once it is on
    screen, how to end it when a cycle hangs, and whether its answer came. */
struct Kind {
    const char *name;
    std::int32_t visible;                              // its VisibleBalloon value
    std::function<void()> show;                        // returns when the call returns
    std::function<void(LifecycleWindow *)> answer;     // the user's click
    std::function<void()> end;                         // the watchdog's way out
};

class Soak
{
public:
    Soak()
    {
        m_look.setInterval(LookMs);
        QObject::connect(&m_look, &QTimer::timeout, [this] { lookAndAnswer(); });
        m_watchdog.setSingleShot(true);
        m_watchdog.setInterval(CycleWatchdogMs);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            ++m_hung;
            LifecycleWindow *window = basGlobales.windows.find(m_current->visible);
            std::fprintf(stderr, "soak: a %s cycle hung: window %s, %s, %s, answerer %s\n", m_current->name,
                         window ? "alive" : "gone", window && window->isVisible() ? "visible" : "hidden",
                         window && window->windowHandle() && window->windowHandle()->isExposed() ? "exposed" : "not exposed",
                         m_look.isActive() ? "still looking" : "clicked");
            m_look.stop();
            m_current->end();
            m_loop.quit();
        });
    }

    /*! One cycle: shows the balloon, answers it once it is exposed, and
        returns once the answer arrived (or the watchdog ended the cycle). */
    bool cycle(const Kind &kind, const std::function<bool()> &answered)
    {
        m_current = &kind;
        const int hungBefore = m_hung;
        m_look.start();
        m_watchdog.start();
        kind.show();
        // Light balloons return at once; the answer comes in the host's loop.
        if (m_hung == hungBefore && !answered())
            m_loop.exec();
        m_look.stop();
        m_watchdog.stop();
        return m_hung == hungBefore && answered() && basGlobales.gVisibleBalloon == wpNoneVisible;
    }

    /*! Called from the answer's signal handler: ends the host's wait. */
    void answerArrived()
    {
        if (m_loop.isRunning())
            m_loop.quit();
    }

private:
    void lookAndAnswer()
    {
        LifecycleWindow *window = basGlobales.windows.find(m_current->visible);
        if (!window || !window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        m_look.stop();
        m_current->answer(window);
    }

    QTimer m_look;
    QTimer m_watchdog;
    QEventLoop m_loop;
    const Kind *m_current = nullptr;
    int m_hung = 0;
};

void print(const char *label, const Snapshot &s)
{
    std::printf("    %-7s RSS %8.2f MiB  fds %3d  top-level widgets %2d  QTimers %3d  registered timers %2d  X windows %3d\n",
                label, double(s.residentBytes) / (1024.0 * 1024.0), s.fileDescriptors, s.topLevelWidgets,
                s.timerObjects, s.registeredTimers, s.xWindows);
}

/*! Compares the figures after the counted cycles with those before them. */
bool judge(const char *name, int counted, int failed, const Snapshot &before, const Snapshot &after, double seconds)
{
    const long long growth = after.residentBytes - before.residentBytes;
    const bool memoryOk = UnderAddressSanitizer || growth <= MemoryGrowthLimit;
    const bool countsOk = after.fileDescriptors == before.fileDescriptors
        && after.topLevelWidgets == before.topLevelWidgets && after.timerObjects == before.timerObjects
        && after.registeredTimers == before.registeredTimers && after.xWindows == before.xWindows;
    const bool ok = failed == 0 && memoryOk && countsOk;
    std::printf("  %-8s %d cycles counted in %.1f s, %d failed; RSS %+.1f KiB (limit +1024 KiB%s); counts %s  %s\n",
                name, counted, seconds, failed, double(growth) / 1024.0,
                UnderAddressSanitizer ? ", not judged under AddressSanitizer" : "", countsOk ? "back to start" : "CHANGED",
                ok ? "ok" : "MISSED");
    print("before", before);
    print("after", after);
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    WispletBench::BenchResults results("soak", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : DefaultCycles;
    if (cycles <= 0) {
        std::fprintf(stderr, "usage: soak [CYCLES]\n");
        return 2;
    }
    const int warmUp = qMin(WarmUpCycles, qMax(1, cycles / 10));

    BenchHost host;
    Balloon &control = host.control;
    Soak soak;

    // What each cycle's answer was, read after it.
    std::int32_t messageResult = 0;
    QString inputResult;
    QString typed;
    int optionClicks = 0;
    int tipCloses = 0;
    int suggestClicks = 0;
    const auto arrived = [&soak] { soak.answerArrived(); };
    QObject::connect(&control, &Balloon::OnFrmBlnOptionClick, [&](std::int16_t index, const QString &) {
        if (index == 2)
            ++optionClicks;
        arrived();
    });
    QObject::connect(&control, &Balloon::OnTipClose, [&](std::int16_t id, std::int16_t) {
        if (id == 31)
            ++tipCloses;
        arrived();
    });
    QObject::connect(&control, &Balloon::OnSuggestClick, [&](std::int16_t id) {
        if (id == 32)
            ++suggestClicks;
        arrived();
    });

    // A form's options are used up by its showing: the host fills it each time.
    const std::shared_ptr<clsFrmBalloon> form = control.FormBalloon();
    const auto fillForm = [&form] {
        form->setTitle(QStringLiteral("Soak"));
        form->setMessage(QStringLiteral("Which way?"));
        form->OptionButtons()->Add(QStringLiteral("&North"));
        form->OptionButtons()->Add(QStringLiteral("&South"));
        form->setShowStyle(wpModalForm);
    };

    const Kind kinds[] = {
        {"message", wpMsgBalloonVisible,
         [&] {
             messageResult = control.MsgBalloon(QStringLiteral("Save the file?"), wpYesNo + wpQuestion,
                                                QStringLiteral("Editor"), host.agent());
         },
         [](LifecycleWindow *w) {
             if (QWidget *yes = w->findChild<QWidget *>(QStringLiteral("pctBoton_0")))
                 click(yes);
         },
         [&] { control.closeBalloon(); }},
        {"input", wpMsgBalloonVisible,
         [&] {
             inputResult = control.InputBalloon(QStringLiteral("Your name?"), QStringLiteral("Editor"),
                                                QStringLiteral("Ann"), host.agent());
         },
         [&](LifecycleWindow *w) {
             auto *line = w->findChild<QLineEdit *>(QStringLiteral("txtInput"));
             QWidget *ok = w->findChild<QWidget *>(QStringLiteral("pctBoton_0"));
             if (!line || !ok)
                 return;
             QTest::keyClick(line, Qt::Key_End);
             QTest::keyClicks(line, QStringLiteral("e"));
             typed = line->text();
             click(ok);
         },
         [&] { control.closeBalloon(); }},
        {"form", wpFormBalloonVisible, [&] {
             fillForm();
             control.ShowFormBalloon(host.agent());
         },
         [](LifecycleWindow *w) {
             if (auto *f = qobject_cast<frmFormBalloon *>(w); f && f->options()->caption(1))
                 click(f->options()->caption(1), QPoint(4, f->options()->caption(1)->height() / 2));
         },
         [&] { form->Hide(); }},
        {"tip", wpTipBalloonVisible,
         [&] {
             control.TipBalloon(QStringLiteral("Did you know? You can drag the character."), 31, true,
                                QStringLiteral("Don't show this again"), 0, 0, host.agent());
         },
         [](LifecycleWindow *w) {
             if (QWidget *ok = w->findChild<QWidget *>(QStringLiteral("pctBoton_0")))
                 click(ok);
         },
         [&] { control.HideTipBalloon(); }},
        {"suggest", wpSuggestVisible, [&] { control.Suggest(32, 0, host.agent()); },
         [](LifecycleWindow *w) {
             auto *bulb = qobject_cast<frmSuggest *>(w);
             if (!bulb)
                 return;
             // A pixel of the picture, not one of its cut-out corners.
             const QPoint at = bulb->mask().boundingRect().center();
             if (QWidget *surface = bulb->childAt(at))
                 click(surface, surface->mapFrom(bulb, at));
         },
         [&] { control.HideSuggest(); }},
    };
    const std::function<bool()> answeredChecks[] = {
        [&] { return messageResult == wpYes; },
        [&] { return !inputResult.isEmpty() && inputResult == typed; },
        [&] { return optionClicks == 1; },
        [&] { return tipCloses == 1; },
        [&] { return suggestClicks == 1; },
    };

    std::printf("soak on %s: %d cycles per kind after %d warm-up cycles, %d follow ticks after %d%s\n",
                qPrintable(QGuiApplication::platformName()), cycles, warmUp, cycles, warmUp,
                UnderAddressSanitizer ? " (AddressSanitizer build)" : "");
    bool missed = false;
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const Kind &kind = kinds[k];
        // Each cycle needs an answer of its own.
        const auto once = [&] {
            messageResult = 0;
            inputResult.clear();
            typed.clear();
            optionClicks = tipCloses = suggestClicks = 0;
            return soak.cycle(kind, answeredChecks[k]);
        };
        int failed = 0;
        for (int i = 0; i < warmUp; ++i)
            failed += once() ? 0 : 1;
        const Snapshot before = snapshot();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < cycles; ++i)
            failed += once() ? 0 : 1;
        const double seconds = double(clock.elapsed()) / 1000.0;
        const Snapshot after = snapshot();
        results.figure(std::string(kind.name) + "/rss_growth_kib", double(after.residentBytes - before.residentBytes) / 1024,
                       "KiB");
        results.figure(std::string(kind.name) + "/seconds", seconds, "s");
        missed = !judge(kind.name, cycles, failed, before, after, seconds) || missed;
    }

    // Following: a tip without a button beside a character that moves before
    // every position check; the timer runs as fast as the loop allows, so
    // that ten thousand checks take seconds, not hours.
    control.setMoveStyle(wpMoveFollowing);
    control.TipBalloon(QStringLiteral("Follow me."), 33, false, QString(), 0, 0, host.agent());
    QPointer<BalloonWindow> tip = qobject_cast<BalloonWindow *>(basGlobales.windows.find(wpTipBalloonVisible));
    if (!tip || !QTest::qWaitForWindowExposed(tip) || !tip->positionTimer()->isActive()) {
        std::printf("  follow   the tip never showed, or does not follow  MISSED\n");
        results.check("every kind held its memory and counts, every cycle answered", false);
        return results.finish();
    }
    QTimer *position = tip->positionTimer();
    position->setInterval(0);
    const QPoint home = host.character.pos();
    int ticks = 0;
    int moves = 0;
    QPoint lastTip = tip->pos();
    int target = warmUp;
    QEventLoop loop;
    // Connected after the window's own handler: the balloon has placed itself
    // for this position when the character takes its next step.
    const QMetaObject::Connection stepper = QObject::connect(position, &QTimer::timeout, [&] {
        ++ticks;
        if (!tip) {
            loop.quit();
            return;
        }
        if (tip->pos() != lastTip) {
            ++moves;
            lastTip = tip->pos();
        }
        host.character.move(home + QPoint((ticks % 40) * 5 - 100, (ticks % 7) * 3));
        if (ticks >= target) {
            position->stop();
            loop.quit();
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
    watchdog.start(CycleWatchdogMs + cycles * 10);
    loop.exec();
    const Snapshot before = snapshot();
    const int movesBefore = moves;
    QElapsedTimer clock;
    clock.start();
    target = warmUp + cycles;
    position->start();
    loop.exec();
    watchdog.stop();
    const double seconds = double(clock.elapsed()) / 1000.0;
    const bool stillFollowing = tip && tip->isVisible() && ticks == target;
    QObject::disconnect(stepper);
    const Snapshot after = snapshot();
    if (tip) {
        position->setInterval(BalloonWindow::PositionPollMs);
        position->start();
    }
    // The balloon must have moved with its character, most ticks at least.
    const int counted = ticks - warmUp;
    const int followed = moves - movesBefore;
    const int failed = (counted < cycles || !stillFollowing || followed < counted / 2) ? 1 : 0;
    std::printf("  follow   %d ticks, the tip moved on %d of them\n", counted, followed);
    results.figure("follow/rss_growth_kib", double(after.residentBytes - before.residentBytes) / 1024, "KiB");
    results.figure("follow/seconds", seconds, "s");
    missed = !judge("follow", counted, failed, before, after, seconds) || missed;
    control.HideTipBalloon();
    host.character.move(home);

    std::printf("%s\n", missed ? "soak: MISSED" : "soak: ok");
    results.check("every kind held its memory and counts, every cycle answered", !missed);
    return results.finish();
}
