// The wisplet tool as a script runs it: a process of its own on the display,
// pointing at a window of another X client, answered with real keys.

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include "framework/Outline.h"
#include "framework/Placement.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <csignal>

using namespace WispletTest;

namespace {
const QColor CharacterColour(0x30, 0x80, 0x50);

// X keysyms of the keys the rows press.
constexpr std::uint32_t Return = 0xff0d;
constexpr std::uint32_t LetterC = 'c', LetterI = 'i', LetterN = 'n', LetterO = 'o', LetterR = 'r';

/*! One run of the built tool; killed if a failed test leaves it waiting. */
class ToolRun
{
public:
    explicit ToolRun(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(WISPLET_TOOL), arguments);
    }
    ~ToolRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool started() { return m_process.waitForStarted(); }
    /*! Waits for the end of the run (a generous bound: the balloon itself never waits this long). */
    bool finished() { return m_process.waitForFinished(30000); }
    QProcess &process() { return m_process; }
    QString out() const { return m_out; }
    QString err() const { return m_err; }
    void collect()
    {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_err += QString::fromUtf8(m_process.readAllStandardError());
    }

private:
    QProcess m_process;
    QString m_out;
    QString m_err;
};

QStringList conventionArguments(const QString &convention, bool json)
{
    QStringList arguments{QStringLiteral("--exit-codes"), convention};
    if (json)
        arguments.append(QStringLiteral("--json"));
    return arguments;
}

// Lines starting "wisplet: ", as a script would read them; Qt's own notes aside.
QStringList toolLines(const QString &err)
{
    QStringList lines;
    for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("wisplet: ")))
            lines.append(line);
    }
    return lines;
}
} // namespace

class tst_ToolOnScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void messageAnswers_data();
    void messageAnswers();
    void inputAnswers_data();
    void inputAnswers();
    void standsBesideTheWindowAndFollowsIt();
    void timeoutEndsTheRun_data();
    void timeoutEndsTheRun();
    void windowManagerClose_data();
    void windowManagerClose();
    void signalClosesTheBalloon_data();
    void signalClosesTheBalloon();
    void targetDestroyedMidFollow();
    void unknownWindowIsRefused();
    void waylandSessionRunsOnXWayland();

private:
    /*! The tool's balloon once it is viewable and has the keyboard focus, or 0. */
    std::uint32_t waitForBalloon();
    QRect characterArea() const;
    std::uint32_t m_character = 0;
    XClient m_x;
};

void tst_ToolOnScreen::init()
{
    m_character = m_x.createWindow(characterArea(), CharacterColour);
}

void tst_ToolOnScreen::cleanup()
{
    if (m_character)
        m_x.destroyWindow(m_character);
    m_character = 0;
    // No balloon of any run outlives its test.
    QTRY_COMPARE(m_x.findViewableWindow("wisplet"), 0u);
    verifyNothingLeft();
}

QRect tst_ToolOnScreen::characterArea() const
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(area.center().x() - 50, area.bottom() - 300, 100, 120);
}

std::uint32_t tst_ToolOnScreen::waitForBalloon()
{
    std::uint32_t balloon = 0;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT((balloon = m_x.findViewableWindow("wisplet")) != 0, 20000);
        // Keys go where the focus is: the balloon takes it when it shows.
        QTRY_COMPARE_WITH_TIMEOUT(m_x.inputFocus(), balloon, 10000);
    }();
    return QTest::currentTestFailed() ? 0 : balloon;
}

