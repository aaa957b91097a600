#include <Wisplet/Character.h>

#include <Wisplet/Error.h>

#include "core/Conversions.h"

#include <QWidget>
#include <QWindow>

namespace Wisplet {

namespace {
Error gone()
{
    return Error::withDetail(Error::ObjectNotSet, QStringLiteral("the character window is gone or hidden"));
}
} // namespace

WidgetCharacter::WidgetCharacter(QWidget *widget)
    : m_widget(widget)
    , m_isWindow(false)
{
}

WidgetCharacter::WidgetCharacter(QWindow *window)
    : m_window(window)
    , m_isWindow(true)
{
}

namespace {
// The character's frame in global coordinates: a top-level window's geometry,
// or a child widget mapped to the screen.
QRect frameOf(const QPointer<QWidget> &widget, const QPointer<QWindow> &window, bool isWindow)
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
} // namespace

std::int16_t WidgetCharacter::Left() const
{
    return Conversions::toInt16(frameOf(m_widget, m_window, m_isWindow).x());
}

std::int16_t WidgetCharacter::Top() const
{
    return Conversions::toInt16(frameOf(m_widget, m_window, m_isWindow).y());
}

std::int16_t WidgetCharacter::Width() const
{
    return Conversions::toInt16(frameOf(m_widget, m_window, m_isWindow).width());
}

} // namespace Wisplet
