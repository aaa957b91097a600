// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// A balloon at every edge of the screen, and for a window a manager framed,
// points at its character with the tip of its tail: on the screen, as the
// X server has the windows, whatever the window manager did with them.

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "framework/Outline.h"
#include "host/SystemColours.h"
#include "windows/frmBalloon.h"

#include <QMoveEvent>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

using namespace Wisplet;
using namespace WispletTest;

namespace {
const QColor CharacterColour(0xc0, 0x50, 0x30);
const QSize CharacterSize(100, 120);

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRgb pixelAt(QPoint global)
{
    return screenShot(QRect(global, QSize(1, 1))).pixel(0, 0);
}

/*! Empty when the balloon \a w lies inside the available area and the tip
    of its tail, in the border colour, touches \a character, which shows
    \a colour there; else what is wrong. Read from the X server and the
    screen, not from the window's own idea of its position. */
QString tailFault(const frmBalloon *w, const QRect &character, XClient &x, const QColor &colour = CharacterColour)
{
    const QRect balloon = x.geometryOf(w);
    if (!area().contains(balloon))
        return QStringLiteral("balloon at (%1, %2) %3 x %4 is not inside the screen's area")
            .arg(balloon.x()).arg(balloon.y()).arg(balloon.width()).arg(balloon.height());
    const QList<QPoint> points = Outline::points({w->outlineWidth(), w->bodyHeight(), w->miIndicePos, w->A, w->F});
    // The tips: point 37 of a bottom tail, 64 of a left one, 11 of a right one.
    QPoint tip, towards;
    switch (w->miIndicePos) {
    case wpArrowLeft: tip = points.at(64); towards = QPoint(-1, 0); break;
    case wpArrowRight: tip = points.at(11); towards = QPoint(1, 0); break;
    default: tip = points.at(37); towards = QPoint(0, 1); break;
    }
    const QPoint tipOnScreen = balloon.topLeft() + tip;
    const QPoint next = tipOnScreen + towards;
    if (!character.contains(next))
        return QStringLiteral("tail tip at (%1, %2) does not touch the character at (%3, %4) %5 x %6")
            .arg(tipOnScreen.x()).arg(tipOnScreen.y())
            .arg(character.x()).arg(character.y()).arg(character.width()).arg(character.height());
    const QColor border = toQColor(basGlobales.gBorderColor);
    if (QColor(pixelAt(tipOnScreen)) != border)
        return QStringLiteral("tail tip pixel (%1, %2) shows %3, not the border %4")
            .arg(tipOnScreen.x()).arg(tipOnScreen.y()).arg(QColor(pixelAt(tipOnScreen)).name(), border.name());
    if (QColor(pixelAt(next)) != colour)
        return QStringLiteral("beside the tip (%1, %2) the screen shows %3, not the character's %4")
            .arg(next.x()).arg(next.y()).arg(QColor(pixelAt(next)).name(), colour.name());
    return QString();
}

/*! A frameless window of another X client, as tst_following's characters. */
struct BareCharacter {
    BareCharacter(XClient &x, const QRect &where)
        : x(x)
        , id(x.createWindow(where, CharacterColour))
        , character(std::make_shared<X11WindowCharacter>(id))
    {
    }
    ~BareCharacter() { x.destroyWindow(id); }
    XClient &x;
    std::uint32_t id;
    std::shared_ptr<IAgentCtlCharacter> character;
};

/*! The positions Qt reports to \a window as the window system moves it. */
class MoveRecorder : public QObject
{
public:
    explicit MoveRecorder(QWidget *window) { window->installEventFilter(this); }
    QList<QPoint> positions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            positions.append(static_cast<QMoveEvent *>(event)->pos());
        return false;
    }
};