void tst_ToolOnScreen::messageAnswers_data()
{
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<std::uint32_t>("key");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");

    const QString zenity = QStringLiteral("zenity");
    const QString yad = QStringLiteral("yad");
    struct Row {
        const char *name;
        const char *buttons;
        bool alt;
        std::uint32_t key;
        const char *word;
        int result;
        int status;
    };
    // Enter presses the first button, which has the focus; Alt + its access key any
    // other (the access key of the focused button does nothing).
    const Row rows[] = {
        {"OK by Enter", "ok", false, Return, "ok", 1, 0},
        {"OK of OK Cancel by Enter", "okcancel", false, Return, "ok", 1, 0},
        {"Cancel by Alt+C", "okcancel", true, LetterC, "cancel", 2, 1},
        {"Abort by Enter", "abortretryignore", false, Return, "abort", 3, 1},
        {"Retry by Alt+R", "abortretryignore", true, LetterR, "retry", 4, 0},
        {"Ignore by Alt+I", "abortretryignore", true, LetterI, "ignore", 5, 0},
        {"Yes of Yes No Cancel by Enter", "yesnocancel", false, Return, "yes", 6, 0},
        {"No of Yes No Cancel by Alt+N", "yesnocancel", true, LetterN, "no", 7, 1},
        {"Cancel of Yes No Cancel by Alt+C", "yesnocancel", true, LetterC, "cancel", 2, 1},
        {"Yes by Enter", "yesno", false, Return, "yes", 6, 0},
        {"No by Alt+N", "yesno", true, LetterN, "no", 7, 1},
        {"Retry of Retry Cancel by Enter", "retrycancel", false, Return, "retry", 4, 0},
        {"Cancel of Retry Cancel by Alt+C", "retrycancel", true, LetterC, "cancel", 2, 1},
    };
    for (const Row &row : rows) {
        QTest::addRow("%s, zenity", row.name) << QString::fromLatin1(row.buttons) << row.alt << row.key << zenity << false
                                              << QString::fromLatin1(row.word) + QLatin1Char('\n') << row.status;
    }
    // Both conventions and both formats, for an accepting and a declining answer.
    for (const Row &row : {rows[9], rows[10]}) {
        const QString json = QStringLiteral("{\"button\":\"%1\",\"kind\":\"msg\",\"result\":%2}\n")
                                 .arg(QString::fromLatin1(row.word))
                                 .arg(row.result);
        QTest::addRow("%s, yad", row.name) << QString::fromLatin1(row.buttons) << row.alt << row.key << yad << false
                                           << QString::fromLatin1(row.word) + QLatin1Char('\n') << row.status;
        QTest::addRow("%s, zenity, JSON", row.name)
            << QString::fromLatin1(row.buttons) << row.alt << row.key << zenity << true << json << row.status;
        QTest::addRow("%s, yad, JSON", row.name)
            << QString::fromLatin1(row.buttons) << row.alt << row.key << yad << true << json << row.status;
    }
}

void tst_ToolOnScreen::messageAnswers()
{
    QFETCH(QString, buttons);
    QFETCH(bool, alt);
    QFETCH(std::uint32_t, key);
    QFETCH(QString, convention);
    QFETCH(bool, json);
    ToolRun run(QStringList{QStringLiteral("msg"), QStringLiteral("Save the file?"), QStringLiteral("--buttons"), buttons,
                            QStringLiteral("--window"), QString::number(m_character)}
                + conventionArguments(convention, json));
    QVERIFY(run.started());
    QVERIFY(waitForBalloon());
    if (alt)
        m_x.tapKeyWithAlt(key);
    else
        m_x.tapKey(key);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QTEST(run.out(), "out");
    QTEST(run.process().exitCode(), "status");
    QCOMPARE(toolLines(run.err()), QStringList());
}

void tst_ToolOnScreen::inputAnswers_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::uint32_t>("key");   // with Alt: Enter in the text box does not end the balloon
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    const QString zenity = QStringLiteral("zenity");
    const QString yad = QStringLiteral("yad");
    QTest::newRow("OK with typed text") << QStringLiteral("friend") << QStringLiteral("ada") << LetterO << zenity << false
                                        << QStringLiteral("ada\n") << 0;
    QTest::newRow("OK with the default") << QStringLiteral("friend") << QString() << LetterO << zenity << false
                                         << QStringLiteral("friend\n") << 0;
    QTest::newRow("OK with an empty box") << QString() << QString() << LetterO << yad << false << QStringLiteral("\n") << 0;
    QTest::newRow("Cancel") << QStringLiteral("friend") << QStringLiteral("ada") << LetterC << zenity << false << QString()
                            << 1;
    QTest::newRow("Cancel, yad") << QStringLiteral("friend") << QString() << LetterC << yad << false << QString() << 1;
    QTest::newRow("OK, JSON") << QString() << QStringLiteral("ada") << LetterO << zenity << true
                              << QStringLiteral("{\"kind\":\"input\",\"result\":1,\"text\":\"ada\"}\n") << 0;
    QTest::newRow("OK with an empty box, JSON") << QString() << QString() << LetterO << yad << true
                                                << QStringLiteral("{\"kind\":\"input\",\"result\":1,\"text\":\"\"}\n") << 0;
    QTest::newRow("Cancel, JSON") << QStringLiteral("friend") << QString() << LetterC << yad << true
                                  << QStringLiteral("{\"kind\":\"input\",\"result\":2,\"text\":\"\"}\n") << 1;
}

