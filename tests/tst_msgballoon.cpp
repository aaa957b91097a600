// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "host/SystemColours.h"
#include "windows/frmBalloon.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Wisplet;
using WispletTest::StandIn;
using WispletTest::FixedServerCharacter;
using WispletTest::FixedCharacter;
using WispletTest::button;
using WispletTest::buttonCaption;
using WispletTest::clickButton;
using WispletTest::inputLine;
using WispletTest::MessageRecorder;
using WispletTest::MessageWindow;
using WispletTest::WhenVisible;

namespace {

// What a balloon setting changes in the window, for the check that nothing
// kept from an earlier balloon hides a change.
enum class Setting { IconPicture, ButtonPicture, Font, ButtonsCaptions, BorderColor, TextBoxBColor };

// Counts, for the message window, the paints of the whole window and the
// layout requests any of its widgets gets once it is shown. (The focus mark
// drawn on activation repaints the part under it, not the window.)
class FrameEvents : public QObject
{
public:
    // Installed on the application, the filter sees events for all objects in the program,
    // including a window that does not exist yet. It must therefore be created before the call
    // that opens the balloon.
    FrameEvents() { qApp->installEventFilter(this); }
    ~FrameEvents() override { qApp->removeEventFilter(this); }

    int paints = 0;
    // Requests that arrive before the window's Show event belong to the preparation and are not
    // counted.
    int layoutRequestsAfterShow = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast gives null for objects that are no widgets, such as timers. For a widget,
        // window() climbs to its top-level window, so requests to labels and buttons inside the
        // balloon are recognised as well.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window()->objectName() != MessageWindow)
            return false;
        if (widget->isWindow() && event->type() == QEvent::Show)
            m_shown = true;
        // Only a paint whose rectangle covers the entire window counts as a frame. A partial
        // repaint, such as the one for a focus mark, has a smaller rectangle and is left out.
        if (widget->isWindow() && event->type() == QEvent::Paint
            && static_cast<QPaintEvent *>(event)->rect() == widget->rect())
            ++paints;
        if (m_shown && event->type() == QEvent::LayoutRequest)
            ++layoutRequestsAfterShow;
        // Returning false lets the event go on to its receiver, so watching does not change what
        // the window does.
        return false;
    }

private:
    // Is not reset when the window hides, so one object is good for watching one balloon.
    bool m_shown = false;
};

// \a label as a plain QLabel of its text, font, colours and shape paints it.
QImage paintedAsLabel(const QLabel *label)
{
    // The holder is declared first so that it is destroyed last. The label then takes itself out
    // of its parent before the parent goes, and is not deleted a second time.
    QWidget holder;
    QLabel reference(&holder);
    reference.setAttribute(Qt::WA_TranslucentBackground, label->testAttribute(Qt::WA_TranslucentBackground));
    reference.setTextFormat(label->textFormat());
    reference.setWordWrap(label->wordWrap());
    reference.setAlignment(label->alignment());
    reference.setPalette(label->palette());
    reference.setFont(label->font());
    // Without a buddy a plain text QLabel draws the ampersand of "&No" as a character; with one it
    // underlines the letter. The copy needs the same buddy to give the same pixels.
    reference.setBuddy(label->buddy());
    // The text comes after the format, the font and the buddy, so it is laid out afresh under the
    // final settings. The size is then matched, as wrapping depends on it and images of different
    // sizes never compare equal.
    reference.setText(label->text());
    reference.resize(label->size());
    return reference.grab().toImage();
}

QPixmap filled(QSize size, const QColor &colour)
{
    // The pixels are undefined until fill() sets them. Two calls give two pixmaps with different
    // cache keys, which is what the tests use to tell pictures apart.
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// A character that stops answering, as a server that went away does.
class DeadCharacter : public IAgentCtlCharacter
{
public:
    // The text of this exception reappears in failureReportsGoToTheHostsHandler(), as the start of
    // the failure's detail.
    std::int16_t Left() const override { throw std::runtime_error("gone"); }
    std::int16_t Top() const override { throw std::runtime_error("gone"); }
    std::int16_t Width() const override { return 0; }
};
} // namespace

