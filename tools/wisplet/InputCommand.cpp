// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet input TEXT: an input balloon with a one-line text box.

#include "Command.h"
#include "Session.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Enums.h>

#include <QCommandLineParser>
#include <QJsonObject>

namespace WispletTool {

namespace {
// Builds the input command, which asks one question and answers with the text typed. prepare
// copies the prompt, title and starting text out of the parser, and the Run it returns shows the
// balloon and turns its result into an Answer.
const QString Title = QStringLiteral("title");
const QString Default = QStringLiteral("default");
} // namespace

Command inputCommand()
{
    Command command;
    command.name = QStringLiteral("input");
    command.synopsis = QStringLiteral("TEXT");
    command.summary = QStringLiteral("a question with a text box, OK and Cancel; prints the text typed");
    command.texts = 1;
    command.options = {
        QCommandLineOption(Title, QStringLiteral("the title (default: none)"), QStringLiteral("T")),
        QCommandLineOption(Default, QStringLiteral("the text the box starts with (default: empty)"), QStringLiteral("TEXT")),
    };
    command.prepare = [](const QCommandLineParser &parser, const QStringList &texts) -> Command::Run {
        const QString prompt = texts.value(0);
        const QString title = parser.value(Title);
        const QString initial = parser.value(Default);
        // Captures copies, because the parser and texts are only lent to prepare and the Run is
        // called later.
        return [=](Session &session) -> std::optional<Answer> {
            Wisplet::Balloon &balloon = session.balloon();
            const QString typed = balloon.InputBalloon(prompt, title, initial, session.character());
            // The text alone cannot tell OK with an empty box from Cancel.
            const std::int32_t result = balloon.lastResult();
            // An end by anything but the two buttons is not an answer, so none is returned and the
            // caller has to deal with it.
            if (result != Wisplet::wpOK && result != Wisplet::wpCancel)
                return std::nullopt;
            Answer answer;
            answer.end = result == Wisplet::wpOK ? Answer::Accepted : Answer::Declined;
            // OK gives a line even for an empty box, Cancel gives none; the JSON fields carry
            // result and text in both cases.
            if (result == Wisplet::wpOK)
                answer.lines = QStringList{typed};
            answer.fields = QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("text"), typed}};
            return answer;
        };
    };
    return command;
}

} // namespace WispletTool
