// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "windows/frmBalloon.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace WispletTest {

MessageRecorder::MessageRecorder()
{
    // The handler captures this, so the recorder must stay alive while installed. The handler it
    // replaces is kept for the destructor, so nested recorders must end in reverse order.
    m_previous = Wisplet::MessageBox::setHandler([this](const QString &text, Wisplet::MessageBox::Icon icon) {
        texts.append(text);
        icons.append(icon);
    });
}

MessageRecorder::~MessageRecorder()
{
    Wisplet::MessageBox::setHandler(std::move(m_previous));
}

QWidget *visibleTopLevel(const QString &objectName)
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        // A hidden window of the same name is passed over, so one that is closed but not yet
        // deleted can't hide its visible successor.
        if (w->objectName() == objectName && w->isVisible())
            return w;
    }
    return nullptr;
}

void expectForcedActivation(const QWidget *window)
{
    // An ignored message that never arrives fails the test too, so the warning is pinned only for
    // a window that has the flag.
    if (!window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^requestActivate\\(\\) called for .*\"%1Window\".* which has "
                                                           "Qt::WindowDoesNotAcceptFocus set\\.$")
                                                .arg(window->objectName())));
}

QWidget *button(const QWidget *window, int index)
{
    return window->findChild<QWidget *>(QStringLiteral("pctBoton_%1").arg(index));
}

QLabel *buttonCaption(const QWidget *window, int index)
{
    return window->findChild<QLabel *>(QStringLiteral("lblBoton_%1").arg(index));
}

QLineEdit *inputLine(const QWidget *window)
{
    return window->findChild<QLineEdit *>(QStringLiteral("txtInput"));
}

// QVERIFY returns from this helper only: the test is marked as failed, but its caller runs on.
void clickButton(QWidget *window, int index)
{
    QWidget *b = button(window, index);
    QVERIFY(b);
    const QPoint centre = b->rect().center();
    QTest::mouseMove(b, centre);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, centre);
}

std::int32_t whileMessageUp(Wisplet::Balloon &balloon, const std::function<void(Wisplet::frmBalloon *)> &check,
                            std::shared_ptr<Wisplet::IAgentCtlCharacter> character, const QString &title)
{
    balloon.setStyle(Wisplet::wpNoFullModal);
    // Must exist before MsgBalloon is called: that call waits for an answer, and the poll timer
    // supplies it from inside the wait.
    WhenVisible answer(MessageWindow, [&check](QWidget *w) {
        auto *window = static_cast<Wisplet::frmBalloon *>(w);
        // QVERIFY returns from the innermost function. This inner lambda confines that to the
        // check, so the code after it still ends the balloon and MsgBalloon can return.
        [&] {
            // On a real display the window is up some time after show().
            QVERIFY(QTest::qWaitForWindowExposed(window));
            check(window);
        }();
        if (window->isOpen())
            window->OnButtonClick(0);
    });
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Here I am, pointing at you."), Wisplet::wpOKOnly,
                                                   title, std::move(character));
    // qFail records the failure without leaving the function, so the result is still returned.
    if (!answer.done())
        QTest::qFail("the message balloon never showed", __FILE__, __LINE__);
    return result;
}

namespace {
// What outlived the test, one entry per widget or shared field; empty when nothing did.
QStringList leftBehind()
{
    QStringList found = windowsLeftBehind();
    const Wisplet::Globales &g = basGlobales;
    if (g.gVisibleBalloon != Wisplet::wpNoneVisible)
        found.append(QStringLiteral("gVisibleBalloon %1").arg(g.gVisibleBalloon));
    for (const std::int32_t kind : g.windows.kinds())
        found.append(QStringLiteral("a registered window of kind %1").arg(kind));
    const std::pair<bool, const char *> fields[] = {
        {bool(g.gAgent), "gAgent"},
        {bool(g.gAgentSvr), "gAgentSvr"},
        {bool(g.gFormBalloon), "gFormBalloon"},
    };
    for (const auto &[set, name] : fields) {
        if (set)
            found.append(QLatin1String(name));
    }
    return found;
}
} // namespace

