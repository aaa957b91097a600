// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

namespace Wisplet {

/*! An option's caption as screen readers see it: nothing of its own. The
    option is one node, its bullet, named by this caption and standing where
    both stand; read again as a label, each option would be heard twice. */
class MergedCaptionAccessible : public QAccessibleWidget
{
public:
    explicit MergedCaptionAccessible(QWidget *caption);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
};

} // namespace Wisplet
