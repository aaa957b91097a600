// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The demo's Save and Open, through the demo's own classes and the shared
// library they link, as the workbench runs them.

#include "ColourField.h"
#include "SettingsEditor.h"
#include "SettingsFile.h"

#include "NothingLeft.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/PropertyBag.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Wisplet::Balloon;

namespace {

// Everything the control would save: equal documents, equal settings.
QByteArray settingsOf(const Balloon &balloon)
{
    Wisplet::PropertyBag bag;
    // Only what WriteProperties puts in the bag takes part in a comparison; a property it leaves
    // out cannot make two controls differ here.
    balloon.WriteProperties(bag);
    return bag.toJson();
}

// Even columns are fully transparent and odd ones opaque, so a save that dropped the alpha channel
// would change the picture. QPixmap needs the application object that QTEST_MAIN creates.
QPixmap stripedPicture()
{
    QImage image(8, 4, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, x % 2 ? qRgb(200, 30, 30) : qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(image);
}

// A setting of every kind the file holds away from its default.
void changeEverything(Balloon &balloon)
{
    balloon.setBalloonWidth(260);
    balloon.setBackColor(0x00F0FFF0);
    balloon.setForeColor(0x80000008);   // a system colour: the top bit set
    QFont font(QStringLiteral("DejaVu Serif"));
    // A fractional size shows up any rounding to whole points on the way through the file.
    font.setPointSizeF(13.5);
    font.setItalic(true);
    balloon.setFont(font);
    balloon.setIconPicture(stripedPicture());
    balloon.setButtonsCaptions(QStringLiteral("&Fine;&Stop;&Abort;&Again;&Skip;&Sure;&Never"));
    balloon.setUserMove(false);
    balloon.setStyle(Wisplet::wpNoFullModal);
    balloon.setMoveStyle(Wisplet::wpMoveHiding);
    // Negative on purpose, so the sign has to survive as well.
    balloon.setBalloonDistanceX(-12);
    balloon.setBalloonDistanceY(30);
}

// Wraps entries in a header of the expected format and version, so that a rejected document is
// rejected for its entries. The argument is raw JSON text, with commas between entries supplied by
// the caller.
QByteArray document(const QByteArray &properties)
{
    return R"({"format": "wisplet-propertybag", "version": 1, "properties": [)" + properties + "]}";
}

} // namespace

class tst_DemoSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void saveThenOpenRoundTrips();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void failedSaveIsReported();
    void editorShowsOpenedSettings();
    void refreshLeavesAnUnchangedFieldAlone();
    void contrastShownAndWarned_data();
    void contrastShownAndWarned();

private:
    // Removed with its contents when the test object goes. Each test and data row uses a different
    // name in it, so none reads another's file.
    QTemporaryDir m_dir;
};

