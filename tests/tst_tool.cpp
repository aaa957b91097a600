// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The wisplet tool as a process: its command line, each refusal with its
// exact line and exit 255, --help and --version, the time-out answers, and
// no display. Answering a balloon takes a user's keys: tests/onscreen/tst_toolonscreen.

#include "TestSupport.h"

#include <Wisplet/PropertyBag.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
struct Run {
    int status = -1;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    QString out;
    QString err;
};

// The whole run, to its end: every run here ends by itself.
Run runTool(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WISPLET_TOOL), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("(did not end)");
        return run;
    }
    run.status = process.exitCode();
    run.exit = process.exitStatus();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
} // namespace

class tst_Tool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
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

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QProcessEnvironment m_offscreen;
};

void tst_Tool::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_Tool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_offscreen = QProcessEnvironment::systemEnvironment();
    m_offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A runtime folder of its own, so Qt has no note of a missing one for stderr.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("runtime")));
    QVERIFY(QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ExeOwner));
    m_offscreen.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));

    QFile text(path(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600) == 0);
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path(QStringLiteral("icon.png"))));
    Wisplet::PropertyBag settings;
    settings.WriteProperty(QStringLiteral("BalloonWidth"), 320);
    settings.saveToFile(path(QStringLiteral("settings.json")));
}

