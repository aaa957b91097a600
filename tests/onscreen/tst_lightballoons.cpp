// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "framework/BalloonWindow.h"
#include "windows/frmSuggest.h"
#include "windows/frmTipBalloon.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

// The tip and the suggest bulb on a real X server with a window manager:
// they come up without taking the focus, real presses close them (and pass
// through the bulb's cut-out pixels), and they follow their character.

namespace {
constexpr std::uint32_t KeyW = 0x77;   // X keysym

const QColor CharacterColour(0xc0, 0x50, 0x30);
const QColor WindowColour(0x30, 0x90, 0x40);

enum Kind { Tip, Bulb };

// Outcomes of real input wait LoadMarginMs: it passes the X server, the
// window manager's grab and the application, each on a loaded machine.

// Counts the double clicks a window receives, before anything inside it sees them.
class DoubleClickRecorder : public QObject
{
public:
    explicit DoubleClickRecorder(QWindow *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            ++count;
        return false;
    }
};
enum TipSpot { OnSurface, OnText, OnOkButton };

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

LifecycleWindow *lightWindow(Kind kind)
{
    return basGlobales.windows.find(kind == Tip ? wpTipBalloonVisible : wpSuggestVisible);
}

void open(Balloon &balloon, Kind kind, std::shared_ptr<IAgentCtlCharacter> character = nullptr)
{
    if (kind == Tip)
        balloon.TipBalloon(QStringLiteral("Did you know? The character can be dragged."), 21, true,
                           QStringLiteral("Don't show this again"), 0, 0, std::move(character));
    else
        balloon.Suggest(22, 0, std::move(character));
}

/*! Empty when \a balloon stands right above \a character on the screen,
    centred on its middle (the tip's tail tip, the bulb's middle); else what is wrong. */
QString aboveFault(Kind kind, const LifecycleWindow *balloon, const QRect &character, XClient &x)
{
    const QRect shown = x.geometryOf(balloon);
    const int middle = character.left() + character.width() / 2;
    const int pointer = kind == Tip ? shown.x() + static_cast<const BalloonWindow *>(balloon)->F
                                    : shown.x() + shown.width() / 2;
    if (shown.bottom() != character.top() - 1 || qAbs(pointer - middle) > 6)
        return QStringLiteral("balloon bottom %1, pointing at x %2; character top %3, middle %4")
            .arg(shown.bottom()).arg(pointer).arg(character.top()).arg(middle);
    return QString();
}
} // namespace

class tst_LightBalloons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void comesUpLeavingTheFocusWithTheHost_data();
    void comesUpLeavingTheFocusWithTheHost();
    void realPressClosesTheTipWithItsEvent_data();
    void realPressClosesTheTipWithItsEvent();
    void realDoubleClickFlipsTheBoxTwice();
    void realPressOnTheBulb_data();
    void realPressOnTheBulb();
    void followsItsMovingCharacter_data();
    void followsItsMovingCharacter();

private:
    XClient m_x;
};

void tst_LightBalloons::init()
{
    failOnStrayWarnings();
    // The pointer rests where no window of the test goes.
    m_x.moveMouse(area().bottomRight() - QPoint(2, 2));
}

void tst_LightBalloons::cleanup()
{
    m_x.releaseButtons();
    verifyNothingLeft();
}

void tst_LightBalloons::comesUpLeavingTheFocusWithTheHost_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tip") << int(Tip);
    QTest::newRow("bulb") << int(Bulb);
}

