// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/Mirror.h"
#include "windows/TipLayout.h"

#include <Wisplet/Enums.h>

#include "core/Conversions.h"
#include "windows/ButtonRow.h"
#include "windows/ContentMargins.h"
#include "windows/ScreenFit.h"

#include <algorithm>

namespace Wisplet::TipLayout {

using namespace ContentMargins;

namespace {
constexpr int GapWithoutButton = 5;   // with no separator above, the box sits 10 below the text

// The cursor and the window's sizes are 16-bit: rounded, halves to even, or Overflow.
std::int16_t cursor(double v)
{
    return Conversions::toInt16(v);
}

Result layoutAsWritten(const Input &in);
} // namespace

Result layout(const Input &in)
{
    if (!in.available.isValid())
        return layoutAsWritten(in);
    // A width beyond 16 bits stays the request's failure, whatever the screen.
    Conversions::toInt16(std::max<int>(in.piTipWidth, in.stripWidth) + WindowExtraWidth);
    Input capped = in;
    capped.piTipWidth = std::int16_t(ScreenFit::narrowed(in.piTipWidth, in.available));
    // A strip too big for the room is scaled down: to the widest column,
    // then, when the tip without its text is still too tall, by what it is
    // over and a third of the room for the text.
    QSize strip;
    if (in.piButtons == wpTipOKOnly) {
        const ScreenFit::ButtonStrip asGiven{in.stripWidth, double(in.buttonHeight)};
        ScreenFit::ButtonStrip button = asGiven.fittedToRow(1, ScreenFit::widestColumn(in.available));
        // A third of the room is kept for the text, the strip keeps a third at
        // least: a strip no taller than that is not laid out again.
        const int third = ScreenFit::third(in.available);
        Input bare = capped;
        bare.stripWidth = button.width;
        bare.buttonHeight = int(button.faceHeight);
        bare.messageHeight = nullptr;
        const int excess = bare.buttonHeight > third ? layoutAsWritten(bare).window.height() - in.available.height() : 0;
        if (excess > 0)
            button = button.shortened(excess + third, third);
        if (button != asGiven) {
            capped.stripWidth = button.width;
            capped.buttonHeight = int(button.faceHeight);
            strip = button.size();
        }
    }
    // The text is measured once; the rest of the tip is laid out without it
    // first, so that a text too tall for 16 bits can still be shown in part.
    const int W = std::max<int>(capped.piTipWidth, capped.stripWidth);
    const int full = capped.messageHeight ? capped.messageHeight(W) : 0;
    capped.messageHeight = [](int) { return 0; };
    const int room = in.available.height() - layoutAsWritten(capped).window.height();
    const int shown = std::min(full, std::max(0, room));
    capped.messageHeight = [shown](int) { return shown; };
    Result r = layoutAsWritten(capped);
    r.messageScrolls = shown < full;
    r.messageFullHeight = full;
    r.strip = strip;
    return r;
}

namespace {
Result layoutAsWritten(const Input &in)
{
    Result r;
    // One button's width for both styles: a tip is never narrower than its OK button would be.
    const int R = in.stripWidth;
    r.piTipWidth = in.piTipWidth;
    if (R > r.piTipWidth)
        r.piTipWidth = Conversions::toInt16(R);
    const int W = r.piTipWidth;
    const std::int16_t windowWidth = Conversions::toInt16(W + WindowExtraWidth);

    const int messageHeight = in.messageHeight ? in.messageHeight(W) : 0;
    r.message = QRect(TextLeft, TopMargin, W, messageHeight);
    std::int16_t y = cursor(TopMargin + messageHeight + RowGap);

    const auto checkBoxBlock = [&] {
        if (in.piButtons == wpTipNone)
            y = cursor(y + GapWithoutButton);
        const int top = y != 0 ? y : TopMargin;
        r.checkBox = QPoint(TextLeft, top);
        const int captionLeft = TextLeft + in.checkBoxWidth + CheckBoxGap;
        // The caption ends where the text column ends, so its lines never
        // run into the balloon's right border.
        const int captionWidth = qMax(0, TextLeft + W - captionLeft);
        const int captionHeight = in.captionHeight ? in.captionHeight(captionWidth) : 0;
        r.caption = QRect(captionLeft, top, captionWidth, captionHeight);
        y = cursor(top + captionHeight + RowGap);
    };

    if (in.piButtons == wpTipNone) {
        if (in.checkBox)
            checkBoxBlock();
    } else if (in.piButtons == wpTipOKOnly) {
        r.separatorY = y;
        y = cursor(y + SeparatorGap);
        if (in.checkBox)
            checkBoxBlock();
        r.button = ButtonRow::place(1, R, W, y).constFirst();
        y = cursor(y + in.buttonHeight + RowGap);
    }

    r.y = y;
    r.H = cursor(y - BodyAboveCursor);
    r.window = QSize(windowWidth, cursor(r.H + WindowExtraHeight));
    if (in.rightToLeft) {
        // The check box at the column's right edge, its caption left of it.
        r.message = Mirror::inColumn(r.message, TextLeft, W);
        if (r.checkBox)
            r.checkBox = Mirror::inColumn(*r.checkBox, in.checkBoxWidth, TextLeft, W);
        r.caption = Mirror::inColumn(r.caption, TextLeft, W);
        if (r.button)
            r.button = Mirror::inColumn(*r.button, R, TextLeft, W);
    }
    return r;
}
} // namespace

} // namespace Wisplet::TipLayout
