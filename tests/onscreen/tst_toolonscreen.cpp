// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The wisplet tool as a script runs it: a process of its own on the display,
// pointing at a window of another X client, answered with real keys.

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/FormBalloon.h>

#include "framework/OptionBulletGroup.h"
#include "framework/Outline.h"
#include "framework/Placement.h"
#include "windows/frmFormBalloon.h"
#include "windows/frmBalloon.h"
#include "windows/frmTipBalloon.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QLabel>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <functional>

using namespace WispletTest;

namespace {
const QColor CharacterColour(0x30, 0x80, 0x50);
// A balloon's picture is taken once unchanged this long: placed, drawn, its
// focus marks too (a loaded machine may draw a window in steps, a while apart).
constexpr int SettledMs = 800;

// X keysyms of the keys the rows press.
constexpr std::uint32_t Return = 0xff0d;
constexpr std::uint32_t Escape = 0xff1b;
constexpr std::uint32_t LetterC = 'c', LetterE = 'e', LetterI = 'i', LetterL = 'l', LetterN = 'n', LetterO = 'o', LetterR = 'r',
                        LetterS = 's';

// The form of the form rows: two options, two buttons.
const QString FormMessage = QStringLiteral("Which way?");
// The ampersand marks the access key and is not part of the answer: choosing "&South" is expected
// to print South. The order counts too, because the JSON answer gives an option or button by its
// number, starting at 1.
const QStringList FormOptions{QStringLiteral("&North"), QStringLiteral("&South")};
// Go comes first, so it is the one Enter presses. Later is reached by Alt+L, which the rows
// without Enter rely on.
const QStringList FormButtons{QStringLiteral("&Go"), QStringLiteral("&Later")};
// Used for the tip shown in this process and for the tool's tip alike. The two must have the same
// layout, because the clicks on the tool's tip use positions measured in the other one.
const QString TipText = QStringLiteral("Did you know? The character can be dragged.");
const QString TipCheckBox = QStringLiteral("Don't show this again");

// How a form row gives its answer. The click needs a position measured beforehand in a form shown
// by this process; the two keyboard answers need only the focus.
enum FormAnswer { ClickSecondOption, EnterOnFirstButton, AltOnSecondButton };

/*! One run of the built tool; killed if a failed test leaves it waiting. */
class ToolRun
{
public:
    explicit ToolRun(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(WISPLET_TOOL), arguments);
    }
    /*! The tool run by bash as \a script has it ("$0" is the tool), with \a input on its stdin. */
    static ToolRun script(const QString &script, const QByteArray &input = QByteArray())
    {
        return ToolRun(script, input);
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
    ToolRun(const QString &script, const QByteArray &input)
    {
        m_process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral(WISPLET_TOOL)});
        m_process.waitForStarted();
        m_process.write(input);
        m_process.closeWriteChannel();
    }
    QProcess m_process;
    QString m_out;
    QString m_err;
};

// The tail of a command line: for "yad" with JSON it gives --exit-codes yad --json. The callers
// append it after the subcommand and its own options.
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

// The run ended by itself, normally, printing the row's "out" and exiting with its "status".
void verifyEndedAsTheRowSays(ToolRun &run)
{
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QTEST(run.out(), "out");
    QTEST(run.process().exitCode(), "status");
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
    void formAnswers_data();
    void formAnswers();
    void tipClosedByAClick_data();
    void tipClosedByAClick();
    void bulbClicked_data();
    void bulbClicked();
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
    void escapeClosesAsTheManagerDoes_data();
    void escapeClosesAsTheManagerDoes();
    void escapeOffWithNoEscape();
    void balloonWindowGoneFromOutside_data();
    void balloonWindowGoneFromOutside();
    void plainAnswersOneLineEach_data();
    void plainAnswersOneLineEach();
    void buttonLabels_data();
    void buttonLabels();
    void closedStdoutDoesNotHang_data();
    void closedStdoutDoesNotHang();
    void textsShownAsGiven();
    void themeIconScaledToTheIconSize_data();
    void themeIconScaledToTheIconSize();
    void targetGoneLineForEveryKind_data();
    void targetGoneLineForEveryKind();
    void hidingWhileTheWindowMoves();
    void timeoutWaitsWhileThePointerIsOver_data();
    void timeoutWaitsWhileThePointerIsOver();
    void timeoutIndicatorDrawnWhenAsked_data();
    void timeoutIndicatorDrawnWhenAsked();

private:
    /*! What the screen shows of the tool's balloon once it stands beside the character. */
    QImage balloonShot(ToolRun &run);
    /*! The tool's balloon once it is viewable and has the keyboard focus, or 0. */
    std::uint32_t waitForBalloon();
    /*! The tool's tip or bulb once it is viewable (they never take the focus), or 0. */
    std::uint32_t waitForViewable();
    /*! The balloon window \a objectName this process shows, once exposed, or nullptr.
        Shown beside the same window as the tool's, it tells where the tool's
        balloon has its parts; it is closed before the tool runs. */
    QWidget *shownHere(const QString &objectName);
    QRect characterArea() const;
    /*! A corner of the screen no balloon comes near. */
    QPoint awayFromBalloons() const;
    /*! The tool's balloon as the screen shows it once viewable (and, when
        it \a takesFocus, focused) and settled; the run is then ended. */
    QImage runShot(ToolRun &run, bool takesFocus);
    std::uint32_t m_character = 0;
    XClient m_x;
};

void tst_ToolOnScreen::init()
{
    failOnStrayWarnings();
    m_character = m_x.createWindow(characterArea(), CharacterColour);
}

// Runs after failed rows as well. The wait for the balloon to go is a retry rather than a single
// look, because the X server may remove the windows of an ended client a moment after the process
// is gone.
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
    // The place leaves room for the moves in standsBesideTheWindowAndFollowsIt(). The top is 300
    // above the bottom of the area; moved down by 80 it is 220 above, and the window, 120 tall,
    // still lies within the area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(area.center().x() - 50, area.bottom() - 300, 100, 120);
}

