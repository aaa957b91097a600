// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Error.h>
#include <Wisplet/PropertyBag.h>

#include "host/PictureDecoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <array>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Wisplet::Error;
using Wisplet::PropertyBag;

namespace {

// A plain integer literal makes a QVariant of type int. The short overload gives QMetaType::Short,
// which the bag writes as "int16", so rows that test the narrow type have to go through here.
QVariant int16(short value)
{
    return QVariant::fromValue(value);
}

// 3 x 2 pixels, each one different, two of them partly or fully transparent.
QImage samplePicture()
{
    // ARGB32 keeps colour and alpha apart. A premultiplied format would round the colour of a
    // nearly transparent pixel such as (1, 2, 3, 4), and comparisons after a round trip would no
    // longer be exact.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 255, 255));
    image.setPixel(0, 1, qRgba(1, 2, 3, 4));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    image.setPixel(2, 1, qRgba(200, 100, 50, 128));
    return image;
}

// With no transparent pixel, the picture can be converted between RGB32, ARGB32 and the
// premultiplied format without changing a colour. The rows that compare formats depend on that.
QImage opaquePicture(QRgb colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// QVERIFY returns without a value and so cannot be used in a helper that returns one. A file that
// cannot be read ends the whole run through qFatal instead of failing a single row.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QByteArray readData(const QString &name)
{
    // Two adjacent literals are joined here, so WISPLET_TEST_DATA has to be defined as a quoted
    // string.
    return readFile(QStringLiteral(WISPLET_TEST_DATA "/") + name);
}

// Wraps the entries in a correct root object, so when a document built here is refused the cause
// lies in its entries or its length, not in the header members.
QByteArray documentWith(const QJsonArray &properties)
{
    const QJsonObject root{{QStringLiteral("format"), QStringLiteral("wisplet-propertybag")},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("properties"), properties}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QJsonObject entry(const QString &key, const QString &type, const QJsonValue &value)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("type"), type}, {QStringLiteral("value"), value}};
}

// Encodes through an in-memory device, so fixtures need no file. QBuffer writes straight into the
// byte array it was given, which is why that array can be returned as it is.
QByteArray pngBytes(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

QString pngBase64(const QImage &image)
{
    return QString::fromLatin1(pngBytes(image).toBase64());
}

quint32 crc32(QByteArrayView bytes)
{
    // Built on the first call and kept for later ones. The padding runs this sum over megabytes,
    // where going bit by bit would be slow.
    static const auto table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < entries.size(); ++n) {
            quint32 c = n;
            // The bracket 0u - (c & 1u) is all ones when the bit shifted out is 1 and zero
            // otherwise, so the polynomial is applied without a branch. For n = 1 the first round
            // gives 0 ^ 0xEDB88320, and the seven rounds after it shift on from there.
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            entries[n] = c;
        }
        return entries;
    }();
    // PNG wants the register to start as all ones and the result to be inverted. A plain zero
    // start would give a sum that decoders reject.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// PNG stores chunk lengths and checksums with the highest byte first, whatever the byte order of
// the machine. The array can start uninitialised because all four bytes are overwritten.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

/*! \a png grown to exactly \a size bytes by private chunks of zeros, which
    decoders skip: a picture at the encoded limit that decodes at once. */
QByteArray paddedPng(const QByteArray &png, qint64 size)
{
    constexpr qsizetype ChunkOverhead = 12;                // length, type, CRC
    constexpr qsizetype LargestChunk = 1024 * 1024;        // libpng skips a chunk over 8 MB with a warning
    // Length, type, data and CRC, in that order; the CRC covers type and data but not the length.
    // The lower-case first letter of "wsPd" marks the chunk as ancillary and the lower-case second
    // one as private, so a decoder that does not know it may pass over it.
    const auto chunk = [](qsizetype length) {
        const QByteArray typeAndData = QByteArrayLiteral("wsPd") + QByteArray(length, '\0');
        return bigEndian(quint32(length)) + typeAndData + bigEndian(crc32(typeAndData));
    };
    // IEND carries no data, so it is exactly the 12 bytes of overhead and can be cut off the end
    // by length alone. The assertion checks the type field, which follows the 4-byte length.
    const QByteArray end = png.right(ChunkOverhead);   // IEND stays last
    Q_ASSERT(end.mid(4, 4) == "IEND");
    QByteArray padded = png.chopped(ChunkOverhead);
    const QByteArray full = chunk(LargestChunk);
    // A full chunk is added only if at least 12 bytes stay free afterwards, because the last chunk
    // needs that much even when it holds nothing. With a gap of 20 bytes left, the last chunk
    // carries 8 zeros; a gap of 5 could not be filled at all. The caller must therefore ask for at
    // least 12 bytes more than the original PNG has.
    while (size - padded.size() - end.size() - full.size() >= ChunkOverhead)
        padded += full;
    // Takes up whatever the loop left, from no data at all to 11 bytes more than LargestChunk, so
    // the total comes out at exactly the requested size.
    padded += chunk(size - padded.size() - end.size() - ChunkOverhead) + end;
    Q_ASSERT(padded.size() == size);
    return padded;
}

/*! A compact document of \a keys, each holding \a png, and then a string
    that brings it to exactly \a size bytes; put together by hand, since
    QJsonDocument takes a second or more to write one this large. */
QByteArray documentOfSize(const QStringList &keys, const QByteArray &png, qsizetype size)
{
    // Encoded once and appended for each key, since the pictures are identical and large.
    const QByteArray base64 = png.toBase64();
    // Closes the string, its entry, the properties array and the root object. It is kept apart
    // because its length has to be known before the filler is measured.
    const QByteArray end = R"("}]})";
    QByteArray document;
    // Reserving the final size up front keeps the appends from moving many megabytes again and
    // again.
    document.reserve(size);
    document += R"({"format":"wisplet-propertybag","version":1,"properties":[)";
    // Keys go in without any JSON escaping, so they must be plain ASCII with no quote or
    // backslash. The comma after each entry is valid because the string entry always follows.
    for (const QString &key : keys) {
        document += R"({"key":")";
        document += key.toLatin1();
        document += R"(","type":"picture","value":")";
        document += base64;
        document += R"("},)";
    }
    document += R"({"key":"ButtonsCaptions","type":"string","value":")";
    // The filler is the requested size less what is already written and less the closing part. An
    // 'x' needs no escape and takes one byte, so the byte count and the string's length agree. The
    // size must be large enough for the pictures, or there is no room left to fill.
    document.append(size - document.size() - end.size(), 'x');
    document += end;
    return document;
}

