// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/SuggestAccessible.h"

#include "windows/TransparentCtl.h"
#include "windows/frmSuggest.h"

namespace Wisplet {

namespace {
QAccessibleInterface *suggestFactory(const QString &className, QObject *object)
{
    // The picture is a button only on the bulb; the control alone is a plain picture.
    if (className == QLatin1String(TransparentCtl::staticMetaObject.className()) && object
        && object->isWidgetType() && qobject_cast<frmSuggest *>(static_cast<QWidget *>(object)->window()))
        return new SuggestAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

SuggestAccessible::SuggestAccessible(QWidget *picture)
    : QAccessibleWidget(picture, QAccessible::Button)
{
}

QStringList SuggestAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void SuggestAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (auto *bulb = qobject_cast<frmSuggest *>(widget()->window()))
            bulb->Click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void SuggestAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(suggestFactory), true);
    Q_UNUSED(installed);
}

} // namespace Wisplet
