// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>
#include <Wisplet/PropertyBag.h>

#include "control/Globals_p.h"
#include "control/Settings_p.h"
#include "host/PictureFetcher.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QBitmap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using Wisplet::Balloon;
using Wisplet::Error;
using Wisplet::PropertyBag;

namespace {

// The save order of the keys; loading reads LineColor before TextBoxBColor.
// Keep in step with Balloon::WriteProperties().
const QStringList SavedKeys{
    QStringLiteral("BalloonWidth"),     QStringLiteral("ButtonPicture"),    QStringLiteral("OptionPicture"),
    QStringLiteral("Font"),             QStringLiteral("ForeColor"),        QStringLiteral("BackColor"),
    QStringLiteral("TextBoxBColor"),    QStringLiteral("LineColor"),        QStringLiteral("BorderColor"),
    QStringLiteral("MaskColor"),        QStringLiteral("UserMove"),         QStringLiteral("ButtonsCaptions"),
    QStringLiteral("IconPicture"),      QStringLiteral("SuggestPicture"),   QStringLiteral("BorderFocus"),
    QStringLiteral("Style"),            QStringLiteral("LinkMouseIcon"),    QStringLiteral("URLButtonPicture"),
    QStringLiteral("URLOptionPicture"), QStringLiteral("URLIconPicture"),   QStringLiteral("URLSuggestPicture"),
    QStringLiteral("MoveStyle"),        QStringLiteral("BalloonDistanceX"), QStringLiteral("BalloonDistanceY"),
};

// These four are kept apart because their keys are written even when the URL is empty. They stand
// in save order: newControlSavesOnlyWhatDiffers() appends them to its expected list and compares
// that with bag.keys(), order included.
const QStringList UrlKeys{QStringLiteral("URLButtonPicture"), QStringLiteral("URLOptionPicture"),
                          QStringLiteral("URLIconPicture"), QStringLiteral("URLSuggestPicture")};

// The colour is stored with its alpha byte, so callers must pass one: qRgb() gives an opaque
// picture, while a bare 0 gives a fully transparent one.
QPixmap solidPicture(const QSize &size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// Two opaque pixels, one half transparent, one fully transparent: a picture
// that goes through premultiplied pixmaps on each side of the round trip.
QPixmap translucentPicture()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // Premultiplying rounds this pixel: green 200 at alpha 128 is held as about 100 and reads back
    // as about 199. Tests must therefore compare one pixmap with another, never with the numbers
    // written here.
    image.setPixel(1, 0, qRgba(10, 200, 30, 128));
    image.setPixel(0, 1, qRgba(0, 0, 0, 0));
    image.setPixel(1, 1, qRgba(1, 2, 3, 255));
    return QPixmap::fromImage(image);
}

// Every pixel a random colour and alpha: the largest PNG a picture of this size makes.
QPixmap noisePicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // The fixed seed gives the same noise in each run, so the size of the encoded PNG does not
    // vary from run to run.
    QRandomGenerator random(1);
    for (int y = 0; y < size.height(); ++y) {
        // An ARGB32 line is exactly width 32-bit words without padding, so filling width values
        // covers the line and stays inside it. Random words hardly compress: 2000 x 2000 pixels
        // are 16,000,000 raw bytes and the PNG stays about as large.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        random.generate(line, line + size.width());
    }
    return QPixmap::fromImage(image);
}

// One bit a pixel, as a bitmap keeps it: a picture at the pixel limit whose PNG is a few kilobytes.
QPixmap bitmapPicture(const QSize &size)
{
    // At one bit a pixel, 4096 x 4096 pixels take 2 MiB in memory, where ARGB32 would take 64 MiB.
    // The uniform fill is what lets the PNG shrink so far.
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    return QBitmap::fromImage(image);
}

