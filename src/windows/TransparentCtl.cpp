// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/TransparentCtl.h"

#include <Wisplet/PropertyBag.h>

#include "core/Conversions.h"
#include "framework/ColourKeyShape.h"
#include "host/SystemColours.h"
#include "host/Units.h"
#include "host/WindowSystem.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <optional>

namespace Wisplet {

namespace {
const QString MaskColorKey = QStringLiteral("MaskColor");
const QString MaskPictureKey = QStringLiteral("MaskPicture");
const QString MouseIconKey = QStringLiteral("MouseIcon");
const QString MousePointerKey = QStringLiteral("MousePointer");

// HIMETRIC units per twip: without a picture the container's clip is the
// control's size in twips scaled by this and taken as pixels, far larger
// than the control, so nothing of it is cut away.
constexpr double HimetricToTwips = 1440.0 / 2540.0;

// Colours are stored as their 32-bit pattern: 0x8000000F is negative.
QVariant colourValue(std::uint32_t colour)
{
    return QVariant(static_cast<std::int32_t>(colour));
}

// Qt takes an empty mask for "no mask": the whole widget. An empty shape
// must show and catch nothing, so it becomes a pixel outside the widget.
QRegion maskFor(const QRegion &shape)
{
    return shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape;
}

std::int16_t buttonCode(Qt::MouseButtons buttons)
{
    std::int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

std::int16_t shiftCode(Qt::KeyboardModifiers modifiers)
{
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// The standard pointer codes 1..15; 0 and unknown codes give the default.
std::optional<Qt::CursorShape> standardCursor(std::int16_t code)
{
    switch (code) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 4: return Qt::ArrowCursor;       // icon
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;   // north-east to south-west
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;   // north-west to south-east
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return std::nullopt;
    }
}
} // namespace

TransparentCtl::TransparentCtl(QWidget *container)
    : QWidget(container)
{
    setObjectName(QStringLiteral("tntTransparent"));
    setMouseTracking(true);
}

TransparentCtl::~TransparentCtl() = default;

void TransparentCtl::setMaskPicture(const QPixmap &picNew)
{
    m_maskPicture = picNew;
    updateShape();
    Refresh();
    update();
    Q_EMIT propertyChanged(MaskPictureKey);
}

void TransparentCtl::setMaskColor(std::uint32_t clrMaskColor)
{
    m_maskColor = clrMaskColor;
    updateShape();
    Refresh();
    Q_EMIT propertyChanged(MaskColorKey);
}

void TransparentCtl::setMouseIcon(const QPixmap &New_MouseIcon)
{
    m_mouseIcon = New_MouseIcon;
    applyCursor();
    Q_EMIT propertyChanged(MouseIconKey);
}

void TransparentCtl::setMousePointer(std::int16_t New_MousePointer)
{
    m_mousePointer = New_MousePointer;
    applyCursor();
    Q_EMIT propertyChanged(MousePointerKey);
}

void TransparentCtl::Refresh()
{
    QWidget *container = parentWidget();
    if (!container)
        return;
    if (m_maskPicture.isNull()) {
        const auto clip = [](int pixels, double twipsPerPixel) {
            return Conversions::roundHalfEvenToInt(pixels * twipsPerPixel * HimetricToTwips);
        };
        shapeContainer(QRegion(0, 0, clip(width(), Units::twipsPerPixelX(screen())),
                               clip(height(), Units::twipsPerPixelY(screen()))));
        return;
    }
    // No window reaches beyond the screen's 16-bit coordinates.
    const QSize natural(Conversions::toInt16(m_maskPicture.width()), Conversions::toInt16(m_maskPicture.height()));
    resize(natural);
    WindowSystem::setSize(container, natural);
    move(0, 0);
    shapeContainer(hRgn());
}

QRegion TransparentCtl::hRgn() const
{
    return m_maskPicture.isNull() ? QRegion(0, 0, 1, 1) : m_shape;
}

void TransparentCtl::ReadProperties(const PropertyBag &bag)
{
    // Everything is read before anything is set: a bag that throws changes nothing.
    const auto maskColor = static_cast<std::uint32_t>(bag.ReadProperty(MaskColorKey, colourValue(DefaultMaskColor)).toInt());
    const QPixmap maskPicture = bag.ReadProperty(MaskPictureKey, QPixmap()).value<QPixmap>();
    const QPixmap mouseIcon = bag.ReadProperty(MouseIconKey, QPixmap()).value<QPixmap>();
    const auto mousePointer = bag.ReadProperty(MousePointerKey, QVariant::fromValue(std::int16_t(0))).value<std::int16_t>();
    setMaskColor(maskColor);
    setMaskPicture(maskPicture);
    setMouseIcon(mouseIcon);
    m_mousePointer = mousePointer;
    applyCursor();
}

void TransparentCtl::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(MaskColorKey, colourValue(m_maskColor), colourValue(DefaultMaskColor));
    bag.WriteProperty(MaskPictureKey, m_maskPicture, QPixmap());
    bag.WriteProperty(MouseIconKey, m_mouseIcon, QPixmap());
    bag.WriteProperty(MousePointerKey, QVariant::fromValue(m_mousePointer), QVariant::fromValue(std::int16_t(0)));
}

void TransparentCtl::updateShape()
{
    if (m_maskPicture.isNull()) {
        m_shape = QRegion();
        clearMask();
        return;
    }
    m_shape = ColourKeyShape::region(m_maskPicture.toImage(), toQColor(m_maskColor));
    setMask(maskFor(m_shape));
}

// The one place the container window's shape is set.
void TransparentCtl::shapeContainer(const QRegion &region)
{
    WindowSystem::setShape(parentWidget(), maskFor(region));
}

void TransparentCtl::applyCursor()
{
    if (m_mousePointer == CustomPointer && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon));
    else if (const auto shape = standardCursor(m_mousePointer))
        setCursor(*shape);
    else
        unsetCursor();
}

void TransparentCtl::paintEvent(QPaintEvent *)
{
    if (m_maskPicture.isNull())
        return;
    // Unscaled at the top-left, one picture pixel on one pixel.
    QPainter painter(this);
    painter.drawPixmap(QRect(QPoint(0, 0), m_maskPicture.size()), m_maskPicture);
}

void TransparentCtl::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(event->position().x()),
                     float(event->position().y()));
}

void TransparentCtl::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(event->position().x()),
                     float(event->position().y()));
}

void TransparentCtl::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), float(event->position().x()),
                   float(event->position().y()));
}

void TransparentCtl::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is the double click, not a MouseDown.
    Q_EMIT DblClick();
}

} // namespace Wisplet
