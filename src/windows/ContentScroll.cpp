// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/ContentScroll.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace Wisplet::ContentScroll {

// Limits balloon content to the screen and scrolls what is too tall. availableRoom() takes the
// least width and least height separately, so 1920 x 1040 and 1280 x 1400 give 1280 x 1040.
// placeText() moves a label between its window and a scroller, which it makes once and keeps
// through the caller's pointer.
QSize availableRoom()
{
    QSize room;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSize size = screen->availableGeometry().size();
        // A default QSize is invalid (-1 x -1), so the first screen is taken whole; bounding by it
        // would keep the -1.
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
    // Must follow setWidget(), which turns the content's background filling on.
    content->setAutoFillBackground(false);
}

int barWidth(const QWidget *widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

void placeText(QWidget *window, QScrollArea *&scroll, QLabel *label, const QRect &shown, bool scrolls, const QString &name)
{
    if (!scrolls) {
        // A window kept by a failure may still hold the text in its scroller.
        if (scroll && scroll->widget() == label) {
            // takeWidget() leaves the label without a parent, so the window has to adopt it again.
            scroll->takeWidget();
            label->setParent(window);
        }
        if (scroll)
            scroll->hide();
        label->setGeometry(shown);
        label->show();
        return;
    }
    if (!scroll)
        scroll = make(window, name);
    scroll->setGeometry(shown);
    if (scroll->widget() != label)
        hold(scroll, label);
    // The text wraps beside the bar: 200 wide with a 16 wide bar leaves 184, and the height is
    // worked out for that width.
    const int inner = std::max(1, shown.width() - scroll->verticalScrollBar()->sizeHint().width());
    label->resize(inner, label->heightForWidth(inner));
    label->show();
    scroll->show();
}

} // namespace Wisplet::ContentScroll
