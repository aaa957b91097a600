// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/PictureControlAccessible.h"

#include "framework/ButtonBox.h"

namespace Wisplet {

PictureControlAccessible::PictureControlAccessible(ButtonBox *control, QAccessible::Role role)
    : QAccessibleWidget(control, role)
{
}

int PictureControlAccessible::childCount() const
{
    return 0;
}

QAccessibleInterface *PictureControlAccessible::child(int) const
{
    return nullptr;
}

int PictureControlAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *PictureControlAccessible::childAt(int, int) const
{
    return nullptr;
}

QStringList PictureControlAccessible::actionNames() const
{
    // A disabled option takes no click, so it offers no press either.
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void PictureControlAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (widget()->isEnabled())
        static_cast<ButtonBox *>(widget())->activate();
    // The activation may have closed the window: nothing of it is touched here.
}

} // namespace Wisplet
