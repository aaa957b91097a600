// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "CommonOptions.h"

#include "Numbers.h"
#include "UsageError.h"

#include <Wisplet/Enums.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <limits>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct OptionsText {
    Q_DECLARE_TR_FUNCTIONS(OptionsText)
};

// Declaring and reading use the same constants, so the two cannot drift apart. Window, At and
// Pointer are also enumerators of Target, which is why the code below writes Target::Window when
// it means the kind.
const QString Window = QStringLiteral("window");
const QString At = QStringLiteral("at");
const QString Pointer = QStringLiteral("pointer");
const QString MoveStyle = QStringLiteral("move-style");
const QString Timeout = QStringLiteral("timeout");
const QString TimeoutIndicator = QStringLiteral("timeout-indicator");
const QString Modeless = QStringLiteral("modeless");
const QString Settings = QStringLiteral("settings");
const QString Json = QStringLiteral("json");
const QString ExitCodes = QStringLiteral("exit-codes");
const QString NoEscape = QStringLiteral("no-escape");
const QString Verbose = QStringLiteral("verbose");

// Blanks around the number are allowed, so "10, 20" works for --at. The value is read as an int
// first and then held against the 16-bit range: "32767" passes, "32768" gives nullopt.
std::optional<std::int16_t> parseInt16(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(value);
}

// Builds the error but leaves the throw to the caller. The three texts go into one arg() call,
// which replaces all the places at once, so a "%2" typed by the user inside the third text stays
// as it is.
UsageError badValue(const QString &command, const QString &option, const QString &what)
{
    return UsageError{QStringLiteral("%1: --%2: %3").arg(command, option, what)};
}

Target readTarget(const QCommandLineParser &parser, const QString &command)
{
    // Counts the options present, so two of them are refused even if they would mean the same
    // target. With none of them the Target keeps its initial kind, Pointer.
    const int given = int(parser.isSet(Window)) + int(parser.isSet(At)) + int(parser.isSet(Pointer));
    if (given > 1)
        throw UsageError{OptionsText::tr("%1: --window, --at and --pointer exclude each other").arg(command)};
    Target target;
    if (parser.isSet(Window)) {
        const QString value = parser.value(Window);
        const std::optional<std::uint32_t> id = parseWindowId(value);
        if (!id)
            throw badValue(command, Window, OptionsText::tr("'%1' is not a window id (decimal or 0x hex)").arg(value));
        target.kind = Target::Window;
        target.window = *id;
    } else if (parser.isSet(At)) {
        const QString value = parser.value(At);
        const QStringList parts = value.split(QLatin1Char(','));
        std::optional<std::int16_t> numbers[3];
        // The number of parts is checked before the loop, and the loop runs only while ok holds,
        // so the index never passes the three places of the array. "10,20,30,40" is refused
        // without reading any number.
        bool ok = parts.size() == 2 || parts.size() == 3;
        for (int i = 0; ok && i < parts.size(); ++i)
            ok = (numbers[i] = parseInt16(parts.at(i))).has_value();
        // Only the width is held to zero or more; X and Y may be negative. "-5,20,0" is accepted,
        // "5,20,-1" is not.
        if (ok && parts.size() == 3 && *numbers[2] < 0)
            ok = false;
        if (!ok)
            throw badValue(command, At,
                           OptionsText::tr("'%1' is not X,Y or X,Y,W (pixels, -32768 to 32767, W not negative)").arg(value));
        target.kind = Target::At;
        target.x = *numbers[0];
        target.y = *numbers[1];
        // Stays nullopt for "X,Y", which keeps a bare point apart from a character 0 pixels wide.
        if (parts.size() == 3)
            target.width = numbers[2];
    }
    return target;
}

std::int32_t readMoveStyle(const QCommandLineParser &parser, const QString &command, const Target &target)
{
    // The default depends on what the balloon points at, so the target has to be read before the
    // move style. An explicit style is taken for either kind of target.
    if (!parser.isSet(MoveStyle))
        return target.kind == Target::Window ? Wisplet::wpMoveFollowing : Wisplet::wpMoveManual;
    const QString value = parser.value(MoveStyle);
    if (value == QLatin1String("manual"))
        return Wisplet::wpMoveManual;
    if (value == QLatin1String("hiding"))
        return Wisplet::wpMoveHiding;
    if (value == QLatin1String("following"))
        return Wisplet::wpMoveFollowing;
    throw badValue(command, MoveStyle, OptionsText::tr("'%1' is not manual, hiding or following").arg(value));
}
} // namespace

std::optional<std::uint32_t> parseWindowId(const QString &text)
{
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"));
    // toULongLong would take a sign or blanks; an id is digits only.
    const QString digits = hex ? text.mid(2) : text;
    // Catches both an empty value and a bare "0x", which has nothing left after its prefix.
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (!(hex ? QStringLiteral("0123456789abcdefABCDEF").contains(c) : c.isDigit()))
            return std::nullopt;
    }
    // Read as 64 bits wide so that a number just past the range is seen and refused: 4294967296
    // fails the comparison with the 32-bit maximum instead of wrapping to 0. A number too long
    // even for 64 bits clears ok. "0x3a00007" and "60817415" give the same id.
    const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
    if (!ok || value == 0 || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(value);
}

