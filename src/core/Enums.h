// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <QObject>
#include <cstdint>

/*! \file Enums.h
    \brief The published enumerations. Every argument or property typed with
    one of them takes any 32-bit value, so sums such as wpYesNo + wpQuestion
    are written as they stand. */
namespace Wisplet {
Q_NAMESPACE_EXPORT(WISPLET_EXPORT)

/*! \brief Corner of a balloon that carries the arrow pointing at the character. */
enum BIndiceConstants : std::int32_t {
    wpArrowLeft = 0, //!< tail on the left side, pointing left
    wpArrowRight = 1, //!< tail on the right side, pointing right
    wpArrowDownL = 2, //!< tail on the bottom edge, its vertical side on the left
    wpArrowDownR = 3, //!< tail on the bottom edge, its vertical side on the right
};
Q_ENUM_NS(BIndiceConstants)

/*! \brief The button that ended a message or input balloon; also its position in ButtonsCaptions. */
enum MsgBalloonResult : std::int32_t {
    wpOK = 1,
    wpCancel = 2,
    wpAbort = 3,
    wpRetry = 4,
    wpIgnore = 5,
    wpYes = 6,
    wpNo = 7,
};
Q_ENUM_NS(MsgBalloonResult)

/*! \brief The Buttons argument of MsgBalloon: one button set plus one icon code. */
enum BalloonStyle : std::int32_t {
    wpOKOnly = 0, //!< OK
    wpOKCancel = 1, //!< OK, Cancel
    wpAbortRetryIgnore = 2, //!< Abort, Retry, Ignore
    wpYesNoCancel = 3, //!< Yes, No, Cancel
    wpYesNo = 4, //!< Yes, No
    wpRetryCancel = 5, //!< Retry, Cancel
    wpCritical = 16, //!< built-in icon 11, critical
    wpQuestion = 32, //!< built-in icon 12, question
    wpExclamation = 48, //!< built-in icon 13, exclamation
    wpInformation = 64, //!< built-in icon 14, information
    wpCustom = 80, //!< the IconPicture property
};
Q_ENUM_NS(BalloonStyle)

/*! \brief How MsgBalloon and InputBalloon wait (the Style property). */
enum BalloonModeStyle : std::int32_t {
    wpNoFullModal = 0, //!< shown modeless; the call waits, letting the host's events run, until a button is pressed
    wpModal = 1, //!< shown modally; the call returns when the balloon closes (the default)
};
Q_ENUM_NS(BalloonModeStyle)

/*! \brief The face a picture button shows. */
enum ButtonState : std::int32_t {
    Flat = 0,
    Up = 1,
    Down = 2,
    Disabled = 3,
};
Q_ENUM_NS(ButtonState)

/*! \brief Whether a tip balloon has an OK button. */
enum TipButtonStyle : std::int32_t {
    wpTipNone = -1, //!< no button
    wpTipOKOnly = 0, //!< an OK button
};
Q_ENUM_NS(TipButtonStyle)

/*! \brief How balloons react when the character moves (the MoveStyle property). */
enum MoveStyleConstants : std::int32_t {
    wpMoveManual = 0, //!< balloons stay where they were placed
    wpMoveHiding = 1, //!< the host calls HideBalloonToMove() and MoveBalloonToCharacter() around a move
    wpMoveFollowing = 2, //!< balloons follow the character by themselves (the default)
};
Q_ENUM_NS(MoveStyleConstants)

/*! \brief Which kind of balloon is on the screen. Positive values block new balloons;
    a new message, input, form or tip request closes a negative one. */
enum VisibleBalloon : std::int32_t {
    wpNoneVisible = 0, //!< none
    wpMsgBalloonVisible = 1, //!< a message or input balloon
    wpFormBalloonVisible = 2, //!< a form balloon
    wpSuggestVisible = -1, //!< the suggest indicator
    wpTipBalloonVisible = -2, //!< a tip balloon
};
Q_ENUM_NS(VisibleBalloon)

/*! \brief State of the tip balloon's check box as reported by OnTipClose. */
enum BlnCheckBoxConstants : std::int32_t {
    wpUnchecked = 0,
    wpChecked = 1,
};
Q_ENUM_NS(BlnCheckBoxConstants)

/*! \brief The form balloon's icon; 11 to 14 are also the built-in icon identifiers. */
enum IconConstants : std::int32_t {
    wpNone = 0, //!< no icon (the default)
    wpIconCritical = 11,
    wpIconQuestion = 12,
    wpIconExclamation = 13,
    wpIconInformation = 14,
    wpIconCustom = 80, //!< the IconPicture property
};
Q_ENUM_NS(IconConstants)

/*! \brief Modal or modeless display of the form balloon. */
enum ShowStyleConstants : std::int32_t {
    wpModeless = 0, //!< ShowFormBalloon() returns at once
    wpModalForm = 1, //!< ShowFormBalloon() returns when the form closes (the default)
};
Q_ENUM_NS(ShowStyleConstants)

} // namespace Wisplet
