// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Input at the edges of its type (texts, numbers, counts of items, sizes of
// pictures), one table per entry point or setting. Every row ends
// with a clear result: the entry point's message box, a refusal, or a shown
// balloon that fits the screen and is answered as usual. A watchdog ends a
// row that hangs, so that it fails instead of stalling the suite.

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"
#include "model/cclsButtons.h"
#include "model/cclsOptButtons.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Wisplet;
using WispletTest::MessageRecorder;
using WispletTest::Watchdog;
using WispletTest::WatchdogMs;
using WispletTest::WhenVisible;

namespace {
// How far a placed window may reach past the screen's edges (its outline's margins and tail).
constexpr int Overhang = 40;

// Object names of the three balloon windows. WhenVisible and visibleTopLevel find a window by
// them, so they have to match the names the library gives its windows.
const QString FormWindow = QStringLiteral("frmFormBalloon");
const QString TipWindow = QStringLiteral("frmTipBalloon");
const QString BulbWindow = QStringLiteral("frmSuggest");
// Used for the options and buttons in formManyItems and for the caption entries in
// manyButtonsCaptions. It is far above the four buttons a form takes, and as a number of options
// it makes a form taller than 16 bits hold.
constexpr int Many = 10000;

// The piece is 55 characters long, five groups of ten with a space after each. 1 048 576 / 55
// gives 19 065 copies, 1 048 575 characters in total. The spaces let the text wrap; without them
// it would be a single unbreakable word.
QString hugeText()
{
    return QStringLiteral("abcdefghij klmnopqrst uvwxyz0123 456789ABCD EFGHIJKLMN ").repeated(1024 * 1024 / 55);
}

// Ten thousand lines of 7 characters, 70 000 in total. It is small in memory but very tall: even
// at 4 pixels a line it needs 40 000 pixels, past the 32 767 that 16 bits hold, whatever the font.
// The title and caption rows rely on that to overflow.
QString manyLines()
{
    return QStringLiteral("a line\n").repeated(10000);
}

// Adds the rows shared by the prompt and tip tables. The calling _data function must have declared
// exactly one QString column first, because each row streams a single text.
void addHostileTexts()
{
    QTest::newRow("empty") << QString();
    QTest::newRow("1 MB") << hugeText();
    QTest::newRow("10 000 lines") << manyLines();
    QTest::newRow("1 000 lines") << QStringLiteral("a line\n").repeated(1000);
    // The zero is appended as a QChar, so the string keeps its full 12 characters. Code that
    // stopped at the zero would show just the first 6.
    QTest::newRow("embedded NUL") << QString(QStringLiteral("before")).append(QChar(0)).append(QStringLiteral("after"));
    // A lone high surrogate, a lone low one, and a high one at the very end.
    QTest::newRow("invalid UTF-16") << QString(QStringLiteral("lone ")).append(QChar(0xD800)).append(QLatin1Char('x'))
                                            .append(QChar(0xDC00)).append(QChar(0xD801));
    // Hebrew and Arabic words, followed by a Latin word between U+202E, which forces right-to-left
    // order, and U+202C, which ends that override.
    QTest::newRow("right-to-left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 \u202Eevil\u202C");
    // Characters outside the basic plane take two UTF-16 units each. The zero-width joiners bind
    // three people into one glyph, and the two regional indicators form one flag, so units, code
    // points and visible glyphs all differ in number.
    QTest::newRow("emoji") << QStringLiteral("\U0001F600\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F1EA\U0001F1F8");
    // Qt captions read an ampersand as the mark of a shortcut letter and a doubled one as a
    // literal ampersand, so a long run of them exercises that parsing.
    QTest::newRow("10 000 &") << QStringLiteral("&").repeated(10000);
}

// Gives the area a window may cover: the available part of the screen under the window's centre,
// widened by Overhang on each side. A centre that lies on no screen falls back to the primary one,
// so a window placed far away fails the check instead of escaping it. An available area of 1920 x
// 1040 at 0,0 becomes 2000 x 1120 at -40,-40.
QRect reachOf(const QWidget *window)
{
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (const QScreen *s = QGuiApplication::screenAt(window->geometry().center()))
        screen = s->availableGeometry();
    return screen.adjusted(-Overhang, -Overhang, Overhang, Overhang);
}

// Fails the row unless \a window lies on its screen (its margins aside).
void verifyFitsTheScreen(const QWidget *window)
{
    // The frame geometry is compared, so a window decoration counts as well. A failed check
    // returns from this helper alone: the row is marked as failed, but the caller carries on with
    // its next statement.
    QVERIFY2(reachOf(window).contains(window->frameGeometry()),
             qPrintable(QStringLiteral("window at %1,%2 size %3x%4")
                            .arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height())));
}

// What a row expects of its call: Shown means the balloon comes up and no message box appears, Box
// means the call ends in its error box and no balloon is left visible.
enum class Outcome { Shown, Box };

// A request that failed leaves its window hidden for the next one to reuse; the row ends it.
void closeFailedWindow(std::int32_t kind = wpMsgBalloonVisible)
{
    // The default kind is the message balloon; rows about the light bulb or the tip pass their own
    // kind, since the window store is asked for one kind at a time.
    basGlobales.windows.close(kind);
}

// The settings that hold a picture, each shown by a balloon of its own.
enum class Picture { ButtonPicture, OptionPicture, IconPicture, SuggestPicture, LinkMouseIcon };
// How the picture reaches the setting: set by the host, or fetched from its URL.
enum class Delivery { Set, Fetched };

// The switch has no default label, so a compiler can warn when a new enumerator is not handled
// here. The same holds for the other switches over Picture.
void setPicture(Balloon &balloon, Picture picture, const QPixmap &value)
{
    switch (picture) {
    case Picture::ButtonPicture:
        return balloon.setButtonPicture(value);
    case Picture::OptionPicture:
        return balloon.setOptionPicture(value);
    case Picture::IconPicture:
        return balloon.setIconPicture(value);
    case Picture::SuggestPicture:
        return balloon.setSuggestPicture(value);
    case Picture::LinkMouseIcon:
        return balloon.setLinkMouseIcon(value);
    }
}

// Reads the setting back. picturesAtTheEdges calls it before the delivery for a snapshot, then
// polls it to see a fetched picture arrive.
QPixmap pictureOf(const Balloon &balloon, Picture picture)
{
    switch (picture) {
    case Picture::ButtonPicture:
        return balloon.ButtonPicture();
    case Picture::OptionPicture:
        return balloon.OptionPicture();
    case Picture::IconPicture:
        return balloon.IconPicture();
    case Picture::SuggestPicture:
        return balloon.SuggestPicture();
    case Picture::LinkMouseIcon:
        return balloon.LinkMouseIcon();
    }
    // Reached just for a value outside the enumeration; it gives the function a return on that
    // path too.
    return QPixmap();
}

// Starts a fetch by giving the setting its URL; the picture arrives later, so the caller has to
// poll for it. LinkMouseIcon leaves the switch and fails the row, which is why
// picturesAtTheEdges_data adds no fetched row for it.
void setUrl(Balloon &balloon, Picture picture, const QString &url)
{
    switch (picture) {
    case Picture::ButtonPicture:
        return balloon.setURLButtonPicture(url);
    case Picture::OptionPicture:
        return balloon.setURLOptionPicture(url);
    case Picture::IconPicture:
        return balloon.setURLIconPicture(url);
    case Picture::SuggestPicture:
        return balloon.setURLSuggestPicture(url);
    case Picture::LinkMouseIcon:
        break;   // no URL of its own
    }
    QFAIL("this picture has no URL");
}

