// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/MergedCaptionAccessible.h"

namespace Wisplet {

// Reports a caption to assistive technology as static text that is invisible, unfocusable and
// empty whatever kind of text is asked for.
MergedCaptionAccessible::MergedCaptionAccessible(QWidget *caption)
    : QAccessibleWidget(caption, QAccessible::StaticText)
{
}

QAccessible::State MergedCaptionAccessible::state() const
{
    // The other flags stay as the widget reports them.
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    s.focusable = false;
    return s;
}

QString MergedCaptionAccessible::text(QAccessible::Text) const
{
    return QString();
}

} // namespace Wisplet