// Drives the public Balloon calls as a host program would. MsgBalloon() and InputBalloon() return
// only once their window has ended, so a test first creates a WhenVisible, whose lambda acts on
// the window while the call waits, and then makes the call. Variables the lambda writes are
// captured by reference and checked afterwards. The tests share basGlobales, above all
// gVisibleBalloon, which says what kind of balloon is up; a test must leave it at wpNoneVisible or
// the next init() fails.
class tst_MsgBalloon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void pressedButtonIsTheResult_data();
    void pressedButtonIsTheResult();
    void inputReturnsTextOnlyForOk_data();
    void inputReturnsTextOnlyForOk();
    void secondDialogWhileUpIsRefused();
    void lightBalloonIsClosedFirst();
    void badInputsAreReportedAndLeaveNothingStuck_data();
    void badInputsAreReportedAndLeaveNothingStuck();
    void inputFailureAfterInitialisationResetsState();
    void failureKeepsWindowAndCharacters_data();
    void failureKeepsWindowAndCharacters();
    void teardownDuringWaitEndsTheCall();
    void hostKeepsWorkingDuringTheWait();
    void windowShowsTheRequest();
    void focusAndKeys();
    void captionsComeFromTheSetting();
    void changedSettingShowsInTheNextBalloon_data();
    void changedSettingShowsInTheNextBalloon();
    void firstFrameIsOnePaint_data();
    void firstFrameIsOnePaint();
    void raisedWidthStays();
    void failingCharacterIsReported();
    void failureReportsGoToTheHostsHandler();
    void lastResultTellsTheEndingButton_data();
    void lastResultTellsTheEndingButton();
    void closeBalloonEndsTheWaitingCall_data();
    void closeBalloonEndsTheWaitingCall();
    void closingWithoutAnswerIsTold_data();
    void closingWithoutAnswerIsTold();
};

// These rows are global data: QTest runs each test, with each row of its own, once for wpModal and
// once for wpNoFullModal. A test picks up the current one with QFETCH_GLOBAL.
void tst_MsgBalloon::initTestCase_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("modal") << int(wpModal);
    QTest::newRow("non-full-modal") << int(wpNoFullModal);
}

void tst_MsgBalloon::init()
{
    WispletTest::failOnStrayWarnings();
    // Catches a balloon state left behind by the row before. A call made while a message balloon
    // is believed to be up would be refused with 0 and confuse the results of this row.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

void tst_MsgBalloon::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_MsgBalloon::pressedButtonIsTheResult_data()
{
    QTest::addColumn<int>("buttons");
    // The index counts the buttons from 0 in the order of the style's set, so 2 under
    // wpYesNoCancel is Cancel.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << int(wpOKOnly) << 0 << int(wpOK);
    QTest::newRow("Cancel of OK Cancel") << int(wpOKCancel) << 1 << int(wpCancel);
    QTest::newRow("Ignore") << int(wpAbortRetryIgnore) << 2 << int(wpIgnore);
    QTest::newRow("Cancel of Yes No Cancel") << int(wpYesNoCancel) << 2 << int(wpCancel);
    QTest::newRow("Yes with question icon") << wpYesNo + wpQuestion << 0 << int(wpYes);
    QTest::newRow("No with question icon") << wpYesNo + wpQuestion << 1 << int(wpNo);
    QTest::newRow("Retry") << wpRetryCancel + wpExclamation << 0 << int(wpRetry);
    // Style 100 names no button set, yet the balloon still appears with one button to end it, and
    // pressing that button gives 0.
    QTest::newRow("off the grid OK yields 0") << 100 << 0 << 0;
}

void tst_MsgBalloon::pressedButtonIsTheResult()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(int, buttons);
    QFETCH(int, index);
    Balloon balloon;
    balloon.setStyle(style);
    WhenVisible answer(MessageWindow, [index](QWidget *w) { clickButton(w, index); });
    QTEST(balloon.MsgBalloon(QStringLiteral("Save the file?"), buttons, QStringLiteral("Editor")), "result");
    // The result alone is not enough: a refused or failed call also returns 0, just what the last
    // row expects. This makes sure that the window came up and was answered.
    QVERIFY(answer.done());
}

void tst_MsgBalloon::inputReturnsTextOnlyForOk_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("OK returns the typed text") << 0 << QStringLiteral("Ada") << QStringLiteral("Ada");
    // An empty typed text means that the box is left alone, so the default "friend" comes back.
    QTest::newRow("OK returns the untouched default") << 0 << QString() << QStringLiteral("friend");
    QTest::newRow("Cancel returns nothing") << 1 << QStringLiteral("Ada") << QString();
}

void tst_MsgBalloon::inputReturnsTextOnlyForOk()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(int, index);
    QFETCH(QString, typed);
    Balloon balloon;
    balloon.setStyle(style);
    WhenVisible answer(MessageWindow, [index, typed](QWidget *w) {
        auto *box = inputLine(w);
        QVERIFY(box && box->isVisible());
        // Selecting the text first makes the typing replace the default. Without it the characters
        // would be added to "friend" and the comparison with "Ada" would fail.
        if (!typed.isEmpty()) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
        }
        clickButton(w, index);
    });
    QTEST(balloon.InputBalloon(QStringLiteral("Your name?"), QStringLiteral("Hello"), QStringLiteral("friend")), "result");
    QVERIFY(answer.done());
    // The window stores the text whichever button ended it.
    QCOMPARE(basGlobales.gInputText, typed.isEmpty() ? QStringLiteral("friend") : typed);
}