// The name that starts the failure report of a refused fetch. For the icon the expected report
// reads "URLIconPicture: the picture was not fetched".
QString urlKeyOf(Picture picture)
{
    switch (picture) {
    case Picture::ButtonPicture:
        return QStringLiteral("URLButtonPicture");
    case Picture::OptionPicture:
        return QStringLiteral("URLOptionPicture");
    case Picture::IconPicture:
        return QStringLiteral("URLIconPicture");
    case Picture::SuggestPicture:
        return QStringLiteral("URLSuggestPicture");
    case Picture::LinkMouseIcon:
        break;
    }
    return QString();
}

// One colour all over, far from the mask colour, so that all of it shows.
QImage solidImage(QSize size)
{
    // RGB32 has no alpha channel, so the picture is opaque throughout. At 4096 x 4096 it takes 4
    // bytes a pixel, 64 MB in all.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x90, 0x40));
    return image;
}

// Encodes the picture for the loopback server. PNG is lossless, so a pixel of the fetched picture
// can be compared exactly with the source. The buffer writes straight into the byte array and has
// to be open for writing before the save.
QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Sends a press and a release at one point, given in the target's own coordinates. Both go
// directly to this widget with no search for the widget under the pointer, so the caller must pick
// the right target itself.
void press(QWidget *target, QPoint at)
{
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
}

// A user's choice of \a control: a click where it has room to be hit, else
// the keyboard (a strip shorter than its faces leaves controls of no height).
void choose(QWidget *control)
{
    // A control with no width or no height has no pixel to click. For the others, QTest reads the
    // null point (0, 0) as "the centre of the widget", so this click lands in the middle and not
    // in the corner.
    if (!control->rect().isEmpty()) {
        press(control, QPoint(0, 0));
        return;
    }
    QWidget *window = control->window();
    WispletTest::expectForcedActivation(window);
    window->activateWindow();
    // Activation is up to the window system and may come later, so this waits while events run.
    // Until the window is active, setFocus does not give the control the keyboard.
    QTRY_VERIFY(window->isActiveWindow());
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_Return);
}

// Fails the row unless \a control lies wholly inside its window.
void verifyInsideItsWindow(const QWidget *control)
{
    // Both rectangles have to be in window coordinates: mapTo moves the control's origin there
    // through any nested parents, and the window's own rectangle starts at 0,0. A control 80 wide
    // at x 300 in a window 320 wide ends at 380 and fails.
    const QWidget *window = control->window();
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    QVERIFY2(window->rect().contains(inWindow),
             qPrintable(QStringLiteral("%1 at %2,%3 size %4x%5 in a window %6x%7")
                            .arg(control->objectName()).arg(inWindow.x()).arg(inWindow.y())
                            .arg(inWindow.width()).arg(inWindow.height()).arg(window->width()).arg(window->height())));
}

// Shows the balloon that uses \a picture and answers it as a user does;
// fails the row unless it came up on its screen, with what is to be chosen
// inside it, and its answer arrived.
void showWith(Balloon &balloon, Picture picture)
{
    // The spies are connected before anything is shown, because a spy records just the signals
    // sent after its creation. Message and form are modal here, so their answer is prepared
    // beforehand and given while the call is still running; the tip and the bulb are modeless and
    // are answered after their call has returned.
    QSignalSpy options(&balloon, &Balloon::OnFrmBlnOptionClick);
    QSignalSpy bulbClicks(&balloon, &Balloon::OnSuggestClick);
    QSignalSpy tipCloses(&balloon, &Balloon::OnTipClose);
    switch (picture) {
    case Picture::ButtonPicture:
    case Picture::IconPicture: {
        // Has to be armed before MsgBalloon, which does not return until the balloon is answered.
        // The lambda runs once the window is visible and presses its first button.
        WhenVisible answer(WispletTest::MessageWindow, [](QWidget *w) {
            verifyFitsTheScreen(w);
            QWidget *button = WispletTest::button(w, 0);
            QVERIFY(button);
            verifyInsideItsWindow(button);
            choose(button);
        });
        // The icon row adds wpCustom so that the message carries the picture set as its icon; the
        // button row needs no icon.
        const std::int32_t style = picture == Picture::IconPicture ? wpOKOnly + wpCustom : wpOKOnly;
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("A picture at its edges"), style), std::int32_t(wpOK));
        // Shows that the answer really was given by the lambda. The result alone would not tell
        // whether a window had come up.
        QVERIFY(answer.done());
        if (picture == Picture::IconPicture)
            break;
        // The tip's OK button is cut from the same strip.
        balloon.TipBalloon(QStringLiteral("A picture at its edges"), 7, true);
        // The tip is modeless: TipBalloon has returned and the tip is still up, so it is looked up
        // and answered directly.
        QWidget *tip = WispletTest::visibleTopLevel(TipWindow);
        QVERIFY(tip);
        verifyFitsTheScreen(tip);
        QWidget *ok = WispletTest::button(tip, 0);
        QVERIFY(ok);
        verifyInsideItsWindow(ok);
        choose(ok);
        QCOMPARE(tipCloses.size(), 1);
        break;
    }
    case Picture::OptionPicture:
    case Picture::LinkMouseIcon: {
        // Both pictures are tried on a form with one option. The form is shown modal, so
        // ShowFormBalloon returns after the answer and the option signal can be counted at once,
        // without waiting.
        const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
        form->setMessage(QStringLiteral("A picture at its edges"));
        form->OptionButtons()->Add(QStringLiteral("Pick me"));
        form->setShowStyle(wpModalForm);
        WhenVisible answer(FormWindow, [](QWidget *w) {
            verifyFitsTheScreen(w);
            // The number at the end of these object names is the option's index from zero, whereas
            // OptionPressed counts options from one.
            auto *bullet = w->findChild<QWidget *>(QStringLiteral("pctOptPicture_0"));
            auto *caption = w->findChild<QWidget *>(QStringLiteral("lblOptCaption_0"));
            QVERIFY(bullet && caption);
            verifyInsideItsWindow(bullet);
            verifyInsideItsWindow(caption);
            choose(bullet);
        });
        balloon.ShowFormBalloon();
        QVERIFY(answer.done());
        QCOMPARE(options.size(), 1);
        break;
    }
    case Picture::SuggestPicture: {
        // Suggest is modeless as well; the bulb stays up after the call until it is clicked.
        balloon.Suggest(7);
        QWidget *bulb = WispletTest::visibleTopLevel(BulbWindow);
        QVERIFY(bulb);
        verifyFitsTheScreen(bulb);
        // A pixel of the picture, not one of its cut-out corners.
        const QPoint at = bulb->mask().isEmpty() ? QPoint(0, 0) : bulb->mask().boundingRect().center();
        // The click goes to the child under the chosen point, with the point mapped into that
        // child's coordinates. Where no child covers the point, the bulb window itself takes the
        // click at the unmapped point.
        QWidget *surface = bulb->childAt(at);
        press(surface ? surface : bulb, surface ? surface->mapFrom(bulb, at) : at);
        QCOMPARE(bulbClicks.size(), 1);
        break;
    }
    }
    // Whichever branch ran, its answer must have ended the balloon: the process-wide marker of the
    // visible balloon has to be back at none, or later balloons would start from a wrong state.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

// Reads the failure reports of the process (the fetches' refusals among them).
class FailureRecorder
{
public:
    // Installs itself as the process's failure handler and keeps the one it replaces, which the
    // destructor puts back. The handler holds a pointer to this object, so the object has to stay
    // where it is, and nested recorders must end in reverse order. Message and detail are appended
    // together, so equal indexes in the two lists belong to one failure.
    FailureRecorder()
    {
        m_previous = Balloon::setFailureHandler([this](const QString &message, const QString &detail) {
            messages.append(message);
            details.append(detail);
        });
    }
    ~FailureRecorder() { Balloon::setFailureHandler(std::move(m_previous)); }
    QStringList messages;
    QStringList details;

private:
    Balloon::FailureHandler m_previous;
};