// The size is a double so that a row can ask for a fraction of a point, which the integer
// constructor of QFont cannot express.
QFont fontOfPoints(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

// A QFont is sized either in points or in pixels, and setting one drops the other. Loading must
// therefore bring back the unit as well as the number.
QFont fontOfPixels(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// QImage equality fails when the formats differ, even for the same colours, so both sides are
// brought to ARGB32 first. An empty pixmap gives a null image, and two null images compare equal,
// so cleared pictures can be compared too.
QImage pixels(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

QFont customFont()
{
    QFont font(QStringLiteral("DejaVu Serif"), 13);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// QPixmap has no equality operator, so comparing two variants that hold pictures would not look at
// their pixels. Other types use the QVariant comparison, which may convert between number types;
// tests that care about the exact type compare typeId() before calling this.
bool sameProperty(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QPixmap && b.typeId() == QMetaType::QPixmap)
        return pixels(a.value<QPixmap>()) == pixels(b.value<QPixmap>());
    return a == b;
}

// Each call fills a new bag, so its keys are those this one control writes, with nothing left from
// an earlier save.
PropertyBag saved(const Balloon &balloon)
{
    PropertyBag bag;
    balloon.WriteProperties(bag);
    return bag;
}

// Goes through the JSON text instead of ReadProperty(), since the tests want the type name and the
// raw value as the document holds them. A missing key gives an empty object, whose fields read as
// empty strings, so the caller's comparison fails in the normal way.
QJsonObject savedEntry(const PropertyBag &bag, const QString &key)
{
    const QJsonArray properties = QJsonDocument::fromJson(bag.toJson()).object().value(QStringLiteral("properties")).toArray();
    for (const auto &entry : properties) {
        if (entry.toObject().value(QStringLiteral("key")).toString() == key)
            return entry.toObject();
    }
    return QJsonObject();
}

// A value different from the default for every persisted property.
void changeEverything(Balloon &balloon)
{
    // Above 32767, so a width squeezed into 16 bits anywhere on the way would come back changed.
    balloon.setBalloonWidth(40000);
    balloon.setButtonPicture(translucentPicture());
    balloon.setOptionPicture(solidPicture(QSize(12, 48), qRgb(0, 128, 0)));
    // The default here is a built-in picture, so the empty one is the change. An empty picture is
    // also what saving takes as its default, so this key is left out of the bag; a test that wants
    // every key must set a real picture afterwards.
    balloon.setSuggestPicture(QPixmap());
    balloon.setFont(customFont());
    balloon.setForeColor(0x00123456);
    // The top bit marks a system colour and makes the value negative when it is read as a signed
    // integer.
    balloon.setBackColor(0x80000008);
    balloon.setTextBoxBColor(0x00FFFFFF);
    balloon.setLineColor(0x00010203);
    balloon.setBorderColor(0x00FF00FF);
    balloon.setMaskColor(0xFFFFFFFF);
    balloon.setUserMove(false);
    // Empty first and last entries, access-key marks and non-ASCII letters together show that the
    // string is kept character for character.
    balloon.setButtonsCaptions(QStringLiteral(";&S\u00ed;&No;\u4e2d;"));
    // This icon outlives the control it is set on. The "IconPicture kept" row of
    // newControlDefaults_data() expects exactly this picture, so the two must change together.
    balloon.setIconPicture(solidPicture(QSize(32, 32), qRgb(200, 10, 10)));
    balloon.setBorderFocus(false);
    balloon.setStyle(Wisplet::wpNoFullModal);
    balloon.setLinkMouseIcon(solidPicture(QSize(16, 16), qRgba(0, 0, 255, 255)));
    // Relative URLs: the fetcher refuses them at once, so the test stays off the network.
    balloon.setURLButtonPicture(QStringLiteral("pictures/buttons.png"));
    balloon.setURLOptionPicture(QStringLiteral("pictures/options.png"));
    balloon.setURLIconPicture(QStringLiteral("pictures/icon.png"));
    balloon.setURLSuggestPicture(QStringLiteral("pictures/bulb.png"));
    balloon.setMoveStyle(Wisplet::wpMoveManual);
    // The two distances take the two ends of the 16-bit range.
    balloon.setBalloonDistanceX(-32768);
    balloon.setBalloonDistanceY(32767);
}

// Returns 0 when the call throws nothing, and then leaves detail untouched. Only Wisplet::Error is
// caught; another exception type passes through to the caller.
int errorOf(const std::function<void()> &call, QString *detail = nullptr)
{
    try {
        call();
    } catch (const Error &error) {
        if (detail)
            *detail = error.detail();
        return error.number();
    }
    return 0;
}

// Converts to any member type: counts an aggregate's members by how many it accepts.
struct AnyMember {
    // Declared without a body because it is never called: memberCount() names the conversion only
    // inside a requires expression, which the compiler checks but does not evaluate.
    template<class T>
    operator T() const;
};

// Tries to brace-initialise the aggregate with one more AnyMember each time and stops at the first
// count that does not compile. With two members, one and two initialisers are accepted and three
// are not, so the result is 2. It works for plain aggregates only, since a constructor would
// change what the braces accept.
template<class Aggregate, class... Members>
constexpr int memberCount()
{
    if constexpr (requires { Aggregate{Members{}..., AnyMember{}}; })
        return memberCount<Aggregate, Members..., AnyMember>();
    else
        return int(sizeof...(Members));
}

// Expands the settings list with a macro that keeps just the name of each entry. The names come
// out in list order, which propertiesAndSettingsListAgree() relies on.
QStringList settingsListNames()
{
    return {
#define NAME_OF(Owner, Kind, Type, Name, Default, Window) QStringLiteral(#Name),
        WISPLET_SETTINGS(NAME_OF)
#undef NAME_OF
    };
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of its _data slot, with init() and
// cleanup() around every row. Most settings are shared by all controls in the process, and
// building a Balloon puts their defaults back. That is why many tests save from one control inside
// a block and load into another built after it: what the second shows must then come from the bag.
class tst_Persistence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newControlDefaults_data();
    void newControlDefaults();
    void newControlSavesOnlyWhatDiffers();
    void savesEveryKeyInOrderWithItsType();
    void roundTripGivesTheSameDocument_data();
    void roundTripGivesTheSameDocument();
    void settersSurviveRoundTrip_data();
    void settersSurviveRoundTrip();
    void roundTripAtTheExtremes_data();
    void roundTripAtTheExtremes();
    void loadsPictureOfTheEarlierLimit();
    void loadIsSilentAndStartsNoDownload();
    void badBagChangesNothing_data();
    void badBagChangesNothing();
    void loadReadsLineColorBeforeTextBoxBColor();
    void resetRestoresSharedDefaultsOnly();
    void settersTellTheHost();
    void formBalloonIsFreshAfterTeardown();
    void propertiesAndSettingsListAgree();
    void windowsReadEverySetting();
};

void tst_Persistence::initTestCase()
{
    // Sends the standard paths to Qt's test locations, so a run does not touch the real settings
    // or cache of the user.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Persistence::init()
{
    WispletTest::failOnStrayWarnings();
    // The defaults leave IconPicture alone: clear what an earlier test set.
    basGlobales.gIconPicture = QPixmap();
}

void tst_Persistence::cleanup()
{
    // Runs after the test function has returned, so its local controls are already destroyed when
    // this check is made.
    WispletTest::verifyNothingLeft();
}

// Each expected variant must hold the exact type of its property, because the test compares type
// ids before values. Hence the u suffix on colours and fromValue() for the enumerations: a plain
// int would fail even with the right number.
void tst_Persistence::newControlDefaults_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("BalloonWidth") << QByteArray("BalloonWidth") << QVariant(200);
    QTest::newRow("ForeColor") << QByteArray("ForeColor") << QVariant(0x00000000u);
    QTest::newRow("BackColor") << QByteArray("BackColor") << QVariant(0x00E1FFFFu);
    QTest::newRow("LineColor") << QByteArray("LineColor") << QVariant(0x00E0E0E0u);
    QTest::newRow("BorderColor") << QByteArray("BorderColor") << QVariant(0x00000000u);
    QTest::newRow("MaskColor") << QByteArray("MaskColor") << QVariant(0x00FF0000u);
    QTest::newRow("TextBoxBColor") << QByteArray("TextBoxBColor") << QVariant(0x80000005u);
    QTest::newRow("UserMove") << QByteArray("UserMove") << QVariant(true);
    QTest::newRow("BorderFocus") << QByteArray("BorderFocus") << QVariant(true);
    QTest::newRow("ButtonsCaptions") << QByteArray("ButtonsCaptions")
                                     << QVariant(QStringLiteral("&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No"));
    QTest::newRow("Style") << QByteArray("Style") << QVariant::fromValue(Wisplet::wpModal);
    QTest::newRow("MoveStyle") << QByteArray("MoveStyle") << QVariant::fromValue(Wisplet::wpMoveFollowing);
    QTest::newRow("BalloonDistanceX") << QByteArray("BalloonDistanceX") << QVariant(0);
    QTest::newRow("BalloonDistanceY") << QByteArray("BalloonDistanceY") << QVariant(0);
    for (const QString &key : UrlKeys)
        QTest::newRow(qPrintable(key)) << key.toLatin1() << QVariant(QString());
    QTest::newRow("ButtonPicture") << QByteArray("ButtonPicture") << QVariant(Wisplet::Resources::bitmap(101));
    QTest::newRow("OptionPicture") << QByteArray("OptionPicture") << QVariant(Wisplet::Resources::bitmap(102));
    QTest::newRow("SuggestPicture") << QByteArray("SuggestPicture") << QVariant(Wisplet::Resources::bitmap(103));
    // Not a default: a new control keeps the icon an earlier one set.
    QTest::newRow("IconPicture kept") << QByteArray("IconPicture") << QVariant(solidPicture(QSize(32, 32), qRgb(200, 10, 10)));
    // No built-in picture stands behind this one, so a new control has it empty and, unlike the
    // three button pictures, does not save it.
    QTest::newRow("LinkMouseIcon") << QByteArray("LinkMouseIcon") << QVariant(QPixmap());
}

void tst_Persistence::newControlDefaults()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    {
        // The changed control is gone before the tested one is built. Without it, a constructor
        // that forgot to put back a shared setting would still pass on values nobody had touched.
        Balloon earlier;
        changeEverything(earlier);
    }
    Balloon balloon;
    const QVariant value = balloon.property(property.constData());
    // QVariant may call an int and an unsigned int equal, so the type is checked separately and
    // first.
    QCOMPARE(value.typeId(), expected.typeId());
    QVERIFY2(sameProperty(value, expected), property.constData());
    // The font has no row of its own because its default is not a fixed value: it is whatever font
    // the widget has.
    QCOMPARE(balloon.Font(), balloon.QWidget::font());
}

void tst_Persistence::newControlSavesOnlyWhatDiffers()
{
    Balloon balloon;
    // IconPicture is missing from the expected keys only because init() emptied the shared icon.
    // With an icon left over from an earlier test, the new control would save it.
    const PropertyBag bag = saved(balloon);

    // BackColor and the other defaults are absent; the URLs are always there,
    // and so are the built-in pictures, which differ from the empty saving default.
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("ButtonPicture"), QStringLiteral("OptionPicture"),
                                      QStringLiteral("SuggestPicture")} + UrlKeys));
    // The fallback must differ from the empty string: with an empty one, a key that is absent
    // would look the same as a key stored empty.
    for (const QString &key : UrlKeys)
        QCOMPARE(bag.ReadProperty(key, QStringLiteral("unset")), QVariant(QString()));

    const std::pair<QString, int> builtIn[] = {{QStringLiteral("ButtonPicture"), 101},
                                               {QStringLiteral("OptionPicture"), 102},
                                               {QStringLiteral("SuggestPicture"), 103}};
    for (const auto &[key, id] : builtIn) {
        const QJsonObject entry = savedEntry(bag, key);
        QCOMPARE(entry.value(QStringLiteral("type")).toString(), QStringLiteral("picture"));
        // A picture is stored as a PNG in base64 text. Both sides are converted to ARGB32 because
        // the decoder and the resource may use different pixel formats.
        const QByteArray png = QByteArray::fromBase64(entry.value(QStringLiteral("value")).toString().toLatin1());
        QCOMPARE(QImage::fromData(png, "png").convertToFormat(QImage::Format_ARGB32),
                 Wisplet::Resources::bitmapImage(id).convertToFormat(QImage::Format_ARGB32));
    }

    // Changing one property adds exactly that key.
    balloon.setBalloonWidth(201);
    // 201 is one above the default of 200, the smallest change that must make the key appear,
    // while BackColor still has its default and stays out.
    QVERIFY(saved(balloon).contains(QStringLiteral("BalloonWidth")));
    QVERIFY(!saved(balloon).contains(QStringLiteral("BackColor")));
}

