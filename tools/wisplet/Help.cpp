// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Help.h"

#include "Command.h"
#include "CommonOptions.h"

#include <QCoreApplication>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct HelpText {
    // QT_TRANSLATE_NOOP further down spells this context out as a string, so renaming one without
    // the other leaves the text about the answers untranslated.
    Q_DECLARE_TR_FUNCTIONS(HelpText)
};

// Where descriptions start, counted from the line's beginning whatever the names' indent; up to
// LineWidth that leaves them 55 columns.
constexpr int OptionColumn = 24;
constexpr int LineWidth = 79;

// \a text in lines of at most LineWidth, the first after \a indent columns taken, the rest indented as far.
QString wrapped(const QString &text, int indent)
{
    QString out;
    int column = indent;
    // Dropping the empty parts folds runs of blanks into one. A line end inside the text is no
    // split point, and the column count would not notice it.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // The 1 is the blank before the word: from column 70 a word of 8 characters ends at 79 and
        // stays, one of 9 moves down. A line's first word is never moved, so one too long for the
        // line overruns it instead of leaving an empty line above.
        if (column > indent && column + 1 + word.size() > LineWidth) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

QString optionLines(const QList<QCommandLineOption> &options, int indent)
{
    QString text;
    for (const QCommandLineOption &option : options) {
        // A name of one character gets a single dash, a longer one two: t and title would read
        // "-t, --title".
        QStringList names;
        for (const QString &name : option.names())
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString left = QString(indent, QLatin1Char(' ')) + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        // At least two blanks part the names from the description: 22 characters are padded to 24,
        // but 23 send the description to a line of its own.
        if (left.size() + 2 > OptionColumn)
            text += left + QLatin1Char('\n') + QString(OptionColumn, QLatin1Char(' '));
        else
            text += left.leftJustified(OptionColumn);
        text += wrapped(option.description(), OptionColumn) + QLatin1Char('\n');
    }
    return text;
}

// Gives "wisplet msg TEXT [OPTIONS]" for msg. Both helps build on it, so it carries neither an
// indent nor a line end.
QString usageLine(const Command &command)
{
    QString line = QStringLiteral("wisplet ") + command.name;
    if (!command.synopsis.isEmpty())
        line += QLatin1Char(' ') + command.synopsis;
    return line + QLatin1Char(' ') + HelpText::tr("[OPTIONS]");
}

// Translated where it is printed: this is set before any translation is loaded.
const char *const Answers = QT_TRANSLATE_NOOP("HelpText",
    "A TEXT of - is read from stdin. Prompts, titles and messages are shown as given;\n"
    "in a caption \"&\" marks the access key.\n\n"
    "The answer goes to stdout (or one JSON object with --json): the button, the text\n"
    "typed, a form's caption chosen (and its text box's text on a second line), a\n"
    "tip's check box as checked or unchecked; one line each, a line end in it written\n"
    "as \\n, a carriage return as \\r, a backslash as \\\\ (read it with read -r, turn\n"
    "it back with printf '%b'). It is the exit status too: 0 for OK, Yes, Retry,\n"
    "Ignore, a form's option or button, a tip closed, the bulb clicked; 1 for Cancel,\n"
    "No, Abort; 5 (yad: 70) when --timeout ran out; 1 (yad: 252) when Escape, the\n"
    "window manager or another program closed the balloon; 143 and 130 for SIGTERM\n"
    "and SIGINT; 255 for an error, told on stderr in one line.\n");

// The common options and the answers, where both helps end.
QString everyCommand()
{
    // Answers holds only the source text, so it has to pass through tr here to come out
    // translated.
    return QLatin1Char('\n') + HelpText::tr("Options of every command:") + QLatin1Char('\n')
        + optionLines(commonOptions(), 2) + QLatin1Char('\n') + HelpText::tr(Answers);
}
} // namespace

QString generalHelp()
{
    QString text = HelpText::tr("Usage: wisplet COMMAND [OPTIONS]\n"
                                "Shows a speech balloon that points at a window, a point or the mouse pointer,\n"
                                "and hands the answer back as zenity and yad do.\n\nCommands:\n");
    for (const Command &command : commands()) {
        text += QStringLiteral("  ") + usageLine(command) + QLatin1Char('\n');
        text += QStringLiteral("      ") + command.summary + QLatin1Char('\n');
        // The indent moves only the names; the descriptions still line up with those of the common
        // options, which are indented by 2.
        text += optionLines(command.options, 4);
    }
    text += everyCommand();
    return text;
}

QString commandHelp(const Command &command)
{
    QString text = HelpText::tr("Usage: %1").arg(usageLine(command)) + QLatin1Char('\n')
        + command.summary + QLatin1Char('\n');
    // Without options of its own a command gets no empty heading; the common options follow either
    // way.
    if (!command.options.isEmpty())
        text += QLatin1Char('\n') + HelpText::tr("Options:") + QLatin1Char('\n')
            + optionLines(command.options, 2);
    text += everyCommand();
    return text;
}

QString versionText()
{
    // The compiler joins the neighbouring literals, so WISPLET_VERSION has to be a macro that
    // expands to a quoted string.
    return QStringLiteral("wisplet " WISPLET_VERSION "\n");
}

} // namespace WispletTool