// Every pixel a random colour and alpha: a PNG as large as the picture's pixels.
QImage noisePicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A fixed seed gives the same picture, and so the same encoded size, in every run.
    QRandomGenerator random(1);
    for (int y = 0; y < size.height(); ++y) {
        // At 4 bytes a pixel a scan line holds exactly width values of 32 bits, so the generator
        // can fill it directly. A picture of 2048 x 2304 gets 18,874,368 random bytes this way.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        random.generate(line, line + size.width());
    }
    return image;
}

// The ways failedSaveKeepsOldFile makes a save fail: through the folder's permissions, through a
// limit on file size in the process, and through the length of the document itself.
enum class SaveFailure { ReadOnlyFolder, DiskFull, OverTheSizeCap };

// The error number \a call throws, or 0 when it returns.
int errorOf(const std::function<void()> &call, QString *detail = nullptr)
{
    // Only Wisplet's Error is caught. Any other exception passes through and fails the test, so a
    // wrong exception type cannot be taken for a refusal. The detail stays untouched when nothing
    // is thrown, which is why callers may check it for text afterwards.
    try {
        call();
    } catch (const Error &error) {
        if (detail)
            *detail = error.detail();
        return error.number();
    }
    return 0;
}

// The shared picture limit is 4096 x 4096 pixels; 1 bit a pixel keeps these fixtures small.
QImage monoPicture(int width, int height)
{
    // A new QImage has uninitialised pixels, so the fill is needed for a PNG that is the same in
    // every run. At 4096 x 4096 the pixels take 2 MiB here, against 64 MiB at 4 bytes each.
    QImage image(width, height, QImage::Format_Mono);
    image.fill(1);
    return image;
}

// Starts from a font the bag accepts, so a refusal in a row can be put down to the one attribute
// that row changes.
QFont fontWith(const std::function<void(QFont &)> &change)
{
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    change(font);
    return font;
}

/*! Stands by while a file is loaded from a folder holding \a fifo: should
    the load open the FIFO and wait for a writer, this writer comes after a
    few seconds and the test fails, instead of the suite hanging for ever. */
class FifoRescue
{
public:
    // The thread starts in the initialiser list, so the five seconds run from construction. Create
    // the object right before the load, after the FIFO exists.
    explicit FifoRescue(const QString &fifo)
        : m_fifo(QFile::encodeName(fifo))
        , m_thread([this] { standBy(); })
    {
    }
    // Destroying a std::thread that was not joined ends the process. Going through finish() covers
    // a test that leaves early, and a second call after an explicit one finds nothing to join.
    ~FifoRescue() { finish(); }

    /*! Ends the watch; true when the load had to be rescued. */
    bool finish()
    {
        {
            // The flag changes under the mutex so that standBy() cannot test it, find it false and
            // then miss the wake-up. The inner scope releases the lock before the notification, so
            // the woken thread does not have to wait for it.
            const std::lock_guard lock(m_mutex);
            m_loaded = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        // Read without the lock because the join has already ended the one thread that writes it.
        return m_rescued;
    }

private:
    void standBy()
    {
        std::unique_lock lock(m_mutex);
        // With a predicate, wait_for returns the predicate's value: true once the load is over,
        // false when five seconds pass first. It also covers finish() being called before this
        // thread gets as far as waiting, and wake-ups that come without cause.
        if (m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_loaded; }))
            return;
        // Without O_NONBLOCK this open would itself wait when nobody reads.
        const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing succeeds on a FIFO only while somebody has it open for
        // reading, so success proves that the load is stuck on it. Closing the descriptor again
        // gives that reader an end of file and lets it return. If the load is merely slow, the
        // open fails and no rescue is recorded.
        if (fd >= 0) {
            m_rescued = true;
            ::close(fd);
        }
    }

    const QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex, as both threads use it.
    bool m_loaded = false;
    // Written by the watching thread alone and read after it has been joined.
    bool m_rescued = false;
    std::thread m_thread;   // last: it starts once the rest is ready
};

// One number, one string and one picture with transparency. Several tests take its JSON before a
// refused operation and compare it afterwards, so its content has to be the same on each call.
PropertyBag sampleBag()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("BalloonWidth"), 321);
    bag.WriteProperty(QStringLiteral("ButtonsCaptions"), QStringLiteral("&Yes;&No"));
    bag.WriteProperty(QStringLiteral("Picture"), samplePicture());
    return bag;
}

} // namespace

class tst_PropertyBag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void valueEqualToDefaultIsNotStored_data();
    void valueEqualToDefaultIsNotStored();
    void valueDifferentFromDefaultIsStored_data();
    void valueDifferentFromDefaultIsStored();
    void missingKeyReturnsDefault();
    void readConvertsToDefaultType_data();
    void readConvertsToDefaultType();
    void readRefusesOtherKinds_data();
    void readRefusesOtherKinds();
    void keysKeepFirstWriteOrder();
    void writeRefusesWhatCannotBeStored_data();
    void writeRefusesWhatCannotBeStored();
    void copiesAreIndependent();

    void roundTripKeepsEveryType_data();
    void roundTripKeepsEveryType();
    void documentLayout();
    void readsVersion1Document();
    void readsPictureOfTheEarlierLimit();
    void rejectsDocument_data();
    void rejectsDocument();

    void saveAndLoadFile();
    void saveRefusesBadPath_data();
    void saveRefusesBadPath();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void loadFromFileErrors_data();
    void loadFromFileErrors();
    void loadsDocumentAtTheSizeCap();
};

void tst_PropertyBag::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_PropertyBag::cleanup()
{
    // Qt Test calls cleanup() after each row as well as after each test without a table, also when
    // a check has failed, so anything left behind is reported against the row that caused it.
    WispletTest::verifyNothingLeft();
}

