// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/FetchModule.h"

#include "host/Logging_p.h"

#include <QFile>
#include <QLoggingCategory>
#include <dlfcn.h>

namespace Wisplet::FetchModule {

namespace {

struct Loaded {
    WispletFetchEntry entry = nullptr;
    QString reason;
};

Loaded load(const QString &file)
{
    Loaded loaded;
    // Only ever a file named in full: nothing is searched for.
    if (file.isEmpty() || !file.startsWith(QLatin1Char('/'))) {
        loaded.reason = QStringLiteral("the network module's place is unknown");
        return loaded;
    }
    // Never closed once it fits: its code stays in use for as long as any session lives.
    void *handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(lcFetch).noquote() << "cannot load" << file << dlerror();
        loaded.reason = QStringLiteral("the network module could not be loaded");
        return loaded;
    }
    loaded.entry = reinterpret_cast<WispletFetchEntry>(dlsym(handle, WISPLET_FETCH_ENTRY));
    if (!loaded.entry) {
        dlclose(handle);
        qCWarning(lcFetch).noquote() << file << "has no" << WISPLET_FETCH_ENTRY;
        loaded.reason = QStringLiteral("the network module does not fit this library");
    } else {
        qCDebug(lcFetch).noquote() << "loaded" << file;
    }
    return loaded;
}

std::unique_ptr<FetchSession> open(const Loaded &loaded, QString *reason)
{
    if (!loaded.entry) {
        if (reason)
            *reason = loaded.reason;
        return nullptr;
    }
    return std::unique_ptr<FetchSession>(loaded.entry());
}

} // namespace

std::unique_ptr<FetchSession> openSession(QString *reason)
{
    // Fetches happen on the UI thread only; a failed load is not tried again.
    static const Loaded loaded = load(path());
    return open(loaded, reason);
}

std::unique_ptr<FetchSession> openSessionFrom(const QString &file, QString *reason)
{
    return open(load(file), reason);
}

} // namespace Wisplet::FetchModule
