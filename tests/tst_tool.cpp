// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The wisplet tool as a process: its command line, each refusal with its
// exact line and exit 255, --help and --version, the time-out answers, no
// display, and all of it in German where the user's language is German. Answering a balloon takes a user's keys: tests/onscreen/tst_toolonscreen.

#include "TestSupport.h"

#include <Wisplet/PropertyBag.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// The defaults describe a run that did not end properly: status -1 and CrashExit. runTool() leaves
// both in place when it gives up on a process, so a test that compares exit with NormalExit, or
// status with 0, 5 or 255, fails on such a run instead of reading a status the tool never
// returned.
struct Run {
    int status = -1;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    QString out;
    QString err;
};

// The whole run, to its end: every run here ends by itself.
Run runTool(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // The arguments go to the tool as a list with no shell between, so blanks, '&', ';' and empty
    // strings arrive as a row writes them. Tests that need redirections or closed descriptors use
    // streams(), which starts a shell instead.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WISPLET_TOOL), arguments);
    Run run;
    // The limit is in milliseconds, so one minute. The wait also returns false when the process
    // could not be started at all, and such a run is reported like one that hangs.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed at the return;
        // destroying it while the child still runs makes Qt print a warning of its own.
        process.waitForFinished();
        run.err = QStringLiteral("(did not end)");
        return run;
    }
    // The exit code has a meaning only after a normal exit, which is why the tests that look at
    // both compare exit first. Both streams are buffered by QProcess and read here after the end,
    // kept apart so that a test can tell an answer from an error line.
    run.status = process.exitCode();
    run.exit = process.exitStatus();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
// \a environment with no display or session of any kind named.
QProcessEnvironment withoutDisplay(QProcessEnvironment environment)
{
    // QT_QPA_PLATFORM has to go along with the display names: the environments passed in name the
    // offscreen platform, and with that left in place the tool would run without looking for a
    // display. The environment is taken by value, so the caller's member keeps its entries for the
    // tests that follow.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}
} // namespace

// Runs the tool as a child process for each data row and compares exit status, stdout and stderr.
// QTest calls initTestCase() first, so the _data functions can use the files it creates and the
// environments it prepares. A row holds the arguments and the expected texts; its test function
// adds the environment. The temporary folder and the two environments are shared by the tests and
// are not changed after initTestCase(): a test that needs another environment works on a copy.
class tst_Tool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // QTest calls init() before and cleanup() after every data row, not once for a whole test
    // function, so whatever they do has to be cheap and repeatable.
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void helpListsEveryOptionWithItsDefault_data();
    void helpListsEveryOptionWithItsDefault();
    void version();
    void timeoutAnswers_data();
    void timeoutAnswers();
    void failedCallIsAnError_data();
    void failedCallIsAnError();
    void noDisplay_data();
    void noDisplay();
    void streams_data();
    void streams();
    void manPageMatchesHelp_data();
    void manPageMatchesHelp();
    void helpInGerman_data();
    void helpInGerman();
    void refusalsInGerman_data();
    void refusalsInGerman();
    void answersNotTranslated_data();
    void answersNotTranslated();

private:
    // Builds the name without looking whether the file exists, which is what lets the rows for
    // missing files use it too: missing.json and fehlt.json are named here but not created by
    // initTestCase().
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Removed with its contents when the test object is destroyed, the FIFO and the runtime folder
    // included. A child process must therefore have ended by then, which runTool() and streams()
    // see to by waiting.
    QTemporaryDir m_dir;
    // The caller's environment with the platform, the runtime folder and the language replaced.
    // Other variables pass through from whoever runs the suite, so one that changes the tool's
    // output has to be fixed in initTestCase() as well.
    QProcessEnvironment m_offscreen;
    QProcessEnvironment m_german;   // m_offscreen in a German user's language
};

void tst_Tool::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_Tool::initTestCase()
{
    // A failed check in initTestCase() makes QTest skip the test functions, so the rows do not run
    // with paths in a folder that could not be created.
    QVERIFY(m_dir.isValid());
    m_offscreen = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform shows windows without a display server, so the balloons can really
    // come up and time out on a machine without a screen.
    m_offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A runtime folder of its own, so Qt has no note of a missing one for stderr.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("runtime")));
    // Qt also complains about a runtime folder that others can enter, so the permissions are set
    // to the owner's alone (0700). A complaint would land on the tool's stderr, and refusals()
    // compares that text as a whole.
    QVERIFY(QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ExeOwner));
    m_offscreen.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    // The lines expected here are the English ones, whatever the language of whoever runs the suite.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        m_offscreen.remove(QString::fromLatin1(name));
    // With the three stronger variables removed above, LANG alone decides the language. LC_ALL,
    // had it stayed, would win over LANG and would override the German value below in the same
    // way.
    m_offscreen.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // The copy is taken once the platform, the runtime folder and the cleared language variables
    // are in place. Whatever is put into m_offscreen after this line does not reach the German
    // runs, and the comparisons between the two languages would then differ in more than the
    // language.
    m_german = m_offscreen;
    // As a German desktop sets it; Qt reads it whether or not the C library has the locale.
    m_german.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));

    // A regular file that exists and can be read but holds no image: it gets past the checks for a
    // missing file and for a special file, and so reaches the error of the picture reader.
    QFile text(path(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    // Opening a FIFO for reading blocks until somebody opens it for writing, and nobody here does.
    // A tool that opened it without looking at its type first would hang until runTool() kills it,
    // so the rows using it test that the type is checked before the file is read.
    QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600) == 0);
    // The counterpart of notes.txt: a picture that loads, for the rows that give --icon or
    // --picture a file and still expect the plain time-out answer. The format follows from the
    // file name's ending.
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path(QStringLiteral("icon.png"))));
    Wisplet::PropertyBag settings;
    // One ordinary property is enough to make a document that loads. The rows that pass it in
    // timeoutAnswers() check that --settings is accepted, not that the width has an effect.
    settings.WriteProperty(QStringLiteral("BalloonWidth"), 320);
    settings.saveToFile(path(QStringLiteral("settings.json")));
}

void tst_Tool::cleanup()
{
    WispletTest::verifyNothingLeft();
}

