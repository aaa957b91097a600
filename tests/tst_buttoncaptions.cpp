// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "framework/ButtonCaptions.h"
#include "windows/frmBalloon.h"

#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

using namespace Wisplet;

// Checks how a caption list separated by semicolons is split, stripped of access-key markers and
// put into the host's language. The first three pairs of functions are table driven: the _data
// function fills rows, and its partner runs once per row and compares one ButtonCaptions call with
// the expected column. The last test takes the same path through a real balloon, reading the
// button names while it is up. Loaded translations act on the whole application, so each test that
// needs one holds it in a local object that removes it again.
class tst_ButtonCaptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void entry_data();
    void entry();
    void withoutMnemonic_data();
    void withoutMnemonic();
    void shownInTheHostsLanguage_data();
    void shownInTheHostsLanguage();
    void germanBalloonSaysJaAndNein();
};

namespace {
// Qt's own translations, as a host loads them for its message boxes.
class QtTranslation
{
public:
    // An empty language leaves the translator unloaded and uninstalled, which gives the row that
    // runs without any translation.
    explicit QtTranslation(const QString &language)
    {
        if (language.isEmpty())
            return;
        // QVERIFY2 returns from the function it stands in, here the constructor, so after a failed
        // load nothing is installed.
        QVERIFY2(m_translator.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 "Qt's translations are missing (qt6-translations-l10n)");
        QCoreApplication::installTranslator(&m_translator);
    }
    // Runs before m_translator is destroyed, so the application never holds a dead translator.
    // Removing one that was not installed does nothing.
    ~QtTranslation() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};
} // namespace

// QtTest calls init() and cleanup() around every data row, not just once per test function.
void tst_ButtonCaptions::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_ButtonCaptions::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_ButtonCaptions::entry_data()
{
    QTest::addColumn<QString>("captions");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("caption");
    const QString defaults = QStringLiteral("&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No");
    const QStringList expected = {QStringLiteral("&Ok"), QStringLiteral("&Cancel"), QStringLiteral("&Abort"),
                                  QStringLiteral("&Retry"), QStringLiteral("&Ignore"), QStringLiteral("&Yes"),
                                  QStringLiteral("&No")};
    // Entries count from 1 and the QStringList from 0, hence k - 1: k = 7 expects expected.at(6),
    // "&No".
    for (int k = 1; k <= 7; ++k)
        QTest::addRow("default %d", k) << defaults << k << expected.at(k - 1);
    // Two entries: the search runs off the end and wraps through the start.
    const QString two = QStringLiteral("A;B");
    QTest::newRow("two: 1") << two << 1 << QStringLiteral("A");
    QTest::newRow("two: 2") << two << 2 << QStringLiteral("B");
    QTest::newRow("two: 3 finds no closing separator") << two << 3 << QStringLiteral("Error");
    // An empty result is distinct from "Error": k = 3 runs out of separators, while k = 4 yields
    // no text at all.
    QTest::newRow("two: 4 is empty") << two << 4 << QString();
    QTest::newRow("two: 5 wraps to A") << two << 5 << QStringLiteral("A");
    // A list that already begins and ends with a separator counts like the bare "A;B": entry 2 is
    // still B, not A.
    QTest::newRow("separators at both ends are not doubled") << QStringLiteral(";A;B;") << 2 << QStringLiteral("B");
    QTest::newRow("leading separator only") << QStringLiteral(";A;B") << 1 << QStringLiteral("A");
    QTest::newRow("entries are not trimmed") << QStringLiteral(" Yes ; No ") << 2 << QStringLiteral(" No ");
    // Two separators in a row keep their place in the count: entry 2 is empty and C stays entry 3.
    QTest::newRow("empty entry") << QStringLiteral("A;;C") << 2 << QString();
    // With nothing set, each of the seven positions gives "Error", unlike the lone separator
    // below, whose entry 2 is empty.
    for (int k = 1; k <= 7; ++k)
        QTest::addRow("empty setting %d", k) << QString() << k << QStringLiteral("Error");
    QTest::newRow("a lone separator") << QStringLiteral(";") << 2 << QString();
}

void tst_ButtonCaptions::entry()
{
    QFETCH(QString, captions);
    QFETCH(int, k);
    QTEST(ButtonCaptions::entry(captions, k), "caption");
}