void tst_Persistence::savesEveryKeyInOrderWithItsType()
{
    Balloon balloon;
    changeEverything(balloon);
    // changeEverything() leaves this picture empty, and an empty picture is not written, so
    // without this line SuggestPicture would be missing from the keys.
    balloon.setSuggestPicture(solidPicture(QSize(18, 27), qRgb(255, 255, 0)));
    const PropertyBag bag = saved(balloon);
    // Comparing the lists checks the order as well as the presence of each key.
    QCOMPARE(bag.keys(), SavedKeys);

    // Holds only the keys whose type does not follow from their name. The loop below works out the
    // rest: a name ending in Color is an int32, one starting with URL is a string, and whatever
    // remains is a picture.
    const QHash<QString, QString> types{
        {QStringLiteral("BalloonWidth"), QStringLiteral("int32")},     {QStringLiteral("Font"), QStringLiteral("font")},
        {QStringLiteral("UserMove"), QStringLiteral("bool")},          {QStringLiteral("BorderFocus"), QStringLiteral("bool")},
        {QStringLiteral("ButtonsCaptions"), QStringLiteral("string")}, {QStringLiteral("Style"), QStringLiteral("int32")},
        {QStringLiteral("MoveStyle"), QStringLiteral("int32")},        {QStringLiteral("BalloonDistanceX"), QStringLiteral("int16")},
        {QStringLiteral("BalloonDistanceY"), QStringLiteral("int16")},
    };
    for (const QString &key : SavedKeys) {
        // The URL test has to come before the empty fallback: URLIconPicture is not in the table,
        // and would otherwise be expected as a picture. LinkMouseIcon matches neither name rule
        // and ends as a picture.
        QString expected = types.value(key);
        if (key.endsWith(QStringLiteral("Color")))
            expected = QStringLiteral("int32");
        else if (key.startsWith(QStringLiteral("URL")))
            expected = QStringLiteral("string");
        else if (expected.isEmpty())
            expected = QStringLiteral("picture");
        QCOMPARE(savedEntry(bag, key).value(QStringLiteral("type")).toString(), expected);
    }
    // Colours keep their bit pattern: the system colour flag makes the integer negative.
    QCOMPARE(savedEntry(bag, QStringLiteral("BackColor")).value(QStringLiteral("value")).toInteger(),
             qint64(std::int32_t(0x80000008u)));
    // All 32 bits set read as -1 in a signed integer. The comparison is made in 64 bits, so
    // 4294967295 in the document would fail.
    QCOMPARE(savedEntry(bag, QStringLiteral("MaskColor")).value(QStringLiteral("value")).toInteger(), qint64(-1));
    QCOMPARE(savedEntry(bag, QStringLiteral("BalloonWidth")).value(QStringLiteral("value")).toInteger(), qint64(40000));
}