void tst_Tool::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Tool::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    const auto msg = [](std::initializer_list<const char *> rest) {
        QStringList arguments{QStringLiteral("msg"), QStringLiteral("Hello")};
        for (const char *a : rest)
            arguments.append(QString::fromUtf8(a));
        return arguments;
    };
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
    row("input without TEXT", {QStringLiteral("input"), QStringLiteral("--json")}, QStringLiteral("input: missing TEXT"));
    row("a second TEXT", msg({"World"}), QStringLiteral("msg: unexpected argument 'World'"));
    row("unknown option", msg({"--colour", "red"}), QStringLiteral("msg: unknown option '--colour'"));
    row("unknown short option", msg({"-q"}), QStringLiteral("msg: unknown option '-q'"));
    row("a TEXT with a leading dash, without --", {QStringLiteral("msg"), QStringLiteral("-5 degrees")},
        QStringLiteral("msg: unknown option '-5 degrees'"));
    row("an unknown option with a value", msg({"--colour=red"}), QStringLiteral("msg: unknown option '--colour'"));
    row("a long option with one dash", msg({"-colour"}), QStringLiteral("msg: unknown option '-colour'"));
    row("an option of msg given to input", {QStringLiteral("input"), QStringLiteral("x"), QStringLiteral("--buttons"), QStringLiteral("yesno")},
        QStringLiteral("input: unknown option '--buttons'"));
    row("an option of input given to msg", msg({"--default", "x"}), QStringLiteral("msg: unknown option '--default'"));
    row("a value missing", msg({"--title"}), QStringLiteral("msg: missing value after '--title'"));
    row("a value to a flag", msg({"--json=yes"}), QStringLiteral("msg: unexpected value after '--json'"));

    // msg's own values.
    const QString sets = QStringLiteral("ok, okcancel, abortretryignore, yesnocancel, yesno, retrycancel");
    row("--buttons unknown", msg({"--buttons", "maybe"}), QStringLiteral("msg: --buttons: 'maybe' is not one of ") + sets);
    row("--buttons in capitals", msg({"--buttons", "YesNo"}), QStringLiteral("msg: --buttons: 'YesNo' is not one of ") + sets);
    row("--buttons empty", msg({"--buttons="}), QStringLiteral("msg: --buttons: '' is not one of ") + sets);
    row("--icon empty", msg({"--icon="}), QStringLiteral("msg: --icon: no icon named"));

    // form's own values.
    const auto form = [](std::initializer_list<const char *> rest) {
        QStringList arguments{QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Left")};
        for (const char *a : rest)
            arguments.append(QString::fromUtf8(a));
        return arguments;
    };
    row("form with nothing to choose", {QStringLiteral("form"), QStringLiteral("--message"), QStringLiteral("Hi"), QStringLiteral("--textbox")},
        QStringLiteral("form: give at least one --option or --button"));
    row("form with a TEXT", form({"Hello"}), QStringLiteral("form: unexpected argument 'Hello'"));
    row("form: a fifth button", form({"--button", "1", "--button", "2", "--button", "3", "--button", "4", "--button", "5"}),
        QStringLiteral("form: --button: at most 4 buttons, not 5"));
    row("form: --option without a value", {QStringLiteral("form"), QStringLiteral("--option")},
        QStringLiteral("form: missing value after '--option'"));
    row("form: --textbox with a value", form({"--textbox=yes"}), QStringLiteral("form: unexpected value after '--textbox'"));
    row("form: --separator with a value", form({"--separator=1"}), QStringLiteral("form: unexpected value after '--separator'"));
    for (const char *value : {"0", "-1", "two", "1.5", "", " 3", "+3", "32768"})
        QTest::addRow("form: --lines '%s'", value)
            << form({"--textbox", "--lines", value})
            << QStringLiteral("wisplet: form: --lines: '%1' is not a number of lines from 1 to 32767").arg(QString::fromUtf8(value));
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
    row("tip without TEXT", {QStringLiteral("tip"), QStringLiteral("--ok")}, QStringLiteral("tip: missing TEXT"));
    row("tip with a second TEXT", tip({"More"}), QStringLiteral("tip: unexpected argument 'More'"));
    row("tip: --ok with a value", tip({"--ok=yes"}), QStringLiteral("tip: unexpected value after '--ok'"));
    row("tip: --checkbox empty", tip({"--checkbox="}), QStringLiteral("tip: --checkbox: no caption given"));
    row("tip: an option of form", tip({"--button", "OK"}), QStringLiteral("tip: unknown option '--button'"));
    for (const char *value : {"", "x", "1.5", "32768", "-32769", " 1", "+1", "0x10"}) {
        const QString line = QStringLiteral(": --id: '%1' is not a number from -32768 to 32767").arg(QString::fromUtf8(value));
        QTest::addRow("tip: --id '%s'", value) << tip({"--id", value}) << QStringLiteral("wisplet: tip") + line;
        QTest::addRow("suggest: --id '%s'", value)
            << QStringList{QStringLiteral("suggest"), QStringLiteral("--id"), QString::fromUtf8(value)}
            << QStringLiteral("wisplet: suggest") + line;
    }
    for (const char *value : {"0", "-5", "wide", "", "32768", "+5", "12px"})
        QTest::addRow("tip: --width '%s'", value)
            << tip({"--width", value})
            << QStringLiteral("wisplet: tip: --width: '%1' is not a width in pixels from 1 to 32767").arg(QString::fromUtf8(value));
    row("suggest with a TEXT", {QStringLiteral("suggest"), QStringLiteral("Psst")}, QStringLiteral("suggest: unexpected argument 'Psst'"));
    row("suggest: --picture empty", {QStringLiteral("suggest"), QStringLiteral("--picture=")},
        QStringLiteral("suggest: --picture: no file named"));
    row("suggest: an option of tip", {QStringLiteral("suggest"), QStringLiteral("--ok")}, QStringLiteral("suggest: unknown option '--ok'"));
    row("the common options checked for tip", tip({"--timeout", "soon"}),
        QStringLiteral("tip: --timeout: 'soon' is not a positive number of milliseconds"));
    row("the common options checked for suggest", {QStringLiteral("suggest"), QStringLiteral("--window"), QStringLiteral("0")},
        QStringLiteral("suggest: --window: '0' is not a window id (decimal or 0x hex)"));
    row("the common options checked for form", form({"--exit-codes", "kdialog"}),
        QStringLiteral("form: --exit-codes: 'kdialog' is not zenity or yad"));

    // The common values.
    const auto windowLine = [](const char *value) {
        return QStringLiteral("msg: --window: '%1' is not a window id (decimal or 0x hex)").arg(QString::fromUtf8(value));
    };
    for (const char *value : {"0", "0x0", "abc", "0x", "0xZZ", "-5", "+5", " 12", "12 ", "4294967296", "0x100000000", "1.5"})
        QTest::addRow("--window '%s'", value) << msg({"--window", value}) << QStringLiteral("wisplet: ") + windowLine(value);
    const auto atLine = [](const char *value) {
        return QStringLiteral("msg: --at: '%1' is not X,Y or X,Y,W (pixels, -32768 to 32767, W not negative)")
            .arg(QString::fromUtf8(value));
    };
    for (const char *value : {"", "100", "1,2,3,4", "x,2", "1,", "1,40000", "-32769,0", "1,2,-3", "1;2", "1,2,w"})
        QTest::addRow("--at '%s'", value) << msg({"--at", value}) << QStringLiteral("wisplet: ") + atLine(value);
    const QString exclusive = QStringLiteral("msg: --window, --at and --pointer exclude each other");
    row("--window and --at", msg({"--window", "12", "--at", "1,2"}), exclusive);
    row("--at and --pointer", msg({"--at", "1,2", "--pointer"}), exclusive);
    row("--window and --pointer", msg({"--pointer", "--window", "0x12"}), exclusive);
    row("--move-style unknown", msg({"--move-style", "follow"}),
        QStringLiteral("msg: --move-style: 'follow' is not manual, hiding or following"));
    for (const char *value : {"0", "-5", "abc", "1.5", "", " 5", "+5", "99999999999"})
        QTest::addRow("--timeout '%s'", value)
            << msg({"--timeout", value})
            << QStringLiteral("wisplet: msg: --timeout: '%1' is not a positive number of milliseconds").arg(QString::fromUtf8(value));
    row("--exit-codes unknown", msg({"--exit-codes", "kdialog"}), QStringLiteral("msg: --exit-codes: 'kdialog' is not zenity or yad"));
    row("--settings empty", msg({"--settings="}), QStringLiteral("msg: --settings: no file named"));

    // Files, read once the application runs.
    const QString missing = path(QStringLiteral("missing.json"));
    QTest::newRow("--settings missing") << msg({"--settings"}) + QStringList{missing}
        << QStringLiteral("wisplet: msg: --settings: cannot load '%1': 53 File not found (%1)").arg(missing);
    const QString notJson = QStringLiteral(WISPLET_TEST_DATA "/not-json.json");
    QTest::newRow("--settings not a document") << msg({"--settings"}) + QStringList{notJson}
        << QStringLiteral("wisplet: msg: --settings: cannot load '%1': 380 Invalid property value "
                          "(not a JSON document: illegal number at offset 1)").arg(notJson);
    const QString fifo = path(QStringLiteral("fifo"));
    QTest::newRow("--settings a FIFO, never waited on") << QStringList{QStringLiteral("input"), QStringLiteral("x"), QStringLiteral("--settings"), fifo}
        << QStringLiteral("wisplet: input: --settings: cannot load '%1': 75 Path/File access error (%1: not a regular file)").arg(fifo);
    QTest::newRow("--icon missing") << msg({"--icon"}) + QStringList{missing}
        << QStringLiteral("wisplet: msg: --icon: no file '%1'").arg(missing);
    QTest::newRow("--icon a folder") << msg({"--icon"}) + QStringList{m_dir.path()}
        << QStringLiteral("wisplet: msg: --icon: '%1' is not a regular file").arg(m_dir.path());
    QTest::newRow("--icon a FIFO") << msg({"--icon"}) + QStringList{fifo}
        << QStringLiteral("wisplet: msg: --icon: '%1' is not a regular file").arg(fifo);
    const QString text = path(QStringLiteral("notes.txt"));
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
        << QStringLiteral("wisplet: tip: --settings: cannot load '%1': 53 File not found (%1)").arg(missing);
}

