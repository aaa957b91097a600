#include "host/MessageBox.h"

#include <QMessageBox>

namespace Wisplet::MessageBox {

namespace {
Handler &currentHandler()
{
    static Handler handler;
    return handler;
}
} // namespace

QString defaultTitle()
{
    return QStringLiteral("Wisplet");
}

void show(const QString &text, Icon icon)
{
    if (const Handler &handler = currentHandler()) {
        handler(text, icon);
        return;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, defaultTitle(), text,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("wispletMessageBox"));
    box.exec();
}

Handler setHandler(Handler handler)
{
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace Wisplet::MessageBox
