// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BalloonWaits.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "framework/CharacterFollower.h"
#include "windows/frmBalloon.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
/*! A host window with its character deep inside: window > scroll area >
    content > box > character, with room above the character for a balloon. */
struct HostWindow {
    // The content is 1200 pixels high in a view of 420, so there is room to scroll. The character
    // lies at (160, 290) within the content. Everything is put together before window.show(), so
    // the children become visible along with the window.
    HostWindow()
    {
        window.setGeometry(40, 250, 500, 420);
        scroll = new QScrollArea(&window);
        scroll->setGeometry(0, 0, 500, 420);
        // Created without a parent: setWidget() below hands it to the scroll area. The window
        // member thus owns the whole tree, and the raw pointers in this struct own nothing.
        auto *content = new QWidget;
        content->resize(480, 1200);
        box = new QWidget(content);
        box->setGeometry(100, 250, 300, 200);
        other = new QWidget(content);
        other->setGeometry(150, 150, 300, 200);
        character = new QWidget(box);
        character->setGeometry(60, 40, 64, 64);
        scroll->setWidget(content);
        window.show();
    }
    QPoint onScreen() const { return character->mapToGlobal(QPoint(0, 0)); }

    QWidget window;
    QScrollArea *scroll;
    QWidget *box;
    QWidget *other;
    QWidget *character;
};

using Change = std::function<void(HostWindow &)>;

/*! Counts the moves a window makes. */
class MoveCounter : public QObject
{
public:
    // Counting starts with the construction, so earlier moves of the window are not included.
    explicit MoveCounter(QWidget *window) { window->installEventFilter(this); }
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            ++moves;
        // Returning false passes the event on, so the window behaves as it would without the
        // counter.
        return false;
    }
};

// The tick stays the safety net; stopped, only the character's events can move the balloon.
void stopTheTick(QWidget *window)
{
    // Found by its object name. The QVERIFY below makes sure the tick was running, since stopping
    // an idle timer would prove nothing.
    auto *tick = window->findChild<QTimer *>(QStringLiteral("tmrPos"));
    QVERIFY(tick && tick->isActive());
    tick->stop();
}
} // namespace

// Lets a test table hold a function in a column. It must stand outside any namespace and before
// the first use of Change as a column type.
Q_DECLARE_METATYPE(Change)

class tst_CharacterFollower : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void followsTheWidgetByItsEvents_data();
    void followsTheWidgetByItsEvents();
    void everyKindFollowsByEvents_data() { addWaits(); }
    void everyKindFollowsByEvents();
    void eventsOfOneTurnMakeOnePlacement();
    void lostWidgetEndsTheFollowing_data();
    void lostWidgetEndsTheFollowing();
    void dragHoldsTheBalloonUntilDropped();
};

// Runs once before all tests; if it fails, QtTest skips the test functions, so a different screen
// shows up as one failure and not as many wrong positions.
void tst_CharacterFollower::initTestCase()
{
    // The numbers below assume the offscreen platform's 800 x 800 screen.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
}

void tst_CharacterFollower::init()
{
    failOnStrayWarnings();
}

void tst_CharacterFollower::cleanup()
{
    verifyNothingLeft();
}

void tst_CharacterFollower::followsTheWidgetByItsEvents_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("the widget moved") << Change([](HostWindow &h) { h.character->move(h.character->pos() + QPoint(-30, 20)); });
    // The character's position within its parent does not change and it gets no move event of its
    // own, so this passes only if its ancestors are watched as well.
    QTest::newRow("its parent moved") << Change([](HostWindow &h) { h.box->move(h.box->pos() + QPoint(24, -16)); });
    QTest::newRow("its window moved") << Change([](HostWindow &h) { h.window.move(h.window.pos() + QPoint(-20, -30)); });
    // Scrolling moves the content widget up inside the view; the character and its box keep their
    // own positions.
    QTest::newRow("scrolled in a scroll area") << Change([](HostWindow &h) { h.scroll->verticalScrollBar()->setValue(60); });
    QTest::newRow("taken to another parent") << Change([](HostWindow &h) {
        // setParent() hides the widget, hence the show() below. Both happen before the event loop
        // runs again, and the balloon is expected to keep following. The character ends at (180,
        // 180) in the content.
        h.character->setParent(h.other);
        h.character->move(30, 30);
        h.character->show();
    });
}

void tst_CharacterFollower::followsTheWidgetByItsEvents()
{
    QFETCH(Change, change);
    // Declared before the balloon and so destroyed after it, which keeps the character alive for
    // as long as the balloon exists.
    HostWindow host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    // The lambda runs while the balloon is up, so its QTRY checks turn the event loop and let the
    // character's events arrive.
    whileMessageUp(balloon, [&](frmBalloon *w) {
        stopTheTick(w);
        const QPoint before = host.onScreen();
        const QPoint placed = w->pos();
        // Confirms the starting point, so that the later wait cannot succeed on a stale value.
        QCOMPARE(w->lastSeenPosition(), before);
        change(host);
        const QPoint after = host.onScreen();
        // Guards the row itself: a change that leaves the character in place would make the checks
        // below pass without any following.
        QVERIFY(after != before);
        QTRY_COMPARE(w->lastSeenPosition(), after);
        // Room above both times: the balloon stays centred over the character.
        QCOMPARE(w->pos(), placed + (after - before));
    }, std::make_shared<WidgetCharacter>(host.character));
}