void tst_Tool::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const Run run = runTool(arguments, m_offscreen);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.err, line + QLatin1Char('\n'));
    QCOMPARE(run.status, 255);
    QCOMPARE(run.out, QString());
}

void tst_Tool::helpListsEveryOptionWithItsDefault_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("options");
    const QStringList common{QStringLiteral("--window XID"), QStringLiteral("--at X,Y[,W]"), QStringLiteral("--pointer"),
                             QStringLiteral("--move-style STYLE"), QStringLiteral("--timeout MS"), QStringLiteral("--modeless"),
                             QStringLiteral("--settings FILE"), QStringLiteral("--json"), QStringLiteral("--exit-codes STYLE")};
    const QStringList msg{QStringLiteral("--title T"), QStringLiteral("--buttons SET"), QStringLiteral("--icon ICON")};
    const QStringList input{QStringLiteral("--title T"), QStringLiteral("--default TEXT")};
    const QStringList form{QStringLiteral("--title T"), QStringLiteral("--message M"), QStringLiteral("--option CAPTION"),
                           QStringLiteral("--button CAPTION"), QStringLiteral("--textbox"), QStringLiteral("--text TEXT"),
                           QStringLiteral("--lines N"), QStringLiteral("--comment C"), QStringLiteral("--separator"),
                           QStringLiteral("--icon ICON")};
    const QStringList tip{QStringLiteral("--id N"), QStringLiteral("--ok"), QStringLiteral("--checkbox CAPTION"),
                          QStringLiteral("--width PX")};
    const QStringList suggest{QStringLiteral("--id N"), QStringLiteral("--picture FILE")};
    const QStringList all = msg + input + form + tip + suggest + common;
    QTest::newRow("wisplet --help") << QStringList{QStringLiteral("--help")} << all;
    QTest::newRow("wisplet -h") << QStringList{QStringLiteral("-h")} << all;
    QTest::newRow("wisplet form --help") << QStringList{QStringLiteral("form"), QStringLiteral("--help")} << form + common;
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
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    const Run run = runTool(arguments, environment);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // Each option's entry: its line, and the lines that continue its description.
    QStringList entries;
    for (const QString &line : run.out.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("-")))
            entries.append(trimmed);
        else if (!entries.isEmpty() && line.startsWith(QString(20, QLatin1Char(' '))))
            entries.last() += QLatin1Char(' ') + trimmed;
    }
    for (const QString &option : options) {
        const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const QString &e) {
            return e.startsWith(option + QLatin1Char(' '));
        });
        QVERIFY2(entry != entries.cend(), qPrintable(option + QStringLiteral(" is not listed")));
        QVERIFY2(entry->contains(QLatin1String("default")), qPrintable(option + QStringLiteral(" has no default: ") + *entry));
    }
    for (const char *always : {"--help, -h", "--version"})
        QVERIFY2(run.out.contains(QLatin1String(always)), always);
}

