// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// The process-wide shared state: every Balloon control in the process reads
// and writes these fields, and the balloon windows read the settings from here
// when they initialise. Everything runs on the UI thread; there are no locks.

#include <Wisplet/Character.h>
#include <Wisplet/Enums.h>

#include "control/WindowRegistry.h"
#include "host/SystemColours.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

class Balloon;
class clsFrmBalloon;

// Keep in step with the defaults table of tst_Persistence.
namespace Defaults {
constexpr std::int32_t BalloonWidth = 200;
constexpr std::uint32_t ForeColor = 0x00000000;
constexpr std::uint32_t BackColor = 0x00E1FFFF;
constexpr std::uint32_t LineColor = 0x00E0E0E0;
constexpr std::uint32_t BorderColor = 0x00000000;
constexpr std::uint32_t MaskColor = 0x00FF0000;
constexpr std::uint32_t TextBoxBColor = 0x80000005;
constexpr bool UserMove = true;
constexpr bool BorderFocus = true;
constexpr std::int32_t Style = wpModal;
constexpr std::int32_t MoveStyle = wpMoveFollowing;
constexpr std::int16_t BalloonDistanceX = 0;
constexpr std::int16_t BalloonDistanceY = 0;
inline QString ButtonsCaptions() { return QStringLiteral("&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No"); }
} // namespace Defaults

struct Globales {
    std::int32_t gVisibleBalloon = wpNoneVisible;
    std::int16_t gMsgResult = 0;
    QString gInputText;
    std::shared_ptr<IAgentCtlCharacter> gAgent;
    std::shared_ptr<IAgentCharacter> gAgentSvr;
    std::int16_t gCharacterLeft = 0;
    std::int16_t gCharacterTop = 0;
    std::int16_t gCharacterWidth = 0;
    QPointer<Balloon> gBalloonControl;
    std::shared_ptr<clsFrmBalloon> gFormBalloon;

    // One field per persistent property except Style, which each control holds.
    std::int32_t gBalloonWidth = 0;
    QPixmap gButtonPicture;
    QString gURLButtonPicture;
    QPixmap gOptionPicture;
    QString gURLOptionPicture;
    QPixmap gSuggestPicture;
    QString gURLSuggestPicture;
    QFont gFont;
    std::uint32_t gForeColor = 0;
    std::uint32_t gBackColor = 0;
    std::uint32_t gLineColor = 0;
    std::uint32_t gBorderColor = 0;
    std::uint32_t gMaskColor = 0;
    bool gUserMove = false;
    QString gButtonsCaptions;
    QPixmap gIconPicture;
    QString gURLIconPicture;
    bool gBorderFocus = false;
    QPixmap gLinkMouseIcon;
    std::uint32_t gTextBoxBColor = 0;
    std::int32_t gMoveStyle = 0;
    std::int16_t gBalloonDistanceX = 0;
    std::int16_t gBalloonDistanceY = 0;

    // What Balloon::lastResult() reports: the button that ended the last
    // message or input request that went ahead, 0 when none did.
    std::int32_t lastResult = 0;

    // The single window of each kind, by VisibleBalloon value.
    WindowRegistry windows;
};

/*! The one set of shared fields of the process, created zeroed on first use
    (lazily: pictures and fonts need the application object). */
Globales &globals();
#define basGlobales (::Wisplet::globals())

} // namespace Wisplet
