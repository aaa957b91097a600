// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace WispletTool {

namespace {
// The .qm files are compiled in under this prefix (CMakeLists.txt), so the
// tool speaks its language from the build tree and from any prefix alike.
const QString BuiltIn = QStringLiteral(":/i18n");
} // namespace

Translations::Translations()
{
    const QLocale user = QLocale::system();
    // Qt's own words: its parser's errors and the balloons' default captions.
    (void)m_qt.load(user, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The installed folder first, where a language can be added without a new build.
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(WISPLET_TRANSLATIONS_DIR));
    if (!m_own.load(user, QStringLiteral("wisplet"), QStringLiteral("_"), installed))
        (void)m_own.load(user, QStringLiteral("wisplet"), QStringLiteral("_"), BuiltIn);
}

void Translations::install()
{
    for (QTranslator *translator : {&m_qt, &m_own}) {
        if (!translator->isEmpty())
            QCoreApplication::installTranslator(translator);
    }
}

} // namespace WispletTool
