// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/Error.h>

#include "framework/CharacterFollower.h"
#include "windows/frmBalloon.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
const QColor CharacterColour(0xc0, 0x50, 0x30);

enum Kind { Widget, X11Window, ManagedX11Window };
enum Loss { Hidden, Unmapped, Destroyed };

/*! A character window on the screen, either a top-level widget of this
    program or a bare window of another X client. */
class CharacterWindow
{
public:
    CharacterWindow(Kind kind, const QRect &geometry, XClient &x)
        : m_x(x)
        , m_size(geometry.size())
    {
        if (kind == Widget) {
            m_widget = std::make_unique<SolidWindow>(geometry, CharacterColour);
            m_widget->show();
            m_id = std::uint32_t(m_widget->winId());
            character = std::make_shared<WidgetCharacter>(m_widget.get());
        } else {
            m_id = kind == ManagedX11Window ? x.createManagedWindow(geometry, CharacterColour)
                                            : x.createWindow(geometry, CharacterColour);
            m_managed = kind == ManagedX11Window;
            character = std::make_shared<X11WindowCharacter>(m_id);
        }
    }
    ~CharacterWindow()
    {
        if (!m_widget && m_id)
            m_x.destroyWindow(m_id);
    }
    bool isUp()
    {
        if (m_widget)
            return QTest::qWaitForWindowExposed(m_widget.get());
        // A managed window is up once its manager framed and mapped it.
        return !m_managed || QTest::qWaitFor([&] {
            try {
                read();
                return m_x.parentOf(m_id) != m_x.root();
            } catch (const Error &) {
                return false;
            }
        }, 10000);
    }
    std::uint32_t id() const { return m_id; }
    /*! Where the character source reads the character now. */
    QPoint read() const { return QPoint(character->Left(), character->Top()); }
    /*! Where the X server has the character. */
    QRect onScreen() { return QRect(m_x.positionOf(m_id), m_size); }
    void move(QPoint to)
    {
        if (m_widget)
            m_widget->move(to);
        else
            m_x.moveWindow(m_id, to);
    }
    void lose(Loss loss)
    {
        if (m_widget) {
            m_widget->hide();
        } else if (loss == Unmapped) {
            m_x.unmapWindow(m_id);
        } else {
            m_x.destroyWindow(m_id);
            m_id = 0;
        }
    }
    std::shared_ptr<IAgentCtlCharacter> character;

private:
    XClient &m_x;
    QSize m_size;
    std::unique_ptr<SolidWindow> m_widget;
    std::uint32_t m_id = 0;
    bool m_managed = false;
};

/*! Empty when the balloon stands right above \a character on the screen,
    its tail's tip over the character's middle; else what is wrong. */
QString placementFault(const frmBalloon *w, const QRect &character, XClient &x)
{
    if (w->miIndicePos != wpArrowDownL && w->miIndicePos != wpArrowDownR)
        return QStringLiteral("no bottom tail");
    const QRect balloon = x.geometryOf(w);
    const int tip = balloon.x() + w->F;
    const int middle = character.left() + character.width() / 2;
    if (balloon.bottom() != character.top() - 1 || qAbs(tip - middle) > 6)
        return QStringLiteral("balloon bottom %1, tail tip x %2; character top %3, middle %4")
            .arg(balloon.bottom()).arg(tip).arg(character.top()).arg(middle);
    return QString();
}

// The tick stays the safety net; stopped, only the character's events can move the balloon.
void stopTheTick(frmBalloon *w)
{
    QVERIFY(w->positionTimer()->isActive());
    w->positionTimer()->stop();
}

enum Motion { ByItself, ByTheManager, Reparented };

// A centred balloon moves as far as its character, give or take the half
// pixel rounded to even when the character moved an odd distance (a
// manager's frame may add one).
// Where the character's window stands: mid-screen, above its bottom edge.
QRect characterPlace()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(area.center().x(), area.bottom() - 250, 100, 120);
}

// A grey window left of the character's, for it to be reparented into.
QRect containerPlace()
{
    return QRect(characterPlace().topLeft() - QPoint(200, 0), QSize(150, 150));
}

