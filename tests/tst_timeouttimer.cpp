// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/TimeOutTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using Wisplet::TimeOutTimer;

// The time-out of tips and the bulb: never early, and standing still while held.
class tst_TimeOutTimer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitMsFor_data();
    void waitMsFor();
    void neverElapsesEarly_data();
    void neverElapsesEarly();
    void holdKeepsTheTimeLeft();
    void setWhileHeldWaitsForTheRelease();
};

void tst_TimeOutTimer::waitMsFor_data()
{
    QTest::addColumn<qint64>("remainingNs");
    QTest::addColumn<int>("ms");
    QTest::newRow("past the deadline") << qint64(-5'000'000) << 0;
    QTest::newRow("at the deadline") << qint64(0) << 0;
    QTest::newRow("one nanosecond left: a whole millisecond more") << qint64(1) << 1;
    QTest::newRow("just under 1 ms") << qint64(999'999) << 1;
    QTest::newRow("exactly 1 ms") << qint64(1'000'000) << 1;
    QTest::newRow("just over 1 ms") << qint64(1'000'001) << 2;
    QTest::newRow("the longest time-out") << qint64(65'000) * 1'000'000 << 65'000;
}

void tst_TimeOutTimer::waitMsFor()
{
    QFETCH(qint64, remainingNs);
    QTEST(TimeOutTimer::waitMsFor(remainingNs), "ms");
}

void tst_TimeOutTimer::neverElapsesEarly_data()
{
    QTest::addColumn<float>("timeOut");
    // A coarse timer may fire 5 % early: 250 ms of a 5 000 ms time-out.
    QTest::newRow("short") << 40.f;
    QTest::newRow("a second") << 1000.f;
    QTest::newRow("five seconds") << 5000.f;
}

void tst_TimeOutTimer::neverElapsesEarly()
{
    QFETCH(float, timeOut);
    TimeOutTimer timer(nullptr);
    QSignalSpy elapsed(&timer, &TimeOutTimer::elapsed);
    QElapsedTimer clock;
    clock.start();
    timer.setTimeOut(timeOut);
    QVERIFY(elapsed.wait(int(timeOut) + 5000));
    QVERIFY2(clock.nsecsElapsed() >= qint64(timeOut) * 1'000'000,
             qPrintable(QStringLiteral("after %1 ns").arg(clock.nsecsElapsed())));
    QCOMPARE(elapsed.size(), 1);
    QVERIFY(!timer.isCounting());
}

// Held, nothing of the time-out is used; let go, what was left runs out.
void tst_TimeOutTimer::holdKeepsTheTimeLeft()
{
    constexpr int TimeOutMs = 300;
    TimeOutTimer timer(nullptr);
    QSignalSpy elapsed(&timer, &TimeOutTimer::elapsed);
    timer.setTimeOut(TimeOutMs);
    timer.setHeld(true);
    QVERIFY(timer.isHeld() && timer.isCounting());
    const int left = timer.timeLeftMs();
    QVERIFY(left > 0 && left <= TimeOutMs);

    // A reference timer of the whole time-out and more goes first.
    QTimer reference;
    reference.setSingleShot(true);
    QSignalSpy referenceDone(&reference, &QTimer::timeout);
    reference.start(TimeOutMs + 200);
    QVERIFY(referenceDone.wait());
    QCOMPARE(elapsed.size(), 0);
    QCOMPARE(timer.timeLeftMs(), left);

    QElapsedTimer clock;
    clock.start();
    timer.setHeld(false);
    QVERIFY(elapsed.wait(left + 5000));
    QVERIFY2(clock.elapsed() >= left, qPrintable(QStringLiteral("%1 ms of %2").arg(clock.elapsed()).arg(left)));
    QCOMPARE(timer.timeLeftMs(), -1);
}

// A tip that comes up under the pointer is held from its first moment.
void tst_TimeOutTimer::setWhileHeldWaitsForTheRelease()
{
    TimeOutTimer timer(nullptr);
    QSignalSpy elapsed(&timer, &TimeOutTimer::elapsed);
    timer.setHeld(true);
    timer.setTimeOut(50);
    QCOMPARE(timer.timeLeftMs(), 50);
    QVERIFY(!elapsed.wait(300));
    timer.setHeld(false);
    QVERIFY(elapsed.wait());
    // Released again without a time-out counting: nothing starts.
    timer.setHeld(true);
    timer.setHeld(false);
    QVERIFY(!timer.isActive());
    QCOMPARE(elapsed.size(), 1);
}

QTEST_GUILESS_MAIN(tst_TimeOutTimer)
#include "tst_timeouttimer.moc"