void tst_MsgBalloon::secondDialogWhileUpIsRefused()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    // Both variables start at values a refused call does not return, so the checks below also show
    // that the inner calls really came back.
    std::int32_t second = -1;
    QString secondInput = QStringLiteral("unset");
    MessageRecorder messages;
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        // These calls are made from inside the wait of the first one. They must return at once
        // instead of starting a wait of their own, and must leave the first balloon up and able to
        // give its own answer.
        second = balloon.MsgBalloon(QStringLiteral("again"), wpYesNo);
        secondInput = balloon.InputBalloon(QStringLiteral("again"));
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpMsgBalloonVisible));
        clickButton(w, 1);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("first"), wpYesNo), std::int32_t(wpNo));
    QCOMPARE(second, 0);
    QCOMPARE(secondInput, QString());
    // The refusal is silent: no message box tells of it, unlike a failure.
    QVERIFY(messages.texts.isEmpty());
    // The next call gets a fresh window.
    WhenVisible again(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("next")), std::int32_t(wpOK));
}

void tst_MsgBalloon::lightBalloonIsClosedFirst()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    // A tip on the screen: the message request closes it, then goes ahead.
    QPointer<QWidget> tip = basGlobales.windows.ensure<StandIn<wpTipBalloonVisible>>()->open();
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpTipBalloonVisible));
    // Starts at true, so the check fails if the lambda never gets to look at the tip.
    bool tipVisibleDuringMessage = true;
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        // The pointer becomes null when the window is deleted, so it is tested before the window
        // is asked. Both a hidden and a deleted tip count as closed.
        tipVisibleDuringMessage = tip && tip->isVisible();
        clickButton(w, 0);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("after the tip")), std::int32_t(wpOK));
    QVERIFY(!tipVisibleDuringMessage);
    QVERIFY(!tip);   // released once closed

    // A suggest state with no window left is simply cleared.
    basGlobales.gVisibleBalloon = wpSuggestVisible;
    WhenVisible again(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("after the bulb")), std::int32_t(wpOK));
}

void tst_MsgBalloon::badInputsAreReportedAndLeaveNothingStuck_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("message");
    // Styles are handled as 16 bit numbers, from -32768 to 32767. 40000 and -40000 lie beyond
    // either end and are reported instead of being wrapped into some other style.
    QTest::newRow("style above 16 bits") << 40000 << 200 << QStringLiteral("Error [MsgBalloon()]: 6 Overflow");
    QTest::newRow("style below 16 bits") << -40000 << 200 << QStringLiteral("Error [MsgBalloon()]: 6 Overflow");
}

void tst_MsgBalloon::badInputsAreReportedAndLeaveNothingStuck()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(int, buttons);
    QFETCH(int, width);
    QFETCH(QString, message);
    Balloon balloon;
    balloon.setStyle(style);
    balloon.setBalloonWidth(width);
    {
        // The recorder lives only in this block, so the balloon further down runs without it.
        MessageRecorder messages;
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("x"), buttons), 0);
        QCOMPARE(messages.texts, QStringList{message});
        // value(0) yields a default when the list is empty, where an index would stop the program.
        QCOMPARE(messages.icons.value(0), Wisplet::MessageBox::Icon::None);
    }
    // The failed call must set the state back itself. If it stayed at the message balloon, the
    // call below would be refused and return 0.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    balloon.setBalloonWidth(200);
    WhenVisible answer(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("works again")), std::int32_t(wpOK));
}

void tst_MsgBalloon::inputFailureAfterInitialisationResetsState()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    // The window initialises, then its size overflows (a title is not capped to the screen).
    const QString tall = QStringLiteral("line\n").repeated(5000);
    {
        MessageRecorder messages;
        // 5000 lines pass 32767 pixels as soon as a line is 7 high, since 5000 * 7 = 35000, so the
        // outcome hardly depends on the font. An input that fails returns an empty string.
        QCOMPARE(balloon.InputBalloon(QStringLiteral("name?"), tall), QString());
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Error [InputBalloon()]: 6 Overflow")});
    }
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // Whether the window is kept is left open here. If it is, its position timer must be stopped,
    // or it would go on moving a balloon that no one sees.
    const auto *kept = static_cast<BalloonWindow *>(basGlobales.windows.find(wpMsgBalloonVisible));
    QVERIFY(!kept || !kept->positionTimer()->isActive());
    balloon.setBalloonWidth(200);
    WhenVisible answer(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    QCOMPARE(balloon.InputBalloon(QStringLiteral("name?"), QString(), QStringLiteral("Bo")), QStringLiteral("Bo"));
}

void tst_MsgBalloon::failureKeepsWindowAndCharacters_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // A prompt too tall or wide for the screen scrolls in a capped balloon; a title does not.
    const QString tall = QStringLiteral("line\n").repeated(5000);   // far past 32767 pixels
    const QString msgOverflow = QStringLiteral("Error [MsgBalloon()]: 6 Overflow");
    const QString inputOverflow = QStringLiteral("Error [InputBalloon()]: 6 Overflow");
    QTest::newRow("message: style beyond 16 bits") << false << 40000 << 200 << QString() << msgOverflow;
    QTest::newRow("message: window taller than 16 bits") << false << int(wpOKOnly) << 200 << tall << msgOverflow;
    // An input balloon takes no style, so the buttons value in this row is not used.
    QTest::newRow("input: window taller than 16 bits") << true << int(wpOKOnly) << 200 << tall << inputOverflow;
}

