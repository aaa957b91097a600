// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/ContentScroll.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace Wisplet::ContentScroll {

QSize availableRoom()
{
    QSize room;
    // Width and height are bounded separately, so they may come from different screens: 1920 x
    // 1040 and 1280 x 1400 give 1280 x 1040. Without screens the size stays invalid, which the
    // layouts take as no bound.
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSize size = screen->availableGeometry().size();
        // A default QSize is -1 x -1, so bounding the first screen by it would never leave that
        // value.
        room = room.isValid() ? room.boundedTo(size) : size;
    }
    return room;
}

QScrollArea *make(QWidget *parent, const QString &name)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->hide();
    return scroll;
}

void hold(QScrollArea *scroll, QWidget *content)
{
    scroll->setWidget(content);
    // Must follow setWidget(), which switches the content's background filling on.
    content->setAutoFillBackground(false);
}

int barWidth(const QWidget *widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

} // namespace Wisplet::ContentScroll
