// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/PropertyBag.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"

namespace Wisplet {

// The keys, their order and their defaults come from control/Settings_p.h;
// hosts' stored documents depend on them (tst_Persistence pins them).

void Balloon::WriteProperties(PropertyBag &bag) const
{
    const QWidget &control = *this;
#define WISPLET_WRITE_SETTING(Owner, Kind, Type, Name, Default, Window)                                           \
    bag.WriteProperty(QStringLiteral(#Name), SettingKind::Kind::stored(WISPLET_SETTING_STORAGE_##Owner(Name)),       \
                      SettingKind::Kind::savingDefault(Default));
    WISPLET_SETTINGS(WISPLET_WRITE_SETTING)
#undef WISPLET_WRITE_SETTING
}

namespace {
// Every setting's value as a document gives it.
struct LoadedSettings {
#define WISPLET_LOADED_FIELD(Owner, Kind, Type, Name, Default, Window) Type Name{};
    WISPLET_SETTINGS(WISPLET_LOADED_FIELD)
#undef WISPLET_LOADED_FIELD
};

void load(LoadedSettings &loaded, SettingId setting, const PropertyBag &bag, const QWidget &control)
{
    switch (setting) {
#define WISPLET_READ_SETTING(Owner, Kind, Type, Name, Default, Window)                                            \
    case SettingId::Name:                                                                                            \
        loaded.Name = SettingKind::Kind::read(bag, QStringLiteral(#Name), Default);                                \
        break;
        WISPLET_SETTINGS(WISPLET_READ_SETTING)
#undef WISPLET_READ_SETTING
    }
}
} // namespace

void Balloon::ReadProperties(const PropertyBag &bag)
{
    // Everything is read before anything is stored: a bag that throws halfway
    // leaves the running settings as they were.
    LoadedSettings loaded;
    for (const SettingId setting : LoadOrder)
        load(loaded, setting, bag, *this);

    // Straight into the fields: a load is no change to report, and the URL
    // strings must not start downloads.
#define WISPLET_STORE_SETTING(Owner, Kind, Type, Name, Default, Window) WISPLET_SETTING_STORAGE_##Owner(Name) = loaded.Name;
    WISPLET_SETTINGS(WISPLET_STORE_SETTING)
#undef WISPLET_STORE_SETTING
}

} // namespace Wisplet