// The user goes on typing into the host while the tip or the bulb is up,
// even where it covers the host's window.
void tst_LightBalloons::comesUpLeavingTheFocusWithTheHost()
{
    QFETCH(int, kind);
    QWidget host;
    host.setWindowTitle(QStringLiteral("host"));
    auto *field = new QLineEdit(&host);
    host.setGeometry(QRect(area().center() - QPoint(200, 100), QSize(400, 300)));
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    field->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(m_x.inputFocus(), std::uint32_t(host.winId()), LoadMarginMs);

    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(std::int16_t(area().center().x() - 50), std::int16_t(area().center().y() + 50), 100);
    open(balloon, Kind(kind));
    LifecycleWindow *w = lightWindow(Kind(kind));
    QVERIFY(w);
    QVERIFY(m_x.waitUntilPlaced(w));
    QVERIFY(m_x.geometryOf(w).intersects(m_x.geometryOf(&host)));

    // No event says that the focus did not move; the window manager's taking
    // the balloon in is where it would have moved it.
    QTRY_VERIFY_WITH_TIMEOUT(m_x.isManaged(std::uint32_t(w->winId())), LoadMarginMs);
    QCOMPARE(QGuiApplication::focusWindow(), host.windowHandle());
    QVERIFY(host.isActiveWindow());
    QVERIFY(field->hasFocus());
    QCOMPARE(m_x.inputFocus(), std::uint32_t(host.winId()));
    m_x.tapKey(KeyW);
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("w"), LoadMarginMs);
    QVERIFY(w->isVisible());
    balloon.HideTipBalloon();
    balloon.HideSuggest();
}

void tst_LightBalloons::realPressClosesTheTipWithItsEvent_data()
{
    QTest::addColumn<int>("spot");
    QTest::addColumn<int>("button");
    QTest::newRow("bare surface") << int(OnSurface) << 1;
    QTest::newRow("right button on the surface") << int(OnSurface) << 3;
    QTest::newRow("the text") << int(OnText) << 1;
    QTest::newRow("the OK button") << int(OnOkButton) << 1;
}

void tst_LightBalloons::realPressClosesTheTipWithItsEvent()
{
    QFETCH(int, spot);
    QFETCH(int, button);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(std::int16_t(area().center().x()), std::int16_t(area().center().y()), 100);
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    open(balloon, Tip);
    auto *tip = static_cast<frmTipBalloon *>(lightWindow(Tip));
    QVERIFY(m_x.waitUntilPlaced(tip));
    const QPoint origin = m_x.geometryOf(tip).topLeft();

    // The box first: it flips and the tip stays.
    QCheckBox *box = tip->chkCheckBox();
    m_x.click(origin + box->geometry().center());
    QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), LoadMarginMs);
    QVERIFY(tip->isVisible());
    QCOMPARE(closes.size(), 0);

    const QPoint local = spot == OnSurface ? bareSurfacePoint(tip)
        : spot == OnText ? tip->findChild<QLabel *>(QStringLiteral("lblMsg"))->geometry().topLeft() + QPoint(3, 3)
                         : tip->findChild<QWidget *>(QStringLiteral("pctBoton_0"))->geometry().center();
    QVERIFY(tip->mask().contains(local));
    m_x.moveMouse(origin + local);
    m_x.pressButton(button);
    m_x.releaseButton(button);
    QTRY_COMPARE_WITH_TIMEOUT(closes.size(), 1, LoadMarginMs);
    QCOMPARE(closes.at(0).at(0).value<std::int16_t>(), std::int16_t(21));
    QCOMPARE(closes.at(0).at(1).value<std::int16_t>(), std::int16_t(wpChecked));
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

// However this X server orders the events of a double click, two presses
// are two changes.
void tst_LightBalloons::realDoubleClickFlipsTheBoxTwice()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(std::int16_t(area().center().x()), std::int16_t(area().center().y()), 100);
    open(balloon, Tip);
    auto *tip = static_cast<frmTipBalloon *>(lightWindow(Tip));
    QVERIFY(m_x.waitUntilPlaced(tip));
    QCheckBox *box = tip->chkCheckBox();
    const QPoint at = m_x.geometryOf(tip).topLeft() + box->geometry().center();
    QSignalSpy toggles(box, &QCheckBox::toggled);
    DoubleClickRecorder doubleClicks(tip->windowHandle());
    // Well within the double-click interval, yet apart, as a hand's are.
    const int gapMs = QGuiApplication::styleHints()->mouseDoubleClickInterval() / 8;
    m_x.doubleClick(at, gapMs);
    QTRY_COMPARE_WITH_TIMEOUT(toggles.size(), 2, LoadMarginMs);
    QCOMPARE(doubleClicks.count, 1);   // Qt did see a double click, not two single ones
    QVERIFY(!box->isChecked());
    QVERIFY(tip->isVisible());
    balloon.HideTipBalloon();
}