void tst_Persistence::roundTripGivesTheSameDocument_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("defaults") << false;
    QTest::newRow("every property changed") << true;
}

// Compares the two documents byte for byte, so the keys, their order, their types and the encoded
// pictures must all come back the same.
void tst_Persistence::roundTripGivesTheSameDocument()
{
    QFETCH(bool, changed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("host-document.json"));
    QByteArray first;
    {
        Balloon balloon;
        if (changed)
            changeEverything(balloon);
        const PropertyBag bag = saved(balloon);
        // The file is what the second control loads, while the text kept for the comparison comes
        // from the bag in memory. A loss in writing or reading the file therefore shows up as a
        // difference.
        bag.saveToFile(path);
        first = bag.toJson();
    }
    {
        Balloon balloon;   // sets the shared defaults again
        // Proves that the 40000 of the changed row is gone from the shared settings before
        // loading, so the width in the second document can only come from the file.
        QCOMPARE(balloon.BalloonWidth(), 200);
        balloon.ReadProperties(PropertyBag::loadFromFile(path));
        QCOMPARE(saved(balloon).toJson(), first);
    }
}

// One property a row, so that a failure names the setting at fault. Each value must differ from
// what a fresh control holds, which the test checks; black works for LineColor, for instance,
// because its default is 0x00E0E0E0.
void tst_Persistence::settersSurviveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    // Taking a QVariant lets the rows pass plain values. The type each value arrives with still
    // counts, as it must equal the type of the property after loading.
    const auto row = [](const char *name, const char *property, const QVariant &value) {
        QTest::newRow(name) << QByteArray(property) << value;
    };
    row("BalloonWidth above 16 bits", "BalloonWidth", 40000);
    row("BalloonWidth negative", "BalloonWidth", -5);
    row("ButtonPicture", "ButtonPicture", solidPicture(QSize(67, 66), qRgb(1, 2, 3)));
    // The empty picture equals the saving default and is not written. Loading must then take the
    // absent key as empty, and not keep the built-in picture the fresh control starts with.
    row("ButtonPicture cleared", "ButtonPicture", QPixmap());
    row("OptionPicture", "OptionPicture", translucentPicture());
    row("SuggestPicture", "SuggestPicture", solidPicture(QSize(18, 27), qRgb(0, 0, 255)));
    row("IconPicture", "IconPicture", solidPicture(QSize(32, 32), qRgb(9, 9, 9)));
    row("LinkMouseIcon", "LinkMouseIcon", solidPicture(QSize(16, 16), qRgb(90, 9, 9)));
    row("Font", "Font", customFont());
    row("ForeColor", "ForeColor", 0x00123456u);
    row("BackColor system colour", "BackColor", 0x80000008u);
    row("LineColor black", "LineColor", 0x00000000u);
    row("BorderColor", "BorderColor", 0x00FFFFFFu);
    row("MaskColor all bits", "MaskColor", 0xFFFFFFFFu);
    row("TextBoxBColor plain colour", "TextBoxBColor", 0x00FFFFFFu);
    row("TextBoxBColor other system colour", "TextBoxBColor", 0x8000000Fu);
    row("UserMove", "UserMove", false);
    row("BorderFocus", "BorderFocus", false);
    row("ButtonsCaptions empty", "ButtonsCaptions", QString());
    row("ButtonsCaptions non-ASCII", "ButtonsCaptions", QStringLiteral("&S\u00ed;&No;\"\u4e2d\""));
    row("Style no-full-modal", "Style", QVariant::fromValue(Wisplet::wpNoFullModal));
    // Numbers outside the enumeration must come back as they were set, not be replaced by a known
    // style. The same goes for the negative MoveStyle below.
    row("Style out of range", "Style", QVariant::fromValue(Wisplet::BalloonModeStyle(7)));
    row("MoveStyle manual", "MoveStyle", QVariant::fromValue(Wisplet::wpMoveManual));
    row("MoveStyle negative", "MoveStyle", QVariant::fromValue(Wisplet::MoveStyleConstants(-1)));
    row("BalloonDistanceX lowest", "BalloonDistanceX", QVariant(int(std::numeric_limits<std::int16_t>::min())));
    row("BalloonDistanceY highest", "BalloonDistanceY", QVariant(int(std::numeric_limits<std::int16_t>::max())));
    row("URLButtonPicture", "URLButtonPicture", QStringLiteral("pictures/buttons.png"));
    row("URLOptionPicture", "URLOptionPicture", QStringLiteral("pictures/options.png"));
    row("URLIconPicture", "URLIconPicture", QStringLiteral("pictures/icon.png"));
    row("URLSuggestPicture", "URLSuggestPicture", QStringLiteral("pictures/bulb.png"));
}

