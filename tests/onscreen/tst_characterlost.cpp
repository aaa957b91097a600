// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The window of another program that a balloon follows is destroyed while
// the balloon is up, for every kind of balloon: the balloon stays where it
// is, answerable, and every kind works afterwards. (A widget character
// deleted and a source that throws are the fault suite's rows, offscreen.)

#include "BalloonWaits.h"
#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

using namespace Wisplet;
using namespace WispletTest;

namespace {
const QColor CharacterColour(0x30, 0x80, 0xc0);
}

class tst_CharacterLost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void x11WindowDestroyedWhileFollowing_data() { addWaits(); }
    void x11WindowDestroyedWhileFollowing();

private:
    XClient m_x;
};

void tst_CharacterLost::init()
{
    failOnStrayWarnings();
}

void tst_CharacterLost::cleanup()
{
    verifyNothingLeft();
}

void tst_CharacterLost::x11WindowDestroyedWhileFollowing()
{
    QFETCH(Wait, wait);
    MessageRecorder boxes;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::uint32_t id = m_x.createWindow(QRect(area.center().x(), area.bottom() - 250, 100, 120), CharacterColour);
    const auto character = std::make_shared<FailingCharacter>(std::make_shared<X11WindowCharacter>(id));
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    QPointer<QWidget> window;
    show(balloon, wait, [&](QWidget *w) {
        window = w;
        QVERIFY(m_x.waitUntilPlaced(w));
        const QPoint placed = m_x.geometryOf(w).topLeft();
        m_x.destroyWindow(id);
        id = 0;
        // A read after the first placement fails: the follow timer noticed.
        QTRY_VERIFY_WITH_TIMEOUT(character->failures > 0, FollowNoticedWithinMs);
        QVERIFY(window && window->isVisible());
        QCOMPARE(m_x.geometryOf(w).topLeft(), placed);
        answer(wait, window);
    }, character);
    if (id)
        m_x.destroyWindow(id);
    QTRY_VERIFY(!window);
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    verifyEveryKindWorks(balloon);
}

QTEST_MAIN(tst_CharacterLost)
#include "tst_characterlost.moc"