void tst_PropertyBag::valueEqualToDefaultIsNotStored_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");

    QTest::newRow("int32") << QVariant(200) << QVariant(200);
    // Int16 and int32 are compared by number, so 200 in either width counts as the default 200.
    QTest::newRow("int32 value, int16 default") << QVariant(200) << int16(200);
    QTest::newRow("int16 value, int32 default") << int16(-5) << QVariant(-5);
    QTest::newRow("bool") << QVariant(true) << QVariant(true);
    QTest::newRow("string") << QVariant(QStringLiteral("&Ok;&Cancel")) << QVariant(QStringLiteral("&Ok;&Cancel"));
    // A null string and an empty one count as the same value.
    QTest::newRow("null string, empty default") << QVariant(QString()) << QVariant(QStringLiteral(""));
    QTest::newRow("null pixmap, null default") << QVariant(QPixmap()) << QVariant(QPixmap());
    // Pictures are compared by their pixels, not by how they are held in memory. The conversion
    // loses nothing here because all the pixels are opaque.
    QTest::newRow("same pixels, other pixel format")
        << QVariant(opaquePicture(qRgb(9, 8, 7)))
        << QVariant(opaquePicture(qRgb(9, 8, 7)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QTest::newRow("pixmap against image of the same pixels")
        << QVariant(QPixmap::fromImage(opaquePicture(qRgb(1, 2, 3)))) << QVariant(opaquePicture(qRgb(1, 2, 3)));
    QTest::newRow("font") << QVariant(QFont(QStringLiteral("DejaVu Sans"), 11)) << QVariant(QFont(QStringLiteral("DejaVu Sans"), 11));
}

void tst_PropertyBag::valueEqualToDefaultIsNotStored()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);

    PropertyBag bag;
    // A neighbour that must survive: the last check shows that removing "Key" takes out that entry
    // and nothing else.
    bag.WriteProperty(QStringLiteral("Before"), 1);
    bag.WriteProperty(QStringLiteral("Key"), value, defaultValue);
    QVERIFY(!bag.contains(QStringLiteral("Key")));

    // Writing the default again removes what an earlier write stored.
    bag.WriteProperty(QStringLiteral("Key"), value);
    QVERIFY(bag.contains(QStringLiteral("Key")));
    bag.WriteProperty(QStringLiteral("Key"), value, defaultValue);
    QCOMPARE(bag.keys(), QStringList{QStringLiteral("Before")});
}

void tst_PropertyBag::valueDifferentFromDefaultIsStored_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");

    // Blue goes from 50 to 51 in the last pixel, which is half transparent. A comparison that
    // skipped the last pixel, or tolerated a small difference in a channel, would miss it.
    QImage onePixelOff = samplePicture();
    onePixelOff.setPixel(2, 1, qRgba(200, 100, 51, 128));

    QTest::newRow("int32 one above") << QVariant(201) << int16(200);
    QTest::newRow("bool") << QVariant(false) << QVariant(true);
    QTest::newRow("string case") << QVariant(QStringLiteral("&ok")) << QVariant(QStringLiteral("&Ok"));
    QTest::newRow("picture one pixel off") << QVariant(onePixelOff) << QVariant(samplePicture());
    QTest::newRow("picture against null default") << QVariant(samplePicture()) << QVariant(QPixmap());
    // Having no picture is a value too. It has to be stored when the default is a real picture, or
    // reading would bring that default back.
    QTest::newRow("null picture against a picture") << QVariant(QPixmap()) << QVariant(samplePicture());
    QTest::newRow("font size") << QVariant(QFont(QStringLiteral("DejaVu Sans"), 12)) << QVariant(QFont(QStringLiteral("DejaVu Sans"), 11));
    // The text "200" and the number 200 are of different kinds and so are not equal, although
    // QVariant could convert one into the other.
    QTest::newRow("string against int") << QVariant(QStringLiteral("200")) << QVariant(200);
    // No default: even an empty string is stored.
    QTest::newRow("empty string, no default") << QVariant(QString()) << QVariant();
    QTest::newRow("zero, no default") << QVariant(0) << QVariant();
}

void tst_PropertyBag::valueDifferentFromDefaultIsStored()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);

    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Key"), value, defaultValue);
    QVERIFY(bag.contains(QStringLiteral("Key")));
    QCOMPARE(bag.keys().size(), 1);
}

void tst_PropertyBag::missingKeyReturnsDefault()
{
    const PropertyBag bag = sampleBag();
    QCOMPARE(bag.ReadProperty(QStringLiteral("Missing"), 7), QVariant(7));
    // The default comes back with its own type, so a caller that asks with an int16 gets an int16
    // even when the key is missing.
    QCOMPARE(bag.ReadProperty(QStringLiteral("Missing"), int16(-3)).typeId(), int(QMetaType::Short));
    QCOMPARE(bag.ReadProperty(QStringLiteral("Missing"), QStringLiteral("x")), QVariant(QStringLiteral("x")));
    // Without a default there is nothing to fall back on, and the result is an invalid QVariant
    // instead of an error.
    QVERIFY(!bag.ReadProperty(QStringLiteral("Missing")).isValid());
    QVERIFY(bag.ReadProperty(QStringLiteral("Missing"), QPixmap()).value<QPixmap>().isNull());
    // Keys are exact: a different case is another key.
    QCOMPARE(bag.ReadProperty(QStringLiteral("balloonwidth"), 200), QVariant(200));
}

void tst_PropertyBag::readConvertsToDefaultType_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("error");

    // The default decides the type of the result. Widening always fits; narrowing fits from -32768
    // to 32767, and one step beyond either end is an overflow instead of a wrapped number. An
    // error of 0 in a row means that the read succeeds.
    QTest::newRow("int16 widened to int32") << int16(-32768) << QVariant(0) << QVariant(-32768) << 0;
    QTest::newRow("int32 narrowed, top of range") << QVariant(32767) << int16(0) << int16(32767) << 0;
    QTest::newRow("int32 narrowed, bottom of range") << QVariant(-32768) << int16(0) << int16(-32768) << 0;
    QTest::newRow("int32 one above int16") << QVariant(32768) << int16(0) << QVariant() << int(Error::Overflow);
    QTest::newRow("int32 one below int16") << QVariant(-32769) << int16(0) << QVariant() << int(Error::Overflow);
    QTest::newRow("int32 max into int16") << QVariant(2147483647) << int16(0) << QVariant() << int(Error::Overflow);
    QTest::newRow("picture as image") << QVariant(samplePicture()) << QVariant(QImage()) << QVariant(samplePicture()) << 0;
}

void tst_PropertyBag::readConvertsToDefaultType()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, expected);
    QFETCH(int, error);

    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Value"), stored);
    QVariant read;
    QString detail;
    QCOMPARE(errorOf([&] { read = bag.ReadProperty(QStringLiteral("Value"), defaultValue); }, &detail), error);
    if (error) {
        // The message has to quote the key, so that somebody reading it can tell which of many
        // properties is wrong.
        QVERIFY2(detail.contains(QStringLiteral("\"Value\"")), qPrintable(detail));
        return;
    }
    // QVariant's own comparison treats a short and an int of the same number as equal, so the type
    // needs a check of its own.
    QCOMPARE(read.typeId(), defaultValue.typeId());
    QCOMPARE(read, expected);
}

