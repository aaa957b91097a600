// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace Wisplet {

/*! What every balloon window shares, the suggest bulb included: its kind
    (the VisibleBalloon value it stands for), top-most display, the close
    handler that reports up, and its release.

    A window is held through std::shared_ptr. When the last reference goes,
    the window is deleted at once if none of its code runs, or as soon as
    the code that runs returns: a window that closes itself from its own
    click is released when that click's handling is over, not when the host
    gets back to its event loop. Everything that enters the window's code
    from the event loop (its events, its timers, its controls' activations)
    runs inside an InUse scope, so that it is never deleted under its feet. */
class LifecycleWindow : public QWidget
{
    Q_OBJECT
public:
    ~LifecycleWindow() override;

    /*! The VisibleBalloon value this window sets while it is up. */
    std::int32_t kind() const { return m_kind; }
    /*! True from creation until the close handler ran. */
    bool isOpen() const { return m_open; }
    /*! True once the kind reported an answer (answered()). */
    bool wasAnswered() const { return m_answered; }

    /*! What screen readers are told the window is: a dialog, unless the kind
        comes up without the focus and must be announced as it appears. */
    virtual QAccessible::Role accessibleRole() const { return QAccessible::Dialog; }

    /*! Places the window beside the character, each kind in its own way. */
    virtual void MoveToAgent() = 0;
    /*! Moves the window beyond the top-left corner of the screen, keeping its
        size, until its next placement (the host hides it to move the character). */
    virtual void moveOutOfSight();
    /*! The screens changed under the window where it stands: for a while, a
        window manager that moves it is answered by a move back to where it
        was placed (MoveBack). */
    virtual void screensChanged() {}

    /*! Marks \a window busy while it lives: its release waits for the scope's end.
        Accepts any widget of the window, or none. */
    class InUse
    {
    public:
        explicit InUse(QWidget *widget);
        ~InUse();
        InUse(const InUse &) = delete;
        InUse &operator=(const InUse &) = delete;

    private:
        LifecycleWindow *m_window;
    };

    /*! A shared reference to a new window of type \a W, released as described above. */
    template<typename W, typename... Args>
    static std::shared_ptr<W> create(Args &&...args)
    {
        return std::shared_ptr<W>(new W(std::forward<Args>(args)...), &LifecycleWindow::release);
    }

Q_SIGNALS:
    /*! The window started to initialise itself: it is the visible balloon now. */
    void opened();
    /*! The close handler ran; the window shows nothing any more. */
    void closed();
    /*! The user answered: each kind emits it (a button, an option, a click on
        the bulb, the user closing a tip) before it closes itself. A window
        that closes without it closed without an answer, and the control
        tells the host so. */
    void answered();

protected:
    LifecycleWindow(const QString &objectName, std::int32_t kind);

    /*! Each kind's start of initialisation: reports the window as the visible balloon. */
    void markOpened();
    /*! The kind's own part of the close handler (timers, grabs), before closed() goes out. */
    virtual void aboutToClose() {}

    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    static void release(LifecycleWindow *window);
    void leave();

    const std::int32_t m_kind;
    int m_inUse = 0;
    bool m_released = false;
    bool m_releasePosted = false;
    bool m_open = true;
    bool m_answered = false;
};

} // namespace Wisplet
