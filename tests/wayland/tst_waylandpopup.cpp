// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Balloons of a host that runs natively on Wayland, under a real compositor
// (scripts/with-compositor.sh weston --native): popups of the host's window
// beside a character that is one of its widgets, seen in what the compositor
// draws; and a clear refusal for every character that is not the host's.

#include "CompositorScreen.h"
#include "TestSupport.h"
#include "onscreen/OnScreenSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "windows/frmBalloon.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Wisplet;

namespace {

// Shows balloons from a native Wayland host and checks them both through Qt's geometry and through
// screenshots of the compositor's display. The tests that show one build a Host, a window of flat
// colours, and pass its character widget to the Balloon as a WidgetCharacter. A Wayland client is
// not told where its window stands on the screen, so rectangles are compared relative to the host,
// and a screenshot is first searched for the host's colour. Checks on a message run in a callback
// while the call that opened it is still waiting. The last test passes characters that are no
// widgets of the host and expects one failure report from each call.
constexpr std::uint32_t KeyReturn = 0xff0d;
constexpr QRgb HostColour = 0xff00ff;        // magenta: nothing else on the screen is
constexpr QRgb CharacterColour = 0x00c000;
// The default is written blue first: the bytes E1 FF FF, read from the other end, give red FF,
// green FF, blue E1, which is QRgb 0xffffe1.
constexpr QRgb BalloonBody = 0xffffe1;       // the default background, 0x00E1FFFF
const QSize HostSize(900, 600);

// A child widget does not paint its own background unless autoFillBackground is set; without it
// the character would show the host's colour. The constants carry no alpha, which
// QColor::fromRgb() ignores, giving an opaque colour.
QWidget *solid(QWidget *parent, QRgb colour)
{
    auto *widget = new QWidget(parent);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

// A frameless host window in one colour, with its character and a text box.
struct Host {
    explicit Host(QPoint characterAt)
        : window(solid(nullptr, HostColour))
    {
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->resize(HostSize);
        character = solid(window.get(), CharacterColour);
        character->setGeometry(QRect(characterAt, QSize(64, 64)));
        edit = new QLineEdit(window.get());
        // The box covers y 560 to 589 of 600 and starts at x 10, so it leaves the first row and
        // column in the host's colour, which onScreen() relies on.
        edit->setGeometry(10, HostSize.height() - 40, 200, 30);
        window->show();
    }
    // Where the compositor shows the host: the first row and column of its colour.
    QPoint onScreen(const QImage &shot) const { return WispletTest::areaOf(shot, HostColour).topLeft(); }
    // A balloon window's rectangle relative to the host, as Qt asked the compositor for it.
    QRect relative(const QWidget *balloon) const
    {
        // Subtracting the host's top left cancels whatever origin Qt assumes for it. The result is
        // in the host's own coordinates, as is the geometry() of its child widgets, so the two can
        // be compared directly.
        return balloon->geometry().translated(-window->geometry().topLeft());
    }

    // Owns the character and the text box as well, since both are its children; the raw pointers
    // below are valid only as long as this window is.
    std::unique_ptr<QWidget> window;
    QWidget *character = nullptr;
    QLineEdit *edit = nullptr;
};

} // namespace

class tst_WaylandPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void popupStandsBesideItsCharacter_data();
    void popupStandsBesideItsCharacter();
    void answeredByKeyboard();
    void followsItsWidget();
    void tipLeavesTheKeysWithTheHost();
    void callsThatCannotPointSaySoOnce_data();
    void callsThatCannotPointSaySoOnce();

private:
    WispletTest::CompositorScreen m_screen;
};

void tst_WaylandPopup::initTestCase()
{
    // A skip here skips every test of the class. Once the session is Wayland, a missing screen
    // display is a failure instead, because the screenshots and the key taps depend on it.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QSKIP("needs a native Wayland session: scripts/with-compositor.sh weston --native");
    QVERIFY2(m_screen.isOpen(), "needs the compositor's screen display (WISPLET_SCREEN_DISPLAY)");
}

void tst_WaylandPopup::cleanup()
{
    // The handler set by callsThatCannotPointSaySoOnce() refers to a local list of that test, so
    // it must not stay installed. Qt Test runs cleanup() even after a failed check, which makes
    // this the place to drop it.
    Balloon::setFailureHandler({});
    WispletTest::verifyNothingLeft();
}

