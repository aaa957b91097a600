// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "framework/KeyboardVisit.h"
#include "framework/TimeOutTimer.h"
#include "windows/frmSuggest.h"
#include "windows/frmTipBalloon.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Wisplet;
using namespace WispletTest;

// The keyboard's way into a tip or the bulb, which never take the focus
// themselves, and time-outs that wait while the user is with the balloon:
// real keys and a real pointer on an X server with a window manager.

namespace {
// X keysyms.
constexpr std::uint32_t KeyF6 = 0xffc3;
constexpr std::uint32_t KeyF8 = 0xffc5;
constexpr std::uint32_t KeyEscape = 0xff1b;
constexpr std::uint32_t KeyReturn = 0xff0d;
constexpr std::uint32_t KeySpace = 0x20;
constexpr std::uint32_t KeyTab = 0xff09;
constexpr std::uint32_t KeyW = 0x77;

// No event says that a key did nothing: how long the window system gets to
// deliver it and the focus to move before the test looks.
constexpr int SettleMs = 500;

enum Kind { Tip, TipWithoutButton, Bulb };
enum Way { ByPointer, ByFocus };

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

LifecycleWindow *lightWindow(Kind kind)
{
    return basGlobales.windows.find(kind == Bulb ? wpSuggestVisible : wpTipBalloonVisible);
}

TimeOutTimer *timerOf(Kind kind)
{
    LifecycleWindow *w = lightWindow(kind);
    if (!w)
        return nullptr;
    return kind == Bulb ? static_cast<frmSuggest *>(w)->timeOutTimer() : static_cast<frmTipBalloon *>(w)->timeOutTimer();
}

void open(Balloon &balloon, Kind kind, float timeOut = 0)
{
    switch (kind) {
    case Tip:
        balloon.TipBalloon(QStringLiteral("Backups run at noon."), 5, true, QStringLiteral("Don't tell me again"), timeOut);
        break;
    case TipWithoutButton:
        balloon.TipBalloon(QStringLiteral("Backups run at noon."), 6, false, QStringLiteral("Don't tell me again"), timeOut);
        break;
    case Bulb:
        balloon.Suggest(7, timeOut);
        break;
    }
}

// A host window with a text field that has the focus, as a user types in it.
struct Host {
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
};
} // namespace

class tst_KeyboardPath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void visitKeyGoesInAndBack_data();
    void visitKeyGoesInAndBack();
    void tipKeys_data();
    void tipKeys();
    void bulbPressedFromTheKeyboard_data();
    void bulbPressedFromTheKeyboard();
    void visitKeyIsTheHostsChoice_data();
    void visitKeyIsTheHostsChoice();
    void timeOutWaitsForTheUser_data();
    void timeOutWaitsForTheUser();
    void timeOutWaitsNotWhenSwitchedOff();
    void timeOutRunsUnderARestingPointer_data();
    void timeOutRunsUnderARestingPointer();

private:
    bool showHost(Host &host);
    void placeCharacter(Balloon &balloon);
    XClient m_x;
};

void tst_KeyboardPath::init()
{
    m_x.moveMouse(area().bottomRight() - QPoint(2, 2));
}

void tst_KeyboardPath::cleanup()
{
    m_x.releaseButtons();
    {
        Balloon reset;   // the choices are the process's: back to the defaults for the next test
        reset.setLightBalloonKey(QKeySequence(Qt::Key_F6));
        reset.setTimeOutsWait(true);
    }
    basGlobales.gAgent.reset();
    basGlobales.gAgentSvr.reset();
    verifyNothingLeft();
}

bool tst_KeyboardPath::showHost(Host &host)
{
    host.window.setWindowTitle(QStringLiteral("host"));
    host.other->move(0, 40);
    host.window.setGeometry(QRect(area().topLeft() + QPoint(40, 40), QSize(300, 120)));
    host.window.show();
    if (!QTest::qWaitForWindowActive(&host.window))
        return false;
    host.field->setFocus();
    return QTest::qWaitFor([&] { return host.field->hasFocus() && m_x.inputFocus() == std::uint32_t(host.window.winId()); });
}

void tst_KeyboardPath::placeCharacter(Balloon &balloon)
{
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(std::int16_t(area().center().x()), std::int16_t(area().center().y()), 100);
}

