// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QRect;
class QScrollArea;
class QWidget;

// Content taller than the screen: the room a balloon may take, and the
// scroller its too-tall part is shown in.
namespace Wisplet::ContentScroll {

/*! The room a balloon may take: that of the smallest screen, so that it
    fits whichever screen its character is on. */
QSize availableRoom();

/*! A hidden frameless scroller named \a name on the balloon's own
    background, scrolling up and down only, its bar always shown. */
QScrollArea *make(QWidget *parent, const QString &name);

/*! Puts \a content into \a scroll, on the balloon's own background (a
    scroller fills its content's background otherwise). */
void hold(QScrollArea *scroll, QWidget *content);

/*! The width the scroller's bar takes from its content, in \a widget's style. */
int barWidth(const QWidget *widget);

/*! Places \a label, a text of \a window, at \a shown and shows it: on the
    window itself, or, when it \a scrolls, at its full wrapped height in
    \a scroll beside the bar (the scroller named \a name, "scrMsg" unless
    told, made on first need). */
void placeText(QWidget *window, QScrollArea *&scroll, QLabel *label, const QRect &shown, bool scrolls,
               const QString &name = QStringLiteral("scrMsg"));

} // namespace Wisplet::ContentScroll
