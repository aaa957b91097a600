#pragma once

#include <Wisplet/Balloon.h>

#include <cstdint>

namespace Wisplet {

class PictureFetcher;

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
