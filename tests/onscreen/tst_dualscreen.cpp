// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "windows/frmBalloon.h"

#include <QScreen>
#include <QTest>

using namespace Wisplet;
using namespace WispletTest;

// Two 1024 x 768 monitors side by side (scripts/with-display.sh --dual):
//
//   0                1024               2048
//   +----------------+------------------+
//   |    first       |     second       |
//   +----------------+------------------+ 768
//
// The placement counts from the origin of the monitor the character is on.
// It holds under openbox, kwin_x11, icewm and fluxbox. xfwm4 keeps every
// window on a monitor that has an output, and the second has none here (a
// RandR monitor on the one output of Xvfb): the rows on it skip there.
class tst_DualScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void balloonStaysOnTheCharactersMonitor_data();
    void balloonStaysOnTheCharactersMonitor();

private:
    XClient m_x;
};

void tst_DualScreen::init()
{
    failOnStrayWarnings();
}

// The rows below hard-code positions for exactly this layout. If a comparison fails here, Qt Test
// skips the test functions, so a wrong display shows up as one clear failure and not as six
// misplaced balloons.
void tst_DualScreen::initTestCase()
{
    const auto screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens.at(0)->geometry(), QRect(0, 0, 1024, 768));
    QCOMPARE(screens.at(1)->geometry(), QRect(1024, 0, 1024, 768));
}

void tst_DualScreen::cleanup()
{
    verifyNothingLeft();
}

void tst_DualScreen::balloonStaysOnTheCharactersMonitor_data()
{
    QTest::addColumn<QRect>("character");
    QTest::addColumn<int>("monitor");
    QTest::addColumn<int>("corner");
    // The first two rows are neighbours across the seam: x 924 to 1023 are the last columns of the
    // first monitor, 1024 to 1123 the first of the second. A placement that picks the wrong
    // monitor or ignores its origin fails one of them.
    QTest::newRow("first, at its right edge") << QRect(924, 500, 100, 100) << 0 << int(wpArrowDownR);
    QTest::newRow("second, at its left edge") << QRect(1024, 500, 100, 100) << 1 << int(wpArrowDownL);
    QTest::newRow("second, in the middle") << QRect(1486, 500, 100, 100) << 1 << int(wpArrowDownL);
    QTest::newRow("second, at its right edge") << QRect(1948, 500, 100, 100) << 1 << int(wpArrowDownR);
    // With only 30 pixels above the character there is no room for a balloon on top, so the last
    // two rows expect a tail on the side.
    QTest::newRow("second, top left: balloon to the right") << QRect(1030, 30, 100, 100) << 1 << int(wpArrowLeft);
    QTest::newRow("second, top right: balloon to the left") << QRect(1940, 30, 100, 100) << 1 << int(wpArrowRight);
}

void tst_DualScreen::balloonStaysOnTheCharactersMonitor()
{
    QFETCH(QRect, character);
    QFETCH(int, monitor);
    QFETCH(int, corner);
    if (monitor == 1 && windowManagerName() == QLatin1String("Xfwm4"))
        QSKIP("xfwm4 moves windows onto a monitor with an output, and the second has none");
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(std::int16_t(character.x()), std::int16_t(character.y()),
                                 std::int16_t(character.width()));

    whileMessageUp(balloon, [&](frmBalloon *w) {
        QCOMPARE(w->miIndicePos, std::int32_t(corner));
        QVERIFY(m_x.waitUntilPlaced(w));
        const QRect where = m_x.geometryOf(w);
        // The body spans x = 18 to W + 36 and y = 0 to H + 28 of the window.
        const QRect body(where.topLeft() + QPoint(18, 0), QSize(w->outlineWidth() + 19, w->bodyHeight() + 29));
        const QRect available = QGuiApplication::screens().at(monitor)->availableGeometry();
        QVERIFY2(available.contains(body), qPrintable(QStringLiteral("body at x %1 to %2").arg(body.left()).arg(body.right())));
        // The tail still points at the character.
        switch (corner) {
        case wpArrowDownL:
        case wpArrowDownR:
            QCOMPARE(where.bottom(), character.top() - 1);
            QVERIFY(where.x() + w->F >= character.left() && where.x() + w->F <= character.right());
            break;
        case wpArrowLeft:
            QCOMPARE(where.left(), character.right() + 1);
            break;
        case wpArrowRight:
            QCOMPARE(where.right(), character.left() - 1);
            break;
        }
        // And it is really shown there: its bare surface on that monitor has the back colour.
        const QPoint bare = where.topLeft() + bareSurfacePoint(w);
        QVERIFY(available.contains(bare));
        QCOMPARE(faultAfterWaiting([&] {
            const QColor seen(screenShot(QRect(bare, QSize(1, 1))).pixel(0, 0));
            return seen == toQColor(basGlobales.gBackColor) ? QString() : QStringLiteral("the screen shows %1").arg(seen.name());
        }, LoadMarginMs), QString());
    });
}

QTEST_MAIN(tst_DualScreen)
#include "tst_dualscreen.moc"
