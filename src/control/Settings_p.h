// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// The control's settings, declared once. Everything else about them is made
// from this list: the shared fields and the control's own, the defaults, the
// getters and setters, the document written and read, and the settings value
// the windows read. Balloon.h keeps each property written out for moc and the
// reference docs; tst_Persistence fails when the two, or the windows' value,
// disagree with this list.

#include <Wisplet/Enums.h>

#include "control/SettingKinds_p.h"
#include "framework/ButtonCaptions.h"
#include "framework/WindowContext.h"
#include "resources/Resources.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>

// X(Owner, Kind, Type, Name, Default, Window), in the order hosts' stored documents have them.
//   Owner    Shared: one field g<Name> for every control of the process; Control: each control's own.
//   Kind     how it is stored in the document and set (control/SettingKinds_p.h).
//   Default  what a new control and ResetProperties() set; `control` is the control's widget,
//            KeepOnReset a value they leave alone.
//   Window   the BalloonSettings member the windows read it as, or nullptr.
#define WISPLET_SETTINGS(X)                                                                                        \
    X(Shared, Width, std::int32_t, BalloonWidth, 200, &BalloonSettings::balloonWidth)                              \
    X(Shared, Picture, QPixmap, ButtonPicture, Resources::bitmap(101), &BalloonSettings::buttonPicture)            \
    X(Shared, Picture, QPixmap, OptionPicture, Resources::bitmap(102), &BalloonSettings::optionPicture)            \
    X(Shared, FontObject, QFont, Font, control.QWidget::font(), &BalloonSettings::font)                                  \
    X(Shared, Colour, std::uint32_t, ForeColor, 0x00000000u, &BalloonSettings::foreColor)                          \
    X(Shared, Colour, std::uint32_t, BackColor, 0x00E1FFFFu, &BalloonSettings::backColor)                          \
    X(Shared, Colour, std::uint32_t, TextBoxBColor, 0x80000005u, &BalloonSettings::textBoxBColor)                  \
    X(Shared, Colour, std::uint32_t, LineColor, 0x00E0E0E0u, &BalloonSettings::lineColor)                          \
    X(Shared, Colour, std::uint32_t, BorderColor, 0x00000000u, &BalloonSettings::borderColor)                      \
    X(Shared, Colour, std::uint32_t, MaskColor, 0x00FF0000u, &BalloonSettings::maskColor)                          \
    X(Shared, Bool, bool, UserMove, true, &BalloonSettings::userMove)                                              \
    X(Shared, Text, QString, ButtonsCaptions, ButtonCaptions::defaultList(), &BalloonSettings::buttonsCaptions)     \
    X(Shared, Picture, QPixmap, IconPicture, KeepOnReset(), &BalloonSettings::iconPicture)                         \
    X(Shared, Picture, QPixmap, SuggestPicture, Resources::bitmap(103), &BalloonSettings::suggestPicture)          \
    X(Shared, Bool, bool, BorderFocus, true, &BalloonSettings::borderFocus)                                        \
    X(Control, Int32, std::int32_t, Style, wpModal, nullptr)                                                       \
    X(Shared, Picture, QPixmap, LinkMouseIcon, QPixmap(), &BalloonSettings::linkMouseIcon)                         \
    X(Shared, Url, QString, URLButtonPicture, QString(), nullptr)                                                  \
    X(Shared, Url, QString, URLOptionPicture, QString(), nullptr)                                                  \
    X(Shared, Url, QString, URLIconPicture, QString(), nullptr)                                                    \
    X(Shared, Url, QString, URLSuggestPicture, QString(), nullptr)                                                 \
    X(Shared, Int32, std::int32_t, MoveStyle, wpMoveFollowing, &BalloonSettings::moveStyle)                        \
    X(Shared, Int16, std::int16_t, BalloonDistanceX, 0, &BalloonSettings::distanceX)                               \
    X(Shared, Int16, std::int16_t, BalloonDistanceY, 0, &BalloonSettings::distanceY)

// F(Url, Request, Picture): a URL setting, the name its fetch is asked under and
// the picture the fetched one replaces, in the order a finished fetch is matched.
#define WISPLET_PICTURE_FETCHES(F)                                                                                 \
    F(URLButtonPicture, "UrlButPct", ButtonPicture)                                                                \
    F(URLOptionPicture, "UrlOptPct", OptionPicture)                                                                \
    F(URLIconPicture, "UrlIcoPct", IconPicture)                                                                    \
    F(URLSuggestPicture, "UrlSugPct", SuggestPicture)

namespace Wisplet {

#define WISPLET_SETTING_FIELD_Shared(Type, Name) Type g##Name{};
#define WISPLET_SETTING_FIELD_Control(Type, Name)
#define WISPLET_SETTING_FIELD(Owner, Kind, Type, Name, Default, Window) WISPLET_SETTING_FIELD_##Owner(Type, Name)
/*! The shared settings' fields, as basGlobales holds them (zero until a control sets the defaults). */
struct SharedSettingFields {
    WISPLET_SETTINGS(WISPLET_SETTING_FIELD)
};
#undef WISPLET_SETTING_FIELD
#undef WISPLET_SETTING_FIELD_Shared
#undef WISPLET_SETTING_FIELD_Control

#define WISPLET_SETTING_FIELD_Shared(Type, Name)
#define WISPLET_SETTING_FIELD_Control(Type, Name) Type Name{};
#define WISPLET_SETTING_FIELD(Owner, Kind, Type, Name, Default, Window) WISPLET_SETTING_FIELD_##Owner(Type, Name)
/*! The settings each control holds for itself. */
struct ControlSettingFields {
    WISPLET_SETTINGS(WISPLET_SETTING_FIELD)
};
#undef WISPLET_SETTING_FIELD
#undef WISPLET_SETTING_FIELD_Shared
#undef WISPLET_SETTING_FIELD_Control

/*! Each setting's place in the document. */
enum class SettingId : int {
#define WISPLET_SETTING_INDEX(Owner, Kind, Type, Name, Default, Window) Name,
    WISPLET_SETTINGS(WISPLET_SETTING_INDEX)
#undef WISPLET_SETTING_INDEX
};

#define WISPLET_SETTING_ONE(Owner, Kind, Type, Name, Default, Window) +1
constexpr int SettingCount = 0 WISPLET_SETTINGS(WISPLET_SETTING_ONE);
#undef WISPLET_SETTING_ONE

/*! The order a document is read in: LineColor before TextBoxBColor, every other key in document order. */
constexpr std::array<SettingId, SettingCount> LoadOrder = [] {
    std::array<SettingId, SettingCount> order{};
    for (int i = 0; i < SettingCount; ++i)
        order[i] = SettingId(i);
    std::swap(order[int(SettingId::TextBoxBColor)], order[int(SettingId::LineColor)]);
    return order;
}();

// What the entry points ask of particular settings.

/*! A window that needed more room than BalloonWidth widens every later balloon. */
inline void widenBalloons(SharedSettingFields &shared, std::int32_t width)
{
    shared.gBalloonWidth = width;
}

/*! The width of a tip that gives none. */
inline std::int32_t defaultTipWidth(const SharedSettingFields &shared)
{
    return shared.gBalloonWidth;
}

/*! Dialog balloons make way for a moving character only in the hiding style. */
inline bool hidesWhileMoving(const SharedSettingFields &shared)
{
    return shared.gMoveStyle == wpMoveHiding;
}

/*! Whether this control's message, input and form balloons are modal. */
inline bool showsModal(const ControlSettingFields &own)
{
    return own.Style == wpModal;
}

} // namespace Wisplet