// Turns a thrown Wisplet error into its number, so that a row can compare it like a value; 0
// stands for a call that threw nothing. Exceptions of other types pass through and end the test.
int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &error) {
        return error.number();
    }
    return 0;
}
} // namespace

// Lets the enumerations travel through the QVariant-like storage of the test tables as column
// types. The macro has to stand at global scope, after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Picture)
Q_DECLARE_METATYPE(Delivery)

class tst_BadInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the slots by name: a slot ending in _data fills the table for the slot without
    // that ending. For every row it calls init, the test and cleanup in that order, so nothing in
    // a row may rely on an earlier one.
    void init();
    void cleanup();
    void msgBalloonPrompt_data();
    void msgBalloonPrompt();
    void msgBalloonTitle_data();
    void msgBalloonTitle();
    void msgBalloonNumbers_data();
    void msgBalloonNumbers();
    void inputBalloonKeepsAnyLength_data();
    void inputBalloonKeepsAnyLength();
    void formBalloonContent_data();
    void formBalloonContent();
    void formTextPastSixteenBits_data();
    void formTextPastSixteenBits();
    void tipBalloonText_data();
    void tipBalloonText();
    void tipBalloonNumbers_data();
    void tipBalloonNumbers();
    void suggestNumbers_data();
    void suggestNumbers();
    void formManyItems_data();
    void formManyItems();
    void manyButtonsCaptions_data();
    void manyButtonsCaptions();
    void picturesAtTheEdges_data();
    void picturesAtTheEdges();
    void formNumbers_data();
    void formNumbers();
    void formIndexesAtTheEdges_data();
    void formIndexesAtTheEdges();
    void limitsAreNamed_data();
    void limitsAreNamed();
};

// Applied afresh before every row. A row that expects a warning has to announce it with
// ignoreMessage before the call that prints it, as the refused fetches in picturesAtTheEdges do.
void tst_BadInput::init()
{
    WispletTest::failOnStrayWarnings();
}

// Runs after every row, whether it passed or failed. Rows therefore hide, unload or close what
// they opened before they return.
void tst_BadInput::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_BadInput::msgBalloonPrompt_data()
{
    QTest::addColumn<QString>("prompt");
    addHostileTexts();
}

// Any prompt shows a balloon that fits the screen (a prompt too tall for
// it scrolls inside), and its button still answers.
void tst_BadInput::msgBalloonPrompt()
{
    QFETCH(QString, prompt);
    // Collects the texts of the message boxes the library would show. An empty list at the end of
    // a row means that no entry point reported an error.
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    // A fixed position for the character the balloon belongs to, so that placement starts from the
    // same point in each row of this table.
    balloon.SetCharacterPosition(300, 400, 128);
    WhenVisible answer(WispletTest::MessageWindow, [](QWidget *w) {
        verifyFitsTheScreen(w);
        // The scroll area matters just when the prompt is too tall for the screen; for a short
        // prompt it may be absent or hidden, and then there is nothing to check.
        if (const auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("scrMsg")); scroll && scroll->isVisible())
            QVERIFY(!scroll->widget()->autoFillBackground());   // the prompt stays on the balloon's own background
        WispletTest::clickButton(w, 0);
    });
    QCOMPARE(balloon.MsgBalloon(prompt, wpOKOnly), std::int32_t(wpOK));
    QVERIFY(answer.done());
    // Comparing whole lists, not just testing for emptiness, makes a failing row print the text of
    // the unexpected box.
    QCOMPARE(boxes.texts, QStringList());
}

void tst_BadInput::msgBalloonTitle_data()
{
    // The title has an outcome column, unlike the prompt, because a tall title is refused where a
    // tall prompt scrolls. Ten thousand lines pass 32 767 pixels at any line height from 4 pixels
    // up, so the overflow does not depend on the font.
    QTest::addColumn<QString>("title");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("empty") << QString() << Outcome::Shown;
    QTest::newRow("embedded NUL") << QString(QStringLiteral("a")).append(QChar(0)).append(QLatin1Char('b')) << Outcome::Shown;
    QTest::newRow("right-to-left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u202Eevil") << Outcome::Shown;
    QTest::newRow("emoji") << QStringLiteral("\U0001F600\U0001F469\u200D\U0001F467") << Outcome::Shown;
    QTest::newRow("10 000 &") << QStringLiteral("&").repeated(10000) << Outcome::Shown;
    // A title beyond what 16 bits can shape is the call's failure.
    QTest::newRow("10 000 lines") << manyLines() << Outcome::Box;
}

void tst_BadInput::msgBalloonTitle()
{
    QFETCH(QString, title);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    WhenVisible answer(WispletTest::MessageWindow, [](QWidget *w) { WispletTest::clickButton(w, 0); });
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Prompt"), wpOKOnly, title);
    if (outcome == Outcome::Shown) {
        QCOMPARE(result, std::int32_t(wpOK));
        QCOMPARE(boxes.texts, QStringList());
    } else {
        // A failed call returns 0 after its box. The box names the entry point in brackets,
        // followed by the error number and its text.
        QCOMPARE(result, 0);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error [MsgBalloon()]: 6 Overflow")});
    }
    closeFailedWindow();
}

void tst_BadInput::msgBalloonNumbers_data()
{
    // Qt Test checks the type of each streamed value against its column, hence the casts of the
    // enumerators to std::int32_t. The 16-bit values travel in int columns and are cast back in
    // the test.
    QTest::addColumn<std::int32_t>("buttons");
    QTest::addColumn<std::int32_t>("width");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("characterLeft");
    QTest::addColumn<Outcome>("outcome");
    constexpr std::int32_t i32min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t i32max = std::numeric_limits<std::int32_t>::max();
    constexpr int i16min = std::numeric_limits<std::int16_t>::min();
    constexpr int i16max = std::numeric_limits<std::int16_t>::max();
    // Neither value fits 16 bits, so the style itself overflows before a balloon is shown. The two
    // 16-bit extremes below do fit and have to show a balloon, whatever buttons their bits select.
    QTest::newRow("buttons int32 min") << i32min << 200 << 0 << 300 << Outcome::Box;
    QTest::newRow("buttons int32 max") << i32max << 200 << 0 << 300 << Outcome::Box;
    QTest::newRow("buttons int16 min") << std::int32_t(i16min) << 200 << 0 << 300 << Outcome::Shown;
    QTest::newRow("buttons int16 max") << std::int32_t(i16max) << 200 << 0 << 300 << Outcome::Shown;
    QTest::newRow("buttons wpYesNoCancel + wpCritical") << std::int32_t(wpYesNoCancel + wpCritical) << 200 << 0 << 300 << Outcome::Shown;
    // A width has no refused value: negative, zero and far too large ones all have to give a
    // balloon that fits the screen.
    QTest::newRow("width int32 min") << std::int32_t(wpOKOnly) << i32min << 0 << 300 << Outcome::Shown;
    QTest::newRow("width 0") << std::int32_t(wpOKOnly) << 0 << 0 << 300 << Outcome::Shown;
    QTest::newRow("width 32000") << std::int32_t(wpOKOnly) << 32000 << 0 << 300 << Outcome::Shown;
    QTest::newRow("width int32 max") << std::int32_t(wpOKOnly) << i32max << 0 << 300 << Outcome::Shown;
    QTest::newRow("distance int16 max") << std::int32_t(wpOKOnly) << 200 << i16max << 300 << Outcome::Shown;
    QTest::newRow("distance int16 min") << std::int32_t(wpOKOnly) << 200 << i16min << 300 << Outcome::Shown;
    // The character sits at 32767 or -32768 on both axes, far from an ordinary screen, yet the
    // balloon has to be placed on one. A balloon left beside the character would be measured
    // against the primary screen by reachOf and fail.
    QTest::newRow("character int16 max") << std::int32_t(wpOKOnly) << 200 << 0 << i16max << Outcome::Shown;
    QTest::newRow("character int16 min") << std::int32_t(wpOKOnly) << 200 << 0 << i16min << Outcome::Shown;
}