std::uint32_t tst_ToolOnScreen::waitForBalloon()
{
    std::uint32_t balloon = 0;
    // The QTRY macros leave with a plain return on failure, which does not fit a function that
    // returns a value. Inside the lambda they leave only the lambda, and currentTestFailed() then
    // tells what happened.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT((balloon = m_x.findViewableWindow("wisplet")) != 0, 20000);
        // Keys go where the focus is: the balloon takes it when it shows.
        QTRY_COMPARE_WITH_TIMEOUT(m_x.inputFocus(), balloon, 10000);
    }();
    // Also 0 when the balloon was found but did not get the focus in time. Callers wrap the call
    // in QVERIFY, since a failure recorded here does not by itself end the calling test.
    return QTest::currentTestFailed() ? 0 : balloon;
}

std::uint32_t tst_ToolOnScreen::waitForViewable()
{
    std::uint32_t balloon = 0;
    // The same lambda pattern as in waitForBalloon(), without the wait for the focus, which would
    // run into its timeout for a tip or a bulb.
    [&] { QTRY_VERIFY_WITH_TIMEOUT((balloon = m_x.findViewableWindow("wisplet")) != 0, 20000); }();
    return QTest::currentTestFailed() ? 0 : balloon;
}

QWidget *tst_ToolOnScreen::shownHere(const QString &objectName)
{
    QWidget *window = visibleTopLevel(objectName);
    if (!window || !m_x.waitUntilPlaced(window))
        return nullptr;
    return window;
}

// Makes 19 rows: the 13 table rows under zenity in plain text, then yes and no of the yesno
// balloon in three more combinations of convention and format each.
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
    // word is the plain answer and the JSON button, result the JSON number, status the exit code.
    // The code groups answers rather than numbering them: ok, yes, retry and ignore give 0, while
    // cancel, no and abort give 1.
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
    // addRow() formats its name like printf, so the convention becomes part of the row name and
    // keeps it distinct from the yad and JSON rows below.
    for (const Row &row : rows) {
        QTest::addRow("%s, zenity", row.name) << QString::fromLatin1(row.buttons) << row.alt << row.key << zenity << false
                                              << QString::fromLatin1(row.word) + QLatin1Char('\n') << row.status;
    }
    // Both conventions and both formats, for an accepting and a declining answer.
    for (const Row &row : {rows[9], rows[10]}) {
        // Output is compared as text, so key order, the absence of spaces and the final newline
        // all count. For rows[10] this gives {"button":"no","kind":"msg","result":7} and a
        // newline.
        const QString json = QStringLiteral("{\"button\":\"%1\",\"kind\":\"msg\",\"result\":%2}\n")
                                 .arg(QString::fromLatin1(row.word))
                                 .arg(row.result);
        // The plain word and the status are the same as under zenity: for a pressed button the two
        // conventions agree. They differ when the balloon times out or is closed by the window
        // manager.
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
    verifyEndedAsTheRowSays(run);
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
    // An accepted empty box prints an empty line, while Cancel prints nothing at all, so a script
    // can tell the two apart by the output as well as by the status.
    QTest::newRow("OK with an empty box") << QString() << QString() << LetterO << yad << false << QStringLiteral("\n") << 0;
    // The typed text is dropped on Cancel: neither "ada" nor the default "friend" may show up in
    // the output.
    QTest::newRow("Cancel") << QStringLiteral("friend") << QStringLiteral("ada") << LetterC << zenity << false << QString()
                            << 1;
    QTest::newRow("Cancel, yad") << QStringLiteral("friend") << QString() << LetterC << yad << false << QString() << 1;
    QTest::newRow("OK, JSON") << QString() << QStringLiteral("ada") << LetterO << zenity << true
                              << QStringLiteral("{\"kind\":\"input\",\"result\":1,\"text\":\"ada\"}\n") << 0;
    QTest::newRow("OK with an empty box, JSON") << QString() << QString() << LetterO << yad << true
                                                << QStringLiteral("{\"kind\":\"input\",\"result\":1,\"text\":\"\"}\n") << 0;
    // In JSON a cancelled input reports result 2 and an empty text, although the box still held
    // "friend" when it was cancelled.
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
    verifyEndedAsTheRowSays(run);
}

void tst_ToolOnScreen::formAnswers_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    const QString zenity = QStringLiteral("zenity");
    const QString yad = QStringLiteral("yad");
    // Takes the option before the button, though the text has them the other way round. json(0, 2,
    // "Later", "ada") gives {"button":2,"caption":"Later","kind":"form","option":0,"text":"ada"};
    // the 0 says that no option was chosen.
    const auto json = [](int option, int button, const char *caption, const char *text) {
        return QStringLiteral("{\"button\":%1,\"caption\":\"%2\",\"kind\":\"form\",\"option\":%3,\"text\":\"%4\"}\n")
            .arg(button)
            .arg(QLatin1String(caption))
            .arg(option)
            .arg(QLatin1String(text));
    };
    // Every answer of a form exits 0, in both conventions.
    for (const QString &convention : {zenity, yad}) {
        // Kept in a variable because addRow() reads the characters through a pointer, which must
        // stay valid during each call in the loop body.
        const QByteArray c = convention.toLatin1();
        QTest::addRow("an option by a click, %s", c.constData())
            << int(ClickSecondOption) << false << convention << false << QStringLiteral("South\n") << 0;
        QTest::addRow("an option by a click, %s, JSON", c.constData())
            << int(ClickSecondOption) << false << convention << true << json(2, 0, "South", "") << 0;
        QTest::addRow("the first button by Enter, %s", c.constData())
            << int(EnterOnFirstButton) << false << convention << false << QStringLiteral("Go\n") << 0;
        QTest::addRow("the second button by Alt+L, %s, JSON", c.constData())
            << int(AltOnSecondButton) << false << convention << true << json(0, 2, "Later", "") << 0;
    }
    // With a text box its text is the second line, typed over the initial text.
    QTest::newRow("a button by Alt+L, with a text box") << int(AltOnSecondButton) << true << zenity << false
                                                        << QStringLiteral("Later\nada\n") << 0;
    QTest::newRow("a button by Alt+L, with a text box, JSON") << int(AltOnSecondButton) << true << yad << true
                                                              << json(0, 2, "Later", "ada") << 0;
    QTest::newRow("an option by a click, with a text box") << int(ClickSecondOption) << true << yad << false
                                                           << QStringLiteral("South\nada\n") << 0;
}