void tst_Tool::version()
{
    for (const QStringList &arguments : {QStringList{QStringLiteral("--version")},
                                         QStringList{QStringLiteral("input"), QStringLiteral("--version")}}) {
        const Run run = runTool(arguments, m_offscreen);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("wisplet " WISPLET_VERSION "\n"));
        QCOMPARE(run.err, QString());
    }
}

void tst_Tool::timeoutAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    const QString msgTimeout = QStringLiteral("{\"kind\":\"msg\",\"timeout\":true}\n");
    const QString inputTimeout = QStringLiteral("{\"kind\":\"input\",\"timeout\":true}\n");
    const QStringList msg{QStringLiteral("msg"), QStringLiteral("Soon gone"), QStringLiteral("--timeout"), QStringLiteral("50")};
    const QStringList input{QStringLiteral("input"), QStringLiteral("Soon gone"), QStringLiteral("--timeout"), QStringLiteral("50"),
                            QStringLiteral("--default"), QStringLiteral("typed")};
    const QStringList yad{QStringLiteral("--exit-codes"), QStringLiteral("yad")};
    const QStringList json{QStringLiteral("--json")};
    QTest::newRow("msg") << msg << QString() << 5;
    QTest::newRow("msg, yad") << msg + yad << QString() << 70;
    QTest::newRow("msg, JSON") << msg + json << msgTimeout << 5;
    QTest::newRow("msg, yad, JSON") << msg + yad + json << msgTimeout << 70;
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
    QTest::newRow("a TEXT with a leading dash after --")
        << QStringList{QStringLiteral("msg"), QStringLiteral("--timeout"), QStringLiteral("50"), QStringLiteral("--"),
                       QStringLiteral("-5 degrees")}
        << QString() << 5;
    QTest::newRow("msg with a picture file for icon") << msg + QStringList{QStringLiteral("--icon"), path(QStringLiteral("icon.png"))}
                                                     << QString() << 5;
    const QStringList form{QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Left"), QStringLiteral("--timeout"),
                           QStringLiteral("50")};
    const QStringList tip{QStringLiteral("tip"), QStringLiteral("Soon gone"), QStringLiteral("--checkbox"), QStringLiteral("Again"),
                          QStringLiteral("--timeout"), QStringLiteral("50")};
    const QStringList suggest{QStringLiteral("suggest"), QStringLiteral("--id"), QStringLiteral("7"), QStringLiteral("--timeout"),
                              QStringLiteral("50")};
    for (const auto &[name, arguments] : {std::pair{"form", form}, std::pair{"tip", tip}, std::pair{"suggest", suggest}}) {
        const QString timedOut = QStringLiteral("{\"kind\":\"%1\",\"timeout\":true}\n").arg(QLatin1String(name));
        QTest::addRow("%s", name) << arguments << QString() << 5;
        QTest::addRow("%s, yad", name) << arguments + yad << QString() << 70;
        QTest::addRow("%s, JSON", name) << arguments + json << timedOut << 5;
        QTest::addRow("%s, yad, JSON", name) << arguments + yad + json << timedOut << 70;
    }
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
                       path(QStringLiteral("icon.png")), QStringLiteral("--timeout"), QStringLiteral("50"),
                       QStringLiteral("--settings"), path(QStringLiteral("settings.json"))}
        << QString() << 5;
    QTest::newRow("tip with every option")
        << tip + QStringList{QStringLiteral("--id"), QStringLiteral("-3"), QStringLiteral("--ok"), QStringLiteral("--width"),
                             QStringLiteral("260"), QStringLiteral("--at"), QStringLiteral("10,10"), QStringLiteral("--move-style"),
                             QStringLiteral("hiding")}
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
    QTEST(run.out, "out");
    QTEST(run.status, "status");
    // Nothing of ours on stderr: the offscreen platform's notes aside.
    QVERIFY2(!run.err.contains(QLatin1String("wisplet: ")), qPrintable(run.err));
}

