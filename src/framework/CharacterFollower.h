// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <memory>

class QTimer;

namespace Wisplet {

class CharacterWatch;
class Error;
class LifecycleWindow;

/*! How every balloon window, the bulb included, keeps to its character.

    In the following style the window is placed again (its MoveToAgent())
    whenever the character's left or top differs from the last placement's:
    looked at on every tick of tmrPos, and at once when the character's own
    events say it may have moved (CharacterWatch). All the events of one turn
    of the event loop make one look. A character without events (a server
    character, a host's own object, a stored position) is only ticked.

    In the hiding style a character that is another program's window, which
    no host can hide the balloon for, hides the balloon while it moves and
    has it placed again once it has been still for StillMs.

    When the screens change so that the window no longer shows where it
    showed (a monitor went, a screen shrank), it is placed again, whatever
    the move style: beside its character, on a screen that remains.

    A drag of the window by the user holds every placement until the button
    is let go; the balloon then stays where it was dropped, and the
    character's next move brings it back. A failure to read the character
    ends it all and is reported with its detail. */
class CharacterFollower : public QObject
{
    Q_OBJECT
public:
    /*! How often the character is looked at without events (tests wait in these periods). */
    static constexpr int PositionPollMs = 800;
    /*! How long another program's window stays still before a hidden balloon comes back. */
    static constexpr int StillMs = 300;

    /*! Follows for \a window, placing it by its MoveToAgent(); makes its tmrPos. */
    explicit CharacterFollower(LifecycleWindow *window);
    ~CharacterFollower() override;

    /*! At the window's initialisation: reads the move style and starts what it asks for. */
    void start();
    /*! At the close: nothing is followed any more. */
    void stop();

    /*! Each placement tells where it read the character. */
    void placedFor(QPoint characterTopLeft) { m_lastSeen = characterTopLeft; }
    /*! A placement failed with \a error: following ends, and the failure is reported. */
    void placementFailed(const Error &error);
    /*! Places the window again if the character moved since the last placement. */
    void check();
    /*! The user started to drag the window. */
    void dragStarted();
    /*! The user let go of the window, if the follower has not seen it yet. */
    void dragEnded();
    /*! Whether a failed check is reported (either way it ends the following). */
    void setReportsCheckFailures(bool reports) { m_reportsCheckFailures = reports; }

    QTimer *timer() const { return m_tmrPos; }
    QPoint lastSeen() const { return m_lastSeen; }
    /*! True while the move style's work runs: no failure and no close ended it. */
    bool isActive() const { return m_active; }
    /*! True while the hiding style keeps the balloon out of sight. */
    bool isHiding() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void characterChanged();
    void screensChanged(const QList<QRect> &before, const QList<QRect> &after);
    void checkFailed(const Error &error);
    void end();
    void pollDrag();

    LifecycleWindow *const m_window;
    QTimer *const m_tmrPos;
    QTimer *const m_still;       // the hiding style's wait for a still character
    QTimer *const m_dragPoll;    // runs only while a drag is held
    std::unique_ptr<CharacterWatch> m_watch;
    QPoint m_lastSeen;
    std::int32_t m_moveStyle = 0;
    bool m_active = false;
    bool m_shown = true;         // a hidden window follows nothing until it is shown again
    bool m_checkPosted = false;
    bool m_dragging = false;
    bool m_reportsCheckFailures = true;
};

} // namespace Wisplet