void tst_ToolOnScreen::formAnswers()
{
    QFETCH(int, how);
    QFETCH(bool, textBox);
    QFETCH(QString, convention);
    QFETCH(bool, json);
    const QString initial = QStringLiteral("why not");
    QPoint option;   // in the balloon
    QRect placed;    // where the balloon shown here stood
    if (how == ClickSecondOption) {
        Wisplet::Balloon here;
        const auto form = here.FormBalloon();
        form->setMessage(FormMessage);
        for (const QString &caption : FormOptions)
            form->OptionButtons()->Add(caption);
        for (const QString &caption : FormButtons)
            form->Buttons()->Add(caption);
        form->setTextBox(textBox);
        form->setTBoxText(textBox ? initial : QString());
        form->setShowStyle(Wisplet::wpModeless);
        here.ShowFormBalloon(std::make_shared<Wisplet::X11WindowCharacter>(m_character));
        auto *window = static_cast<Wisplet::frmFormBalloon *>(shownHere(QStringLiteral("frmFormBalloon")));
        QVERIFY(window);
        const QLabel *caption = window->options()->caption(1);
        option = caption->mapTo(window, QPoint(4, caption->height() / 2));
        placed = m_x.geometryOf(window);
        form->Hide();
        QTRY_VERIFY(!visibleTopLevel(QStringLiteral("frmFormBalloon")));
    }

    QStringList arguments{QStringLiteral("form"), QStringLiteral("--message"), FormMessage};
    for (const QString &caption : FormOptions)
        arguments << QStringLiteral("--option") << caption;
    for (const QString &caption : FormButtons)
        arguments << QStringLiteral("--button") << caption;
    if (textBox)
        arguments << QStringLiteral("--text") << initial;
    arguments << QStringLiteral("--window") << QString::number(m_character);
    ToolRun run(arguments + conventionArguments(convention, json));
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    if (textBox) {
        // The box has the focus with its text selected: typing replaces it,
        // and the keys arrive before the click or key that ends the form.
        for (const QChar c : QStringLiteral("ada"))
            m_x.tapKey(c.unicode());
    }
    switch (how) {
    case ClickSecondOption: {
        // The same form as the one shown here, once placed: its parts are where they were there.
        QTRY_COMPARE(m_x.geometryOf(balloon), placed);
        const QRect shown = placed;
        m_x.moveMouse(shown.topLeft() + option);
        m_x.pressButton();
        m_x.releaseButton();
        break;
    }
    case EnterOnFirstButton:
        m_x.tapKey(Return);
        break;
    case AltOnSecondButton:
        m_x.tapKeyWithAlt(LetterL);
        break;
    }
    verifyEndedAsTheRowSays(run);
    QCOMPARE(toolLines(run.err()), QStringList());
}

void tst_ToolOnScreen::tipClosedByAClick_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    // Four rows for each convention. There is no status column, because a tip closed by a click
    // exits 0 whether or not its box is checked; the answer is in the output alone.
    for (const char *convention : {"zenity", "yad"}) {
        QTest::addRow("checked, %s", convention) << true << QString::fromLatin1(convention) << false << QStringLiteral("checked\n");
        QTest::addRow("unchecked, %s", convention) << false << QString::fromLatin1(convention) << false
                                                   << QStringLiteral("unchecked\n");
        QTest::addRow("checked, %s, JSON", convention) << true << QString::fromLatin1(convention) << true
                                                       << QStringLiteral("{\"checkbox\":1,\"id\":21,\"kind\":\"tip\"}\n");
        QTest::addRow("unchecked, %s, JSON", convention) << false << QString::fromLatin1(convention) << true
                                                         << QStringLiteral("{\"checkbox\":0,\"id\":21,\"kind\":\"tip\"}\n");
    }
}

void tst_ToolOnScreen::tipClosedByAClick()
{
    QFETCH(bool, check);
    QFETCH(QString, convention);
    QFETCH(bool, json);
    QRect box;       // in the tip
    QImage unchecked;   // the box as drawn before a press flips it
    QPoint surface;  // in the tip: a press there closes it
    QRect placed;    // where the balloon shown here stood
    {
        // At the window's place rather than through it: a tip keeps the characters it was given.
        Wisplet::Balloon here;
        const QRect character = m_x.geometryOf(m_character);
        here.SetCharacterPosition(std::int16_t(character.left()), std::int16_t(character.top()), std::int16_t(character.width()));
        // Text, id and check box caption are those passed to the tool below. A different layout
        // would move the box and the bare surface, and the clicks would miss them.
        here.TipBalloon(TipText, 21, false, TipCheckBox);
        auto *tip = static_cast<Wisplet::frmTipBalloon *>(shownHere(QStringLiteral("frmTipBalloon")));
        QVERIFY(tip);
        box = tip->chkCheckBox()->geometry();
        // Converted to the format used for comparing with screen shots, so that a difference means
        // different pixels and not a different way of storing them.
        unchecked = tip->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
        surface = bareSurfacePoint(tip);
        placed = m_x.geometryOf(tip);
        here.HideTipBalloon();
        QTRY_VERIFY(!visibleTopLevel(QStringLiteral("frmTipBalloon")));
    }

    ToolRun run(QStringList{QStringLiteral("tip"), TipText, QStringLiteral("--id"), QStringLiteral("21"),
                            QStringLiteral("--checkbox"), TipCheckBox, QStringLiteral("--window"), QString::number(m_character)}
                + conventionArguments(convention, json));
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForViewable();
    QVERIFY(balloon);
    // Shown first, then placed beside its window: clicks wait for it to stand where the one here stood.
    QTRY_COMPARE(m_x.geometryOf(balloon), placed);
    const QRect shown = placed;
    if (check) {
        // The second press once the first has arrived: two at once can race
        // the window manager's handling of the first.
        const QRect onScreen = box.translated(shown.topLeft());
        // Any change from this picture counts as the flip below, so the box must first be seen
        // fully drawn and unchecked. Without this wait a box not yet painted would pass for a
        // flipped one, and the closing click could come too early.
        QTRY_COMPARE(screenShot(onScreen), unchecked);
        m_x.click(onScreen.center());
        QTRY_VERIFY(screenShot(onScreen) != unchecked);
    }
    // A press on the bare surface closes the tip, which ends the run and makes the tool print the
    // state of the box.
    m_x.click(shown.topLeft() + surface);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QTEST(run.out(), "out");
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(toolLines(run.err()), QStringList());
}

