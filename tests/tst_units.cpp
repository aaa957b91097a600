// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "core/Conversions.h"
#include "host/Units.h"

#include <Wisplet/Error.h>

#include <QTest>

#include <cmath>
#include <limits>

using namespace Wisplet;

// Checks half-to-even rounding, the narrowing of numbers to 16 bits that builds on it, and the
// screen's twips-per-pixel factor. Qt Test calls init() before and cleanup() after each data row,
// so the support checks in them bracket single rows, not whole tests.
class tst_Units : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void roundHalfEven_data();
    void roundHalfEven();
    void toInt16_data();
    void toInt16();
    void twipsPerPixelFollowsTheScreen();
};

void tst_Units::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_Units::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Units::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // A tie goes to the even neighbour: 92.5 lies between 92 and 93 and gives 92, while 93.5 gives
    // 94.
    QTest::newRow("half goes down to even") << 92.5 << 92.0;
    QTest::newRow("half goes up to even") << 93.5 << 94.0;
    QTest::newRow("caption top 4.5") << 4.5 << 4.0;
    QTest::newRow("just above half") << 4.5000001 << 5.0;
    QTest::newRow("just below half") << 4.4999999 << 4.0;
    QTest::newRow("negative half") << -2.5 << -2.0;
    QTest::newRow("negative odd half") << -3.5 << -4.0;
    QTest::newRow("whole") << 7.0 << 7.0;
}

void tst_Units::roundHalfEven()
{
    QFETCH(double, value);
    QTEST(Conversions::roundHalfEven(value), "rounded");
}

void tst_Units::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("result");
    QTest::newRow("largest") << 32767.0 << false << 32767;
    // Rows that overflow never get as far as comparing the result, so their 0 is only a filler.
    QTest::newRow("one past largest") << 32768.0 << true << 0;
    QTest::newRow("smallest") << -32768.0 << false << -32768;
    QTest::newRow("one below smallest") << -32769.0 << true << 0;
    QTest::newRow("rounds to even inside") << 32766.5 << false << 32766;
    // The range applies to the rounded value: 32767.5 ties to 32768, which is too large, while
    // 32766.5 ties to 32766 and fits.
    QTest::newRow("rounds past the top") << 32767.5 << true << 0;
    QTest::newRow("message style 40000") << 40000.0 << true << 0;
    // Every ordered comparison with NaN is false, so a plain "below minimum or above maximum" test
    // would let it through.
    QTest::newRow("not a number") << std::nan("") << true << 0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << true << 0;
}

void tst_Units::toInt16()
{
    QFETCH(double, value);
    QFETCH(bool, overflows);
    QFETCH(int, result);
    try {
        const std::int16_t v = Conversions::toInt16(value);
        QVERIFY(!overflows);
        QCOMPARE(int(v), result);
    } catch (const Error &e) {
        QVERIFY(overflows);
        QCOMPARE(e.number(), 6);
        QCOMPARE(e.message(QStringLiteral("Error [MsgBalloon()]: ")), QStringLiteral("Error [MsgBalloon()]: 6 Overflow"));
    }
    // Finiteness comes first because infinity equals its own floor, and casting it to an integer
    // is undefined. Fractions such as 32766.5 are skipped, since the cast would truncate them
    // instead of rounding.
    if (std::isfinite(value) && std::floor(value) == value) {
        // The integer overloads agree with the floating one on whole values.
        bool threw = false;
        try {
            Conversions::toInt16(static_cast<std::int64_t>(value));
        } catch (const Error &) {
            threw = true;
        }
        QCOMPARE(threw, overflows);
    }
}

void tst_Units::twipsPerPixelFollowsTheScreen()
{
    // The offscreen platform reports 96 logical DPI: 15 twips per pixel.
    QCOMPARE(Units::twipsPerPixelX(), 15.0);
    // A twip is 1/1440 inch, so 1440 / 96 = 15 on both axes; a null argument gives the same factor
    // as none.
    QCOMPARE(Units::twipsPerPixelY(), 15.0);
    QCOMPARE(Units::twipsPerPixelX(nullptr), 15.0);
}

QTEST_MAIN(tst_Units)
#include "tst_units.moc"
