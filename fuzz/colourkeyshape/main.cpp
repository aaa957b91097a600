// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The shape of a colour-keyed picture from a stored document or a URL: its
// region holds exactly the pixels not in the key colour.

#include "../FuzzInput.h"

#include "framework/ColourKeyShape.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegion>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Wisplet;

namespace {

constexpr QRgb RgbBits = 0x00FFFFFFu;
// The formats a decoder hands out, each taking its own path through the shape.
constexpr QImage::Format Formats[] = {
    QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8, QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB888, QImage::Format_RGB16, QImage::Format_Mono, QImage::Format_Grayscale8,
    QImage::Format_RGBA64, QImage::Format_RGBA8888,
};
constexpr int MaxSide = 96;   // keeps a run fast; the rows and runs are what matter

// The colour a pixel is judged by: its own red, green and blue, straight
// (not premultiplied); a palette index beyond the table reads as black.
QRgb colourAt(const QImage &image, const QImage &straight, int x, int y)
{
    if (image.format() == QImage::Format_Indexed8) {
        const int index = image.constScanLine(y)[x];
        return index < image.colorCount() ? image.color(index) : qRgb(0, 0, 0);
    }
    return straight.pixel(x, y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 3;
    static char a0[] = "fuzz", a1[] = "-platform", a2[] = "offscreen", *argv[] = {a0, a1, a2, nullptr};
    static QGuiApplication app(argc, argv);
    [[maybe_unused]] static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    FuzzInput input(data, size);
    const QImage::Format format = Formats[input.take<uint8_t>() % std::size(Formats)];
    const int width = input.take<uint8_t>() % (MaxSide + 1);   // 0 makes a null image
    const int height = input.take<uint8_t>() % (MaxSide + 1);
    const QRgb key = input.take<uint32_t>();
    const int colours = input.take<uint8_t>();   // palette entries, some indices beyond them

    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        QList<QRgb> table;
        for (int i = 0; i < (format == QImage::Format_Mono ? 2 : colours); ++i)
            table.append(input.take<uint32_t>());
        image.setColorTable(table);
    }
    // The pixels: the input's bytes, then the key colour's bytes again and
    // again, so short inputs still make pictures with keyed stretches.
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        const size_t bytes = size_t(image.bytesPerLine());
        for (size_t i = 0; i < bytes; ++i)
            line[i] = input.restSize() > 0 ? input.take<uint8_t>() : uint8_t(key >> (8 * (i % 4)));
    }

    const QRegion region = ColourKeyShape::region(image, QColor::fromRgb(key));
    if (image.isNull()) {
        if (!region.isEmpty())
            std::abort();
        return 0;
    }
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    qint64 shown = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            shown += (colourAt(image, straight, x, y) & RgbBits) != (key & RgbBits);
    }
    // Every pixel of the region is one to show, and there are as many as the picture has.
    qint64 area = 0;
    for (const QRect &rect : region) {
        if (!image.rect().contains(rect))
            std::abort();
        area += qint64(rect.width()) * rect.height();
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if ((colourAt(image, straight, x, y) & RgbBits) == (key & RgbBits))
                    std::abort();
            }
        }
    }
    if (area != shown)
        std::abort();
    return 0;
}
