// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTimer>

namespace Wisplet {

/*! The time-out of a tip or of the suggest bulb (tmrTOut). Its interval
    counts from the moment it is set and elapses once; an interval of 0
    never elapses (a plain QTimer would fire at once). */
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

    /*! Sets the interval for \a TimeOut and starts counting, unless it is 0.
        Throws as intervalFor() does, and then changes nothing. */
    void setTimeOut(float TimeOut);
};

} // namespace Wisplet
