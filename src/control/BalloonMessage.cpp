// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/Error.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"
#include "core/Conversions.h"
#include "host/MessageBox.h"
#include "host/WindowSystem.h"
#include "windows/frmBalloon.h"

#include <QLineEdit>
#include <functional>

namespace Wisplet {

namespace {
std::shared_ptr<frmBalloon> ensureMessageWindow()
{
    return basGlobales.windows.ensure<frmBalloon>([](frmBalloon *window) {
        QObject::connect(window, &frmBalloon::buttonChosen, window, [window](std::int16_t result, const QString &text) {
            basGlobales.gMsgResult = result;
            if (window->pbInput)
                basGlobales.gInputText = text;
        });
        QObject::connect(window, &frmBalloon::balloonWidthRaised, window,
                         [](std::int32_t width) { widenBalloons(basGlobales, width); });
    });
}

// One message-window request, shared by MsgBalloon and InputBalloon so that
// their paths cannot drift apart: the visible-balloon rules, the characters,
// the window's members (\a fill), its initialisation, placement, display and
// wait, and the failure path. True when a button ended the balloon. Touches
// no control after the wait: the host may destroy the control meanwhile.
bool runMessageRequest(const QString &failurePrefix, bool modal, std::shared_ptr<IAgentCtlCharacter> oAgent,
                       std::shared_ptr<IAgentCharacter> oAgentSvr, const std::function<void(frmBalloon &)> &fill)
{
    Globales &g = basGlobales;
    if (g.gVisibleBalloon > 0)
        return false;
    g.lastResult = 0;
    try {
        // Refused before anything is stored: it changes nothing, and nothing of it stays behind.
        WindowSystem::requireReachable({oAgentSvr, oAgent});
        closeLightBalloons();
        g.gAgent = oAgent;
        g.gAgentSvr = oAgentSvr;
        std::shared_ptr<frmBalloon> window = ensureMessageWindow();
        fill(*window);
        window->InicializarForm();
        window->MoveToAgent();
        const bool pressed = window->showAndWait(modal);
        // Nothing of the window runs any more: released here, not when the host's loop next turns.
        window.reset();
        oAgent.reset();
        oAgentSvr.reset();
        g.gAgent.reset();
        g.gAgentSvr.reset();
        return pressed;
    } catch (const Error &e) {
        // The window stays as it is, and so do the characters: the next request
        // overwrites them and reuses the window if it is still there.
        MessageBox::reportError(failurePrefix, e);
        g.gVisibleBalloon = wpNoneVisible;
        return false;
    }
}
} // namespace

std::int32_t Balloon::MsgBalloon(const QString &Prompt, std::int32_t Buttons, const QString &Title,
                                 std::shared_ptr<IAgentCtlCharacter> oAgent, std::shared_ptr<IAgentCharacter> oAgentSvr)
{
    const bool pressed = runMessageRequest(QStringLiteral("Error [MsgBalloon()]: "), showsModal(*d), std::move(oAgent),
                                           std::move(oAgentSvr), [&](frmBalloon &window) {
                                               window.psMsg = Prompt;
                                               window.piButtons = Conversions::toInt16(Buttons);
                                               window.psTitulo = Title;
                                               // A window kept by an earlier failure may still be in input mode.
                                               window.pbInput = false;
                                           });
    // A balloon closed by teardown has no button: its result is the neutral one,
    // not whatever an earlier balloon left behind.
    if (pressed)
        basGlobales.lastResult = basGlobales.gMsgResult;
    return pressed ? std::int32_t(basGlobales.gMsgResult) : 0;
}

QString Balloon::InputBalloon(const QString &Prompt, const QString &Title, const QString &Default,
                              std::shared_ptr<IAgentCtlCharacter> oAgent, std::shared_ptr<IAgentCharacter> oAgentSvr)
{
    const bool pressed = runMessageRequest(QStringLiteral("Error [InputBalloon()]: "), showsModal(*d), std::move(oAgent),
                                           std::move(oAgentSvr), [&](frmBalloon &window) {
                                               window.psTitulo = Title;
                                               window.psMsg = Prompt;
                                               window.piButtons = wpOKCancel;
                                               window.txtInput()->setText(Default);
                                               window.pbInput = true;
                                           });
    if (pressed)
        basGlobales.lastResult = basGlobales.gMsgResult;
    return pressed && basGlobales.gMsgResult == wpOK ? basGlobales.gInputText : QString();
}

} // namespace Wisplet
