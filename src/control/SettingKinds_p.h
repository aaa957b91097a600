// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// How each kind of setting is stored in a host's document: the value written,
// the default passed to the bag when saving and when loading, and the value
// read back. The defaults are the document's, which are not always a new
// control's: the built-in pictures differ from the empty picture, so a control
// that keeps them stores them, and a URL is always stored.

#include <Wisplet/PropertyBag.h>

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <type_traits>

namespace Wisplet {

/*! The default of a setting that a new control and ResetProperties() leave as it is. */
struct KeepOnReset {
};

/*! A setter's parameter: values by value, objects by reference. */
template<class T>
using SettingParameter = std::conditional_t<std::is_arithmetic_v<T>, T, const T &>;

namespace SettingKind {

struct Int32 {
    static QVariant stored(std::int32_t value) { return value; }
    static QVariant savingDefault(std::int32_t value) { return value; }
    static std::int32_t read(const PropertyBag &bag, const QString &key, std::int32_t defaultValue)
    {
        return bag.ReadProperty(key, defaultValue).toInt();
    }
};

// A 32-bit value whose saving default is 16-bit. It is read with a 32-bit
// default: a 16-bit one would make the bag narrow a stored width and overflow
// on one above 32767.
struct Width : Int32 {
    static QVariant savingDefault(std::int32_t value) { return QVariant::fromValue(std::int16_t(value)); }
};

struct Int16 {
    static QVariant stored(std::int16_t value) { return QVariant::fromValue(value); }
    static QVariant savingDefault(std::int16_t value) { return stored(value); }
    static std::int16_t read(const PropertyBag &bag, const QString &key, std::int16_t defaultValue)
    {
        return bag.ReadProperty(key, stored(defaultValue)).value<std::int16_t>();
    }
};

// Colours are stored as 32-bit integers: the bit pattern, so 0x80000005 is negative.
struct Colour {
    static QVariant stored(std::uint32_t colour) { return QVariant(static_cast<std::int32_t>(colour)); }
    static QVariant savingDefault(std::uint32_t colour) { return stored(colour); }
    static std::uint32_t read(const PropertyBag &bag, const QString &key, std::uint32_t defaultColour)
    {
        return static_cast<std::uint32_t>(bag.ReadProperty(key, stored(defaultColour)).toInt());
    }
};

struct Bool {
    static QVariant stored(bool value) { return value; }
    static QVariant savingDefault(bool value) { return value; }
    static bool read(const PropertyBag &bag, const QString &key, bool defaultValue)
    {
        return bag.ReadProperty(key, defaultValue).toBool();
    }
};

struct Text {
    static QVariant stored(const QString &value) { return value; }
    static QVariant savingDefault(const QString &value) { return value; }
    static QString read(const PropertyBag &bag, const QString &key, const QString &defaultValue)
    {
        return bag.ReadProperty(key, defaultValue).toString();
    }
};

struct FontObject {
    static QVariant stored(const QFont &font) { return font; }
    static QVariant savingDefault(const QFont &font) { return font; }
    static QFont read(const PropertyBag &bag, const QString &key, const QFont &defaultFont)
    {
        return bag.ReadProperty(key, defaultFont).value<QFont>();
    }
};

struct Picture {
    static QVariant stored(const QPixmap &picture) { return picture; }
    template<class Default>
    static QVariant savingDefault(const Default &) { return QPixmap(); }
    template<class Default>
    static QPixmap read(const PropertyBag &bag, const QString &key, const Default &)
    {
        return bag.ReadProperty(key, QPixmap()).value<QPixmap>();
    }
};

// A picture's URL: always stored, and setting a new one fetches the picture.
struct Url : Text {
    static constexpr bool fetches = true;
    static QVariant savingDefault(const QString &) { return QVariant(); }
};

} // namespace SettingKind

/*! True for a kind whose setter fetches what it names. */
template<class Kind>
constexpr bool fetchesOnSet()
{
    if constexpr (requires { Kind::fetches; })
        return Kind::fetches;
    else
        return false;
}

} // namespace Wisplet