void tst_CharacterFollower::everyKindFollowsByEvents()
{
    QFETCH(Wait, wait);
    HostWindow host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    // Repeats the check for every kind of balloon listed by addWaits(). The window arrives as a
    // plain QWidget, so only its position is compared.
    show(balloon, wait, [&](QWidget *w) {
        stopTheTick(w);
        const QPoint placed = w->pos();
        host.window.move(host.window.pos() + QPoint(30, -20));
        QTRY_COMPARE(w->pos(), placed + QPoint(30, -20));
        // Answers the balloon from inside the callback, after the check, so that the wait can end.
        answer(wait, w);
    }, std::make_shared<WidgetCharacter>(host.character));
}

void tst_CharacterFollower::eventsOfOneTurnMakeOnePlacement()
{
    HostWindow host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    whileMessageUp(balloon, [&](frmBalloon *w) {
        stopTheTick(w);
        const QPoint placed = w->pos();
        const QPoint before = host.onScreen();
        // Made after the balloon's first placement, so only moves caused by the changes below
        // count.
        MoveCounter counter(w);
        // A drag of the host's layout: several moves and a resize before the loop runs again.
        host.box->move(host.box->pos() + QPoint(10, 0));
        host.character->move(host.character->pos() + QPoint(10, 0));
        // Only the height grows, downwards and away from the balloon above, so the expected
        // position changes by the moves alone: 10 + 10 + 10 = 30 pixels to the right.
        host.character->resize(64, 70);
        host.box->move(host.box->pos() + QPoint(10, 0));
        QTRY_COMPARE(w->pos(), placed + (host.onScreen() - before));
        // Gives a second placement, if one were still queued, the chance to happen before the
        // moves are counted.
        QCoreApplication::processEvents();
        QCOMPARE(counter.moves, 1);
    }, std::make_shared<WidgetCharacter>(host.character));
}

void tst_CharacterFollower::lostWidgetEndsTheFollowing_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("hidden") << Change([](HostWindow &h) { h.character->hide(); });
    QTest::newRow("its window hidden") << Change([](HostWindow &h) { h.window.hide(); });
    // The pointer in the host dangles from here on, so the test must not call onScreen() or touch
    // the character afterwards.
    QTest::newRow("destroyed") << Change([](HostWindow &h) { delete h.character; });
}

void tst_CharacterFollower::lostWidgetEndsTheFollowing()
{
    QFETCH(Change, change);
    HostWindow host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    // Stands outside the lambda because its texts are compared once the balloon has closed.
    MessageRecorder messages;
    whileMessageUp(balloon, [&](frmBalloon *w) {
        stopTheTick(w);
        const QPoint placed = w->pos();
        change(host);
        // The loss is noticed through the event loop, so the test waits for it; with the tick
        // stopped, events alone must bring it about.
        QTRY_VERIFY(!w->follower().isActive());
        // Still up for the user to answer, where it was.
        QVERIFY(w->isVisible());
        QCOMPARE(w->pos(), placed);
    }, std::make_shared<WidgetCharacter>(host.character));
    // Comparing the whole list also demands that the message comes exactly once, however the
    // widget was lost.
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("Error [ControlarPosicion()]: 91 Object variable or With block variable not set")});
}

void tst_CharacterFollower::dragHoldsTheBalloonUntilDropped()
{
    HostWindow host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    // Lets the user drag the balloon, which the mouse steps below rely on.
    balloon.setUserMove(true);
    whileMessageUp(balloon, [&](frmBalloon *w) {
        // The tick keeps running in this test, unlike the others: it too must leave a held balloon
        // alone.
        const QPoint placed = w->pos();
        const QPoint grip(w->width() - 22, 10);   // the bare surface
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(w, grip + QPoint(30, 20));
        const QPoint dragged = placed + QPoint(30, 20);
        // The balloon follows the mouse at once, by the 30 and 20 pixels the pointer moved.
        QCOMPARE(w->pos(), dragged);
        // The character moves under the held balloon: neither its events nor the tick take it.
        QSignalSpy ticks(w->positionTimer(), &QTimer::timeout);
        const QPoint before = host.onScreen();
        host.window.move(host.window.pos() + QPoint(40, 0));
        // Waits for a real tick after the character has moved; without it the next check could
        // pass before anything had tried to move the balloon.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 1, FollowNoticedWithinMs);
        QCOMPARE(w->pos(), dragged);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 20));
        // The spy keeps counting from before the release, so the second tick is asked for, not the
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, FollowNoticedWithinMs);
        QCOMPARE(w->pos(), dragged);   // dropped: it stays
        // The character's next move brings it back beside it, the tail aimed again.
        host.window.move(host.window.pos() + QPoint(0, -30));
        // Both moves of the host add up: 40 to the right while the balloon was held, then 30 up.
        QTRY_COMPARE(w->lastSeenPosition(), before + QPoint(40, -30));
        // Measured from the original place and not from the dragged one, so nothing of the drag by
        // (30, 20) remains.
        QCOMPARE(w->pos(), placed + QPoint(40, -30));
        QCOMPARE(w->miIndicePos, std::int32_t(wpArrowDownL));
    }, std::make_shared<WidgetCharacter>(host.character));
}

QTEST_MAIN(tst_CharacterFollower)
#include "tst_characterfollower.moc"
