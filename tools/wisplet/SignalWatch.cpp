// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "SignalWatch.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace WispletTool {

namespace {
constexpr int Watched[] = {SIGTERM, SIGINT};

int writeEnd = -1;
int readEnd = -1;

extern "C" void onSignal(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Nothing else is safe here; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = saved;
}
} // namespace

SignalWatch::SignalWatch(QObject *parent)
    : QObject(parent)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;   // without a pipe the default actions stay: the run still ends as killed
    readEnd = fds[0];
    writeEnd = fds[1];
    m_notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatch::drain);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Watched)
        ::sigaction(signal, &action, nullptr);
}

SignalWatch::~SignalWatch()
{
    if (readEnd < 0)
        return;
    for (const int signal : Watched)
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    ::close(readEnd);
    ::close(writeEnd);
    readEnd = writeEnd = -1;
}

void SignalWatch::drain()
{
    unsigned char number = 0;
    while (::read(readEnd, &number, 1) == 1)
        Q_EMIT received(number);
}

} // namespace WispletTool
