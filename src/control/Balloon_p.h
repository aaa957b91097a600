// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Balloon.h>

#include <cstdint>

namespace Wisplet {

class FormHost;
class PictureFetcher;

/*! What the form object reaches the shared state and the form window through (installed with the shared state). */
FormHost &sharedFormHost();

/*! Closes a light balloon (suggest, then tip) that is up: it gives way to a dialog balloon or a new tip. */
void closeLightBalloons();

class BalloonPrivate
{
public:
    explicit BalloonPrivate(Balloon *q);

    void setDefaults();
    void notify(const QString &key);
    void setUrl(QString &field, const QString &value, const QString &key, const QString &requestName);
    void onPictureFetched(const QString &requestName, const QPixmap &picture);
    PictureFetcher *ensureFetcher();

    Balloon *const q;
    std::int32_t style = wpModal;   // the one setting each control holds for itself
    PictureFetcher *fetcher = nullptr;
};

} // namespace Wisplet
