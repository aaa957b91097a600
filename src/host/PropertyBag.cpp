#include <Wisplet/PropertyBag.h>

#include <Wisplet/Error.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QList>
#include <QPixmap>
#include <QSaveFile>
#include <QSet>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace Wisplet {

namespace {

constexpr QLatin1StringView FormatName("wisplet-propertybag");
constexpr int FormatVersion = 1;
constexpr qsizetype MaxKeyLength = 1024;
constexpr qsizetype MaxFontDescriptionLength = 1024;
constexpr double MaxFontSize = 2048;
// Bytes of a 4096 x 4096 ARGB32 image; keep in step with MaxPicturePixels.
constexpr int PictureAllocationLimitMiB = 64;

enum class Kind { Int32, Int16, Bool, String, Picture, Font };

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
    return QString();
}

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
// and compared without a GUI application.
struct Value {
    Kind kind = Kind::Int32;
    QVariant data;
};

Error invalidValue(const QString &detail)
{
    return Error(Error::InvalidPropertyValue, Error::standardDescription(Error::InvalidPropertyValue), detail);
}

Error invalidPicture(const QString &detail)
{
    return Error(Error::InvalidPicture, Error::standardDescription(Error::InvalidPicture), detail);
}

Error invalidArgument(const QString &detail)
{
    return Error(Error::InvalidProcedureCall, Error::standardDescription(Error::InvalidProcedureCall), detail);
}

QString quoted(const QString &key)
{
    return QLatin1Char('"') + key + QLatin1Char('"');
}

bool pictureTooLarge(const QSize &size)
{
    return qint64(size.width()) * size.height() > PropertyBag::MaxPicturePixels;
}

// The kind a caller's QVariant maps to; false for types the bag does not hold.
bool toValue(const QVariant &variant, Value *value)
{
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
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.size() != b.size())
        return false;
    // QImage::operator== treats another pixel format as a difference; the
    // same picture read from a file and drawn by a pixmap differ only there.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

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

QVariant toVariant(const Value &value)
{
    if (value.kind == Kind::Picture)
        return QPixmap::fromImage(value.data.value<QImage>());
    return value.data;
}

QByteArray encodePng(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw invalidPicture(QStringLiteral("cannot encode a picture as PNG: ") + writer.errorString());
    return png;
}

QImage decodePng(const QString &key, const QString &base64)
{
    if (base64.isEmpty())
        return QImage();
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw invalidPicture(quoted(key) + QStringLiteral(": the picture is not base64 data"));
    QByteArray png = *decoded;
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        throw invalidPicture(quoted(key) + QStringLiteral(": not a PNG picture"));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(PictureAllocationLimitMiB);
    // The header gives the size before any pixel is decoded: refuse a bomb
    // here rather than after allocating it.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        throw invalidPicture(quoted(key) + QStringLiteral(": not a PNG picture"));
    if (pictureTooLarge(size))
        throw invalidPicture(quoted(key) + QStringLiteral(": the picture is %1 x %2 pixels, more than %3 pixels")
                                 .arg(size.width()).arg(size.height()).arg(PropertyBag::MaxPicturePixels));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw invalidPicture(quoted(key) + QStringLiteral(": the picture does not decode: ") + reader.errorString());
    return image;
}

bool sizeIsSane(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF() <= MaxFontSize;
    return font.pixelSize() > 0 && font.pixelSize() <= MaxFontSize;
}

QFont decodeFont(const QString &key, const QString &description)
{
    // QFont::fromString() warns on a field count it refuses; check it first so
    // that a hostile document does not flood the log. Qt 6.4 writes 16 or 17.
    const qsizetype fields = description.count(QLatin1Char(',')) + 1;
    QFont font;
    if (description.isEmpty() || description.size() > MaxFontDescriptionLength || fields < 10 || fields > 17
        || description.startsWith(QLatin1Char(',')) || !font.fromString(description))
        throw invalidValue(quoted(key) + QStringLiteral(": not a font description"));
    if (!sizeIsSane(font))
        throw invalidValue(quoted(key) + QStringLiteral(": the font size is out of range"));
    return font;
}

QJsonValue toJsonValue(const Value &value)
{
    switch (value.kind) {
    case Kind::Int32:
    case Kind::Int16: return value.data.toInt();
    case Kind::Bool: return value.data.toBool();
    case Kind::String: return value.data.toString();
    case Kind::Picture: return QString::fromLatin1(encodePng(value.data.value<QImage>()).toBase64());
    case Kind::Font: return value.data.value<QFont>().toString();
    }
    return QJsonValue();
}

