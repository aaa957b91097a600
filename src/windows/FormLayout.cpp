// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/FormLayout.h"

#include <Wisplet/Error.h>

#include "core/Conversions.h"
#include "framework/ButtonMetrics.h"
#include "framework/Mirror.h"
#include "windows/ButtonRow.h"
#include "windows/ContentMargins.h"
#include "windows/ScreenFit.h"
#include "windows/SizeLimit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Wisplet::FormLayout {

using namespace ContentMargins;
using Conversions::roundHalfEvenToInt;

namespace {
const QString Form = QStringLiteral("the form");
// Keep in step with tst_FormLayout: these are in its expected numbers.
constexpr int BulletLeft = 27;         // one right of the text column
constexpr int BulletToCaption = ButtonMetrics::BulletCaptionGap;   // caption column = W - bullet width - 7
constexpr int CaptionRaise = 2;        // a caption's top above its bullet's
constexpr int OptionsTopGap = 5;       // extra room above the first option
constexpr int OptionRowGap = 8;        // below each option row
constexpr int AfterOptions = -3;       // so the next row starts 5 below the last option
constexpr int TextBoxPadding = 8;      // frame and margins around the text lines
// The outline's coordinates are 16-bit.
constexpr int LargestWindowHeight = std::numeric_limits<std::int16_t>::max();

int heightOf(const std::function<int(int)> &measure, int width)
{
    return measure ? measure(width) : 0;
}

// A row that follows nothing yet starts at the top margin.
int topOf(int y)
{
    return y != 0 ? y : TopMargin;
}

// What the 16 bits of the outline bound: the whole form, shown or scrolled;
// or, for a form whose texts alone pass them, only the window it shows.
enum class Bound { WholeForm, Window };

Result layoutAsWritten(const Input &in, Bound bound = Bound::WholeForm);
Result layoutInRoom(const Input &in);

struct FittedPictures {
    QSize strip;
    QSize bulletStrip;
};

// Pictures too big for the room are scaled down: the button row to the
// widest column, the icon and the bullet to half the column (their texts
// sit beside them), a bullet taller than half the room to that half. When
// even the parts that never scroll are taller than the room, they give back
// what they are over, leaving a third of the room to what scrolls: from the
// icon first, then from the buttons (ScreenFit::givenBack()). Returns
// whether anything was scaled.
bool fitPictures(Input &in, FittedPictures &fitted)
{
    const int widest = ScreenFit::widestColumn(in.available);
    const int column = ScreenFit::column(in.W, in.available);
    const int third = ScreenFit::third(in.available);
    Input f = in;
    const ScreenFit::ButtonStrip asGiven{in.stripWidth, in.buttonHeight};
    ScreenFit::ButtonStrip buttons = asGiven.fittedToRow(in.buttonCount, widest);
    const auto takeButtons = [&] {
        f.stripWidth = buttons.width;
        f.buttonHeight = buttons.faceHeight;
    };
    takeButtons();
    if (in.iconShown && in.iconSize.width() > widest)
        f.iconSize = ScreenFit::besideText(in.iconSize, column);
    QSize bulletStrip(in.bullet.width(), in.bullet.height() * ButtonMetrics::BulletFaces);
    if (in.optionCount > 0
        && (in.bullet.width() + BulletToCaption >= column || in.bullet.height() > in.available.height() / 2)) {
        bulletStrip = ButtonMetrics::fittedStrip(bulletStrip, ButtonMetrics::BulletFaces,
                                                 QSize(std::max(1, column / 2), std::max(1, in.available.height() / 2)));
        f.bullet = QSize(bulletStrip.width(), bulletStrip.height() / ButtonMetrics::BulletFaces);
    }

    // The parts that stay when the rest scrolls.
    const auto frameOver = [&] {
        Input frame = f;
        frame.W = std::max(column, ButtonRow::width(f.buttonCount, f.stripWidth));
        frame.messageHeight = nullptr;
        frame.optionCount = 0;
        frame.textBox = false;
        frame.commentShown = false;
        return layoutAsWritten(frame).window.height() - (in.available.height() - third);
    };
    // Pictures no taller than a third keep their height: only taller ones are laid out again.
    const bool tall = (f.iconShown && f.iconSize.height() > third) || (f.buttonCount > 0 && f.buttonHeight > third);
    if (tall && frameOver() > third) {
        if (f.iconShown)
            f.iconSize = ScreenFit::shortened(f.iconSize, frameOver(), third);
        const int excess = frameOver();
        if (excess > 0 && f.buttonCount > 0) {
            buttons = buttons.shortened(excess, third);
            takeButtons();
        }
    }

    const bool stripFitted = buttons != asGiven;
    const bool bulletFitted = f.bullet != in.bullet;
    if (!stripFitted && !bulletFitted && f.iconSize == in.iconSize)
        return false;
    fitted.strip = stripFitted ? buttons.size() : QSize();
    fitted.bulletStrip = bulletFitted ? bulletStrip : QSize();
    in = f;
    return true;
}
} // namespace

