// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/PropertyBag.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"

namespace Wisplet {

// Keep the keys, their order and their defaults in step with tst_Persistence:
// hosts' stored documents depend on them.

namespace {

// Colours are stored as 32-bit integers: the bit pattern, so 0x80000005 is negative.
QVariant colourValue(std::uint32_t colour)
{
    // The cast changes the type and keeps the bits: the TextBoxBColor default 0x80000005 is stored
    // as -2147483643, the BackColor default 0x00E1FFFF as 14811135.
    return QVariant(static_cast<std::int32_t>(colour));
}

// Undoes colourValue. The default takes the same signed route, so a stored colour and a missing
// one come back through one conversion: -2147483643 becomes 0x80000005 again.
std::uint32_t readColour(const PropertyBag &bag, const QString &key, std::uint32_t defaultColour)
{
    return static_cast<std::uint32_t>(bag.ReadProperty(key, colourValue(defaultColour)).toInt());
}

QVariant int16Value(std::int16_t value)
{
    // fromValue keeps the 16-bit type inside the variant; the plain constructor would promote the
    // value to int. The type matters because the bag narrows a stored value to the type of the
    // default.
    return QVariant::fromValue(value);
}

// A missing key gives a null pixmap, and so does a value that cannot be converted to one.
// ReadProperties stores that result, so it replaces the picture in use instead of leaving it.
QPixmap readPicture(const PropertyBag &bag, const QString &key)
{
    return bag.ReadProperty(key, QPixmap()).value<QPixmap>();
}

} // namespace

// Hands the bag each setting together with its default. All but Style come from the shared state,
// so two controls of one process save the same values there, whichever of them was used to set
// them.
void Balloon::WriteProperties(PropertyBag &bag) const
{
    const Globales &g = basGlobales;
    // The built-in pictures differ from this empty default, so a control that
    // keeps them stores them as picture data.
    const QVariant noPicture = QPixmap();
    // Left invalid on purpose of the four URLs below: they get no string default to match, while
    // ReadProperties falls back to an empty string for them.
    const QVariant alwaysStored;

    bag.WriteProperty(QStringLiteral("BalloonWidth"), g.gBalloonWidth, int16Value(std::int16_t(Defaults::BalloonWidth)));
    bag.WriteProperty(QStringLiteral("ButtonPicture"), g.gButtonPicture, noPicture);
    bag.WriteProperty(QStringLiteral("OptionPicture"), g.gOptionPicture, noPicture);
    // Font has no constant in Defaults: its default is the control's own widget font at the moment
    // of the call. ReadProperties asks for it again, so a missing font follows the control that
    // loads, not the one that saved.
    bag.WriteProperty(QStringLiteral("Font"), g.gFont, QWidget::font());
    // Value and default both go through colourValue, so the bag gets two variants of the same
    // signed type for every colour.
    bag.WriteProperty(QStringLiteral("ForeColor"), colourValue(g.gForeColor), colourValue(Defaults::ForeColor));
    bag.WriteProperty(QStringLiteral("BackColor"), colourValue(g.gBackColor), colourValue(Defaults::BackColor));
    bag.WriteProperty(QStringLiteral("TextBoxBColor"), colourValue(g.gTextBoxBColor), colourValue(Defaults::TextBoxBColor));
    bag.WriteProperty(QStringLiteral("LineColor"), colourValue(g.gLineColor), colourValue(Defaults::LineColor));
    bag.WriteProperty(QStringLiteral("BorderColor"), colourValue(g.gBorderColor), colourValue(Defaults::BorderColor));
    bag.WriteProperty(QStringLiteral("MaskColor"), colourValue(g.gMaskColor), colourValue(Defaults::MaskColor));
    bag.WriteProperty(QStringLiteral("UserMove"), g.gUserMove, Defaults::UserMove);
    bag.WriteProperty(QStringLiteral("ButtonsCaptions"), g.gButtonsCaptions, Defaults::ButtonsCaptions());
    bag.WriteProperty(QStringLiteral("IconPicture"), g.gIconPicture, noPicture);
    bag.WriteProperty(QStringLiteral("SuggestPicture"), g.gSuggestPicture, noPicture);
    bag.WriteProperty(QStringLiteral("BorderFocus"), g.gBorderFocus, Defaults::BorderFocus);
    // Taken from this control's private data, as the shared state has no field for it.
    bag.WriteProperty(QStringLiteral("Style"), d->style, Defaults::Style);
    bag.WriteProperty(QStringLiteral("LinkMouseIcon"), g.gLinkMouseIcon, noPicture);
    bag.WriteProperty(QStringLiteral("URLButtonPicture"), g.gURLButtonPicture, alwaysStored);
    bag.WriteProperty(QStringLiteral("URLOptionPicture"), g.gURLOptionPicture, alwaysStored);
    bag.WriteProperty(QStringLiteral("URLIconPicture"), g.gURLIconPicture, alwaysStored);
    bag.WriteProperty(QStringLiteral("URLSuggestPicture"), g.gURLSuggestPicture, alwaysStored);
    bag.WriteProperty(QStringLiteral("MoveStyle"), g.gMoveStyle, Defaults::MoveStyle);
    bag.WriteProperty(QStringLiteral("BalloonDistanceX"), int16Value(g.gBalloonDistanceX), int16Value(Defaults::BalloonDistanceX));
    bag.WriteProperty(QStringLiteral("BalloonDistanceY"), int16Value(g.gBalloonDistanceY), int16Value(Defaults::BalloonDistanceY));
}

// Works in two passes: convert every value into a local, then assign them all. The second pass
// writes the shared state, so a load changes the settings of every control in the process: if one
// control loads a width of 300 and another then loads 200, both use 200.
void Balloon::ReadProperties(const PropertyBag &bag)
{
    // Everything is read before anything is stored: a bag that throws halfway
    // leaves the running settings as they were.
    // BalloonWidth is a 32-bit property: a 16-bit default would make the bag
    // narrow a stored width and overflow on one above 32767.
    const std::int32_t balloonWidth = bag.ReadProperty(QStringLiteral("BalloonWidth"), Defaults::BalloonWidth).toInt();
    const QPixmap buttonPicture = readPicture(bag, QStringLiteral("ButtonPicture"));
    const QPixmap optionPicture = readPicture(bag, QStringLiteral("OptionPicture"));
    const QFont font = bag.ReadProperty(QStringLiteral("Font"), QWidget::font()).value<QFont>();
    const std::uint32_t foreColor = readColour(bag, QStringLiteral("ForeColor"), Defaults::ForeColor);
    const std::uint32_t backColor = readColour(bag, QStringLiteral("BackColor"), Defaults::BackColor);
    const std::uint32_t lineColor = readColour(bag, QStringLiteral("LineColor"), Defaults::LineColor);
    const std::uint32_t textBoxBColor = readColour(bag, QStringLiteral("TextBoxBColor"), Defaults::TextBoxBColor);
    const std::uint32_t borderColor = readColour(bag, QStringLiteral("BorderColor"), Defaults::BorderColor);
    const std::uint32_t maskColor = readColour(bag, QStringLiteral("MaskColor"), Defaults::MaskColor);
    const bool userMove = bag.ReadProperty(QStringLiteral("UserMove"), Defaults::UserMove).toBool();
    const QString buttonsCaptions = bag.ReadProperty(QStringLiteral("ButtonsCaptions"), Defaults::ButtonsCaptions()).toString();
    const QPixmap iconPicture = readPicture(bag, QStringLiteral("IconPicture"));
    const QPixmap suggestPicture = readPicture(bag, QStringLiteral("SuggestPicture"));
    const bool borderFocus = bag.ReadProperty(QStringLiteral("BorderFocus"), Defaults::BorderFocus).toBool();
    // QVariant::toInt gives 0 for a value it cannot convert, not the default passed to the bag. No
    // range is checked here, for Style or for MoveStyle below.
    const std::int32_t style = bag.ReadProperty(QStringLiteral("Style"), Defaults::Style).toInt();
    const QPixmap linkMouseIcon = readPicture(bag, QStringLiteral("LinkMouseIcon"));
    const QString urlButtonPicture = bag.ReadProperty(QStringLiteral("URLButtonPicture"), QString()).toString();
    const QString urlOptionPicture = bag.ReadProperty(QStringLiteral("URLOptionPicture"), QString()).toString();
    const QString urlIconPicture = bag.ReadProperty(QStringLiteral("URLIconPicture"), QString()).toString();
    const QString urlSuggestPicture = bag.ReadProperty(QStringLiteral("URLSuggestPicture"), QString()).toString();
    const std::int32_t moveStyle = bag.ReadProperty(QStringLiteral("MoveStyle"), Defaults::MoveStyle).toInt();
    // The 16-bit default matches the 16-bit field, so here the bag's narrowing is wanted. A stored
    // 40000 does not fit and overflows during this first pass, before any setting has changed.
    const auto distanceX = bag.ReadProperty(QStringLiteral("BalloonDistanceX"), int16Value(Defaults::BalloonDistanceX)).value<std::int16_t>();
    const auto distanceY = bag.ReadProperty(QStringLiteral("BalloonDistanceY"), int16Value(Defaults::BalloonDistanceY)).value<std::int16_t>();

    // Straight into the fields: a load is no change to report, and the URL
    // strings must not start downloads.
    Globales &g = basGlobales;
    // From here on the bag is not touched again. Keep new reads above this point, or a throwing
    // one would leave the settings half loaded.
    g.gBalloonWidth = balloonWidth;
    g.gButtonPicture = buttonPicture;
    g.gOptionPicture = optionPicture;
    g.gFont = font;
    g.gForeColor = foreColor;
    g.gBackColor = backColor;
    g.gLineColor = lineColor;
    g.gTextBoxBColor = textBoxBColor;
    g.gBorderColor = borderColor;
    g.gMaskColor = maskColor;
    g.gUserMove = userMove;
    g.gButtonsCaptions = buttonsCaptions;
    g.gIconPicture = iconPicture;
    g.gSuggestPicture = suggestPicture;
    g.gBorderFocus = borderFocus;
    // Only this control's style changes; its next MsgBalloon or InputBalloon compares it with
    // wpModal to choose how to wait.
    d->style = style;
    g.gLinkMouseIcon = linkMouseIcon;
    g.gURLButtonPicture = urlButtonPicture;
    g.gURLOptionPicture = urlOptionPicture;
    g.gURLIconPicture = urlIconPicture;
    g.gURLSuggestPicture = urlSuggestPicture;
    g.gMoveStyle = moveStyle;
    g.gBalloonDistanceX = distanceX;
    g.gBalloonDistanceY = distanceY;
}

} // namespace Wisplet
