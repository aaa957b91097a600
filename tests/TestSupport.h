// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// Fixtures shared by the suites: a recorder for the message box seam, a
// helper that answers a waiting balloon from inside its wait loop, the
// look-ups of the windows and controls the tests drive, and the check that
// nothing outlives a test.

#include "NothingLeft.h"
#include "framework/BalloonWindow.h"
#include "host/MessageBox.h"

#include <Wisplet/Character.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace Wisplet {
class Balloon;
class frmBalloon;
}

namespace WispletTest {

/*! Records every message box the code under test shows, instead of blocking
    on a real one; restores the real box when it goes out of scope. */
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList texts;
    QList<Wisplet::MessageBox::Icon> icons;

private:
    Wisplet::MessageBox::Handler m_previous;
};

/*! Runs \a action once a visible top-level widget named \a objectName exists
    (polled from a timer, so it also fires inside a modal or waiting call).
    When a check in \a action fails, the window is closed, so the waiting
    call returns. done() tells whether it fired. */
class WhenVisible
{
public:
    WhenVisible(const QString &objectName, std::function<void(QWidget *)> action);
    ~WhenVisible();
    bool done() const;

private:
    struct Private;
    Private *d;
};

/*! Shows a non-full-modal message balloon, runs \a check once it is exposed,
    then ends it with its first button unless the check ended it. Returns
    what MsgBalloon returned; fails the test when the balloon never showed. */
std::int32_t whileMessageUp(Wisplet::Balloon &balloon, const std::function<void(Wisplet::frmBalloon *)> &check,
                            std::shared_ptr<Wisplet::IAgentCtlCharacter> character = nullptr,
                            const QString &title = QString());

/*! For every suite's cleanup(): fails the test when a top-level widget is
    still alive, shown or hidden, or the shared state still names a balloon,
    a balloon window, a form or a character; the message lists what was left.
    Waits first, so windows released with deleteLater are gone. */
void verifyNothingLeft();

/*! What a wait for a timer's outcome allows a loaded machine, or a window
    system still delivering a move, on top of the timer's period: two busy
    cores under the sanitizer stretch a period many times over. Only a failing
    test waits it out, so it is generous. */
constexpr int LoadMarginMs = 15000;
/*! Within this a following balloon notices that its character moved or went away. */
constexpr int FollowNoticedWithinMs = Wisplet::BalloonWindow::PositionPollMs + LoadMarginMs;

/*! The object name of the message and input window (frmBalloon). */
inline const QString MessageWindow = QStringLiteral("frmBalloon");

/*! Picture button \a index of a balloon window (pctBoton_N), or nullptr. */
QWidget *button(const QWidget *window, int index);
/*! The caption of picture button \a index (lblBoton_N), or nullptr. */
QLabel *buttonCaption(const QWidget *window, int index);
/*! The input line of the message window (txtInput), or nullptr. */
QLineEdit *inputLine(const QWidget *window);
/*! A user's click on picture button \a index: the pointer comes over it,
    presses and releases. */
void clickButton(QWidget *window, int index);

/*! Pins the warning Qt gives when a test activates \a window, which takes
    no focus (a tip), as a platform still may; nothing for other windows. */
void expectForcedActivation(const QWidget *window);

/*! The visible top-level widget named \a objectName, or nullptr. */
QWidget *visibleTopLevel(const QString &objectName);

/*! A character that stands still where it is put. */
class FixedCharacter : public Wisplet::IAgentCtlCharacter
{
public:
    explicit FixedCharacter(std::int16_t left = 300, std::int16_t top = 300, std::int16_t width = 64)
        : m_left(left), m_top(top), m_width(width)
    {
    }
    std::int16_t Left() const override { return m_left; }
    std::int16_t Top() const override { return m_top; }
    std::int16_t Width() const override { return m_width; }

private:
    std::int16_t m_left, m_top, m_width;
};

/*! The server's kind of character, standing still at (300, 300). */
class FixedServerCharacter : public Wisplet::IAgentCharacter
{
public:
    void GetPosition(std::int32_t &left, std::int32_t &top) const override
    {
        left = 300;
        top = 300;
    }
};

/*! A window of kind K as far as the registry can tell: it opens and closes. */
template<std::int32_t K>
class StandIn : public Wisplet::LifecycleWindow
{
public:
    static constexpr std::int32_t Kind = K;
    StandIn()
        : Wisplet::LifecycleWindow(QStringLiteral("standIn"), K)
    {
    }
    QWidget *open()
    {
        markOpened();
        show();
        return this;
    }
    void MoveToAgent() override {}
};

} // namespace WispletTest

// Loopback HTTP server, for suites that fetch over a real socket.

#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace WispletTest {

/*! A one-request-per-connection HTTP/1.1 server on 127.0.0.1. Each path
    (or path prefix ending in '/') has a handler that decides how to answer;
    any other path gets 404. */
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QTcpSocket *socket, const QString &path)>;

    LoopbackHttpServer();

    bool isListening() const;
    /*! The full URL of \a path on this server. */
    QString url(const QString &path) const;
    void on(const QString &path, Handler handler);
    /*! Requests so far whose target starts with \a prefix. */
    int requestsFor(const QString &prefix) const;

    /*! Answers with \a status and \a body, then closes from the server side. */
    static void respond(QTcpSocket *socket, int status, const QByteArray &body,
                        const QByteArray &headers = QByteArray(), bool withLength = true);
    /*! Closes \a socket so that it does not count in closedByClient. */
    static void closeFromServer(QTcpSocket *socket);

    QStringList requests;       // request targets, in arrival order
    int closedByClient = 0;     // connections the client gave up on

private:
    void accept();
    void read(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Handler> m_handlers;
};

} // namespace WispletTest
