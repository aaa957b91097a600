// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDeadlineTimer>
#include <QTimer>

namespace Wisplet {

/*! The time-out of a tip or of the suggest bulb (tmrTOut). Its interval
    counts from the moment it is set and elapses once; an interval of 0
    never elapses (a plain QTimer would fire at once).

    It never elapses early: a coarse timer may fire up to 5 % before its
    interval, so it runs precise and checks its deadline when it fires.
    While held (the user is reading or using the balloon) it stands still and
    then runs on with the time that was left. */
class TimeOutTimer : public QTimer
{
    Q_OBJECT
public:
    /*! The longest time-out; longer requests are cut to it. */
    static constexpr int MaximumMs = 65000;

    explicit TimeOutTimer(QObject *parent);

    /*! The interval for a requested \a TimeOut in milliseconds: at most
        MaximumMs, rounded half to even. Throws Error 380 for a negative
        result, which is no valid interval, and 6 for NaN or minus infinity. */
    static int intervalFor(float TimeOut);

    /*! The whole milliseconds still to wait for \a remainingNs nanoseconds:
        rounded up, so that a rest of a fraction of a millisecond is still waited for. */
    static int waitMsFor(qint64 remainingNs);

    /*! Sets the interval for \a TimeOut and starts counting, unless it is 0.
        Throws as intervalFor() does, and then changes nothing. A hold in
        force keeps the new time-out standing until it is released. */
    void setTimeOut(float TimeOut);

    /*! Holds the count (\a held) or lets it run on with the time left. */
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    /*! True while a time-out is set and not yet elapsed, running or held. */
    bool isCounting() const { return m_counting; }
    /*! What is left of the time-out, in milliseconds; -1 when none counts. */
    int timeLeftMs() const;
    /*! The whole time-out that counts, in milliseconds; 0 when none does. */
    int timeOutMs() const { return m_counting ? m_timeOutMs : 0; }

    /*! Stops counting for good (the window closes). */
    void cancel();

Q_SIGNALS:
    /*! The whole time-out went by, holds not counted. */
    void elapsed();

private:
    void runFor(int ms);
    void fired();

    QDeadlineTimer m_deadline;
    int m_timeOutMs = 0;
    int m_leftWhenHeld = 0;
    bool m_counting = false;
    bool m_held = false;
};

} // namespace Wisplet