bool within1(QPoint a, QPoint b)
{
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

/*! Moves \a window as \a motion says; a reparented one goes into \a container,
    which then moves. The moves are even, so that a centred balloon moves as
    far as its character (halves round to even). */
void moveCharacter(Motion motion, CharacterWindow &window, std::uint32_t container, XClient &x)
{
    if (motion == Reparented) {
        x.reparentWindow(window.id(), container, QPoint(20, 20));
        x.moveWindow(container, x.positionOf(container) + QPoint(40, -20));
    } else {
        window.move(x.positionOf(window.id()) + QPoint(-120, 40));
    }
}
} // namespace

class tst_Following : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void balloonFollowsTheCharacter_data();
    void balloonFollowsTheCharacter();
    void characterLostMidFollowStopsTheTimer_data();
    void characterLostMidFollowStopsTheTimer();
    void followedByTheCharactersEvents_data();
    void followedByTheCharactersEvents();
    void lostByTheCharactersEvents_data();
    void lostByTheCharactersEvents();
    void hidingStyleHidesWhileAnotherProgramsWindowMoves_data();
    void hidingStyleHidesWhileAnotherProgramsWindowMoves();
    void dragInProgressWhileTheCharacterMoves();
    void hostHidesTheBalloonToMove();

private:
    XClient m_x;
};

void tst_Following::init()
{
    failOnStrayWarnings();
}

void tst_Following::cleanup()
{
    verifyNothingLeft();
}

void tst_Following::balloonFollowsTheCharacter_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("widget of the host") << int(Widget);
    QTest::newRow("window of another program") << int(X11Window);
}

void tst_Following::balloonFollowsTheCharacter()
{
    QFETCH(int, kind);
    const QRect start = characterPlace();
    CharacterWindow window(Kind(kind), start, m_x);
    QVERIFY(window.isUp());
    QTRY_COMPARE(window.onScreen(), start);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);

    whileMessageUp(balloon, [&](frmBalloon *w) {
        QVERIFY(w->positionTimer()->isActive());
        QCOMPARE(placementFault(w, window.onScreen(), m_x), QString());
        // Both ways, so that neither position is the one the balloon already has.
        for (const QPoint offset : {QPoint(-300, 80), QPoint(250, -40)}) {
            const QRect moved = window.onScreen().translated(offset);
            window.move(moved.topLeft());
            QTRY_COMPARE(window.onScreen(), moved);
            QCOMPARE(faultAfterWaiting([&] { return placementFault(w, moved, m_x); }, FollowNoticedWithinMs), QString());
        }
    }, window.character);
}

void tst_Following::characterLostMidFollowStopsTheTimer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("loss");
    QTest::newRow("widget hidden") << int(Widget) << int(Hidden);
    QTest::newRow("X11 window unmapped") << int(X11Window) << int(Unmapped);
    QTest::newRow("X11 window destroyed") << int(X11Window) << int(Destroyed);
}

void tst_Following::characterLostMidFollowStopsTheTimer()
{
    QFETCH(int, kind);
    QFETCH(int, loss);
    CharacterWindow window(Kind(kind), characterPlace(), m_x);
    QVERIFY(window.isUp());
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    MessageRecorder messages;

    whileMessageUp(balloon, [&](frmBalloon *w) {
        QVERIFY(w->positionTimer()->isActive());
        QVERIFY(m_x.waitUntilPlaced(w));
        const QPoint placed = m_x.positionOf(std::uint32_t(w->winId()));
        window.lose(Loss(loss));
        QTRY_VERIFY_WITH_TIMEOUT(!w->positionTimer()->isActive(), FollowNoticedWithinMs);
        // The balloon stays where it was, up for the user to answer.
        QVERIFY(w->isVisible());
        QCOMPARE(m_x.positionOf(std::uint32_t(w->winId())), placed);
    }, window.character);
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("Error [ControlarPosicion()]: 91 Object variable or With block variable not set")});
}

void tst_Following::followedByTheCharactersEvents_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("motion");
    QTest::newRow("widget of the host") << int(Widget) << int(ByItself);
    QTest::newRow("another program's window moved by itself") << int(X11Window) << int(ByItself);
    QTest::newRow("another program's window moved by the manager") << int(ManagedX11Window) << int(ByTheManager);
    QTest::newRow("another program's window reparented, its parent moved") << int(X11Window) << int(Reparented);
}

