// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// How soon a following balloon stands at its new place after its character
// moved: a non-full-modal message balloon (wpMoveFollowing) beside the
// host's own character window, then beside a bare window of another X
// client. A second thread, a client of its own, moves the character with
// xcb_configure_window, as a user's drag or the window manager does, and
// polls where the X server has the balloon's window every 0.5 ms: the time
// from the move to the balloon's window standing where that move puts it.
// Two paces: one 40-pixel move a second, and a drag at 60 moves a second
// (2 pixels each, right then back left).
//   bench_follow [--json FILE]        (an X display: scripts/with-display.sh)
// Exits 1 when a figure misses its goal, 2 without an X display.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "BenchResults.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::BenchResults;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int SlowMoves = 12;          // one a second
constexpr int SlowStep = 40;           // pixels
constexpr int DragMoves = 60;          // each way, at 60 a second
constexpr int DragStep = 2;
constexpr auto DragPeriod = std::chrono::microseconds(16667);
constexpr auto PollPeriod = std::chrono::microseconds(500);
// A balloon that has not arrived by then counts at this, and as a miss.
constexpr auto GiveUp = std::chrono::milliseconds(2000);
constexpr double MedianGoalMs = 16;
constexpr double WorstGoalMs = 33;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

/*! The mover and poller: a client of its own, as another program is. */
class Prober
{
public:
    Prober()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~Prober() { xcb_disconnect(m_c); }
    bool ok() const { return !xcb_connection_has_error(m_c); }

    /*! A bare window, left alone by the window manager, as a character program's. */
    xcb_window_t createWindow(int x, int y, int w, int h)
    {
        const xcb_window_t id = xcb_generate_id(m_c);
        const std::uint32_t values[] = {0x3050c0u, 1u};
        const xcb_screen_t *s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, id, m_root, std::int16_t(x), std::int16_t(y), std::uint16_t(w),
                          std::uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(m_c, id);
        sync();
        return id;
    }
    void destroyWindow(xcb_window_t id)
    {
        xcb_destroy_window(m_c, id);
        sync();
    }
    std::optional<int> xOf(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t *r =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        if (!r)
            return std::nullopt;
        const int x = r->dst_x;
        std::free(r);
        return x;
    }
    /*! Moves \a window, which no manager redirects, to (\a x, \a y). */
    void moveTo(xcb_window_t window, int x, int y)
    {
        const std::uint32_t values[] = {std::uint32_t(x), std::uint32_t(y)};
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(m_c);
    }
    int yOf(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t *r =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        const int y = r ? r->dst_y : 0;
        std::free(r);
        return y;
    }
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
};

struct Lags {
    std::vector<double> ms;
    int missed = 0;
    double median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

/*! Moves \a character by each step of \a steps at \a period, and times each
    move until the balloon stands where it puts it (its x moved as far as the
    character's: a centred balloon). */
Lags run(Prober &x, xcb_window_t moveTarget, xcb_window_t balloon,
         const std::vector<int> &steps, Clock::duration period)
{
    Lags lags;
    int charX = x.xOf(moveTarget).value_or(0);
    const int charY = x.yOf(moveTarget);
    const int balloonStart = x.xOf(balloon).value_or(0);
    int wanted = balloonStart;
    struct Pending {
        Clock::time_point at;
        int x;
        int direction;
    };
    std::deque<Pending> pending;
    Clock::time_point next = Clock::now();
    std::size_t i = 0;
    while (i < steps.size() || !pending.empty()) {
        const Clock::time_point now = Clock::now();
        if (i < steps.size() && now >= next) {
            charX += steps[i];
            wanted += steps[i];
            x.moveTo(moveTarget, charX, charY);
            pending.push_back({Clock::now(), wanted, steps[i] > 0 ? 1 : -1});
            next += period;
            ++i;
        }
        const std::optional<int> at = x.xOf(balloon);
        const Clock::time_point seen = Clock::now();
        while (!pending.empty()) {
            const Pending &p = pending.front();
            const bool arrived = at && (p.direction > 0 ? *at >= p.x : *at <= p.x);
            if (!arrived && seen - p.at < GiveUp)
                break;
            if (!arrived)
                ++lags.missed;
            lags.ms.push_back(ms(seen - p.at));
            pending.pop_front();
        }
        std::this_thread::sleep_for(PollPeriod);
    }
    return lags;
}

QWidget *visibleBalloon()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmBalloon") && w->isVisible())
            return w;
    }
    return nullptr;
}