// A clicked bulb prints nothing in plain text: the exit status 0 is the whole answer, as against 5
// or 70 after a timeout. Only JSON repeats the id.
void tst_ToolOnScreen::bulbClicked_data()
{
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    const QString clicked = QStringLiteral("{\"id\":22,\"kind\":\"suggest\"}\n");
    QTest::newRow("zenity") << QStringLiteral("zenity") << false << QString();
    QTest::newRow("yad") << QStringLiteral("yad") << false << QString();
    QTest::newRow("zenity, JSON") << QStringLiteral("zenity") << true << clicked;
    QTest::newRow("yad, JSON") << QStringLiteral("yad") << true << clicked;
}

void tst_ToolOnScreen::bulbClicked()
{
    QFETCH(QString, convention);
    QFETCH(bool, json);
    QPoint onTheBulb;
    QRect placed;    // where the balloon shown here stood
    {
        Wisplet::Balloon here;
        here.Suggest(22, 0, std::make_shared<Wisplet::X11WindowCharacter>(m_character));
        QWidget *bulb = shownHere(QStringLiteral("frmSuggest"));
        QVERIFY(bulb);
        // Presses on the cut-out pixels go to the window below, so the point must lie within the
        // mask. The middle of the bounding rectangle need not do so for every shape, hence the
        // check that follows.
        onTheBulb = bulb->mask().boundingRect().center();
        QVERIFY(bulb->mask().contains(onTheBulb));
        placed = m_x.geometryOf(bulb);
        here.HideSuggest();
        QTRY_VERIFY(!visibleTopLevel(QStringLiteral("frmSuggest")));
    }

    ToolRun run(QStringList{QStringLiteral("suggest"), QStringLiteral("--id"), QStringLiteral("22"), QStringLiteral("--window"),
                            QString::number(m_character)}
                + conventionArguments(convention, json));
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForViewable();
    QVERIFY(balloon);
    // Shown first, then placed beside its window: clicks wait for it to stand where the one here stood.
    QTRY_COMPARE(m_x.geometryOf(balloon), placed);
    const QRect shown = placed;
    m_x.click(shown.topLeft() + onTheBulb);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QTEST(run.out(), "out");
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(toolLines(run.err()), QStringList());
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
            Wisplet::Placement::placeOnScreen(in, QGuiApplication::primaryScreen()->availableGeometry());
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
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    const QList<std::pair<const char *, QStringList>> commands{
        {"msg", {QStringLiteral("msg"), QStringLiteral("Going soon")}},
        {"form", {QStringLiteral("form"), QStringLiteral("--message"), QStringLiteral("Going soon"), QStringLiteral("--option"),
                  QStringLiteral("&Stay"), QStringLiteral("--button"), QStringLiteral("&Go")}},
        {"modeless form", {QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Stay"), QStringLiteral("--modeless")}},
        {"tip", {QStringLiteral("tip"), QStringLiteral("Going soon"), QStringLiteral("--checkbox"), QStringLiteral("Again"),
                 QStringLiteral("--ok")}},
        {"suggest", {QStringLiteral("suggest")}},
    };
    for (const auto &[name, command] : commands) {
        // The kind is the subcommand, the first argument, so the modeless form also reports
        // "form". In plain text a timeout prints nothing and only the status tells: 5 under
        // zenity, 70 under yad.
        const QString timedOut = QStringLiteral("{\"kind\":\"%1\",\"timeout\":true}\n").arg(command.first());
        QTest::addRow("%s, zenity", name) << command << QStringLiteral("zenity") << false << QString() << 5;
        QTest::addRow("%s, yad, JSON", name) << command << QStringLiteral("yad") << true << timedOut << 70;
    }
}

void tst_ToolOnScreen::timeoutEndsTheRun()
{
    QFETCH(QStringList, command);
    QFETCH(QString, convention);
    QFETCH(bool, json);
    // Not where an earlier row's click left it: a tip or bulb that comes up under the pointer waits for it to leave.
    m_x.moveMouse(awayFromBalloons());
    ToolRun run(command + QStringList{QStringLiteral("--timeout"), QStringLiteral("0.8"), QStringLiteral("--window"),
                                      QString::number(m_character)}
                + conventionArguments(convention, json));
    QVERIFY(run.started());
    // It was up, and it went by itself.
    QTRY_VERIFY_WITH_TIMEOUT(m_x.findViewableWindow("wisplet") != 0 || run.process().state() == QProcess::NotRunning,
                             20000);
    verifyEndedAsTheRowSays(run);
}

void tst_ToolOnScreen::windowManagerClose_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    // Only kinds that take the focus are listed, because the test finds them with
    // waitForBalloon(), which waits for it.
    const QList<std::pair<const char *, QStringList>> commands{
        {"msg", {QStringLiteral("msg"), QStringLiteral("Close me"), QStringLiteral("--buttons"), QStringLiteral("yesno")}},
        {"form", {QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Stay"), QStringLiteral("--button"),
                  QStringLiteral("&Go")}},
        {"modeless form", {QStringLiteral("form"), QStringLiteral("--button"), QStringLiteral("&Go"), QStringLiteral("--modeless")}},
    };
    for (const auto &[name, command] : commands) {
        // JSON marks this case with "closed" instead of naming a button. In plain text nothing is
        // printed; zenity's status 1 is the same as for a declining button, while yad's 252 is
        // distinct.
        const QString closed = QStringLiteral("{\"closed\":true,\"kind\":\"%1\"}\n").arg(command.first());
        QTest::addRow("%s, zenity", name) << command << QStringLiteral("zenity") << false << QString() << 1;
        QTest::addRow("%s, yad", name) << command << QStringLiteral("yad") << false << QString() << 252;
        QTest::addRow("%s, zenity, JSON", name) << command << QStringLiteral("zenity") << true << closed << 1;
        QTest::addRow("%s, yad, JSON", name) << command << QStringLiteral("yad") << true << closed << 252;
    }
}

void tst_ToolOnScreen::windowManagerClose()
{
    QFETCH(QStringList, command);
    QFETCH(QString, convention);
    QFETCH(bool, json);
    ToolRun run(command + QStringList{QStringLiteral("--window"), QString::number(m_character)}
                + conventionArguments(convention, json));
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    m_x.requestClose(balloon);
    verifyEndedAsTheRowSays(run);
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
    // The signal is sent only once the balloon is up, so it meets the tool while it waits for an
    // answer and not during its start.
    QVERIFY(waitForBalloon());
    ::kill(pid_t(run.process().processId()), signal);
    QVERIFY(run.finished());
    run.collect();
    // The tool must end by the signal itself and not by an ordinary exit. QProcess reports that as
    // CrashExit with the signal number as exit code, 15 for SIGTERM, where a shell adds 128 and
    // shows 143.
    QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
    QCOMPARE(run.process().exitCode(), signal);
    // Holds for the --json row too: a run ended by a signal reports no answer in any format.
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
    const QString why = QStringLiteral("wisplet: msg: the window the balloon pointed at was closed; the balloon stays where it is");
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
             QStringList{QStringLiteral("wisplet: msg: --window: there is no window 0x%1 (closed, or never there)")
                             .arg(gone, 0, 16)});
    QCOMPARE(run.out(), QString());
}

