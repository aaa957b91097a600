// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTranslator>

namespace WispletTool {

/*! Qt's translations and the tool's own for the user's language
    (QLocale::system()), loaded once and installed on each application the
    run makes: the one that reads the command line, then the display's. */
class Translations
{
public:
    Translations();
    /*! Installs them on the application running now. */
    void install();

private:
    QTranslator m_qt;
    QTranslator m_own;
};

} // namespace WispletTool