// Each row is a command line and the one line it must be refused with, without the line feed that
// refusals() appends. Most numeric rows come in pairs around a limit or in spellings that a
// lenient number parser would let through, so a change of a limit has to be made in the message
// and in the values around it.
void tst_Tool::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    // Starts from a command line that is complete by itself, so the one thing wrong with a row is
    // what it adds. It takes plain C strings; rows with a path made at run time append a
    // QStringList to the result.
    const auto msg = [](std::initializer_list<const char *> rest) {
        QStringList arguments{QStringLiteral("msg"), QStringLiteral("Hello")};
        for (const char *a : rest)
            arguments.append(QString::fromUtf8(a));
        return arguments;
    };
    // Adds the prefix the tool puts before its errors. The rows written with QTest::newRow() or
    // addRow() directly do not go through here and have to spell out "wisplet: " themselves.
    const auto row = [](const char *name, const QStringList &arguments, const QString &line) {
        QTest::newRow(name) << arguments << QStringLiteral("wisplet: ") + line;
    };

    // The command.
    row("no arguments", {}, QStringLiteral("no command given (try 'wisplet --help')"));
    row("an option before the command", {QStringLiteral("--json"), QStringLiteral("msg"), QStringLiteral("x")},
        QStringLiteral("the command comes first, before '--json' (try 'wisplet --help')"));
    row("unknown command", {QStringLiteral("ask"), QStringLiteral("x")},
        QStringLiteral("unknown command 'ask' (try 'wisplet --help')"));
    row("msg without TEXT", {QStringLiteral("msg")}, QStringLiteral("msg: missing TEXT"));
    // A flag in the place of the text does not count as the text: --json is taken as an option and
    // TEXT is still missing.
    row("input without TEXT", {QStringLiteral("input"), QStringLiteral("--json")}, QStringLiteral("input: missing TEXT"));
    row("a second TEXT", msg({"World"}), QStringLiteral("msg: unexpected argument 'World'"));
    row("unknown option", msg({"--colour", "red"}), QStringLiteral("msg: unknown option '--colour'"));
    row("unknown short option", msg({"-q"}), QStringLiteral("msg: unknown option '-q'"));
    // The text is taken for an option because of its dash. The same text is accepted after "--",
    // which a row of timeoutAnswers_data() covers.
    row("a TEXT with a leading dash, without --", {QStringLiteral("msg"), QStringLiteral("-5 degrees")},
        QStringLiteral("msg: unknown option '-5 degrees'"));
    // The name is cut at the '=', so the message names '--colour' alone and does not repeat the
    // value.
    row("an unknown option with a value", msg({"--colour=red"}), QStringLiteral("msg: unknown option '--colour'"));
    // One dash does not make a row of short options: the word is reported whole, not as an unknown
    // '-c'.
    row("a long option with one dash", msg({"-colour"}), QStringLiteral("msg: unknown option '-colour'"));
    row("an option of msg given to input", {QStringLiteral("input"), QStringLiteral("x"), QStringLiteral("--buttons"), QStringLiteral("yesno")},
        QStringLiteral("input: unknown option '--buttons'"));
    row("an option of input given to msg", msg({"--default", "x"}), QStringLiteral("msg: unknown option '--default'"));
    row("a value missing", msg({"--title"}), QStringLiteral("msg: missing value after '--title'"));
    row("a value to a flag", msg({"--json=yes"}), QStringLiteral("msg: unexpected value after '--json'"));

    // msg's own values.
    const QString sets = QStringLiteral("ok, okcancel, abortretryignore, yesnocancel, yesno, retrycancel");
    row("--buttons unknown", msg({"--buttons", "maybe"}), QStringLiteral("msg: --buttons: 'maybe' is not one of ") + sets);
    // The names of the button sets are compared with their case. The next row shows that
    // "--buttons=" is an empty value, quoted as '', and not the missing value that "--title" at
    // the end of the line is.
    row("--buttons in capitals", msg({"--buttons", "YesNo"}), QStringLiteral("msg: --buttons: 'YesNo' is not one of ") + sets);
    row("--buttons empty", msg({"--buttons="}), QStringLiteral("msg: --buttons: '' is not one of ") + sets);
    row("--icon empty", msg({"--icon="}), QStringLiteral("msg: --icon: no icon named"));

    // form's own values.
    const auto form = [](std::initializer_list<const char *> rest) {
        // The base already has one --option, which satisfies the rule that a form needs something
        // to choose. Without it the rows below would all be refused for that reason and would not
        // reach the check they are about.
        QStringList arguments{QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Left")};
        for (const char *a : rest)
            arguments.append(QString::fromUtf8(a));
        return arguments;
    };
    // A message and a text box do not make a form: neither of them can end it with a choice, so at
    // least one --option or --button is required. A form with buttons alone is accepted, as a row
    // of timeoutAnswers_data() shows.
    row("form with nothing to choose", {QStringLiteral("form"), QStringLiteral("--message"), QStringLiteral("Hi"), QStringLiteral("--textbox")},
        QStringLiteral("form: give at least one --option or --button"));
    row("form with a TEXT", form({"Hello"}), QStringLiteral("form: unexpected argument 'Hello'"));
    // The limit is four, and the message gives the number found, so the row passes five buttons,
    // the smallest number that is refused.
    row("form: a fifth button", form({"--button", "1", "--button", "2", "--button", "3", "--button", "4", "--button", "5"}),
        QStringLiteral("form: --button: at most 4 buttons, not 5"));
    row("form: --option without a value", {QStringLiteral("form"), QStringLiteral("--option")},
        QStringLiteral("form: missing value after '--option'"));
    row("form: --textbox with a value", form({"--textbox=yes"}), QStringLiteral("form: unexpected value after '--textbox'"));
    row("form: --separator with a value", form({"--separator=1"}), QStringLiteral("form: unexpected value after '--separator'"));
    // The tallest text box the built-in font can shape: 2335 lines.
    for (const char *value : {"0", "-1", "two", "1.5", "", " 3", "+3", "2336", "32768"})
        QTest::addRow("form: --lines '%s'", value)
            << form({"--textbox", "--lines", value})
            << QStringLiteral("wisplet: form: --lines: '%1' is not a number of lines from 1 to 2335").arg(QString::fromUtf8(value));
    // A number of lines means nothing without a text box, so a valid 3 is refused here. The rows
    // above give --textbox with it, which leaves the number itself as the only fault.
    row("form: --lines without a text box", form({"--lines", "3"}),
        QStringLiteral("form: --lines: there is no text box (give --textbox or --text)"));
    row("form: --icon empty", form({"--icon="}), QStringLiteral("form: --icon: no icon named"));
    row("form: an option of msg", form({"--buttons", "yesno"}), QStringLiteral("form: unknown option '--buttons'"));

    // tip's and suggest's own values.
    const auto tip = [](std::initializer_list<const char *> rest) {
        QStringList arguments{QStringLiteral("tip"), QStringLiteral("Did you know?")};
        for (const char *a : rest)
            arguments.append(QString::fromUtf8(a));
        return arguments;
    };
    // --ok takes no value, so it cannot swallow a text and the command is left without one.
    row("tip without TEXT", {QStringLiteral("tip"), QStringLiteral("--ok")}, QStringLiteral("tip: missing TEXT"));
    row("tip with a second TEXT", tip({"More"}), QStringLiteral("tip: unexpected argument 'More'"));
    row("tip: --ok with a value", tip({"--ok=yes"}), QStringLiteral("tip: unexpected value after '--ok'"));
    row("tip: --checkbox empty", tip({"--checkbox="}), QStringLiteral("tip: --checkbox: no caption given"));
    row("tip: an option of form", tip({"--button", "OK"}), QStringLiteral("tip: unknown option '--button'"));
    // 32768 and -32769 are the first values outside a signed 16-bit number. " 1" and "+1" would
    // pass many number parsers, and "0x10" shows that an id is decimal, unlike a window id, which
    // may be given in hex.
    for (const char *value : {"", "x", "1.5", "32768", "-32769", " 1", "+1", "0x10"}) {
        // The tail of the line is shared by the two commands that take --id; each row puts its own
        // command name before it. The value is quoted as given, blanks included, so " 1" appears
        // as ' 1'.
        const QString line = QStringLiteral(": --id: '%1' is not a number from -32768 to 32767").arg(QString::fromUtf8(value));
        QTest::addRow("tip: --id '%s'", value) << tip({"--id", value}) << QStringLiteral("wisplet: tip") + line;
        QTest::addRow("suggest: --id '%s'", value)
            << QStringList{QStringLiteral("suggest"), QStringLiteral("--id"), QString::fromUtf8(value)}
            << QStringLiteral("wisplet: suggest") + line;
    }
    // The widest tip the window system can shape: 32712 pixels; the other kinds fit theirs to the screen.
    for (const char *value : {"0", "-5", "wide", "", "32713", "+5", "12px"})
        QTest::addRow("tip: --width '%s'", value)
            << tip({"--width", value})
            << QStringLiteral("wisplet: tip: --width: '%1' is not a width in pixels from 1 to 32712").arg(QString::fromUtf8(value));
    // Here the upper limit is the largest signed 16-bit number, 32767, and 32768 is the first
    // value past it. A tip stops earlier, at 32712, because its window is 55 pixels wider than the
    // width given: 32712 + 55 = 32767.
    for (const char *value : {"0", "32768", "-1", "wide"}) {
        const QString line = QStringLiteral(": --width: '%1' is not a width in pixels from 1 to 32767").arg(QString::fromUtf8(value));
        QTest::addRow("msg: --width '%s'", value) << msg({"--width", value}) << QStringLiteral("wisplet: msg") + line;
        QTest::addRow("input: --width '%s'", value)
            << QStringList{QStringLiteral("input"), QStringLiteral("x"), QStringLiteral("--width"), QString::fromUtf8(value)}
            << QStringLiteral("wisplet: input") + line;
        QTest::addRow("form: --width '%s'", value) << form({"--width", value}) << QStringLiteral("wisplet: form") + line;
    }

    // Captions of the standard buttons, and who takes which.
    row("--ok-label empty", msg({"--ok-label="}), QStringLiteral("msg: --ok-label: no caption given"));
    // The semicolon separates captions in the list they are put into, so a caption holding one
    // would be split in two. It is refused on the command line instead.
    row("--no-label with the list's separator", msg({"--no-label", "N;o"}), QStringLiteral("msg: --no-label: a caption cannot hold ';'"));
    row("input has no Yes", {QStringLiteral("input"), QStringLiteral("x"), QStringLiteral("--yes-label"), QStringLiteral("&Sure")},
        QStringLiteral("input: unknown option '--yes-label'"));
    row("tip has no Cancel", tip({"--cancel-label", "&Stop"}), QStringLiteral("tip: unknown option '--cancel-label'"));
    row("form names its own buttons", form({"--ok-label", "&Sure"}), QStringLiteral("form: unknown option '--ok-label'"));

    // An option given twice: which one counts is no script's guess. --option and --button are given once for each.
    row("--title twice", msg({"--title", "A", "--title", "B"}), QStringLiteral("msg: --title is given twice (give it once)"));
    row("a flag twice", msg({"--json", "--json"}), QStringLiteral("msg: --json is given twice (give it once)"));
    // The two spellings, with a blank and with '=', count as the same option, so mixing them does
    // not get round the rule.
    row("--timeout twice", tip({"--timeout", "2", "--timeout=3"}), QStringLiteral("tip: --timeout is given twice (give it once)"));
    row("form: --message twice", form({"--message", "A", "--message", "B"}),
        QStringLiteral("form: --message is given twice (give it once)"));

    // help CMD.
    row("help for no command", {QStringLiteral("help"), QStringLiteral("ask")},
        QStringLiteral("help: unknown command 'ask' (try 'wisplet --help')"));
    row("help for two commands", {QStringLiteral("help"), QStringLiteral("msg"), QStringLiteral("tip")},
        QStringLiteral("help: unexpected argument 'tip'"));
    row("suggest with a TEXT", {QStringLiteral("suggest"), QStringLiteral("Psst")}, QStringLiteral("suggest: unexpected argument 'Psst'"));
    row("suggest: --picture empty", {QStringLiteral("suggest"), QStringLiteral("--picture=")},
        QStringLiteral("suggest: --picture: no file named"));
    row("suggest: an option of tip", {QStringLiteral("suggest"), QStringLiteral("--ok")}, QStringLiteral("suggest: unknown option '--ok'"));
    // The bounds in the message go together: 2147483 seconds are 2147483000 ms, the last whole
    // second that fits a signed 32-bit count of milliseconds (at most 2147483647). So 2147484 and
    // 2147483648ms are refused in the rows further down, and so is 0.0004, which is less than one
    // millisecond.
    row("the common options checked for tip", tip({"--timeout", "soon"}),
        QStringLiteral("tip: --timeout: 'soon' is not a time from 0.001 to 2147483 seconds (10, 2.5, or 1500ms for milliseconds)"));
    row("the common options checked for suggest", {QStringLiteral("suggest"), QStringLiteral("--window"), QStringLiteral("0")},
        QStringLiteral("suggest: --window: '0' is not a window id (decimal or 0x hex)"));
    row("the common options checked for form", form({"--exit-codes", "kdialog"}),
        QStringLiteral("form: --exit-codes: 'kdialog' is not zenity or yad"));

    // The common values.
    const auto windowLine = [](const char *value) {
        // Gives the expected line without the "wisplet: " prefix, which the rows below add; atLine
        // does the same for --at.
        return QStringLiteral("msg: --window: '%1' is not a window id (decimal or 0x hex)").arg(QString::fromUtf8(value));
    };
    // A window id is a 32-bit number other than zero. 4294967296 and 0x100000000 are both 2 to the
    // power of 32, the first value too large, once in each notation; "0x" has the prefix but no
    // digits, and "0xZZ" has no hex digits after it.
    for (const char *value : {"0", "0x0", "abc", "0x", "0xZZ", "-5", "+5", " 12", "12 ", "4294967296", "0x100000000", "1.5"})
        QTest::addRow("--window '%s'", value) << msg({"--window", value}) << QStringLiteral("wisplet: ") + windowLine(value);
    const auto atLine = [](const char *value) {
        return QStringLiteral("msg: --at: '%1' is not X,Y or X,Y,W (pixels, -32768 to 32767, W not negative)")
            .arg(QString::fromUtf8(value));
    };
    // Two or three numbers, separated by commas. 40000 and -32769 lie outside 16 bits, "1," leaves
    // the second number empty, and -3 is a fine coordinate but no width, so the third number has a
    // lower limit of its own.
    for (const char *value : {"", "100", "1,2,3,4", "x,2", "1,", "1,40000", "-32769,0", "1,2,-3", "1;2", "1,2,w"})
        QTest::addRow("--at '%s'", value) << msg({"--at", value}) << QStringLiteral("wisplet: ") + atLine(value);
    // One wording for every combination, whichever two are given and in whichever order: the third
    // row puts --pointer first and expects the same line.
    const QString exclusive = QStringLiteral("msg: --window, --at and --pointer exclude each other");
    row("--window and --at", msg({"--window", "12", "--at", "1,2"}), exclusive);
    row("--at and --pointer", msg({"--at", "1,2", "--pointer"}), exclusive);
    row("--window and --pointer", msg({"--pointer", "--window", "0x12"}), exclusive);
    row("--move-style unknown", msg({"--move-style", "follow"}),
        QStringLiteral("msg: --move-style: 'follow' is not manual, hiding or following"));
    // Seconds, a decimal, or milliseconds with "ms"; nothing a script author might mean otherwise.
    for (const char *value : {"0", "0ms", "0.0004", "-5", "abc", "", " 5", "5 ", "+5", "5s", "5m", "1.5ms", ".5", "5.",
                              "1,5", "1e3", "2147484", "2147483648ms", "99999999999", "0x10"})
        QTest::addRow("--timeout '%s'", value)
            << msg({"--timeout", value})
            << QStringLiteral("wisplet: msg: --timeout: '%1' is not a time from 0.001 to 2147483 seconds (10, 2.5, or "
                              "1500ms for milliseconds)").arg(QString::fromUtf8(value));
    row("--exit-codes unknown", msg({"--exit-codes", "kdialog"}), QStringLiteral("msg: --exit-codes: 'kdialog' is not zenity or yad"));
    row("--settings empty", msg({"--settings="}), QStringLiteral("msg: --settings: no file named"));

    // Files, read once the application runs.
    const QString missing = path(QStringLiteral("missing.json"));
    // The values of the rows from here on are well formed; what is wrong is the file. That needs
    // the paths of m_dir, so these rows are built when the data function runs, after
    // initTestCase() has filled the folder.
    QTest::newRow("--settings missing") << msg({"--settings"}) + QStringList{missing}
        << QStringLiteral("wisplet: msg: --settings: no file '%1'").arg(missing);
    // With --verbose the library's error number and text follow in brackets. The path stands in
    // the line twice, and the one arg() call fills both places because both are marked %1.
    QTest::newRow("--settings missing, verbose") << msg({"--verbose", "--settings"}) + QStringList{missing}
        << QStringLiteral("wisplet: msg: --settings: no file '%1' [53 File not found (%1)]").arg(missing);
    // --json brings the bracketed detail without --verbose. The error still goes to stderr:
    // refusals() expects stdout to be empty for this row too, so a script that reads the JSON gets
    // nothing rather than something that is not an answer.
    QTest::newRow("--settings missing, JSON") << msg({"--json", "--settings"}) + QStringList{missing}
        << QStringLiteral("wisplet: msg: --settings: no file '%1' [53 File not found (%1)]").arg(missing);
    // Comes from the source tree's test data, not from the temporary folder. What follows the path
    // in the expected line names the parser's reason and the offset, so editing that data file can
    // change the text expected here.
    const QString notJson = QStringLiteral(WISPLET_TEST_DATA "/not-json.json");
    QTest::newRow("--settings not a document") << msg({"--settings"}) + QStringList{notJson}
        << QStringLiteral("wisplet: msg: --settings: cannot load '%1': not a JSON document: illegal number at offset 1").arg(notJson);
    const QString fifo = path(QStringLiteral("fifo"));
    QTest::newRow("--settings a FIFO, never waited on") << QStringList{QStringLiteral("input"), QStringLiteral("x"), QStringLiteral("--settings"), fifo}
        << QStringLiteral("wisplet: input: --settings: cannot load '%1': %1: not a regular file").arg(fifo);
    QTest::newRow("--icon missing") << msg({"--icon"}) + QStringList{missing}
        << QStringLiteral("wisplet: msg: --icon: no file '%1'").arg(missing);
    // A folder exists, so "no file" would be wrong for it; it shares its wording with the FIFO, as
    // neither is a regular file.
    QTest::newRow("--icon a folder") << msg({"--icon"}) + QStringList{m_dir.path()}
        << QStringLiteral("wisplet: msg: --icon: '%1' is not a regular file").arg(m_dir.path());
    QTest::newRow("--icon a FIFO") << msg({"--icon"}) + QStringList{fifo}
        << QStringLiteral("wisplet: msg: --icon: '%1' is not a regular file").arg(fifo);
    const QString text = path(QStringLiteral("notes.txt"));
    // The words after the path are those of Qt's image reader, in English since the environment
    // sets no translated language.
    QTest::newRow("--icon not a picture") << msg({"--icon"}) + QStringList{text}
        << QStringLiteral("wisplet: msg: --icon: cannot read the picture '%1': Unsupported image format").arg(text);
    QTest::newRow("form: --icon missing") << form({"--icon"}) + QStringList{missing}
        << QStringLiteral("wisplet: form: --icon: no file '%1'").arg(missing);
    QTest::newRow("form: --icon not a picture") << form({"--icon"}) + QStringList{text}
        << QStringLiteral("wisplet: form: --icon: cannot read the picture '%1': Unsupported image format").arg(text);
    QTest::newRow("suggest: --picture missing") << QStringList{QStringLiteral("suggest"), QStringLiteral("--picture"), missing}
        << QStringLiteral("wisplet: suggest: --picture: no file '%1'").arg(missing);
    QTest::newRow("suggest: --picture a FIFO") << QStringList{QStringLiteral("suggest"), QStringLiteral("--picture"), fifo}
        << QStringLiteral("wisplet: suggest: --picture: '%1' is not a regular file").arg(fifo);
    QTest::newRow("suggest: --picture not a picture") << QStringList{QStringLiteral("suggest"), QStringLiteral("--picture"), text}
        << QStringLiteral("wisplet: suggest: --picture: cannot read the picture '%1': Unsupported image format").arg(text);
    QTest::newRow("tip: --settings missing") << tip({"--settings"}) + QStringList{missing}
        << QStringLiteral("wisplet: tip: --settings: no file '%1'").arg(missing);
    // Neither a file nor a name the icon theme knows.
    QTest::newRow("--icon neither a file nor a theme's") << msg({"--icon", "no-such-icon-anywhere"})
        << QStringLiteral("wisplet: msg: --icon: 'no-such-icon-anywhere' is neither a picture file nor an icon of the icon theme");
    // The argument of --icon may be a file or a name from the icon theme. A word with no path in
    // it that is neither gets a line saying so, while a full path that does not exist is reported
    // as a missing file in the rows above.
    QTest::newRow("form: --icon neither a file nor a theme's") << form({"--icon", "no-such-icon-anywhere"})
        << QStringLiteral("wisplet: form: --icon: 'no-such-icon-anywhere' is neither a picture file nor an icon of the icon theme");
}

