// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace WispletTool::Translations {

namespace {
// The .qm files are compiled in under this prefix (CMakeLists.txt), so the
// tool speaks its language from the build tree and from any prefix alike.
const QString BuiltIn = QStringLiteral(":/i18n");

bool load(QCoreApplication *app, const QString &name, const QStringList &folders)
{
    auto *translator = new QTranslator(app);
    for (const QString &folder : folders) {
        if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}
} // namespace

void install(QCoreApplication *app)
{
    // Qt's own words: its parser's errors and the balloons' default captions.
    load(app, QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    // The installed folder first, where a language can be added without a new build.
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(WISPLET_TRANSLATIONS_DIR));
    load(app, QStringLiteral("wisplet"), {installed, BuiltIn});
}

} // namespace WispletTool::Translations