void tst_Persistence::settersSurviveRoundTrip()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    // Declared outside the block so that it outlives the control it was filled from.
    PropertyBag bag;
    {
        Balloon balloon;
        // setProperty() returns false for a name that is not a declared property or a value that
        // cannot be converted, so a misspelt row fails here.
        QVERIFY(balloon.setProperty(property.constData(), value));
        balloon.WriteProperties(bag);
    }
    basGlobales.gIconPicture = QPixmap();   // the one setting a new control keeps
    Balloon balloon;
    // If the fresh control already had the value, the test would pass even when loading did
    // nothing.
    QVERIFY2(!sameProperty(balloon.property(property.constData()), value), "a fresh control starts elsewhere");
    balloon.ReadProperties(bag);
    const QVariant loaded = balloon.property(property.constData());
    QCOMPARE(loaded.typeId(), value.typeId());
    QVERIFY2(sameProperty(loaded, value), property.constData());
}

void tst_Persistence::roundTripAtTheExtremes_data()
{
    // Values set over changeEverything(), so that every property differs from
    // what a fresh control starts with.
    QTest::addColumn<QVariantMap>("values");

    // The distance properties are int-typed, holding 16-bit values.
    const auto int16 = [](std::int16_t value) { return QVariant(int(value)); };
    const QStringList pictures{QStringLiteral("ButtonPicture"), QStringLiteral("OptionPicture"), QStringLiteral("SuggestPicture"),
                               QStringLiteral("IconPicture"), QStringLiteral("LinkMouseIcon")};
    const QStringList strings = QStringList{QStringLiteral("ButtonsCaptions")} + UrlKeys;

    QVariantMap empty;
    for (const QString &key : strings)
        empty.insert(key, QString());
    QTest::newRow("empty strings") << empty;

    // Relative URLs: the fetcher refuses them at once, so the test stays off the network.
    QVariantMap huge;
    // 1 << 20 is 1,048,576 characters, each taking three bytes in UTF-8, so every string is about
    // 3 MB in the file. The key at the end makes the strings differ, so one loaded under the wrong
    // key is noticed.
    for (const QString &key : strings)
        huge.insert(key, QStringLiteral("pictures/") + QString(1 << 20, QChar(0x4e2d)) + key);
    QTest::newRow("huge strings") << huge;

    constexpr auto low32 = std::numeric_limits<std::int32_t>::min();
    constexpr auto high32 = std::numeric_limits<std::int32_t>::max();
    // Style and MoveStyle are given as plain integers here and converted by setProperty(). That
    // does not upset the type check, since the test takes its expected values from the control and
    // not from this map.
    QTest::newRow("lowest integers") << QVariantMap{
        {QStringLiteral("BalloonWidth"), low32}, {QStringLiteral("Style"), low32}, {QStringLiteral("MoveStyle"), low32},
        {QStringLiteral("BalloonDistanceX"), int16(-32768)}, {QStringLiteral("BalloonDistanceY"), int16(-32768)}};
    QTest::newRow("highest integers") << QVariantMap{
        {QStringLiteral("BalloonWidth"), high32}, {QStringLiteral("Style"), high32}, {QStringLiteral("MoveStyle"), high32},
        {QStringLiteral("BalloonDistanceX"), int16(32767)}, {QStringLiteral("BalloonDistanceY"), int16(32767)}};
    QTest::newRow("system colours") << QVariantMap{
        {QStringLiteral("ForeColor"), 0x80000000u}, {QStringLiteral("BackColor"), 0x8000000Fu},
        {QStringLiteral("TextBoxBColor"), 0x80000018u}, {QStringLiteral("LineColor"), 0x80000010u},
        {QStringLiteral("BorderColor"), 0xFFFFFFFFu}, {QStringLiteral("MaskColor"), 0x80000005u}};

    // Fonts are not capped: they come back as they were set.
    QTest::newRow("font of 3000 points") << QVariantMap{{QStringLiteral("Font"), fontOfPoints(3000)}};
    QTest::newRow("font of 5000 pixels") << QVariantMap{{QStringLiteral("Font"), fontOfPixels(5000)}};
    // A third of ten has no finite decimal form, so a size rounded to a few digits on saving would
    // come back as a different font.
    QTest::newRow("font size to its last digit") << QVariantMap{{QStringLiteral("Font"), fontOfPoints(10.0 / 3)}};
    // The phrase has 15 characters, so 134 copies make 2010, and these are cut to 2000.
    QTest::newRow("font with a 2000-character family") << QVariantMap{
        {QStringLiteral("Font"), QFont(QStringLiteral("Wisplet Family ").repeated(134).left(2000), 12)}};

    QVariantMap noPictures;
    for (const QString &key : pictures)
        noPictures.insert(key, QPixmap());
    QTest::newRow("empty pictures") << noPictures;
    // 4096 x 4096 pixels is the shared picture limit, whatever the shape.
    const QList<QSize> shapesAtTheLimit{QSize(4096, 4096), QSize(8192, 2048), QSize(2048, 8192), QSize(16384, 1024),
                                        QSize(1024, 16384)};
    // The size of the map before each insert is the index of the next shape: 0 for the first
    // picture, 4 for the fifth. The list of shapes must be at least as long as the list of
    // pictures. Each shape has 16,777,216 pixels, 16384 x 1024 as much as 4096 x 4096.
    QVariantMap atTheLimit;
    for (const QString &key : pictures)
        atTheLimit.insert(key, bitmapPicture(shapesAtTheLimit.at(atTheLimit.size())));
    QTest::newRow("pictures at the pixel limit") << atTheLimit;
    // Noise at 2000 x 2000 makes a PNG of 16.0 MB, near the encoded limit of 16 MiB.
    QTest::newRow("picture near the encoded limit")
        << QVariantMap{{QStringLiteral("ButtonPicture"), noisePicture(QSize(2000, 2000))}};
}