void tst_Tool::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const Run run = runTool(arguments, m_offscreen);
    // A crash or a hang is caught first, since the status means nothing after one. The line is
    // compared before the status so that a mismatch shows what the tool said. The comparison is
    // exact: one more line on stderr, from Qt or anybody else, fails the row.
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.err, line + QLatin1Char('\n'));
    QCOMPARE(run.status, 255);
    QCOMPARE(run.out, QString());
}

void tst_Tool::helpListsEveryOptionWithItsDefault_data()
{
    // The options are written with their value's placeholder, as the help prints them, so a
    // renamed placeholder fails the test just as a missing option does.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("options");
    const QStringList common{QStringLiteral("--window XID"), QStringLiteral("--at X,Y[,W]"), QStringLiteral("--pointer"),
                             QStringLiteral("--move-style STYLE"), QStringLiteral("--timeout T"), QStringLiteral("--timeout-indicator"), QStringLiteral("--no-escape"), QStringLiteral("--modeless"),
                             QStringLiteral("--settings FILE"), QStringLiteral("--json"), QStringLiteral("--exit-codes STYLE"),
                             QStringLiteral("--verbose")};
    const QStringList msg{QStringLiteral("--title T"), QStringLiteral("--buttons SET"), QStringLiteral("--icon ICON"),
                          QStringLiteral("--width PX"), QStringLiteral("--ok-label CAPTION"), QStringLiteral("--cancel-label CAPTION"),
                          QStringLiteral("--yes-label CAPTION"), QStringLiteral("--no-label CAPTION")};
    const QStringList input{QStringLiteral("--title T"), QStringLiteral("--default TEXT"), QStringLiteral("--width PX"),
                            QStringLiteral("--ok-label CAPTION"), QStringLiteral("--cancel-label CAPTION")};
    const QStringList form{QStringLiteral("--title T"), QStringLiteral("--message M"), QStringLiteral("--option CAPTION"),
                           QStringLiteral("--button CAPTION"), QStringLiteral("--textbox"), QStringLiteral("--text TEXT"),
                           QStringLiteral("--lines N"), QStringLiteral("--comment C"), QStringLiteral("--separator"),
                           QStringLiteral("--icon ICON"), QStringLiteral("--width PX")};
    const QStringList tip{QStringLiteral("--id N"), QStringLiteral("--ok"), QStringLiteral("--checkbox CAPTION"),
                          QStringLiteral("--width PX"), QStringLiteral("--ok-label CAPTION")};
    const QStringList suggest{QStringLiteral("--id N"), QStringLiteral("--picture FILE")};
    // Some options stand in this list several times, --title T for example from msg, input and
    // form. That does no harm, because each is merely looked up, and the first entry found answers
    // for it. The rows for a single command are the ones that check that command's own entry.
    const QStringList all = msg + input + form + tip + suggest + common;
    QTest::newRow("wisplet --help") << QStringList{QStringLiteral("--help")} << all;
    QTest::newRow("wisplet -h") << QStringList{QStringLiteral("-h")} << all;
    QTest::newRow("wisplet form --help") << QStringList{QStringLiteral("form"), QStringLiteral("--help")} << form + common;
    QTest::newRow("wisplet help form") << QStringList{QStringLiteral("help"), QStringLiteral("form")} << form + common;
    QTest::newRow("wisplet help") << QStringList{QStringLiteral("help")} << all;
    QTest::newRow("wisplet tip --help") << QStringList{QStringLiteral("tip"), QStringLiteral("--help")} << tip + common;
    QTest::newRow("wisplet suggest -h") << QStringList{QStringLiteral("suggest"), QStringLiteral("-h")} << suggest + common;
    QTest::newRow("wisplet msg --help") << QStringList{QStringLiteral("msg"), QStringLiteral("--help")} << msg + common;
    QTest::newRow("wisplet input -h") << QStringList{QStringLiteral("input"), QStringLiteral("-h")} << input + common;
}

