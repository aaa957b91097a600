// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace Wisplet {

class PropertyBagPrivate;

/*! \brief The keyed store of typed values that persists a control with its host document.

    Values are 32-bit integers (int), 16-bit integers (short), booleans,
    strings, pictures (QPixmap; a null pixmap is the empty picture) and fonts
    (QFont). WriteProperty stores nothing when the value equals its default;
    ReadProperty returns the default for a missing key and converts a stored
    value to the default's type. Entries keep the order of their first write.

    The document is versioned JSON:
    {"format": "wisplet-propertybag", "version": 1,
     "properties": [{"key": ..., "type": "int32"|"int16"|"bool"|"string"|"picture"|"font", "value": ...}, ...]}
    with pictures as base64 PNG (an empty string is the empty picture) and fonts
    as QFont::toString() with the point size in full. Pictures keep to the
    library's picture limits, the same as a URL picture: at most 4096 x 4096
    pixels and 16 MiB as PNG (128 MiB once decoded, so 16 bits a channel at
    the pixel limit loads). WriteProperty refuses a picture over them, and
    saveToFile a document over MaxDocumentSize; nothing else is capped. What
    the bag writes it loads back, and a loaded picture is written back as the
    PNG it came as. Loading a malformed, truncated, wrongly typed or oversized
    document throws Wisplet::Error (380, or 481 for a picture that does not
    decode) and produces no bag. */
class WISPLET_EXPORT PropertyBag
{
public:
    /*! \brief An empty bag. */
    PropertyBag();
    /*! \brief A copy of \a other; the two change independently. */
    PropertyBag(const PropertyBag &other);
    /*! \brief Takes over \a other's entries and leaves it an empty bag. */
    PropertyBag(PropertyBag &&other);
    /*! \brief Replaces the entries with a copy of \a other's. */
    PropertyBag &operator=(const PropertyBag &other);
    /*! \brief Swaps the entries with \a other's. */
    PropertyBag &operator=(PropertyBag &&other) noexcept;
    ~PropertyBag();

    /*! \brief The value of \a key as \a defaultValue's type, or \a defaultValue when missing; throws Error 6 (over 16 bits), 380 (another kind), 5 (no property type). */
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = QVariant()) const;
    /*! \brief Stores \a value under \a key, or removes the key when it equals \a defaultValue (none: always stored); throws Error 5 (bad key or type), 481 (a picture over the pixel limit, whose PNG is over 16 MiB, or that does not encode), 380 (font it cannot carry). */
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue = QVariant());

    /*! \brief True when \a key is stored. */
    bool contains(const QString &key) const;
    /*! \brief The stored keys in write order. */
    QStringList keys() const;
    /*! \brief Removes every entry. */
    void clear();

    /*! \brief The document, indented JSON in UTF-8. */
    QByteArray toJson() const;
    /*! \brief Parses a document; throws Error 380 (481 for a picture) on anything it does not fully accept. */
    static PropertyBag fromJson(const QByteArray &document);
    /*! \brief Writes the document atomically, a failed write leaving the old file intact; throws Error 75, also for a document over MaxDocumentSize, which would not load. */
    void saveToFile(const QString &fileName) const;
    /*! \brief Reads a document from a regular file, never waiting on it; throws Error 53 (missing), 75 (unreadable, FIFO, device, folder), 380/481 (malformed). */
    static PropertyBag loadFromFile(const QString &fileName);

    /*! \brief The largest document fromJson and loadFromFile accept (128 MiB: a control's five pictures at 16 MiB of PNG take 107 MiB in base64, its strings the rest). */
    static constexpr qsizetype MaxDocumentSize = 128 * 1024 * 1024;
    /*! \brief The most entries a document may hold. */
    static constexpr qsizetype MaxEntries = 4096;

private:
    std::unique_ptr<PropertyBagPrivate> d;
};

} // namespace Wisplet
