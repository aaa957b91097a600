// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/PropertyBag.h>

#include <Wisplet/Error.h>

#include "host/PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QList>
#include <QPixmap>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <initializer_list>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Wisplet {

namespace {

// Keeps typed properties under string keys in an ordered list and turns that list into a JSON
// document and back. A caller's QVariant passes through toValue into a Value. WriteProperty
// compares it with the default and checks that a picture or font can be read back before storing
// it, so toJson only has to copy out what is already prepared. Loading runs from loadFromFile
// through fromJson and parseEntries to valueFromJson, and the first thing that does not fit throws
// an Error. The bag being loaded is a local one until it is complete, so a failed load hands out
// no partial result.
constexpr QLatin1StringView FormatName("wisplet-propertybag");
constexpr int FormatVersion = 1;
// Counted in QString's UTF-16 units. Writing and loading apply the same limit, so a key that
// WriteProperty accepts is not refused for its length on load.
constexpr qsizetype MaxKeyLength = 1024;
// The fields QFont::fromString() takes without a warning; Qt 6.4 writes 16, or 17 with a style name.
constexpr qsizetype MinFontFields = 10;
constexpr qsizetype MaxFontFields = 17;
// From 16 fields on, the weight is on the 1 to 1000 scale and a stretch follows.
constexpr qsizetype CurrentFontFields = 16;
// Where the fields that are not integers, and those QFont range-checks, stand.
constexpr qsizetype PointSizeField = 1;
constexpr qsizetype WeightField = 4;
constexpr qsizetype LetterSpacingField = 12;
constexpr qsizetype WordSpacingField = 13;
constexpr qsizetype StretchField = 14;
// What loadFromFile reads at a time once past the size the file reported.
constexpr qint64 ReadStep = 64 * 1024;

// The two integer kinds stay distinct in storage and in the document, but they compare by number
// and can be read as each other.
enum class Kind { Int32, Int16, Bool, String, Picture, Font };

// These names are the type strings in stored documents as well as the words in error messages.
// Renaming one makes documents that hold it fail with an unknown type.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Int32: return QStringLiteral("int32");
    case Kind::Int16: return QStringLiteral("int16");
    case Kind::Bool: return QStringLiteral("bool");
    case Kind::String: return QStringLiteral("string");
    case Kind::Picture: return QStringLiteral("picture");
    case Kind::Font: return QStringLiteral("font");
    }
    // Reached only by a value outside the enumeration. With no default label, the compiler can
    // still warn about an enumerator the switch does not handle.
    return QString();
}

// Searches by way of kindName, so both directions share one set of names. A new kind must also
// join the list here, or it can be written but not loaded. On failure the output is left
// untouched.
bool kindFromName(const QString &name, Kind *kind)
{
    for (Kind k : {Kind::Int32, Kind::Int16, Kind::Bool, Kind::String, Kind::Picture, Kind::Font}) {
        if (kindName(k) == name) {
            *kind = k;
            return true;
        }
    }
    return false;
}

// A stored value: pictures are kept as QImage so that a bag can be built
// and compared without a GUI application, and with the PNG the document
// holds, encoded and checked once when written.
struct Value {
    Kind kind = Kind::Int32;
    // Holds an int, short, bool, QString, QImage or QFont, as kind says.
    QVariant data;
    // Empty for a null picture, and for a picture from toValue until WriteProperty fills it in.
    QByteArray png = {};   // initialised, so a brace-built Value may leave it out
};

QString quoted(const QString &key)
{
    return QLatin1Char('"') + key + QLatin1Char('"');
}