void tst_Tool::helpListsEveryOptionWithItsDefault()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, options);
    // Help needs no display.
    QProcessEnvironment environment = m_offscreen;
    // Works on a copy of the environment. With neither a platform nor a display named, a tool that
    // set up its windows before it handled --help would fail or leave a note on stderr, and the
    // two checks after the run would show it.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    const Run run = runTool(arguments, environment);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // Each option's entry: its line, and the lines that continue its description.
    QStringList entries;
    // Folds the columns back into one string per option. A line whose first character after the
    // blanks is '-' opens an entry; a line with at least 20 leading blanks continues the last one;
    // headings and other text are passed over. For a description that starts in column 24, the 24
    // blanks of its second line are enough to be joined to the option above.
    for (const QString &line : run.out.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("-")))
            entries.append(trimmed);
        else if (!entries.isEmpty() && line.startsWith(QString(20, QLatin1Char(' '))))
            entries.last() += QLatin1Char(' ') + trimmed;
    }
    for (const QString &option : options) {
        // The blank after the option keeps one name from matching the start of a longer one: "--ok
        // " does not find --ok-label, and "--textbox " does not pass for "--text TEXT ". An option
        // printed with no description has no such blank after trimming and counts as not listed.
        const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const QString &e) {
            return e.startsWith(option + QLatin1Char(' '));
        });
        QVERIFY2(entry != entries.cend(), qPrintable(option + QStringLiteral(" is not listed")));
        QVERIFY2(entry->contains(QLatin1String("default")), qPrintable(option + QStringLiteral(" has no default: ") + *entry));
    }
    // These two have no default to state, so they are looked for in the plain output and not
    // through the loop above.
    for (const char *always : {"--help, -h", "--version"})
        QVERIFY2(run.out.contains(QLatin1String(always)), always);
}

