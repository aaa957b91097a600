// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BalloonTaskMenu.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include <QAction>
#include <QScreen>

BalloonTaskMenu::BalloonTaskMenu(Wisplet::Balloon *balloon, QObject *parent)
    : QObject(parent)
    , m_balloon(balloon)
    , m_preview(new QAction(tr("Preview balloon\u2026"), this))
{
    m_preview->setObjectName(QStringLiteral("wispletPreviewBalloon"));
    connect(m_preview, &QAction::triggered, this, &BalloonTaskMenu::preview);
}

QAction *BalloonTaskMenu::preferredEditAction() const
{
    return m_preview;
}

QList<QAction *> BalloonTaskMenu::taskActions() const
{
    return {m_preview};
}

void BalloonTaskMenu::preview()
{
    // The settings are the process's shared ones, which Designer set from the form's properties.
    if (!m_balloon)
        return;
    // Beside the marker while the form is on the screen; else in the middle of the screen.
    std::shared_ptr<Wisplet::IAgentCtlCharacter> marker;
    if (m_balloon->isVisible()) {
        marker = std::make_shared<Wisplet::WidgetCharacter>(m_balloon.data());
    } else if (const QScreen *screen = m_balloon->screen()) {
        const QPoint middle = screen->availableGeometry().center();
        m_balloon->SetManualPosition(std::int16_t(middle.x()), std::int16_t(middle.y()));
    }
    m_balloon->MsgBalloon(tr("This is how the balloons of this form look."), Wisplet::wpOKOnly + Wisplet::wpInformation,
                          tr("Preview"), std::move(marker));
}

BalloonTaskMenuFactory::BalloonTaskMenuFactory(QExtensionManager *parent)
    : QExtensionFactory(parent)
{
}

QObject *BalloonTaskMenuFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    auto *balloon = qobject_cast<Wisplet::Balloon *>(object);
    if (!balloon || iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    return new BalloonTaskMenu(balloon, parent);
}
