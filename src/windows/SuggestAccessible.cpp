#include "windows/SuggestAccessible.h"

#include "windows/frmSuggest.h"

namespace Wisplet {

namespace {
QAccessibleInterface *suggestFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(frmSuggest::staticMetaObject.className()) && object && object->isWidgetType())
        return new SuggestAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

SuggestAccessible::SuggestAccessible(QWidget *bulb)
    : QAccessibleWidget(bulb, QAccessible::Button)
{
}

QStringList SuggestAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void SuggestAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (auto *bulb = qobject_cast<frmSuggest *>(widget()))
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
