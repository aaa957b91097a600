// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/CharacterFollower.h"
#include "framework/LifecycleWindow.h"
#include "framework/MoveBack.h"
#include "framework/Outline.h"
#include "framework/Placement.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QTimer;

namespace Wisplet {

class PictureButtonGroup;
struct BalloonSettings;

/*! What the message, form and tip windows share: the speech-balloon shape,
    placement beside the character and following it, the drag, key preview
    with the Alt-held flag and activation. */
class BalloonWindow : public LifecycleWindow
{
    Q_OBJECT
public:
    /*! How often a following balloon looks for its character (tests wait in these periods). */
    static constexpr int PositionPollMs = CharacterFollower::PositionPollMs;

    ~BalloonWindow() override;

    // Outline inputs (pixels); corner, A and F are written by each placement.
    std::int32_t miIndicePos = 0;
    std::int16_t A = 0;
    std::int16_t F = 0;
    int outlineWidth() const { return m_W; }
    int bodyHeight() const { return m_H; }

    /*! Rebuilds the region for the current W, H, corner, A and F and redraws. */
    void DibujarBalloon();
    /*! Places the window beside the character; a failure is shown and stops following. */
    void MoveToAgent() override;
    void moveOutOfSight() override;
    void screensChanged() override;
    /*! Re-places the window when the character moved since the last placement;
        a failure stops the following (and is shown unless the kind says not to). */
    void ControlarPosicion();

    /*! Shows the window and waits until it closes: modally, or modeless with a
        wait that sleeps between events. A wait the application's quit ends, or
        that cannot run after it, closes the window unanswered. Returns whether
        a button ended it. */
    bool showAndWait(bool modal);
    /*! Shows the window and activates it, and returns at once. */
    void showActivated();
    bool altHeld() const { return m_altHeld; }
    QTimer *positionTimer() const;
    QPoint lastSeenPosition() const;
    const CharacterFollower &follower() const { return *m_follower; }

    /*! Draws a bar along the body's lower edge, from \a contentLeft across
        the content's width, in \a colour, that drains as \a timeLeftMs() goes
        from \a totalMs to 0; hideCountdown() takes it away. */
    void showCountdown(std::function<int()> timeLeftMs, int totalMs, const QColor &colour, int contentLeft);
    void hideCountdown();
    /*! Where the countdown bar stands when full, in window coordinates;
        empty when the window shows none. */
    QRect countdownRect() const;

protected:
    BalloonWindow(const QString &objectName, std::int32_t kind);

    /*! Where each window's InicializarForm starts: the window becomes the
        visible balloon (markOpened), its \a buttons start afresh on the
        settings' strip, the built-in bitmap 101 when they give none; returns
        the settings the rest is built from. */
    BalloonSettings openAfresh(PictureButtonGroup &buttons);
    void setOutlineSize(int W, int H);
    void setColours(const QColor &background, const QColor &border);
    /*! Starts what the move style asks for (CharacterFollower): following
        rests while the window is hidden, until a failure or the close ends it. */
    void startFollowingIfWanted();
    /*! A press on \a widget drags the window, as on its bare surface. */
    void addDragSurface(QWidget *widget);

    /*! Where the focus goes when the window becomes active. */
    virtual void giveInitialFocus() = 0;
    /*! After a placement moved the window: redraw focus marks drawn outside paint. */
    virtual void redrawFocusMarks() {}
    /*! True once a button ended the window (the waiting entry point reads it). */
    virtual bool endedByButton() const = 0;
    /*! A failed position check ends the following without showing its message. */
    void keepPositionFailuresQuiet();

    void aboutToClose() override;
    /*! The outline as it stands: content width, body height, corner and tails. */
    Outline::Params outlineParams() const;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beginDrag(const QPointF &globalPos);
    void endDrag();
    /*! Takes corner and tail of \a r and reshapes; the window does not move. */
    void aim(const Placement::Result &r);
    /*! Where the window system really has the window, against where the last
        placement put it: the tail is aimed from there, or, where it cannot
        reach the character from there, the window goes back once. */
    void checkRealPosition();

    int m_W = 0;
    int m_H = 0;
    QColor m_background = Qt::white;
    QColor m_border = Qt::black;
    CharacterFollower *m_follower;
    std::optional<QPoint> m_placedAt;   // where the last placement moved the window
    // The last placement, while the window is where it put it or a window
    // manager moved it (a drag ends the check until the next placement).
    std::optional<Placement::Input> m_placedFor;
    std::optional<Placement::Result> m_placed;
    MoveBack m_moveBack;
    bool m_moving = false;              // inside our own move(): Qt's report, not the window system's
    std::optional<Outline::Params> m_shapedFor;   // the outline whose region the window has
    bool m_confirmPosition = false;     // until the first exposure after a show
    bool m_altHeld = false;
    bool m_keyPreview = false;
    // Our own move loop, where the window system does not drag for us.
    bool m_dragging = false;
    QList<QObject *> m_dragSurfaces;   // children of this window, gone with it
    QTimer *m_tmrCountdown;            // repaints the bar while it drains
    std::function<int()> m_countdownLeft;
    int m_countdownTotal = 0;
    int m_countdownX = 0;
    QColor m_countdownColour;
    QPointF m_dragStartGlobal;
    QPoint m_dragStartPos;
};

} // namespace Wisplet
