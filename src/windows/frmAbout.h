// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QString>

namespace Wisplet {

/*! The component's About box: name, version, licence and, when the build
    names one, the home page as a link. A plain modal dialog, not a balloon. */
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    /*! The home page the build was configured with (WISPLET_HOMEPAGE); empty when none. */
    static QString configuredHomePage();
    /*! The version shown, major.minor of the project version. */
    static QString version();

    /*! \a homePage is shown as a link when it is not empty. */
    explicit frmAbout(const QString &homePage, QWidget *parent = nullptr);
};

} // namespace Wisplet