void tst_DemoSettings::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_DemoSettings::initTestCase()
{
    // Redirects the standard paths to test locations, so running the suite leaves the user's own
    // settings alone.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void tst_DemoSettings::cleanup()
{
    // The demo links the shared library: its shared state is out of reach, its windows are not.
    WispletTest::verifyNoWindowLeft();
}

void tst_DemoSettings::saveThenOpenRoundTrips()
{
    const QString fileName = m_dir.filePath(QStringLiteral("roundtrip.json"));
    QByteArray saved;
    {
        Balloon balloon;
        changeEverything(balloon);
        // Taken before saving and kept outside the block, because the control it describes is gone
        // by the time the file is read back.
        saved = settingsOf(balloon);
        SettingsFile file(&balloon);
        QVERIFY2(file.save(fileName), qPrintable(file.errorString()));
        QVERIFY(file.errorString().isEmpty());
    }
    // Read back by a fresh control, which starts at the defaults.
    Balloon balloon;
    // Guards the comparison below: if the defaults already equalled the saved state, an open that
    // did nothing would pass.
    QVERIFY(settingsOf(balloon) != saved);
    SettingsFile file(&balloon);
    QVERIFY2(file.open(fileName), qPrintable(file.errorString()));
    QCOMPARE(settingsOf(balloon), saved);
    // Literal values are checked too, because two equal documents could both have lost the same
    // setting. This one exceeds the signed 32-bit range.
    QCOMPARE(balloon.ForeColor(), 0x80000008u);
    QCOMPARE(balloon.Font().pointSizeF(), 13.5);
    QCOMPARE(balloon.Style(), std::int32_t(Wisplet::wpNoFullModal));
}

void tst_DemoSettings::badFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");   // null: no file is written
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("folder");           // a folder of that name instead

    QTest::newRow("missing") << QStringLiteral("missing.json") << QByteArray() << QStringLiteral("error 53") << false;
    QTest::newRow("a folder") << QStringLiteral("folder.json") << QByteArray() << QStringLiteral("error 75") << true;
    QTest::newRow("not JSON") << QStringLiteral("text.json") << QByteArray("BalloonWidth=300\n") << QStringLiteral("error 380") << false;
    QTest::newRow("another format")
        << QStringLiteral("other.json") << QByteArray(R"({"format": "something-else", "version": 1, "properties": []})")
        << QStringLiteral("error 380") << false;
    // Removing the last 8 characters takes away everything after the name \"value\", leaving the
    // JSON unfinished.
    QTest::newRow("cut short") << QStringLiteral("short.json")
                               << document(R"({"key": "BalloonWidth", "type": "int32", "value": 300})").chopped(8)
                               << QStringLiteral("error 380") << false;
    // The first entry is good: nothing of it may land when a later one fails.
    QTest::newRow("good entry, then one of the wrong type")
        << QStringLiteral("mixed.json")
        << document(R"({"key": "BalloonWidth", "type": "int32", "value": 300},
                       {"key": "BackColor", "type": "int32", "value": 255},
                       {"key": "MoveStyle", "type": "font", "value": "DejaVu Sans,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"})")
        << QStringLiteral("error 380") << false;
}

void tst_DemoSettings::badFileChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    QFETCH(bool, folder);
    const QString fileName = m_dir.filePath(name);
    if (folder) {
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    } else if (!contents.isNull()) {
        // Local to this branch, so its destructor flushes and closes the file before SettingsFile
        // opens it.
        QFile out(fileName);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }

    Balloon balloon;
    // Starting away from the defaults catches a failed open that resets the control, as well as
    // one that applies part of the file: the good entry's width of 300 would replace 260.
    changeEverything(balloon);
    const QByteArray before = settingsOf(balloon);
    SettingsFile file(&balloon);
    QVERIFY(!file.open(fileName));
    QCOMPARE(settingsOf(balloon), before);
    // The message names the file, the reason, and that nothing changed.
    QVERIFY2(file.errorString().contains(QDir::toNativeSeparators(fileName)), qPrintable(file.errorString()));
    QVERIFY2(file.errorString().contains(reason), qPrintable(file.errorString()));
    QVERIFY2(file.errorString().endsWith(QLatin1String("Nothing was changed.")), qPrintable(file.errorString()));
}

void tst_DemoSettings::failedSaveIsReported()
{
    // The parent folder does not exist, and opening a file for writing does not create it, so the
    // save fails on any platform.
    const QString fileName = m_dir.filePath(QStringLiteral("no-such-folder/settings.json"));
    Balloon balloon;
    SettingsFile file(&balloon);
    QVERIFY(!file.save(fileName));
    // A failed save must not leave a file behind either.
    QVERIFY(!QFile::exists(fileName));
    QVERIFY2(file.errorString().contains(QDir::toNativeSeparators(fileName)), qPrintable(file.errorString()));
    QVERIFY2(file.errorString().contains(QLatin1String("error 75")), qPrintable(file.errorString()));
}

