// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/LineEditPanelStyle.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QWidget>

namespace Wisplet {

namespace {
// Looks kept at most; a host that cycles through colours starts over past it.
constexpr qsizetype MaxPictures = 16;

// Everything the panel's pixels may depend on, or empty when a brush is not
// a plain colour (a gradient or texture is drawn as the style draws it).
QByteArray lookOf(const QStyleOption &option, qreal ratio)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << option.rect.size() << ratio << quint64(option.state) << int(option.direction);
    if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(&option))
        out << frame->lineWidth << frame->midLineWidth << int(frame->features) << int(frame->frameShape);
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = option.palette.brush(group, QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
            return {};
        out << quint64(brush.color().rgba64());
    }
    return key;
}
} // namespace

LineEditPanelStyle::LineEditPanelStyle(QStyle *base)
    : QProxyStyle(base)
{
}

LineEditPanelStyle *LineEditPanelStyle::forApplicationStyle()
{
    // One per application style: made again when the application changes its
    // style. An earlier one stays with the application, as text boxes may still use it.
    static QPointer<LineEditPanelStyle> style;
    static QString madeFor;
    const QString name = QApplication::style()->name();
    if (style && madeFor == name)
        return style;
    madeFor = name;
    QStyle *base = QStyleFactory::create(name);
    if (!base)
        return nullptr;
    style = new LineEditPanelStyle(base);
    style->setParent(qApp);
    return style;
}

void LineEditPanelStyle::apply(QWidget *lineEdit)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !qApp->styleSheet().isEmpty())
        return;
    if (LineEditPanelStyle *style = forApplicationStyle())
        lineEdit->setStyle(style);
}

void LineEditPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    if (element != PE_PanelLineEdit || !option || option->rect.isEmpty() || !painter->device()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QByteArray look = lookOf(*option, ratio);
    if (look.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    auto found = m_pictures.constFind(look);
    if (found == m_pictures.constEnd()) {
        QPixmap picture(option->rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // Drawn where the option says, shifted onto the picture.
        p.translate(-option->rect.topLeft());
        QProxyStyle::drawPrimitive(element, option, &p, widget);
        p.end();
        if (m_pictures.size() >= MaxPictures)
            m_pictures.clear();
        found = m_pictures.insert(look, picture);
    }
    painter->drawPixmap(option->rect.topLeft(), *found);
}

} // namespace Wisplet