// A failed request shows its box and resets the state, but neither closes
// the window nor lets go of the characters: the next request overwrites them
// and reuses the window, as a fresh message balloon.
void tst_MsgBalloon::failureKeepsWindowAndCharacters()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(bool, input);
    QFETCH(int, buttons);
    QFETCH(int, width);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const QString prompt = QStringLiteral("x");
    Balloon balloon;
    balloon.setStyle(style);
    balloon.setBalloonWidth(width);
    // The test holds its own references, so the later comparisons are between live objects and
    // show that the globals still point to these same two.
    const auto character = std::make_shared<FixedCharacter>();
    const auto serverCharacter = std::make_shared<FixedServerCharacter>();
    {
        MessageRecorder messages;
        if (input)
            QCOMPARE(balloon.InputBalloon(prompt, title, QStringLiteral("typed"), character, serverCharacter), QString());
        else
            QCOMPARE(balloon.MsgBalloon(prompt, buttons, title, character, serverCharacter), 0);
        QCOMPARE(messages.texts, QStringList{message});
        QCOMPARE(messages.icons.value(0), Wisplet::MessageBox::Icon::None);
    }
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    QPointer<QWidget> kept = basGlobales.windows.find(wpMsgBalloonVisible);
    QVERIFY(kept);
    QVERIFY(!kept->isVisible());
    // The window counts as open although it is hidden. That is how a failed request differs from a
    // closed balloon, whose window is released.
    QVERIFY(basGlobales.windows.find(wpMsgBalloonVisible)->isOpen());
    QCOMPARE(basGlobales.gAgent, character);
    QCOMPARE(basGlobales.gAgentSvr, serverCharacter);

    balloon.setBalloonWidth(200);
    // Both flags start at the value that fails, so the lambda has to run for the test to pass.
    bool reused = false;
    bool inputShown = true;
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        reused = w == kept;
        // A missing text box is as good as a hidden one. The check matters for the input row,
        // where the kept window was last set up with a box that must not show in a plain message.
        const auto *line = w->findChild<QLineEdit *>(QStringLiteral("txtInput"));
        inputShown = line && line->isVisible();
        clickButton(w, 0);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("works again")), std::int32_t(wpOK));
    QVERIFY(reused);
    QVERIFY(!inputShown);
}

void tst_MsgBalloon::teardownDuringWaitEndsTheCall()
{
    QFETCH_GLOBAL(int, style);
    // Both are made with new because the lambdas below delete them while a call is still waiting.
    auto *owner = new Balloon;
    auto *other = new Balloon;
    owner->setStyle(style);
    // With a button set of Yes and No, a leftover wpYes would look like a genuine answer. The call
    // has to clear it before it waits, so that a window closed without a button gives 0.
    basGlobales.gMsgResult = wpYes;   // left over from an earlier balloon: must not leak out
    // The window closed from outside, without a button.
    WhenVisible closer(MessageWindow, [](QWidget *w) { w->close(); });
    QCOMPARE(owner->MsgBalloon(QStringLiteral("wait"), wpYesNo), 0);
    QVERIFY(closer.done());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // Another control's teardown closes the balloon that is up, whoever opened it.
    WhenVisible teardown(MessageWindow, [other](QWidget *) { delete other; });
    QCOMPARE(owner->MsgBalloon(QStringLiteral("wait"), wpYesNo), 0);
    QVERIFY(teardown.done());
    // Destroying the control that waits ends its own call too.
    QPointer<Balloon> self(owner);
    QString text = QStringLiteral("unset");
    // The control is destroyed while its own InputBalloon() is still on the stack. After the wait
    // that method must not touch its members any more, and it still has to return an empty string
    // and not "typed".
    WhenVisible selfTeardown(MessageWindow, [owner](QWidget *) { delete owner; });
    text = owner->InputBalloon(QStringLiteral("wait"), QString(), QStringLiteral("typed"));
    QVERIFY(!self);
    QCOMPARE(text, QString());
}

void tst_MsgBalloon::hostKeepsWorkingDuringTheWait()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    int ticks = 0;
    QTimer hostTimer;
    // The lambda writes to a local variable. The timer is declared after it and so is destroyed
    // first, which means no tick can reach a variable that is gone.
    connect(&hostTimer, &QTimer::timeout, [&ticks] { ++ticks; });
    hostTimer.start(5);
    WhenVisible answer(MessageWindow, [&ticks](QWidget *w) {
        // Let the host's own timer run while the call waits.
        QTRY_VERIFY(ticks >= 3);
        clickButton(w, 0);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("busy?")), std::int32_t(wpOK));
}

