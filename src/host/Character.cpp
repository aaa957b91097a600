// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Character.h>

#include <Wisplet/Error.h>

#include "core/Conversions.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace Wisplet {

namespace {
Error gone()
{
    return Error::withDetail(Error::ObjectNotSet, QStringLiteral("the character window is gone or hidden"));
}
} // namespace

// Guarded pointers: a character destroyed under a following balloon is noticed, not dereferenced.
class WidgetCharacterPrivate
{
public:
    // The character's frame in global coordinates: a top-level window's geometry,
    // or a child widget mapped to the screen.
    QRect frame() const;

    QPointer<QWidget> widget;
    QPointer<QWindow> window;
    bool isWindow = false;
};

QRect WidgetCharacterPrivate::frame() const
{
    if (isWindow) {
        if (!window || !window->isVisible())
            throw gone();
        return window->geometry();
    }
    if (!widget || !widget->isVisible())
        throw gone();
    if (widget->isWindow())
        return widget->geometry();
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

WidgetCharacter::WidgetCharacter(QWidget *widget)
    : d(std::make_unique<WidgetCharacterPrivate>())
{
    d->widget = widget;
}

WidgetCharacter::WidgetCharacter(QWindow *window)
    : d(std::make_unique<WidgetCharacterPrivate>())
{
    d->window = window;
    d->isWindow = true;
}

WidgetCharacter::~WidgetCharacter() = default;

QObject *WidgetCharacter::followed() const
{
    if (d->isWindow)
        return d->window.data();
    return d->widget.data();
}

std::int16_t WidgetCharacter::Left() const
{
    return Conversions::toInt16(d->frame().x());
}

std::int16_t WidgetCharacter::Top() const
{
    return Conversions::toInt16(d->frame().y());
}

std::int16_t WidgetCharacter::Width() const
{
    return Conversions::toInt16(d->frame().width());
}

} // namespace Wisplet