// Numbers at the edges of their types: a style beyond 16 bits is the call's
// overflow; every other value shows a balloon on the screen, within reach.
void tst_BadInput::msgBalloonNumbers()
{
    QFETCH(std::int32_t, buttons);
    QFETCH(std::int32_t, width);
    QFETCH(int, distance);
    QFETCH(int, characterLeft);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.setBalloonWidth(width);
    balloon.setBalloonDistanceX(std::int16_t(distance));
    balloon.setBalloonDistanceY(std::int16_t(distance));
    balloon.SetCharacterPosition(std::int16_t(characterLeft), std::int16_t(characterLeft), 128);
    // Set inside the lambda, so that a Shown row can tell a balloon that came up from a call that
    // returned a plausible number without one.
    bool shown = false;
    WhenVisible answer(WispletTest::MessageWindow, [&](QWidget *w) {
        shown = true;
        verifyFitsTheScreen(w);
        WispletTest::clickButton(w, 0);
    });
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Numbers at their edges"), buttons);
    if (outcome == Outcome::Shown) {
        QVERIFY(shown);
        // The extreme styles do not say which button comes first, so the row asks just for a
        // result that is not negative.
        QVERIFY(result >= 0);
    } else {
        QCOMPARE(result, 0);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error [MsgBalloon()]: 6 Overflow")});
    }
    closeFailedWindow();
    // Puts the width and the distances back to their defaults, so that the extreme values end with
    // this row.
    balloon.ResetProperties();
}

// A QLineEdit takes at most 32 767 characters by default. The rows sit exactly on that cap, one
// above it and far beyond it.
void tst_BadInput::inputBalloonKeepsAnyLength_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("32 767") << 32767;
    QTest::newRow("32 768") << 32768;
    QTest::newRow("1 000 000") << 1000000;
}

// The default and the answer keep every character, beyond the line's own cap.
void tst_BadInput::inputBalloonKeepsAnyLength()
{
    QFETCH(int, length);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    const QString initial = QStringLiteral("d").repeated(length);
    // Stays at -1 if the lambda never reaches the line, so the comparison with the wanted length
    // fails in that case too.
    int shownLength = -1;
    WhenVisible answer(WispletTest::MessageWindow, [&](QWidget *w) {
        QLineEdit *line = WispletTest::inputLine(w);
        QVERIFY(line);
        // Read before the extra key is typed, so it measures the default text alone.
        shownLength = int(line->text().size());
        // Moves the cursor to the end without selecting, so the typed letter is appended. With the
        // text selected it would replace everything. For 32 768 characters the answer then has to
        // hold 32 769 and end in the x.
        line->end(false);
        QTest::keyClick(line, Qt::Key_X);
        WispletTest::clickButton(w, 0);
    });
    const QString typed = balloon.InputBalloon(QStringLiteral("Long answer"), QString(), initial);
    QCOMPARE(shownLength, length);
    QCOMPARE(typed.size(), qsizetype(length) + 1);
    QVERIFY(typed.endsWith(QLatin1Char('x')));
}

void tst_BadInput::formBalloonContent_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("options");
    // The sentence is 33 characters long, so 40 copies make a caption of 1 320 characters that
    // wraps over several lines.
    const QString longCaption = QStringLiteral("a long option caption that wraps ").repeated(40);
    // Tall enough to need the scroller but still within 16 bits: 1 000 options fit below 32 767
    // pixels, while the 1 487 in limitsAreNamed do not.
    QTest::newRow("1 000 options") << QStringLiteral("Pick one") << QStringLiteral("&Option") << 1000;
    QTest::newRow("long captions") << QStringLiteral("Pick one") << longCaption << 20;
    QTest::newRow("1 000-line message") << QStringLiteral("a line\n").repeated(1000) << QStringLiteral("&Option") << 3;
    QTest::newRow("1 000-line message, 300 options") << QStringLiteral("a line\n").repeated(1000)
                                                     << QStringLiteral("&Option") << 300;
}

// A form taller than the screen, within 16 bits, fits the screen: its
// content scrolls, Tab reaches the last option and the scroller follows it,
// and a click where it shows chooses it.
void tst_BadInput::formBalloonContent()
{
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(int, options);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    const auto form = balloon.FormBalloon();
    form->setMessage(message);
    for (int i = 0; i < options; ++i)
        form->OptionButtons()->Add(caption);
    // The form gets a button as well, although the answer comes from an option, so the row also
    // shows that the two sit together on a scrolled form.
    form->Buttons()->Add(QStringLiteral("&Cancel"));
    WhenVisible answer(FormWindow, [&](QWidget *w) {
        verifyFitsTheScreen(w);
        QWidget *last = w->findChild<QWidget *>(QStringLiteral("pctOptPicture_%1").arg(options - 1));
        QVERIFY(last);
        // The content scrolls on the balloon's own background.
        const auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("scrContent"));
        QVERIFY(scroll && scroll->isVisible() && !scroll->widget()->autoFillBackground());
        // Keyboard focus works just in the active window, so the walk with Tab has to wait for the
        // activation.
        QTRY_VERIFY(w->isActiveWindow());
        w->findChild<QWidget *>(QStringLiteral("pctOptPicture_0"))->setFocus(Qt::TabFocusReason);
        // Starts on option 0 and presses Tab once per further option: 999 presses for 1 000
        // options. The key goes to whichever widget has the focus at that moment, so the walk
        // follows the form's real tab order.
        for (int i = 1; i < options; ++i) {
            QVERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Holds just when no other control stands between the options in the tab order; one extra
        // stop would leave the focus short of the last option.
        QCOMPARE(QApplication::focusWidget(), last);
        // Maps the last option's centre into the window after scrolling. If the scroller had not
        // followed the focus, the point would lie outside the visible part and childAt would
        // return another widget or none.
        const QPoint centre = last->mapTo(w, last->rect().center());
        QCOMPARE(w->childAt(centre), last);
        // These events go to the native window, not to the widget, so Qt has to find the target
        // under the pointer as it does for a real mouse. That proves the option can be hit where
        // it is shown.
        QTest::mouseMove(w->windowHandle(), centre);
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, centre);
    });
    balloon.ShowFormBalloon();
    QVERIFY(answer.done());
    QCOMPARE(boxes.texts, QStringList());
    // OptionPressed counts from one, so the last of 1 000 options, with index 999, reports 1000.
    QCOMPARE(form->OptionPressed(), std::int16_t(options));
}

// Names the one text of the form that a row makes huge; the others stay short or empty, so a
// failure points to that text.
enum class FormText { Message, Comment, Title, Caption };
Q_DECLARE_METATYPE(FormText)

void tst_BadInput::formTextPastSixteenBits_data()
{
    // The label and scroller columns hold object names of the form's widgets and are looked up
    // literally, so their spelling has to follow the form's and not the dictionary.
    QTest::addColumn<FormText>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("scroller");
    QTest::newRow("message") << FormText::Message << QStringLiteral("lblMsg") << QStringLiteral("scrContent");
    QTest::newRow("comment") << FormText::Comment << QStringLiteral("lblComent") << QStringLiteral("scrContent");
    QTest::newRow("option caption") << FormText::Caption << QStringLiteral("lblOptCaption_0") << QStringLiteral("scrContent");
    // Above the scrolled content: the title scrolls on its own, in a third of the screen.
    QTest::newRow("title") << FormText::Title << QStringLiteral("lblTitulo") << QStringLiteral("scrTitulo");
}