void tst_KeyboardPath::visitKeyGoesInAndBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::uint32_t>("back");
    QTest::addColumn<QString>("entry");   // the control that takes the focus on the way in
    QTest::newRow("tip, back by F6") << int(Tip) << KeyF6 << QStringLiteral("pctBoton_0");
    QTest::newRow("tip, back by Escape") << int(Tip) << KeyEscape << QStringLiteral("pctBoton_0");
    QTest::newRow("tip without a button: its check box") << int(TipWithoutButton) << KeyEscape << QStringLiteral("chkCheckBox");
    QTest::newRow("bulb, back by F6") << int(Bulb) << KeyF6 << QStringLiteral("tntTransparent");
    QTest::newRow("bulb, back by Escape") << int(Bulb) << KeyEscape << QStringLiteral("tntTransparent");
}

// In and back out again to the very control the user was typing in; the
// balloon stays up, and never took the focus before the key.
void tst_KeyboardPath::visitKeyGoesInAndBack()
{
    QFETCH(int, kind);
    QFETCH(std::uint32_t, back);
    QFETCH(QString, entry);
    Host host;
    QVERIFY(showHost(host));
    host.other->setFocus();
    QTRY_VERIFY(host.other->hasFocus());
    Balloon balloon;
    placeCharacter(balloon);
    open(balloon, Kind(kind));
    LifecycleWindow *w = lightWindow(Kind(kind));
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    QTest::qWait(SettleMs);
    QVERIFY(host.other->hasFocus());

    m_x.tapKey(KeyF6);
    QTRY_VERIFY(w->isActiveWindow());
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), w);
    QCOMPARE(QApplication::focusWidget()->objectName(), entry);
    QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(w->winId()));

    m_x.tapKey(back);
    QTRY_VERIFY(host.window.isActiveWindow());
    QTRY_VERIFY(host.other->hasFocus());
    QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(host.window.winId()));
    QVERIFY(w->isVisible());
    // Out again, the balloon takes no focus of its own.
    QVERIFY(w->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
    m_x.tapKey(KeyW);
    QTRY_COMPARE(host.other->text(), QStringLiteral("w"));
    balloon.HideTipBalloon();
    balloon.HideSuggest();
}

void tst_KeyboardPath::tipKeys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<std::uint32_t>>("keys");   // after F6
    QTest::addColumn<std::int16_t>("checkBox");        // what OnTipClose reports; -1: the tip stays up
    QTest::newRow("Enter presses OK") << int(Tip) << QList<std::uint32_t>{KeyReturn} << std::int16_t(wpUnchecked);
    QTest::newRow("Space ticks the box, Enter presses OK")
        << int(Tip) << QList<std::uint32_t>{KeySpace, KeyReturn} << std::int16_t(wpChecked);
    QTest::newRow("Space twice leaves it clear") << int(Tip) << QList<std::uint32_t>{KeySpace, KeySpace, KeyReturn}
                                                 << std::int16_t(wpUnchecked);
    QTest::newRow("Tab to the box, Space, Enter")
        << int(Tip) << QList<std::uint32_t>{KeyTab, KeySpace, KeyReturn} << std::int16_t(wpChecked);
    QTest::newRow("Space, then out: the tip stays, ticked") << int(Tip) << QList<std::uint32_t>{KeySpace, KeyEscape}
                                                            << std::int16_t(-1);
    QTest::newRow("without a button, Enter closes it as OK would")
        << int(TipWithoutButton) << QList<std::uint32_t>{KeySpace, KeyReturn} << std::int16_t(wpChecked);
}

// The tip is used from the keyboard as from the mouse, and the focus comes
// back to the host when it closes.
void tst_KeyboardPath::tipKeys()
{
    QFETCH(int, kind);
    QFETCH(QList<std::uint32_t>, keys);
    QFETCH(std::int16_t, checkBox);
    Host host;
    QVERIFY(showHost(host));
    Balloon balloon;
    placeCharacter(balloon);
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    open(balloon, Kind(kind));
    auto *tip = static_cast<frmTipBalloon *>(lightWindow(Kind(kind)));
    QVERIFY(tip && QTest::qWaitForWindowExposed(tip));
    m_x.tapKey(KeyF6);
    QTRY_VERIFY(tip->isActiveWindow());
    QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(tip->winId()));
    // Each key's effect is awaited before the next: two taps in the same
    // millisecond would read as a held key repeating.
    bool ticked = false;
    for (std::uint32_t key : keys) {
        m_x.tapKey(key);
        if (key == KeySpace) {
            ticked = !ticked;
            QTRY_COMPARE(tip->chkCheckBox()->isChecked(), ticked);
        } else if (key == KeyTab) {
            QTRY_COMPARE(QApplication::focusWidget(), tip->chkCheckBox());
        }
    }
    if (checkBox < 0) {
        QTRY_VERIFY(host.field->hasFocus());
        QVERIFY(tip->isVisible());
        QVERIFY(tip->chkCheckBox()->isChecked());
        QCOMPARE(closes.size(), 0);
        balloon.HideTipBalloon();
        return;
    }
    QTRY_COMPARE(closes.size(), 1);
    QCOMPARE(closes.at(0).at(1).value<std::int16_t>(), checkBox);
    QCOMPARE(host.field->text(), QString());   // no key of the tip's went to the host
    QTRY_VERIFY(host.window.isActiveWindow());
    QTRY_VERIFY(host.field->hasFocus());
}

