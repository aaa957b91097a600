// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Enums.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <functional>

class QWidget;

namespace Wisplet {

/*! The pointer, focus and key machine of the picture controls of one window:
    which face the current control shows, the emulated mouse capture and the
    one activation. Subclasses say how a face and a focus mark are shown and
    which area counts as inside; the picture buttons are one, the form
    window's option bullets another. */
class ButtonStateMachine : public QObject
{
    Q_OBJECT
public:
    ~ButtonStateMachine() override;

    int currentButton() const { return m_current; }
    int focusedButton() const { return m_focused; }
    /*! The ButtonState drawn last, or -1 when nothing was drawn since the reset. */
    int drawnFace() const { return m_drawnFace; }
    bool leftHeld() const { return m_leftHeld; }
    bool isInside() const { return m_inside; }
    /*! The captured flag: the machine watches the pointer for the capture target. */
    bool hasCapture() const { return m_captured; }
    /*! True once a control was activated; the machine then ignores everything. */
    bool isActivated() const { return m_activated; }

    /*! The window's Alt-held flag; without one only access keys count as presses. */
    void setAltHeldProvider(std::function<bool()> altHeld);

    /*! Back to the initial state: no focus, no drawn face, no capture, ready
        to activate again. The window calls it when it initialises. */
    void resetState();

    /*! Shows \a face on the current control; the drawn face is one value per window. */
    void drawState(ButtonState face);
    /*! Redraws the focus mark of the focused control, if any (after a move of the window). */
    void drawFocusOfFocused();

    // What the controls report; positions are in control \a index's coordinates.
    void pointerMoved(int index, QPointF position, Qt::MouseButtons buttons);
    void pressed(int index, Qt::MouseButton button);
    void released(int index, Qt::MouseButton button);
    void clicked(int index);
    void focusGained(int index, Qt::FocusReason reason);
    void focusLost(int index);
    /*! True when the key was used (Enter on the focused control). */
    bool keyPressed(int index, int key);
    /*! The control of \a index, or nullptr past the last (the arrow keys walk them). */
    QWidget *controlAt(int index) const { return control(index); }

Q_SIGNALS:
    /*! Control \a index was activated; emitted at most once until resetState().
        The receiver may close the window and drop it: a LifecycleWindow stays
        alive until the event that activated has been delivered. */
    void activated(int index);

protected:
    explicit ButtonStateMachine(QWidget *window);

    virtual void showFace(int index, ButtonState face) = 0;
    /*! Draws (\a shown) or wipes the focus mark of control \a index. */
    virtual void showFocus(int index, bool shown) = 0;
    /*! The widget whose top-left corner the inside area starts from. */
    virtual QWidget *control(int index) const = 0;
    /*! Size of the area that counts as inside, both bounds included. */
    virtual QSizeF area(int index) const = 0;
    /*! Whether \a widget reports its own moves for control \a index (the
        control and its children by default), so the capture leaves them alone. */
    virtual bool reportsOwnMoves(int index, const QWidget *widget) const;
    /*! Called by resetState() after the state went back to its start. */
    virtual void stateWasReset() {}

    QWidget *window() const { return m_window; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void capture(int index);
    void releaseCapture();
    void activate(int index);

    QPointer<QWidget> m_window;
    std::function<bool()> m_altHeld;
    int m_current = 0;
    int m_focused = -1;
    int m_drawnFace = -1;
    bool m_leftHeld = false;
    bool m_inside = false;
    bool m_captured = false;
    bool m_filtering = false;
    bool m_activated = false;
    int m_captureTarget = -1;
};

} // namespace Wisplet