// One text on one line that wraps taller than 16 bits hold shows all the
// same: the form fits the screen, the text is laid out whole in its scroller,
// which reaches its end, and the form is answered as any other.
void tst_BadInput::formTextPastSixteenBits()
{
    QFETCH(FormText, field);
    QFETCH(QString, label);
    QFETCH(QString, scroller);
    // 20 480 words of 5 characters, 102 400 in all, without a line break. The height therefore
    // comes from wrapping alone and depends on the width the form gives the label.
    const QString text = QStringLiteral("word ").repeated(100 * 1024 / 5);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    const auto form = balloon.FormBalloon();
    form->setMessage(field == FormText::Message ? text : QStringLiteral("Notes"));
    form->setComment(field == FormText::Comment ? text : QString());
    form->setTitle(field == FormText::Title ? text : QString());
    form->OptionButtons()->Add(field == FormText::Caption ? text : QStringLiteral("&Keep"));
    form->Buttons()->Add(QStringLiteral("&Cancel"));
    WhenVisible answer(FormWindow, [&](QWidget *w) {
        verifyFitsTheScreen(w);
        const auto *shown = w->findChild<QLabel *>(label);
        QVERIFY(shown && shown->isVisible());
        // The label is as tall as its text needs at the width it got; a smaller height would cut
        // off lines.
        QCOMPARE(shown->height(), shown->heightForWidth(shown->width()));
        // Guards the row itself: if the text came out at 32 767 pixels or less, the row would pass
        // without testing anything past 16 bits. The message prints the height reached.
        QVERIFY2(shown->height() > std::numeric_limits<std::int16_t>::max(), qPrintable(QString::number(shown->height())));
        auto *scroll = w->findChild<QScrollArea *>(scroller);
        QVERIFY(scroll && scroll->isVisible() && scroll->widget()->isAncestorOf(shown));
        if (field == FormText::Title)
            QVERIFY(scroll->height() <= QGuiApplication::primaryScreen()->availableGeometry().height() / 3);
        const QWidget *content = scroll->widget();
        // The scroll range has to cover the whole content. With content 40 000 pixels tall in a
        // viewport of 700, the maximum must be 39 300; a smaller one would leave the end of the
        // text out of reach.
        QCOMPARE(scroll->verticalScrollBar()->maximum(), content->height() - scroll->viewport()->height());
        // The lower edge of the label, in the content's coordinates, must not pass the content's
        // end, or its last lines would be cut off even when scrolled fully down.
        QVERIFY(shown->mapTo(content, QPoint(0, shown->height())).y() <= content->height());
        WispletTest::clickButton(w, 0);
    });
    balloon.ShowFormBalloon();
    QVERIFY(answer.done());
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(form->ButtonPressed(), std::int16_t(1));
}

void tst_BadInput::tipBalloonText_data()
{
    QTest::addColumn<QString>("text");
    addHostileTexts();
}

// Any text shows a tip that fits the screen (a text too tall for it scrolls
// inside), with its check box and OK button on the tip, and OK still closes it.
void tst_BadInput::tipBalloonText()
{
    QFETCH(QString, text);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    // Connected before the tip is shown, so that a tip closing too early is counted too and the
    // count of one below would fail.
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    balloon.SetCharacterPosition(300, 400, 128);
    balloon.TipBalloon(text, 7, true, QStringLiteral("Again"));
    QCOMPARE(boxes.texts, QStringList());
    // TipBalloon returns with the tip still up, so the row inspects it here and not through
    // WhenVisible.
    QWidget *tip = WispletTest::visibleTopLevel(TipWindow);
    QVERIFY(tip);
    verifyFitsTheScreen(tip);
    if (const auto *scroll = tip->findChild<QScrollArea *>(QStringLiteral("scrMsg")); scroll && scroll->isVisible())
        QVERIFY(!scroll->widget()->autoFillBackground());   // the text stays on the tip's own background
    QWidget *ok = WispletTest::button(tip, 0);
    QVERIFY(ok && ok->isVisible());
    // geometry() is relative to the parent. Comparing it with the tip's rectangle works because
    // button and check box are expected directly on the tip, outside the scroller, where they stay
    // visible however long the text is.
    QVERIFY(tip->rect().contains(ok->geometry()));
    const auto *check = tip->findChild<QWidget *>(QStringLiteral("chkCheckBox"));
    QVERIFY(check && check->isVisible() && tip->rect().contains(check->geometry()));
    WispletTest::clickButton(tip, 0);
    QCOMPARE(closes.size(), 1);
    // The close signal carries, as its first argument, the id given to TipBalloon.
    QCOMPARE(closes.first().at(0).value<std::int16_t>(), std::int16_t(7));
}

void tst_BadInput::tipBalloonNumbers_data()
{
    QTest::addColumn<float>("timeOut");
    QTest::addColumn<int>("tipWidth");
    QTest::addColumn<int>("id");
    QTest::addColumn<Outcome>("outcome");
    constexpr int i16min = std::numeric_limits<std::int16_t>::min();
    constexpr int i16max = std::numeric_limits<std::int16_t>::max();
    // NaN and negative time-outs are refused, while infinity and the largest float are accepted.
    // NaN compares false with everything, so a test such as "less than zero" alone would let it
    // through.
    QTest::newRow("time-out NaN") << std::numeric_limits<float>::quiet_NaN() << 0 << 1 << Outcome::Box;
    QTest::newRow("time-out +inf") << std::numeric_limits<float>::infinity() << 0 << 1 << Outcome::Shown;
    QTest::newRow("time-out -inf") << -std::numeric_limits<float>::infinity() << 0 << 1 << Outcome::Box;
    QTest::newRow("time-out -1") << -1.0f << 0 << 1 << Outcome::Box;
    QTest::newRow("time-out float max") << std::numeric_limits<float>::max() << 0 << 1 << Outcome::Shown;
    // The smallest positive float is still above zero, so it has to be accepted, unlike -1.
    QTest::newRow("time-out denormal") << std::numeric_limits<float>::denorm_min() << 0 << 1 << Outcome::Shown;
    QTest::newRow("width int16 min") << 0.0f << i16min << 1 << Outcome::Shown;
    // Wider than 16 bits can shape once the outline's room is added.
    QTest::newRow("width int16 max") << 0.0f << i16max << 1 << Outcome::Box;
    QTest::newRow("id int16 min") << 0.0f << 0 << i16min << Outcome::Shown;
    QTest::newRow("id int16 max") << 0.0f << 0 << i16max << Outcome::Shown;
}