void tst_Tool::version()
{
    // The second form leaves out the text that input requires: --version is answered before a
    // missing TEXT is refused. The version is the build's own, joined to the string at compile
    // time, so a new release needs no change here.
    for (const QStringList &arguments : {QStringList{QStringLiteral("--version")},
                                         QStringList{QStringLiteral("input"), QStringLiteral("--version")}}) {
        const Run run = runTool(arguments, m_offscreen);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("wisplet " WISPLET_VERSION "\n"));
        QCOMPARE(run.err, QString());
    }
}

// Nobody answers these balloons, so each ends by its time-out. Stdout is then empty, or one JSON
// object with --json, and the status is 5, or 70 with --exit-codes yad. --json does not change the
// status and the exit style does not change the output, which the rows with both options show.
void tst_Tool::timeoutAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    const QString msgTimeout = QStringLiteral("{\"kind\":\"msg\",\"timeout\":true}\n");
    const QString inputTimeout = QStringLiteral("{\"kind\":\"input\",\"timeout\":true}\n");
    const QStringList msg{QStringLiteral("msg"), QStringLiteral("Soon gone"), QStringLiteral("--timeout"), QStringLiteral("50ms")};
    // The default text is given on purpose: on a time-out it must not be printed as if the user
    // had typed it, so the rows without --json expect an empty stdout.
    const QStringList input{QStringLiteral("input"), QStringLiteral("Soon gone"), QStringLiteral("--timeout"), QStringLiteral("50ms"),
                            QStringLiteral("--default"), QStringLiteral("typed")};
    const QStringList yad{QStringLiteral("--exit-codes"), QStringLiteral("yad")};
    const QStringList json{QStringLiteral("--json")};
    QTest::newRow("msg") << msg << QString() << 5;
    QTest::newRow("msg, yad") << msg + yad << QString() << 70;
    QTest::newRow("msg, JSON") << msg + json << msgTimeout << 5;
    QTest::newRow("msg, yad, JSON") << msg + yad + json << msgTimeout << 70;
    // Seconds as a decimal, as zenity's and yad's are: a twentieth of one.
    QTest::newRow("msg, in seconds") << QStringList{QStringLiteral("msg"), QStringLiteral("x"), QStringLiteral("--timeout"),
                                                    QStringLiteral("0.05")}
                                     << QString() << 5;
    QTest::newRow("input") << input << QString() << 5;
    QTest::newRow("input, yad") << input + yad << QString() << 70;
    QTest::newRow("input, JSON") << input + json << inputTimeout << 5;
    QTest::newRow("input, yad, JSON") << input + yad + json << inputTimeout << 70;
    // The options are taken; the answer is the same.
    QTest::newRow("msg with every option") << msg + QStringList{QStringLiteral("--title"), QStringLiteral("&Editor"),
                                                                QStringLiteral("--buttons"), QStringLiteral("yesnocancel"),
                                                                QStringLiteral("--icon"), QStringLiteral("question"),
                                                                QStringLiteral("--at"), QStringLiteral("300,200,64"),
                                                                QStringLiteral("--move-style"), QStringLiteral("hiding"),
                                                                QStringLiteral("--modeless"), QStringLiteral("--settings"),
                                                                path(QStringLiteral("settings.json")), QStringLiteral("--exit-codes"),
                                                                QStringLiteral("zenity")}
                                          << QString() << 5;
    // "--" ends the options, so the text may begin with a dash; the options, the time-out
    // included, have to stand before it.
    QTest::newRow("a TEXT with a leading dash after --")
        << QStringList{QStringLiteral("msg"), QStringLiteral("--timeout"), QStringLiteral("50ms"), QStringLiteral("--"),
                       QStringLiteral("-5 degrees")}
        << QString() << 5;
    QTest::newRow("msg with a picture file for icon") << msg + QStringList{QStringLiteral("--icon"), path(QStringLiteral("icon.png"))}
                                                     << QString() << 5;
    const QStringList form{QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Left"), QStringLiteral("--timeout"),
                           QStringLiteral("50ms")};
    // Away from the pointer, which offscreen stands at the origin: a tip or
    // the bulb that comes up under it waits for it to leave.
    const QStringList away{QStringLiteral("--at"), QStringLiteral("400,300")};
    // The point given by --at is part of the base, so each row made from tip or suggest inherits
    // it. A further --at in one of those rows would be refused as given twice.
    const QStringList tip = QStringList{QStringLiteral("tip"), QStringLiteral("Soon gone"), QStringLiteral("--checkbox"),
                                        QStringLiteral("Again"), QStringLiteral("--timeout"), QStringLiteral("50ms")} + away;
    const QStringList suggest = QStringList{QStringLiteral("suggest"), QStringLiteral("--id"), QStringLiteral("7"),
                                            QStringLiteral("--timeout"), QStringLiteral("50ms")} + away;
    // Repeats for three kinds the four combinations written out above for msg and input. The name
    // serves both as the row's label and as the value of "kind" in the expected object, so it has
    // to be the command's own name.
    for (const auto &[name, arguments] : {std::pair{"form", form}, std::pair{"tip", tip}, std::pair{"suggest", suggest}}) {
        const QString timedOut = QStringLiteral("{\"kind\":\"%1\",\"timeout\":true}\n").arg(QLatin1String(name));
        QTest::addRow("%s", name) << arguments << QString() << 5;
        QTest::addRow("%s, yad", name) << arguments + yad << QString() << 70;
        QTest::addRow("%s, JSON", name) << arguments + json << timedOut << 5;
        QTest::addRow("%s, yad, JSON", name) << arguments + yad + json << timedOut << 70;
    }
    // --option and --button are repeated here without being refused, as each one adds a choice.
    // --text and --textbox are given together, and --lines is valid because there is a text box.
    QTest::newRow("form with every option, modeless")
        << form + QStringList{QStringLiteral("--title"), QStringLiteral("&Pick"), QStringLiteral("--message"), QStringLiteral("Which?"),
                              QStringLiteral("--option"), QStringLiteral("R&ight"), QStringLiteral("--button"), QStringLiteral("&Done"),
                              QStringLiteral("--button"), QStringLiteral("&Later"), QStringLiteral("--text"), QStringLiteral("typed"),
                              QStringLiteral("--textbox"), QStringLiteral("--lines"), QStringLiteral("4"), QStringLiteral("--comment"),
                              QStringLiteral("A comment"), QStringLiteral("--separator"), QStringLiteral("--icon"),
                              QStringLiteral("information"), QStringLiteral("--modeless"), QStringLiteral("--at"),
                              QStringLiteral("300,200,64")}
        << QString() << 5;
    QTest::newRow("form with buttons only and a picture file for icon")
        << QStringList{QStringLiteral("form"), QStringLiteral("--button"), QStringLiteral("&Go"), QStringLiteral("--icon"),
                       path(QStringLiteral("icon.png")), QStringLiteral("--timeout"), QStringLiteral("50ms"),
                       QStringLiteral("--settings"), path(QStringLiteral("settings.json"))}
        << QString() << 5;
    // The id begins with a dash and is still read as the value of --id, not as an option. The base
    // tip has no button, so this is also the one row here with both a check box and an OK button.
    QTest::newRow("tip with every option")
        << tip + QStringList{QStringLiteral("--id"), QStringLiteral("-3"), QStringLiteral("--ok"), QStringLiteral("--width"),
                             QStringLiteral("260"), QStringLiteral("--move-style"), QStringLiteral("hiding")}
        << QString() << 5;
    QTest::newRow("suggest with a picture file") << suggest + QStringList{QStringLiteral("--picture"), path(QStringLiteral("icon.png"))}
                                               << QString() << 5;
    QTest::newRow("input modeless at a point") << input + QStringList{QStringLiteral("--modeless"), QStringLiteral("--at"),
                                                                      QStringLiteral("10,10"), QStringLiteral("--title"), QStringLiteral("T")}
                                               << QString() << 5;
}

