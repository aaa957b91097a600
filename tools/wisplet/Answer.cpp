// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Answer.h"

#include <QJsonDocument>

namespace WispletTool {

namespace {
// What zenity and yad give for the endings that differ between them.
constexpr int ZenityTimeout = 5;
constexpr int YadTimeout = 70;
constexpr int ZenityClosed = 1;
constexpr int YadClosed = 252;
} // namespace

// The backslash is escaped too, so that the text can be recovered: a real line feed becomes \n,
// while a typed backslash followed by n becomes \\n.
QString escapedLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            line += QStringLiteral("\\\\");
        else if (c == u'\n')
            line += QStringLiteral("\\n");
        else if (c == u'\r')
            line += QStringLiteral("\\r");
        else
            line += c;
    }
    return line;
}

// Without lines the output is empty, whereas a single empty line still gives one newline, so a
// reader can tell the two apart.
QByteArray plainOutput(const Answer &answer)
{
    QByteArray out;
    for (const QString &line : answer.lines)
        out += escapedLine(line).toUtf8() + '\n';
    return out;
}

QByteArray jsonOutput(const Answer &answer)
{
    if (answer.end == Answer::Failed || answer.end == Answer::Signalled)
        return QByteArray();
    QJsonObject object = answer.fields;
    // Inserted into a copy of the fields and after them, so it replaces a field that is also
    // called "kind".
    object.insert(QStringLiteral("kind"), answer.kind);
    if (answer.end == Answer::TimedOut)
        object.insert(QStringLiteral("timeout"), true);
    else if (answer.end == Answer::Closed)
        object.insert(QStringLiteral("closed"), true);
    // Compact output has no line breaks of its own, and JSON escapes those inside strings, so the
    // newline added here is the only one.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

int exitStatus(const Answer &answer, Convention convention)
{
    const bool yad = convention == Convention::Yad;
    switch (answer.end) {
    case Answer::Accepted:
        return 0;
    case Answer::Declined:
        return 1;
    case Answer::TimedOut:
        return yad ? YadTimeout : ZenityTimeout;
    case Answer::Closed:
        return yad ? YadClosed : ZenityClosed;
    case Answer::Signalled:
        // As shells report it: SIGINT (2) gives 130, SIGTERM (15) gives 143.
        return 128 + answer.signal;
    case Answer::Failed:
        break;
    }
    return UsageStatus;
}

} // namespace WispletTool
