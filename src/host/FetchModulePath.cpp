// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Compiled once into the shared library, which finds the module beside
// itself, and once into each program of the build tree that links the
// library's objects, which is given the build tree's module.

#include "host/FetchModule.h"

#include <QFile>
#include <QFileInfo>

#ifndef WISPLET_FETCH_MODULE_FILE
#include <dlfcn.h>
#endif

namespace Wisplet::FetchModule {

QString path()
{
#ifdef WISPLET_FETCH_MODULE_FILE
    return QStringLiteral(WISPLET_FETCH_MODULE_FILE);
#else
    // The object that holds this very function: the library, wherever it was installed.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&path), &info) || !info.dli_fname)
        return QString();
    const QString library = QFile::decodeName(info.dli_fname);
    if (!library.startsWith(QLatin1Char('/')))
        return QString();   // relative to the current directory: not trusted
    return QFileInfo(library).absolutePath() + QStringLiteral("/" WISPLET_FETCH_MODULE_BESIDE);
#endif
}

} // namespace Wisplet::FetchModule