void tst_PropertyBag::readRefusesOtherKinds_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("defaultValue");

    // Only the width of an integer is converted. QVariant itself would turn "200" into 200 or 1
    // into true, and these rows make sure the bag does not let that happen.
    QTest::newRow("string as int32") << QVariant(QStringLiteral("200")) << QVariant(200);
    QTest::newRow("bool as int32") << QVariant(true) << QVariant(0);
    QTest::newRow("int32 as bool") << QVariant(1) << QVariant(false);
    QTest::newRow("int16 as string") << int16(1) << QVariant(QString());
    QTest::newRow("picture as font") << QVariant(samplePicture()) << QVariant(QFont());
    QTest::newRow("font as picture") << QVariant(QFont()) << QVariant(QPixmap());
}

void tst_PropertyBag::readRefusesOtherKinds()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, defaultValue);

    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("LineColor"), stored);
    QString detail;
    QCOMPARE(errorOf([&] { bag.ReadProperty(QStringLiteral("LineColor"), defaultValue); }, &detail),
             int(Error::InvalidPropertyValue));
    QVERIFY2(detail.contains(QStringLiteral("\"LineColor\"")), qPrintable(detail));
}

void tst_PropertyBag::keysKeepFirstWriteOrder()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("C"), 1);
    bag.WriteProperty(QStringLiteral("A"), 2);
    bag.WriteProperty(QStringLiteral("B"), 3);
    bag.WriteProperty(QStringLiteral("C"), 4);   // rewritten in place
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    // The rewrite replaced the value while the key kept its first position.
    QCOMPARE(bag.ReadProperty(QStringLiteral("C"), 0), QVariant(4));

    bag.WriteProperty(QStringLiteral("A"), 0, 0);   // removed, then written anew at the end
    bag.WriteProperty(QStringLiteral("A"), 5, 0);
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));

    // The document keeps the same order.
    const PropertyBag loaded = PropertyBag::fromJson(bag.toJson());
    // The order survives because the properties are a JSON array. Qt's JSON object would hand its
    // keys back sorted by name.
    QCOMPARE(loaded.keys(), bag.keys());
}

void tst_PropertyBag::writeRefusesWhatCannotBeStored_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<int>("error");

    const int invalidCall = Error::InvalidProcedureCall;
    QTest::newRow("empty key") << QString() << QVariant(1) << QVariant() << invalidCall;
    QTest::newRow("double value") << QStringLiteral("K") << QVariant(1.5) << QVariant() << invalidCall;
    // A colour with its top bit set has to be cast to int by the caller; the bag takes no unsigned
    // numbers. The cast form is among the round-trip rows.
    QTest::newRow("unsigned colour not cast") << QStringLiteral("K") << QVariant(0x80000005u) << QVariant() << invalidCall;
    // A value that is not valid is refused even when the default is fine; it is not read as a
    // request to store the default.
    QTest::newRow("invalid value") << QStringLiteral("K") << QVariant() << QVariant(1) << invalidCall;
    // The default is checked as strictly as the value. A double is refused although 1.0 equals the
    // 1 being written.
    QTest::newRow("double default") << QStringLiteral("K") << QVariant(1) << QVariant(1.0) << invalidCall;
    // 4096 x 4097 is 16,781,312 pixels, which is 4096 more than the limit of 16,777,216.
    QTest::newRow("picture one row over the pixel limit")
        << QStringLiteral("K") << QVariant(monoPicture(4096, 4097)) << QVariant() << int(Error::InvalidPicture);
    // Noise does not compress: at 4 bytes a pixel, a picture well within the
    // pixel limit makes a PNG an eighth over the encoded limit.
    QTest::newRow("picture whose PNG is over the encoded limit")
        << QStringLiteral("K") << QVariant(noisePicture(QSize(2048, 2304))) << QVariant() << int(Error::InvalidPicture);
    // What the font description cannot carry would make the whole document fail to load.
    const int invalid = Error::InvalidPropertyValue;
    QTest::newRow("font without a family")
        << QStringLiteral("K") << QVariant(fontWith([](QFont &f) { f.setFamily(QString()); })) << QVariant() << invalid;
    // QFont::toString() separates its fields by commas, so a comma inside a name would move all
    // the fields behind it.
    QTest::newRow("font family with a comma")
        << QStringLiteral("K") << QVariant(fontWith([](QFont &f) { f.setFamily(QStringLiteral("Sans,Bold")); })) << QVariant() << invalid;
    QTest::newRow("font style name with a comma")
        << QStringLiteral("K") << QVariant(fontWith([](QFont &f) { f.setStyleName(QStringLiteral("Bold, Oblique")); }))
        << QVariant() << invalid;
    QTest::newRow("font of endless size")
        << QStringLiteral("K")
        << QVariant(fontWith([](QFont &f) { f.setPointSizeF(std::numeric_limits<double>::infinity()); })) << QVariant()
        << invalid;
}

void tst_PropertyBag::writeRefusesWhatCannotBeStored()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);

    PropertyBag bag = sampleBag();
    // Comparing the whole document before and after shows that a refused write changes no value,
    // no key and no order, not just that the refused key is absent.
    const QByteArray before = bag.toJson();
    QTEST(errorOf([&] { bag.WriteProperty(key, value, defaultValue); }), "error");
    QCOMPARE(bag.toJson(), before);
}

void tst_PropertyBag::copiesAreIndependent()
{
    PropertyBag original = sampleBag();
    PropertyBag copy = original;
    // Written to the copy alone; the original must still answer 321.
    copy.WriteProperty(QStringLiteral("BalloonWidth"), 1);
    QCOMPARE(original.ReadProperty(QStringLiteral("BalloonWidth"), 0), QVariant(321));

    PropertyBag moved = std::move(copy);
    QCOMPARE(moved.ReadProperty(QStringLiteral("BalloonWidth"), 0), QVariant(1));
    QVERIFY(copy.keys().isEmpty());   // NOLINT(bugprone-use-after-move): a moved-from bag stays usable
    // After the move the source is empty and takes new properties like a fresh bag.
    copy.WriteProperty(QStringLiteral("X"), 2);
    QCOMPARE(copy.keys(), QStringList{QStringLiteral("X")});
}

