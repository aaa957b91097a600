// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The workbench in German: with the translations its main() installs for a
// German user, every text of its window reads in German, and Qt's own words
// (the balloons' default captions) come along.

#include "DemoWindow.h"
#include "Translations.h"

#include "NothingLeft.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

void addActions(QStringList &texts, const QList<QAction *> &actions)
{
    for (const QAction *action : actions) {
        if (!action->text().isEmpty())
            texts << action->text();
        if (action->menu())
            addActions(texts, action->menu()->actions());
    }
}

// Every text the window shows or tells on hover, in the order its widgets were made.
QStringList textsOf(const DemoWindow &window)
{
    QStringList texts{window.windowTitle()};
    addActions(texts, window.menuBar()->actions());
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->toolTip().isEmpty())
            texts << widget->toolTip();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
            texts << box->title();
        else if (const auto *line = qobject_cast<const QLineEdit *>(widget))
            texts << line->text() << line->placeholderText();
        else if (const auto *log = qobject_cast<const QPlainTextEdit *>(widget))
            texts << log->toPlainText() << log->placeholderText();
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
    }
    texts.removeAll(QString());
    return texts;
}

} // namespace

class tst_DemoTranslation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowInGerman();
};

void tst_DemoTranslation::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_DemoTranslation::cleanup()
{
    // The demo links the shared library: its shared state is out of reach, its windows are not.
    WispletTest::verifyNoWindowLeft();
}

void tst_DemoTranslation::windowInGerman()
{
    const QStringList english = textsOf(DemoWindow());
    installTranslations(qApp, QLocale(QLocale::German, QLocale::Germany));
    const QStringList german = textsOf(DemoWindow());

    // The same window, text by text: only what reads the same in both
    // languages stays, and what is no text of the demo's: a setting's value
    // as the control holds it (a colour, a font, the captions), a ratio, a
    // number and its unit.
    static const QRegularExpression sameInBoth(QStringLiteral(
        "^(OK|Information|Modal|Text:|0x[0-9A-F]{8}|.*, [0-9.]+ pt|&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No"
        "|[^A-Za-z]*|[-0-9.]+ (ms|px))$"));
    QCOMPARE(german.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        if (german.at(i) == english.at(i))
            QVERIFY2(sameInBoth.match(english.at(i)).hasMatch(), qPrintable(english.at(i) + QStringLiteral(" is not translated")));
    }
    for (const char *text : {"Wisplet-Werkbank", "&Datei", "Einstellungen ö&ffnen…", "&Vorschlag", "Ver&halten", "Nachricht &zeigen",
                             "Soll ich Ihren Schreibtisch aufräumen, während Sie weg sind?", "Aufforderung:",
                             "Ereignisse und Antworten erscheinen hier."})
        QVERIFY2(german.contains(QString::fromUtf8(text)), text);
    QVERIFY(english.contains(QStringLiteral("Wisplet workbench")));

    // Qt's own words, which the balloons' default captions are made of.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
}

QTEST_MAIN(tst_DemoTranslation)
#include "tst_demotranslation.moc"
