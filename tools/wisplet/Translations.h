// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

class QCoreApplication;

namespace WispletTool::Translations {

/*! Loads Qt's translations and the tool's own for the user's language
    (QLocale::system()) and installs them on \a app, which owns them. */
void install(QCoreApplication *app);

} // namespace WispletTool::Translations