// The kind a caller's QVariant maps to; false for types the bag does not hold.
bool toValue(const QVariant &variant, Value *value)
{
    // Matches the exact type and converts no numbers or text: a double, a long long or a
    // QByteArray is refused, and so is an invalid QVariant.
    switch (variant.typeId()) {
    case QMetaType::Int:
        *value = {Kind::Int32, variant};
        return true;
    case QMetaType::Short:
        *value = {Kind::Int16, variant};
        return true;
    case QMetaType::Bool:
        *value = {Kind::Bool, variant};
        return true;
    case QMetaType::QString:
        *value = {Kind::String, variant};
        return true;
    case QMetaType::QPixmap:
    // Pixmaps become a QImage at this point, so the rest of the code deals with one picture type.
    case QMetaType::QBitmap:
        *value = {Kind::Picture, variant.value<QPixmap>().toImage()};
        return true;
    case QMetaType::QImage:
        *value = {Kind::Picture, variant};
        return true;
    case QMetaType::QFont:
        *value = {Kind::Font, variant};
        return true;
    default:
        return false;
    }
}

bool isInteger(Kind kind)
{
    return kind == Kind::Int32 || kind == Kind::Int16;
}

bool samePicture(const QImage &a, const QImage &b)
{
    // A null picture equals only another null picture, so writing one with a null default counts
    // as writing the default.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.size() != b.size())
        return false;
    // QImage::operator== treats another pixel format as a difference; the
    // same picture read from a file and drawn by a pixmap differ only there.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Decides whether a written value is the same as its default. An int 5 equals a short 5, while
// true and 1 differ because bool is not an integer kind.
bool sameValue(const Value &a, const Value &b)
{
    if (isInteger(a.kind) && isInteger(b.kind))
        return a.data.toInt() == b.data.toInt();
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Kind::Bool: return a.data.toBool() == b.data.toBool();
    case Kind::String: return a.data.toString() == b.data.toString();
    case Kind::Picture: return samePicture(a.data.value<QImage>(), b.data.value<QImage>());
    case Kind::Font: return a.data.value<QFont>() == b.data.value<QFont>();
    default: return false;
    }
}

// Pictures leave the bag as QPixmap, which needs a GUI application. The other kinds are handed out
// as they are stored.
QVariant toVariant(const Value &value)
{
    if (value.kind == Kind::Picture)
        return QPixmap::fromImage(value.data.value<QImage>());
    return value.data;
}

// What the bag writes must load under the shared limits. A control's five
// pictures at the encoded limit, in base64, leave over 20 MiB of the document
// to its strings; a written picture has at most 4 bytes a pixel once decoded.
constexpr PictureDecoder::Limits PictureLimits;
constexpr qint64 PicturesOfAControl = 5;
constexpr qint64 MiB = 1024 * 1024;
// Base64 turns each started group of 3 bytes into 4 characters: 4 bytes give (4 + 2) / 3 = 2
// groups, so 8 characters.
constexpr qint64 base64Size(qint64 bytes)
{
    return (bytes + 2) / 3 * 4;
}
// In numbers, 16 MiB becomes 22369624 characters, five of them 111848120, so with the 20 MiB for
// strings the document cap must be above 132819640 bytes. Raising the picture limit alone can stop
// the build here.
static_assert(PropertyBag::MaxDocumentSize - PicturesOfAControl * base64Size(PictureLimits.maxBytes) > 20 * MiB);
// 4096 x 4096 pixels at 4 bytes each are 64 MiB, half of the 128 allowed, so a picture within the
// pixel limit is not refused on load for its decoded size.
static_assert(qint64(PictureLimits.maxPixels) * 4 <= PictureLimits.maxDecodedMegabytes * MiB);

QByteArray encodePng(const QImage &image)
{
    // A null picture has no PNG. It is stored as an empty string, which pictureFromJson reads back
    // as a null picture.
    if (image.isNull())
        return QByteArray();
    // Eight bits a channel are all a screen shows, and they halve the PNG of a deeper picture.
    QImage written = image;
    // Applies to images of more than 32 bits a pixel, such as 64-bit RGBA. Only a picture that has
    // an alpha channel keeps one.
    if (image.depth() > 32)
        written = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(written))
        throw Error::withDetail(Error::InvalidPicture,
                                QStringLiteral("cannot encode a picture as PNG: ") + writer.errorString());
    return png;
}

