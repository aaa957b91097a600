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
    wpArrowLeft = 0,
    wpArrowRight = 1,
    wpArrowDownL = 2,
    wpArrowDownR = 3,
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
    wpOKOnly = 0,
    wpOKCancel = 1,
    wpAbortRetryIgnore = 2,
    wpYesNoCancel = 3,
    wpYesNo = 4,
    wpRetryCancel = 5,
    wpCritical = 16,
    wpQuestion = 32,
    wpExclamation = 48,
    wpInformation = 64,
    wpCustom = 80,
};
Q_ENUM_NS(BalloonStyle)

/*! \brief How MsgBalloon and InputBalloon wait (the Style property). */
enum BalloonModeStyle : std::int32_t {
    wpNoFullModal = 0,
    wpModal = 1,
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
    wpTipNone = -1,
    wpTipOKOnly = 0,
};
Q_ENUM_NS(TipButtonStyle)

/*! \brief How balloons react when the character moves (the MoveStyle property). */
enum MoveStyleConstants : std::int32_t {
    wpMoveManual = 0,
    wpMoveHiding = 1,
    wpMoveFollowing = 2,
};
Q_ENUM_NS(MoveStyleConstants)

/*! \brief Which kind of balloon is on the screen. Positive values block new balloons. */
enum VisibleBalloon : std::int32_t {
    wpNoneVisible = 0,
    wpMsgBalloonVisible = 1,
    wpFormBalloonVisible = 2,
    wpSuggestVisible = -1,
    wpTipBalloonVisible = -2,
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
    wpNone = 0,
    wpIconCritical = 11,
    wpIconQuestion = 12,
    wpIconExclamation = 13,
    wpIconInformation = 14,
    wpIconCustom = 80,
};
Q_ENUM_NS(IconConstants)

/*! \brief Modal or modeless display of the form balloon. */
enum ShowStyleConstants : std::int32_t {
    wpModeless = 0,
    wpModalForm = 1,
};
Q_ENUM_NS(ShowStyleConstants)

} // namespace Wisplet