void tst_Tool::timeoutAnswers()
{
    QFETCH(QStringList, arguments);
    const Run run = runTool(arguments, m_offscreen);
    QCOMPARE(run.exit, QProcess::NormalExit);
    // QTEST() compares with the named column of the current row, which is why out and status are
    // not fetched first.
    QTEST(run.out, "out");
    QTEST(run.status, "status");
    // Nothing of ours on stderr: the offscreen platform's notes aside.
    QVERIFY2(!run.err.contains(QLatin1String("wisplet: ")), qPrintable(run.err));
}

void tst_Tool::failedCallIsAnError_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");   // a pattern: the detail names what overflowed, and by how much
    // Builds a pattern for the whole of stderr from the command, the thing that did not fit and,
    // if asked for, the library's words. Fixed parts are escaped, since brackets and dots would
    // otherwise act as pattern signs. The height is left open because it depends on fonts: digits
    // in groups of three with blanks between, such as "100 000" or "1 234 567".
    const auto tooLarge = [](const char *kind, const char *what, const char *library = nullptr) {
        QString line = QLatin1Char('^')
            + QRegularExpression::escape(QStringLiteral("wisplet: %1: the balloon would be too large for the window system: %2")
                                             .arg(QLatin1String(kind), QLatin1String(what)))
            + QStringLiteral(" would be (more than )?[1-9][0-9]{0,2}( [0-9]{3})* pixels tall[;,] [^\\[\n]*");
        // Without this part the detail may not contain a '[', so a library text that slipped into
        // the plain message fails the match. With it, the bracket has to follow with the error
        // number 6 and the detail in parentheses.
        if (library)   // with the detail again after the library's words
            line += QRegularExpression::escape(QStringLiteral(" [%1 (").arg(QLatin1String(library))) + QStringLiteral(".*\\)\\]");
        // The pattern runs from the start of the text to a final line feed, and neither the detail
        // nor the part in brackets can cross a line end, so further lines before or after the
        // error are not accepted.
        return line + QStringLiteral("\n$");
    };
    QTest::newRow("msg") << QStringLiteral("msg") << tooLarge("msg", "the message balloon");
    QTest::newRow("input") << QStringLiteral("input") << tooLarge("input", "the message balloon");
    // These return before their balloon ends: a failed call is not waited on.
    QTest::newRow("tip") << QStringLiteral("tip") << tooLarge("tip", "the tip");
    QTest::newRow("form") << QStringLiteral("form") << tooLarge("form", "the form");
    // The command column may carry options as well; the test splits it at the blanks, so an
    // argument that contains a blank cannot be given here.
    QTest::newRow("modeless form") << QStringLiteral("form --modeless") << tooLarge("form", "the form");
    // The library's own words only when asked for.
    QTest::newRow("msg, verbose") << QStringLiteral("msg --verbose")
                                  << tooLarge("msg", "the message balloon", "Error [MsgBalloon()]: 6 Overflow");
    QTest::newRow("form, JSON") << QStringLiteral("form --json") << tooLarge("form", "the form", "Error [Show]: 6 Overflow");
}

void tst_Tool::failedCallIsAnError()
{
    QFETCH(QString, command);
    // A title so long that the balloon would be taller than 16 bits can shape: the call fails
    // (a prompt that long scrolls inside a balloon capped to the screen).
    const QString tall = QStringLiteral("word ").repeated(20000);
    // The first word decides below how the balloon is made too tall; words after it stay in the
    // list as options of the run.
    QStringList arguments = command.split(QLatin1Char(' '));
    // Message and input balloons cap a tall prompt to the screen, their title
    // still overflows; so do a tip's check box caption (a tip's text scrolls
    // too) and a form's options past 16 bits (its texts scroll, however tall).
    if (arguments.first() == QLatin1String("form")) {
        // 2000 options pass the 16-bit limit of 32767 as soon as each takes 17 pixels, since 2000
        // x 17 = 34000.
        for (int i = 0; i < 2000; ++i)
            arguments << QStringLiteral("--option") << QStringLiteral("&Go");
    } else if (arguments.first() == QLatin1String("tip")) {
        // The text stays short and the check box caption is the long one, 20000 times five
        // characters, because a tip's text would scroll instead of failing.
        arguments << QStringLiteral("Tip") << QStringLiteral("--checkbox") << tall;
    } else {
        arguments << QStringLiteral("Prompt") << QStringLiteral("--title") << tall;
    }
    // The 60 is in seconds and equals the limit of runTool(). If the balloon came up after all,
    // the run would end with a time-out status or be killed, and the checks below fail for both; a
    // call that fails as expected returns long before.
    const Run run = runTool(arguments + QStringList{QStringLiteral("--timeout"), QStringLiteral("60")}, m_offscreen);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QFETCH(QString, line);
    QVERIFY2(QRegularExpression(line).match(run.err).hasMatch(), qPrintable(run.err));
    QCOMPARE(run.status, 255);
    QCOMPARE(run.out, QString());
}

void tst_Tool::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("line");
    // The same line is expected for two rows: a Wayland session by itself does not count as a
    // display, so naming one must not change the message.
    const QString unset = QStringLiteral("no display: DISPLAY is not set (wisplet needs an X11 or XWayland display)");
    QTest::newRow("no display at all") << QString() << QString() << unset;
    // On Wayland the tool takes XWayland; without it there is no display.
    QTest::newRow("Wayland without XWayland") << QString() << QStringLiteral("wayland-wisplet-test") << unset;
    // An X server on this machine keeps its socket under this folder with the display number in
    // the name. The loop takes the first number from 4242 on without such an entry, so the row
    // does not reach a server that happens to run.
    int number = 4242;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    const QString nobody = QStringLiteral(":%1").arg(number);
    QTest::newRow("a display no server answers")
        << nobody << QString() << QStringLiteral("cannot open the X display '%1' (no X server answers there)").arg(nobody);
}

void tst_Tool::noDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, line);
    QProcessEnvironment environment = withoutDisplay(m_offscreen);
    // An empty column means the variable is absent, not set to an empty text. withoutDisplay() has
    // removed both before, so the tool sees exactly what the row names.
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    // The expected line carries no command name, unlike the refusals of a command's own arguments,
    // so one line holds for the three commands. The exit kind is compared first because Qt by
    // itself aborts the process when it cannot load a platform.
    for (const char *command : {"msg", "input", "tip"}) {
        const Run run = runTool({QString::fromLatin1(command), QStringLiteral("Anyone?")}, environment);
        QCOMPARE(run.exit, QProcess::NormalExit);   // no abort, no crash
        QCOMPARE(run.err, QStringLiteral("wisplet: ") + line + QLatin1Char('\n'));
        QCOMPARE(run.status, 255);
        QCOMPARE(run.out, QString());
    }
}