// The PNG a picture is stored as, refused when it would not load back. The
// encoded limit is checked on the real encoding, not estimated from the size.
QByteArray storablePng(const QString &key, const QImage &image)
{
    // The size check costs nothing, so it comes before the encoding, which for a huge picture
    // takes time and memory.
    if (!PictureDecoder::withinPixelLimit(image.size(), PictureLimits))
        throw Error::withDetail(Error::InvalidPicture,
                                quoted(key) + QStringLiteral(": the picture has more than %1 pixels")
                                    .arg(PictureLimits.maxPixels));
    const QByteArray png = encodePng(image);
    if (png.size() > PictureLimits.maxBytes)
        throw Error::withDetail(Error::InvalidPicture,
                                quoted(key) + QStringLiteral(": the picture is %1 bytes as PNG, more than %2")
                                    .arg(png.size()).arg(PictureLimits.maxBytes));
    return png;
}

// A loaded picture keeps the PNG it came as: saving the bag again writes it unchanged.
Value pictureFromJson(const QString &key, const QString &base64)
{
    if (base64.isEmpty())
        return {Kind::Picture, QImage()};
    // Without the abort option, Qt skips characters outside the base64 alphabet and decodes the
    // rest, so damaged text could pass as different bytes.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw Error::withDetail(Error::InvalidPicture,
                                quoted(key) + QStringLiteral(": the picture is not base64 data"));
    QString refusal;
    // Only PNG is accepted, although the decoder knows other formats. The bytes are kept and
    // written out again as they came, so they have to be what the document format promises.
    const QImage image = PictureDecoder::decode(*decoded, &refusal, QByteArrayLiteral("png"), PictureLimits);
    if (image.isNull())
        throw Error::withDetail(Error::InvalidPicture, quoted(key) + QStringLiteral(": ") + refusal);
    return {Kind::Picture, image, *decoded};
}

// QFont::toString() rounds the point size to six digits: write it in full,
// so that a font of any size comes back as it was set.
QString encodeFont(const QFont &font)
{
    QString description = font.toString();
    // The point size is the field after the family. For the family Sans it starts at index 5 and
    // runs to the next comma.
    const qsizetype start = font.family().size() + 1;
    const qsizetype end = description.indexOf(QLatin1Char(','), start);
    // A font sized in pixels reports a point size of -1 and keeps Qt's text. The other tests make
    // sure that the range found really is the size field, and a missing comma gives an end of -1.
    // The shortest form still reads back as the same double: 12.3456789 is put back in full where
    // six digits would leave 12.3457.
    if (font.pointSizeF() > 0 && description.startsWith(font.family() + QLatin1Char(',')) && end > start)
        description.replace(start, end - start, QString::number(font.pointSizeF(), 'g', QLocale::FloatingPointShortest));
    return description;
}

// Everything QFont::fromString() would warn about or read as something else
// is refused here first, so that a hostile document does not flood the log.
bool isFontDescription(const QString &description)
{
    const QList<QStringView> fields = QStringView(description).trimmed().split(QLatin1Char(','));
    const qsizetype count = fields.size();
    if (count < MinFontFields || count > MaxFontFields || fields.first().isEmpty())
        return false;
    // A 17th field is the style name, which is free text, so number checking stops after 16
    // fields. This also keeps the index inside the values array.
    const qsizetype numbers = std::min(count, CurrentFontFields);
    int values[CurrentFontFields] = {};
    for (qsizetype i = PointSizeField; i < numbers; ++i) {
        bool ok = false;
        if (i == PointSizeField || i == LetterSpacingField || i == WordSpacingField) {
            const double number = fields.at(i).toDouble(&ok);
            ok = ok && std::isfinite(number);
        } else {
            // Stored by field index, so the weight and stretch can be looked up after the loop.
            // The fields read as doubles leave their entries at 0. An empty field fails the
            // conversion.
            values[i] = fields.at(i).toInt(&ok);
        }
        if (!ok)
            return false;
    }
    // A description of 10 to 15 fields does not use the weight scale and stretch position checked
    // below, so it is accepted once its numbers parse.
    if (count < CurrentFontFields)
        return true;
    const int weight = values[WeightField];
    const int stretch = values[StretchField];
    return weight >= 1 && weight <= 1000 && stretch >= 0 && stretch <= 4000;
}

