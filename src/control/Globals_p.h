// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// The process-wide shared state: every Balloon control in the process reads
// and writes these fields, the shared settings of control/Settings_p.h among
// them, and the balloon windows read the settings from here when they
// initialise. Everything runs on the UI thread; there are no locks.

#include <Wisplet/Character.h>
#include <Wisplet/Enums.h>

#include "control/Settings_p.h"
#include "control/WindowRegistry.h"
#include "framework/WindowContext.h"
#include "host/SystemColours.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

class Balloon;
class clsFrmBalloon;

struct Globales : SharedSettingFields {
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
    // The object a control's end let go of: while a host still holds it,
    // it stays the form balloon every control shows.
    std::weak_ptr<clsFrmBalloon> gFormBalloonLetGo;

    // What Balloon::lastResult() reports: the button that ended the last
    // message or input request that went ahead, 0 when none did.
    std::int32_t lastResult = 0;

    // Set by the host at run time for the whole process; never stored.
    AccessOptions access;

    // The single window of each kind, by VisibleBalloon value.
    WindowRegistry windows;
};

/*! The one set of shared fields of the process, created zeroed on first use
    (lazily: pictures and fonts need the application object). */
Globales &globals();
#define basGlobales (::Wisplet::globals())

} // namespace Wisplet
