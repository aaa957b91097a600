// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "framework/ScreenLayoutWatch.h"

#include <QTest>

using Wisplet::ScreenLayoutWatch;

// Two 1024 x 768 monitors side by side, as scripts/with-display.sh --dual has them:
//
//   0          1024        2048
//   +-----------+-----------+
//   |   first   |  second   |
//   +-----------+-----------+ 768
namespace {
// Columns 0 to 1023; Second begins at column 1024, so the two touch without overlapping.
const QRect First(0, 0, 1024, 768);
const QRect Second(1024, 0, 1024, 768);
} // namespace

// The screens are plain rectangles handed to ScreenLayoutWatch::strands(), so no row depends on
// the monitors the test runs on.
class tst_ScreenLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { WispletTest::failOnStrayWarnings(); }
    void cleanup() { WispletTest::verifyNothingLeft(); }
    void strands_data();
    void strands();
};

void tst_ScreenLayout::strands_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("before");
    QTest::addColumn<QList<QRect>>("after");
    QTest::addColumn<bool>("stranded");
    const QList<QRect> both{First, Second};
    const QList<QRect> first{First};
    QTest::newRow("on the monitor that goes") << QRect(1300, 300, 256, 110) << both << first << true;
    QTest::newRow("on the monitor that stays") << QRect(300, 300, 256, 110) << both << first << false;
    // 769 + 256 = 1025: the window covers columns 769 to 1024, and 1024 is the first column of
    // Second. Losing that one column is enough.
    QTest::newRow("one column on the one that goes") << QRect(769, 300, 256, 110) << both << first << true;
    // One pixel further left it covers columns 768 to 1023, all on First.
    QTest::newRow("up to the last column of the one that stays") << QRect(768, 300, 256, 110) << both << first << false;
    // Columns -256 to -1 and rows -110 to -1 touch no screen before or after, so nothing is lost.
    QTest::newRow("out of sight on purpose") << QRect(-256, -110, 256, 110) << both << first << false;
    // A part off every screen that the user left there is no loss.
    QTest::newRow("partly off the screens already") << QRect(-100, 300, 256, 110) << both << first << false;
    QTest::newRow("a monitor that comes") << QRect(1300, 300, 256, 110) << first << both << false;
    // Columns 900 to 1155 fit the 1280 wide screen, but those from 1024 on are gone after it
    // shrinks.
    QTest::newRow("the screen shrinks past it") << QRect(900, 600, 256, 110)
                                                << QList<QRect>{QRect(0, 0, 1280, 800)}
                                                << QList<QRect>{QRect(0, 0, 1024, 768)} << true;
    // The same two areas in another order: what counts is the area covered, not a screen's place
    // in the list.
    QTest::newRow("monitors swap places") << QRect(300, 300, 256, 110) << both
                                          << QList<QRect>{Second, First} << false;
}

void tst_ScreenLayout::strands()
{
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, before);
    QFETCH(QList<QRect>, after);
    QTEST(ScreenLayoutWatch::strands(window, before, after), "stranded");
}

QTEST_MAIN(tst_ScreenLayout)
#include "tst_screenlayout.moc"