void tst_Persistence::roundTripAtTheExtremes()
{
    QFETCH(QVariantMap, values);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("host-document.json"));
    QVariantMap expected;
    {
        // The row's values go on after changeEverything() and replace only their own keys. The
        // expected values are then read back from the control for every saved key, so a setting
        // the row does not mention is checked as well.
        Balloon balloon;
        changeEverything(balloon);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(balloon.setProperty(it.key().toLatin1().constData(), it.value()), qPrintable(it.key()));
        for (const QString &key : SavedKeys)
            expected.insert(key, balloon.property(key.toLatin1().constData()));
        saved(balloon).saveToFile(path);
    }
    basGlobales.gIconPicture = QPixmap();   // the one setting a new control keeps

    Balloon balloon;
    balloon.ReadProperties(PropertyBag::loadFromFile(path));
    for (const QString &key : SavedKeys) {
        const QVariant loaded = balloon.property(key.toLatin1().constData());
        // The type is compared first, as sameProperty() may accept equal numbers of different
        // types.
        QCOMPARE(loaded.typeId(), expected.value(key).typeId());
        QVERIFY2(sameProperty(loaded, expected.value(key)), qPrintable(key));
    }
}

// A host document saved when the picture limit was last 4096 x 4096 pixels
// keeps loading, and saves again as a document that loads.
void tst_Persistence::loadsPictureOfTheEarlierLimit()
{
    QImage expected(2000, 2000, QImage::Format_ARGB32);
    expected.fill(qRgb(30, 144, 255));
    // Outlives the first control. The second one starts from the built-in picture again, so the
    // blue it shows must come from the document saved here.
    PropertyBag resaved;
    {
        Balloon balloon;
        const QString document = QStringLiteral(WISPLET_TEST_DATA "/picture-2000x2000-earlier-limit.json");
        balloon.ReadProperties(PropertyBag::loadFromFile(document));
        QCOMPARE(pixels(balloon.ButtonPicture()), expected);
        // Passes through the JSON text and back, so the second load sees what a host would have
        // stored, not the bag still in memory.
        resaved = PropertyBag::fromJson(saved(balloon).toJson());
    }
    Balloon balloon;
    balloon.ReadProperties(resaved);
    QCOMPARE(pixels(balloon.ButtonPicture()), expected);
}

void tst_Persistence::loadIsSilentAndStartsNoDownload()
{
    PropertyBag bag;
    {
        Balloon source;
        changeEverything(source);
        source.WriteProperties(bag);
    }
    // Replaces the relative URLs from changeEverything() with absolute ones that could start a
    // download if loading went through the setters. Names under .invalid are reserved and never
    // resolve.
    for (const QString &key : UrlKeys)
        bag.WriteProperty(key, QStringLiteral("https://example.invalid/") + key + QStringLiteral(".png"));

    Balloon balloon;
    // Attached after construction, so it counts only what ReadProperties() emits.
    QSignalSpy changes(&balloon, &Balloon::propertyChanged);
    balloon.ReadProperties(bag);
    QCOMPARE(changes.size(), 0);
    // Shows that the URLs did load; without this, a load that did nothing at all would pass as
    // silent.
    QCOMPARE(balloon.URLSuggestPicture(), QStringLiteral("https://example.invalid/URLSuggestPicture.png"));
    const auto *fetcher = balloon.findChild<Wisplet::PictureFetcher *>();
    // Both states are accepted: a control that has not created a fetcher, and one whose fetcher
    // has nothing waiting.
    QVERIFY(!fetcher || fetcher->pendingCount() == 0);
}

void tst_Persistence::badBagChangesNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("error");

    // The column is declared as int, and Qt Test insists on the exact type, so the enumerator is
    // converted once here.
    const int invalid = Error::InvalidPropertyValue;
    QTest::newRow("BalloonWidth as string") << QStringLiteral("BalloonWidth") << QVariant(QStringLiteral("200")) << invalid;
    QTest::newRow("ButtonPicture as string") << QStringLiteral("ButtonPicture") << QVariant(QStringLiteral("101")) << invalid;
    QTest::newRow("Font as int") << QStringLiteral("Font") << QVariant(9) << invalid;
    QTest::newRow("BackColor as bool") << QStringLiteral("BackColor") << QVariant(true) << invalid;
    QTest::newRow("UserMove as int") << QStringLiteral("UserMove") << QVariant(1) << invalid;
    QTest::newRow("Style as picture") << QStringLiteral("Style") << QVariant(solidPicture(QSize(2, 2), 0)) << invalid;
    QTest::newRow("URLIconPicture as int") << QStringLiteral("URLIconPicture") << QVariant(1) << invalid;
    // An integer is the right kind of value for this key, but 40000 is above 32767, so the error
    // is an overflow and not an invalid value.
    QTest::newRow("BalloonDistanceX over 16 bits") << QStringLiteral("BalloonDistanceX") << QVariant(40000) << int(Error::Overflow);
    // With the last key broken, all the others have already been read when the load fails. This
    // row catches a load that applies values as it goes more surely than the others.
    QTest::newRow("BalloonDistanceY, read last, as string") << QStringLiteral("BalloonDistanceY") << QVariant(QStringLiteral("0")) << invalid;
}