Value integerFromJson(const QString &key, Kind kind, const QJsonValue &json)
{
    const qint64 low = kind == Kind::Int16 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 high = kind == Kind::Int16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (!json.isDouble())
        throw invalidValue(quoted(key) + QStringLiteral(": an %1 value must be a number").arg(kindName(kind)));
    const double number = json.toDouble();
    if (!std::isfinite(number) || number != std::trunc(number))
        throw invalidValue(quoted(key) + QStringLiteral(": an %1 value must be a whole number").arg(kindName(kind)));
    if (number < double(low) || number > double(high))
        throw invalidValue(quoted(key) + QStringLiteral(": %1 is out of the %2 range").arg(number, 0, 'f', 0).arg(kindName(kind)));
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
            throw invalidValue(quoted(key) + QStringLiteral(": a bool value must be true or false"));
        return {kind, json.toBool()};
    default:
        break;
    }
    if (!json.isString())
        throw invalidValue(quoted(key) + QStringLiteral(": a %1 value must be a string").arg(kindName(kind)));
    const QString text = json.toString();
    if (kind == Kind::Picture)
        return {kind, decodePng(key, text)};
    if (kind == Kind::Font)
        return {kind, decodeFont(key, text)};
    return {kind, text};
}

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

    qsizetype indexOf(const QString &key) const
    {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).key == key)
                return i;
        }
        return -1;
    }

    void parseEntries(const QJsonArray &properties);

    QList<Entry> entries;
};

void PropertyBagPrivate::parseEntries(const QJsonArray &properties)
{
    if (properties.size() > PropertyBag::MaxEntries)
        throw invalidValue(QStringLiteral("%1 properties, more than %2").arg(properties.size()).arg(PropertyBag::MaxEntries));
    QSet<QString> seen;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const QJsonValue item = properties.at(i);
        const QString where = QStringLiteral("property %1").arg(i);
        if (!item.isObject())
            throw invalidValue(where + QStringLiteral(": not an object"));
        const QJsonObject object = item.toObject();
        if (!hasExactly(object, {QLatin1StringView("key"), QLatin1StringView("type"), QLatin1StringView("value")}))
            throw invalidValue(where + QStringLiteral(": needs exactly the members key, type and value"));
        const QJsonValue key = object.value(QLatin1StringView("key"));
        if (!key.isString() || key.toString().isEmpty())
            throw invalidValue(where + QStringLiteral(": the key must be a non-empty string"));
        const QString name = key.toString();
        if (name.size() > MaxKeyLength)
            throw invalidValue(where + QStringLiteral(": the key is longer than %1 characters").arg(MaxKeyLength));
        if (seen.contains(name))
            throw invalidValue(quoted(name) + QStringLiteral(": the key appears twice"));
        seen.insert(name);
        Kind kind;
        if (!kindFromName(object.value(QLatin1StringView("type")).toString(), &kind))
            throw invalidValue(quoted(name) + QStringLiteral(": unknown type"));
        entries.append({name, valueFromJson(name, kind, object.value(QLatin1StringView("value")))});
    }
}

PropertyBag::PropertyBag()
    : d(std::make_unique<PropertyBagPrivate>())
{
}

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
    d.swap(other.d);
    return *this;
}