void tst_KeyboardPath::bulbPressedFromTheKeyboard_data()
{
    QTest::addColumn<std::uint32_t>("key");
    QTest::newRow("Enter") << KeyReturn;
    QTest::newRow("Space") << KeySpace;
}

void tst_KeyboardPath::bulbPressedFromTheKeyboard()
{
    QFETCH(std::uint32_t, key);
    Host host;
    QVERIFY(showHost(host));
    Balloon balloon;
    placeCharacter(balloon);
    QSignalSpy clicks(&balloon, &Balloon::OnSuggestClick);
    open(balloon, Bulb);
    LifecycleWindow *bulb = lightWindow(Bulb);
    QVERIFY(bulb && QTest::qWaitForWindowExposed(bulb));
    m_x.tapKey(KeyF6);
    QTRY_VERIFY(bulb->isActiveWindow());
    QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(bulb->winId()));
    m_x.tapKey(key);
    QTRY_COMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).value<std::int16_t>(), std::int16_t(7));
    QTRY_VERIFY(host.field->hasFocus());
}

void tst_KeyboardPath::visitKeyIsTheHostsChoice_data()
{
    QTest::addColumn<QKeySequence>("setKey");
    QTest::addColumn<std::uint32_t>("tap");
    QTest::addColumn<bool>("entered");
    QTest::newRow("F8 chosen: F8 goes in") << QKeySequence(Qt::Key_F8) << KeyF8 << true;
    QTest::newRow("F8 chosen: F6 does nothing") << QKeySequence(Qt::Key_F8) << KeyF6 << false;
    QTest::newRow("none: F6 does nothing") << QKeySequence() << KeyF6 << false;
}

void tst_KeyboardPath::visitKeyIsTheHostsChoice()
{
    QFETCH(QKeySequence, setKey);
    QFETCH(std::uint32_t, tap);
    QFETCH(bool, entered);
    Host host;
    QVERIFY(showHost(host));
    Balloon balloon;
    balloon.setLightBalloonKey(setKey);
    QCOMPARE(balloon.lightBalloonKey(), setKey);
    placeCharacter(balloon);
    open(balloon, Tip);
    LifecycleWindow *tip = lightWindow(Tip);
    QVERIFY(tip && QTest::qWaitForWindowExposed(tip));
    m_x.tapKey(tap);
    if (entered) {
        QTRY_VERIFY(tip->isActiveWindow());
    } else {
        QTest::qWait(SettleMs);
        QVERIFY(host.field->hasFocus());
        QVERIFY(!tip->isActiveWindow());
    }
    balloon.HideTipBalloon();
    // Closing during a visit gives the focus back as well.
    QTRY_VERIFY(host.field->hasFocus());
}

void tst_KeyboardPath::timeOutWaitsForTheUser_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("way");
    QTest::newRow("tip, pointer over it") << int(Tip) << int(ByPointer);
    QTest::newRow("tip, focus in it") << int(Tip) << int(ByFocus);
    QTest::newRow("bulb, pointer over it") << int(Bulb) << int(ByPointer);
    QTest::newRow("bulb, focus in it") << int(Bulb) << int(ByFocus);
}