// These runs go through a shell because they close or redirect descriptors, which runTool() cannot
// do. The script gets the tool's path as $0, and err holds just the lines the tool itself writes.
void tst_Tool::streams_data()
{
    QTest::addColumn<QString>("script");   // run by sh with the tool as $0
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    const QString json = QStringLiteral("{\"kind\":\"msg\",\"timeout\":true}\n");
    // Closed descriptors are opened on /dev/null: nothing of the run lands where another file went.
    QTest::newRow("stdout closed") << QStringLiteral("\"$0\" msg x --timeout 50ms --json >&-") << QByteArray() << QString()
                                   << QString() << 5;
    // With stdout and stderr closed nothing of the tool's can be seen, so the shell writes its
    // status to descriptor 3, which streams() has opened as a copy of the real stdout. Hence "5"
    // appears as output, and the row's status is 0, that of echo.
    QTest::newRow("stdin, stdout and stderr closed")
        << QStringLiteral("\"$0\" msg - --timeout 50ms --json <&- >&- 2>&-; echo $? >&3") << QByteArray() << QStringLiteral("5\n")
        << QString() << 0;
    // "never" is not a time, so the call is refused. The line has nowhere to go, and the status
    // 255 alone has to tell the script.
    QTest::newRow("stderr closed, a refusal") << QStringLiteral("\"$0\" msg x --timeout never 2>&-") << QByteArray() << QString()
                                              << QString() << 255;
    // An answer that cannot be written: one line, and the answer's status.
    QTest::newRow("stdout full") << QStringLiteral("\"$0\" msg x --timeout 50ms --json >/dev/full") << QByteArray() << QString()
                                 << QStringLiteral("wisplet: cannot write the answer to standard output: No space left on device\n")
                                 << 5;
    // The reader ends at once, so the write fails. A pipeline returns the status of its last
    // command, here 0, so the tool's own is taken from PIPESTATUS, an array that bash provides.
    // Status 5 together with the error line shows that the tool was not ended by the broken pipe
    // signal, which the shell would report as 141.
    QTest::newRow("stdout a pipe nobody reads")
        << QStringLiteral("\"$0\" msg x --timeout 50ms --json | exit 0; exit \"${PIPESTATUS[0]}\"") << QByteArray() << QString()
        << QStringLiteral("wisplet: cannot write the answer to standard output: Broken pipe\n") << 5;
    // "-" reads the text from standard input.
    QTest::newRow("msg -") << QStringLiteral("exec \"$0\" msg - --timeout 50ms --json") << QByteArray("Tom & Jerry\n") << json
                           << QString() << 5;
    // The text spans two lines and has no line feed at its end, so the end of the input has to end
    // it. exec replaces the shell with the tool, and the status the test reads is then the tool's
    // without a detour.
    QTest::newRow("form --message -")
        << QStringLiteral("exec \"$0\" form --message - --option \"&Go\" --timeout 50ms") << QByteArray("Which way?\nNorth.")
        << QString() << QString() << 5;
    // The byte E9 opens a three-byte sequence in UTF-8, and a line feed cannot continue it. The
    // text is refused rather than shown with replacement characters, before a balloon comes up.
    QTest::newRow("stdin not UTF-8") << QStringLiteral("exec \"$0\" tip - --timeout 50ms") << QByteArray("caf\xe9\n") << QString()
                                     << QStringLiteral("wisplet: tip: the text on standard input is not UTF-8\n") << 255;
    // Neither byte can occur in UTF-8 anywhere. The same line is expected as for a TEXT of "-", so
    // the message speaks of standard input and not of --message.
    QTest::newRow("form --message - not UTF-8")
        << QStringLiteral("exec \"$0\" form --message - --option \"&Go\" --timeout 50ms") << QByteArray("\xff\xfe")
        << QString() << QStringLiteral("wisplet: form: the text on standard input is not UTF-8\n") << 255;
    // Only "-" alone: a text that starts with one is a text.
    QTest::newRow("a text '--'") << QStringLiteral("exec \"$0\" msg --timeout 50ms -- --") << QByteArray("\xff") << QString()
                                 << QString() << 5;
}

void tst_Tool::streams()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, input);
    QProcess process;
    process.setProcessEnvironment(m_offscreen);
    // Descriptor 3 tells what a run with all three closed returned.
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("exec 3>&1; ") + script, QStringLiteral(WISPLET_TOOL)});
    // Without a running shell the write below would have nobody to go to, and the later failure
    // would say less about the cause.
    QVERIFY(process.waitForStarted());
    process.write(input);
    // Closing the channel gives the tool the end of its input. A run that reads its text with "-"
    // would otherwise wait for more until the limit below is reached.
    process.closeWriteChannel();
    QVERIFY2(process.waitForFinished(60000), "did not end");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QTEST(QString::fromUtf8(process.readAllStandardOutput()), "out");
    QStringList lines;
    // Keeps just the lines that begin with the tool's prefix, as the platform may add notes of its
    // own. The split has removed the line feeds, so each kept line gets one back and can be
    // compared with the full text in the row.
    for (const QString &line : QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("wisplet: ")))
            lines.append(line + QLatin1Char('\n'));
    }
    QTEST(lines.join(QString()), "err");
    QTEST(process.exitCode(), "status");
}

