// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet msg TEXT: a message balloon with one of the six button sets.

#include "ButtonLabels.h"
#include "Command.h"
#include "Numbers.h"
#include "Session.h"
#include "UsageError.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Enums.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct MsgText {
    Q_DECLARE_TR_FUNCTIONS(MsgText)
};

const QString Title = QStringLiteral("title");
const QString Buttons = QStringLiteral("buttons");
const QString Icon = QStringLiteral("icon");

// A word of the command line and the style value it stands for.
struct Named {
    const char *name;
    std::int32_t value;
};

// The help and the error message list the words in this order.
constexpr Named ButtonSets[] = {
    {"ok", Wisplet::wpOKOnly},       {"okcancel", Wisplet::wpOKCancel}, {"abortretryignore", Wisplet::wpAbortRetryIgnore},
    {"yesnocancel", Wisplet::wpYesNoCancel}, {"yesno", Wisplet::wpYesNo}, {"retrycancel", Wisplet::wpRetryCancel},
};

// "none" adds 0 to the style, so it is accepted as a word but changes nothing.
constexpr Named Icons[] = {
    {"none", 0},
    {"critical", Wisplet::wpCritical},
    {"question", Wisplet::wpQuestion},
    {"exclamation", Wisplet::wpExclamation},
    {"information", Wisplet::wpInformation},
};

// In MsgBalloonResult order, from wpOK.
// The widest balloon the window system can shape, the built-in font's (checked before it is built).
constexpr int MaxWidth = 32767;
const QList<Label> Labels{Label::Ok, Label::Cancel, Label::Yes, Label::No};

// Indexed by the result minus wpOK, so the order has to follow the values without a gap, up to
// wpNo.
constexpr const char *ButtonWords[] = {"ok", "cancel", "abort", "retry", "ignore", "yes", "no"};

// Compares exactly, case included: "OK" does not find "ok". The array's length is deduced, so a
// new table row needs no other change.
template<std::size_t N>
std::optional<std::int32_t> lookUp(const Named (&table)[N], const QString &name)
{
    for (const Named &entry : table) {
        if (name == QLatin1String(entry.name))
            return entry.value;
    }
    return std::nullopt;
}

// Builds the list for help and errors from the same table that lookUp searches, so the two cannot
// drift apart.
template<std::size_t N>
QString names(const Named (&table)[N])
{
    QStringList all;
    for (const Named &entry : table)
        all.append(QLatin1String(entry.name));
    return all.join(QStringLiteral(", "));
}

// The result must lie from wpOK to wpNo, since it is used as an index unchecked; the caller tests
// that first.
Answer buttonAnswer(std::int32_t result)
{
    const QString word = QLatin1String(ButtonWords[result - Wisplet::wpOK]);
    Answer answer;
    // Cancel, No and Abort count as declined, the other four as accepted: Retry gives Accepted and
    // the word "retry".
    answer.end = result == Wisplet::wpCancel || result == Wisplet::wpNo || result == Wisplet::wpAbort ? Answer::Declined
                                                                                                       : Answer::Accepted;
    // The fixed word, not the caption shown: a script reads the same answer when a button was
    // given another label.
    answer.lines = QStringList{word};
    answer.fields = QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("button"), word}};
    return answer;
}
} // namespace

Command msgCommand()
{
    Command command;
    command.name = QStringLiteral("msg");
    command.synopsis = QStringLiteral("TEXT");
    command.summary = MsgText::tr("a message with buttons; prints the button that ended it");
    command.texts = 1;
    command.options = {
        QCommandLineOption(Title, MsgText::tr("the title, shown as given (default: none; \"Wisplet\" beside an icon)"),
                           QStringLiteral("T")),
        QCommandLineOption(Buttons, MsgText::tr("%1 (default: ok)").arg(names(ButtonSets)), QStringLiteral("SET")),
        QCommandLineOption(Icon,
                           MsgText::tr("%1, an icon theme's NAME (dialog-warning) or a picture FILE, scaled to "
                                       "32 x 32 (default: none)")
                               .arg(names(Icons)),
                           QStringLiteral("ICON")),
        widthOption(MaxWidth),
    };
    command.options += labelOptions(Labels);
    command.prepare = [](const QCommandLineParser &parser, const QStringList &texts) -> Command::Run {
        // The style is a sum: one button set, plus at most one icon code or wpCustom. Without
        // --buttons it starts as a lone OK.
        std::int32_t style = Wisplet::wpOKOnly;
        if (parser.isSet(Buttons)) {
            const std::optional<std::int32_t> set = lookUp(ButtonSets, parser.value(Buttons));
            // Both values go into one arg call, so a "%2" typed by the user is printed as it
            // stands and not replaced.
            if (!set)
                throw UsageError{MsgText::tr("msg: --buttons: '%1' is not one of %2").arg(parser.value(Buttons), names(ButtonSets))};
            style = *set;
        }
        const std::optional<int> width = readWidth(parser, QStringLiteral("msg"), MaxWidth);
        const ButtonLabels labels = readLabels(parser, QStringLiteral("msg"), Labels);
        QString iconFile;
        // The table's words are tried first, then an empty value is refused, and whatever is left
        // is kept as a theme name or file. A picture file called "question" is therefore reached
        // only with a path, as in "./question".
        if (parser.isSet(Icon)) {
            const QString icon = parser.value(Icon);
            if (const std::optional<std::int32_t> code = lookUp(Icons, icon))
                style += *code;
            else if (icon.isEmpty())
                throw UsageError{MsgText::tr("msg: --icon: no icon named")};
            else
                iconFile = icon;
        }
        const QString text = texts.value(0);
        const QString title = parser.value(Title);
        // Runs once there is a session. It works on the copies captured here, and the style is
        // copied again because a captured value cannot be changed.
        return [=](Session &session) -> std::optional<Answer> {
            std::int32_t buttons = style;
            if (width)
                session.balloon().setBalloonWidth(*width);
            if (labels.any())
                session.balloon().setButtonsCaptions(withLabels(session.balloon().ButtonsCaptions(), labels));
            // Loading waits until now because it goes through the session, which finds the file or
            // theme icon and scales it. It throws a UsageError when there is none, before the
            // balloon is shown.
            if (!iconFile.isEmpty()) {
                session.balloon().setIconPicture(session.loadIcon(Icon, iconFile));
                // iconFile is set only when no table word matched, so wpCustom is never added on
                // top of another icon code.
                buttons += Wisplet::wpCustom;
            }
            const std::int32_t result = session.balloon().MsgBalloon(text, buttons, title, session.character());
            // Outside the seven buttons there is no answer to give, and Session::run finds out why
            // the balloon ended. The test also keeps buttonAnswer within its table.
            if (result < Wisplet::wpOK || result > Wisplet::wpNo)
                return std::nullopt;
            return buttonAnswer(result);
        };
    };
    return command;
}

} // namespace WispletTool