void verifyNothingLeft()
{
    // Without an application object no widget, and no shared state, can exist.
    if (!QCoreApplication::instance())
        return;
    QStringList found;
    // Widgets and shared fields are both read afresh on each try, so either may clear late.
    QTRY_VERIFY2((found = leftBehind()).isEmpty(),
                 qPrintable(QStringLiteral("left behind: ") + found.join(QStringLiteral(", "))));
}

struct WhenVisible::Private {
    QTimer timer;
    bool done = false;
};

WhenVisible::WhenVisible(const QString &objectName, std::function<void(QWidget *)> action)
    : d(new Private)
{
    d->timer.setInterval(10);
    QObject::connect(&d->timer, &QTimer::timeout, [this, objectName, action] {
        if (QWidget *w = visibleTopLevel(objectName)) {
            // Stopped before the action runs, because an action that processes events would
            // otherwise let the timer fire again and start it a second time. done therefore means
            // that the window was found, not that the action succeeded.
            d->timer.stop();
            d->done = true;
            // Becomes null if the action deletes the window, so the check below never touches a
            // dead one.
            QPointer<QWidget> window(w);
            action(w);
            // A failed check returns from the action early: close the window,
            // so the call that waits on it ends instead of hanging the suite.
            if (QTest::currentTestFailed() && window && window->isVisible())
                window->close();
        }
    });
    d->timer.start();
}

WhenVisible::~WhenVisible()
{
    delete d;
}

bool WhenVisible::done() const
{
    return d->done;
}

} // namespace WispletTest

// Loopback HTTP server

#include <QTcpSocket>
#include <QUrl>
#include <algorithm>

namespace WispletTest {

namespace {
constexpr qsizetype MaxRequestHead = 64 * 1024;
}

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port, which url() reads back, so suites running side by
    // side don't collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

bool LoopbackHttpServer::isListening() const
{
    return m_server.isListening();
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LoopbackHttpServer::on(const QString &path, Handler handler)
{
    // A second handler for the same path replaces the first.
    m_handlers.insert(path, std::move(handler));
}

int LoopbackHttpServer::requestsFor(const QString &prefix) const
{
    // Compares raw targets, query included: "/a" counts "/a?x=1" and also "/ab".
    return int(std::count_if(requests.cbegin(), requests.cend(),
                             [&prefix](const QString &path) { return path.startsWith(prefix); }));
}

void LoopbackHttpServer::respond(QTcpSocket *socket, int status, const QByteArray &body, const QByteArray &headers,
                                 bool withLength)
{
    // Each line in headers must end with \r\n, as the next header or the blank line follows
    // directly. Without a length, the close marks the end of the body.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\n" + headers;
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    socket->write(head + "\r\n" + body);
    closeFromServer(socket);
}

void LoopbackHttpServer::closeFromServer(QTcpSocket *socket)
{
    // Marked before disconnecting, since disconnected may be emitted during that call and its
    // handler reads the mark. Data already written is still sent before the socket closes.
    socket->setProperty("closedByServer", true);
    socket->disconnectFromHost();
}

void LoopbackHttpServer::accept()
{
    // One newConnection signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (!socket->property("closedByServer").toBool())
                ++closedByClient;
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::read(QTcpSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    // A head may arrive in pieces, such as "GET /a HT" and then the rest, so the bytes so far are
    // kept on the socket until the blank line comes.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (head.size() > MaxRequestHead) {
        socket->abort();
        return;
    }
    if (!head.contains("\r\n\r\n"))
        return;
    // Set before the handler runs, so later bytes on this connection can't start a second answer.
    socket->setProperty("answered", true);
    // "GET /a?x=1 HTTP/1.1" records the target "/a?x=1" but looks up the path "/a". A line without
    // a second word records an empty target.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    requests.append(target);
    const QString path = QUrl(target).path();
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
        // A key "/files/" takes "/files/b" as well as itself; "/files" takes only that exact path.
        if (path == it.key() || (it.key().endsWith(QLatin1Char('/')) && path.startsWith(it.key()))) {
            // The handler owns the answer from here: it calls respond(), or writes by itself and
            // closes with closeFromServer().
            it.value()(socket, path);
            return;
        }
    }
    respond(socket, 404, "no such route");
}

} // namespace WispletTest