void tst_ToolOnScreen::inputAnswers()
{
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(std::uint32_t, key);
    QFETCH(QString, convention);
    QFETCH(bool, json);
    QStringList arguments{QStringLiteral("input"), QStringLiteral("Your name?"), QStringLiteral("--window"),
                          QString::number(m_character)};
    if (!initial.isEmpty())
        arguments << QStringLiteral("--default") << initial;
    ToolRun run(arguments + conventionArguments(convention, json));
    QVERIFY(run.started());
    QVERIFY(waitForBalloon());
    // The box has the focus with its text selected: typing replaces it.
    for (const QChar c : typed)
        m_x.tapKey(c.unicode());
    m_x.tapKeyWithAlt(key);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QTEST(run.out(), "out");
    QTEST(run.process().exitCode(), "status");
}

void tst_ToolOnScreen::standsBesideTheWindowAndFollowsIt()
{
    ToolRun run({QStringLiteral("msg"), QStringLiteral("Over here!"), QStringLiteral("--window"),
                 QStringLiteral("0x%1").arg(m_character, 0, 16)});
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    const QSize size = m_x.geometryOf(balloon).size();
    // Where the placement rules put a balloon of this size for the window where it is now.
    const auto expected = [&] {
        const QRect c = m_x.geometryOf(m_character);
        Wisplet::Placement::Input in;
        in.CL = c.left();
        in.CT = c.top();
        in.CW = c.width();
        in.FW = size.width();
        in.FH = size.height();
        in.H = size.height() - Wisplet::Outline::minimumWindowSize({}).height();
        const Wisplet::Placement::Result r =
            Wisplet::Placement::moveToAgent(in, QGuiApplication::primaryScreen()->availableGeometry());
        return QPoint(r.left, r.top);
    };
    QTRY_COMPARE(m_x.geometryOf(balloon).topLeft(), expected());
    // Both ways, so that neither position is the one the balloon already has.
    for (const QPoint offset : {QPoint(-300, 80), QPoint(250, -40)}) {
        const QPoint to = m_x.geometryOf(m_character).topLeft() + offset;
        m_x.moveWindow(m_character, to);
        QTRY_COMPARE(m_x.geometryOf(m_character).topLeft(), to);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.geometryOf(balloon).topLeft(), expected(), FollowNoticedWithinMs);
    }
    QTRY_COMPARE(m_x.inputFocus(), balloon);
    m_x.tapKey(Return);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.out(), QStringLiteral("ok\n"));
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(toolLines(run.err()), QStringList());
}

void tst_ToolOnScreen::timeoutEndsTheRun_data()
{
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    QTest::newRow("zenity") << QStringLiteral("zenity") << false << QString() << 5;
    QTest::newRow("yad, JSON") << QStringLiteral("yad") << true << QStringLiteral("{\"kind\":\"msg\",\"timeout\":true}\n") << 70;
}

void tst_ToolOnScreen::timeoutEndsTheRun()
{
    QFETCH(QString, convention);
    QFETCH(bool, json);
    ToolRun run(QStringList{QStringLiteral("msg"), QStringLiteral("Going soon"), QStringLiteral("--timeout"),
                            QStringLiteral("800"), QStringLiteral("--window"), QString::number(m_character)}
                + conventionArguments(convention, json));
    QVERIFY(run.started());
    // It was up, and it went by itself.
    QTRY_VERIFY_WITH_TIMEOUT(m_x.findViewableWindow("wisplet") != 0 || run.process().state() == QProcess::NotRunning,
                             20000);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QTEST(run.out(), "out");
    QTEST(run.process().exitCode(), "status");
}

void tst_ToolOnScreen::windowManagerClose_data()
{
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    const QString closed = QStringLiteral("{\"closed\":true,\"kind\":\"msg\"}\n");
    QTest::newRow("zenity") << QStringLiteral("zenity") << false << QString() << 1;
    QTest::newRow("yad") << QStringLiteral("yad") << false << QString() << 252;
    QTest::newRow("zenity, JSON") << QStringLiteral("zenity") << true << closed << 1;
    QTest::newRow("yad, JSON") << QStringLiteral("yad") << true << closed << 252;
}