void tst_PropertyBag::roundTripKeepsEveryType_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("int32 min") << QVariant(std::numeric_limits<int>::min());
    QTest::newRow("int32 max") << QVariant(std::numeric_limits<int>::max());
    // As a signed number this is -2147483643. JSON numbers pass through a double, which holds
    // whole numbers of this size exactly, so the bit pattern comes back unchanged.
    QTest::newRow("colour bit pattern") << QVariant(int(0x80000005u));
    QTest::newRow("int16 min") << int16(-32768);
    QTest::newRow("int16 max") << int16(32767);
    QTest::newRow("bool false") << QVariant(false);
    QTest::newRow("bool true") << QVariant(true);
    QTest::newRow("empty string") << QVariant(QString());
    // Quotes, a backslash and a tab need escapes in JSON, and the last character lies outside the
    // 16-bit range and takes two QChars. The semicolons and ampersands are ordinary text to the
    // bag.
    QTest::newRow("string with quotes, escapes and non-ASCII")
        << QVariant(QStringLiteral("&Ok;\"x\"\\n\t\u00e9\u4e2d\U0001F600;&No"));
    QTest::newRow("picture with transparency") << QVariant(samplePicture());
    QTest::newRow("indexed picture") << QVariant(samplePicture().convertToFormat(QImage::Format_Indexed8));
    QTest::newRow("empty picture") << QVariant(QImage());
    QFont font(QStringLiteral("DejaVu Serif"), 14);
    font.setItalic(true);
    font.setUnderline(true);
    font.setWeight(QFont::Bold);
    QTest::newRow("font") << QVariant(font);
    QFont pixelFont(QStringLiteral("DejaVu Sans"));
    pixelFont.setPixelSize(17);
    QTest::newRow("pixel-sized font") << QVariant(pixelFont);
    // Fonts have no size or length cap: only pictures are bounded.
    QTest::newRow("font of 3000 points") << QVariant(fontWith([](QFont &f) { f.setPointSizeF(3000); }));
    QTest::newRow("font of 5000 pixels") << QVariant(fontWith([](QFont &f) { f.setPixelSize(5000); }));
    // The size is exact in binary but needs ten digits in decimal. Written with six it would come
    // back as 1234570.
    QTest::newRow("font size to its last digit") << QVariant(fontWith([](QFont &f) { f.setPointSizeF(1234567.125); }));
    // The phrase has 15 characters, so 134 copies make 2010 and left() trims them to 2000.
    QTest::newRow("font with a 2000-character family")
        << QVariant(QFont(QStringLiteral("Wisplet Family ").repeated(134).left(2000), 12));
    // This row and the next both have 16,777,216 pixels, since 16384 x 1024 equals 4096 x 4096.
    // The limit counts pixels, not the length of a side.
    QTest::newRow("picture at the pixel limit") << QVariant(monoPicture(4096, 4096));
    QTest::newRow("long picture at the pixel limit") << QVariant(monoPicture(16384, 1024));
    // setPixel takes 8 bits a channel, so these colours lose nothing when the picture is stored at
    // that depth, and the comparison can still be exact.
    QImage deep(2, 1, QImage::Format_RGBA64);
    deep.setPixel(0, 0, qRgba(10, 20, 30, 40));
    deep.setPixel(1, 0, qRgba(250, 240, 230, 255));
    QTest::newRow("16 bits a channel, stored in 8") << QVariant(deep);
}

void tst_PropertyBag::roundTripKeepsEveryType()
{
    QFETCH(QVariant, value);
    // The reader's allocation limit is process-wide: decoding must leave the host's own setting.
    const int hostLimit = QImageReader::allocationLimit();
    // The number itself has no meaning; it is a value that can be recognised again at the end of
    // the test.
    QImageReader::setAllocationLimit(77);
    // A failed QCOMPARE returns from the function at once. The guard puts the old limit back on
    // that path too, so later rows do not inherit 77.
    const auto restore = qScopeGuard([hostLimit] { QImageReader::setAllocationLimit(hostLimit); });

    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("First"), 1);
    bag.WriteProperty(QStringLiteral("Value"), value);
    const QByteArray document = bag.toJson();
    const PropertyBag loaded = PropertyBag::fromJson(document);

    // This has to come before the read. ReadProperty gets the expected value as its default, so a
    // key lost on the way would still seem to return the right answer.
    QCOMPARE(loaded.keys(), bag.keys());
    const QVariant read = loaded.ReadProperty(QStringLiteral("Value"), value);
    QCOMPARE(read.typeId(), value.typeId());
    // A PNG may be decoded into another pixel format than the one that went in, and QImage's
    // comparison can then fail for equal colours. Both sides are brought to ARGB32 first; null
    // images have no pixels to convert and are compared by that state alone.
    if (value.typeId() == QMetaType::QImage) {
        const QImage expected = value.value<QImage>();
        QCOMPARE(read.value<QImage>().isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(read.value<QImage>().convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    } else {
        QCOMPARE(read, value);
    }
    // A loaded bag saves to the very same bytes.
    QCOMPARE(loaded.toJson(), document);
    QCOMPARE(QImageReader::allocationLimit(), 77);
}

void tst_PropertyBag::documentLayout()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("BalloonWidth"), 300);
    bag.WriteProperty(QStringLiteral("BalloonDistanceX"), int16(-4));
    bag.WriteProperty(QStringLiteral("UserMove"), false);
    bag.WriteProperty(QStringLiteral("ButtonsCaptions"), QStringLiteral("&Si;&No"));
    bag.WriteProperty(QStringLiteral("ButtonPicture"), QPixmap::fromImage(opaquePicture(qRgb(1, 2, 3))));
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    bag.WriteProperty(QStringLiteral("Font"), font);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bag.toJson(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = document.object();
    QCOMPARE(root.value(QStringLiteral("format")).toString(), QStringLiteral("wisplet-propertybag"));
    QCOMPARE(root.value(QStringLiteral("version")).toInt(), 1);
    const QJsonArray properties = root.value(QStringLiteral("properties")).toArray();
    QCOMPARE(properties.size(), 6);

    const QStringList keys{QStringLiteral("BalloonWidth"), QStringLiteral("BalloonDistanceX"), QStringLiteral("UserMove"),
                           QStringLiteral("ButtonsCaptions"), QStringLiteral("ButtonPicture"), QStringLiteral("Font")};
    const QStringList types{QStringLiteral("int32"), QStringLiteral("int16"), QStringLiteral("bool"),
                            QStringLiteral("string"), QStringLiteral("picture"), QStringLiteral("font")};
    // The two lists run parallel to the writes above, so this loop checks the order of the entries
    // as well as their keys and type names.
    for (int i = 0; i < properties.size(); ++i) {
        QCOMPARE(properties.at(i).toObject().value(QStringLiteral("key")).toString(), keys.at(i));
        QCOMPARE(properties.at(i).toObject().value(QStringLiteral("type")).toString(), types.at(i));
    }
    // Comparing QJsonValues checks the JSON kind too: 300 must be a number, not the text "300". An
    // int16 is also a plain number, and its width is recorded in the type member alone.
    QCOMPARE(properties.at(0).toObject().value(QStringLiteral("value")), QJsonValue(300));
    QCOMPARE(properties.at(1).toObject().value(QStringLiteral("value")), QJsonValue(-4));
    QCOMPARE(properties.at(2).toObject().value(QStringLiteral("value")), QJsonValue(false));
    const QByteArray png = QByteArray::fromBase64(properties.at(4).toObject().value(QStringLiteral("value")).toString().toLatin1());
    // The value is Base64 text around a complete PNG file, so the decoded bytes begin with the
    // eight-byte PNG signature.
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // Decoded by Qt directly instead of by the bag, so an error made alike in writing and reading
    // would still show.
    QCOMPARE(QImage::fromData(png, "png").convertToFormat(QImage::Format_RGB32), opaquePicture(qRgb(1, 2, 3)));
    QCOMPARE(properties.at(5).toObject().value(QStringLiteral("value")).toString(), font.toString());
}

