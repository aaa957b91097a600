// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Enums.h>

#include "framework/LifecycleWindow.h"
#include "framework/MoveBack.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>

class QTimer;

namespace Wisplet {

class CharacterFollower;
class KeyboardVisit;
class TimeOutHold;
class TimeOutTimer;
class TransparentCtl;

/*! The suggest bulb: a picture in a window of exactly its shape beside the
    character, shown without taking the activation, following the character
    in the following move style. A press on the picture closes it and reports
    clicked(); its time-out or a close from outside ends it silently. */
class frmSuggest : public LifecycleWindow
{
    Q_OBJECT
public:
    static constexpr std::int32_t Kind = wpSuggestVisible;
    /*! The accessible name of the bulb. */
    static QString accessibleBulbName();

    ~frmSuggest() override;

    std::int16_t pIDSuggest = 0;

    /*! Becomes the visible balloon, takes the mask colour and the picture
        (the built-in bulb when the setting holds none), places itself and
        shows without activation; follows the character in the following style.
        A failure of the picture goes back to the caller. */
    void InicializarForm();
    /*! Places the bulb beside the character; a failure is shown and stops following. */
    void MoveToAgent() override;
    void moveOutOfSight() override;
    void screensChanged() override;
    /*! Places the bulb again when the character moved since the last placement. */
    void ControlarPosicion();
    /*! What a press on the picture does: closes the bulb, then reports clicked(). */
    void Click();

    /*! Sets the time-out in milliseconds (see TimeOutTimer::setTimeOut); it counts from now. */
    void setTimeOut(float TimeOut);
    /*! True once InicializarForm started: the bulb became the visible balloon,
        and the characters stored for it are its own. */
    bool initialised() const { return m_initialised; }

    TransparentCtl *tntTransparent() const { return m_tntTransparent; }
    QTimer *positionTimer() const;
    TimeOutTimer *timeOutTimer() const;
    /*! The keyboard's way in and out (the visit key, Escape). */
    KeyboardVisit *keyboardVisit() const { return m_visit; }
    QPoint lastSeenPosition() const;
    const CharacterFollower &follower() const { return *m_follower; }

Q_SIGNALS:
    /*! The user pressed the picture; the bulb is closed by now. */
    void clicked(std::int16_t IDSuggest);

protected:
    void aboutToClose() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }

private:
    friend class LifecycleWindow;
    frmSuggest();

    TransparentCtl *m_tntTransparent;
    CharacterFollower *m_follower;
    TimeOutTimer *m_tmrTOut;
    TimeOutHold *m_hold;
    KeyboardVisit *m_visit;
    bool m_initialised = false;
    bool m_capped = false;             // its picture was scaled down to the screen
    std::optional<QPoint> m_placedAt;  // where the last placement put it
    MoveBack m_moveBack;
};

} // namespace Wisplet
