// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

namespace Wisplet {

class ButtonBox;

/*! How screen readers see a picture control: a button (pctBoton_i) or an
    option link (pctOptPicture_i) named by its caption without "&", whose
    press action is a click through the state machine. The strip image and
    the caption inside a button are drawing, not controls: it has no children. */
class PictureControlAccessible : public QAccessibleWidget
{
public:
    PictureControlAccessible(ButtonBox *control, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QAccessible::State state() const override;
    QRect rect() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

} // namespace Wisplet
