// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Balloon.h>

#include "control/SettingKinds_p.h"
#include "control/Settings_p.h"

#include <cstdint>

namespace Wisplet {

class FormHost;
class PictureFetcher;

/*! What the form object reaches the shared state and the form window through (installed with the shared state). */
FormHost &sharedFormHost();

/*! Closes a light balloon (suggest, then tip) that is up: it gives way to a dialog balloon or a new tip. */
void closeLightBalloons();

class BalloonPrivate : public ControlSettingFields
{
public:
    explicit BalloonPrivate(Balloon *q);

    void setDefaults();
    void notify(const QString &key);
    template<class Kind, class T>
    void store(T &field, const T &value, const QString &key);
    void setUrl(QString &field, const QString &value, const QString &key);
    void onPictureFetched(const QString &requestName, const QPixmap &picture);
    PictureFetcher *ensureFetcher();

    Balloon *const q;
    PictureFetcher *fetcher = nullptr;
};

// Where a setting is kept, for code that has the control's `d`: the shared field, or this control's own.
#define WISPLET_SETTING_STORAGE_Shared(Name) basGlobales.g##Name
#define WISPLET_SETTING_STORAGE_Control(Name) d->Name

// What a setter does: store, tell the host, and for a URL fetch what it names.
template<class Kind, class T>
void BalloonPrivate::store(T &field, const T &value, const QString &key)
{
    if constexpr (fetchesOnSet<Kind>()) {
        setUrl(field, value, key);
    } else {
        field = value;
        notify(key);
    }
}

} // namespace Wisplet