QList<QCommandLineOption> commonOptions()
{
    // The defaults named in these texts are words only. The real ones come from the initial values
    // in CommonOptions and Target and from readMoveStyle, so a changed default has to be changed
    // in both places.
    return {
        QCommandLineOption(Window, OptionsText::tr("point at the X11 window XID (decimal or 0x hex) and follow it "
                                                   "(default: --pointer)"),
                           QStringLiteral("XID")),
        QCommandLineOption(At,
                           OptionsText::tr("point at the screen point X,Y, or at a character W pixels wide whose "
                                           "top-left corner is X,Y (default: --pointer)"),
                           QStringLiteral("X,Y[,W]")),
        QCommandLineOption(Pointer, OptionsText::tr("point at where the mouse pointer is at start (the default)")),
        QCommandLineOption(MoveStyle,
                           OptionsText::tr("manual, hiding or following (default: following with --window, else manual)"),
                           QStringLiteral("STYLE")),
        QCommandLineOption(Timeout,
                           OptionsText::tr("close by itself after T seconds: 10, 2.5, or 1500ms for milliseconds; "
                                           "0.001 to %1 (default: never)").arg(MaxTimeoutSeconds),
                           QStringLiteral("T")),
        QCommandLineOption(TimeoutIndicator,
                           OptionsText::tr("draw a thin bar along the balloon's lower edge that drains as --timeout "
                                           "runs out; a tip's up to 65 seconds, the bulb none (default: none)")),
        QCommandLineOption(NoEscape, OptionsText::tr("Escape does not close the balloon (default: Escape closes it, "
                                                     "as the window manager's close does)")),
        QCommandLineOption(Modeless,
                           OptionsText::tr("show a non-full-modal message or input balloon, a modeless form "
                                           "(default: modal)")),
        QCommandLineOption(Settings,
                           OptionsText::tr("colours, font, width, pictures and captions from a property document "
                                           "saved by PropertyBag::saveToFile (default: the built-in look)"),
                           QStringLiteral("FILE")),
        QCommandLineOption(Json, OptionsText::tr("print the answer as one JSON object (default: plain text)")),
        QCommandLineOption(ExitCodes,
                           OptionsText::tr("zenity or yad: the exit statuses of a time-out and of a close by the "
                                           "window manager (default: zenity)"),
                           QStringLiteral("STYLE")),
        QCommandLineOption(Verbose, OptionsText::tr("add the library's error number and words to each error line "
                                                    "(default: plain words only)")),
        QCommandLineOption(QStringList{QStringLiteral("help"), QStringLiteral("h")}, OptionsText::tr("show this help")),
        QCommandLineOption(QStringLiteral("version"), OptionsText::tr("show the version")),
    };
}

CommonOptions readCommonOptions(const QCommandLineParser &parser, const QString &command)
{
    // Each check throws at the first bad value, so the order of the steps decides which error is
    // reported when several options are wrong.
    CommonOptions options;
    options.target = readTarget(parser, command);
    options.moveStyle = readMoveStyle(parser, command, options.target);
    if (parser.isSet(Timeout)) {
        const QString value = parser.value(Timeout);
        options.timeoutMs = parseTimeout(value);
        // Tests whether a time came back, not whether it is zero. Without --timeout this block is
        // skipped and the field stays nullopt, which means no time limit.
        if (!options.timeoutMs)
            throw badValue(command, Timeout,
                           OptionsText::tr("'%1' is not a time from 0.001 to %2 seconds (10, 2.5, or 1500ms for "
                                           "milliseconds)")
                               .arg(value)
                               .arg(MaxTimeoutSeconds));
    }
    options.timeoutIndicator = parser.isSet(TimeoutIndicator);
    options.modeless = parser.isSet(Modeless);
    // The option switches something off while the field says it is on, hence the negation.
    options.escape = !parser.isSet(NoEscape);
    options.verbose = parser.isSet(Verbose);
    if (parser.isSet(Settings)) {
        options.settingsFile = parser.value(Settings);
        // The file is not opened here; only its name is checked. Since an empty name is refused,
        // an empty settingsFile later means that --settings was not given.
        if (options.settingsFile.isEmpty())
            throw badValue(command, Settings, OptionsText::tr("no file named"));
    }
    options.json = parser.isSet(Json);
    // The two names must match exactly, in lower case. Without the option the convention keeps its
    // initial value, Zenity.
    if (parser.isSet(ExitCodes)) {
        const QString value = parser.value(ExitCodes);
        if (value == QLatin1String("zenity"))
            options.convention = Convention::Zenity;
        else if (value == QLatin1String("yad"))
            options.convention = Convention::Yad;
        else
            throw badValue(command, ExitCodes, OptionsText::tr("'%1' is not zenity or yad").arg(value));
    }
    return options;
}

} // namespace WispletTool