// The time-out stands still while the user is with the balloon, then runs
// on with what was left: the balloon goes no sooner than its time-out after
// it appeared plus the time it was held, and it goes by itself afterwards.
void tst_KeyboardPath::timeOutWaitsForTheUser()
{
    QFETCH(int, kind);
    QFETCH(int, way);
    constexpr int TimeOutMs = 1500;
    Host host;
    QVERIFY(showHost(host));
    Balloon balloon;
    placeCharacter(balloon);
    QSignalSpy gone(&balloon, &Balloon::closedWithoutAnswer);
    QElapsedTimer clock;
    clock.start();
    open(balloon, Kind(kind), TimeOutMs);
    LifecycleWindow *w = lightWindow(Kind(kind));
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    TimeOutTimer *timer = timerOf(Kind(kind));
    QVERIFY(timer);

    QElapsedTimer held;
    if (way == ByPointer)
        m_x.moveMouse(m_x.geometryOf(w).center());
    else
        m_x.tapKey(KeyF6);
    QTRY_VERIFY(timer->isHeld());
    held.start();
    const int left = timer->timeLeftMs();
    QVERIFY2(left > 0 && left <= TimeOutMs, qPrintable(QString::number(left)));
    // Held past the whole time-out: still up, nothing of the time used.
    QVERIFY(!QTest::qWaitFor([&] { return gone.size() > 0; }, TimeOutMs + 300));
    QVERIFY(w->isVisible());
    QCOMPARE(timer->timeLeftMs(), left);

    // Held at least this long: from when the hold was seen to before it is let go.
    const qint64 heldMs = held.elapsed();
    if (way == ByPointer)
        m_x.moveMouse(area().bottomRight() - QPoint(2, 2));
    else
        m_x.tapKey(KeyEscape);
    QTRY_VERIFY(!timer->isHeld());
    QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, TimeOutMs + 5000);
    QVERIFY2(clock.elapsed() >= TimeOutMs + heldMs,
             qPrintable(QStringLiteral("gone after %1 ms, held %2 ms").arg(clock.elapsed()).arg(heldMs)));
}

void tst_KeyboardPath::timeOutWaitsNotWhenSwitchedOff()
{
    constexpr int TimeOutMs = 600;
    Balloon balloon;
    balloon.setTimeOutsWait(false);
    placeCharacter(balloon);
    QSignalSpy gone(&balloon, &Balloon::closedWithoutAnswer);
    open(balloon, Tip, TimeOutMs);
    LifecycleWindow *w = lightWindow(Tip);
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    m_x.moveMouse(m_x.geometryOf(w).center());
    QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, TimeOutMs + 5000);
    QVERIFY(!timerOf(Tip) || !timerOf(Tip)->isHeld());
}

void tst_KeyboardPath::timeOutRunsUnderARestingPointer_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tip") << int(Tip);
    QTest::newRow("bulb") << int(Bulb);
}

// A pointer left where the balloon comes up is nobody reading it: the
// time-out runs, and a move of that pointer onto it holds it as any other.
void tst_KeyboardPath::timeOutRunsUnderARestingPointer()
{
    QFETCH(int, kind);
    constexpr int TimeOutMs = 800;
    Balloon balloon;
    placeCharacter(balloon);
    // Where it comes up: shown once, put away, the pointer left there.
    open(balloon, Kind(kind));
    LifecycleWindow *w = lightWindow(Kind(kind));
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    const QRect at = m_x.geometryOf(w);
    const QPointer<QWidget> first = w;   // put away, it may be freed
    kind == Bulb ? balloon.HideSuggest() : balloon.HideTipBalloon();
    QTRY_VERIFY(!first || !first->isVisible());
    m_x.moveMouse(at.center());

    QSignalSpy gone(&balloon, &Balloon::closedWithoutAnswer);
    open(balloon, Kind(kind), TimeOutMs);
    w = lightWindow(Kind(kind));
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    QCOMPARE(m_x.geometryOf(w), at);
    TimeOutTimer *timer = timerOf(Kind(kind));
    QVERIFY(timer && !timer->isHeld());
    QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, TimeOutMs + LoadMarginMs);

    // Once the pointer has moved, over it holds.
    open(balloon, Kind(kind), 60000);
    w = lightWindow(Kind(kind));
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    m_x.moveMouse(area().bottomRight() - QPoint(2, 2));
    QTRY_VERIFY(!w->underMouse());   // away and back at once would be no move to Qt
    m_x.moveMouse(at.center());
    QTRY_VERIFY(timerOf(Kind(kind)) && timerOf(Kind(kind))->isHeld());
    kind == Bulb ? balloon.HideSuggest() : balloon.HideTipBalloon();
}

QTEST_MAIN(tst_KeyboardPath)
#include "tst_keyboardpath.moc"