void tst_Following::followedByTheCharactersEvents()
{
    QFETCH(int, kind);
    QFETCH(int, motion);
    CharacterWindow window(Kind(kind), characterPlace(), m_x);
    QVERIFY(window.isUp());
    const std::uint32_t container = m_x.createWindow(containerPlace(), Qt::gray);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);

    whileMessageUp(balloon, [&](frmBalloon *w) {
        stopTheTick(w);
        const auto id = std::uint32_t(w->winId());
        QTRY_COMPARE(w->lastSeenPosition(), window.read());
        const QPoint before = window.read();
        const QPoint placed = m_x.positionOf(id);
        moveCharacter(Motion(motion), window, container, m_x);
        QTRY_VERIFY(window.read() != before);
        QTRY_COMPARE(w->lastSeenPosition(), window.read());
        QTRY_VERIFY(within1(m_x.positionOf(id), placed + (window.read() - before)));
    }, window.character);
    m_x.destroyWindow(container);
}

void tst_Following::lostByTheCharactersEvents_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("loss");
    QTest::addColumn<int>("moveStyle");
    QTest::newRow("unmapped") << int(X11Window) << int(Unmapped) << int(wpMoveFollowing);
    QTest::newRow("destroyed") << int(X11Window) << int(Destroyed) << int(wpMoveFollowing);
    QTest::newRow("managed, destroyed with its frame") << int(ManagedX11Window) << int(Destroyed) << int(wpMoveFollowing);
    QTest::newRow("unmapped in the hiding style") << int(X11Window) << int(Unmapped) << int(wpMoveHiding);
    QTest::newRow("destroyed in the hiding style") << int(X11Window) << int(Destroyed) << int(wpMoveHiding);
    QTest::newRow("managed, unmapped in the hiding style") << int(ManagedX11Window) << int(Unmapped) << int(wpMoveHiding);
}

void tst_Following::lostByTheCharactersEvents()
{
    QFETCH(int, kind);
    QFETCH(int, loss);
    QFETCH(int, moveStyle);
    CharacterWindow window(Kind(kind), characterPlace(), m_x);
    QVERIFY(window.isUp());
    Balloon balloon;
    balloon.setMoveStyle(moveStyle);
    MessageRecorder messages;

    whileMessageUp(balloon, [&](frmBalloon *w) {
        if (moveStyle == wpMoveFollowing)
            stopTheTick(w);
        QVERIFY(!w->positionTimer()->isActive());
        QVERIFY(w->follower().isActive());
        const QPoint placed = m_x.positionOf(std::uint32_t(w->winId()));
        window.lose(Loss(loss));
        QTRY_VERIFY(!w->follower().isActive());
        QVERIFY(w->isVisible());
        QCOMPARE(m_x.positionOf(std::uint32_t(w->winId())), placed);
    }, window.character);
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("Error [ControlarPosicion()]: 91 Object variable or With block variable not set")});
}

void tst_Following::hidingStyleHidesWhileAnotherProgramsWindowMoves_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("motion");
    QTest::newRow("moved by itself") << int(X11Window) << int(ByItself);
    QTest::newRow("moved by the manager") << int(ManagedX11Window) << int(ByTheManager);
    QTest::newRow("reparented, its parent moved") << int(X11Window) << int(Reparented);
}

void tst_Following::hidingStyleHidesWhileAnotherProgramsWindowMoves()
{
    QFETCH(int, kind);
    QFETCH(int, motion);
    CharacterWindow window(Kind(kind), characterPlace(), m_x);
    QVERIFY(window.isUp());
    const std::uint32_t container = m_x.createWindow(containerPlace(), Qt::gray);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveHiding);

    whileMessageUp(balloon, [&](frmBalloon *w) {
        const auto id = std::uint32_t(w->winId());
        QVERIFY(!w->positionTimer()->isActive());   // nothing polls in this style
        QTRY_COMPARE(w->lastSeenPosition(), window.read());
        const QPoint before = window.read();
        const QPoint placed = m_x.positionOf(id);
        moveCharacter(Motion(motion), window, container, m_x);
        // Out of sight while it moves, wherever the manager keeps it...
        QTRY_VERIFY2(m_x.showsNothing(id),
                     qPrintable(QStringLiteral("at (%1, %2)").arg(m_x.positionOf(id).x()).arg(m_x.positionOf(id).y())));
        // ...and back beside it once it is still.
        QTRY_VERIFY_WITH_TIMEOUT(within1(m_x.positionOf(id), placed + (window.read() - before)),
                                 CharacterFollower::StillMs + LoadMarginMs);
        QVERIFY(w->isVisible());
        QVERIFY(!m_x.showsNothing(id));
    }, window.character);
    m_x.destroyWindow(container);
}