void tst_BadInput::tipBalloonNumbers()
{
    QFETCH(float, timeOut);
    QFETCH(int, tipWidth);
    QFETCH(int, id);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    balloon.TipBalloon(QStringLiteral("A tip at the edges"), std::int16_t(id), true, QStringLiteral("Again"), timeOut,
                       std::int16_t(tipWidth));
    QWidget *tip = WispletTest::visibleTopLevel(TipWindow);
    if (outcome == Outcome::Shown) {
        QVERIFY(tip);
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QVERIFY(!tip);
        // Exactly one box is expected, and it has to come from this entry point. The error number
        // is left open here.
        QVERIFY2(boxes.texts.size() == 1 && boxes.texts.first().startsWith(QLatin1String("Error [TipBalloon()]: ")),
                 qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }
    // A shown tip is not answered in this row, so it is taken down here.
    balloon.HideTipBalloon();
}

void tst_BadInput::suggestNumbers_data()
{
    QTest::addColumn<float>("timeOut");
    QTest::addColumn<int>("id");
    QTest::addColumn<Outcome>("outcome");
    // The time-out follows the rule of the tip: NaN and negative infinity end in a box, positive
    // infinity shows the bulb.
    QTest::newRow("time-out NaN") << std::numeric_limits<float>::quiet_NaN() << 1 << Outcome::Box;
    QTest::newRow("time-out +inf") << std::numeric_limits<float>::infinity() << 1 << Outcome::Shown;
    QTest::newRow("time-out -inf") << -std::numeric_limits<float>::infinity() << 1 << Outcome::Box;
    QTest::newRow("id int16 min") << 0.0f << int(std::numeric_limits<std::int16_t>::min()) << Outcome::Shown;
    QTest::newRow("id int16 max") << 0.0f << int(std::numeric_limits<std::int16_t>::max()) << Outcome::Shown;
}

void tst_BadInput::suggestNumbers()
{
    QFETCH(float, timeOut);
    QFETCH(int, id);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    balloon.Suggest(std::int16_t(id), timeOut);
    QWidget *bulb = WispletTest::visibleTopLevel(BulbWindow);
    if (outcome == Outcome::Shown) {
        QVERIFY(bulb);
        verifyFitsTheScreen(bulb);
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QVERIFY(!bulb);
        QVERIFY2(boxes.texts.size() == 1 && boxes.texts.first().startsWith(QLatin1String("Error [Suggest()]: ")),
                 qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }
    // Takes down a bulb that was shown. A bulb whose call failed is still kept as a hidden window,
    // and the next line ends that one.
    balloon.HideSuggest();
    closeFailedWindow(wpSuggestVisible);
}

void tst_BadInput::formManyItems_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<std::int32_t>("style");
    QTest::addColumn<Outcome>("outcome");
    // Both show styles are covered because control returns at different times: a modal form comes
    // back answered, a modeless one comes back while it is still up.
    for (const std::int32_t style : {std::int32_t(wpModalForm), std::int32_t(wpModeless)}) {
        const char *name = style == wpModalForm ? "wpModalForm" : "wpModeless";
        // Far taller than 16 bits: the form fails before a control is made for each.
        QTest::addRow("10 000 options, %s", name) << Many << 1 << style << Outcome::Box;
        // The four-button limit refuses all but the first four; those show.
        QTest::addRow("10 000 buttons, %s", name) << 0 << Many << style << Outcome::Shown;
    }
}

void tst_BadInput::formManyItems()
{
    QFETCH(int, options);
    QFETCH(int, buttons);
    QFETCH(std::int32_t, style);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("So many"));
    form->setShowStyle(style);
    for (int i = 0; i < options; ++i)
        form->OptionButtons()->Add(QStringLiteral("Option %1").arg(i));
    for (int i = 0; i < buttons; ++i)
        form->Buttons()->Add(QStringLiteral("B%1").arg(i));
    // With 10 000 buttons, 9 996 are refused, one box for each. The option rows add a single
    // button, and qMax keeps their count at 0 instead of -3.
    const int refused = qMax(0, buttons - int(cclsButtons::MaxButtons));
    QCOMPARE(boxes.texts.count(QStringLiteral("FormBalloon cannot add more than 4 buttons.")), refused);
    // Together with the count above, this shows that the refusals were the only boxes.
    QCOMPARE(boxes.texts.size(), refused);
    QCOMPARE(form->Buttons()->Count(), qMin(buttons, int(cclsButtons::MaxButtons)));
    // Cleared so that the checks after the show see just the boxes of the show itself.
    boxes.texts.clear();

    QSignalSpy clicks(&balloon, &Balloon::OnFrmBlnButtonClick);
    // Read before the show, because a failed show empties both collections. For the button rows it
    // is 3, the index to click, and ButtonPressed then reports 4.
    const int last = form->Buttons()->Count() - 1;
    WhenVisible answer(FormWindow, [&](QWidget *w) {
        verifyFitsTheScreen(w);
        WispletTest::clickButton(w, last);
    });
    balloon.ShowFormBalloon();
    if (outcome == Outcome::Shown) {
        // Waits for the signal, since a modeless form is answered after ShowFormBalloon has
        // returned. For a modal form the count is already reached.
        QTRY_COMPARE(clicks.size(), 1);
        QCOMPARE(form->ButtonPressed(), std::int16_t(last + 1));
        QCOMPARE(boxes.texts, QStringList());
    } else {
        // The lambda must not have run: the form was refused before a window became visible.
        QVERIFY(!answer.done());
        QVERIFY(!WispletTest::visibleTopLevel(FormWindow));
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error [Show]: 6 Overflow")});
        // A failed show also discards the form's content, so the host starts again with an empty
        // form.
        QCOMPARE(form->OptionButtons()->Count(), 0);
        QCOMPARE(form->Buttons()->Count(), 0);
    }
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    balloon.FormBalloon()->Hide();
}

void tst_BadInput::manyButtonsCaptions_data()
{
    // A message row passes its button style. The tip has no such style, and readAndAnswer is then
    // called directly instead of through WhenVisible.
    QTest::addColumn<std::int32_t>("buttons");   // -1: the tip's button
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<std::int32_t>("lastResult");
    QTest::newRow("wpOKOnly") << std::int32_t(wpOKOnly) << QStringList{QStringLiteral("C1")} << std::int32_t(wpOK);
    // Each kind of button has a fixed place in the caption list, whatever its place on the
    // balloon: OK takes entry 1, Cancel 2, Abort, Retry and Ignore 3 to 5, Yes and No 6 and 7.
    // That is why wpYesNoCancel shows C6, C7 and C2 in this order.
    QTest::newRow("wpAbortRetryIgnore") << std::int32_t(wpAbortRetryIgnore)
                                        << QStringList{QStringLiteral("C3"), QStringLiteral("C4"), QStringLiteral("C5")}
                                        << std::int32_t(wpIgnore);
    QTest::newRow("wpYesNoCancel") << std::int32_t(wpYesNoCancel)
                                   << QStringList{QStringLiteral("C6"), QStringLiteral("C7"), QStringLiteral("C2")}
                                   << std::int32_t(wpCancel);
    QTest::newRow("tip with a button") << std::int32_t(-1) << QStringList{QStringLiteral("C1")} << std::int32_t(0);
}

// A caption list of 10 000 entries: the balloons take the entries of their
// buttons, as from the seven of the default list, and answer as usual.
void tst_BadInput::manyButtonsCaptions()
{
    QFETCH(std::int32_t, buttons);
    QFETCH(QStringList, captions);
    QFETCH(std::int32_t, lastResult);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    QStringList entries;
    for (int i = 1; i <= Many; ++i)
        entries.append(QStringLiteral("C%1").arg(i));
    // The captions form one string with semicolons between them, from C1 to C10000.
    balloon.setButtonsCaptions(entries.join(QLatin1Char(';')));
    QStringList shown;
    const auto readAndAnswer = [&](QWidget *w) {
        verifyFitsTheScreen(w);
        // Walks the buttons until none is left at the index. Hidden ones are skipped, and
        // isVisibleTo asks about the caption relative to the window, so unused buttons do not
        // enter the list.
        for (int i = 0; QLabel *caption = WispletTest::buttonCaption(w, i); ++i) {
            if (caption->isVisibleTo(w))
                shown.append(caption->text());
        }
        // Clicks the last expected button, index 2 for wpYesNoCancel, so that the result has to be
        // the one in lastResult.
        WispletTest::clickButton(w, int(captions.size()) - 1);
    };
    if (buttons < 0) {
        QSignalSpy closes(&balloon, &Balloon::OnTipClose);
        balloon.TipBalloon(QStringLiteral("Many captions"), 5, true);
        QWidget *tip = WispletTest::visibleTopLevel(TipWindow);
        QVERIFY(tip);
        readAndAnswer(tip);
        QTRY_COMPARE(closes.size(), 1);
    } else {
        WhenVisible answer(WispletTest::MessageWindow, readAndAnswer);
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("Many captions"), buttons), lastResult);
        QVERIFY(answer.done());
    }
    // Compares the order as well as the texts, so swapped captions fail too.
    QCOMPARE(shown, captions);
    QCOMPARE(boxes.texts, QStringList());
    balloon.ResetProperties();
}

