// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "windows/frmBalloon.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace Wisplet;
using namespace WispletTest;

namespace {
// A hand's path. The window manager follows only the motion that comes
// after it took over the drag, which a loaded machine may delay past the
// whole path: the hand keeps moving at its end until the window follows.
constexpr int Steps = 12;
constexpr int FollowDeadlineMs = 20000;
// The window manager may snap a dropped window by a pixel or two.
constexpr int Slack = 3;

bool near(QPoint a, QPoint b)
{
    return qAbs(a.x() - b.x()) <= Slack && qAbs(a.y() - b.y()) <= Slack;
}
} // namespace

class tst_Drag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void userDragsTheBalloon_data();
    void userDragsTheBalloon();

private:
    XClient m_x;
};

void tst_Drag::init()
{
    failOnStrayWarnings();
}

void tst_Drag::cleanup()
{
    m_x.releaseButtons();
    verifyNothingLeft();
}

void tst_Drag::userDragsTheBalloon_data()
{
    QTest::addColumn<bool>("userMove");
    QTest::addColumn<QString>("surface");
    QTest::newRow("bare surface") << true << QString();
    QTest::newRow("the title") << true << QStringLiteral("lblTitulo");
    QTest::newRow("the prompt") << true << QStringLiteral("lblMsg");
    QTest::newRow("not allowed") << false << QString();
}

void tst_Drag::userDragsTheBalloon()
{
    QFETCH(bool, userMove);
    QFETCH(QString, surface);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.setUserMove(userMove);
    balloon.SetCharacterPosition(std::int16_t(area.center().x() - 50), std::int16_t(area.center().y() + 50), 100);

    whileMessageUp(balloon, [&](frmBalloon *w) {
        QWidget *target = surface.isEmpty() ? static_cast<QWidget *>(w) : w->findChild<QWidget *>(surface);
        QVERIFY(target && target->isVisible());
        const QPoint grip = surface.isEmpty() ? bareSurfacePoint(w) : target->geometry().center();
        QCOMPARE(w->childAt(grip), surface.isEmpty() ? nullptr : target);
        PressRecorder mouse(w->windowHandle());
        QTRY_VERIFY_WITH_TIMEOUT(m_x.isViewable(std::uint32_t(w->winId())), 20000);
        const QPoint start = m_x.positionOf(std::uint32_t(w->winId()));
        const QPoint from = start + grip;
        const QPoint delta(70, -50);

        m_x.moveMouse(from);
        m_x.pressButton();
        QTRY_COMPARE(mouse.presses.size(), 1);
        for (int i = 1; i <= Steps; ++i)
            m_x.moveMouse(from + delta * i / Steps);
        const auto position = [&] { return m_x.positionOf(std::uint32_t(w->winId())); };
        if (userMove) {
            const QPoint end = from + delta;
            const bool followed = QTest::qWaitFor([&] {
                m_x.moveMouse(end + QPoint(1, 0));
                m_x.moveMouse(end);
                return near(position(), start + delta);
            }, FollowDeadlineMs);
            QVERIFY2(followed, qPrintable(QStringLiteral("at (%1, %2), dragged from (%3, %4)")
                                              .arg(position().x()).arg(position().y()).arg(start.x()).arg(start.y())));
        }
        // The button is held: someone has the pointer now (asked only once the
        // window manager holds it, so the question cannot stand in its way).
        QVERIFY(!m_x.canGrabPointer());
        m_x.releaseButton();

        if (userMove) {
            QTRY_VERIFY(near(position(), start + delta));
        } else {
            // The release came after every motion: had the window followed, it would have by now.
            QTRY_COMPARE(mouse.releases.size(), 1);
            QCOMPARE(position(), start);
        }
        // Nothing is left holding the mouse or the keyboard, for us or for any other program.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QWidget::keyboardGrabber(), nullptr);
        QTRY_VERIFY(m_x.canGrabPointer());
        QVERIFY(m_x.canGrabKeyboard());
    }, nullptr, QStringLiteral("Moving"));
}

QTEST_MAIN(tst_Drag)
#include "tst_drag.moc"