void tst_Following::dragInProgressWhileTheCharacterMoves()
{
    CharacterWindow window(X11Window, characterPlace(), m_x);
    QVERIFY(window.isUp());
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    balloon.setUserMove(true);

    whileMessageUp(balloon, [&](frmBalloon *w) {
        const auto id = std::uint32_t(w->winId());
        // A compositing manager (kwin) maps the frame, and so lets the pointer
        // reach the window, only once the window has painted.
        QTRY_VERIFY_WITH_TIMEOUT(m_x.isViewable(id), LoadMarginMs);
        QVERIFY(m_x.waitUntilPlaced(w));
        const QPoint placed = m_x.positionOf(id);
        const QPoint from = placed + bareSurfacePoint(w);
        const QPoint delta(-60, -40);
        PressRecorder mouse(w->windowHandle());
        m_x.moveMouse(from);
        m_x.pressButton();
        QTRY_COMPARE(mouse.presses.size(), 1);
        for (int i = 1; i <= 12; ++i)
            m_x.moveMouse(from + delta * i / 12);
        // A manager slow to start the move (kwin, loaded) follows only the
        // motion after it began: the hand keeps moving at the end until it has.
        QVERIFY(QTest::qWaitFor([&] {
            m_x.moveMouse(from + delta + QPoint(1, 0));
            m_x.moveMouse(from + delta);
            return m_x.positionOf(id) == placed + delta;
        }, LoadMarginMs));
        // The character moves under the held balloon: neither its events nor the tick take it away.
        const QPoint before = window.read();
        QSignalSpy ticks(w->positionTimer(), &QTimer::timeout);
        window.move(m_x.positionOf(window.id()) + QPoint(100, 0));
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 1, FollowNoticedWithinMs);
        QCOMPARE(m_x.positionOf(id), placed + delta);
        m_x.releaseButton();
        // Dropped: it stays there...
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 3 * FollowNoticedWithinMs);
        QCOMPARE(m_x.positionOf(id), placed + delta);
        // ...until the character's next move brings it back beside it, its tail aimed again.
        window.move(m_x.positionOf(window.id()) + QPoint(0, -40));
        QTRY_VERIFY(within1(m_x.positionOf(id), placed + (window.read() - before)));
        QCOMPARE(placementFault(w, window.onScreen(), m_x), QString());
    }, window.character);
    m_x.releaseButtons();
}

void tst_Following::hostHidesTheBalloonToMove()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Balloon balloon;
    balloon.setMoveStyle(wpMoveHiding);
    balloon.SetCharacterPosition(std::int16_t(area.center().x()), std::int16_t(area.bottom() - 250), 100);

    whileMessageUp(balloon, [&](frmBalloon *w) {
        const auto id = std::uint32_t(w->winId());
        QVERIFY(m_x.waitUntilPlaced(w));
        const QPoint placed = m_x.positionOf(id);
        balloon.HideBalloonToMove();
        // Once Qt heard where the manager put it, nothing brought it into sight.
        QTRY_VERIFY(m_x.showsNothing(id));
        QTRY_COMPARE(w->pos(), m_x.positionOf(id));
        QVERIFY(m_x.showsNothing(id));
        balloon.SetCharacterPosition(std::int16_t(area.center().x() - 100), std::int16_t(area.bottom() - 250), 100);
        balloon.MoveBalloonToCharacter();
        QTRY_VERIFY(within1(m_x.positionOf(id), placed - QPoint(100, 0)));
        QVERIFY(!m_x.showsNothing(id));
    });
}

QTEST_MAIN(tst_Following)
#include "tst_following.moc"
