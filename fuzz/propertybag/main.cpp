// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Error.h>
#include <Wisplet/PropertyBag.h>

#include <QFont>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 3;
    static char a0[] = "fuzz", a1[] = "-platform", a2[] = "offscreen", *argv[] = {a0, a1, a2, nullptr};
    static QGuiApplication app(argc, argv);
    [[maybe_unused]] static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    using Wisplet::PropertyBag;
    PropertyBag bag;
    try {   // a clean refusal is the expected answer; crashes, hangs and leaks are the findings
        bag = PropertyBag::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const Wisplet::Error &) {
        return 0;
    }
    // Whatever loads must save, and load back to the very same document; an
    // exception here is a finding too.
    const QByteArray saved = bag.toJson();
    if (PropertyBag::fromJson(saved).toJson() != saved)
        std::abort();

    const QVariant defaults[] = {QVariant(), QVariant(0), QVariant::fromValue(short(0)), QVariant(false),
                                 QVariant(QString()), QVariant(QPixmap()), QVariant(QFont())};
    const QStringList keys = bag.keys();
    for (const QString &key : keys) {
        for (const QVariant &fallback : defaults) {
            try {
                bag.ReadProperty(key, fallback);
            } catch (const Wisplet::Error &) {
            }
        }
    }
    return 0;
}