/*! Whether the window manager set _NET_FRAME_EXTENTS on \a window. */
bool hasFrameExtents(std::uint32_t window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool set = false;
    if (!xcb_connection_has_error(c)) {
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, true, 18, "_NET_FRAME_EXTENTS"), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                c, xcb_get_property(c, false, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
            set = reply && xcb_get_property_value_length(reply) == 16;
            std::free(reply);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return set;
}

/*! A normal top-level window the window manager frames (openbox: with a title bar). */
class FramedWindow : public QWidget
{
public:
    explicit FramedWindow(const QRect &geometry)
    {
        setWindowTitle(QStringLiteral("Framed character"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, CharacterColour);
        setPalette(p);
        setGeometry(geometry);
    }
};
} // namespace

class tst_EdgePlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void tailTouchesTheCharacterAtEveryEdge_data();
    void tailTouchesTheCharacterAtEveryEdge();
    void tailAimedFromWhereTheWindowReallyIs();
    void frameIsTheCharacter_data();
    void frameIsTheCharacter();

private:
    XClient m_x;
};

void tst_EdgePlacement::cleanup()
{
    m_x.releaseButtons();
    verifyNothingLeft();
}

void tst_EdgePlacement::tailTouchesTheCharacterAtEveryEdge_data()
{
    QTest::addColumn<QRect>("character");
    QTest::addColumn<int>("corner");
    const QRect a = area();
    const int right = a.right() + 1 - CharacterSize.width();
    const int bottom = a.bottom() + 1 - CharacterSize.height();
    const int middle = a.center().y() + 100;
    // Written placements at x = -18 or 18 past the right edge: the windows a
    // manager pulls back, or maps at the screen's corner.
    QTest::newRow("left edge") << QRect(QPoint(a.left(), middle), CharacterSize) << int(wpArrowDownL);
    QTest::newRow("right edge") << QRect(QPoint(right, middle), CharacterSize) << int(wpArrowDownR);
    QTest::newRow("bottom-left corner") << QRect(QPoint(a.left(), bottom), CharacterSize) << int(wpArrowDownL);
    QTest::newRow("bottom-right corner") << QRect(QPoint(right, bottom), CharacterSize) << int(wpArrowDownR);
    // No room above: beside the character.
    QTest::newRow("top-left corner") << QRect(a.topLeft(), CharacterSize) << int(wpArrowLeft);
    QTest::newRow("top-right corner") << QRect(QPoint(right, a.top()), CharacterSize) << int(wpArrowRight);
    QTest::newRow("top edge") << QRect(QPoint(a.center().x(), a.top()), CharacterSize) << int(wpArrowLeft);
}

void tst_EdgePlacement::tailTouchesTheCharacterAtEveryEdge()
{
    QFETCH(QRect, character);
    QFETCH(int, corner);
    BareCharacter c(m_x, character);
    Balloon balloon;
    whileMessageUp(balloon, [&](frmBalloon *w) {
        QCOMPARE(w->miIndicePos, std::int32_t(corner));
        QCOMPARE(faultAfterWaiting([&] { return tailFault(w, character, m_x); }, LoadMarginMs), QString());
    }, c.character);
}

