// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "control/Globals_p.h"

#include "control/Balloon_p.h"
#include "framework/WindowContext.h"
#include "model/FormHost.h"

namespace Wisplet {

namespace {
// Builds the shared state on first use and lets the balloon windows read it through an installed
// context. Each settings() call fills a new BalloonSettings from the current shared fields, so a
// later change shows only in a later call.
template<class T>
void copyToWindow(BalloonSettings &settings, T BalloonSettings::*member, const T &value)
{
    settings.*member = value;
}

// Chosen when a setting's Window entry is nullptr, as for URLButtonPicture: no window member
// exists to copy into.
template<class T>
void copyToWindow(BalloonSettings &, std::nullptr_t, const T &)
{
}

// The windows read the shared settings and the character through this.
class SharedStateContext : public WindowContext
{
public:
    BalloonSettings settings() const override
    {
        const Globales &g = basGlobales;
        BalloonSettings s;
#define WISPLET_WINDOW_COPY_Shared(Name, Window) copyToWindow(s, Window, g.g##Name);
// Expands to nothing because the shared state has no field for a control's own setting, such as
// Style.
#define WISPLET_WINDOW_COPY_Control(Name, Window)
#define WISPLET_WINDOW_COPY(Owner, Kind, Type, Name, Default, Window) WISPLET_WINDOW_COPY_##Owner(Name, Window)
        WISPLET_SETTINGS(WISPLET_WINDOW_COPY)
#undef WISPLET_WINDOW_COPY
#undef WISPLET_WINDOW_COPY_Control
#undef WISPLET_WINDOW_COPY_Shared
        return s;
    }

    CharacterSource::Sources character() const override
    {
        const Globales &g = basGlobales;
        return {g.gAgentSvr, g.gAgent, g.gCharacterLeft, g.gCharacterTop, g.gCharacterWidth};
    }

    AccessOptions accessOptions() const override
    {
        return basGlobales.access;
    }
};
} // namespace

Globales &globals()
{
    static Globales instance;
    static SharedStateContext context;
    // The static's initialiser runs both installs once, before any caller gets the state.
    static const bool installed = (WindowContext::install(&context), FormHost::install(&sharedFormHost()), true);
    Q_UNUSED(installed);
    return instance;
}

} // namespace Wisplet
