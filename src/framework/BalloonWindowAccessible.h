// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

namespace Wisplet {

/*! How screen readers see a balloon window of any kind: a dialog whose name
    and description are the window's accessible name and description, which
    each kind sets to its title (the prompt without one) and its message.
    Its children come in reading order, top to bottom and left to right,
    whatever order the window made them in (extra option links are made last). */
class BalloonWindowAccessible : public QAccessibleWidget
{
public:
    explicit BalloonWindowAccessible(QWidget *window);

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QWidgetList readingOrder() const;
};

} // namespace Wisplet
