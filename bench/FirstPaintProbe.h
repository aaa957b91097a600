// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace WispletBench {

/*! Notices the first finished paint of a top-level window, found by object
    name, so a benchmark can stop its clock there and answer the window.

    The top-level widget's own QEvent::Paint is sent from inside the backing
    store's paint-and-flush pass: its children paint after it and the flush to
    the window system follows, all before that pass returns. So the probe does
    not call back from the paint event; it queues the call, which the event
    loop delivers once the whole pass (children and flush) has returned. The
    end mark is therefore "every pixel of the first frame handed to the window
    system", slightly late rather than early, and the same for every window
    measured. */
class FirstPaintProbe : public QObject
{
    Q_OBJECT
public:
    using Painted = std::function<void(QWidget *window)>;

    /*! Where the time of one run went, in ns from arm(); -1 for a mark not
        reached. The top-level's Show event comes once its native window
        exists, just before Qt asks the window system to map it; Expose is
        the window system's answer; the window's own Paint event starts the
        first paint pass, whose end (flushed) is what arm()'s callback sees. */
    struct Marks {
        qint64 shown = -1;
        qint64 exposed = -1;
        qint64 paintStarted = -1;
        qint64 flushed = -1;
    };

    /*! Watches every event of the application from now on. */
    FirstPaintProbe();
    ~FirstPaintProbe() override;

    /*! Calls \a painted once, after the first paint of the top-level named
        \a objectName. If none comes within \a timeoutMs, closes that window
        instead (so a waiting call returns) and timedOut() turns true. */
    void arm(const QString &objectName, Painted painted, int timeoutMs = 10000);
    bool timedOut() const { return m_timedOut; }
    /*! The marks of the run armed last. */
    const Marks &marks() const { return m_marks; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveUp();

    QString m_name;
    QString m_nativeName;   // the top-level's QWindow, which gets the Expose
    Painted m_painted;
    QElapsedTimer m_clock;
    Marks m_marks;
    bool m_armed = false;
    bool m_timedOut = false;
    QTimer m_watchdog;
};

} // namespace WispletBench