void tst_ToolOnScreen::windowManagerClose()
{
    QFETCH(QString, convention);
    QFETCH(bool, json);
    ToolRun run(QStringList{QStringLiteral("msg"), QStringLiteral("Close me"), QStringLiteral("--buttons"),
                            QStringLiteral("yesno"), QStringLiteral("--window"), QString::number(m_character)}
                + conventionArguments(convention, json));
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    m_x.requestClose(balloon);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QTEST(run.out(), "out");
    QTEST(run.process().exitCode(), "status");
}

void tst_ToolOnScreen::signalClosesTheBalloon_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("modeless");
    QTest::addColumn<bool>("json");
    // The shell reports these as 143 and 130: killed by the signal.
    QTest::newRow("SIGTERM") << int(SIGTERM) << false << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false << false;
    QTest::newRow("SIGTERM, modeless") << int(SIGTERM) << true << false;
    QTest::newRow("SIGINT, modeless, JSON") << int(SIGINT) << true << true;
}

void tst_ToolOnScreen::signalClosesTheBalloon()
{
    QFETCH(int, signal);
    QFETCH(bool, modeless);
    QFETCH(bool, json);
    QStringList arguments{QStringLiteral("msg"), QStringLiteral("Stop me"), QStringLiteral("--window"),
                          QString::number(m_character)};
    if (modeless)
        arguments.append(QStringLiteral("--modeless"));
    if (json)
        arguments.append(QStringLiteral("--json"));
    ToolRun run(arguments);
    QVERIFY(run.started());
    QVERIFY(waitForBalloon());
    ::kill(pid_t(run.process().processId()), signal);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
    QCOMPARE(run.process().exitCode(), signal);
    QCOMPARE(run.out(), QString());
    QCOMPARE(toolLines(run.err()), QStringList());
}

void tst_ToolOnScreen::targetDestroyedMidFollow()
{
    ToolRun run({QStringLiteral("msg"), QStringLiteral("Where did it go?"), QStringLiteral("--window"),
                 QString::number(m_character)});
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    const QPoint placed = m_x.geometryOf(balloon).topLeft();
    m_x.destroyWindow(m_character);
    m_character = 0;
    const QString why = QStringLiteral("wisplet: Error [ControlarPosicion()]: 91 Object variable or With block variable "
                                       "not set (the character window is gone; the balloon stays where it is and no "
                                       "longer follows its character)");
    QTRY_COMPARE_WITH_TIMEOUT((run.collect(), toolLines(run.err())), QStringList{why}, FollowNoticedWithinMs);
    // Still up where it was, and still answerable.
    QCOMPARE(m_x.findViewableWindow("wisplet"), balloon);
    QCOMPARE(m_x.geometryOf(balloon).topLeft(), placed);
    QTRY_COMPARE(m_x.inputFocus(), balloon);
    m_x.tapKey(Return);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.out(), QStringLiteral("ok\n"));
    QCOMPARE(run.process().exitCode(), 0);
}

void tst_ToolOnScreen::unknownWindowIsRefused()
{
    const std::uint32_t gone = m_x.createWindow(QRect(10, 10, 20, 20), CharacterColour);
    m_x.destroyWindow(gone);
    ToolRun run({QStringLiteral("msg"), QStringLiteral("Hello?"), QStringLiteral("--window"), QString::number(gone)});
    QVERIFY(run.started());
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitCode(), 255);
    QCOMPARE(toolLines(run.err()),
             QStringList{QStringLiteral("wisplet: msg: --window: cannot point at window 0x%1: the character window is gone")
                             .arg(gone, 0, 16)});
    QCOMPARE(run.out(), QString());
}

void tst_ToolOnScreen::waylandSessionRunsOnXWayland()
{
    // A Wayland session that did not choose a platform: the balloon still
    // comes up on the X display, where it can place itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-wisplet-test"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    ToolRun run({QStringLiteral("msg"), QStringLiteral("On XWayland"), QStringLiteral("--window"), QString::number(m_character)},
                environment);
    QVERIFY(run.started());
    QVERIFY(waitForBalloon());
    m_x.tapKey(Return);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.out(), QStringLiteral("ok\n"));
    QCOMPARE(run.process().exitCode(), 0);
}

QTEST_MAIN(tst_ToolOnScreen)
#include "tst_toolonscreen.moc"
