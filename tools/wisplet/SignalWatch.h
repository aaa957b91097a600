// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QSocketNotifier;

namespace WispletTool {

/*! Turns SIGTERM and SIGINT into received() from the event loop: the signal
    handler only writes the number to a pipe, whose read end a socket
    notifier watches. One at a time; the default actions come back when it
    goes. */
class SignalWatch : public QObject
{
    Q_OBJECT
public:
    explicit SignalWatch(QObject *parent = nullptr);
    ~SignalWatch() override;

Q_SIGNALS:
    void received(int signal);

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace WispletTool
