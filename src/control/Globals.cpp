// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "control/Globals_p.h"

#include "control/Balloon_p.h"
#include "framework/WindowContext.h"
#include "model/FormHost.h"

namespace Wisplet {

namespace {
// The windows read the shared settings and the character through this.
class SharedStateContext : public WindowContext
{
public:
    // Returns a copy, so a later change to the shared state does not reach a caller that already
    // holds one. The URL strings and Style are left out. A new setting the windows need must be
    // copied here too.
    BalloonSettings settings() const override
    {
        const Globales &g = basGlobales;
        BalloonSettings s;
        s.balloonWidth = g.gBalloonWidth;
        s.font = g.gFont;
        s.buttonPicture = g.gButtonPicture;
        s.optionPicture = g.gOptionPicture;
        s.iconPicture = g.gIconPicture;
        s.suggestPicture = g.gSuggestPicture;
        s.linkMouseIcon = g.gLinkMouseIcon;
        s.foreColor = g.gForeColor;
        s.backColor = g.gBackColor;
        s.lineColor = g.gLineColor;
        s.borderColor = g.gBorderColor;
        s.maskColor = g.gMaskColor;
        s.textBoxBColor = g.gTextBoxBColor;
        s.userMove = g.gUserMove;
        s.borderFocus = g.gBorderFocus;
        s.buttonsCaptions = g.gButtonsCaptions;
        s.moveStyle = g.gMoveStyle;
        s.distanceX = g.gBalloonDistanceX;
        s.distanceY = g.gBalloonDistanceY;
        return s;
    }

    CharacterSource::Sources character() const override
    {
        const Globales &g = basGlobales;
        // Filled by position: the server character comes before the control character, then left,
        // top and width.
        return {g.gAgentSvr, g.gAgent, g.gCharacterLeft, g.gCharacterTop, g.gCharacterWidth};
    }
};
} // namespace

Globales &globals()
{
    static Globales instance;
    static SharedStateContext context;
    // The comma expression runs both installs once, before the first caller gets the state.
    // Neither may call globals() again: re-entering a static that is still being initialised is
    // undefined behaviour.
    static const bool installed = (WindowContext::install(&context), FormHost::install(&sharedFormHost()), true);
    Q_UNUSED(installed);
    return instance;
}

} // namespace Wisplet
