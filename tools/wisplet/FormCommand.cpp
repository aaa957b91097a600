// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet form: a form balloon with option links, buttons and a text box.

#include "Command.h"
#include "Numbers.h"
#include "Session.h"
#include "UsageError.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Enums.h>
#include <Wisplet/FormBalloon.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>
#include <limits>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct FormText {
    Q_DECLARE_TR_FUNCTIONS(FormText)
};

// These names serve the option list in formCommand and the reading in readRequest alike. Message
// also names the textOption, Option and Button are the repeatable ones, and Icon is passed on to
// loadIcon.
const QString Title = QStringLiteral("title");
const QString Message = QStringLiteral("message");
const QString Option = QStringLiteral("option");
const QString Button = QStringLiteral("button");
const QString TextBox = QStringLiteral("textbox");
const QString Text = QStringLiteral("text");
const QString Lines = QStringLiteral("lines");
const QString Comment = QStringLiteral("comment");
const QString Separator = QStringLiteral("separator");
const QString Icon = QStringLiteral("icon");

// What the window system can shape with the built-in font.
constexpr int MaxLines = 2335;
// Goes both to widthOption for the option list and to readWidth for the check, so the two work
// from one limit.
constexpr int MaxWidth = 32767;

struct NamedIcon {
    const char *name;
    std::int32_t value;
};

// The names are what --icon accepts and, through iconNames, what its help lists; a new row reaches
// both.
constexpr NamedIcon Icons[] = {
    {"none", Wisplet::wpNone},
    {"critical", Wisplet::wpIconCritical},
    {"question", Wisplet::wpIconQuestion},
    {"exclamation", Wisplet::wpIconExclamation},
    {"information", Wisplet::wpIconInformation},
};

QString iconNames()
{
    QStringList all;
    for (const NamedIcon &icon : Icons)
        all.append(QLatin1String(icon.name));
    return all.join(QStringLiteral(", "));
}

// What the user read: "&&" is a plain "&", a lone "&" marks the access key.
QString withoutAccessMarks(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    // A doubled "&" is taken as a pair, with the inner ++i stepping over its second half, so
    // "R&&D" gives "R&D" and "&&&Go" gives "&Go". A lone "&" is dropped, also at the end of the
    // caption.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            plain.append(caption.at(i));
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            plain.append(caption.at(++i));
    }
    return plain;
}

// The checked values of one form command line. They are copied into the function that shows the
// balloon, because the parser is gone by then. At most one of icon and iconFile is set: a built-in
// name sets the first, anything else the second.
struct FormRequest {
    QString title, message, comment, text;
    QStringList options, buttons;
    bool textBox = false;
    bool separator = false;
    std::int16_t lines = 2;
    std::int32_t icon = Wisplet::wpNone;
    QString iconFile;
    std::optional<int> width;
};

Answer chosen(const FormRequest &request, bool option, int index, const QString &typed)
{
    // The index counts from 1 while the lists count from 0. value() gives an empty caption for an
    // index outside the list, where at() would assert.
    const QString caption = withoutAccessMarks((option ? request.options : request.buttons).value(index - 1));
    Answer answer;
    answer.end = Answer::Accepted;
    answer.lines = QStringList{caption};
    // The second line appears only when the form has a text box, even if nothing was typed, so a
    // script can count on one or two lines by the options it gave.
    if (request.textBox)
        answer.lines.append(typed);
    // Options and buttons are numbered separately, and 0 marks the kind that was not clicked: the
    // second button gives option 0 and button 2. Unlike the lines, the "text" field is there with
    // or without a text box.
    answer.fields = QJsonObject{{QStringLiteral("option"), option ? index : 0},
                                {QStringLiteral("button"), option ? 0 : index},
                                {QStringLiteral("caption"), caption},
                                {QStringLiteral("text"), typed}};
    return answer;
}

FormRequest readRequest(const QCommandLineParser &parser, const QStringList &texts)
{
    // Everything that can be refused from the command line alone is checked here, before the
    // balloon exists.
    FormRequest request;
    request.title = parser.value(Title);
    // "-": read from standard input already.
    request.message = texts.isEmpty() ? parser.value(Message) : texts.first();
    request.width = readWidth(parser, QStringLiteral("form"), MaxWidth);
    request.comment = parser.value(Comment);
    // values() keeps the order on the command line, and that order later gives each option and
    // button its number.
    request.options = parser.values(Option);
    request.buttons = parser.values(Button);
    request.text = parser.value(Text);
    // isSet and not the value decides, so --text with an empty value still shows the box.
    request.textBox = parser.isSet(TextBox) || parser.isSet(Text);
    request.separator = parser.isSet(Separator);
    // An answer comes only from a click on an option or a button, so a form with neither could
    // never give one.
    if (request.options.isEmpty() && request.buttons.isEmpty())
        throw UsageError{FormText::tr("form: give at least one --option or --button")};
    if (request.buttons.size() > Wisplet::cclsButtons::MaxButtons)
        throw UsageError{FormText::tr("form: --button: at most %1 buttons, not %2")
                             .arg(Wisplet::cclsButtons::MaxButtons)
                             .arg(request.buttons.size())};
    if (parser.isSet(Lines)) {
        const QString value = parser.value(Lines);
        // The range is checked before the text box, so a bad number is reported first. MaxLines is
        // far below the 16-bit maximum, so the cast below loses nothing.
        const std::optional<int> lines = parseInteger(value, 1, MaxLines);
        if (!lines)
            throw UsageError{FormText::tr("form: --lines: '%1' is not a number of lines from 1 to %2").arg(value).arg(MaxLines)};
        if (!request.textBox)
            throw UsageError{FormText::tr("form: --lines: there is no text box (give --textbox or --text)")};
        request.lines = std::int16_t(*lines);
    }
    if (parser.isSet(Icon)) {
        const QString icon = parser.value(Icon);
        // Built-in names win over theme names and files: "critical" is the built-in icon, while a
        // picture file of that name has to be written as "./critical".
        const auto named = std::find_if(std::cbegin(Icons), std::cend(Icons),
                                        [&](const NamedIcon &entry) { return icon == QLatin1String(entry.name); });
        if (named != std::cend(Icons))
            request.icon = named->value;
        else if (icon.isEmpty())
            throw UsageError{FormText::tr("form: --icon: no icon named")};
        else
            request.iconFile = icon;
    }
    return request;
}
} // namespace