void tst_Persistence::badBagChangesNothing()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, error);

    // Every key but the broken one holds a good value, so a load that
    // commits as it reads would change the running settings.
    PropertyBag bag;
    {
        Balloon source;
        changeEverything(source);
        source.WriteProperties(bag);
    }
    // Overwrites the good value under the same key, leaving one fault in the bag.
    bag.WriteProperty(key, stored);

    Balloon balloon;
    // Each of these values differs from the one in the bag, so even a single setting applied
    // before the error is visible.
    balloon.setBalloonWidth(321);
    balloon.setBackColor(0x00ABCDEF);
    balloon.setButtonsCaptions(QStringLiteral("&Si;&No"));
    balloon.setStyle(Wisplet::wpModal);
    balloon.setBalloonDistanceX(7);
    balloon.setIconPicture(solidPicture(QSize(4, 4), qRgb(1, 1, 1)));
    const QByteArray before = saved(balloon).toJson();
    // Attached after the setters above, which emit this signal themselves.
    QSignalSpy changes(&balloon, &Balloon::propertyChanged);

    QString detail;
    QCOMPARE(errorOf([&] { balloon.ReadProperties(bag); }, &detail), error);
    // The message must name the broken key, so the host can tell which entry stopped the load.
    QVERIFY2(detail.contains(key), qPrintable(detail));
    QCOMPARE(balloon.BalloonWidth(), 321);
    QCOMPARE(balloon.BackColor(), 0x00ABCDEFu);
    QCOMPARE(balloon.ButtonsCaptions(), QStringLiteral("&Si;&No"));
    QCOMPARE(balloon.Style(), std::int32_t(Wisplet::wpModal));
    QCOMPARE(balloon.BalloonDistanceX(), std::int16_t(7));
    QCOMPARE(pixels(balloon.IconPicture()), pixels(solidPicture(QSize(4, 4), qRgb(1, 1, 1))));
    // The whole document covers the settings not compared one by one above.
    QCOMPARE(saved(balloon).toJson(), before);
    QCOMPARE(changes.size(), 0);
}

void tst_Persistence::loadReadsLineColorBeforeTextBoxBColor()
{
    // All three values have the wrong type, and loading stops at the first one it reads, so the
    // key named in the error reveals the reading order. The bag is filled with TextBoxBColor first
    // to show that its own order does not decide this.
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("TextBoxBColor"), QStringLiteral("white"));
    bag.WriteProperty(QStringLiteral("LineColor"), QStringLiteral("grey"));
    bag.WriteProperty(QStringLiteral("BorderColor"), QStringLiteral("black"));

    Balloon balloon;
    QString detail;
    QCOMPARE(errorOf([&] { balloon.ReadProperties(bag); }, &detail), int(Error::InvalidPropertyValue));
    QVERIFY2(detail.contains(QStringLiteral("LineColor")), qPrintable(detail));
}

void tst_Persistence::resetRestoresSharedDefaultsOnly()
{
    Balloon first;
    Balloon second;
    changeEverything(first);
    // Style belongs to each control, so this one must survive the reset of the other, while the
    // shared settings changed through first are seen by second too.
    second.setStyle(Wisplet::wpNoFullModal);
    const QPixmap icon = first.IconPicture();
    // Kept to show that a reset leaves the current form in place and does not swap it for a new
    // one.
    const auto form = first.FormBalloon();
    QSignalSpy changes(&first, &Balloon::propertyChanged);

    first.ResetProperties();

    // A reset is as silent as a load: the host hears nothing, although nearly every setting
    // changes.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(first.FormBalloon(), form);
    // Everything as a new control has it (IconPicture is shared and left alone).
    QCOMPARE(saved(first).toJson(), saved(Balloon()).toJson());
    QCOMPARE(first.Style(), std::int32_t(Wisplet::wpModal));
    // The shared settings are back for every control; the other's own style stays.
    QCOMPARE(second.BackColor(), 0x00E1FFFFu);
    QCOMPARE(second.BalloonWidth(), 200);
    QCOMPARE(second.Style(), std::int32_t(Wisplet::wpNoFullModal));
    QCOMPARE(pixels(second.IconPicture()), pixels(icon));
}

void tst_Persistence::settersTellTheHost()
{
    Balloon balloon;
    QSignalSpy changes(&balloon, &Balloon::propertyChanged);

    // A value setter tells the host even when nothing changes.
    balloon.setBackColor(balloon.BackColor());
    // A negative width is stored as it is, without clamping, as the last check confirms.
    balloon.setBalloonWidth(-5);
    // A URL setter given its current value does nothing at all.
    balloon.setURLButtonPicture(balloon.URLButtonPicture());
    balloon.setStyle(Wisplet::wpNoFullModal);

    // Four setters were called and three signals came: the URL setter returned early. The signal's
    // first argument is the property name, and the signals arrive in the order of the calls.
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("BackColor"));
    QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("BalloonWidth"));
    QCOMPARE(changes.at(2).at(0).toString(), QStringLiteral("Style"));
    QCOMPARE(balloon.BalloonWidth(), -5);
}