// A document written by hand to the version 1 layout: a later build must still read it.
void tst_PropertyBag::readsVersion1Document()
{
    const PropertyBag bag = PropertyBag::fromJson(readData(QStringLiteral("version1-all-types.json")));
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("Width"), QStringLiteral("Distance"), QStringLiteral("Enabled"),
                                      QStringLiteral("Captions"), QStringLiteral("Picture"), QStringLiteral("NoPicture"),
                                      QStringLiteral("Font")}));
    // The defaults passed for the number, the distance and the flag differ from what the file
    // holds, so a value that was not really read cannot pass.
    QCOMPARE(bag.ReadProperty(QStringLiteral("Width"), 0), QVariant(std::numeric_limits<int>::min()));
    QCOMPARE(bag.ReadProperty(QStringLiteral("Distance"), int16(0)), int16(32767));
    QCOMPARE(bag.ReadProperty(QStringLiteral("Enabled"), true), QVariant(false));
    QCOMPARE(bag.ReadProperty(QStringLiteral("Captions"), QString()).toString(),
             QStringLiteral("&Ok;\"quoted\";\u00e9\u4e2d\n"));

    //  red    green at half alpha
    //  blue   transparent
    const QImage picture = bag.ReadProperty(QStringLiteral("Picture"), QImage()).value<QImage>().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(2, 2));
    QCOMPARE(picture.pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(picture.pixel(1, 0), qRgba(0, 255, 0, 128));
    QCOMPARE(picture.pixel(0, 1), qRgba(0, 0, 255, 255));
    // Only the alpha is checked. The colour beneath a fully transparent pixel cannot be seen and
    // is left open.
    QCOMPARE(qAlpha(picture.pixel(1, 1)), 0);
    QVERIFY(bag.ReadProperty(QStringLiteral("NoPicture"), QPixmap()).value<QPixmap>().isNull());

    const QFont font = bag.ReadProperty(QStringLiteral("Font"), QFont()).value<QFont>();
    QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
    // 14.5 is exact in binary, so it can be compared without a tolerance; it also shows that a
    // fractional size is kept.
    QCOMPARE(font.pointSizeF(), 14.5);
    QCOMPARE(font.weight(), QFont::Bold);
    QVERIFY(font.italic());
    QVERIFY(font.underline());
}

// Earlier releases stored pictures of up to 4096 x 4096 pixels, as a PNG of
// the image as it was: one of 2000 x 2000 at 4 bytes a pixel still loads.
void tst_PropertyBag::readsPictureOfTheEarlierLimit()
{
    const PropertyBag bag = PropertyBag::fromJson(readData(QStringLiteral("picture-2000x2000-earlier-limit.json")));
    const QImage picture = bag.ReadProperty(QStringLiteral("ButtonPicture"), QImage()).value<QImage>();
    QCOMPARE(picture.size(), QSize(2000, 2000));
    // The last pixel of the last row shows that the picture was decoded to its end. qRgb sets the
    // alpha to 255, so the pixel must be opaque as well.
    QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32).pixel(1999, 1999), qRgb(30, 144, 255));
}