// The check must run first, because fromString itself warns about text it cannot read. Loading and
// the test before storing both go through here, so they accept the same descriptions.
bool parseFont(const QString &description, QFont *font)
{
    return isFontDescription(description) && font->fromString(description);
}

QFont decodeFont(const QString &key, const QString &description)
{
    QFont font;
    if (!parseFont(description, &font))
        throw Error::withDetail(Error::InvalidPropertyValue, quoted(key) + QStringLiteral(": not a font description"));
    return font;
}

// The description has no room for a comma in the family or style name, nor
// for an empty family: such a font is refused before it reaches a document.
bool fontCanBeStored(const QFont &font)
{
    // Tries the real round trip and compares what came back. A family named A,B puts B where the
    // point size belongs, which is not a number, and an infinite size is refused in the same way.
    // The sizes can be compared exactly because encodeFont writes every digit needed.
    QFont loaded;
    return parseFont(encodeFont(font), &loaded) && loaded.family() == font.family() && loaded.styleName() == font.styleName()
        && loaded.pointSizeF() == font.pointSizeF() && loaded.pixelSize() == font.pixelSize();
}

QJsonValue toJsonValue(const Value &value)
{
    switch (value.kind) {
    case Kind::Int32:
    // Both integer kinds become a plain JSON number. The type member beside it tells them apart on
    // load.
    case Kind::Int16: return value.data.toInt();
    case Kind::Bool: return value.data.toBool();
    case Kind::String: return value.data.toString();
    // Uses the PNG kept since the picture was written or loaded, so saving encodes nothing and has
    // no picture error to report.
    case Kind::Picture: return QString::fromLatin1(value.png.toBase64());
    case Kind::Font: return encodeFont(value.data.value<QFont>());
    }
    return QJsonValue();
}

Value integerFromJson(const QString &key, Kind kind, const QJsonValue &json)
{
    const qint64 low = kind == Kind::Int16 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 high = kind == Kind::Int16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (!json.isDouble())
        throw Error::withDetail(Error::InvalidPropertyValue,
                                quoted(key) + QStringLiteral(": an %1 value must be a number").arg(kindName(kind)));
    // A double holds each 32-bit integer exactly, so nothing is lost. 1.0 and 1e3 count as whole
    // numbers, 1.5 does not.
    const double number = json.toDouble();
    if (!std::isfinite(number) || number != std::trunc(number))
        throw Error::withDetail(Error::InvalidPropertyValue,
                                quoted(key) + QStringLiteral(": an %1 value must be a whole number").arg(kindName(kind)));
    // Must come before the casts below, since converting a double that does not fit the integer
    // type is undefined behaviour. 40000 passes as int32 but is refused as int16, whose maximum is
    // 32767.
    if (number < double(low) || number > double(high))
        throw Error::withDetail(Error::InvalidPropertyValue,
                                quoted(key) + QStringLiteral(": %1 is out of the %2 range").arg(number, 0, 'f', 0).arg(kindName(kind)));
    // Kept as a short inside the QVariant, so that reading it without a default gives back a short
    // and not an int.
    if (kind == Kind::Int16)
        return {kind, QVariant::fromValue(short(number))};
    return {kind, QVariant(int(number))};
}