namespace {
// The long options named at the start of each entry of a --help section.
QSet<QString> helpOptions(const QString &section)
{
    // Takes the first long option of an indented line, so one named in the middle of a description
    // is not counted. The name ends at the first character that is neither a small letter nor a
    // dash: "--window XID" gives "--window".
    static const QRegularExpression entry(QStringLiteral("^\\s+(--[a-z-]+)"), QRegularExpression::MultilineOption);
    QSet<QString> names;
    for (auto it = entry.globalMatch(section); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// Every long option a part of the man page's source names.
QSet<QString> manOptions(const QString &source)
{
    // The page's source writes each dash as a backslash and a dash. The pattern finds two of these
    // followed by the words of the name, and the replacement turns the ones inside the name back
    // into plain dashes, so \-\-move\-style becomes --move-style and can be compared with the
    // help.
    static const QRegularExpression option(QStringLiteral("\\\\-\\\\-([a-z]+(?:\\\\-[a-z]+)*)"));
    QSet<QString> names;
    for (auto it = option.globalMatch(source); it.hasNext();)
        names.insert(QStringLiteral("--") + it.next().captured(1).replace(QLatin1String("\\-"), QLatin1String("-")));
    return names;
}

// Returns what lies between the first from and the next to after it, without either. With no from
// the result is empty; with no to it runs to the end of the text. For "abXcdYef" between "X" and
// "Y", start is 2 and end is 5, so 5 - 2 - 1 = 2 characters are taken: "cd".
QString between(const QString &text, const QString &from, const QString &to)
{
    const qsizetype start = text.indexOf(from);
    if (start < 0)
        return QString();
    const qsizetype end = text.indexOf(to, start + from.size());
    return text.mid(start + from.size(), end < 0 ? -1 : end - start - from.size());
}
} // namespace

void tst_Tool::manPageMatchesHelp_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"msg", "input", "form", "tip", "suggest"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

// Compares sets of option names in three places of the page: the command's synopsis, its part of
// COMMANDS and COMMON OPTIONS. A new option of a command therefore has to be added to the first
// two, and a new common one to the last. Wording and defaults are not compared.
void tst_Tool::manPageMatchesHelp()
{
    QFETCH(QString, command);
    QFile file(QStringLiteral(WISPLET_MAN_PAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString man = QString::fromUtf8(file.readAll());
    // The help is asked for in the English environment because the sections are found by their
    // English headings. In another language between() would find no heading and return an empty
    // text.
    const Run help = runTool({QStringLiteral("help"), command}, m_offscreen);
    QCOMPARE(help.status, 0);
    const QString everyCommand = QStringLiteral("Options of every command:");
    // The command's own options: its synopsis in the man page lists each, and nothing else.
    const QSet<QString> own = helpOptions(between(help.out, QStringLiteral("\nOptions:\n"), everyCommand));
    // The command's synopsis starts at its own .B line and ends at the next .br, so each synopsis
    // needs that macro after it. Otherwise the text would run on into the next command's options
    // and the sets would differ.
    const QSet<QString> synopsis = manOptions(between(man, QStringLiteral(".B wisplet %1\n").arg(command), QStringLiteral(".br")));
    QCOMPARE(synopsis, own);
    // Its own part of COMMANDS describes each (and may name others, as --settings for a default).
    const QString commands = between(man, QStringLiteral(".SH COMMANDS"), QStringLiteral(".SH COMMON OPTIONS"));
    // A command with arguments in its heading is set with .BI, one without with a plain .B, so
    // both forms are tried. The line feed in front ties the match to the start of a line, so a
    // command merely mentioned in the text is not taken for its heading.
    qsizetype start = commands.indexOf(QStringLiteral("\n.BI \"%1 \"").arg(command));
    if (start < 0)
        start = commands.indexOf(QStringLiteral("\n.B %1\n").arg(command));
    QVERIFY2(start >= 0, "the command has no part of its own");
    // Reads from the first .RS after the heading to the first .RE. An indented block nested in a
    // description would end the part early, and options described after it would be reported as
    // missing.
    const QSet<QString> described = manOptions(between(commands.mid(start), QStringLiteral(".RS"), QStringLiteral(".RE")));
    for (const QString &option : own)
        QVERIFY2(described.contains(option), qPrintable(option + QStringLiteral(" is not described")));
    // The common ones: COMMON OPTIONS describes each, and nothing else.
    const QSet<QString> common = helpOptions(help.out.mid(help.out.indexOf(everyCommand)));
    // Compared in both directions, unlike the descriptions above: a common option missing from the
    // page fails, and so does one that the page names there but the help does not.
    QCOMPARE(manOptions(between(man, QStringLiteral(".SH COMMON OPTIONS"), QStringLiteral(".SH ANSWERS"))), common);
}

void tst_Tool::helpInGerman_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The first line of the German output with its line feed, so the test also sees that nothing
    // is printed before it.
    QTest::addColumn<QString>("usage");
    QTest::newRow("wisplet --help") << QStringList{QStringLiteral("--help")} << QStringLiteral("Aufruf: wisplet BEFEHL [OPTIONEN]\n");
    QTest::newRow("wisplet help msg") << QStringList{QStringLiteral("help"), QStringLiteral("msg")}
                                      << QStringLiteral("Aufruf: wisplet msg TEXT [OPTIONEN]\n");
    QTest::newRow("wisplet form -h") << QStringList{QStringLiteral("form"), QStringLiteral("-h")}
                                     << QStringLiteral("Aufruf: wisplet form [OPTIONEN]\n");
}

void tst_Tool::helpInGerman()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    // The English run is there for comparison: the option names in both outputs have to be the
    // same set, although the text around them differs.
    const Run english = runTool(arguments, m_offscreen);
    const Run german = runTool(arguments, m_german);
    QCOMPARE(german.status, 0);
    QCOMPARE(german.err, QString());
    QVERIFY2(german.out.startsWith(usage), qPrintable(german.out));
    // A heading, an option of every command as the columns lay it out, and the answers.
    for (const QString &line : {QStringLiteral("Optionen aller Befehle:"),
                                QStringLiteral("  --json").leftJustified(24)
                                    + QStringLiteral("die Antwort als ein JSON-Objekt ausgeben (Vorgabe:\n")
                                    + QString(24, QLatin1Char(' ')) + QStringLiteral("einfacher Text)"),
                                QStringLiteral("  --help, -h").leftJustified(24) + QStringLiteral("diese Hilfe anzeigen"),
                                QStringLiteral("Die Antwort geht nach stdout (oder als ein JSON-Objekt mit --json): die")})
        QVERIFY2(german.out.contains(QLatin1Char('\n') + line + QLatin1Char('\n')), qPrintable(line));
    // Every option's description says its default: in German, each of them.
    QVERIFY2(!german.out.contains(QLatin1String("(default")), qPrintable(german.out));
    // What a script writes stays as it is: the option and value names.
    QCOMPARE(helpOptions(german.out), helpOptions(english.out));
    // Two empty sets are equal too. This keeps the comparison above from passing when the pattern
    // finds no option in either output.
    QVERIFY(!helpOptions(german.out).isEmpty());
}

void tst_Tool::refusalsInGerman_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");   // "" for none, else DISPLAY for the xcb platform; the offscreen one without
    QTest::addColumn<QString>("line");
    // Doubles as the value for QT_QPA_PLATFORM and as the mark by which refusalsInGerman() tells
    // such a row from one with an X display's name.
    const QString offscreen = QStringLiteral("offscreen");
    const QStringList msg{QStringLiteral("msg"), QStringLiteral("Hallo")};
    // Before any display: the tool's words and Qt's parser's.
    QTest::newRow("no arguments") << QStringList() << offscreen << QStringLiteral("kein Befehl angegeben (siehe 'wisplet --help')");
    QTest::newRow("unknown option") << msg + QStringList{QStringLiteral("--colour"), QStringLiteral("red")} << offscreen
                                    << QStringLiteral("msg: unbekannte Option '--colour'");
    QTest::newRow("a value missing, in Qt's words") << msg + QStringList{QStringLiteral("--title")} << offscreen
                                                    << QStringLiteral("msg: nach '--title' fehlt der Wert");
    // The list of names stays as the user has to type it, and so does the quoted value; the words
    // around them are German.
    QTest::newRow("--buttons unknown, the names as given")
        << msg + QStringList{QStringLiteral("--buttons"), QStringLiteral("maybe")} << offscreen
        << QStringLiteral("msg: --buttons: 'maybe' ist keines von ok, okcancel, abortretryignore, yesnocancel, yesno, retrycancel");
    // The numbers keep their decimal point in the German text as well, since that is the form
    // --timeout accepts: "1,5" is refused in refusals_data().
    QTest::newRow("a common option") << QStringList{QStringLiteral("tip"), QStringLiteral("x"), QStringLiteral("--timeout"),
                                                    QStringLiteral("bald")}
                                     << offscreen
                                     << QStringLiteral("tip: --timeout: 'bald' ist keine Zeit von 0.001 bis 2147483 Sekunden (10, "
                                                       "2.5 oder 1500ms für Millisekunden)");
    QTest::newRow("no display") << msg << QString()
                                << QStringLiteral("keine Anzeige: DISPLAY ist nicht gesetzt (wisplet braucht eine X11- oder "
                                                  "XWayland-Anzeige)");
    // While the display's application starts, and once it runs.
    int number = 4242;
    // Looks for a display number without a socket, as in noDisplay_data(), so that no running
    // server answers.
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    const QString nobody = QStringLiteral(":%1").arg(number);
    QTest::newRow("a display no server answers")
        << msg << nobody << QStringLiteral("die X-Anzeige '%1' kann nicht geöffnet werden (dort antwortet kein X-Server)").arg(nobody);
    const QString missing = path(QStringLiteral("fehlt.json"));
    QTest::newRow("--settings missing") << msg + QStringList{QStringLiteral("--settings"), missing} << offscreen
                                        << QStringLiteral("msg: --settings: keine Datei '%1'").arg(missing);
}

void tst_Tool::refusalsInGerman()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, line);
    // Starts from the German environment with no platform and no display, then adds at most one of
    // them. An empty column adds neither, which is the row for a missing display.
    QProcessEnvironment environment = withoutDisplay(m_german);
    if (display == QLatin1String("offscreen"))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), display);
    else if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    const Run run = runTool(arguments, environment);
    QCOMPARE(run.exit, QProcess::NormalExit);
    // The prefix and the status are the same as in English; only the words after the prefix are
    // translated. The output was decoded from UTF-8, so the umlauts in the expected lines also
    // check the encoding.
    QCOMPARE(run.err, QStringLiteral("wisplet: ") + line + QLatin1Char('\n'));
    QCOMPARE(run.status, 255);
    QCOMPARE(run.out, QString());
}

void tst_Tool::answersNotTranslated_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Goes at the end of each balloon row: the run ends by itself and leaves a JSON object to
    // compare. The --version row does without it, as it opens no balloon.
    const QStringList soon{QStringLiteral("--timeout"), QStringLiteral("50ms"), QStringLiteral("--json")};
    QTest::newRow("msg") << QStringList{QStringLiteral("msg"), QStringLiteral("Hallo")} + soon;
    QTest::newRow("input, yad") << QStringList{QStringLiteral("input"), QStringLiteral("Name?"), QStringLiteral("--exit-codes"),
                                               QStringLiteral("yad")} + soon;
    QTest::newRow("form") << QStringList{QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Links")} + soon;
    // Away from the pointer, which offscreen stands at the origin: a tip under it waits for it to leave.
    QTest::newRow("tip") << QStringList{QStringLiteral("tip"), QStringLiteral("Wussten Sie?"), QStringLiteral("--checkbox"),
                                        QStringLiteral("Nicht mehr"), QStringLiteral("--at"), QStringLiteral("400,300")} + soon;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
}

void tst_Tool::answersNotTranslated()
{
    QFETCH(QStringList, arguments);
    // What scripts parse: the JSON keys and values, the version line, the exit status.
    const Run english = runTool(arguments, m_offscreen);
    const Run german = runTool(arguments, m_german);
    // Without this, two runs that failed alike would have equal, empty outputs and the same
    // status, and the comparisons below would pass on them.
    QVERIFY(!english.out.isEmpty());
    QCOMPARE(german.out, english.out);
    QCOMPARE(german.status, english.status);
    // A failure in the German run alone would show here in its own words. Lines without the tool's
    // prefix are left out of account, as in timeoutAnswers().
    QVERIFY2(!german.err.contains(QLatin1String("wisplet: ")), qPrintable(german.err));
}

QTEST_MAIN(tst_Tool)
#include "tst_tool.moc"