namespace {
// Every part reflected in its column: the content column of W, or inside the
// scroller the scrolled column its bar leaves (the bar itself goes left).
void mirror(Result &r, int buttonWidth, int scrollBarWidth)
{
    const bool scrolls = !r.scroller.isNull();
    const int left = scrolls ? 0 : TextLeft;
    const int width = scrolls ? r.W - scrollBarWidth : r.W;
    r.icon = Mirror::inColumn(r.icon, TextLeft, r.W);
    r.title = Mirror::inColumn(r.title, TextLeft, r.W);
    r.scroller = Mirror::inColumn(r.scroller, TextLeft, r.W);
    for (QRect *part : {&r.message, &r.textBox, &r.comment})
        *part = Mirror::inColumn(*part, left, width);
    for (QList<QRect> *parts : {&r.bullets, &r.captions}) {
        for (QRect &part : *parts)
            part = Mirror::inColumn(part, left, width);
    }
    for (QPoint &button : r.buttons)
        button = Mirror::inColumn(button, buttonWidth, TextLeft, r.W);
}

Result layoutLeftToRight(const Input &in);
} // namespace

Result layout(const Input &in)
{
    Result r = layoutLeftToRight(in);
    if (in.rightToLeft)
        mirror(r, r.strip.isValid() ? r.strip.width() : in.stripWidth, in.scrollBarWidth);
    return r;
}

namespace {
Result layoutLeftToRight(const Input &in)
{
    if (!in.available.isValid())
        return layoutAsWritten(in);
    Input capped = in;
    FittedPictures fitted;
    const bool pictureFitted = fitPictures(capped, fitted);
    if (pictureFitted) {
        // Pictures beyond the outline's 16 bits stay a failure, scaled or not.
        Input bare = in;
        bare.W = ScreenFit::column(in.W, in.available);
        bare.messageHeight = nullptr;
        bare.optionCount = 0;
        bare.textBox = false;
        bare.commentShown = false;
        SizeLimit::check(layoutAsWritten(bare).window, Form);
    }
    Result r = layoutInRoom(capped);
    r.pictureFitted = pictureFitted;
    r.strip = fitted.strip;
    r.bulletStrip = fitted.bulletStrip;
    return r;
}
} // namespace

