// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "windows/frmBalloon.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Wisplet;
using WispletTest::FollowNoticedWithinMs;
using WispletTest::whileMessageUp;

namespace {
// Checks that nothing happened wait whole periods of the follow timer, and
// TickMs more so that a tick that is due gets to run.
constexpr int PollMs = BalloonWindow::PositionPollMs;
constexpr int TickMs = 100;

class MovableCharacter : public IAgentCtlCharacter
{
public:
    std::int16_t Left() const override { return left; }
    std::int16_t Top() const override { return top; }
    std::int16_t Width() const override { return 128; }
    std::int16_t left = 300;
    std::int16_t top = 400;
};
} // namespace

class tst_Tracking : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void manualPositionIsABarePoint();
    void storedPositionMovesNothingAtOnce();
    void hidingStyleHidesAndBringsBack_data();
    void hidingStyleHidesAndBringsBack();
    void followingRePlacesOnlyWhenTheCharacterMoved();
    void characterThatGoesAwayStopsTheFollowing();
    void otherStylesDoNotFollow();
    void nothingUpMeansNothingToMove();
    void userDragsTheBalloon_data();
    void userDragsTheBalloon();
};

void tst_Tracking::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_Tracking::initTestCase()
{
    // The numbers below assume the offscreen platform's 800 x 800 screen.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
}

void tst_Tracking::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Tracking::manualPositionIsABarePoint()
{
    Balloon balloon;
    balloon.SetManualPosition(100, 200);
    QCOMPARE(basGlobales.gCharacterWidth, std::int16_t(0));
    whileMessageUp(balloon, [](frmBalloon *w) {
        // Room above: the tail points down at x = 100; the window would cross
        // the left edge (cx 100 < 255 / 2 - 18), so it starts at the edge and
        // the tail's tip stays at x = 100.
        QCOMPARE(w->miIndicePos, std::int32_t(wpArrowDownL));
        QCOMPARE(w->pos(), QPoint(0, 200 - w->height()));
        QCOMPARE(int(w->F), 100);
        QCOMPARE(w->lastSeenPosition(), QPoint(100, 200));
    });
}

void tst_Tracking::storedPositionMovesNothingAtOnce()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(300, 400, 128);
    whileMessageUp(balloon, [&balloon](frmBalloon *w) {
        const QPoint before = w->pos();
        balloon.SetCharacterPosition(500, 450, 64);
        QCOMPARE(w->pos(), before);
        QCOMPARE(basGlobales.gCharacterLeft, std::int16_t(500));
    });
    // The stored position outlives the balloon.
    QCOMPARE(basGlobales.gCharacterTop, std::int16_t(450));
}

void tst_Tracking::hidingStyleHidesAndBringsBack_data()
{
    QTest::addColumn<int>("moveStyle");
    QTest::addColumn<bool>("hides");
    QTest::newRow("hiding") << int(wpMoveHiding) << true;
    QTest::newRow("following leaves it alone") << int(wpMoveFollowing) << false;
    QTest::newRow("manual leaves it alone") << int(wpMoveManual) << false;
}

void tst_Tracking::hidingStyleHidesAndBringsBack()
{
    QFETCH(int, moveStyle);
    QFETCH(bool, hides);
    Balloon balloon;
    balloon.setMoveStyle(moveStyle);
    balloon.SetCharacterPosition(300, 400, 128);
    whileMessageUp(balloon, [&](frmBalloon *w) {
        const QPoint placed = w->pos();
        balloon.HideBalloonToMove();
        QCOMPARE(w->pos(), hides ? QPoint(-w->width(), -w->height()) : placed);
        QVERIFY(w->isVisible());   // still open, the call keeps waiting
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpMsgBalloonVisible));
        balloon.SetCharacterPosition(100, 450, 128);
        balloon.MoveBalloonToCharacter();
        if (hides)
            QCOMPARE(w->lastSeenPosition(), QPoint(100, 450));
        else
            QCOMPARE(w->pos(), placed);
    });
}

void tst_Tracking::followingRePlacesOnlyWhenTheCharacterMoved()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    auto character = std::make_shared<MovableCharacter>();
    whileMessageUp(balloon, [&](frmBalloon *w) {
        QVERIFY(w->positionTimer()->isActive());
        QCOMPARE(w->positionTimer()->interval(), PollMs);
        // A character that stays put: a window the user dragged stays where it was dropped.
        w->move(w->pos() + QPoint(7, 9));
        const QPoint dropped = w->pos();
        QSignalSpy looks(w->positionTimer(), &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(looks.size() >= 2, PollMs + FollowNoticedWithinMs);
        QCOMPARE(w->pos(), dropped);
        // Moved: re-placed at the next tick.
        character->left = 200;
        QTRY_COMPARE_WITH_TIMEOUT(w->lastSeenPosition(), QPoint(200, 400), FollowNoticedWithinMs);
        QCOMPARE(w->width(), 255);
        QCOMPARE(w->pos().x(), 136);   // centred: 264 - 255 / 2 = 136.5, halves to even
    }, character);
}

void tst_Tracking::characterThatGoesAwayStopsTheFollowing()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    auto *widget = new QWidget;
    widget->setGeometry(300, 400, 96, 112);
    widget->show();
    WispletTest::MessageRecorder messages;
    whileMessageUp(balloon, [&](frmBalloon *w) {
        delete widget;   // the host's character window is destroyed mid-follow
        QTRY_VERIFY_WITH_TIMEOUT(!w->positionTimer()->isActive(), FollowNoticedWithinMs);
        QTest::qWait(PollMs + TickMs);   // one more period: no second report
    }, std::make_shared<WidgetCharacter>(widget));
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("Error [ControlarPosicion()]: 91 Object variable or With block variable not set")});
}

void tst_Tracking::otherStylesDoNotFollow()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveHiding);
    whileMessageUp(balloon, [&balloon](frmBalloon *w) {
        QVERIFY(!w->positionTimer()->isActive());
        // The style is read when the window initialises, not later.
        balloon.setMoveStyle(wpMoveFollowing);
        QVERIFY(!w->positionTimer()->isActive());
    });
}

void tst_Tracking::nothingUpMeansNothingToMove()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveHiding);
    balloon.HideBalloonToMove();
    balloon.MoveBalloonToCharacter();
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

void tst_Tracking::userDragsTheBalloon_data()
{
    QTest::addColumn<bool>("userMove");
    QTest::addColumn<QString>("surface");
    QTest::newRow("bare surface") << true << QString();
    QTest::newRow("the prompt") << true << QStringLiteral("lblMsg");
    QTest::newRow("not allowed") << false << QString();
}

void tst_Tracking::userDragsTheBalloon()
{
    QFETCH(bool, userMove);
    QFETCH(QString, surface);
    Balloon balloon;
    balloon.setUserMove(userMove);
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(300, 400, 128);
    whileMessageUp(balloon, [&](frmBalloon *w) {
        QWidget *target = surface.isEmpty() ? static_cast<QWidget *>(w) : w->findChild<QWidget *>(surface);
        QVERIFY(target);
        const QPoint start = w->pos();
        // Offscreen the window system does not drag: the window's own move loop does.
        const QPoint grip = surface.isEmpty() ? QPoint(w->width() - 22, 10) : QPoint(2, 2);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(target, grip + QPoint(30, 20));
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 20));
        QCOMPARE(w->pos(), userMove ? start + QPoint(30, 20) : start);
    });
}

QTEST_MAIN(tst_Tracking)
#include "tst_tracking.moc"
