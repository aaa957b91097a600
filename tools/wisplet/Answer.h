// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace WispletTool {

/*! Which exit statuses a time-out and a window-manager close give; the rest is the same in both. */
enum class Convention { Zenity, Yad };

/*! How a run ended and what it prints. */
struct Answer {
    enum End {
        Accepted,    // OK, Yes, Retry, Ignore, an option, a tip closed by the user: exit 0
        Declined,    // Cancel, No, Abort: exit 1
        TimedOut,    // --timeout expired
        Closed,      // the window manager closed it, no button
        Failed,      // the call failed: its line is on stderr already
        Signalled,   // SIGTERM or SIGINT
    };

    QString kind;           // the command's name
    End end = Failed;
    QStringList lines;      // the plain answer, one line each
    QJsonObject fields;     // the JSON answer beside "kind"
    int signal = 0;         // for Signalled
};

/*! \a text on one line: a backslash, a line feed and a carriage return in it written as two characters each, backslash-backslash, backslash-n, backslash-r. */
QString escapedLine(const QString &text);
/*! The answer as the plain text stdout gets: each of its lines escaped (escapedLine()) and ended by a newline. */
QByteArray plainOutput(const Answer &answer);
/*! The answer as one JSON object on one line; empty for failures and signals. */
QByteArray jsonOutput(const Answer &answer);
/*! The exit status of \a answer under \a convention (Signalled: 128 + the signal). */
int exitStatus(const Answer &answer, Convention convention);

/*! The status of every refused command line, bad file, unknown window and missing display. */
constexpr int UsageStatus = 255;

} // namespace WispletTool
