// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// What a desktop's window manager, task bar and panels make of the balloons:
// no task and no pager entry, a window type the manager honours, and a
// balloon whose character sits in a panel shown above that panel.

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"
#include "host/WindowSystem.h"
#include "windows/frmAbout.h"
#include "windows/frmBalloon.h"

#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
const QColor PanelColour(0x20, 0x20, 0x60);
const QColor ControlColour(0xc0, 0x60, 0x20);
constexpr int PanelHeight = 40;

QScreen *screen()
{
    return QGuiApplication::primaryScreen();
}

enum Kind { Message, Input, Form, Tip, Bulb, About };

// Keep in step with WindowSystem::windowTypeNames(): the first type is the one
// every manager here knows.
QByteArray expectedType(int kind)
{
    const auto role = kind == Tip || kind == Bulb ? WindowSystem::Role::Notification : WindowSystem::Role::Dialog;
    return WindowSystem::windowTypeNames(role).constFirst();
}

// Opens \a kind beside a character near the top of the screen (far from any
// task bar), runs \a check on its window, and closes it again.
void whileOpen(int kind, const std::function<void(QWidget *)> &check)
{
    const QRect area = screen()->availableGeometry();
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(std::int16_t(area.center().x()), std::int16_t(area.top() + 200), 64);
    const auto waitAndCheck = [&](QWidget *w) {
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        check(w);
    };
    switch (kind) {
    case Message:
        whileMessageUp(balloon, [&](frmBalloon *w) { waitAndCheck(w); });
        break;
    case Input: {
        QTimer answer;
        answer.setInterval(50);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (QWidget *w = visibleTopLevel(MessageWindow)) {
                answer.stop();
                waitAndCheck(w);
                w->close();
            }
        });
        answer.start();
        balloon.InputBalloon(QStringLiteral("Name?"), QStringLiteral("Input"));
        break;
    }
    case Form: {
        balloon.FormBalloon()->setShowStyle(wpModeless);
        balloon.FormBalloon()->setMessage(QStringLiteral("What now?"));
        balloon.ShowFormBalloon();
        waitAndCheck(visibleTopLevel(QStringLiteral("frmFormBalloon")));
        if (QWidget *w = visibleTopLevel(QStringLiteral("frmFormBalloon")))
            w->close();
        break;
    }
    case Tip:
        balloon.TipBalloon(QStringLiteral("Did you know?"), 1);
        waitAndCheck(visibleTopLevel(QStringLiteral("frmTipBalloon")));
        balloon.HideTipBalloon();
        break;
    case Bulb:
        balloon.Suggest(1);
        waitAndCheck(visibleTopLevel(QStringLiteral("frmSuggest")));
        balloon.HideSuggest();
        break;
    case About: {
        frmAbout about{QString()};
        about.show();
        waitAndCheck(&about);
        break;
    }
    }
    // A tip or bulb keeps the character it was given; the next request replaces it.
    basGlobales.gAgent.reset();
    basGlobales.gAgentSvr.reset();
}

void addKindRows()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("message") << int(Message);
    QTest::newRow("input") << int(Input);
    QTest::newRow("form") << int(Form);
    QTest::newRow("tip") << int(Tip);
    QTest::newRow("bulb") << int(Bulb);
    QTest::newRow("about") << int(About);
}
} // namespace

class tst_Desktop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void managerSeesNoTask_data();
    void managerSeesNoTask();
    void taskBarHoldsNoBalloon_data();
    void taskBarHoldsNoBalloon();
    void balloonStaysAboveThePanelOfItsCharacter();

private:
    XClient m_x;
};

void tst_Desktop::init()
{
    m_x.moveMouse(screen()->geometry().bottomRight() - QPoint(2, 2));
}

void tst_Desktop::cleanup()
{
    m_x.releaseButtons();
    verifyNothingLeft();
}

void tst_Desktop::managerSeesNoTask_data()
{
    addKindRows();
}

// What any task bar or pager reads: the window is one the manager took in
// (_NET_CLIENT_LIST), and the manager keeps the skip states on it. A manager
// that was given them only after the map would still list the task it drew.
void tst_Desktop::managerSeesNoTask()
{
    QFETCH(int, kind);
    // Twice: a manager drops the state of a window it unmaps, the second
    // showing must bring it again.
    for (int showing = 0; showing < 2; ++showing) {
        whileOpen(kind, [&](QWidget *w) {
            const auto id = std::uint32_t(w->winId());
            QTRY_VERIFY(m_x.rootWindowList(QByteArrayLiteral("_NET_CLIENT_LIST")).contains(id));
            const QList<QByteArray> states = m_x.atomNames(id, QByteArrayLiteral("_NET_WM_STATE"));
            QVERIFY2(states.contains("_NET_WM_STATE_SKIP_TASKBAR"), states.join(' ').constData());
            QVERIFY2(states.contains("_NET_WM_STATE_SKIP_PAGER"), states.join(' ').constData());
            // The box is a plain dialog, not kept above the rest; a manager
            // may keep notifications in a layer of their own above all and
            // drop the state for it (xfwm4).
            if (kind == Message || kind == Input || kind == Form)
                QVERIFY2(states.contains("_NET_WM_STATE_ABOVE"), states.join(' ').constData());
            const QList<QByteArray> types = m_x.atomNames(id, QByteArrayLiteral("_NET_WM_WINDOW_TYPE"));
            QVERIFY(!types.isEmpty());
            QCOMPARE(types.constFirst(), expectedType(kind));
        });
    }
}

