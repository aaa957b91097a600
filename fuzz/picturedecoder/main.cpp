// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// A picture body as a URL delivers it, decoded through the limits every
// fetch starts with.

#include "host/PictureDecoder.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

using namespace Wisplet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 3;
    static char a0[] = "fuzz", a1[] = "-platform", a2[] = "offscreen", *argv[] = {a0, a1, a2, nullptr};
    static QGuiApplication app(argc, argv);
    [[maybe_unused]] static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    const PictureDecoder::Limits limits;
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString refusal = QStringLiteral("unset");
    const QImage image = PictureDecoder::decode(body, &refusal, QByteArray(), limits);
    // Either a picture within the limits, or a refusal that says why.
    if (image.isNull() == refusal.isEmpty())
        std::abort();
    if (!image.isNull()) {
        if (!PictureDecoder::withinPixelLimit(image.size(), limits))
            std::abort();
        if (image.sizeInBytes() > qsizetype(limits.maxDecodedMegabytes) * 1024 * 1024)
            std::abort();
    }
    return 0;
}
