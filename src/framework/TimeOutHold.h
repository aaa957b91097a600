// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <optional>

class QWidget;

namespace Wisplet {

class TimeOutTimer;

/*! Holds a light balloon's time-out while the user is with it: the pointer
    over the window, or the keyboard focus in it. Nobody is made to read
    faster than the time-out allows, and what the pointer or the focus is on
    does not vanish from under it. A pointer that rests where the window came
    up is nobody reading: it holds once it has moved. The host may switch it
    off (AccessOptions). */
class TimeOutHold : public QObject
{
    Q_OBJECT
public:
    TimeOutHold(QWidget *window, TimeOutTimer *timer);

    /*! Starts watching as the window shows, reading whether holds are wanted. */
    void start();
    /*! Ends watching as the window closes. */
    void stop();

    /*! The keyboard focus came into the window (a keyboard visit) or left it.
        A window that never takes the focus itself holds it no other way. */
    void setFocusInside(bool inside);

    bool pointerOver() const { return m_pointerOver; }
    bool focusInside() const { return m_focusInside; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    bool pointerWithin() const;

    QWidget *m_window;
    TimeOutTimer *m_timer;
    std::optional<QPoint> m_restingAt;   // where the pointer stood as the window came up, until it moves
    bool m_enabled = false;
    bool m_pointerOver = false;
    bool m_focusInside = false;
};

} // namespace Wisplet
