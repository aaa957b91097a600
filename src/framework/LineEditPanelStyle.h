// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

class QWidget;

namespace Wisplet {

/*! Draws a line edit's panel (background and frame) from a picture kept per
    look: size, state, pixel ratio and every colour of the palette. The
    application style's own panel is an antialiased rounded outline, most of
    what a line edit costs to paint; a balloon's text box looks the same in
    every balloon, so it is drawn once. Everything else is the application
    style's own, through a second instance of it. */
class LineEditPanelStyle : public QProxyStyle
{
    Q_OBJECT
public:
    /*! Gives \a lineEdit the panel kept by look. Leaves it alone when the
        application's style cannot be made again by name or a style sheet is set. */
    static void apply(QWidget *lineEdit);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    explicit LineEditPanelStyle(QStyle *base);
    static LineEditPanelStyle *forApplicationStyle();

    mutable QHash<QByteArray, QPixmap> m_pictures;
};

} // namespace Wisplet
