// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet input TEXT: an input balloon with a one-line text box.

#include "ButtonLabels.h"
#include "Command.h"
#include "Numbers.h"
#include "Session.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Enums.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct InputText {
    Q_DECLARE_TR_FUNCTIONS(InputText)
};

const QString Title = QStringLiteral("title");
const QString Default = QStringLiteral("default");
constexpr int MaxWidth = 32767;
// Used both to declare the label options and to read them back, so the parser is not asked for a
// label option it was never given.
const QList<Label> Labels{Label::Ok, Label::Cancel};
} // namespace

Command inputCommand()
{
    Command command;
    command.name = QStringLiteral("input");
    command.synopsis = QStringLiteral("TEXT");
    command.summary = InputText::tr("a question with a text box, OK and Cancel; prints the text typed");
    command.texts = 1;
    command.options = {
        QCommandLineOption(Title, InputText::tr("the title, shown as given (default: none)"), QStringLiteral("T")),
        QCommandLineOption(Default, InputText::tr("the text the box starts with (default: empty)"), QStringLiteral("TEXT")),
        widthOption(MaxWidth),
    };
    command.options += labelOptions(Labels);
    // Works in two steps: the outer function reads the command line and lets a UsageError out
    // before any balloon is touched, the inner one shows the balloon. The inner one captures
    // copies of the values read, so it does not depend on the parser still being there.
    command.prepare = [](const QCommandLineParser &parser, const QStringList &texts) -> Command::Run {
        const QString prompt = texts.value(0);
        const QString title = parser.value(Title);
        const QString initial = parser.value(Default);
        const std::optional<int> width = readWidth(parser, QStringLiteral("input"), MaxWidth);
        const ButtonLabels labels = readLabels(parser, QStringLiteral("input"), Labels);
        return [=](Session &session) -> std::optional<Answer> {
            Wisplet::Balloon &balloon = session.balloon();
            // Without --width the balloon keeps the width it already has, which may come from the
            // settings file.
            if (width)
                balloon.setBalloonWidth(*width);
            // Starts from the captions the balloon has now, so this has to come after the settings
            // are loaded.
            if (labels.any())
                balloon.setButtonsCaptions(withLabels(balloon.ButtonsCaptions(), labels));
            const QString typed = balloon.InputBalloon(prompt, title, initial, session.character());
            // The text alone cannot tell OK with an empty box from Cancel.
            const std::int32_t result = balloon.lastResult();
            // Any other result means that no button ended the balloon. Session::run then works out
            // the end itself, such as a time-out, a signal or a failure.
            if (result != Wisplet::wpOK && result != Wisplet::wpCancel)
                return std::nullopt;
            // The kind stays unset here; Session::run fills it in.
            Answer answer;
            answer.end = result == Wisplet::wpOK ? Answer::Accepted : Answer::Declined;
            // Cancel prints no line, while the JSON fields below carry a result and a text in both
            // cases.
            if (result == Wisplet::wpOK)
                answer.lines = QStringList{typed};
            answer.fields = QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("text"), typed}};
            return answer;
        };
    };
    return command;
}

} // namespace WispletTool