void tst_ToolOnScreen::waylandSessionRunsOnXWayland()
{
    // A Wayland session that did not choose a platform: the balloon still
    // comes up on the X display, where it can place itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform set for the test run itself would be inherited and settle the choice, so it is
    // removed and the tool has to decide. DISPLAY is left as it is, which keeps the X server
    // within reach.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-wisplet-test"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    ToolRun run({QStringLiteral("msg"), QStringLiteral("On XWayland"), QStringLiteral("--window"), QString::number(m_character)},
                environment);
    QVERIFY(run.started());
    // The search goes through the X connection of this test, so it succeeds only if the balloon
    // came up as an X window with the focus.
    QVERIFY(waitForBalloon());
    m_x.tapKey(Return);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.out(), QStringLiteral("ok\n"));
    QCOMPARE(run.process().exitCode(), 0);
}

namespace {
const QStringList EveryKindWithButtons{QStringLiteral("msg"), QStringLiteral("input"), QStringLiteral("form"),
                                       QStringLiteral("modeless form")};

QStringList commandOf(const QString &kind)
{
    if (kind == QLatin1String("msg"))
        return {QStringLiteral("msg"), QStringLiteral("Back out?"), QStringLiteral("--buttons"), QStringLiteral("yesno")};
    if (kind == QLatin1String("input"))
        return {QStringLiteral("input"), QStringLiteral("Your name?"), QStringLiteral("--default"), QStringLiteral("ada")};
    QStringList form{QStringLiteral("form"), QStringLiteral("--option"), QStringLiteral("&Stay"), QStringLiteral("--button"),
                     QStringLiteral("&Go"), QStringLiteral("--textbox")};
    if (kind == QLatin1String("modeless form"))
        form.append(QStringLiteral("--modeless"));
    return form;
}
} // namespace

void tst_ToolOnScreen::escapeClosesAsTheManagerDoes_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    for (const QString &kind : EveryKindWithButtons) {
        const QString name = kind.split(QLatin1Char(' ')).last();
        const QString closed = QStringLiteral("{\"closed\":true,\"kind\":\"%1\"}\n").arg(name == QLatin1String("form") ? name : kind);
        const QByteArray k = kind.toUtf8();
        QTest::addRow("%s, zenity", k.constData()) << commandOf(kind) << QStringLiteral("zenity") << false << QString() << 1;
        QTest::addRow("%s, yad", k.constData()) << commandOf(kind) << QStringLiteral("yad") << false << QString() << 252;
        QTest::addRow("%s, yad, JSON", k.constData()) << commandOf(kind) << QStringLiteral("yad") << true << closed << 252;
    }
}

void tst_ToolOnScreen::escapeClosesAsTheManagerDoes()
{
    QFETCH(QStringList, command);
    QFETCH(QString, convention);
    QFETCH(bool, json);
    ToolRun run(command + QStringList{QStringLiteral("--window"), QString::number(m_character)} + conventionArguments(convention, json));
    QVERIFY(run.started());
    QVERIFY(waitForBalloon());
    m_x.tapKey(Escape);
    verifyEndedAsTheRowSays(run);
    QCOMPARE(toolLines(run.err()), QStringList());
}

void tst_ToolOnScreen::escapeOffWithNoEscape()
{
    ToolRun run({QStringLiteral("msg"), QStringLiteral("Stay"), QStringLiteral("--no-escape"), QStringLiteral("--window"),
                 QString::number(m_character)});
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    m_x.tapKey(Escape);
    // Escape gives way to the next key, which answers: had Escape ended the run, nothing would be there to answer.
    m_x.tapKey(Return);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.out(), QStringLiteral("ok\n"));
    QCOMPARE(run.process().exitCode(), 0);
}

void tst_ToolOnScreen::balloonWindowGoneFromOutside_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("destroy");
    QTest::addColumn<QString>("convention");
    QTest::addColumn<int>("status");
    for (const QString &kind : EveryKindWithButtons) {
        const QByteArray k = kind.toUtf8();
        QTest::addRow("%s destroyed", k.constData()) << commandOf(kind) << true << QStringLiteral("zenity") << 1;
        QTest::addRow("%s unmapped, yad", k.constData()) << commandOf(kind) << false << QStringLiteral("yad") << 252;
    }
}

void tst_ToolOnScreen::balloonWindowGoneFromOutside()
{
    QFETCH(QStringList, command);
    QFETCH(bool, destroy);
    QFETCH(QString, convention);
    ToolRun run(command + QStringList{QStringLiteral("--window"), QString::number(m_character)} + conventionArguments(convention, false));
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    // As xdotool windowclose and windowunmap do it.
    if (destroy)
        m_x.destroyWindow(balloon);
    else
        m_x.unmapWindow(balloon);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.out(), QString());
    QTEST(run.process().exitCode(), "status");
    QCOMPARE(toolLines(run.err()), QStringList());
}

