// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet suggest: the suggest bulb, answered by a click on it.

#include "Command.h"
#include "Numbers.h"
#include "ReaderBridge.h"
#include "Session.h"
#include "UsageError.h"

#include <Wisplet/Balloon.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct SuggestText {
    Q_DECLARE_TR_FUNCTIONS(SuggestText)
};

// Builds the suggest command in two stages. prepare checks the options and returns a function
// holding copies of them; given a session, that function sets the picture, connects the click,
// shows the bulb and waits. The click handler passes its Answer to the session, which ends the
// wait.
const QString Id = QStringLiteral("id");
const QString Picture = QStringLiteral("picture");
} // namespace

Command suggestCommand()
{
    Command command;
    command.name = QStringLiteral("suggest");
    command.summary = SuggestText::tr("the suggest bulb; ends when it is clicked");
    command.options = {
        QCommandLineOption(Id, SuggestText::tr("the number the answer reports, -32768 to 32767 (default: 0)"),
                           QStringLiteral("N")),
        QCommandLineOption(Picture,
                           SuggestText::tr("the bulb's picture, its mask colour cut out (default: the built-in bulb, or "
                                           "the one of --settings)"),
                           QStringLiteral("FILE")),
    };
    command.prepare = [](const QCommandLineParser &parser, const QStringList &) -> Command::Run {
        const std::int16_t id = readBalloonId(parser, QStringLiteral("suggest"));
        const QString picture = parser.value(Picture);
        if (parser.isSet(Picture) && picture.isEmpty())
            throw UsageError{SuggestText::tr("suggest: --picture: no file named")};
        return [=](Session &session) -> std::optional<Answer> {
            const float timeOut = session.lightBalloonTimeOut();   // before anything can wait
            Wisplet::Balloon &balloon = session.balloon();
            if (!picture.isEmpty())
                balloon.setSuggestPicture(session.loadPicture(Picture, picture));
            QObject::connect(&balloon, &Wisplet::Balloon::OnSuggestClick, &session, [&session](std::int16_t shownId) {
                Answer answer;
                answer.end = Answer::Accepted;
                answer.fields = QJsonObject{{QStringLiteral("id"), shownId}};
                session.answer(answer);
            });
            waitForScreenReaderBridge();   // so that the reader hears it appear
            // The bulb's own time-out: it waits while the pointer is on the bulb or the keyboard visits it.
            balloon.Suggest(id, timeOut, session.character());
            return session.waitForAnswer();
        };
    };
    return command;
}

} // namespace WispletTool