Value valueFromJson(const QString &key, Kind kind, const QJsonValue &json)
{
    switch (kind) {
    case Kind::Int32:
    case Kind::Int16:
        return integerFromJson(key, kind, json);
    case Kind::Bool:
        if (!json.isBool())
            throw Error::withDetail(Error::InvalidPropertyValue,
                                    quoted(key) + QStringLiteral(": a bool value must be true or false"));
        return {kind, json.toBool()};
    // The remaining kinds, string, picture and font, are all JSON strings and share the check
    // below.
    default:
        break;
    }
    if (!json.isString())
        throw Error::withDetail(Error::InvalidPropertyValue,
                                quoted(key) + QStringLiteral(": a %1 value must be a string").arg(kindName(kind)));
    const QString text = json.toString();
    if (kind == Kind::Picture)
        return pictureFromJson(key, text);
    if (kind == Kind::Font)
        return {kind, decodeFont(key, text)};
    return {kind, text};
}

// Used for failures to open, read or write a file. A missing file on load is reported as
// FileNotFound instead, and faults in the content keep the errors of fromJson.
Error fileError(const QString &fileName, const QString &reason)
{
    return Error::withDetail(Error::PathFileAccessError, fileName + QStringLiteral(": ") + reason);
}

// With equal counts and each name present there is no room for an unknown member. This holds only
// while the names passed in are distinct.
bool hasExactly(const QJsonObject &object, std::initializer_list<QLatin1StringView> names)
{
    if (object.size() != qsizetype(names.size()))
        return false;
    for (const auto &name : names) {
        if (!object.contains(name))
            return false;
    }
    return true;
}

} // namespace

class PropertyBagPrivate
{
public:
    struct Entry {
        QString key;
        Value value;
    };

    // A linear search with an exact, case-sensitive comparison. Gives -1 when the key is not
    // there.
    qsizetype indexOf(const QString &key) const
    {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).key == key)
                return i;
        }
        return -1;
    }

    void parseEntries(const QJsonArray &properties);

    // The order is that of the document's array and of keys(). Keys are unique and not empty, and
    // a picture that is not null has its PNG filled in, which toJsonValue relies on.
    QList<Entry> entries;
};

// Appends in document order and throws at the first bad item, leaving the earlier ones in the
// list. It therefore belongs on a bag that is thrown away on failure, as in fromJson.
void PropertyBagPrivate::parseEntries(const QJsonArray &properties)
{
    // Refused on the count alone, before any picture or font is decoded.
    if (properties.size() > PropertyBag::MaxEntries)
        throw Error::withDetail(Error::InvalidPropertyValue,
                                QStringLiteral("%1 properties, more than %2").arg(properties.size()).arg(PropertyBag::MaxEntries));
    // A hash set finds a repeated key at once, where indexOf would search the growing list again
    // for each item.
    QSet<QString> seen;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const QJsonValue item = properties.at(i);
        // Errors name an item by its position, counted from 0, until its key is known to be valid.
        // Later ones quote the key.
        const QString where = QStringLiteral("property %1").arg(i);
        if (!item.isObject())
            throw Error::withDetail(Error::InvalidPropertyValue, where + QStringLiteral(": not an object"));
        const QJsonObject object = item.toObject();
        if (!hasExactly(object, {QLatin1StringView("key"), QLatin1StringView("type"), QLatin1StringView("value")}))
            throw Error::withDetail(Error::InvalidPropertyValue,
                                    where + QStringLiteral(": needs exactly the members key, type and value"));
        const QJsonValue key = object.value(QLatin1StringView("key"));
        if (!key.isString() || key.toString().isEmpty())
            throw Error::withDetail(Error::InvalidPropertyValue,
                                    where + QStringLiteral(": the key must be a non-empty string"));
        const QString name = key.toString();
        // The overlong key itself stays out of the message, which keeps the error text short.
        if (name.size() > MaxKeyLength)
            throw Error::withDetail(Error::InvalidPropertyValue,
                                    where + QStringLiteral(": the key is longer than %1 characters").arg(MaxKeyLength));
        if (seen.contains(name))
            throw Error::withDetail(Error::InvalidPropertyValue,
                                    quoted(name) + QStringLiteral(": the key appears twice"));
        seen.insert(name);
        Kind kind;
        // A type member that is not a string reads as an empty string, which matches no kind name
        // and so ends up here too.
        if (!kindFromName(object.value(QLatin1StringView("type")).toString(), &kind))
            throw Error::withDetail(Error::InvalidPropertyValue, quoted(name) + QStringLiteral(": unknown type"));
        entries.append({name, valueFromJson(name, kind, object.value(QLatin1StringView("value")))});
    }
}

