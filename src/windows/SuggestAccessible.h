// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

namespace Wisplet {

/*! How screen readers see the bulb's picture (tntTransparent on frmSuggest,
    a dialog like every balloon window): a button named by the accessible
    name ("Suggestion") whose press action does what a click on it does. */
class SuggestAccessible : public QAccessibleWidget
{
public:
    explicit SuggestAccessible(QWidget *picture);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    /*! Registers the interface for the bulb's picture; once per process. */
    static void install();
};

} // namespace Wisplet