void tst_Persistence::formBalloonIsFreshAfterTeardown()
{
    // Declared outside the block so that the form outlives the control, as it does when a host
    // keeps its own reference.
    std::shared_ptr<Wisplet::clsFrmBalloon> held;
    {
        Balloon balloon;
        held = balloon.FormBalloon();
        QCOMPARE(balloon.FormBalloon(), held);
        // Every value set here differs from the one a new form has, such as -7 lines against 2.
        // Otherwise the checks on the fresh form could not tell it from this one.
        held->setButtonPressed(2);
        held->setOptionPressed(3);
        held->setTitle(QStringLiteral("Title"));
        held->setMessage(QStringLiteral("Message"));
        held->setComment(QStringLiteral("Comment"));
        held->setTBoxText(QStringLiteral("typed"));
        held->setSepLine(true);
        held->setTextBox(true);
        held->setTBoxLines(-7);
        held->setIcon(Wisplet::wpIconQuestion);
        held->setShowStyle(Wisplet::wpModeless);
    }
    // The host's reference outlives the control and still reads what was written.
    QCOMPARE(held->Title(), QStringLiteral("Title"));
    QCOMPARE(held->TBoxLines(), std::int16_t(-7));
    QCOMPARE(held->ShowStyle(), std::int32_t(Wisplet::wpModeless));

    {
        // Still held, it stays the form every control shows.
        Balloon next;
        QCOMPARE(next.FormBalloon(), held);
    }
    // Let go of by the host as well, it is gone: the next read starts afresh.
    const std::weak_ptr<Wisplet::clsFrmBalloon> was = held;
    held.reset();
    QVERIFY(was.expired());
    Balloon last;
    const auto fresh = last.FormBalloon();
    QCOMPARE(fresh->ButtonPressed(), std::int16_t(0));
    QCOMPARE(fresh->OptionPressed(), std::int16_t(0));
    QVERIFY(fresh->Title().isEmpty());
    QVERIFY(fresh->Message().isEmpty());
    QVERIFY(fresh->Comment().isEmpty());
    QVERIFY(fresh->TBoxText().isEmpty());
    QCOMPARE(fresh->SepLine(), false);
    QCOMPARE(fresh->TextBox(), false);
    QCOMPARE(fresh->TBoxLines(), std::int16_t(2));
    QCOMPARE(fresh->Icon(), std::int32_t(Wisplet::wpNone));
    QCOMPARE(fresh->ShowStyle(), std::int32_t(Wisplet::wpModalForm));

    // Icon is kept in 16 bits: widened with its sign, and an overflow stores nothing.
    fresh->setIcon(-1);
    QCOMPARE(fresh->Icon(), -1);
    try {
        fresh->setIcon(40000);
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.number(), int(Error::Overflow));
    }
    // Still the value from before the failed call. Cutting 40000 to 16 bits would have left
    // -25536.
    QCOMPARE(fresh->Icon(), -1);
}

// A property declared in Balloon.h but missing from the settings list would
// be neither reset nor saved; the list's order is the document's.
void tst_Persistence::propertiesAndSettingsListAgree()
{
    QStringList properties;
    const QMetaObject &meta = Balloon::staticMetaObject;
    // Starting at propertyOffset() skips the properties inherited from QWidget and QObject, which
    // are not settings of the control.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties << QString::fromLatin1(meta.property(i).name());
    QStringList listed = settingsListNames();
    // This must come before the sorting below, as it checks the order of the list. The comparison
    // after it checks only the names, so Balloon.h may declare its properties in another order; a
    // name missing or listed twice on either side still fails.
    QCOMPARE(listed, SavedKeys);
    properties.sort();
    listed.sort();
    QCOMPARE(properties, listed);
}

// A member added to the windows' settings value but not to the list would
// silently read as zero in every window.
void tst_Persistence::windowsReadEverySetting()
{
    using namespace Wisplet;   // the list's names are the library's own
    int readByWindows = 0;
    // Window is a member pointer for a setting the windows read and nullptr for one they do not.
    // Taking it by value keeps the type plain, so the comparison with nullptr_t is exact and adds
    // 1 or 0.
    auto count = [&](auto window) { readByWindows += !std::is_same_v<decltype(window), std::nullptr_t>; };
#define COUNT_WINDOW_MEMBER(Owner, Kind, Type, Name, Default, Window) count(Window);
    WISPLET_SETTINGS(COUNT_WINDOW_MEMBER)
#undef COUNT_WINDOW_MEMBER
    QCOMPARE(memberCount<Wisplet::BalloonSettings>(), readByWindows);

    // And each arrives as itself, not as a neighbour: every changed setting differs from the others of its type.
    Balloon balloon;
    changeEverything(balloon);
    // Read after changeEverything(), so it holds the changed values and not the defaults, which
    // several settings have in common.
    const Wisplet::BalloonSettings settings = Wisplet::WindowContext::current().settings();
    // Collects the names and fails once at the end, so a single run lists every setting that
    // arrives wrong.
    QStringList wrong;
    auto check = [&](const char *name, auto window, const auto &value) {
        // The branch has to be dropped at compile time: for a nullptr entry, settings.*window
        // would not compile. This works only because the lambda is generic.
        if constexpr (!std::is_same_v<decltype(window), std::nullptr_t>) {
            if (!sameProperty(QVariant::fromValue(settings.*window), QVariant::fromValue(value)))
                wrong << QString::fromLatin1(name);
        }
    };
// Calls the getter that has the same name as the list entry, so an entry without such a getter
// does not compile. Going through QVariant lets sameProperty() compare pictures by their pixels.
#define CHECK_WINDOW_MEMBER(Owner, Kind, Type, Name, Default, Window) check(#Name, Window, balloon.Name());
    WISPLET_SETTINGS(CHECK_WINDOW_MEMBER)
#undef CHECK_WINDOW_MEMBER
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

// With Qt Widgets in the build this creates a QApplication, which the pixmaps and controls need
// before any test runs. The .moc include below it is needed because the Q_OBJECT class is defined
// in a source file and not in a header.
QTEST_MAIN(tst_Persistence)
#include "tst_persistence.moc"