// Each constructor allocates the private object, and moving swaps it rather than taking it away,
// so d is not null and the methods use it without a check.
PropertyBag::PropertyBag()
    : d(std::make_unique<PropertyBagPrivate>())
{
}

// Copies the entry list. Qt shares the data until one side changes, so a copy is cheap and later
// writes to one bag do not show in the other.
PropertyBag::PropertyBag(const PropertyBag &other)
    : d(std::make_unique<PropertyBagPrivate>(*other.d))
{
}

// Leaves \a other an empty bag rather than a hollow one.
PropertyBag::PropertyBag(PropertyBag &&other)
    : d(std::make_unique<PropertyBagPrivate>())
{
    d.swap(other.d);
}

PropertyBag &PropertyBag::operator=(const PropertyBag &other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

PropertyBag &PropertyBag::operator=(PropertyBag &&other) noexcept
{
    // The former entries of this bag pass to other and live on there until it is changed or
    // destroyed. Moving a bag to itself changes nothing.
    d.swap(other.d);
    return *this;
}

// Defined here, where PropertyBagPrivate is a complete type, because the unique_ptr needs that to
// delete it.
PropertyBag::~PropertyBag() = default;

// The type of the default selects the type of the result, so a caller gets what it asked for or an
// error.
QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const qsizetype index = d->indexOf(key);
    // A missing key returns the default untouched, before its type is looked at, so even a type
    // the bag cannot hold comes back.
    if (index < 0)
        return defaultValue;
    const Value &stored = d->entries.at(index).value;
    // With no default there is no type to aim for: the value comes back in its stored kind, a
    // picture as QPixmap.
    if (!defaultValue.isValid())
        return toVariant(stored);

    Value target;
    if (!toValue(defaultValue, &target))
        throw Error::withDetail(Error::InvalidProcedureCall,
                                quoted(key) + QStringLiteral(": a default of type %1 is not a property type")
                                    .arg(QString::fromLatin1(defaultValue.typeName())));
    // Narrowing depends on the number: a stored 300 is returned as a short, while 40000 throws
    // Overflow rather than wrapping round.
    if (target.kind == Kind::Int16 && stored.kind == Kind::Int32) {
        const int number = stored.data.toInt();
        if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
            throw Error::withDetail(Error::Overflow,
                                    quoted(key) + QStringLiteral(": %1 does not fit in 16 bits").arg(number));
        return QVariant::fromValue(short(number));
    }
    if (target.kind == Kind::Int32 && stored.kind == Kind::Int16)
        return QVariant(stored.data.toInt());
    // Apart from the two integer widths nothing converts, so a stored bool read with an int
    // default is an error.
    if (target.kind != stored.kind)
        throw Error::withDetail(Error::InvalidPropertyValue,
                                quoted(key) + QStringLiteral(": a stored %1 cannot be read as %2")
                                    .arg(kindName(stored.kind), kindName(target.kind)));
    // A QImage default gets the stored image directly, which also works without a GUI application.
    if (stored.kind == Kind::Picture && defaultValue.typeId() == QMetaType::QImage)
        return stored.data;
    return toVariant(stored);
}

