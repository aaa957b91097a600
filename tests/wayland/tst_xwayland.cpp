// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Every kind of balloon as an X11 client of a Wayland compositor's XWayland
// (scripts/with-compositor.sh weston|mutter): put where it was placed,
// drawn with its outline's outside transparent, taking or leaving the focus
// as on X11, answered by keyboard and mouse.

#include "CompositorScreen.h"
#include "TestSupport.h"
#include "onscreen/OnScreenSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "host/WindowSystem.h"
#include "model/cclsOptButtons.h"
#include "windows/frmBalloon.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace Wisplet;
using WispletTest::XClient;

namespace {

// Shows each kind of balloon through XWayland and measures it in the X server's geometry and
// pixels, in Qt's focus window and, where there is one, on the compositor's own screen. init()
// gives each test row a host window that has the focus; cleanup() closes what a row left open and
// then destroys the host. whileUp() evens out how the kinds differ: message and input block until
// they are closed, so their check runs from a watcher, while form, tip and bulb are looked up
// after their call has returned. The last test answers a message with a key or a click.
constexpr std::uint32_t KeyReturn = 0xff0d;
constexpr QRgb BalloonBody = 0xffffe1;   // the default background, 0x00E1FFFF
const QRect HostArea(100, 100, 300, 200);
// About 200 pixels right of and below the host's last pixel, (399, 299).
constexpr QPoint Character(600, 500);
// How long a balloon that must leave the focus alone is given to take it anyway.
constexpr int FocusSettlesMs = 1500;

} // namespace

class tst_XWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyKindShownWherePlaced_data();
    void everyKindShownWherePlaced();
    void answeredByKeyboardAndMouse_data();
    void answeredByKeyboardAndMouse();

private:
    // Runs \a check on the visible window of \a kind, then ends it.
    void whileUp(Balloon &balloon, const QString &kind, const std::function<void(QWidget *)> &check);

    XClient m_x;
    WispletTest::CompositorScreen m_screen;
    std::unique_ptr<WispletTest::SolidWindow> m_host;
};

void tst_XWayland::initTestCase()
{
    if (WindowSystem::session() != WindowSystem::Session::XWayland)
        QSKIP("needs a compositor's XWayland: scripts/with-compositor.sh weston|mutter");
}

void tst_XWayland::init()
{
    // A window of the host that has the focus, as an application's main window would.
    m_host = std::make_unique<WispletTest::SolidWindow>(HostArea, QColor(0x30, 0x60, 0xc0));
    m_host->show();
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // The focus has to have settled here before a balloon is shown: the tip and bulb rows later
    // check that the host still has it.
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_host->windowHandle());
}

void tst_XWayland::cleanup()
{
    m_x.releaseButtons();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The host is left out because m_host owns it; it is destroyed below, before the check for
        // leftovers.
        if (widget != m_host.get() && widget->isVisible())
            widget->close();
    }
    m_host.reset();
    WispletTest::verifyNothingLeft();
}

void tst_XWayland::whileUp(Balloon &balloon, const QString &kind, const std::function<void(QWidget *)> &check)
{
    balloon.SetCharacterPosition(std::int16_t(Character.x()), std::int16_t(Character.y()), 64);
    balloon.setStyle(wpNoFullModal);
    if (kind == QLatin1String("message") || kind == QLatin1String("input")) {
        // Set up before the call, since MsgBalloon() and InputBalloon() do not return while their
        // window is open.
        WispletTest::WhenVisible up(WispletTest::MessageWindow, [&](QWidget *window) {
            check(window);
            // A failed check macro returns only from the check itself. Closing the window here,
            // outside it, still lets the blocking call return instead of hanging the test.
            if (window->isVisible())
                window->close();
        });
        if (kind == QLatin1String("message"))
            balloon.MsgBalloon(QStringLiteral("Save the report?"), wpYesNo);
        else
            balloon.InputBalloon(QStringLiteral("Its name?"), QString(), QStringLiteral("report"));
        QVERIFY(up.done());
        return;
    }
    QString name;
    if (kind == QLatin1String("form")) {
        // Modeless, so that ShowFormBalloon() returns with the window still up and it can be
        // looked up by name below.
        balloon.FormBalloon()->setShowStyle(wpModeless);
        balloon.FormBalloon()->setMessage(QStringLiteral("Which way?"));
        balloon.FormBalloon()->OptionButtons()->Add(QStringLiteral("&North"));
        balloon.ShowFormBalloon();
        name = QStringLiteral("frmFormBalloon");
    } else if (kind == QLatin1String("tip")) {
        balloon.TipBalloon(QStringLiteral("Backups run at noon."), 1, true, QString(), 0, 0);
        name = QStringLiteral("frmTipBalloon");
    } else {
        balloon.Suggest(1, 0);
        name = QStringLiteral("frmSuggest");
    }
    QWidget *window = WispletTest::visibleTopLevel(name);
    // Leaves the function when no such window is visible, before the pointer is used.
    QVERIFY2(window, qPrintable(name));
    check(window);
    window->close();
}