void tst_WaylandPopup::popupStandsBesideItsCharacter_data()
{
    QTest::addColumn<QPoint>("characterAt");
    QTest::addColumn<bool>("above");
    // The point is the top left of a character 64 pixels square: the first row leaves 300 pixels
    // of the host above it, the second only 20.
    QTest::newRow("room above: above it") << QPoint(400, 300) << true;
    QTest::newRow("no room above: right of it") << QPoint(300, 20) << false;
}

void tst_WaylandPopup::popupStandsBesideItsCharacter()
{
    QFETCH(QPoint, characterAt);
    QFETCH(bool, above);
    Host host(characterAt);
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    Balloon balloon;
    const std::int32_t result = WispletTest::whileMessageUp(
        balloon,
        [&](frmBalloon *window) {
            // Wayland positions a popup relative to its parent surface, so the balloon has to be
            // tied to the host's window.
            QCOMPARE(window->windowHandle()->transientParent(), host.window->windowHandle());
            const QRect placed = host.relative(window);
            const QRect character = host.character->geometry();
            if (above) {
                // QRect edges are inclusive: with the character's top at 300, the balloon's last
                // row may be 299 at most. Its centre is at x 431, halfway between 400 and 463, and
                // has to lie within the balloon's width.
                QVERIFY2(placed.bottom() < character.top(), qPrintable(QStringLiteral("%1 above %2").arg(placed.bottom()).arg(character.top())));
                QVERIFY(placed.left() < character.center().x() && character.center().x() < placed.right());
            } else {
                // The character spans x 300 to 363, so the balloon has to start at 364 or further
                // right.
                QVERIFY2(placed.left() > character.right(), qPrintable(QStringLiteral("%1 right of %2").arg(placed.left()).arg(character.right())));
            }
            // What the compositor draws there: the body in its colour, and
            // the host itself through the corner the outline cuts off.
            const QPoint bare = WispletTest::bareSurfacePoint(window);
            // Both are kept outside the wait, so that the comparisons after it use the very
            // screenshot in which the body was seen and not a later one.
            QImage shot;
            QPoint origin;
            // The compositor's screen may show the popup, then not for a frame: the first sight counts.
            QVERIFY(QTest::qWaitFor([&] {
                shot = m_screen.shot();
                origin = host.onScreen(shot);
                return (shot.pixel(origin + placed.topLeft() + bare) & 0xffffff) == BalloonBody;
            }, WispletTest::LoadMarginMs));
            QCOMPARE(shot.pixel(origin + placed.topLeft()) & 0xffffff, HostColour);
            QCOMPARE(shot.pixel(origin + character.topLeft() + QPoint(5, 5)) & 0xffffff, CharacterColour);
        },
        std::make_shared<WidgetCharacter>(host.character));
    QCOMPARE(result, std::int32_t(wpOK));
}

void tst_WaylandPopup::answeredByKeyboard()
{
    Host host(QPoint(400, 300));
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    // The watcher has to exist before MsgBalloon(), which returns only once the message is
    // answered. The key goes in through the compositor's own display, so the compositor decides
    // which window receives it.
    WispletTest::WhenVisible press(WispletTest::MessageWindow, [this](QWidget *window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        m_screen.tapKey(KeyReturn);
    });
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Keep it?"), wpYesNo, QString(),
                                                   std::make_shared<WidgetCharacter>(host.character));
    // Shows that the callback really ran, so the answer below can be put down to the key.
    QVERIFY(press.done());
    QCOMPARE(result, std::int32_t(wpYes));
}

void tst_WaylandPopup::followsItsWidget()
{
    Host host(QPoint(300, 300));
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    // Takes the character from (300, 300) to (500, 360). Its far edges are then at 563 and 423,
    // still well inside the host of 900 by 600.
    constexpr QPoint Step(200, 60);
    WispletTest::whileMessageUp(
        balloon,
        [&](frmBalloon *window) {
            const QRect before = host.relative(window);
            host.character->move(host.character->pos() + Step);
            // The whole rectangle is compared, so a balloon that changed its size or went to
            // another side of the character would fail as well.
            QTRY_COMPARE_WITH_TIMEOUT(host.relative(window), before.translated(Step), WispletTest::FollowNoticedWithinMs);
            const QPoint bare = WispletTest::bareSurfacePoint(window);
            // Shown again at its new place (a popup cannot move): the first sight of it there counts.
            QVERIFY(QTest::qWaitFor([&] {
                const QImage shot = m_screen.shot();
                // The host is looked up anew in each screenshot, and the expected place is counted
                // from there.
                return (shot.pixel(host.onScreen(shot) + before.topLeft() + Step + bare) & 0xffffff) == BalloonBody;
            }, WispletTest::LoadMarginMs));
        },
        std::make_shared<WidgetCharacter>(host.character));
}