void tst_MsgBalloon::windowShowsTheRequest()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    WhenVisible answer(MessageWindow, [](QWidget *w) {
        auto *window = static_cast<frmBalloon *>(w);
        QCOMPARE(window->objectName(), QStringLiteral("frmBalloon"));
        auto *title = w->findChild<QLabel *>(QStringLiteral("lblTitulo"));
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->text(), QStringLiteral("Wisplet"));   // empty title beside an icon
        QVERIFY(title->font().bold());
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("imgIcono"))->isVisible());
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("lneLineaSep"))->isVisible());
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblMsg"))->text(), QStringLiteral("Really?"));
        QVERIFY(!inputLine(w) || !inputLine(w)->isVisible());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(button(w, i)->isVisible(), i < 3);
        // A screen reader gets the plain word, while the visible caption keeps the ampersand that
        // marks its access key.
        QCOMPARE(button(w, 1)->accessibleName(), QStringLiteral("No"));
        QCOMPARE(buttonCaption(w, 1)->text(), QStringLiteral("&No"));
        // The same relations as in the layout: the window is 55 wider than the outline and 45
        // higher than the body. The default 200 gives a window 255 wide.
        QCOMPARE(window->size(), QSize(window->outlineWidth() + 55, window->bodyHeight() + 45));
        QVERIFY(!window->mask().isEmpty());
        QVERIFY(!window->pbInput);
        clickButton(w, 2);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("Really?"), wpYesNoCancel + wpQuestion), std::int32_t(wpCancel));
}

void tst_MsgBalloon::focusAndKeys()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    WhenVisible answer(MessageWindow, [](QWidget *w) {
        auto *box = inputLine(w);
        // Focus arrives through events after the window shows, so it is waited for and not checked
        // once.
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QStringLiteral("the default"));   // typing replaces it
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(w->isVisible());   // neither Escape nor Enter in the box ends the balloon
        // The box still has its whole text selected, because neither key changed that. Typing
        // therefore leaves "new" alone, the value the call returns.
        QTest::keyClicks(box, QStringLiteral("new"));
        // Enter ends the balloon only from a button, so the focus is moved there before the key is
        // sent.
        button(w, 0)->setFocus();
        QTest::keyClick(button(w, 0), Qt::Key_Return);
    });
    QCOMPARE(balloon.InputBalloon(QStringLiteral("Type"), QString(), QStringLiteral("the default")), QStringLiteral("new"));

    WhenVisible leftmost(MessageWindow, [](QWidget *w) {
        QTRY_VERIFY(button(w, 0)->hasFocus());
        QTest::keyClick(button(w, 0), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        // Key_Enter is the key on the number pad and Key_Return the main one, used in the first
        // half. A focused button must react to both.
        QTest::keyClick(button(w, 0), Qt::Key_Enter);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("Abort?"), wpAbortRetryIgnore), std::int32_t(wpAbort));
}

void tst_MsgBalloon::captionsComeFromTheSetting()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    // The captions are listed in a fixed order, parted by semicolons. Yes and No are the sixth and
    // seventh, so a Yes No balloon shows "&Sí" and "&No".
    balloon.setButtonsCaptions(QStringLiteral("&Vale;&Cancelar;A;R;I;&Sí;&No"));
    WhenVisible answer(MessageWindow, [](QWidget *w) {
        QCOMPARE(buttonCaption(w, 0)->text(), QStringLiteral("&Sí"));
        QCOMPARE(button(w, 0)->accessibleName(), QStringLiteral("Sí"));
        // The access key of the second button presses it.
        QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("¿Seguro?"), wpYesNo), std::int32_t(wpNo));
    QVERIFY(answer.done());
}

void tst_MsgBalloon::changedSettingShowsInTheNextBalloon_data()
{
    QTest::addColumn<int>("setting");
    QTest::newRow("IconPicture") << int(Setting::IconPicture);
    QTest::newRow("ButtonPicture") << int(Setting::ButtonPicture);
    QTest::newRow("Font") << int(Setting::Font);
    QTest::newRow("ButtonsCaptions") << int(Setting::ButtonsCaptions);
    QTest::newRow("BorderColor") << int(Setting::BorderColor);
    QTest::newRow("TextBoxBColor") << int(Setting::TextBoxBColor);
}