void tst_Tool::failedCallIsAnError_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    QTest::newRow("msg") << QStringLiteral("msg") << QStringLiteral("wisplet: Error [MsgBalloon()]: 6 Overflow\n");
    QTest::newRow("input") << QStringLiteral("input") << QStringLiteral("wisplet: Error [InputBalloon()]: 6 Overflow\n");
    // These return before their balloon ends: a failed call is not waited on.
    QTest::newRow("tip") << QStringLiteral("tip") << QStringLiteral("wisplet: Error [TipBalloon()]: 6 Overflow\n");
    QTest::newRow("form") << QStringLiteral("form") << QStringLiteral("wisplet: Error [Show]: 6 Overflow\n");
    QTest::newRow("modeless form") << QStringLiteral("form --modeless") << QStringLiteral("wisplet: Error [Show]: 6 Overflow\n");
}

void tst_Tool::failedCallIsAnError()
{
    QFETCH(QString, command);
    // A title so long that the balloon would be taller than 16 bits can shape: the call fails
    // (a prompt that long scrolls inside a balloon capped to the screen).
    const QString tall = QStringLiteral("word ").repeated(20000);
    QStringList arguments = command.split(QLatin1Char(' '));
    // Message and input balloons cap a tall prompt to the screen, their title
    // still overflows; so do a form's message and a tip's check box caption
    // (a tip's text scrolls too).
    if (arguments.first() == QLatin1String("form"))
        arguments << QStringLiteral("--option") << QStringLiteral("&Go") << QStringLiteral("--message") << tall;
    else if (arguments.first() == QLatin1String("tip"))
        arguments << QStringLiteral("Tip") << QStringLiteral("--checkbox") << tall;
    else
        arguments << QStringLiteral("Prompt") << QStringLiteral("--title") << tall;
    const Run run = runTool(arguments + QStringList{QStringLiteral("--timeout"), QStringLiteral("60000")}, m_offscreen);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QTEST(run.err, "line");
    QCOMPARE(run.status, 255);
    QCOMPARE(run.out, QString());
}

void tst_Tool::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("line");
    const QString unset = QStringLiteral("no display: DISPLAY is not set (wisplet needs an X11 or XWayland display)");
    QTest::newRow("no display at all") << QString() << QString() << unset;
    // On Wayland the tool takes XWayland; without it there is no display.
    QTest::newRow("Wayland without XWayland") << QString() << QStringLiteral("wayland-wisplet-test") << unset;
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
    QProcessEnvironment environment = m_offscreen;
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    for (const char *command : {"msg", "input", "tip"}) {
        const Run run = runTool({QString::fromLatin1(command), QStringLiteral("Anyone?")}, environment);
        QCOMPARE(run.exit, QProcess::NormalExit);   // no abort, no crash
        QCOMPARE(run.err, QStringLiteral("wisplet: ") + line + QLatin1Char('\n'));
        QCOMPARE(run.status, 255);
        QCOMPARE(run.out, QString());
    }
}

QTEST_MAIN(tst_Tool)
#include "tst_tool.moc"
