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
    as QFont::toString(). Loading a malformed, truncated, wrongly typed or
    oversized document throws Wisplet::Error (380, or 481 for a picture that
    does not decode) and produces no bag. */
class WISPLET_EXPORT PropertyBag
{
public:
    PropertyBag();
    PropertyBag(const PropertyBag &other);
    PropertyBag(PropertyBag &&other);
    PropertyBag &operator=(const PropertyBag &other);
    PropertyBag &operator=(PropertyBag &&other) noexcept;
    ~PropertyBag();

    /*! \brief The stored value of \a key converted to the type of \a defaultValue, or \a defaultValue.

        Integers convert between 32 and 16 bits; every other kind must match.
        An invalid \a defaultValue returns the stored value as it is.
        Throws Wisplet::Error 6 (Overflow) when a stored integer does not fit
        the 16-bit default, 380 when the stored value is of another kind. */
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = QVariant()) const;
    /*! \brief Stores \a value under \a key, or removes the key when \a value equals \a defaultValue.

        Integers compare by value whatever their width, pictures by image
        content, fonts with QFont::operator==. An invalid \a defaultValue means
        "no default": the value is always stored. A rewritten key keeps its place.
        Throws Wisplet::Error 5 for an empty key or a value of another type,
        481 for a picture too large to be loaded back. */
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue = QVariant());

    bool contains(const QString &key) const;
    /*! \brief The stored keys in write order. */
    QStringList keys() const;
    void clear();

    /*! \brief The document, indented JSON in UTF-8. */
    QByteArray toJson() const;
    /*! \brief Parses a document; throws Wisplet::Error (380, 481) on anything it does not fully accept. */
    static PropertyBag fromJson(const QByteArray &document);
    /*! \brief Writes the document atomically: a failed write leaves the old file intact. Throws Wisplet::Error (75). */
    void saveToFile(const QString &fileName) const;
    /*! \brief Reads a document from a file; throws Wisplet::Error (53 missing, 75 unreadable, 380/481 malformed). */
    static PropertyBag loadFromFile(const QString &fileName);

    /*! \brief The largest document fromJson and loadFromFile accept (32 MiB). */
    static constexpr qsizetype MaxDocumentSize = 32 * 1024 * 1024;
    /*! \brief The most entries a document may hold. */
    static constexpr qsizetype MaxEntries = 4096;
    /*! \brief The most pixels a stored picture may have (4096 x 4096). */
    static constexpr qint64 MaxPicturePixels = qint64(4096) * 4096;

private:
    std::unique_ptr<PropertyBagPrivate> d;
};

} // namespace Wisplet