void tst_WaylandPopup::tipLeavesTheKeysWithTheHost()
{
    Host host(QPoint(400, 300));
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    // The text box needs the focus before the tip appears; otherwise the key typed later would
    // prove nothing about who kept it.
    host.edit->setFocus();
    Balloon balloon;
    balloon.TipBalloon(QStringLiteral("Backups run at noon."), 1, false, QString(), 0, 0,
                       std::make_shared<WidgetCharacter>(host.character));
    // TipBalloon() returns while the tip is still up, so the checks can simply follow it, without
    // a callback.
    QWidget *tip = WispletTest::visibleTopLevel(QStringLiteral("frmTipBalloon"));
    QVERIFY(tip);
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    QCOMPARE(tip->windowHandle()->transientParent(), host.window->windowHandle());
    // For a plain Latin letter the X keysym equals its character code, so 'x' can be passed as it
    // is.
    m_screen.tapKey('x');
    QTRY_COMPARE(host.edit->text(), QStringLiteral("x"));
    QVERIFY(tip->isVisible());
    balloon.HideTipBalloon();
}

void tst_WaylandPopup::callsThatCannotPointSaySoOnce_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("source");
    // Five calls with three sources each make 15 rows, with names such as "Suggest, server
    // character".
    for (const char *call : {"MsgBalloon", "InputBalloon", "ShowFormBalloon", "TipBalloon", "Suggest"}) {
        for (const char *source : {"screen position", "server character", "another program's window"})
            QTest::addRow("%s, %s", call, source) << QString::fromLatin1(call) << QString::fromLatin1(source);
    }
}

void tst_WaylandPopup::callsThatCannotPointSaySoOnce()
{
    QFETCH(QString, call);
    QFETCH(QString, source);
    QStringList reports;
    Balloon::setFailureHandler([&reports](const QString &message, const QString &detail) {
        // Message and detail are joined by a bar. The prefix expected below ends in that bar, so
        // the message has to match in full, not just in its beginning.
        reports.append(message + QLatin1Char('|') + detail);
    });
    Balloon balloon;
    std::shared_ptr<IAgentCtlCharacter> agent;
    std::shared_ptr<IAgentCharacter> server;
    // Just one source is set in each row; the pointers not chosen stay null and are passed on like
    // that.
    if (source == QLatin1String("screen position"))
        balloon.SetManualPosition(300, 300);
    else if (source == QLatin1String("server character"))
        server = std::make_shared<WispletTest::FixedServerCharacter>();
    else
        agent = std::make_shared<X11WindowCharacter>(0x400001);

    // Each call returns at once: nothing is shown that could wait for an answer.
    if (call == QLatin1String("MsgBalloon"))
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("Here?"), wpOKOnly, QString(), agent, server), 0);
    else if (call == QLatin1String("InputBalloon"))
        QCOMPARE(balloon.InputBalloon(QStringLiteral("Name?"), QString(), QStringLiteral("x"), agent, server), QString());
    else if (call == QLatin1String("ShowFormBalloon"))
        balloon.ShowFormBalloon(agent, server);
    else if (call == QLatin1String("TipBalloon"))
        balloon.TipBalloon(QStringLiteral("A tip."), 1, false, QString(), 0, 0, agent, server);
    else
        balloon.Suggest(1, 0, agent, server);

    // A failed comparison leaves the test here, so constFirst() below is not reached with an empty
    // list.
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.constFirst().startsWith(QStringLiteral("Error [%1()]: 5 Invalid procedure call or argument|").arg(call)),
             qPrintable(reports.constFirst()));
    QVERIFY2(reports.constFirst().contains(QLatin1String("Wayland")), qPrintable(reports.constFirst()));
    for (const QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

QTEST_MAIN(tst_WaylandPopup)
#include "tst_waylandpopup.moc"