void tst_XWayland::everyKindShownWherePlaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("takesFocus");
    QTest::addColumn<bool>("outlined");   // the bulb is a picture, without the balloon's body
    QTest::newRow("message") << QStringLiteral("message") << true << true;
    QTest::newRow("input") << QStringLiteral("input") << true << true;
    QTest::newRow("form") << QStringLiteral("form") << true << true;
    QTest::newRow("tip") << QStringLiteral("tip") << false << true;
    QTest::newRow("bulb") << QStringLiteral("bulb") << false << false;
}

void tst_XWayland::everyKindShownWherePlaced()
{
    QFETCH(QString, kind);
    QFETCH(bool, takesFocus);
    QFETCH(bool, outlined);
    Balloon balloon;
    // A check that fails inside the callback returns only from the callback. The flag is set on
    // its last line, so it stays false if the callback stopped early or never ran.
    bool checked = false;
    whileUp(balloon, kind, [&](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Where the placement put it, not where the compositor would have liked it.
        QTRY_COMPARE(m_x.geometryOf(window).topLeft(), window->pos());
        // The window may miss the character's point by up to 30 pixels. One of 300 by 100 at (580,
        // 380) ends at y 479; widened it reaches 509 and so contains (600, 500).
        QVERIFY2(QRect(window->pos(), window->size()).adjusted(-30, -30, 30, 30).contains(Character),
                 "beside its character");
        // Drawn, and clear outside the shape: the compositor blends it with what lies beneath.
        const QRegion shape = window->mask();
        QVERIFY(!shape.isEmpty());
        // The window's top left corner is expected to lie outside the shape of every kind, the
        // bulb included.
        const QPoint outside(0, 0);
        QVERIFY(!shape.contains(outside));
        QImage content;
        const QPoint inside = outlined ? WispletTest::bareSurfacePoint(window) : shape.boundingRect().center();
        // The content is fetched again on each try, until the window has been painted. The null
        // test comes first because a null image has no pixel to read.
        QTRY_VERIFY((content = WispletTest::windowContent(std::uint32_t(window->winId())), !content.isNull()
                     && qAlpha(content.pixel(inside)) == 255));
        // windowContent() gives an alpha format only for a window of depth 32, so this also shows
        // that the window was created with an alpha channel.
        QCOMPARE(content.hasAlphaChannel(), true);
        QCOMPARE(qAlpha(content.pixel(outside)), 0);
        if (outlined)
            QCOMPARE(content.pixel(inside) & 0xffffff, BalloonBody);
        if (m_screen.isOpen() && outlined) {
            // And what the compositor shows there (weston, drawing into its own X display).
            QVERIFY(QTest::qWaitFor([&] { return (m_screen.shot().pixel(window->pos() + inside) & 0xffffff) == BalloonBody; },
                                    WispletTest::LoadMarginMs));
            // Black would mean that nothing beneath shows through the corner, and the body's
            // colour that the outline was not cut there.
            const QRgb corner = m_screen.shot().pixel(window->pos() + outside) & 0xffffff;
            QVERIFY2(corner != 0 && corner != BalloonBody, qPrintable(QString::number(corner, 16)));
        }
        if (takesFocus) {
            QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
        } else {
            // Waits for the focus to leave the host and expects that wait to fail, so a passing
            // row takes the full FocusSettlesMs.
            QVERIFY(!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() != m_host->windowHandle(); },
                                     FocusSettlesMs));
        }
        checked = true;
    });
    QVERIFY(checked);
}

void tst_XWayland::answeredByKeyboardAndMouse_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<std::int32_t>("answer");
    QTest::newRow("Return presses the first button") << true << std::int32_t(wpYes);
    QTest::newRow("a click on the second button") << false << std::int32_t(wpNo);
}

void tst_XWayland::answeredByKeyboardAndMouse()
{
    QFETCH(bool, byKeyboard);
    QFETCH(std::int32_t, answer);
    // An open screen stands for weston here, as mutter runs headless without one. The keyboard row
    // runs under both.
    if (!byKeyboard && m_screen.isOpen()) {
        QSKIP("weston's pointer does not follow fake input here (through its XWayland a click lands only in a fresh "
              "session, through its x11 backend's display never): the click row is measured under mutter");
    }
    Balloon balloon;
    balloon.SetCharacterPosition(std::int16_t(Character.x()), std::int16_t(Character.y()), 64);
    balloon.setStyle(wpNoFullModal);
    WispletTest::WhenVisible press(WispletTest::MessageWindow, [&](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // X sends a key to the window that has the focus, so the tap has to wait until the message
        // has it.
        QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
        if (byKeyboard) {
            m_x.tapKey(KeyReturn);
        } else {
            // Buttons are counted from 0, so 1 is the second one, No. Its centre is mapped to
            // screen coordinates, since the click is not aimed at a window.
            const QWidget *no = WispletTest::button(window, 1);
            const QPoint at = no->mapToGlobal(no->rect().center());
            m_x.click(at);
        }
    });
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Save the report?"), wpYesNo);
    QVERIFY(press.done());
    QCOMPARE(result, answer);
}

QTEST_MAIN(tst_XWayland)
#include "tst_xwayland.moc"
