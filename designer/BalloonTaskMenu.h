// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;

namespace Wisplet {
class Balloon;
}

// The control's entries in Designer's context menu: "Preview balloon…" shows a
// message balloon with the settings the form holds now, beside the marker.
class BalloonTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    BalloonTaskMenu(Wisplet::Balloon *balloon, QObject *parent);

    QAction *preferredEditAction() const override;
    QList<QAction *> taskActions() const override;

private:
    void preview();

    QPointer<Wisplet::Balloon> m_balloon;
    QAction *m_preview;
};

// Makes the task menu for each Balloon on a form.
class BalloonTaskMenuFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    explicit BalloonTaskMenuFactory(QExtensionManager *parent);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};
