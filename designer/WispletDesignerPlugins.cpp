// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "WispletDesignerPlugins.h"

#include "BalloonDesignerPlugin.h"

// The collection is the parent of its entry and deletes it; the list holds plain pointers that
// callers must not delete.
WispletDesignerPlugins::WispletDesignerPlugins(QObject *parent)
    : QObject(parent)
    , m_widgets{new BalloonDesignerPlugin(this)}
{
}

QList<QDesignerCustomWidgetInterface *> WispletDesignerPlugins::customWidgets() const
{
    return m_widgets;
}
