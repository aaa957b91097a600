// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/BalloonWindowAccessible.h"

#include "framework/LifecycleWindow.h"
#include "framework/OptionCaption.h"

#include <QWidget>

#include <algorithm>

namespace Wisplet {

// Presents a window's child widgets to assistive tools sorted by position. The count, the lookup
// by index and the reverse lookup each rebuild the list through readingOrder(), so an index holds
// only until a child is added, removed or moved.
BalloonWindowAccessible::BalloonWindowAccessible(QWidget *window)
    : QAccessibleWidget(window, QAccessible::Dialog)
{
}

QAccessible::Role BalloonWindowAccessible::role() const
{
    return static_cast<const LifecycleWindow *>(widget())->accessibleRole();
}

namespace {
// Parts a reader has nothing to say about: what is hidden or has no size (a
// label of an empty title), and a plain widget that only draws (the separator line).
bool readable(const QWidget *part)
{
    if (part->isWindow() || part->isHidden() || part->size().isEmpty())
        return false;
    // An option is its bullet, which its caption names.
    if (dynamic_cast<const OptionCaption *>(part))
        return false;
    return part->metaObject() != &QWidget::staticMetaObject || !part->accessibleName().isEmpty();
}
} // namespace

QWidgetList BalloonWindowAccessible::readingOrder() const
{
    QWidgetList children;
    for (QObject *object : widget()->children()) {
        if (object->isWidgetType() && readable(static_cast<QWidget *>(object)))
            children.append(static_cast<QWidget *>(object));
    }
    std::stable_sort(children.begin(), children.end(), [](const QWidget *a, const QWidget *b) {
        const QPoint pa = a->pos();
        const QPoint pb = b->pos();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return children;
}

int BalloonWindowAccessible::childCount() const
{
    return int(readingOrder().size());
}

QAccessibleInterface *BalloonWindowAccessible::child(int index) const
{
    const QWidgetList children = readingOrder();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
}

int BalloonWindowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    // Only direct children are listed, so a deeper descendant gives -1.
    return int(readingOrder().indexOf(static_cast<QWidget *>(child->object())));
}

} // namespace Wisplet