void tst_ToolOnScreen::plainAnswersOneLineEach_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("json");
    // A backslash, a line feed and a carriage return in an answer: one answer, one line.
    QTest::newRow("input with a backslash")
        << QStringList{QStringLiteral("input"), QStringLiteral("Folder?"), QStringLiteral("--default"), QStringLiteral("C:\\new\\dir")}
        << QStringLiteral("C:\\\\new\\\\dir\n")
        << QStringLiteral("{\"kind\":\"input\",\"result\":1,\"text\":\"C:\\\\new\\\\dir\"}\n");
    // A text box turns a carriage return into a line end; a caption keeps it.
    QTest::newRow("form text box of two lines, caption with a backslash and a carriage return")
        << QStringList{QStringLiteral("form"), QStringLiteral("--button"), QStringLiteral("&Back\\slash\rnow"), QStringLiteral("--text"),
                       QStringLiteral("one\ntwo")}
        << QStringLiteral("Back\\\\slash\\rnow\none\\ntwo\n")
        << QStringLiteral("{\"button\":1,\"caption\":\"Back\\\\slash\\rnow\",\"kind\":\"form\",\"option\":0,\"text\":\"one\\ntwo\"}\n");
}

void tst_ToolOnScreen::plainAnswersOneLineEach()
{
    QFETCH(QStringList, command);
    for (const bool json : {false, true}) {
        ToolRun run(command + QStringList{QStringLiteral("--window"), QString::number(m_character)} + conventionArguments(QStringLiteral("zenity"), json));
        QVERIFY(run.started());
        QVERIFY(waitForBalloon());
        // OK, or the form's one button: Alt with its key, past the text box that has the focus.
        m_x.tapKeyWithAlt(command.first() == QLatin1String("input") ? LetterO : 'b');
        QVERIFY(run.finished());
        run.collect();
        QCOMPARE(run.process().exitCode(), 0);
        if (json)
            QTEST(run.out(), "json");
        else
            QTEST(run.out(), "out");
        QTRY_COMPARE(m_x.findViewableWindow("wisplet"), 0u);
    }
}

void tst_ToolOnScreen::buttonLabels_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<std::uint32_t>("key");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    const QStringList yesNo{QStringLiteral("msg"), QStringLiteral("Really?"), QStringLiteral("--buttons"), QStringLiteral("yesno"),
                            QStringLiteral("--yes-label"), QStringLiteral("&Sure"), QStringLiteral("--no-label"),
                            QStringLiteral("N&ever")};
    // The labels' own access keys press them: they are in the captions list.
    QTest::newRow("--no-label's key") << yesNo << LetterE << QStringLiteral("never\n").replace(QLatin1String("never"), QLatin1String("no")) << 1;
    QTest::newRow("--cancel-label's key")
        << QStringList{QStringLiteral("msg"), QStringLiteral("Go on?"), QStringLiteral("--buttons"), QStringLiteral("okcancel"),
                       QStringLiteral("--cancel-label"), QStringLiteral("&Stop")}
        << LetterS << QStringLiteral("cancel\n") << 1;
    QTest::newRow("input: --ok-label's key")
        << QStringList{QStringLiteral("input"), QStringLiteral("Name?"), QStringLiteral("--default"), QStringLiteral("ada"),
                       QStringLiteral("--ok-label"), QStringLiteral("S&end")}
        << LetterE << QStringLiteral("ada\n") << 0;
}

void tst_ToolOnScreen::buttonLabels()
{
    QFETCH(QStringList, command);
    QFETCH(std::uint32_t, key);
    ToolRun run(command + QStringList{QStringLiteral("--window"), QString::number(m_character)});
    QVERIFY(run.started());
    QVERIFY(waitForBalloon());
    m_x.tapKeyWithAlt(key);
    QVERIFY(run.finished());
    run.collect();
    QTEST(run.out(), "out");
    QTEST(run.process().exitCode(), "status");
}

void tst_ToolOnScreen::closedStdoutDoesNotHang_data()
{
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QString>("line");
    // Closed, the X connection would land on descriptor 1 and the answer go into the X socket.
    QTest::newRow("stdout closed") << QStringLiteral(">&-") << QString();
    QTest::newRow("all three closed") << QStringLiteral("<&- >&- 2>&-") << QString();
    QTest::newRow("stdout full") << QStringLiteral(">/dev/full")
                                 << QStringLiteral("wisplet: cannot write the answer to standard output: No space left on device");
}

void tst_ToolOnScreen::closedStdoutDoesNotHang()
{
    QFETCH(QString, redirection);
    QFETCH(QString, line);
    ToolRun run = ToolRun::script(QStringLiteral("\"$0\" msg Closed? --buttons yesno --window %1 %2; echo $? >&3")
                                      .arg(m_character)
                                      .arg(redirection)
                                      .prepend(QStringLiteral("exec 3>&1; ")));
    QVERIFY(run.started());
    QVERIFY(waitForBalloon());
    m_x.tapKeyWithAlt(LetterN);
    QVERIFY(run.finished());
    run.collect();
    // The answer's own status, whatever became of its text.
    QCOMPARE(run.out(), QStringLiteral("1\n"));
    QCOMPARE(toolLines(run.err()), line.isEmpty() ? QStringList() : QStringList{line});
}

QImage tst_ToolOnScreen::balloonShot(ToolRun &run)
{
    if (!run.started())
        return QImage();
    const std::uint32_t balloon = waitForBalloon();
    if (!balloon)
        return QImage();
    const QImage shot = settledScreenShot([&] { return m_x.geometryOf(balloon); }, SettledMs);
    m_x.tapKey(Return);
    run.finished();
    return shot;
}