// The checks come before any change to the list, so when one of them throws, the bag is as it was.
void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    if (key.isEmpty() || key.size() > MaxKeyLength)
        throw Error::withDetail(Error::InvalidProcedureCall,
                                QStringLiteral("a property key must have 1 to %1 characters").arg(MaxKeyLength));
    Value stored;
    if (!toValue(value, &stored))
        throw Error::withDetail(Error::InvalidProcedureCall,
                                quoted(key) + QStringLiteral(": a value of type %1 is not a property type")
                                    .arg(QString::fromLatin1(value.typeName())));

    Value fallback;
    // An invalid default means there is none. The fallback then stays unset and is not compared.
    if (defaultValue.isValid() && !toValue(defaultValue, &fallback))
        throw Error::withDetail(Error::InvalidProcedureCall,
                                quoted(key) + QStringLiteral(": a default of type %1 is not a property type")
                                    .arg(QString::fromLatin1(defaultValue.typeName())));

    const qsizetype index = d->indexOf(key);
    // A value equal to its default is not stored, and an older entry has to go or it would still
    // be read. With 7 stored, writing 0 with default 0 removes the entry, and reading with default
    // 0 then gives 0. The reader must pass the same default for this to hold. Returning here also
    // spares a default picture the encoding below.
    if (defaultValue.isValid() && sameValue(stored, fallback)) {
        if (index >= 0)
            d->entries.removeAt(index);
        return;
    }
    // Only what loads back goes into the bag: saving never writes a document that fails to load.
    if (stored.kind == Kind::Picture)
        stored.png = storablePng(key, stored.data.value<QImage>());
    if (stored.kind == Kind::Font && !fontCanBeStored(stored.data.value<QFont>()))
        throw Error::withDetail(Error::InvalidPropertyValue,
                                quoted(key) + QStringLiteral(": the font does not load back from its description "
                                                             "(a comma in its family or style name, no family, or an endless size)"));
    // Replacing in place keeps the key's position, so changing a value does not reorder the
    // document.
    if (index >= 0)
        d->entries[index].value = stored;
    else
        d->entries.append({key, stored});
}

bool PropertyBag::contains(const QString &key) const
{
    // Also false for a property whose last written value was equal to its default, since that
    // leaves no entry.
    return d->indexOf(key) >= 0;
}

QStringList PropertyBag::keys() const
{
    QStringList result;
    result.reserve(d->entries.size());
    // The private object is not const even inside a const method, so as_const is what keeps the
    // loop from detaching a shared list.
    for (const auto &entry : std::as_const(d->entries))
        result.append(entry.key);
    return result;
}

void PropertyBag::clear()
{
    d->entries.clear();
}

