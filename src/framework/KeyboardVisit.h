// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace Wisplet {

/*! The keyboard's way into a balloon that never takes the focus itself (a
    tip, the bulb): while it is up, the visit key pressed anywhere else in
    the application moves the focus into it, and the same key or Escape
    moves the focus back to where it was. Closing the balloon during a visit
    gives the focus back too. */
class KeyboardVisit : public QObject
{
    Q_OBJECT
public:
    /*! \a entry names the control that takes the focus on the way in. */
    KeyboardVisit(QWidget *window, std::function<QWidget *()> entry);

    /*! \a key pressed as \a event is, keypad or not. */
    static bool matches(const QKeySequence &key, const QKeyEvent *event);

    /*! The window is up: the key works from now. */
    void start();
    /*! The window closes: the key works no more, the focus goes back. */
    void stop();

    bool isVisiting() const { return m_visiting; }
    void enter();
    void leave();

Q_SIGNALS:
    /*! The focus came into the window (true) or went back (false). */
    void visitingChanged(bool visiting);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAcceptsFocus(bool accepts);
    void setVisiting(bool visiting);

    QWidget *m_window;
    std::function<QWidget *()> m_entry;
    QPointer<QWidget> m_returnFocus;
    QPointer<QWidget> m_returnWindow;
    QKeySequence m_key;
    bool m_watching = false;
    bool m_visiting = false;
};

} // namespace Wisplet
