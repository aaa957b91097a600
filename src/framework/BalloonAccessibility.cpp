// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/BalloonAccessibility.h"

#include "framework/BalloonWindowAccessible.h"
#include "framework/ButtonBox.h"
#include "framework/LifecycleWindow.h"
#include "framework/MergedCaptionAccessible.h"
#include "framework/OptionBullet.h"
#include "framework/OptionCaption.h"
#include "framework/PictureControlAccessible.h"

#include <QAccessible>
#include <QLabel>

namespace Wisplet::BalloonAccessibility {

namespace {
bool is(const QString &className, const QMetaObject &type)
{
    return className == QLatin1String(type.className());
}

// Qt asks once per class of the object's chain, most derived first: an
// option bullet is met as a link before its ButtonBox base is, and every
// window kind is met as a LifecycleWindow unless its own class has an interface.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (is(className, LifecycleWindow::staticMetaObject))
        return new BalloonWindowAccessible(widget);
    if (is(className, OptionBullet::staticMetaObject))
        return new PictureControlAccessible(static_cast<ButtonBox *>(widget), QAccessible::Link);
    // The caption has no meta-object of its own: it is met as a QLabel.
    if (is(className, QLabel::staticMetaObject) && dynamic_cast<OptionCaption *>(widget))
        return new MergedCaptionAccessible(widget);
    if (is(className, ButtonBox::staticMetaObject))
        return new PictureControlAccessible(static_cast<ButtonBox *>(widget), QAccessible::Button);
    return nullptr;
}
} // namespace

void install()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

} // namespace Wisplet::BalloonAccessibility
