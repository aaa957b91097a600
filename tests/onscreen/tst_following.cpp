// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "windows/frmBalloon.h"

#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
const QColor CharacterColour(0xc0, 0x50, 0x30);

enum Kind { Widget, X11Window };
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
            m_id = x.createWindow(geometry, CharacterColour);
            character = std::make_shared<X11WindowCharacter>(m_id);
        }
    }
    ~CharacterWindow()
    {
        if (!m_widget && m_id)
            m_x.destroyWindow(m_id);
    }
    bool isUp() { return m_widget ? QTest::qWaitForWindowExposed(m_widget.get()) : true; }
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
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect start(area.center().x(), area.bottom() - 250, 100, 120);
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
            QTRY_COMPARE_WITH_TIMEOUT(placementFault(w, moved, m_x), QString(), FollowNoticedWithinMs);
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
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    CharacterWindow window(Kind(kind), QRect(area.center().x(), area.bottom() - 250, 100, 120), m_x);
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

QTEST_MAIN(tst_Following)
#include "tst_following.moc"
