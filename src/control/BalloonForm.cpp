// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"
#include "host/MessageBox.h"
#include "host/WindowSystem.h"
#include "model/FormHost.h"
#include "windows/frmFormBalloon.h"

#include <utility>

namespace Wisplet {

namespace {
// The form object's way to the shared state and the form window, and the
// end of a click in that window.
class SharedStateFormHost : public FormHost
{
public:
    std::int32_t visibleBalloon() const override { return basGlobales.gVisibleBalloon; }

    void showForm(const FormContent &content, bool modal, std::weak_ptr<clsFrmBalloon> form) override
    {
        // Shown directly while a form is up, the new one takes its place; an
        // object shown again keeps the collections it is shown with.
        if (basGlobales.windows.find(wpFormBalloonVisible)) {
            if (!m_shown.owner_before(form) && !form.owner_before(m_shown))
                m_shown.reset();
            basGlobales.windows.close(wpFormBalloonVisible);
        }
        m_shown = std::move(form);
        const std::shared_ptr<frmFormBalloon> window = ensureWindow();
        window->InicializarForm(content);
        window->MoveToAgent();
        window->showForm(modal);
    }

    void closeForm() override { basGlobales.windows.close(wpFormBalloonVisible); }

    void clearVisibleBalloon() override { basGlobales.gVisibleBalloon = wpNoneVisible; }

    void releaseCharacters() override
    {
        basGlobales.gAgentSvr.reset();
        basGlobales.gAgent.reset();
    }

private:
    std::shared_ptr<frmFormBalloon> ensureWindow()
    {
        return basGlobales.windows.ensure<frmFormBalloon>([this](frmFormBalloon *window) {
            QObject::connect(window, &frmFormBalloon::optionChosen, window,
                             [this, window](std::int16_t index, const QString &text) {
                                 finishClick(window, true, index, text);
                             });
            QObject::connect(window, &frmFormBalloon::buttonChosen, window,
                             [this, window](std::int16_t index, const QString &text) {
                                 finishClick(window, false, index, text);
                             });
            QObject::connect(window, &frmFormBalloon::balloonWidthRaised, window,
                             [](std::int32_t width) { widenBalloons(basGlobales, width); });
            QObject::connect(window, &frmFormBalloon::titleDefaulted, window, [this](const QString &title) {
                if (const std::shared_ptr<clsFrmBalloon> form = m_shown.lock())
                    form->setTitle(title);
            });
            QObject::connect(window, &LifecycleWindow::closed, window, [this] { endShown(); });
        });
    }

    // Every end of a form passes here, however it came about (an option or a
    // button, Hide, closeBalloon(), the window manager, the control's end):
    // the object it showed starts the next form with empty collections.
    void endShown()
    {
        if (const std::shared_ptr<clsFrmBalloon> form = std::exchange(m_shown, {}).lock())
            form->UnloadForm();
    }

    // The outcome goes into the object the window showed; then the window
    // closes, which empties the collections, and the characters are let go, so that
    // the host's handler finds no balloon up and may start the next one.
    void finishClick(frmFormBalloon *window, bool option, std::int16_t index, const QString &text)
    {
        if (const std::shared_ptr<clsFrmBalloon> form = m_shown.lock()) {
            form->setOptionPressed(option ? index : std::int16_t(0));
            form->setButtonPressed(option ? std::int16_t(0) : index);
            form->setTBoxText(text);
        }
        window->close();   // empties the collections (endShown)
        releaseCharacters();
        if (Balloon *control = basGlobales.gBalloonControl) {
            if (option)
                control->RaiseFrmBlnOptionClick(index, text);
            else
                control->RaiseFrmBlnButtonClick(index, text);
        }
    }

    std::weak_ptr<clsFrmBalloon> m_shown;   // the object the form window shows
};
} // namespace

FormHost &sharedFormHost()
{
    static SharedStateFormHost host;
    return host;
}

QVariant Balloon::ShowFormBalloon(std::shared_ptr<IAgentCtlCharacter> oAgent, std::shared_ptr<IAgentCharacter> oAgentSvr)
{
    Globales &g = basGlobales;
    if (g.gVisibleBalloon > 0)
        return QVariant();
    try {
        // Refused before anything is stored: it changes nothing, and nothing of it stays behind.
        WindowSystem::requireReachable({oAgentSvr, oAgent});
        closeLightBalloons();
        g.gAgent = oAgent;
        g.gAgentSvr = oAgentSvr;
        // Held here: the host may drop the object, or this control, while a modal form waits.
        const std::shared_ptr<clsFrmBalloon> form = FormBalloon();
        form->Show(std::move(oAgent), std::move(oAgentSvr));
    } catch (const Error &e) {
        MessageBox::reportError(QStringLiteral("Error [ShowFormBalloon()]: "), e);
        g.gVisibleBalloon = wpNoneVisible;
    }
    // The characters stay stored: the window follows them until it closes.
    return QVariant();
}

void Balloon::RaiseFrmBlnOptionClick(std::int16_t Index, QString TBoxText)
{
    Q_EMIT OnFrmBlnOptionClick(Index, TBoxText);
}

void Balloon::RaiseFrmBlnButtonClick(std::int16_t Index, QString TBoxText)
{
    Q_EMIT OnFrmBlnButtonClick(Index, TBoxText);
}

} // namespace Wisplet