void tst_ButtonCaptions::withoutMnemonic_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("plain");
    QTest::newRow("marker") << QStringLiteral("&Ok") << QStringLiteral("Ok");
    QTest::newRow("inner marker") << QStringLiteral("Re&try") << QStringLiteral("Retry");
    QTest::newRow("two markers") << QStringLiteral("&a&b") << QStringLiteral("ab");
    QTest::newRow("doubled shows one") << QStringLiteral("Save && quit") << QStringLiteral("Save & quit");
    QTest::newRow("doubled alone") << QStringLiteral("&&") << QStringLiteral("&");
    QTest::newRow("doubled at the end") << QStringLiteral("Ok&&") << QStringLiteral("Ok&");
    // Read from the left: the first two characters are a doubled marker and show one &, the third
    // marks the x and goes, leaving "&x".
    QTest::newRow("marker after doubled") << QStringLiteral("&&&x") << QStringLiteral("&x");
    QTest::newRow("doubled after marker") << QStringLiteral("&a&&b") << QStringLiteral("a&b");
    // A marker with nothing to mark is dropped, even after a doubled one.
    QTest::newRow("trailing marker") << QStringLiteral("Ok&") << QStringLiteral("Ok");
    QTest::newRow("lone marker") << QStringLiteral("&") << QString();
    // The same left-to-right pairing: "Ok", then a pair that shows &, then a single marker with
    // nothing behind it.
    QTest::newRow("trailing after doubled") << QStringLiteral("Ok&&&") << QStringLiteral("Ok&");
    QTest::newRow("none") << QStringLiteral("No") << QStringLiteral("No");
    QTest::newRow("empty") << QString() << QString();
}

void tst_ButtonCaptions::shownInTheHostsLanguage_data()
{
    QTest::addColumn<QString>("language");   // of Qt's translations; empty: none loaded
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("shown");
    // Taken from the code under test and not spelled out, because only a list equal to this
    // default is expected to be translated.
    const QString defaults = ButtonCaptions::defaultList();
    QTest::newRow("no translation: as written") << QString() << defaults << defaults;
    // OK is OK in German: the written entry stays; a word without an access key gets one.
    QTest::newRow("German") << QStringLiteral("de") << defaults
                            << QStringLiteral("&Ok;&Abbrechen;&Abbrechen;&Wiederholen;&Ignorieren;&Ja;&Nein");
    QTest::newRow("French") << QStringLiteral("fr") << defaults
                            << QStringLiteral("&Ok;&Annuler;&Abandonner;&R\u00e9essayer;&Ignorer;&Oui;&Non");
    // German is loaded here, yet "&No" does not become "&Nein": a list that differs from the
    // default is left alone, entry by entry.
    QTest::newRow("a set list is shown as set") << QStringLiteral("de") << QStringLiteral("&S\u00ed;&No")
                                               << QStringLiteral("&S\u00ed;&No");
    QTest::newRow("the default with a separator more is set") << QStringLiteral("de") << QString(defaults + u';')
                                                             << QString(defaults + u';');
}

void tst_ButtonCaptions::shownInTheHostsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, captions);
    // Must exist before shown() is called and lives until the end of the function, so the next row
    // starts without it.
    const QtTranslation translation(language);
    QTEST(ButtonCaptions::shown(captions), "shown");
}

void tst_ButtonCaptions::germanBalloonSaysJaAndNein()
{
    // Declared before the balloon, so the translation is in place when the captions are built and
    // is removed only after the balloon is gone.
    const QtTranslation translation(QStringLiteral("de"));
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    QStringList names;
    // Set up before MsgBalloon() because that call does not return until the balloon is answered;
    // the lambda runs in the meantime and fills names by reference.
    WispletTest::WhenVisible answer(QStringLiteral("frmBalloon"), [&names](QWidget *window) {
        for (int i = 0; i < 2; ++i)
            names << window->findChild<QWidget *>(QStringLiteral("pctBoton_%1").arg(i))->accessibleName();
        // Index 1 is the second button, No, which is why MsgBalloon() is expected to return wpNo.
        // Without this click the call would keep waiting.
        static_cast<frmBalloon *>(window)->OnButtonClick(1);
    });
    // Has to come before the check of names, which is still empty until this call has shown the
    // balloon.
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("Datei speichern?"), wpYesNo), std::int32_t(wpNo));
    QCOMPARE(names, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    // What is stored and returned does not change.
    QCOMPARE(balloon.ButtonsCaptions(), ButtonCaptions::defaultList());
}

void tst_ButtonCaptions::withoutMnemonic()
{
    QFETCH(QString, caption);
    QTEST(ButtonCaptions::withoutMnemonic(caption), "plain");
}

// Creates the application object that the translators and the balloon window depend on. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_ButtonCaptions)
#include "tst_buttoncaptions.moc"