// Two balloons in a row, the setting changed between them: the second shows
// the new value (pictures by their cache key, the border and the text box by their pixels).
void tst_MsgBalloon::changedSettingShowsInTheNextBalloon()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(int, setting);
    // The two icons have the same size, so nothing but the picture itself can tell them apart. The
    // strips differ in size as well, because the width of the buttons follows the strip.
    const QPixmap icons[] = {filled(QSize(32, 32), Qt::red), filled(QSize(32, 32), Qt::blue)};
    const QPixmap strips[] = {filled(QSize(67, 66), Qt::green), filled(QSize(80, 60), Qt::yellow)};
    const QFont fonts[] = {QFont(QStringLiteral("DejaVu Sans"), 9), QFont(QStringLiteral("DejaVu Sans"), 13)};
    const QString captions[] = {QStringLiteral("O;C;A;R;I;&Ja;&Nein"), QStringLiteral("O;C;A;R;I;&Oui;&Non")};
    const QString shownCaptions[] = {QStringLiteral("&Ja"), QStringLiteral("&Oui")};
    const std::uint32_t borders[] = {0x00800000, 0x000000C0};
    const std::uint32_t textBoxes[] = {0x00C0FFFF, 0x00FFC0C0};

    Balloon balloon;
    balloon.setStyle(style);
    // The first round gives the window something it could keep; the second fails if any of that is
    // used again after the setting changed.
    for (int round = 0; round < 2; ++round) {
        switch (Setting(setting)) {
        case Setting::IconPicture: balloon.setIconPicture(icons[round]); break;
        case Setting::ButtonPicture: balloon.setButtonPicture(strips[round]); break;
        case Setting::Font: balloon.setFont(fonts[round]); break;
        case Setting::ButtonsCaptions: balloon.setButtonsCaptions(captions[round]); break;
        case Setting::BorderColor: balloon.setBorderColor(borders[round]); break;
        case Setting::TextBoxBColor: balloon.setTextBoxBColor(textBoxes[round]); break;
        }
        WhenVisible answer(MessageWindow, [&](QWidget *w) {
            switch (Setting(setting)) {
            case Setting::IconPicture:
                QCOMPARE(w->findChild<QLabel *>(QStringLiteral("imgIcono"))->pixmap().cacheKey(), icons[round].cacheKey());
                break;
            case Setting::ButtonPicture:
                for (int i = 0; i < 2; ++i) {
                    const QLabel *face = w->findChild<QLabel *>(QStringLiteral("imgBoton_%1").arg(i));
                    QCOMPARE(face->pixmap().cacheKey(), strips[round].cacheKey());
                    // The buttons must be laid out again for the new strip, from 67 wide in the
                    // first round to 80 in the second.
                    QCOMPARE(button(w, i)->width(), strips[round].width());
                }
                break;
            case Setting::Font:
                QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblMsg"))->font(), fonts[round]);
                QCOMPARE(buttonCaption(w, 1)->font(), fonts[round]);
                // Drawn in it, not from a text laid out in the earlier font.
                for (QLabel *label : {w->findChild<QLabel *>(QStringLiteral("lblMsg")), buttonCaption(w, 1)})
                    QCOMPARE(label->grab().toImage(), paintedAsLabel(label));
                break;
            case Setting::ButtonsCaptions:
                QCOMPARE(buttonCaption(w, 0)->text(), shownCaptions[round]);
                break;
            case Setting::BorderColor:
                // The top edge of the body is border from x = 23 on.
                QCOMPARE(w->grab().toImage().pixelColor(40, 0), toQColor(borders[round]));
                break;
            case Setting::TextBoxBColor: {
                // The text box's panel, right of its (empty) text.
                QWidget *box = w->findChild<QLineEdit *>(QStringLiteral("txtInput"));
                // The point lies 6 pixels in from the right edge, at half height, so it meets the
                // background and not the frame. The box is empty, so no letter can be there
                // either.
                QCOMPARE(box->grab().toImage().pixelColor(box->width() - 6, box->height() / 2), toQColor(textBoxes[round]));
                break;
            }
            }
            clickButton(w, 1);
        });
        // Only an input balloon has a text box to look at. Its second button is Cancel, so the
        // call returns an empty string, whereas the message below ends with No.
        if (Setting(setting) == Setting::TextBoxBColor) {
            QCOMPARE(balloon.InputBalloon(QStringLiteral("Name?"), QStringLiteral("Editor")), QString());
            QVERIFY(answer.done());
            continue;
        }
        // wpCustom makes the balloon show the picture set as IconPicture; without it the icon case
        // would have nothing to compare.
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("Keep it?"), wpYesNo + wpCustom, QStringLiteral("Editor")),
                 std::int32_t(wpNo));
        QVERIFY(answer.done());
    }
}

void tst_MsgBalloon::firstFrameIsOnePaint_data()
{
    QTest::addColumn<bool>("input");
    QTest::newRow("MsgBalloon") << false;
    QTest::newRow("InputBalloon") << true;
}

// Everything is laid out before the window shows: it is painted whole once,
// and nothing in it asks for a layout on the way (or repaints it all after).
void tst_MsgBalloon::firstFrameIsOnePaint()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(bool, input);
    Balloon balloon;
    balloon.setStyle(style);
    // Must exist before the balloon is opened, or it would miss the Show event and the first
    // paint.
    FrameEvents events;
    int paints = -1;
    int layoutRequests = -1;
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        // The order matters: first the frame, then the activation, then whatever both have posted.
        // Reading the counters sooner could miss a second paint that is still waiting in the
        // queue.
        QTRY_VERIFY(events.paints > 0);
        QTRY_VERIFY(w->isActiveWindow());
        // What the paint, the activation and the focus posted is delivered.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The counters are copied before the click, so painting caused by the button or by the
        // closing window is not held against the first frame.
        paints = events.paints;
        layoutRequests = events.layoutRequestsAfterShow;
        clickButton(w, 1);
    });
    if (input)
        balloon.InputBalloon(QStringLiteral("Your name?"), QStringLiteral("Editor"), QStringLiteral("Ann"));
    else
        balloon.MsgBalloon(QStringLiteral("Save the changes?"), wpYesNo + wpQuestion, QStringLiteral("Editor"));
    QVERIFY(answer.done());
    QCOMPARE(paints, 1);
    QCOMPARE(layoutRequests, 0);
}