void tst_Desktop::taskBarHoldsNoBalloon_data()
{
    addKindRows();
}

// What a task bar shows: the strip of a real one (icewm's own, tint2 beside
// openbox) is the same with the balloon up as without. A normal window shown
// meanwhile proves the strip does change for a task, and tells when the bar
// has taken in every window mapped before it.
void tst_Desktop::taskBarHoldsNoBalloon()
{
    QFETCH(int, kind);
    const QList<QRect> docks = m_x.dockAreas();
    if (docks.isEmpty())
        QSKIP("no task bar on this display (scripts/with-display.sh --wm icewm, or --panel tint2)");
    QRect bar = docks.constFirst();
    for (const QRect &dock : docks)
        if (dock.width() > bar.width())
            bar = dock;
    bar &= screen()->geometry();
    const QImage empty = screenShot(bar);

    // A task of its own that never takes the focus: its entry looks the same each time.
    const QRect area = screen()->availableGeometry();
    const auto showControl = [&] {
        auto control = std::make_unique<SolidWindow>(QRect(area.left() + 20, area.top() + 20, 80, 60), ControlColour);
        control->setWindowTitle(QStringLiteral("control"));
        control->setAttribute(Qt::WA_ShowWithoutActivating);
        control->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        control->show();
        return control;
    };
    QImage withControl;
    {
        const auto control = showControl();
        QTRY_VERIFY_WITH_TIMEOUT(screenShot(bar) != empty, 10000);
        // Until the bar has finished drawing the entry.
        withControl = settledScreenShot([&] { return bar; }, 800);
        QVERIFY(!withControl.isNull() && withControl != empty);
    }
    QTRY_COMPARE_WITH_TIMEOUT(screenShot(bar), empty, 10000);

    whileOpen(kind, [&](QWidget *w) {
        QTRY_VERIFY(m_x.rootWindowList(QByteArrayLiteral("_NET_CLIENT_LIST")).contains(std::uint32_t(w->winId())));
        const auto control = showControl();
        QTRY_VERIFY_WITH_TIMEOUT(screenShot(bar) != empty, 10000);
        // A balloon's entry would stand beside the control's for good.
        QTRY_COMPARE_WITH_TIMEOUT(screenShot(bar), withControl, 5000);
    });
}

// A panel along the bottom, 40 pixels tall, holds the character, as a task
// bar's launcher or a tray holds a desktop's assistant. The balloon must show
// whole, above the panel, and its button must take the click.
void tst_Desktop::balloonStaysAboveThePanelOfItsCharacter()
{
    const QRect screenArea = screen()->geometry();
    const QRect panel(screenArea.left(), screenArea.bottom() + 1 - PanelHeight, screenArea.width(), PanelHeight);
    const std::uint32_t dock = m_x.createBottomDock(panel, PanelColour);
    QTRY_VERIFY(m_x.rootWindowList(QByteArrayLiteral("_NET_CLIENT_LIST")).contains(dock));
    QTRY_COMPARE(m_x.geometryOf(dock), panel);
    const auto panelGone = qScopeGuard([&] { m_x.destroyWindow(dock); });

    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    // The character inside the panel, near its top edge.
    balloon.SetCharacterPosition(std::int16_t(panel.center().x()), std::int16_t(panel.top() + 4), 32);
    const std::int32_t answer = whileMessageUp(balloon, [&](frmBalloon *w) {
        // Over the panel (openbox, icewm), or kept out of it (kwin): never under it.
        const QRect where = m_x.geometryOf(w);
        // Every device pixel of the balloon's shape shows the balloon itself.
        const qreal dpr = w->devicePixelRatioF();
        const QRegion shape = WindowSystem::toDevicePixels(w->mask(), dpr);
        const auto covered = [&]() -> QString {
            const QImage shown = screenShot(where & screenArea);
            const QImage painted = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint offset = ((where & screenArea).topLeft() - where.topLeft()) * dpr;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QPoint device = offset + QPoint(x, y);
                    if (shape.contains(device) && shown.pixel(x, y) != painted.pixel(device))
                        return QStringLiteral("device pixel (%1, %2) of the balloon shows %3")
                            .arg(device.x()).arg(device.y()).arg(QColor(shown.pixel(x, y)).name());
                }
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(covered(), QString(), 5000);
        // And the user can press its button where it is seen.
        QWidget *ok = button(w, 0);
        QVERIFY(ok);
        m_x.click(where.topLeft() + ok->mapTo(w, ok->rect().center()));
        QTRY_VERIFY(!w->isVisible());
    });
    QCOMPARE(answer, std::int32_t(wpOK));
}

QTEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
