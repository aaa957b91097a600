// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
//! [load]
void load(QCoreApplication *app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(app);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
//! [load]
} // namespace

void installTranslations(QCoreApplication *app, const QLocale &locale)
{
    // Qt's own words for its dialogs' buttons: the balloons' default captions follow the user's language.
    //! [qt-words]
    load(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    //! [qt-words]
    // Compiled in (CMakeLists.txt): the demo is run from the build tree.
    load(app, locale, QStringLiteral("wisplet-demo"), QStringLiteral(":/i18n"));
}