void tst_MsgBalloon::raisedWidthStays()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    WhenVisible answer(MessageWindow, [](QWidget *w) {
        // Three buttons need 3 * 67 + 2 * 5 = 211, so the window is 211 + 55 = 266 wide and the
        // first button starts at the column's left edge.
        QCOMPARE(w->width(), 266);
        QCOMPARE(button(w, 0)->x(), 26);
        clickButton(w, 0);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("Three buttons"), wpAbortRetryIgnore), std::int32_t(wpAbort));
    // The raise is written back to the control: after the call the property reads 211, and later
    // balloons start from that width.
    QCOMPARE(balloon.BalloonWidth(), 211);
}

void tst_MsgBalloon::failingCharacterIsReported()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    MessageRecorder messages;
    WhenVisible answer(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    // A character that cannot be reached does not end the request. The balloon comes up and
    // returns its answer, and the list below allows just one report, so following must stop after
    // the first failure.
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("Where are you?"), wpOKOnly, QString(), std::make_shared<DeadCharacter>()),
             std::int32_t(wpOK));
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("Error [MoveToAgent()]: 91 Object variable or With block variable not set")});
}

void tst_MsgBalloon::failureReportsGoToTheHostsHandler()
{
    QFETCH_GLOBAL(int, style);
    Balloon balloon;
    balloon.setStyle(style);
    MessageRecorder box;
    QStringList reports;
    // The handler is static, so it serves all controls in the program. It captures a local list by
    // reference and must be removed before this test ends, which the call with an empty handler
    // does.
    const Balloon::FailureHandler previous = Balloon::setFailureHandler(
        [&reports](const QString &message, const QString &detail) { reports << message << detail; });
    QVERIFY(!previous);
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("x"), 40000), 0);
    WhenVisible answer(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("Where are you?"), wpOKOnly, QString(), std::make_shared<DeadCharacter>()),
             std::int32_t(wpOK));
    // The detail names the character's own reason, and that the following stopped.
    QCOMPARE(reports, (QStringList{QStringLiteral("Error [MsgBalloon()]: 6 Overflow"), QString(),
                                   QStringLiteral("Error [MoveToAgent()]: 91 Object variable or With block variable not set"),
                                   QStringLiteral("gone; the balloon stays where it is and no longer follows its character")}));
    // Any failure of the component, whichever entry point catches it, goes there too.
    balloon.TipBalloon(QStringLiteral("tip"), 1, false, QString(), -1);
    balloon.HideTipBalloon();   // the failed tip waits hidden for the next request
    // The first four entries were checked above, so the failed tip is the pair that starts at
    // index 4.
    QCOMPARE(reports.mid(4), (QStringList{QStringLiteral("Error [TipBalloon()]: 380 Invalid property value"), QString()}));
    // Cut back to four so that the size check further down shows whether anything still reached
    // the removed handler.
    reports = reports.mid(0, 4);
    QVERIFY(box.texts.isEmpty());

    // An empty handler brings the box back.
    QVERIFY(Balloon::setFailureHandler({}));
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("x"), 40000), 0);
    QCOMPARE(box.texts, QStringList{QStringLiteral("Error [MsgBalloon()]: 6 Overflow")});
    QCOMPARE(reports.size(), 4);
    // The failed request kept its window: the next one takes it.
    WhenVisible last(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("works again")), std::int32_t(wpOK));
}

void tst_MsgBalloon::lastResultTellsTheEndingButton_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("index");   // -1: closed from outside, without a button
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << false << int(wpYesNo) << 0 << int(wpYes);
    QTest::newRow("Abort") << false << int(wpAbortRetryIgnore) << 0 << int(wpAbort);
    QTest::newRow("message closed without a button") << false << int(wpYesNo) << -1 << 0;
    // An OK with nothing typed returns an empty string, exactly like Cancel or a closed window.
    // lastResult() is what lets a host tell the three apart, and these rows cover them.
    QTest::newRow("input OK with an empty text") << true << int(wpOKCancel) << 0 << int(wpOK);
    QTest::newRow("input Cancel") << true << int(wpOKCancel) << 1 << int(wpCancel);
    QTest::newRow("input closed without a button") << true << int(wpOKCancel) << -1 << 0;
}

