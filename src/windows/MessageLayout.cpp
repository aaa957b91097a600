// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/MessageLayout.h"

#include "core/Conversions.h"
#include "framework/Mirror.h"
#include "windows/ButtonRow.h"
#include "windows/ContentMargins.h"
#include "windows/ScreenFit.h"

#include <algorithm>

namespace Wisplet::MessageLayout {

using namespace ContentMargins;
using Conversions::roundHalfEvenToInt;

QList<std::int16_t> buttonResults(std::int16_t piButtons)
{
    // Each case lists one base value, 0 to 5, plus the multiples of 16 up to 80: 36 is 32 + 4 and
    // gives {6, 7}. No branch returns an empty list, which the row width and the division by the
    // button count in fitPictures() rely on.
    switch (piButtons) {
    case 1: case 17: case 33: case 49: case 65: case 81:
        return {1, 2};
    case 2: case 18: case 34: case 50: case 66: case 82:
        return {3, 4, 5};
    case 3: case 19: case 35: case 51: case 67: case 83:
        return {6, 7, 2};
    case 4: case 20: case 36: case 52: case 68: case 84:
        return {6, 7};
    case 5: case 21: case 37: case 53: case 69: case 85:
        return {4, 2};
    case 0: case 16: case 32: case 48: case 64: case 80:
        return {1};
    default:
        return {0};
    }
}

int iconOf(std::int16_t piButtons)
{
    // Only the first six values of each block of 16 count, as in buttonResults(): 20 gives 11, but
    // 22 gives 0.
    if (piButtons >= 16 && piButtons <= 21)
        return 11;
    if (piButtons >= 32 && piButtons <= 37)
        return 12;
    if (piButtons >= 48 && piButtons <= 53)
        return 13;
    if (piButtons >= 64 && piButtons <= 69)
        return 14;
    if (piButtons >= 80 && piButtons <= 85)
        return 80;
    return 0;
}

namespace {
// Icon, title, prompt, text box and buttons reflected in the content column;
// the first button (OK, Yes) stands rightmost.
void mirror(Result &r, int buttonWidth)
{
    r.icon = Mirror::inColumn(r.icon, TextLeft, r.W);
    r.title = Mirror::inColumn(r.title, TextLeft, r.W);
    r.message = Mirror::inColumn(r.message, TextLeft, r.W);
    r.textBox = Mirror::inColumn(r.textBox, TextLeft, r.W);
    for (QPoint &button : r.buttons)
        button = Mirror::inColumn(button, buttonWidth, TextLeft, r.W);
}

Result layoutAsWritten(const Input &in);

// Pictures too big for the room are scaled down: the button row to the
// widest column, the icon to half of it (the title sits beside it). A window
// still too tall, its prompt counted, then takes back what it is over from
// the icon, then from the buttons (ScreenFit::givenBack()); the prompt
// scrolls in what remains. Returns whether anything was scaled.
bool fitPictures(Input &in, QSize &strip)
{
    const int widest = ScreenFit::widestColumn(in.available);
    const int count = int(buttonResults(in.piButtons).size());
    Input fitted = in;
    const ScreenFit::ButtonStrip asGiven{in.stripWidth, in.buttonHeight};
    ScreenFit::ButtonStrip buttons = asGiven.fittedToRow(count, widest);
    const auto takeButtons = [&] {
        fitted.stripWidth = buttons.width;
        fitted.buttonHeight = buttons.faceHeight;
    };
    takeButtons();
    if (in.iconShown && in.iconSize.width() > widest)
        fitted.iconSize = ScreenFit::besideText(in.iconSize, ScreenFit::column(in.W, in.available));

    // Pictures no taller than a third keep their height: only taller ones are laid out again.
    const int third = ScreenFit::third(in.available);
    const bool tall = (in.iconShown && fitted.iconSize.height() > third) || fitted.buttonHeight > third;
    const auto over = [&] { return layoutAsWritten(fitted).window.height() - in.available.height(); };
    int excess = tall ? over() : 0;
    if (excess > 0 && in.iconShown) {
        fitted.iconSize = ScreenFit::shortened(fitted.iconSize, excess, third);
        excess = over();
    }
    if (excess > 0) {
        buttons = buttons.shortened(excess, third);
        takeButtons();
    }
    const bool stripFitted = buttons != asGiven;
    strip = stripFitted ? buttons.size() : QSize();
    if (!stripFitted && fitted.iconSize == in.iconSize)
        return false;
    in = fitted;
    return true;
}
} // namespace

Result layout(const Input &in)
{
    if (!in.available.isValid())
        return layoutAsWritten(in);
    // Content wider or taller than the screen's room: the width first (the
    // prompt wraps narrower), then the pictures, then the prompt's rows are
    // cut to what fits.
    Input capped = in;
    capped.W = ScreenFit::narrowed(in.W, in.available);
    QSize strip;
    const Input asGiven = capped;
    const bool pictureFitted = fitPictures(capped, strip);
    if (pictureFitted) {
        // Pictures beyond the outline's 16 bits stay a failure, scaled or not.
        Input bare = asGiven;
        bare.messageHeight = nullptr;
        const QSize window = layoutAsWritten(bare).window;
        Conversions::toInt16(window.width());
        Conversions::toInt16(window.height());
    }
    Result r = layoutAsWritten(capped);
    r.pictureFitted = pictureFitted;
    if (pictureFitted)
        r.strip = strip;
    if (r.window.height() > in.available.height()) {
        const int full = r.message.height();
        const int shown = std::max(0, full - (r.window.height() - in.available.height()));
        capped.messageHeight = [shown](int) { return shown; };
        r = layoutAsWritten(capped);
        r.pictureFitted = pictureFitted;
        if (pictureFitted)
            r.strip = strip;
        r.messageScrolls = true;
        r.messageFullHeight = full;
    }
    return r;
}

namespace {
Result layoutAsWritten(const Input &in)
{
    Result r;
    const int count = int(buttonResults(in.piButtons).size());
    const int rowWidth = ButtonRow::width(count, in.stripWidth);
    r.W = in.W;
    if (rowWidth > r.W) {
        r.W = rowWidth;
        r.widthRaised = true;
    }
    const int W = r.W;

    int y = 0;
    if (in.iconShown) {
        r.icon = QRect(QPoint(TextLeft, TopMargin), in.iconSize);
        y = in.iconSize.height() + TopMargin + RowGap;
    }

    r.titleIsApplicationName = in.titleEmpty && in.iconShown;
    r.titleShown = !in.titleEmpty || in.iconShown;
    if (r.titleShown) {
        const int width = in.iconShown ? W - in.iconSize.width() - BesideIconGap : W;
        const int h = in.titleHeight ? in.titleHeight(width) : 0;
        if (in.iconShown) {
            // Its bottom level with the icon's.
            r.title = QRect(TextLeft + in.iconSize.width() + BesideIconGap, in.iconSize.height() + TopMargin - h,
                            width, h);
        } else {
            r.title = QRect(TextLeft, TopMargin, width, h);
            y = h + TopMargin + RowGap;
        }
    }

    const int messageTop = y != 0 ? y : TopMargin;
    const int messageHeight = in.messageHeight ? in.messageHeight(W) : 0;
    r.message = QRect(TextLeft, messageTop, W, messageHeight);
    y = roundHalfEvenToInt(messageTop + messageHeight + RowGap);

    if (in.input) {
        const int top = y != 0 ? y : TopMargin;
        r.textBox = QRect(TextLeft, top, W, in.textBoxHeight);
        y = roundHalfEvenToInt(top + in.textBoxHeight + RowGap);
    }

    if (in.iconShown) {
        r.separatorY = y;
        y += SeparatorGap;
    }

    r.buttons = ButtonRow::place(count, in.stripWidth, W, y);
    y = roundHalfEvenToInt(y + in.buttonHeight + RowGap);

    r.y = y;
    r.H = y - BodyAboveCursor;
    r.window = QSize(W + WindowExtraWidth, r.H + WindowExtraHeight);
    if (in.rightToLeft)
        mirror(r, in.stripWidth);
    return r;
}
} // namespace

} // namespace Wisplet::MessageLayout