QByteArray PropertyBag::toJson() const
{
    QJsonArray properties;
    for (const auto &entry : std::as_const(d->entries)) {
        properties.append(QJsonObject{
            {QLatin1StringView("key"), entry.key},
            {QLatin1StringView("type"), kindName(entry.value.kind)},
            {QLatin1StringView("value"), toJsonValue(entry.value)},
        });
    }
    const QJsonObject root{
        {QLatin1StringView("format"), QString(FormatName)},
        {QLatin1StringView("version"), FormatVersion},
        {QLatin1StringView("properties"), properties},
    };
    // The indentation is part of the size that saveToFile and fromJson hold against the limit.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

PropertyBag PropertyBag::fromJson(const QByteArray &document)
{
    // Checked before parsing, so the memory spent on the JSON tree is bounded.
    if (document.size() > MaxDocumentSize)
        throw Error::withDetail(Error::InvalidPropertyValue,
                                QStringLiteral("the document has %1 bytes, more than %2").arg(document.size()).arg(MaxDocumentSize));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw Error::withDetail(Error::InvalidPropertyValue,
                                QStringLiteral("not a JSON document: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!json.isObject())
        throw Error::withDetail(Error::InvalidPropertyValue, QStringLiteral("the document is not a JSON object"));
    const QJsonObject root = json.object();
    if (root.value(QLatin1StringView("format")).toString() != FormatName)
        throw Error::withDetail(Error::InvalidPropertyValue,
                                QStringLiteral("the document is not a property bag (format must be \"%1\")").arg(FormatName));
    const QJsonValue version = root.value(QLatin1StringView("version"));
    // Compared as a double: 1 and 1.0 pass, 1.5 does not.
    if (!version.isDouble() || version.toDouble() != FormatVersion)
        throw Error::withDetail(Error::InvalidPropertyValue,
                                QStringLiteral("unsupported document version (this build reads version %1)").arg(FormatVersion));
    // Comes after the version check, so a document of another version with extra members is
    // reported as an unsupported version and not as malformed.
    if (!hasExactly(root, {QLatin1StringView("format"), QLatin1StringView("version"), QLatin1StringView("properties")}))
        throw Error::withDetail(Error::InvalidPropertyValue,
                                QStringLiteral("the document needs exactly the members format, version and properties"));
    const QJsonValue properties = root.value(QLatin1StringView("properties"));
    if (!properties.isArray())
        throw Error::withDetail(Error::InvalidPropertyValue, QStringLiteral("\"properties\" must be an array"));

    // If parseEntries throws, this local bag is destroyed along with the entries read so far.
    PropertyBag bag;
    bag.d->parseEntries(properties.toArray());
    return bag;
}

void PropertyBag::saveToFile(const QString &fileName) const
{
    const QByteArray document = toJson();
    // Never write what loadFromFile would refuse.
    if (document.size() > MaxDocumentSize)
        throw fileError(fileName, QStringLiteral("the document has %1 bytes, more than %2").arg(document.size()).arg(MaxDocumentSize));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure before
    // that leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(fileName, file.errorString());
    if (file.write(document) != document.size()) {
        // Taken before the writing is cancelled, since that call can replace the error text.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw fileError(fileName, reason);
    }
    // Buffered data may be flushed only now, so a full disk can first show up here even though
    // write succeeded.
    if (!file.commit())
        throw fileError(fileName, file.errorString());
}

PropertyBag PropertyBag::loadFromFile(const QString &fileName)
{
    // Opened without waiting and judged by the descriptor itself: a FIFO would
    // block the UI thread until a writer came, a device might never end.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because a later library call may overwrite errno.
        const int error = errno;
        // ENOTDIR means that a part of the path is not a folder, so the file cannot exist either.
        if (error == ENOENT || error == ENOTDIR)
            throw Error::withDetail(Error::FileNotFound, fileName);
        throw fileError(fileName, qt_error_string(error));
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        // The status was zeroed beforehand, so if fstat failed the folder test is false and the
        // general reason is used.
        throw fileError(fileName, S_ISDIR(status.st_mode) ? QStringLiteral("is a folder") : QStringLiteral("not a regular file"));
    }
    QFile file;
    // Once this succeeds the QFile owns the descriptor and closes it on every way out, including
    // an exception. Only a failed open leaves the closing to the code here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw fileError(fileName, file.errorString());
    }
    // Up to one byte past the cap. The size fstat gave is a hint only (a file
    // can grow, some report 0), so read on to the end; but QFile::read takes a
    // buffer of all it is asked for, and the cap is far more than most files.
    QByteArray document;
    // A reported size of 0 asks for 65536 bytes, and a size of 200000 asks for 200001, which
    // usually brings in the whole file with the first read.
    qint64 wanted = std::clamp<qint64>(qint64(status.st_size) + 1, ReadStep, MaxDocumentSize + 1);
    while (document.size() <= MaxDocumentSize) {
        const QByteArray part = file.read(std::min<qint64>(wanted, MaxDocumentSize + 1 - document.size()));
        // An empty read means the end of the file or an error, which is why the error is checked
        // after the loop.
        if (part.isEmpty())
            break;
        document += part;
        // The reported size is used up by the first read. What follows is unexpected growth or the
        // end, so small steps do.
        wanted = ReadStep;
    }
    if (file.error() != QFileDevice::NoError)
        throw fileError(fileName, file.errorString());
    // A file over the limit arrives here with exactly one byte too many, and the size check in
    // fromJson refuses it.
    return fromJson(document);
}

} // namespace Wisplet
