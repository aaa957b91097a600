// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "host/CharacterWatch.h"

#include <QList>
#include <QPointer>

namespace Wisplet {

/*! Watches a host's widget and every ancestor up to its window (or a
    QWindow and its parent windows): a move, resize, show, hide or reparent
    of any of them is reported in the same turn of the event loop, so a
    widget scrolled inside its window is followed as well as a moved window. */
class WidgetCharacterWatch : public CharacterWatch
{
    Q_OBJECT
public:
    explicit WidgetCharacterWatch(QObject *followed);
    ~WidgetCharacterWatch() override;

    bool belongsToAnotherProgram() const override { return false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchChain();
    void unwatchChain();

    QPointer<QObject> m_followed;
    QList<QPointer<QObject>> m_chain;   // the followed object first, its window last
};

} // namespace Wisplet