void tst_ToolOnScreen::textsShownAsGiven()
{
    const QString text = QStringLiteral("Tom & Jerry: Q&A");
    const QString window = QString::number(m_character);
    m_x.moveMouse(awayFromBalloons());   // no button looks hovered in one picture and not in another
    // The text from stdin is the text given as an argument; an "&" in it is text, as in a title.
    ToolRun given({QStringLiteral("msg"), text, QStringLiteral("--title"), text, QStringLiteral("--window"), window});
    const QImage asArgument = balloonShot(given);
    QVERIFY(!asArgument.isNull());
    QTRY_COMPARE(m_x.findViewableWindow("wisplet"), 0u);
    ToolRun fromStdin = ToolRun::script(QStringLiteral("exec \"$0\" msg - --title '%1' --window %2").arg(text, window),
                                        text.toUtf8() + '\n');
    QCOMPARE(balloonShot(fromStdin), asArgument);
    QTRY_COMPARE(m_x.findViewableWindow("wisplet"), 0u);

    // The same texts shown by this process, where the library's own rendering is checked
    // (tst_literaltexts): the tool's balloon looks the same.
    Wisplet::Balloon here;
    here.setStyle(Wisplet::wpNoFullModal);
    QImage shownHere;
    WhenVisible look(MessageWindow, [&](QWidget *w) {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // As the tool's balloon was taken: with the focus.
        QTRY_COMPARE_WITH_TIMEOUT(m_x.inputFocus(), std::uint32_t(w->winId()), 10000);
        shownHere = settledScreenShot([&] { return m_x.geometryOf(w); }, SettledMs);
        clickButton(w, 0);
    });
    here.MsgBalloon(text, Wisplet::wpOKOnly, text, std::make_shared<Wisplet::X11WindowCharacter>(m_character));
    QVERIFY(look.done());
    QCOMPARE(shownHere, asArgument);
}

void tst_ToolOnScreen::themeIconScaledToTheIconSize_data()
{
    QTest::addColumn<QString>("icon");
    QTest::newRow("a theme's icon") << QStringLiteral("dialog-warning");
    QTest::newRow("a large picture file") << QStringLiteral("large.png");
}

void tst_ToolOnScreen::themeIconScaledToTheIconSize()
{
    QFETCH(QString, icon);
    QTemporaryDir dir;
    if (icon.endsWith(QLatin1String(".png"))) {
        QImage large(116, 159, QImage::Format_ARGB32);
        large.fill(Qt::darkRed);
        icon = dir.filePath(icon);
        QVERIFY(large.save(icon));
    }
    const auto sizeWith = [&](const QString &iconArgument) -> QImage {
        ToolRun run({QStringLiteral("msg"), QStringLiteral("Careful"), QStringLiteral("--icon"), iconArgument,
                     QStringLiteral("--window"), QString::number(m_character)});
        const QImage shot = balloonShot(run);
        // The next run finds no balloon of this one's; a balloon still up fails it there.
        if (!QTest::qWaitFor([&] { return m_x.findViewableWindow("wisplet") == 0; }))
            return QImage();
        return shot;
    };
    const QImage builtIn = sizeWith(QStringLiteral("exclamation"));
    const QImage other = sizeWith(icon);
    QVERIFY(!builtIn.isNull() && !other.isNull());
    // In the built-in icon's place and size: the balloon is as large, and shows another picture there.
    QCOMPARE(other.size(), builtIn.size());
    QVERIFY(other != builtIn);
}

void tst_ToolOnScreen::targetGoneLineForEveryKind_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("focus");
    const QString gone = QStringLiteral("the window the balloon pointed at was closed; the balloon stays where it is");
    QTest::newRow("msg") << QStringList{QStringLiteral("msg"), QStringLiteral("Where?")} << true;
    QTest::newRow("form") << QStringList{QStringLiteral("form"), QStringLiteral("--button"), QStringLiteral("&Go")} << true;
    QTest::newRow("tip") << QStringList{QStringLiteral("tip"), QStringLiteral("Where?")} << false;
    QTest::newRow("suggest") << QStringList{QStringLiteral("suggest")} << false;
}

void tst_ToolOnScreen::targetGoneLineForEveryKind()
{
    QFETCH(QStringList, command);
    QFETCH(bool, focus);
    ToolRun run(command + QStringList{QStringLiteral("--window"), QString::number(m_character), QStringLiteral("--timeout"),
                                      QStringLiteral("20")});
    QVERIFY(run.started());
    QVERIFY(focus ? waitForBalloon() : waitForViewable());
    m_x.destroyWindow(m_character);
    m_character = 0;
    const QString line = QStringLiteral("wisplet: %1: the window the balloon pointed at was closed; the balloon stays where it is")
                             .arg(command.first());
    QTRY_COMPARE_WITH_TIMEOUT((run.collect(), toolLines(run.err())), QStringList{line}, FollowNoticedWithinMs);
    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.finished());
}

void tst_ToolOnScreen::hidingWhileTheWindowMoves()
{
    ToolRun run({QStringLiteral("msg"), QStringLiteral("Hide and seek"), QStringLiteral("--move-style"), QStringLiteral("hiding"),
                 QStringLiteral("--window"), QString::number(m_character)});
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForBalloon();
    QVERIFY(balloon);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect placed = m_x.geometryOf(balloon);
    QVERIFY(screen.intersects(placed));
    // Moving, tick after tick: the balloon goes off the screen.
    const QPoint start = m_x.geometryOf(m_character).topLeft();
    QElapsedTimer moving;
    moving.start();
    bool hidden = false;
    // A step every tenth of a second, back every 25 steps: never where the tick saw it last.
    for (int step = 1; !hidden && moving.elapsed() < 20000; ++step) {
        m_x.moveWindow(m_character, start + QPoint((step % 25) * 12, 0));
        QTest::qWait(100);
        // Moved off past the top-left corner, as far as the window manager lets it go
        // (openbox keeps a sliver of it on the screen, kwin the whole of it at the corner).
        const QRect now = m_x.geometryOf(balloon);
        hidden = now.topLeft() != placed.topLeft() && now.x() <= 0 && now.y() <= 0;
    }
    QVERIFY2(hidden, "the balloon never hid while its window moved");
    // Standing still: back beside it.
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains(m_x.geometryOf(balloon)), FollowNoticedWithinMs * 3);
    QTRY_COMPARE(m_x.inputFocus(), balloon);
    m_x.tapKey(Return);
    QVERIFY(run.finished());
    run.collect();
    QCOMPARE(run.out(), QStringLiteral("ok\n"));
    QCOMPARE(toolLines(run.err()), QStringList());
}

QPoint tst_ToolOnScreen::awayFromBalloons() const
{
    return QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(2, 2);
}

QImage tst_ToolOnScreen::runShot(ToolRun &run, bool takesFocus)
{
    if (!run.started())
        return QImage();
    const std::uint32_t balloon = takesFocus ? waitForBalloon() : waitForViewable();
    // A tip's own bar drains a pixel every few hundred milliseconds: it is
    // taken once read the same twice (it takes no focus to wait for).
    const QImage shot = balloon ? settledScreenShot([&] { return m_x.geometryOf(balloon); }, takesFocus ? SettledMs : 0) : QImage();
    ::kill(pid_t(run.process().processId()), SIGTERM);
    run.finished();
    return shot;
}