namespace {
// Every text measured at most \a height tall.
Input withTextsAtMost(const Input &in, int height)
{
    Input bounded = in;
    const auto cap = [height](const std::function<int(int)> &measure) -> std::function<int(int)> {
        if (!measure)
            return measure;
        return [measure, height](int width) { return std::min(measure(width), height); };
    };
    bounded.titleHeight = cap(in.titleHeight);
    bounded.messageHeight = cap(in.messageHeight);
    bounded.commentHeight = cap(in.commentHeight);
    if (in.optionCaptionHeight) {
        bounded.optionCaptionHeight = [measure = in.optionCaptionHeight, height](int i, int width) {
            return std::min(measure(i, width), height);
        };
    }
    return bounded;
}

Result layoutInRoom(const Input &in, Bound bound);

// A form past the 16 bits only for a text taller than the room shows all the
// same: the text scrolls with the rest, a title too tall for a third of the
// room in a scroller of its own. Past them with every text at most the room's
// height (options, pictures), it fails as it would have.
Result layoutInRoom(const Input &in)
{
    try {
        return layoutInRoom(in, Bound::WholeForm);
    } catch (const Error &e) {
        if (e.number() != Error::Overflow)
            throw;
        try {
            layoutInRoom(withTextsAtMost(in, in.available.height()), Bound::WholeForm);
        } catch (const Error &) {
            throw e;
        }
    }
    return layoutInRoom(in, Bound::Window);
}

Result layoutInRoom(const Input &in, Bound bound)
{
    Input capped = in;
    capped.W = ScreenFit::narrowed(in.W, in.available);
    // Each option row is at least a bullet high: a list whose rows alone pass
    // the room scrolls for certain, and is measured once, already narrowed.
    const qint64 leastRows = qint64(in.optionCount) * (in.bullet.height() + OptionRowGap);
    Result r;
    if (leastRows + WindowExtraHeight - BodyAboveCursor <= in.available.height()) {
        r = layoutAsWritten(capped, bound);
        // The 16 bits count for the whole form, shown or scrolled.
        if (bound == Bound::WholeForm)
            SizeLimit::checkHeight(r.window.height(), Form);
        if (r.window.height() <= in.available.height())
            return r;
        capped.W = std::max(1, r.W);
    }

    // Too tall: from the message to the comment the content scrolls, in a
    // column narrowed by the scroller's bar; above and below it stay.
    capped.W = std::max(1, std::max(capped.W, r.buttonRowWidth) - in.scrollBarWidth);
    bool titleScrolls = false;
    int titleFullHeight = 0;
    if (bound == Bound::Window && capped.titleHeight) {
        const int third = ScreenFit::third(in.available);
        // The width layoutAsWritten() gives the title.
        const int W = std::max(capped.W, ButtonRow::width(capped.buttonCount, capped.stripWidth));
        titleFullHeight = capped.titleHeight(in.iconShown ? W - in.iconSize.width() - BesideIconGap : W);
        titleScrolls = titleFullHeight > third;
        if (titleScrolls)
            capped.titleHeight = [third](int) { return third; };
    }
    r = layoutAsWritten(capped, bound);
    r.titleScrolls = titleScrolls;
    r.titleFullHeight = titleScrolls ? titleFullHeight : 0;
    if (bound == Bound::WholeForm)
        SizeLimit::checkHeight(r.window.height(), Form);
    const int top = r.message.top();
    const int full = r.contentBottom - top;
    const int cut = std::min(full, r.window.height() - in.available.height());
    const QPoint intoContent(-TextLeft, -top);
    r.message.translate(intoContent);
    for (QRect &bullet : r.bullets)
        bullet.translate(intoContent);
    for (QRect &caption : r.captions)
        caption.translate(intoContent);
    if (!r.textBox.isNull())
        r.textBox.translate(intoContent);
    if (!r.comment.isNull())
        r.comment.translate(intoContent);
    r.scroller = QRect(TextLeft, top, r.W + in.scrollBarWidth, full - cut);
    r.scrolledHeight = full;

    r.W += in.scrollBarWidth;
    if (r.separatorY >= 0)
        r.separatorY -= cut;
    if (!r.buttons.isEmpty())
        r.buttons = ButtonRow::place(in.buttonCount, in.stripWidth, r.W, r.buttons.first().y() - cut);
    r.contentBottom -= cut;
    r.y -= cut;
    r.H -= cut;
    r.window = QSize(r.W + WindowExtraWidth, r.H + WindowExtraHeight);
    return r;
}

Result layoutAsWritten(const Input &in, Bound bound)
{
    Result r;
    r.buttonRowWidth = ButtonRow::width(in.buttonCount, in.stripWidth);
    r.W = in.W;
    if (r.buttonRowWidth > r.W) {
        r.W = r.buttonRowWidth;
        r.widthRaised = true;
    }
    const int W = r.W;

    int y = 0;
    if (in.iconShown) {
        r.icon = QRect(QPoint(TextLeft, TopMargin), in.iconSize);
        y = roundHalfEvenToInt(in.iconSize.height() + TopMargin + RowGap);
    }

    r.titleIsApplicationName = in.titleEmpty && in.iconShown;
    r.titleShown = !in.titleEmpty || in.iconShown;
    if (r.titleShown) {
        const int width = in.iconShown ? W - in.iconSize.width() - BesideIconGap : W;
        const int h = heightOf(in.titleHeight, width);
        if (in.iconShown) {
            // Its bottom level with the icon's.
            r.title = QRect(TextLeft + in.iconSize.width() + BesideIconGap, in.iconSize.height() + TopMargin - h,
                            width, h);
        } else {
            r.title = QRect(TextLeft, TopMargin, width, h);
            y = roundHalfEvenToInt(h + TopMargin + RowGap);
        }
    }

    const int messageTop = topOf(y);
    const int messageHeight = heightOf(in.messageHeight, W);
    r.message = QRect(TextLeft, messageTop, W, messageHeight);
    y = roundHalfEvenToInt(messageTop + messageHeight + RowGap);

    // Checked before the options, which may end the layout first.
    const int textBoxHeight = roundHalfEvenToInt(in.textBoxLines * double(in.lineHeight) + TextBoxPadding);
    if (in.textBox && textBoxHeight < 0)
        throw Error(Error::InvalidPropertyValue);

    if (in.optionCount > 0) {
        const int bw = in.bullet.width();
        const int cw = W - bw - BulletToCaption;
        y += OptionsTopGap;
        r.bullets.reserve(in.optionCount);
        r.captions.reserve(in.optionCount);
        for (int i = 0; i < in.optionCount; ++i) {
            const int ch = in.optionCaptionHeight ? in.optionCaptionHeight(i, cw) : 0;
            r.bullets.append(QRect(QPoint(BulletLeft, y), in.bullet));
            r.captions.append(QRect(TextLeft + bw + BulletToCaption, y - CaptionRaise, cw, ch));
            y += roundHalfEvenToInt(std::max(ch, in.bullet.height())) + OptionRowGap;
            // The rows below only add to the height: a list that is already
            // too tall for the outline ends here, unmeasured past this row.
            if (bound == Bound::WholeForm && y + AfterOptions - BodyAboveCursor + WindowExtraHeight > LargestWindowHeight)
                throw Error::withDetail(Error::Overflow,
                                        QStringLiteral("the form would be more than %1 pixels tall, reached at option %2 of %3")
                                            .arg(SizeLimit::grouped(SizeLimit::Largest), SizeLimit::grouped(i + 1),
                                                 SizeLimit::grouped(in.optionCount)));
        }
        y += AfterOptions;
    }

    if (in.textBox) {
        const int top = topOf(y);
        const int height = textBoxHeight;
        r.textBox = QRect(TextLeft, top, W, height);
        y = roundHalfEvenToInt(top + height + RowGap);
    }

    if (in.commentShown) {
        const int h = heightOf(in.commentHeight, W);
        r.comment = QRect(TextLeft, y, W, h);
        y = roundHalfEvenToInt(topOf(y) + h + RowGap);
    }

    r.contentBottom = y;
    if (in.sepLine) {
        r.separatorY = y;
        y += SeparatorGap;
    }

    if (in.buttonCount > 0) {
        r.buttons = ButtonRow::place(in.buttonCount, in.stripWidth, W, y);
        y = roundHalfEvenToInt(y + in.buttonHeight + RowGap);
    }

    r.y = y;
    r.H = y - BodyAboveCursor;
    r.window = QSize(W + WindowExtraWidth, r.H + WindowExtraHeight);
    return r;
}
} // namespace

} // namespace Wisplet::FormLayout
