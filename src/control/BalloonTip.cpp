// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/Error.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"
#include "core/Conversions.h"
#include "host/MessageBox.h"
#include "windows/frmTipBalloon.h"

namespace Wisplet {

namespace {
std::shared_ptr<frmTipBalloon> ensureTipWindow()
{
    return basGlobales.windows.ensure<frmTipBalloon>([](frmTipBalloon *window) {
        // Raised on the control created last, whichever control opened the tip.
        QObject::connect(window, &frmTipBalloon::closedByUser, window, [](std::int16_t id, std::int16_t value) {
            if (Balloon *control = basGlobales.gBalloonControl)
                control->RaiseTipClose(id, value);
        });
        // The tip's characters end with it, however it ends (the registry
        // resets the state after this); a tip that never opened has none.
        QObject::connect(window, &LifecycleWindow::closed, window, [] {
            if (basGlobales.gVisibleBalloon != wpTipBalloonVisible)
                return;
            basGlobales.gAgent.reset();
            basGlobales.gAgentSvr.reset();
        });
    });
}
} // namespace

void Balloon::TipBalloon(const QString &Tip, std::int16_t IDTip, bool Button, const QString &ChkBoxText, float TimeOut,
                         std::int16_t TipWidth, std::shared_ptr<IAgentCtlCharacter> oAgent,
                         std::shared_ptr<IAgentCharacter> oAgentSvr)
{
    Globales &g = basGlobales;
    if (g.gVisibleBalloon > 0)
        return;
    try {
        // A tip or a bulb that is up gives way, a failed one left hidden included.
        closeLightBalloons();
        g.gAgent = std::move(oAgent);
        g.gAgentSvr = std::move(oAgentSvr);
        const std::shared_ptr<frmTipBalloon> window = ensureTipWindow();
        window->psMsg = Tip;
        window->piIDTip = IDTip;
        window->piButtons = Button ? wpTipOKOnly : wpTipNone;
        window->psChkBoxText = ChkBoxText;
        window->setTimeOut(TimeOut);
        window->piTipWidth = TipWidth != 0 ? TipWidth : Conversions::toInt16(defaultTipWidth(g));
        window->InicializarForm();   // placed beside the character before it shows
    } catch (const Error &e) {
        // The state stays as it is: a window that failed before it opened is
        // reused by the next request; one that failed after waits hidden for
        // the next request or HideTipBalloon to close it. The characters stay too.
        MessageBox::reportError(QStringLiteral("Error [TipBalloon()]: "), e);
    }
}

void Balloon::HideTipBalloon()
{
    if (basGlobales.windows.find(wpTipBalloonVisible))
        basGlobales.windows.close(wpTipBalloonVisible);
}

void Balloon::RaiseTipClose(std::int16_t IDTip, std::int16_t CheckBoxValue)
{
    Q_EMIT OnTipClose(IDTip, CheckBoxValue);
}

} // namespace Wisplet