void tst_ToolOnScreen::timeoutWaitsWhileThePointerIsOver_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("bulb");
    QTest::newRow("tip") << QStringList{QStringLiteral("tip"), QStringLiteral("Read me slowly")} << false;
    QTest::newRow("suggest") << QStringList{QStringLiteral("suggest")} << true;
}

// The balloon's own time-out stands still while the pointer is over it: the
// run lasts no less than its time-out plus the time held, and then times out
// as any other run does.
void tst_ToolOnScreen::timeoutWaitsWhileThePointerIsOver()
{
    QFETCH(QStringList, command);
    QFETCH(bool, bulb);
    // Where the pointer is over the balloon, in it: the bulb's picture is cut out, the tip's middle is its body.
    QPoint over;
    if (bulb) {
        Wisplet::Balloon here;
        here.Suggest(0, 0, std::make_shared<Wisplet::X11WindowCharacter>(m_character));
        QWidget *shown = shownHere(QStringLiteral("frmSuggest"));
        QVERIFY(shown);
        over = shown->mask().boundingRect().center();
        QVERIFY(shown->mask().contains(over));
        here.HideSuggest();
        QTRY_VERIFY(!visibleTopLevel(QStringLiteral("frmSuggest")));
    }
    constexpr int TimeOutMs = 3000;
    // Longer than the whole time-out: a time-out that did not wait would end the run meanwhile.
    constexpr int HoverMs = TimeOutMs + 1000;
    m_x.moveMouse(awayFromBalloons());
    QElapsedTimer clock;
    clock.start();
    ToolRun run(command + QStringList{QStringLiteral("--timeout"), QStringLiteral("%1ms").arg(TimeOutMs), QStringLiteral("--window"),
                                      QString::number(m_character), QStringLiteral("--json")});
    QVERIFY(run.started());
    const std::uint32_t balloon = waitForViewable();
    QVERIFY(balloon);
    // Shown first, then placed beside its window: the pointer goes where it stands.
    QRect placed;
    QVERIFY(QTest::qWaitFor([&] {
        const QRect now = m_x.geometryOf(balloon);
        const bool same = now == placed;
        placed = now;
        return same;
    }, 5000));
    QElapsedTimer held;
    held.start();
    m_x.moveMouse(bulb ? placed.topLeft() + over : placed.center());
    QVERIFY2(!QTest::qWaitFor([&] { return run.process().state() == QProcess::NotRunning; }, HoverMs),
             "the time-out ran on under the pointer");
    const qint64 heldMs = held.elapsed();
    m_x.moveMouse(awayFromBalloons());
    QVERIFY(run.finished());
    const qint64 lastedMs = clock.elapsed();
    run.collect();
    QCOMPARE(run.out(), QStringLiteral("{\"kind\":\"%1\",\"timeout\":true}\n").arg(command.first()));
    QCOMPARE(run.process().exitCode(), 5);
    QVERIFY2(lastedMs >= TimeOutMs + heldMs, qPrintable(QStringLiteral("gone after %1 ms, held %2 ms").arg(lastedMs).arg(heldMs)));
}

// The bar is the one difference --timeout-indicator makes: a line of the
// text colour, at most two pixels thick, across the tip below its text.
//
//     +--------------------+        +--------------------+
//     |  Read me slowly    |        |  Read me slowly    |
//     |  ################  |  vs.   |                    |
//     +--\-----------------+        +--\-----------------+
void tst_ToolOnScreen::timeoutIndicatorDrawnWhenAsked_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("takesFocus");
    // A tip keeps a time-out of up to 65 s itself; the run's own is long, so
    // that its bar stands still while the picture settles. (An input balloon
    // is a message balloon with a line, whose caret never lets a picture settle.)
    QTest::newRow("tip, its own time-out")
        << QStringList{QStringLiteral("tip"), QStringLiteral("Read me slowly"), QStringLiteral("--timeout"), QStringLiteral("60")}
        << false;
    QTest::newRow("msg, the run's time-out")
        << QStringList{QStringLiteral("msg"), QStringLiteral("Read me slowly"), QStringLiteral("--timeout"), QStringLiteral("600")}
        << true;
    QTest::newRow("form") << QStringList{QStringLiteral("form"), QStringLiteral("--message"), QStringLiteral("Read me"),
                                         QStringLiteral("--button"), QStringLiteral("OK"), QStringLiteral("--timeout"),
                                         QStringLiteral("600")}
                          << true;
}

void tst_ToolOnScreen::timeoutIndicatorDrawnWhenAsked()
{
    QFETCH(QStringList, command);
    QFETCH(bool, takesFocus);
    m_x.moveMouse(awayFromBalloons());
    const QStringList run = command + QStringList{QStringLiteral("--window"), QString::number(m_character)};
    ToolRun withBar(run + QStringList{QStringLiteral("--timeout-indicator")});
    const QImage with = runShot(withBar, takesFocus);
    ToolRun without(run);
    const QImage plain = runShot(without, takesFocus);
    QVERIFY(!with.isNull() && !plain.isNull());
    QCOMPARE(with.size(), plain.size());
    QList<int> rows;
    int barPixels = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == plain.pixel(x, y))
                continue;
            QCOMPARE(with.pixelColor(x, y), QColor(Qt::black));   // the default ForeColor
            ++barPixels;
            if (!rows.contains(y))
                rows.append(y);
        }
    }
    QVERIFY2(!rows.isEmpty(), "no bar drawn");
    QVERIFY2(rows.size() <= 2 && rows.last() - rows.first() == rows.size() - 1, qPrintable(QStringLiteral("%1 rows").arg(rows.size())));
    // Most of the balloon's width: the bar has lost a few pixels by now.
    QVERIFY2(barPixels >= rows.size() * with.width() / 2, qPrintable(QString::number(barPixels)));
}

// Provides main() with an application object, which the balloons shown in this process need. The
// moc output is included after it because the test class is declared in this source and not in a
// header.
QTEST_MAIN(tst_ToolOnScreen)
#include "tst_toolonscreen.moc"