void tst_PropertyBag::rejectsDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("error");

    const int invalid = Error::InvalidPropertyValue;
    const int picture = Error::InvalidPicture;
    // The file name serves as the row name too, so a failing row points straight at its fixture.
    const auto file = [](const char *name, int error) {
        QTest::newRow(name) << readData(QString::fromLatin1(name)) << error;
    };
    file("empty.json", invalid);
    file("not-json.json", invalid);
    file("truncated.json", invalid);
    file("trailing-garbage.json", invalid);
    file("top-level-array.json", invalid);
    file("wrong-format.json", invalid);
    file("missing-format.json", invalid);
    file("future-version.json", invalid);
    file("version-as-string.json", invalid);
    file("unknown-member.json", invalid);
    file("properties-not-an-array.json", invalid);
    file("entry-not-an-object.json", invalid);
    file("entry-missing-value.json", invalid);
    file("unknown-type.json", invalid);
    file("int-as-string.json", invalid);
    file("bool-as-number.json", invalid);
    file("string-as-null.json", invalid);
    file("fractional-int32.json", invalid);
    file("int32-out-of-range.json", invalid);
    file("int16-out-of-range.json", invalid);
    file("duplicate-key.json", invalid);
    file("empty-key.json", invalid);
    file("key-not-a-string.json", invalid);
    file("picture-as-number.json", invalid);
    // From here the entry itself is well formed, a string under type "picture", and its content is
    // what fails, so the error changes to InvalidPicture. The row before holds a number instead of
    // a string and still counts as a wrong property value.
    file("picture-not-base64.json", picture);
    file("picture-not-png.json", picture);
    file("picture-truncated-png.json", picture);
    file("picture-huge-declared-size.json", picture);
    file("font-garbage.json", invalid);
    file("font-no-family.json", invalid);
    file("font-too-many-fields.json", invalid);
    file("font-size-not-a-number.json", invalid);
    file("font-endless-size.json", invalid);
    file("font-weight-out-of-range.json", invalid);
    file("font-stretch-out-of-range.json", invalid);

    // Too big to keep as files.
    QByteArray overTheCap = documentWith({entry(QStringLiteral("BalloonWidth"), QStringLiteral("int32"), 300)});
    // Blanks after the root object are valid JSON, so the document is faulty in nothing but its
    // length.
    overTheCap.append(PropertyBag::MaxDocumentSize + 1 - overTheCap.size(), ' ');
    QTest::newRow("one byte over the size cap") << overTheCap << invalid;
    QJsonArray many;
    // The loop includes MaxEntries and so makes one entry too many. The numbered keys keep them
    // distinct, or the document would be refused for a duplicate instead.
    for (int i = 0; i <= PropertyBag::MaxEntries; ++i)
        many.append(entry(QStringLiteral("K%1").arg(i), QStringLiteral("bool"), true));
    QTest::newRow("one entry over the entry cap") << documentWith(many) << invalid;
    // The brackets are balanced, and the depth must lead to an ordinary error instead of using up
    // the stack.
    QTest::newRow("nesting ten thousand deep") << QByteArray(10000, '[') + QByteArray(10000, ']') << invalid;
    QTest::newRow("invalid UTF-8 in a key")
        << QByteArray("{\"format\":\"wisplet-propertybag\",\"version\":1,"
                      "\"properties\":[{\"key\":\"\xff\xfe\",\"type\":\"bool\",\"value\":true}]}")
        << invalid;
    // The repeated ASCII letter gives 1025 characters and 1025 bytes alike.
    QTest::newRow("key over the length cap")
        << documentWith({entry(QString(1025, QLatin1Char('k')), QStringLiteral("bool"), true)}) << invalid;
    QTest::newRow("picture one row over the pixel limit")
        << documentWith({entry(QStringLiteral("SuggestPicture"), QStringLiteral("picture"), pngBase64(monoPicture(4096, 4097)))})
        << picture;
    // 16384 x 1025 is 16,793,600 pixels. Together with the row before, it shows that the limit
    // holds for a long shape as well as for a square one.
    QTest::newRow("long picture one row over the limit")
        << documentWith({entry(QStringLiteral("SuggestPicture"), QStringLiteral("picture"), pngBase64(monoPicture(16384, 1025)))})
        << picture;
    // The picture is tiny, so the pixel limit plays no part, and its chunks are valid, so a
    // decoder could read it. What remains wrong is the one byte over the encoded size.
    const QByteArray overTheEncodedLimit = paddedPng(pngBytes(monoPicture(8, 8)), Wisplet::PictureDecoder::Limits().maxBytes + 1);
    QTest::newRow("picture one byte over the encoded limit")
        << documentWith({entry(QStringLiteral("SuggestPicture"), QStringLiteral("picture"),
                               QString::fromLatin1(overTheEncodedLimit.toBase64()))})
        << picture;
}

void tst_PropertyBag::rejectsDocument()
{
    QFETCH(QByteArray, document);
    QFETCH(int, error);

    // The bag already holds data. fromJson throws before the assignment takes place, so the old
    // content has to be there unchanged at the end.
    PropertyBag bag = sampleBag();
    const QByteArray before = bag.toJson();
    // A refusal says why in the error, never in the log: a document of many bad entries must not flood it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QString detail;
    QCOMPARE(errorOf([&] { bag = PropertyBag::fromJson(document); }, &detail), error);
    QVERIFY2(!detail.isEmpty(), "the error says what is wrong");
    QCOMPARE(bag.toJson(), before);
}

void tst_PropertyBag::saveAndLoadFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("balloon.json"));

    const PropertyBag bag = sampleBag();
    bag.saveToFile(path);
    QCOMPARE(PropertyBag::loadFromFile(path).toJson(), bag.toJson());

    // Saving again replaces the document; nothing else is left in the folder.
    PropertyBag other;
    // This document is shorter than the one it replaces, so bytes left over from the old file
    // would spoil the second load.
    other.WriteProperty(QStringLiteral("UserMove"), false);
    other.saveToFile(path);
    QCOMPARE(PropertyBag::loadFromFile(path).keys(), QStringList{QStringLiteral("UserMove")});
    // Hidden files are listed too, since a temporary file from the save could have a name that
    // starts with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("balloon.json")});
}

void tst_PropertyBag::saveRefusesBadPath_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing folder") << QStringLiteral("missing/balloon.json");
    QTest::newRow("parent is a file") << QStringLiteral("file/balloon.json");
    QTest::newRow("target is a folder") << QStringLiteral("folder");
    QTest::newRow("empty name") << QString();
}

void tst_PropertyBag::saveRefusesBadPath()
{
    QFETCH(QString, relativePath);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The obstacles the rows refer to: a plain file that stands where a folder is needed, and a
    // folder that stands where the document would go.
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    // An empty relative path joined to the folder would name the folder itself, so the empty row
    // has to bypass filePath() to test a really empty name.
    const QString path = relativePath.isEmpty() ? QString() : dir.filePath(relativePath);
    QString detail;
    QCOMPARE(errorOf([&] { sampleBag().saveToFile(path); }, &detail), int(Error::PathFileAccessError));
    QVERIFY(!detail.isEmpty());
    // A refused save must neither create the missing folder nor leave a temporary file behind. The
    // check after this one looks inside the folder that was used as a target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("file"), QStringLiteral("folder")}));
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

void tst_PropertyBag::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<SaveFailure>("failure");
    QTest::newRow("read-only folder") << SaveFailure::ReadOnlyFolder;
    QTest::newRow("disk full mid-write") << SaveFailure::DiskFull;
    // Written, it would be a document that never loads.
    QTest::newRow("document over the size cap") << SaveFailure::OverTheSizeCap;
}

