// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

class QCoreApplication;
class QLocale;

/*! Installs Qt's translations and the workbench's own for \a locale on
    \a app, which owns them; what \a locale has none of stays English. */
void installTranslations(QCoreApplication *app, const QLocale &locale);