PropertyBag::~PropertyBag() = default;

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const qsizetype index = d->indexOf(key);
    if (index < 0)
        return defaultValue;
    const Value &stored = d->entries.at(index).value;
    if (!defaultValue.isValid())
        return toVariant(stored);

    Value target;
    if (!toValue(defaultValue, &target))
        throw invalidArgument(quoted(key) + QStringLiteral(": a default of type %1 is not a property type")
                                  .arg(QString::fromLatin1(defaultValue.typeName())));
    if (target.kind == Kind::Int16 && stored.kind == Kind::Int32) {
        const int number = stored.data.toInt();
        if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
            throw Error(Error::Overflow, Error::standardDescription(Error::Overflow),
                        quoted(key) + QStringLiteral(": %1 does not fit in 16 bits").arg(number));
        return QVariant::fromValue(short(number));
    }
    if (target.kind == Kind::Int32 && stored.kind == Kind::Int16)
        return QVariant(stored.data.toInt());
    if (target.kind != stored.kind)
        throw invalidValue(quoted(key) + QStringLiteral(": a stored %1 cannot be read as %2")
                               .arg(kindName(stored.kind), kindName(target.kind)));
    if (stored.kind == Kind::Picture && defaultValue.typeId() == QMetaType::QImage)
        return stored.data;
    return toVariant(stored);
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    if (key.isEmpty() || key.size() > MaxKeyLength)
        throw invalidArgument(QStringLiteral("a property key must have 1 to %1 characters").arg(MaxKeyLength));
    Value stored;
    if (!toValue(value, &stored))
        throw invalidArgument(quoted(key) + QStringLiteral(": a value of type %1 is not a property type")
                                  .arg(QString::fromLatin1(value.typeName())));
    if (stored.kind == Kind::Picture && pictureTooLarge(stored.data.value<QImage>().size()))
        throw invalidPicture(quoted(key) + QStringLiteral(": the picture has more than %1 pixels").arg(MaxPicturePixels));

    Value fallback;
    if (defaultValue.isValid() && !toValue(defaultValue, &fallback))
        throw invalidArgument(quoted(key) + QStringLiteral(": a default of type %1 is not a property type")
                                  .arg(QString::fromLatin1(defaultValue.typeName())));

    const qsizetype index = d->indexOf(key);
    if (defaultValue.isValid() && sameValue(stored, fallback)) {
        if (index >= 0)
            d->entries.removeAt(index);
        return;
    }
    if (index >= 0)
        d->entries[index].value = stored;
    else
        d->entries.append({key, stored});
}

bool PropertyBag::contains(const QString &key) const
{
    return d->indexOf(key) >= 0;
}

QStringList PropertyBag::keys() const
{
    QStringList result;
    result.reserve(d->entries.size());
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
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

PropertyBag PropertyBag::fromJson(const QByteArray &document)
{
    if (document.size() > MaxDocumentSize)
        throw invalidValue(QStringLiteral("the document has %1 bytes, more than %2").arg(document.size()).arg(MaxDocumentSize));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw invalidValue(QStringLiteral("not a JSON document: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!json.isObject())
        throw invalidValue(QStringLiteral("the document is not a JSON object"));
    const QJsonObject root = json.object();
    if (root.value(QLatin1StringView("format")).toString() != FormatName)
        throw invalidValue(QStringLiteral("the document is not a property bag (format must be \"%1\")").arg(FormatName));
    const QJsonValue version = root.value(QLatin1StringView("version"));
    if (!version.isDouble() || version.toDouble() != FormatVersion)
        throw invalidValue(QStringLiteral("unsupported document version (this build reads version %1)").arg(FormatVersion));
    if (!hasExactly(root, {QLatin1StringView("format"), QLatin1StringView("version"), QLatin1StringView("properties")}))
        throw invalidValue(QStringLiteral("the document needs exactly the members format, version and properties"));
    const QJsonValue properties = root.value(QLatin1StringView("properties"));
    if (!properties.isArray())
        throw invalidValue(QStringLiteral("\"properties\" must be an array"));

    PropertyBag bag;
    bag.d->parseEntries(properties.toArray());
    return bag;
}

void PropertyBag::saveToFile(const QString &fileName) const
{
    const QByteArray document = toJson();
    const QString accessError = Error::standardDescription(Error::PathFileAccessError);
    // Never write what loadFromFile would refuse.
    if (document.size() > MaxDocumentSize)
        throw Error(Error::PathFileAccessError, accessError,
                    QStringLiteral("%1: the document has %2 bytes, more than %3").arg(fileName).arg(document.size()).arg(MaxDocumentSize));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(Error::PathFileAccessError, accessError, fileName + QStringLiteral(": ") + file.errorString());
    if (file.write(document) != document.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Error(Error::PathFileAccessError, accessError, fileName + QStringLiteral(": ") + reason);
    }
    if (!file.commit())
        throw Error(Error::PathFileAccessError, accessError, fileName + QStringLiteral(": ") + file.errorString());
}

PropertyBag PropertyBag::loadFromFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw Error(Error::FileNotFound, Error::standardDescription(Error::FileNotFound), fileName);
    const QString accessError = Error::standardDescription(Error::PathFileAccessError);
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw Error(Error::PathFileAccessError, accessError,
                    fileName + QStringLiteral(": ") + (info.isDir() ? QStringLiteral("is a folder") : file.errorString()));
    // Read one byte past the cap: size() is not reliable for every file kind.
    const QByteArray document = file.read(MaxDocumentSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw Error(Error::PathFileAccessError, accessError, fileName + QStringLiteral(": ") + file.errorString());
    return fromJson(document);
}

} // namespace Wisplet