void tst_BadInput::picturesAtTheEdges_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("taken");
    const std::pair<Picture, const char *> pictures[] = {
        {Picture::ButtonPicture, "ButtonPicture"}, {Picture::OptionPicture, "OptionPicture"},
        {Picture::IconPicture, "IconPicture"},     {Picture::SuggestPicture, "SuggestPicture"},
        {Picture::LinkMouseIcon, "LinkMouseIcon"},
    };
    // The decoder's limit is 4096 x 4096 pixels; a host's own picture is taken as it is.
    for (const auto &[picture, name] : pictures) {
        // Each picture is set at both sizes; the four with a URL are also fetched at both sizes
        // and once with a single column of pixels too many, 4097 instead of 4096.
        QTest::addRow("%s set 1 x 1", name) << picture << Delivery::Set << QSize(1, 1) << true;
        QTest::addRow("%s set 4096 x 4096", name) << picture << Delivery::Set << QSize(4096, 4096) << true;
        if (picture == Picture::LinkMouseIcon)
            continue;   // it has no URL
        QTest::addRow("%s fetched 1 x 1", name) << picture << Delivery::Fetched << QSize(1, 1) << true;
        QTest::addRow("%s fetched 4096 x 4096", name) << picture << Delivery::Fetched << QSize(4096, 4096) << true;
        QTest::addRow("%s fetched 4097 x 4096", name) << picture << Delivery::Fetched << QSize(4097, 4096) << false;
    }
}

// Each picture setting at the smallest size and at the decoder's limit: the
// balloon that shows it comes up on its screen (a picture too big for it is
// drawn smaller) and is answered; a fetched picture past the
// limit is refused, and the balloon shows the picture the setting had.
void tst_BadInput::picturesAtTheEdges()
{
    QFETCH(Picture, picture);
    QFETCH(Delivery, delivery);
    QFETCH(QSize, size);
    QFETCH(bool, taken);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    const QImage image = solidImage(size);
    // Taken before the delivery, so that a refused fetch can be shown to have left the setting
    // untouched.
    const QImage before = pictureOf(balloon, picture).toImage();
    WispletTest::LoopbackHttpServer server;
    if (delivery == Delivery::Set) {
        setPicture(balloon, picture, QPixmap::fromImage(image));
    } else {
        QVERIFY(server.isListening());
        const QByteArray png = pngOf(image);
        server.on(QStringLiteral("/picture.png"), [&png](QTcpSocket *socket, const QString &) {
            WispletTest::LoopbackHttpServer::respond(socket, 200, png, "Content-Type: image/png\r\n");
        });
        // Installed before the URL is set, so the report of a refusal cannot be missed. It lives
        // to the end of this branch, after which the former handler is back for the show.
        FailureRecorder failures;
        // Announces the warning before the fetch that prints it. The pattern asks for the size,
        // "4097 x 4096 pixels", so a refusal for another reason does not match; and if the warning
        // does not come, the row fails.
        if (!taken)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^fetching Url\\w+ from .* failed: %1 x %2 pixels")
                                                                      .arg(size.width()).arg(size.height())));
        setUrl(balloon, picture, server.url(QStringLiteral("/picture.png")));
        // The fetch finishes while events run, so the row polls until the setting has the new size
        // or the report has come, for as long as the watchdog allows.
        if (taken) {
            QTRY_COMPARE_WITH_TIMEOUT(pictureOf(balloon, picture).size(), size, WatchdogMs);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(failures.messages,
                                      QStringList{urlKeyOf(picture) + QStringLiteral(": the picture was not fetched")},
                                      WatchdogMs);
            QCOMPARE(pictureOf(balloon, picture).toImage(), before);
        }
    }
    // The last pixel, at 4095,4095 for the large picture, shows that the picture arrived whole and
    // in its own size, not cut off at the far corner.
    if (taken)
        QCOMPARE(pictureOf(balloon, picture).toImage().pixelColor(size.width() - 1, size.height() - 1),
                 image.pixelColor(size.width() - 1, size.height() - 1));
    // Done for refused pictures as well: the balloon then has to come up with the picture it had
    // before.
    showWith(balloon, picture);
    QCOMPARE(boxes.texts, QStringList());
    balloon.ResetProperties();
    balloon.setIconPicture(QPixmap());   // the one picture the defaults leave as it is
}

void tst_BadInput::formNumbers_data()
{
    QTest::addColumn<std::int32_t>("icon");
    QTest::addColumn<int>("iconError");   // what setIcon throws; 0: none
    QTest::addColumn<int>("lines");
    QTest::addColumn<std::int32_t>("style");
    QTest::addColumn<std::uint32_t>("optionColour");
    QTest::addColumn<int>("pressed");     // ButtonPressed and OptionPressed before the show
    QTest::addColumn<QString>("box");     // empty: the form shows
    constexpr std::int32_t i32min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t i32max = std::numeric_limits<std::int32_t>::max();
    constexpr int i16min = std::numeric_limits<std::int16_t>::min();
    constexpr int i16max = std::numeric_limits<std::int16_t>::max();
    const std::int32_t modal = wpModalForm;
    const int overflow = Error::Overflow;
    // Two stages can refuse a number. An icon beyond 16 bits is refused by the setter, the form
    // keeps wpNone and the show succeeds; an icon within 16 bits passes the setter, and the show
    // fails on it when no such resource exists.
    QTest::newRow("icon int32 min") << i32min << overflow << 2 << modal << 0u << 0 << QString();
    QTest::newRow("icon int32 max") << i32max << overflow << 2 << modal << 0u << 0 << QString();
    QTest::newRow("icon int16 min") << std::int32_t(i16min) << 0 << 2 << modal << 0u << 0
                                    << QStringLiteral("Error [Show]: 326 Resource with identifier '-32768' not found");
    QTest::newRow("icon int16 max") << std::int32_t(i16max) << 0 << 2 << modal << 0u << 0
                                    << QStringLiteral("Error [Show]: 326 Resource with identifier '32767' not found");
    // Both line counts fit the setter's 16 bits, so they are judged at the show: the negative one
    // as an invalid value, 32 767 lines as a form too tall to shape.
    QTest::newRow("text box lines int16 min") << std::int32_t(wpNone) << 0 << i16min << modal << 0u << 0
                                              << QStringLiteral("Error [Show]: 380 Invalid property value");
    QTest::newRow("text box lines int16 max") << std::int32_t(wpNone) << 0 << i16max << modal << 0u << 0
                                              << QStringLiteral("Error [Show]: 6 Overflow");
    QTest::newRow("style int32 min") << std::int32_t(wpNone) << 0 << 2 << i32min << 0u << 0
                                     << QStringLiteral("Error [Show]: 5 Invalid procedure call or argument");
    QTest::newRow("style int32 max") << std::int32_t(wpNone) << 0 << 2 << i32max << 0u << 0
                                     << QStringLiteral("Error [Show]: 5 Invalid procedure call or argument");
    // These rows leave extreme old answers in the form. The show has to replace them with the real
    // ones, 1 for the button and 0 for the option.
    QTest::newRow("pressed int16 min") << std::int32_t(wpNone) << 0 << 2 << modal << 0u << i16min << QString();
    QTest::newRow("pressed int16 max") << std::int32_t(wpNone) << 0 << 2 << modal << 0u << i16max << QString();
    QTest::newRow("option colour uint32 max") << std::int32_t(wpNone) << 0 << 2 << modal
                                              << std::numeric_limits<std::uint32_t>::max() << 0 << QString();
}

