// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/Error.h>

#include "control/Globals_p.h"
#include "host/MessageBox.h"
#include "host/WindowSystem.h"
#include "windows/frmSuggest.h"

namespace Wisplet {

namespace {
std::shared_ptr<frmSuggest> ensureSuggestWindow()
{
    return basGlobales.windows.ensure<frmSuggest>([](frmSuggest *window) {
        QObject::connect(window, &frmSuggest::clicked, window, [](std::int16_t id) {
            if (Balloon *control = basGlobales.gBalloonControl)
                control->RaiseSuggestClick(id);
        });
        // The bulb's characters end with it, however it ends. A bulb whose
        // request failed before it opened has none: those stored now may be
        // the message balloon's that is up meanwhile.
        QObject::connect(window, &LifecycleWindow::closed, window, [window] {
            if (!window->initialised())
                return;
            basGlobales.gAgent.reset();
            basGlobales.gAgentSvr.reset();
        });
    });
}
} // namespace

void Balloon::Suggest(std::int16_t IDSuggest, float TimeOut, std::shared_ptr<IAgentCtlCharacter> oAgent,
                      std::shared_ptr<IAgentCharacter> oAgentSvr)
{
    Globales &g = basGlobales;
    // Any balloon up, a bulb (or one left hidden by a failure) included, keeps it away.
    if (g.gVisibleBalloon != wpNoneVisible)
        return;
    try {
        // Refused before anything is stored: nothing of this call stays behind.
        WindowSystem::requireReachable({oAgentSvr, oAgent});
        g.gAgent = std::move(oAgent);
        g.gAgentSvr = std::move(oAgentSvr);
        const std::shared_ptr<frmSuggest> window = ensureSuggestWindow();
        window->pIDSuggest = IDSuggest;
        window->setTimeOut(TimeOut);
        window->InicializarForm();
    } catch (const Error &e) {
        // The state stays as it is, see TipBalloon().
        MessageBox::reportError(QStringLiteral("Error [Suggest()]: "), e);
    }
}

void Balloon::HideSuggest()
{
    if (basGlobales.windows.find(wpSuggestVisible))
        basGlobales.windows.close(wpSuggestVisible);
}

void Balloon::RaiseSuggestClick(std::int16_t IDSuggest)
{
    Q_EMIT OnSuggestClick(IDSuggest);
}

} // namespace Wisplet
