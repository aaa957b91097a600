// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "host/FetchBackend.h"

#include <QString>
#include <memory>

namespace Wisplet::FetchModule {

/*! The file the network fetch module is loaded from: beside the shared
    library for an installed or built library, the build tree's module for
    the build tree's own programs. Empty when it cannot be told. */
QString path();

/*! A new session of the module, which is loaded on the first call and stays
    loaded; null when it cannot be loaded, with \a reason saying why (never a
    path). */
std::unique_ptr<FetchSession> openSession(QString *reason);

/*! As openSession(), from the module in \a file, which is loaded anew each
    call (and never unloaded). */
std::unique_ptr<FetchSession> openSessionFrom(const QString &file, QString *reason);

} // namespace Wisplet::FetchModule
