// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace Wisplet::PictureDecoder {

namespace {

constexpr qint64 MiB = 1024 * 1024;
// What a decoder that does not name its pixel format may need: 16 bits a channel.
constexpr int WorstBitsPerPixel = 64;

// Vector formats may pull in further files; these decoders read pixels only.
bool isAllowedFormat(const QByteArray &format)
{
    static const QByteArrayList allowed = {"bmp", "cur", "gif", "ico", "jpeg", "jpg", "png", "webp"};
    return allowed.contains(format.toLower());
}

qint64 decodedBytes(const QSize &size, QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid ? WorstBitsPerPixel : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (qint64(size.width()) * bits + 31) / 32 * 4;   // QImage pads lines to 32 bits
    return bytesPerLine * size.height();
}

// QImageReader's allocation limit is process-wide: lower it for one decode
// (a header can lie, as an icon's directory does about the picture inside),
// then give the host its own setting back.
class ScopedAllocationLimit
{
public:
    explicit ScopedAllocationLimit(int megabytes)
        : m_previous(QImageReader::allocationLimit())
    {
        if (megabytes > 0 && (m_previous == 0 || megabytes < m_previous))
            QImageReader::setAllocationLimit(megabytes);
    }
    ~ScopedAllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    ScopedAllocationLimit(const ScopedAllocationLimit &) = delete;
    ScopedAllocationLimit &operator=(const ScopedAllocationLimit &) = delete;

private:
    const int m_previous;
};

QString pixelRefusal(const QSize &size, const Limits &limits)
{
    return QStringLiteral("%1 x %2 pixels, more than %3").arg(size.width()).arg(size.height()).arg(limits.maxPixels);
}

} // namespace

bool withinPixelLimit(const QSize &size, const Limits &limits)
{
    return qint64(size.width()) * size.height() <= limits.maxPixels;
}

QImage decode(const QByteArray &bytes, QString *refusal, const QByteArray &format, const Limits &limits)
{
    const auto refuse = [refusal](const QString &reason) {
        *refusal = reason;
        return QImage();
    };
    if (bytes.size() > limits.maxBytes)
        return refuse(QStringLiteral("%1 bytes, more than %2").arg(bytes.size()).arg(limits.maxBytes));

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (format.isEmpty())
        reader.setDecideFormatFromContent(true);
    else
        reader.setAutoDetectImageFormat(false);
    const QString notAPicture = format.isEmpty() ? QStringLiteral("not a picture")
                                                 : QStringLiteral("not a %1 picture").arg(QString::fromLatin1(format.toUpper()));
    if (!reader.canRead() || !isAllowedFormat(reader.format()))
        return refuse(notAPicture);

    // A few bytes can declare a huge picture: the header decides before any pixel is allocated.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refuse(notAPicture);
    if (!withinPixelLimit(size, limits))
        return refuse(pixelRefusal(size, limits));
    const qint64 decoded = decodedBytes(size, reader.imageFormat());
    if (limits.maxDecodedMegabytes > 0 && decoded > limits.maxDecodedMegabytes * MiB)
        return refuse(QStringLiteral("%1 bytes once decoded, more than %2 MiB").arg(decoded).arg(limits.maxDecodedMegabytes));

    QImage image;
    {
        const ScopedAllocationLimit allocationLimit(limits.maxDecodedMegabytes);
        image = reader.read();
    }
    if (image.isNull())
        return refuse(QStringLiteral("does not decode: %1").arg(reader.errorString()));
    if (!withinPixelLimit(image.size(), limits))
        return refuse(pixelRefusal(image.size(), limits));
    refusal->clear();
    return image;
}

} // namespace Wisplet::PictureDecoder