void tst_PropertyBag::failedSaveKeepsOldFile()
{
    QFETCH(SaveFailure, failure);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("balloon.json"));
    // Saved while nothing is in the way; these bytes are what has to survive the failure.
    sampleBag().saveToFile(path);
    const QByteArray old = readFile(path);

    // JSON writes a control character as a six-byte escape: the cheapest way over the cap.
    const QString captions = failure == SaveFailure::OverTheSizeCap ? QString(PropertyBag::MaxDocumentSize / 6 + 1, QChar(1))
                                                                     : QString(256 * 1024, QLatin1Char('x'));
    // The over-long text has cap / 6 + 1 characters at six bytes each, which is more than the cap
    // even when the division drops a remainder. For the other failures the text is 262,144
    // characters, well beyond the 65,536 bytes that the disk-full case lets through.
    PropertyBag bigger;
    bigger.WriteProperty(QStringLiteral("ButtonsCaptions"), captions);

    int error = 0;
    switch (failure) {
    case SaveFailure::ReadOnlyFolder:
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder; the disk-full row covers the same path");
        // Without write permission on the folder no file can be created or renamed in it, though
        // the existing document can still be read.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        error = errorOf([&] { bigger.saveToFile(path); });
        // Restored before any check can leave the function, because QTemporaryDir needs write
        // permission to remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        break;
    // Exceeding the limit raises SIGXFSZ, whose default action ends the process. It is ignored
    // before the limit is set, so the write fails with an error that the save can report.
    case SaveFailure::DiskFull: {
        // The file size limit fails the write the way a full disk does, even for root.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        // Only the soft limit goes down. The hard limit stays where it was, so the process may
        // raise the soft one again without privileges.
        limited.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        error = errorOf([&] { bigger.saveToFile(path); });
        // The limit holds for the whole process, the test's own output file included, so it is
        // lifted before anything is checked or logged. The signal handler comes back after that,
        // when the limit can no longer trigger it.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        break;
    }
    case SaveFailure::OverTheSizeCap:
        error = errorOf([&] { bigger.saveToFile(path); });
        break;
    }
    QCOMPARE(error, int(Error::PathFileAccessError));
    // The old document must be there byte for byte, neither cut short nor partly overwritten.
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("balloon.json")});
}

// A control's five pictures at the encoded limit and strings to the last byte
// of the cap: the largest document the bag saves loads from its file.
void tst_PropertyBag::loadsDocumentAtTheSizeCap()
{
    const qint64 encodedLimit = Wisplet::PictureDecoder::Limits().maxBytes;
    // Small pictures padded to the limit keep the decoding quick while the encoded size is still
    // the largest one allowed.
    const QByteArray atTheLimit = paddedPng(pngBytes(monoPicture(8, 8)), encodedLimit);
    const QStringList keys{QStringLiteral("ButtonPicture"), QStringLiteral("OptionPicture"), QStringLiteral("IconPicture"),
                           QStringLiteral("SuggestPicture"), QStringLiteral("LinkMouseIcon")};
    // Base64 makes four characters of three bytes, so the five pictures take about 6.7 times the
    // encoded limit. The string gets what is left of the cap.
    const QByteArray document = documentOfSize(keys, atTheLimit, PropertyBag::MaxDocumentSize);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("balloon.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The write returns the number of bytes it took, so a short write shows up here and not as a
    // puzzling load error later.
    QCOMPARE(file.write(document), document.size());
    file.close();

    const PropertyBag bag = PropertyBag::loadFromFile(path);
    QCOMPARE(bag.keys(), keys + QStringList{QStringLiteral("ButtonsCaptions")});
    // The default is a null image, whose size is not 8 x 8, so each picture must really have been
    // decoded.
    for (const QString &key : keys)
        QCOMPARE(bag.ReadProperty(key, QImage()).value<QImage>().size(), QSize(8, 8));
    // The length of the filler is the space that five pictures at their limit leave for text.
    // Raising the picture limit without raising the document cap would make this check fail.
    const qsizetype strings = bag.ReadProperty(QStringLiteral("ButtonsCaptions"), QString()).toString().size();
    QVERIFY2(strings > 20 * 1024 * 1024, "room left for the strings");
}

void tst_PropertyBag::loadFromFileErrors_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("error");

    QTest::newRow("missing file") << QStringLiteral("missing.json") << int(Error::FileNotFound);
    QTest::newRow("a folder") << QStringLiteral("folder") << int(Error::PathFileAccessError);
    // Neither may make the load wait: a FIFO blocks until a writer comes, a device never ends.
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << int(Error::PathFileAccessError);
    // A link must be judged by what it points to; looking at the link alone would let the FIFO or
    // the device through.
    QTest::newRow("a link to a FIFO") << QStringLiteral("fifo-link") << int(Error::PathFileAccessError);
    QTest::newRow("a link to an endless device") << QStringLiteral("device-link") << int(Error::PathFileAccessError);
    // The file can be opened and read, so the error is about its content and not about access. The
    // two rows below likewise keep a bad document apart from a bad picture.
    QTest::newRow("one byte over the size cap") << QStringLiteral("huge.json") << int(Error::InvalidPropertyValue);
    QTest::newRow("malformed") << QStringLiteral("truncated.json") << int(Error::InvalidPropertyValue);
    QTest::newRow("bad picture") << QStringLiteral("picture-truncated-png.json") << int(Error::InvalidPicture);
}

void tst_PropertyBag::loadFromFileErrors()
{
    QFETCH(QString, fileName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The whole set of fixtures is built for each row, and the row's file name picks the one to
    // load.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile huge(dir.filePath(QStringLiteral("huge.json")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(PropertyBag::MaxDocumentSize + 1));   // sparse: costs no disk
    huge.close();
    for (const char *name : {"truncated.json", "picture-truncated-png.json"})
        QVERIFY(QFile::copy(QStringLiteral(WISPLET_TEST_DATA "/") + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name))));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Readable and writable by the owner, so the open is not refused for lack of permission, and
    // the rescue can open the FIFO for writing.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, dir.filePath(QStringLiteral("fifo-link"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("device-link"))));

    // Built last, when the FIFO exists, so that its five seconds cover the load and not the
    // preparation.
    FifoRescue rescue(fifo);
    QString detail;
    const int error = errorOf([&] { PropertyBag::loadFromFile(dir.filePath(fileName)); }, &detail);
    // Ends the watch before the error is judged, so a load that hung is reported as a hang and not
    // as a wrong error number. For the other rows finish() wakes the thread at once and the five
    // seconds are not spent.
    QVERIFY2(!rescue.finish(), "the load waited on the FIFO for a writer");
    QTEST(error, "error");
    QVERIFY(!detail.isEmpty());
}

// The macro supplies main() and creates the application object before the tests run. QPixmap and
// QFont need a GUI application, so they may be used in the tests but not in static objects built
// earlier.
QTEST_MAIN(tst_PropertyBag)
#include "tst_propertybag.moc"