void tst_LightBalloons::realPressOnTheBulb_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onTheBulb");
    // The bulb's rows 0 and 26 start at columns 5 and 6: its corners are mask blue.
    QTest::newRow("cut-out top-left corner") << QPoint(1, 1) << 1 << false;
    QTest::newRow("cut-out bottom-right corner") << QPoint(16, 25) << 1 << false;
    QTest::newRow("the glass") << QPoint(9, 8) << 1 << true;
    QTest::newRow("the glass, right button") << QPoint(9, 8) << 3 << true;
    QTest::newRow("the screw base") << QPoint(8, 23) << 1 << true;
}

void tst_LightBalloons::realPressOnTheBulb()
{
    QFETCH(QPoint, local);
    QFETCH(int, button);
    QFETCH(bool, onTheBulb);
    SolidWindow below(area().adjusted(10, 10, -10, -10), WindowColour);
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));
    PressRecorder belowPresses(below.windowHandle());
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(std::int16_t(area().center().x()), std::int16_t(area().center().y()), 100);
    QSignalSpy clicks(&balloon, &Balloon::OnSuggestClick);
    open(balloon, Bulb);
    auto *bulb = static_cast<frmSuggest *>(lightWindow(Bulb));
    QVERIFY(m_x.waitUntilPlaced(bulb));
    QCOMPARE(bulb->mask().contains(local), onTheBulb);
    PressRecorder bulbPresses(bulb->windowHandle());
    // The window records where it stands: accessibility reports that place.
    QTRY_COMPARE(bulb->geometry(), m_x.geometryOf(bulb));

    const QPoint global = m_x.geometryOf(bulb).topLeft() + local;
    m_x.moveMouse(global);
    m_x.pressButton(button);
    m_x.releaseButton(button);
    if (onTheBulb) {
        QTRY_COMPARE_WITH_TIMEOUT(clicks.size(), 1, LoadMarginMs);
        QCOMPARE(clicks.at(0).at(0).value<std::int16_t>(), std::int16_t(22));
        QVERIFY(belowPresses.presses.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(belowPresses.presses, QList<QPoint>{global}, LoadMarginMs);
        QVERIFY(bulbPresses.presses.isEmpty());
        QCOMPARE(clicks.size(), 0);
        QVERIFY(bulb->isVisible());
        balloon.HideSuggest();
    }
}

void tst_LightBalloons::followsItsMovingCharacter_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tip") << int(Tip);
    QTest::newRow("bulb") << int(Bulb);
}

void tst_LightBalloons::followsItsMovingCharacter()
{
    QFETCH(int, kind);
    const QRect start(area().center().x(), area().bottom() - 250, 100, 120);
    SolidWindow character(start, CharacterColour);
    character.show();
    QVERIFY(QTest::qWaitForWindowExposed(&character));
    QTRY_COMPARE_WITH_TIMEOUT(m_x.geometryOf(&character), start, LoadMarginMs);
    // Qt's own idea of it too: the balloon is placed from that, and Qt hears
    // of the place only after the window manager reparented the window.
    QTRY_COMPARE_WITH_TIMEOUT(character.geometry(), start, LoadMarginMs);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    open(balloon, Kind(kind), std::make_shared<WidgetCharacter>(&character));
    LifecycleWindow *w = lightWindow(Kind(kind));
    QVERIFY(m_x.waitUntilPlaced(w));
    QCOMPARE(aboveFault(Kind(kind), w, start, m_x), QString());
    // Both ways, so that neither position is the one the balloon already has.
    for (const QPoint offset : {QPoint(-300, 80), QPoint(250, -40)}) {
        const QRect moved = m_x.geometryOf(&character).translated(offset);
        character.move(moved.topLeft());
        QTRY_COMPARE_WITH_TIMEOUT(m_x.geometryOf(&character), moved, LoadMarginMs);
        QCOMPARE(faultAfterWaiting([&] { return aboveFault(Kind(kind), w, moved, m_x); }, FollowNoticedWithinMs), QString());
    }
    balloon.HideTipBalloon();
    balloon.HideSuggest();
}

QTEST_MAIN(tst_LightBalloons)
#include "tst_lightballoons.moc"