// The form's numbers at the edges of their types: a setter's overflow is the
// host's to catch and leaves the form as it was; the show either comes up
// and is answered, or ends with its box and leaves nothing up.
void tst_BadInput::formNumbers()
{
    QFETCH(std::int32_t, icon);
    QFETCH(int, iconError);
    QFETCH(int, lines);
    QFETCH(std::int32_t, style);
    QFETCH(std::uint32_t, optionColour);
    QFETCH(int, pressed);
    QFETCH(QString, box);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("Numbers at their edges"));
    // Gives the icon a known value first, so that the check after a refused setIcon can tell
    // "unchanged" from "changed to something else".
    form->setIcon(wpNone);
    QCOMPARE(errorOf([&] { form->setIcon(icon); }), iconError);
    // On an overflow the form still holds wpNone; otherwise it holds exactly the value of the row.
    QCOMPARE(form->Icon(), iconError ? std::int32_t(wpNone) : icon);
    form->setTextBox(true);
    form->setTBoxLines(std::int16_t(lines));
    form->setShowStyle(style);
    form->OptionButtons()->Add(QStringLiteral("Coloured"), optionColour);
    form->Buttons()->Add(QStringLiteral("Ok"));
    form->setButtonPressed(std::int16_t(pressed));
    form->setOptionPressed(std::int16_t(pressed));
    QSignalSpy clicks(&balloon, &Balloon::OnFrmBlnButtonClick);
    WhenVisible answer(FormWindow, [](QWidget *w) {
        verifyFitsTheScreen(w);
        WispletTest::clickButton(w, 0);
    });
    balloon.ShowFormBalloon();
    if (box.isEmpty()) {
        QTRY_COMPARE(clicks.size(), 1);
        QCOMPARE(form->ButtonPressed(), std::int16_t(1));
        // No option was chosen, so the preset value must be gone and 0 reported in its place.
        QCOMPARE(form->OptionPressed(), std::int16_t(0));
        QCOMPARE(boxes.texts, QStringList());
    } else {
        // A refused show must neither run the answer nor leave a window visible, and its one box
        // has to match the row's text exactly.
        QVERIFY(!answer.done());
        QVERIFY(!WispletTest::visibleTopLevel(FormWindow));
        QCOMPARE(boxes.texts, QStringList{box});
    }
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // Undoes the row's own settings on the form before it is hidden, so that they do not outlast
    // the row.
    form->setIcon(wpNone);
    form->setTBoxLines(2);
    form->setTextBox(false);
    form->Hide();
}

void tst_BadInput::formIndexesAtTheEdges_data()
{
    QTest::addColumn<std::int32_t>("index");
    // The collections hold one item each, so even the 16-bit values, ordinary numbers for their
    // type, lie far outside.
    QTest::newRow("int32 min") << std::numeric_limits<std::int32_t>::min();
    QTest::newRow("int16 min") << std::int32_t(std::numeric_limits<std::int16_t>::min());
    QTest::newRow("int16 max") << std::int32_t(std::numeric_limits<std::int16_t>::max());
    QTest::newRow("int32 max") << std::numeric_limits<std::int32_t>::max();
}

// An index far outside either collection is the host's error to catch, and
// leaves the collection as it was.
void tst_BadInput::formIndexesAtTheEdges()
{
    QFETCH(std::int32_t, index);
    MessageRecorder boxes;
    Balloon balloon;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->Buttons()->Add(QStringLiteral("Ok"));
    form->OptionButtons()->Add(QStringLiteral("Pick"));
    const int outOfRange = Error::SubscriptOutOfRange;
    // Reading and removing are tried on both collections, and each call has to throw the same
    // error instead of clamping the index to the one item there is.
    QCOMPARE(errorOf([&] { form->Buttons()->Item(index); }), outOfRange);
    QCOMPARE(errorOf([&] { form->Buttons()->Remove(index); }), outOfRange);
    QCOMPARE(errorOf([&] { form->OptionButtons()->Item(index); }), outOfRange);
    QCOMPARE(errorOf([&] { form->OptionButtons()->Remove(index); }), outOfRange);
    QCOMPARE(form->Buttons()->Count(), 1);
    QCOMPARE(form->OptionButtons()->Count(), 1);
    // The error reaches the host as an exception alone; no message box may accompany it.
    QCOMPARE(boxes.texts, QStringList());
    // The form was filled but not shown, so its content is discarded here and not by an answer.
    form->UnloadForm();
}

// Selects the content that a row makes too tall, and with it the entry point that has to report
// the overflow.
enum class Limited { FormOptions, FormOptionsAndMessage, MessageTitle, TipCaption };
Q_DECLARE_METATYPE(Limited)

void tst_BadInput::limitsAreNamed_data()
{
    QTest::addColumn<Limited>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");   // a pattern
    // The exact height depends on the fonts, so the pattern accepts any number of at least 1 000
    // written in groups of three digits, such as "41 250", and pins just the wording and the
    // limit.
    const QString tall = QStringLiteral(" would be [1-9][0-9]{0,2}( [0-9]{3})+ pixels tall; at most 32 767$");
    // At 23 pixels each, 1 487 options already make 34 201 pixels, more than the 32 767 allowed.
    QTest::newRow("1 487 options") << Limited::FormOptions << QStringLiteral("Error [Show]: 6 Overflow")
                                   << QStringLiteral("^the form") + tall;
    // A text that tall alone scrolls (formTextPastSixteenBits); beside it, the options still overflow.
    // The failure is the whole form's, which the message takes past the 16 bits before the first option.
    QTest::newRow("1 487 options and a message of 58 KB")
        << Limited::FormOptionsAndMessage << QStringLiteral("Error [Show]: 6 Overflow")
        << QStringLiteral("^the form would be more than 32 767 pixels tall, reached at option 1 of 1 487$");
    QTest::newRow("message title of 10 000 lines") << Limited::MessageTitle
                                                   << QStringLiteral("Error [MsgBalloon()]: 6 Overflow")
                                                   << QStringLiteral("^the message balloon") + tall;
    QTest::newRow("tip check box caption of 10 000 lines") << Limited::TipCaption
                                                           << QStringLiteral("Error [TipBalloon()]: 6 Overflow")
                                                           << QStringLiteral("^the tip") + tall;
}

// Where the 16-bit outline refuses content, the failure keeps its number and
// text, and its detail says what overflowed and by how much.
void tst_BadInput::limitsAreNamed()
{
    QFETCH(Limited, content);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    Watchdog watchdog;
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    // 11 878 words of 5 characters, 59 390 in all, or 58 KB, on one line that has to wrap.
    const QString wide = QStringLiteral("word ").repeated(58 * 1024 / 5);
    FailureRecorder failures;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->Buttons()->Add(QStringLiteral("Go"));
    switch (content) {
    // The two form rows share the 1 487 options, and the second adds the long message. They just
    // fill the form here; the failure comes from the show after the switch.
    case Limited::FormOptions:
    case Limited::FormOptionsAndMessage:
        for (int i = 0; i < 1487; ++i)
            form->OptionButtons()->Add(QStringLiteral("Option"));
        if (content == Limited::FormOptionsAndMessage)
            form->setMessage(wide);
        break;
    // This call and the tip's fail right here and record their failure at once. Their hidden
    // window is then ended under its own kind.
    case Limited::MessageTitle:
        balloon.MsgBalloon(QStringLiteral("x"), wpOKOnly, manyLines());
        closeFailedWindow();
        break;
    case Limited::TipCaption:
        balloon.TipBalloon(QStringLiteral("x"), 1, false, manyLines());
        closeFailedWindow(wpTipBalloonVisible);
        break;
    }
    // Nothing recorded so far means that the row has filled the form, which is shown now and has
    // to be refused. The title and caption rows already have their failure, and showing the form
    // as well could add a second one.
    if (failures.messages.isEmpty())
        balloon.ShowFormBalloon();
    form->UnloadForm();
    QCOMPARE(failures.messages, QStringList{message});
    // The detail belongs to the message at the same index. value(0) gives an empty string when no
    // detail was recorded, so the row fails with a message instead of stopping on a bad index.
    QVERIFY2(QRegularExpression(detail).match(failures.details.value(0)).hasMatch(), qPrintable(failures.details.value(0)));
    QVERIFY(!WispletTest::visibleTopLevel(FormWindow));
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_BadInput)
#include "tst_badinput.moc"