Command formCommand()
{
    // The count of texts stays 0, so parseCommandLine refuses any argument that is not an option;
    // the message has to come through --message.
    Command command;
    command.name = QStringLiteral("form");
    command.summary = FormText::tr("a form of options, buttons and a text box; prints the caption chosen");
    command.options = {
        QCommandLineOption(Title, FormText::tr("the title, shown as given (default: none; \"Wisplet\" beside an icon)"),
                           QStringLiteral("T")),
        QCommandLineOption(Message, FormText::tr("the message above the options, - to read it from standard input "
                                                 "(default: none)"),
                           QStringLiteral("M")),
        QCommandLineOption(Option, FormText::tr("one option link; give it once for each, in order (default: none)"),
                           QStringLiteral("CAPTION")),
        QCommandLineOption(Button, FormText::tr("one button, at most 4; give it once for each, in order (default: none; "
                                                "at least one option or button)"),
                           QStringLiteral("CAPTION")),
        QCommandLineOption(TextBox, FormText::tr("show a text box (default: none)")),
        QCommandLineOption(Text, FormText::tr("the text the text box starts with; shows the text box (default: empty)"),
                           QStringLiteral("TEXT")),
        QCommandLineOption(Lines, FormText::tr("the text box's height in lines, 1 to %1 (default: 2)").arg(MaxLines),
                           QStringLiteral("N")),
        QCommandLineOption(Comment, FormText::tr("the comment line below the options (default: none)"),
                           QStringLiteral("C")),
        QCommandLineOption(Separator, FormText::tr("draw the separator line (default: none)")),
        QCommandLineOption(Icon,
                           FormText::tr("%1, an icon theme's NAME (dialog-warning) or a picture FILE, scaled to "
                                        "32 x 32 (default: none)")
                               .arg(iconNames()),
                           QStringLiteral("ICON")),
        widthOption(MaxWidth),
    };
    // With "--message -" parseCommandLine reads standard input and hands the text over in texts,
    // where readRequest prefers it to the option's own value.
    command.textOption = Message;
    // Exempts these two from the rule that an option may be given only once.
    command.repeatable = {Option, Button};
    // Works in two steps: the outer function checks the values and may throw UsageError, and the
    // inner one, called later with a Session, shows the form. The inner one holds its own copy of
    // the request, since the parser does not outlive parseCommandLine.
    command.prepare = [](const QCommandLineParser &parser, const QStringList &texts) -> Command::Run {
        const FormRequest request = readRequest(parser, texts);
        return [request](Session &session) -> std::optional<Answer> {
            Wisplet::Balloon &balloon = session.balloon();
            const std::shared_ptr<Wisplet::clsFrmBalloon> form = balloon.FormBalloon();
            // Without --width the balloon keeps the width it already has.
            if (request.width)
                balloon.setBalloonWidth(*request.width);
            form->setTitle(request.title);
            form->setMessage(request.message);
            form->setComment(request.comment);
            form->setSepLine(request.separator);
            form->setTextBox(request.textBox);
            form->setTBoxText(request.text);
            form->setTBoxLines(request.lines);
            // A local copy, because the captured request is const inside this function and a
            // picture file has to replace the icon by wpIconCustom.
            std::int32_t icon = request.icon;
            if (!request.iconFile.isEmpty()) {
                balloon.setIconPicture(session.loadIcon(Icon, request.iconFile));
                icon = Wisplet::wpIconCustom;
            }
            form->setIcon(icon);
            // Added in the order given, so that the index a click reports leads chosen back to the
            // same caption.
            for (const QString &caption : request.options)
                form->OptionButtons()->Add(caption);
            for (const QString &caption : request.buttons)
                form->Buttons()->Add(caption);
            form->setShowStyle(session.modeless() ? Wisplet::wpModeless : Wisplet::wpModalForm);
            // Both clicks are connected before the form is shown, so none can come too early to be
            // heard. Naming the session as context ends the connection with it, which matters
            // because the handler holds a reference to it.
            QObject::connect(&balloon, &Wisplet::Balloon::OnFrmBlnOptionClick, &session,
                             [&session, request](std::int16_t index, const QString &text) {
                                 session.answer(chosen(request, true, index, text));
                             });
            QObject::connect(&balloon, &Wisplet::Balloon::OnFrmBlnButtonClick, &session,
                             [&session, request](std::int16_t index, const QString &text) {
                                 session.answer(chosen(request, false, index, text));
                             });
            balloon.ShowFormBalloon(session.character());
            // Returns the answer that one of the two handlers gave to the session, or nullopt when
            // the form ended without a click.
            return session.waitForAnswer();
        };
    };
    return command;
}

} // namespace WispletTool
