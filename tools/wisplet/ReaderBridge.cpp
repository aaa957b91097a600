// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "ReaderBridge.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

namespace WispletTool {

namespace {
bool statusSet(QDBusConnection &session, const QString &property)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    ask << QStringLiteral("org.a11y.Status") << property;
    const QDBusReply<QDBusVariant> reply = session.call(ask, QDBus::Block, 1000);
    return reply.isValid() && reply.value().variant().toBool();
}

// Asks the accessibility bus's status without starting the bus: a session
// whose bus is not running has no reader on it. Qt's bridge goes by the same
// two properties (a reader such as Orca sets IsEnabled).
bool screenReaderRunning()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected() || !session.interface())
        return false;
    const QString bus = QStringLiteral("org.a11y.Bus");
    if (!session.interface()->isServiceRegistered(bus).value())
        return false;
    return statusSet(session, QStringLiteral("IsEnabled")) || statusSet(session, QStringLiteral("ScreenReaderEnabled"));
}

class ActiveWatch : public QAccessible::ActivationObserver
{
public:
    explicit ActiveWatch(QEventLoop &loop) : m_loop(loop) {}
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            m_loop.quit();
    }

private:
    QEventLoop &m_loop;
};
} // namespace

void waitForScreenReaderBridge(int capMs)
{
    if (QAccessible::isActive() || !screenReaderRunning())
        return;
    QEventLoop loop;
    ActiveWatch watch(loop);
    QAccessible::installActivationObserver(&watch);
    QTimer cap;
    cap.setSingleShot(true);
    QObject::connect(&cap, &QTimer::timeout, &loop, &QEventLoop::quit);
    cap.start(capMs);
    if (!QAccessible::isActive())
        loop.exec();
    QAccessible::removeActivationObserver(&watch);
}

} // namespace WispletTool