void tst_EdgePlacement::tailAimedFromWhereTheWindowReallyIs()
{
    const QRect a = area();
    QRect character(QPoint(a.center().x() - 50, a.center().y() + 100), CharacterSize);
    BareCharacter c(m_x, character);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    whileMessageUp(balloon, [&](frmBalloon *w) {
        QCOMPARE(faultAfterWaiting([&] { return tailFault(w, character, m_x); }, LoadMarginMs), QString());
        QPoint placed = m_x.geometryOf(w).topLeft();
        const int placedF = w->F;
        const auto id = std::uint32_t(w->winId());

        // Moved sideways, as a manager keeping windows on screen does: the
        // window stays where it was put, its tail's base moves along the body.
        const QPoint sideways = placed + QPoint(30, 0);
        m_x.moveWindow(id, sideways);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.geometryOf(w).topLeft(), sideways, LoadMarginMs);
        QTRY_COMPARE_WITH_TIMEOUT(int(w->F), placedF - 30, LoadMarginMs);
        QCOMPARE(faultAfterWaiting([&] { return tailFault(w, character, m_x); }, LoadMarginMs), QString());
        QCOMPARE(m_x.geometryOf(w).topLeft(), sideways);

        // Back where it was placed: the placed tail.
        m_x.moveWindow(id, placed);
        QTRY_COMPARE_WITH_TIMEOUT(int(w->F), placedF, LoadMarginMs);
        QCOMPARE(faultAfterWaiting([&] { return tailFault(w, character, m_x); }, LoadMarginMs), QString());

        // A placement of its own (a manager may have used the map's move back
        // already): the character moves, the balloon follows.
        character.translate(40, 0);
        m_x.moveWindow(c.id, character.topLeft());
        placed += QPoint(40, 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.geometryOf(w).topLeft(), placed, FollowNoticedWithinMs);
        QCOMPARE(faultAfterWaiting([&] { return tailFault(w, character, m_x); }, LoadMarginMs), QString());

        // Moved up, where a bottom tail cannot reach the character: the
        // balloon goes back to its place once.
        const QPoint up = placed - QPoint(0, 40);
        // The manager moves it when it gets to it: wait until Qt heard of it.
        MoveRecorder moves(w);
        m_x.moveWindow(id, up);
        QTRY_VERIFY_WITH_TIMEOUT(moves.positions.contains(up), LoadMarginMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.geometryOf(w).topLeft(), placed, LoadMarginMs);
        QCOMPARE(faultAfterWaiting([&] { return tailFault(w, character, m_x); }, LoadMarginMs), QString());
        // Only once: moved up again, it stays there until the next placement.
        m_x.moveWindow(id, up);
        // Qt may fold this move's notice into the one before it: wait for where Qt has the window.
        QTRY_COMPARE_WITH_TIMEOUT(w->pos(), up, LoadMarginMs);
        m_x.sync();
        QCOMPARE(m_x.geometryOf(w).topLeft(), up);
    }, c.character);
}

void tst_EdgePlacement::frameIsTheCharacter_data()
{
    QTest::addColumn<bool>("framed");
    QTest::newRow("normal window, framed by the manager") << true;
    QTest::newRow("override-redirect window, no frame") << false;
}

void tst_EdgePlacement::frameIsTheCharacter()
{
    QFETCH(bool, framed);
    const QRect a = area();
    const QRect client(QPoint(a.center().x() - 100, a.center().y()), QSize(200, 150));
    std::unique_ptr<FramedWindow> window;
    std::unique_ptr<BareCharacter> bare;
    std::shared_ptr<IAgentCtlCharacter> character;
    QRect seen;   // the window as the user sees it
    if (framed) {
        window = std::make_unique<FramedWindow>(client);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Once the manager said how large its frame is (openbox's has a title
        // bar), Qt's frame geometry is the window as the user sees it.
        const auto id = std::uint32_t(window->winId());
        QTRY_VERIFY_WITH_TIMEOUT(hasFrameExtents(id), LoadMarginMs);
        character = std::make_shared<X11WindowCharacter>(id);
        QTRY_COMPARE_WITH_TIMEOUT(
            QRect(character->Left(), character->Top(), character->Width(), window->frameGeometry().height()),
            window->frameGeometry(), LoadMarginMs);
        seen = window->frameGeometry();
    } else {
        bare = std::make_unique<BareCharacter>(m_x, client);
        seen = client;
        character = bare->character;
        QCOMPARE(QRect(character->Left(), character->Top(), character->Width(), seen.height()), seen);
    }

    // The tip touches the frame's top edge, not the window inside it.
    Balloon balloon;
    whileMessageUp(balloon, [&](frmBalloon *w) {
        QCOMPARE(w->miIndicePos, std::int32_t(wpArrowDownL));
        if (framed) {
            // The frame's edge has the manager's colours: only the position counts.
            QTRY_COMPARE_WITH_TIMEOUT(m_x.geometryOf(w).bottom() + 1, seen.top(), LoadMarginMs);
            const QRect balloonAt = m_x.geometryOf(w);
            QVERIFY(seen.contains(balloonAt.topLeft() + QPoint(w->F, balloonAt.height())));
        } else {
            QCOMPARE(faultAfterWaiting([&] { return tailFault(w, seen, m_x); }, LoadMarginMs), QString());
        }
    }, character);
}

QTEST_MAIN(tst_EdgePlacement)
#include "tst_edgeplacement.moc"
