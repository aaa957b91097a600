// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/PictureControlAccessible.h"

#include "framework/ButtonBox.h"
#include "framework/OptionCaption.h"

#include <QLabel>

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

// An option stands where its bullet and its caption stand together.
QRect PictureControlAccessible::rect() const
{
    QRect r = QAccessibleWidget::rect();
    if (role() != QAccessible::Link || !widget()->parentWidget())
        return r;
    for (const QLabel *label : widget()->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget() && label->isVisible() && dynamic_cast<const OptionCaption *>(label))
            r |= QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
    }
    return r;
}

QAccessible::State PictureControlAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // As in Qt's dialogs, the button that has the focus is the one Enter presses.
    if (role() == QAccessible::Button && widget()->hasFocus())
        s.defaultButton = true;
    return s;
}

// A picture control is named by its own caption. The title and message labels
// that lead their access keys to it are no labels of it: a reader would speak
// them before every caption ("Editor Yes"), and before the first option.
QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
PictureControlAccessible::relations(QAccessible::Relation match) const
{
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> kept;
    for (const auto &relation : QAccessibleWidget::relations(match)) {
        if (!(relation.second & QAccessible::Label))
            kept.append(relation);
    }
    return kept;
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