struct Figures {
    Lags slow;
    Lags drag;
};

/*! Shows a following balloon for \a agent, and has the prober move
    \a moveTarget, the character's window. */
Figures measure(BenchHost &host, std::shared_ptr<IAgentCtlCharacter> agent, std::function<xcb_window_t()> moveTarget)
{
    Figures figures;
    std::thread prober;
    std::atomic<bool> done{false};
    QTimer start;
    start.setInterval(20);
    QObject::connect(&start, &QTimer::timeout, [&] {
        QWidget *balloon = visibleBalloon();
        if (!balloon || prober.joinable())
            return;
        start.stop();
        const auto balloonId = xcb_window_t(balloon->winId());
        const xcb_window_t target = moveTarget();
        // Let showing, activation and the window manager settle first.
        QTimer::singleShot(500, balloon, [&, balloonId, target] {
            prober = std::thread([&, balloonId, target] {
                Prober x;
                std::vector<int> slow;
                for (int k = 0; k < SlowMoves; ++k)
                    slow.push_back(k % 2 ? -SlowStep : SlowStep);
                figures.slow = run(x, target, balloonId, slow, std::chrono::seconds(1));
                std::vector<int> drag(DragMoves, DragStep);
                drag.insert(drag.end(), DragMoves, -DragStep);
                figures.drag = run(x, target, balloonId, drag, DragPeriod);
                done = true;
            });
        });
    });
    QTimer end;
    end.setInterval(20);
    QObject::connect(&end, &QTimer::timeout, [&] {
        if (done) {
            end.stop();
            if (QWidget *balloon = visibleBalloon())
                balloon->close();
        }
    });
    start.start();
    end.start();
    host.control.setStyle(wpNoFullModal);
    host.control.setMoveStyle(wpMoveFollowing);
    host.control.MsgBalloon(QStringLiteral("Following you."), wpOKOnly, QStringLiteral("Follow"), agent);
    if (prober.joinable())
        prober.join();
    return figures;
}

void report(BenchResults &results, const std::string &name, const Lags &lags)
{
    std::printf("%-40s median %7.1f ms  worst %7.1f ms  (%zu moves, %d never followed)\n", name.c_str(),
                lags.median(), lags.worst(), lags.ms.size(), lags.missed);
    results.figure(name + " median", lags.median(), "ms");
    results.figure(name + " worst", lags.worst(), "ms");
    results.goal(name + " median", lags.median(), BenchResults::Bound::AtMost, MedianGoalMs);
    results.goal(name + " worst", lags.worst(), BenchResults::Bound::AtMost, WorstGoalMs);
}

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_follow", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "bench_follow: needs an X display (run it through scripts/with-display.sh)\n");
        return 2;
    }
    BenchHost host;

    // The host's own character window, one the window manager leaves alone
    // (as a character program's usually is), so that the moves are exactly
    // the ones asked for; Qt hears of them as of any move of its window.
    QWidget character;
    character.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    character.setGeometry(360, 420, 128, 128);
    character.show();
    if (!QTest::qWaitForWindowExposed(&character))
        return 2;
    const auto characterId = xcb_window_t(character.winId());
    const Figures widget = measure(host, std::make_shared<WidgetCharacter>(&character), [characterId] { return characterId; });
    character.hide();
    report(results, "widget, one move a second", widget.slow);
    report(results, "widget, 60 moves a second", widget.drag);

    Prober x;
    const xcb_window_t other = x.createWindow(600, 420, 128, 128);
    const Figures window = measure(host, std::make_shared<X11WindowCharacter>(other), [other] { return other; });
    x.destroyWindow(other);
    report(results, "other program's window, one move a second", window.slow);
    report(results, "other program's window, 60 moves a second", window.drag);
    return results.finish();
}