void tst_MsgBalloon::lastResultTellsTheEndingButton()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(bool, input);
    QFETCH(int, buttons);
    QFETCH(int, index);
    Balloon balloon;
    balloon.setStyle(style);
    // An earlier balloon's answer must not show through a later one without a button.
    WhenVisible earlier(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    // Makes lastResult() nonzero beforehand, so the rows that expect 0 show that a later balloon
    // clears it.
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("earlier")), std::int32_t(wpOK));
    QCOMPARE(balloon.lastResult(), std::int32_t(wpOK));

    WhenVisible answer(MessageWindow, [index](QWidget *w) {
        if (index < 0)
            w->close();
        else
            clickButton(w, index);
    });
    if (input)
        QCOMPARE(balloon.InputBalloon(QStringLiteral("Name?")), QString());
    else
        balloon.MsgBalloon(QStringLiteral("Sure?"), buttons);
    QVERIFY(answer.done());
    QTEST(balloon.lastResult(), "result");

    // A refused call leaves it as it was.
    WhenVisible refused(MessageWindow, [&balloon](QWidget *w) {
        // The refused call returns 0 but must not store that as the last result, nor disturb the
        // balloon that is up. The No pressed next is what both the outer call and lastResult()
        // report.
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("second")), 0);
        clickButton(w, 1);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("first"), wpYesNo), std::int32_t(wpNo));
    QCOMPARE(balloon.lastResult(), std::int32_t(wpNo));
}

void tst_MsgBalloon::closeBalloonEndsTheWaitingCall_data()
{
    QTest::addColumn<bool>("input");
    QTest::newRow("message") << false;
    QTest::newRow("input") << true;
}

void tst_MsgBalloon::closeBalloonEndsTheWaitingCall()
{
    QFETCH_GLOBAL(int, style);
    QFETCH(bool, input);
    Balloon balloon;
    balloon.setStyle(style);
    // Another control ends it: the balloon up is the process's, not the caller's.
    Balloon other;
    // The spy is on the control that closes the balloon, not on the one whose call is waiting.
    QSignalSpy notices(&other, &Balloon::closedWithoutAnswer);
    // A value no balloon state is expected to have, so a notice that never came cannot pass for
    // wpNoneVisible.
    std::int32_t stateAtNotice = -99;
    // Reads the state at the moment of the signal. It must already be cleared by then, so that a
    // host reacting to the notice finds no balloon up.
    connect(&other, &Balloon::closedWithoutAnswer, [&stateAtNotice] { stateAtNotice = basGlobales.gVisibleBalloon; });
    WhenVisible closer(MessageWindow, [&other](QWidget *) { other.closeBalloon(); });
    if (input)
        QCOMPARE(balloon.InputBalloon(QStringLiteral("Name?"), QString(), QStringLiteral("typed")), QString());
    else
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("Sure?"), wpYesNo), 0);
    QVERIFY(closer.done());
    QCOMPARE(balloon.lastResult(), 0);
    QCOMPARE(notices.size(), 1);
    // The signal carries the kind of balloon that was closed. An input balloon is reported as
    // wpMsgBalloonVisible too, since both share one window.
    QCOMPARE(notices.at(0).at(0).value<std::int32_t>(), std::int32_t(wpMsgBalloonVisible));
    QCOMPARE(stateAtNotice, std::int32_t(wpNoneVisible));

    // Nothing up: nothing happens. An answered balloon is not reported.
    other.closeBalloon();
    WhenVisible answer(MessageWindow, [](QWidget *w) { clickButton(w, 0); });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("answered")), std::int32_t(wpOK));
    // Still the one notice from before: neither closing with nothing up nor a balloon ended by its
    // button adds another.
    QCOMPARE(notices.size(), 1);
}

void tst_MsgBalloon::closingWithoutAnswerIsTold_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("notices");
    QTest::newRow("closed from outside") << false << 1;
    QTest::newRow("answered, then closed") << true << 0;
}

// Uses no style, so the global rows simply run it twice under the same conditions. No call waits
// here; the windows are opened directly.
void tst_MsgBalloon::closingWithoutAnswerIsTold()
{
    QFETCH(bool, answer);
    Balloon balloon;
    QSignalSpy notices(&balloon, &Balloon::closedWithoutAnswer);
    // Any window kind: a kind only emits answered() before it closes itself.
    const std::function<QWidget *()> opens[] = {
        [] { return basGlobales.windows.ensure<StandIn<wpTipBalloonVisible>>()->open(); },
        [] { return basGlobales.windows.ensure<StandIn<wpSuggestVisible>>()->open(); },
    };
    for (const auto &open : opens) {
        auto *window = static_cast<LifecycleWindow *>(open());
        // Read before the window closes, because a closed window is released and the pointer must
        // not be used after that.
        const std::int32_t kind = window->kind();
        if (answer) {
            // The signal has to come before close(). It marks the balloon as answered, and closing
            // it afterwards then sends no notice.
            Q_EMIT window->answered();
            window->close();
        } else {
            balloon.closeBalloon();
        }
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
        QTEST(int(notices.size()), "notices");
        // takeFirst() also empties the spy, so the count starts from 0 again for the next kind and
        // the expected 1 holds in each round.
        if (!answer)
            QCOMPARE(notices.takeFirst().at(0).value<std::int32_t>(), kind);
    }
}

// Creates the application object that widgets, pixmaps and the event filter in FrameEvents depend
// on.
QTEST_MAIN(tst_MsgBalloon)
#include "tst_msgballoon.moc"
