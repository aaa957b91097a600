// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The one policy for pictures taken from outside: a URL fetch and a property
// document decode through here with the same limits, so a picture that one
// accepts the other can store and load back.
namespace Wisplet::PictureDecoder {

// The pixel limit is the one property documents have always been written
// under, so a stored document keeps loading. Keep maxBytes in step with
// PropertyBag::MaxDocumentSize: a control's five pictures at the encoded
// limit, in base64, fit one document with its strings.
struct Limits {
    qint64 maxBytes = 16 * 1024 * 1024;   // the encoded picture; the bag stores no picture whose PNG is larger
    int maxPixels = 4096 * 4096;          // width x height, from the header, before any pixel is allocated
    int maxDecodedMegabytes = 128;        // the decoded image (4096 x 4096 at 16 bits a channel); 0 lifts it
};

/*! True when a picture of \a size is within the pixel limit. */
bool withinPixelLimit(const QSize &size, const Limits &limits = Limits());

/*! Decodes \a bytes as one of the raster formats trusted with data from
    anywhere (BMP, CUR, GIF, ICO, JPEG, PNG, WebP where Qt has the plugin),
    found from the content, or as \a format only. A null image when refused,
    with a short reason in \a refusal. */
QImage decode(const QByteArray &bytes, QString *refusal, const QByteArray &format = QByteArray(),
              const Limits &limits = Limits());

} // namespace Wisplet::PictureDecoder