void tst_DemoSettings::editorShowsOpenedSettings()
{
    const QString fileName = m_dir.filePath(QStringLiteral("shown.json"));
    {
        Balloon balloon;
        changeEverything(balloon);
        QVERIFY(SettingsFile(&balloon).save(fileName));
    }
    Balloon balloon;
    SettingsEditor editor(&balloon);
    // The editor's fields are found by object name, which matches the property name. A renamed or
    // retyped field gives null, and the check below stops the test before it is dereferenced.
    auto *width = editor.findChild<QSpinBox *>(QStringLiteral("BalloonWidth"));
    auto *backColor = editor.findChild<ColourField *>(QStringLiteral("BackColor"));
    auto *moveStyle = editor.findChild<QComboBox *>(QStringLiteral("MoveStyle"));
    QVERIFY(width && backColor && moveStyle);
    // The default, read before the open, so that 260 later can only come from the file.
    QCOMPARE(width->value(), 200);

    QVERIFY(SettingsFile(&balloon).open(fileName));
    // A load raises no change signal: the workbench refreshes the editor itself.
    editor.refresh();
    QCOMPARE(width->value(), 260);
    QCOMPARE(backColor->value(), 0x00F0FFF0u);
    // The item's data holds the style's value; the index would only tell its position in the list.
    QCOMPARE(moveStyle->currentData().toInt(), std::int32_t(Wisplet::wpMoveHiding));

    // And what is edited there reaches the control.
    width->setValue(320);
    QCOMPARE(balloon.BalloonWidth(), 320);
}

// The user is in the captions field when another setting changes: the
// field's cursor stays where it is until its own value changes.
void tst_DemoSettings::refreshLeavesAnUnchangedFieldAlone()
{
    Balloon balloon;
    SettingsEditor editor(&balloon);
    auto *captions = editor.findChild<QLineEdit *>(QStringLiteral("ButtonsCaptions"));
    QVERIFY(captions);
    captions->setCursorPosition(5);
    editor.refresh();
    QCOMPARE(captions->cursorPosition(), 5);

    const QString changed = QStringLiteral("&Fine;&Stop;&Abort;&Again;&Skip;&Sure;&Never");
    balloon.setButtonsCaptions(changed);
    QCOMPARE(captions->text(), changed);
    QCOMPARE(captions->cursorPosition(), 0);   // a long list is shown from its start
}

void tst_DemoSettings::contrastShownAndWarned_data()
{
    QTest::addColumn<std::uint32_t>("fore");
    QTest::addColumn<std::uint32_t>("back");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the defaults") << 0x00000000u << 0x00E1FFFFu << QStringLiteral("20.6 : 1");
    QTest::newRow("#767676 on white: enough") << 0x00767676u << 0x00FFFFFFu << QStringLiteral("4.5 : 1");
    QTest::newRow("#777777 on white: short, though it rounds to 4.5")
        << 0x00777777u << 0x00FFFFFFu
        << QStringLiteral("4.5 : 1, below 4.5 : 1: hard to read for many users (WCAG AA)");
    QTest::newRow("red on white") << 0x000000FFu << 0x00FFFFFFu
                                  << QStringLiteral("4.0 : 1, below 4.5 : 1: hard to read for many users (WCAG AA)");
}

// The editor shows how the text stands out, warns where it falls short, and
// leaves the colours as the user set them.
void tst_DemoSettings::contrastShownAndWarned()
{
    QFETCH(std::uint32_t, fore);
    QFETCH(std::uint32_t, back);
    QFETCH(QString, shown);
    Balloon balloon;
    SettingsEditor editor(&balloon);
    auto *contrast = editor.findChild<QLabel *>(QStringLiteral("textContrast"));
    QVERIFY(contrast);
    balloon.setForeColor(fore);
    balloon.setBackColor(back);
    QCOMPARE(contrast->text(), shown);
    QCOMPARE(balloon.ForeColor(), fore);
    QCOMPARE(balloon.BackColor(), back);
}

QTEST_MAIN(tst_DemoSettings)
#include "tst_demosettings.moc"
