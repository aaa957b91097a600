// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "resources/Resources.h"

#include <QImageReader>
#include <QPixmapCache>
#include <QString>

// The resources live in an object library that ends up in the shared
// library and in every test; registering them by hand keeps the linker
// from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void registerWispletResources()
{
    Q_INIT_RESOURCE(wisplet);
}

namespace Wisplet::Resources {

namespace {

QString resourcePath(const char *name)
{
    static const bool registered = (registerWispletResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/wisplet/") + QLatin1String(name);
}

QString bitmapPath(int id)
{
    switch (id) {
    case 101: return resourcePath("bitmap101.png");
    case 102: return resourcePath("bitmap102.png");
    case 103: return resourcePath("bitmap103.png");
    default: return {};
    }
}

QString iconPath(int id)
{
    switch (id) {
    case 11: return resourcePath("icon11.png");
    case 12: return resourcePath("icon12.png");
    case 13: return resourcePath("icon13.png");
    case 14: return resourcePath("icon14.png");
    default: return {};
    }
}

// Every built-in picture is a PNG, read by Qt's own reader at once: left to
// find the format, Qt first asks every image format plugin whether it knows
// the bytes, which loads each of them (and their libraries) into the process.
QImage read(const QString &path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path, "PNG");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Kept in Qt's pixmap cache, as QPixmap(path) would keep them.
QPixmap load(const QString &path)
{
    QPixmap pixmap;
    if (path.isEmpty() || QPixmapCache::find(path, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(read(path));
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

} // namespace

QPixmap bitmap(int id)
{
    return load(bitmapPath(id));
}

QImage bitmapImage(int id)
{
    return read(bitmapPath(id));
}

QPixmap icon(int id)
{
    return load(iconPath(id));
}

QPixmap controlMarker()
{
    return load(resourcePath("marker.png"));
}

} // namespace Wisplet::Resources
