// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "framework/Outline.h"
#include "framework/PictureButtonGroup.h"
#include "framework/Countdown.h"
#include "framework/TimeOutTimer.h"
#include "host/Accessibility.h"
#include "host/SystemColours.h"
#include "windows/frmSuggest.h"
#include "windows/frmTipBalloon.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Wisplet;
using WispletTest::MessageRecorder;
using WispletTest::WhenVisible;

namespace {
// Object names, not titles: WhenVisible waits for a window named MessageWindow, and
// visibleTopLevel() searches for TipWindow. They have to match the names the windows give
// themselves; windowShowsTheRequest() checks the tip's.
const QString MessageWindow = QStringLiteral("frmBalloon");
const QString TipWindow = QStringLiteral("frmTipBalloon");

// What is up when a request comes; the failed kinds are windows that a
// failure inside their initialisation left hidden, still the visible balloon.
enum State { NothingUp, MessageUp, TipUp, BulbUp, FailedTipHidden, FailedBulbHidden };
// The order matters: requestInEachState() uses the request as an index into its array of expected
// states, so a new value needs an entry at the same place there.
enum Request { MessageRequest, TipRequest, SuggestRequest };
// Ways in which a user dismisses a tip. userClose() performs each one, and each must produce
// exactly one OnTipClose.
enum UserClose { OkClick, EnterOnOk, PressOnText, RightPressOnText, MiddlePressOnText, PressOnSurface,
                 RightPressOnSurface, PressOnSeparator };
// Ways in which a tip goes without the user having dismissed it. OnTipClose must stay quiet for
// each of these; closedWithoutAnswer is raised instead.
enum SilentEnd { TimeOutEnd, HideEnd, NewTipEnd, MessageEnd, TeardownEnd };
enum Entry { TipEntry, SuggestEntry };
// The first two fail before the window becomes the visible balloon, the last two after it. That
// difference decides whether the next tip reuses the window.
enum Failure { NegativeTimeOut, BalloonWidthBeyond16Bits, WindowBeyond16Bits, CaptionBeyond16Bits };

// Looks the tip up by its key in the shared window table and gives null once it has been closed. A
// tip that failed to open is found as well, so a non-null result says nothing about visibility;
// callers check isVisible() or isOpen() separately. The cast is unchecked and relies on this key
// holding a frmTipBalloon.
frmTipBalloon *tipWindow()
{
    return static_cast<frmTipBalloon *>(basGlobales.windows.find(wpTipBalloonVisible));
}

// The bulb's counterpart of tipWindow(), with the same limits: the window may be hidden, and the
// cast relies on the key.
frmSuggest *bulbWindow()
{
    return static_cast<frmSuggest *>(basGlobales.windows.find(wpSuggestVisible));
}

// One step of a mouse sequence. Releases and double clicks are steps too, told apart by the event
// type; checkBoxFlipsOncePerPress() turns each step into a single QMouseEvent.
struct MousePress {
    QEvent::Type type;
    Qt::MouseButton button;
};
using MouseSteps = QList<MousePress>;

QWidget *okButton(QWidget *tip)
{
    // The button's widget exists even in a tip that was asked for without one; it is then merely
    // hidden. Finding it therefore doesn't prove that the tip offers a button.
    return tip->findChild<QWidget *>(QStringLiteral("pctBoton_0"));
}

// A user's click: the pointer comes over the widget, presses and releases.
void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint centre = widget->rect().center();
    QTest::mouseMove(widget, centre);
    QTest::mousePress(widget, button, Qt::NoModifier, centre);
    QTest::mouseRelease(widget, button, Qt::NoModifier, centre);
}

// A pixel of the tip's own surface: inside the outline, on no child, a few
// pixels in from the outline's edge; searched from the top-right.
QPoint surfacePoint(const QWidget *w)
{
    // With a margin of 3, the 7 x 7 square around a candidate must lie inside the mask and touch
    // no visible child. That keeps the point clear of the border line, so that renderedTip() can
    // read the plain background colour there and the surface presses meet nothing else.
    constexpr int Margin = 3;
    const auto bare = [w](QPoint p) {
        for (int dy = -Margin; dy <= Margin; ++dy)
            for (int dx = -Margin; dx <= Margin; ++dx)
                if (!w->mask().contains(p + QPoint(dx, dy)) || w->childAt(p + QPoint(dx, dy)))
                    return false;
        return true;
    };
    // Rows run from the top down and each row from right to left, so the first hit lies near the
    // top-right corner, away from the text that starts at the left.
    for (int y = 0; y < w->height(); ++y)
        for (int x = w->width() - 1; x >= 0; --x)
            if (bare(QPoint(x, y)))
                return QPoint(x, y);
    // No bare pixel was found. The point lies outside the widget and so can't be mistaken for a
    // real hit.
    return QPoint(-1, -1);
}

// Performs one closing action on an open tip. Except for the OK button's click and the Enter key,
// a press without a release is sent, because the press by itself has to close the tip. A QVERIFY
// that fails in here leaves this helper alone; the calling test goes on and then fails on its own
// count of closes.
void userClose(frmTipBalloon *tip, UserClose how)
{
    auto *text = tip->findChild<QLabel *>(QStringLiteral("lblMsg"));
    switch (how) {
    case OkClick:
        click(okButton(tip));
        break;
    case EnterOnOk:
        // As the platform may activate it: the OK button then has the focus.
        WispletTest::expectForcedActivation(tip);
        // The tip carries WindowDoesNotAcceptFocus, so the activation is forced here. Being
        // activated is what moves the focus to the OK button, and the key press below depends on
        // that focus.
        QApplication::setActiveWindow(tip);
        QVERIFY(okButton(tip)->hasFocus());
        QTest::keyClick(okButton(tip), Qt::Key_Return);
        break;
    case PressOnText:
        QTest::mousePress(text, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        break;
    case RightPressOnText:
        QTest::mousePress(text, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        break;
    case MiddlePressOnText:
        QTest::mousePress(text, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
        break;
    case PressOnSurface:
        // The point is searched for rather than fixed, since the bare area depends on the tip's
        // text, its children and the shape of its outline.
        QTest::mousePress(tip, Qt::LeftButton, Qt::NoModifier, surfacePoint(tip));
        break;
    case RightPressOnSurface:
        QTest::mousePress(tip, Qt::RightButton, Qt::NoModifier, surfacePoint(tip));
        break;
    case PressOnSeparator:
        // The separator is a single pixel high, so 0 is the one y that lies on it.
        QTest::mousePress(tip->findChild<QWidget *>(QStringLiteral("lneLineaSep")), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 0));
        break;
    }
}


// Depth-first search below root, which is not tested itself. A child is tested before its own
// descendants, so the first match in reading order wins. Interfaces that come back null are
// skipped, and null is returned when nothing matches.
QAccessibleInterface *findAccessible(QAccessibleInterface *root, const std::function<bool(QAccessibleInterface *)> &match)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        if (match(child))
            return child;
        if (QAccessibleInterface *found = findAccessible(child, match))
            return found;
    }
    return nullptr;
}

// What the user sees: the paint clipped by the mask, on transparent
// (QWidget::grab() ignores the mask).
QImage shownPixels(QWidget *window)
{
    // The image is sized in device pixels and then told the ratio, so that painting goes on in the
    // widget's logical coordinates on a scaled screen as well.
    QImage image(window->size() * window->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(window->devicePixelRatio());
    // A new QImage holds undefined pixels. Without the fill, renderedTip() could count leftovers
    // outside the outline as paint.
    image.fill(Qt::transparent);
    // render() puts the top-left corner of the region it paints, here the mask's, at the offset
    // given. Passing the mask's own corner keeps each pixel at its position in the widget; with a
    // zero offset, a mask that doesn't start at (0, 0) would shift the picture and the comparisons
    // by coordinates would miss.
    window->render(&image, window->mask().boundingRect().topLeft());
    return image;
}

QString artifactDir()
{
    // An unset and an empty variable are treated alike: both fall back to a folder below the
    // current directory. initTestCase() creates whichever is chosen, before any picture is saved.
    const QString dir = qEnvironmentVariable("WISPLET_ARTIFACT_DIR");
    return dir.isEmpty() ? QDir::currentPath() + QStringLiteral("/artifacts") : dir;
}
} // namespace

// Lets the steps column store this list and QFETCH take it back. The macro has to stand outside
// any namespace, hence its place after the unnamed one closes.
Q_DECLARE_METATYPE(MouseSteps)

class tst_TipBalloon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test. init() and cleanup() instead run around each
    // test and, for tests with data, around each row, so no row can count on what the one before
    // it left behind.
    void initTestCase();
    void init();
    void cleanup();

    void requestInEachState_data();
    void requestInEachState();
    void timeOuts_data();
    void timeOuts();
    void timeOutClosesSilently();
    void userCloseReportsOnce_data();
    void userCloseReportsOnce();
    void otherEndsAreSilent_data();
    void otherEndsAreSilent();
    void checkBoxFlipsOncePerPress_data();
    void checkBoxFlipsOncePerPress();
    void handlerOpensTheNextTip();
    void failuresAreReported_data();
    void failuresAreReported();
    void hidingATipThatNeverOpenedKeepsTheState();
    void windowShowsTheRequest();
    void widthComesFromTheSettingOrTheCall_data();
    void widthComesFromTheSettingOrTheCall();
    void shownTopMostWithoutActivation();
    void activationFocusesTheOkButton();
    void followsOnlyInTheFollowingStyle_data();
    void followsOnlyInTheFollowingStyle();
    void eventsGoToTheControlCreatedLast();
    void raiseTipCloseFires();
    void accessibleToScreenReaders();
    void countdownBarWidth_data();
    void countdownBarWidth();
    void countdownBarDrains();
    void renderedTip_data();
    void renderedTip();

private:
    // Brings about the state a request is to meet and hands back the window that is up in it. The
    // QPointer turns null if that window is deleted, which the caller counts as its having ended.
    void bring(Balloon &balloon, State state, QPointer<LifecycleWindow> &previous);
};

void tst_TipBalloon::initTestCase()
{
    // Done first, since the rendering tests save pictures into the folder. mkpath() also succeeds
    // when the folder exists already.
    QVERIFY(QDir().mkpath(artifactDir()));
    qInfo("tip pictures go to %s", qPrintable(QDir::toNativeSeparators(artifactDir())));
    // The numbers below assume the offscreen platform's 800 x 800 screen.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
}

void tst_TipBalloon::init()
{
    WispletTest::failOnStrayWarnings();
    // A balloon still registered from an earlier row would make the next request be refused or
    // replace something, so each row starts from the free state.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // Room above the character: the tip stands over it.
    basGlobales.gCharacterLeft = 300;
    // With the left edge at 300 and a width of 128, the character's middle is at x = 364. The
    // expected window positions in the tests below are worked out from these three values, so
    // changing one means recalculating them.
    basGlobales.gCharacterTop = 400;
    basGlobales.gCharacterWidth = 128;
}

void tst_TipBalloon::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_TipBalloon::bring(Balloon &balloon, State state, QPointer<LifecycleWindow> &previous)
{
    // Collects the error messages reported while it lives. The two failed states depend on one
    // such message; in the others any message is a failure.
    MessageRecorder failures;
    switch (state) {
    case NothingUp:
    case MessageUp:
        // Nothing is prepared for these two, and previous stays null. A message is up just while
        // MsgBalloon() runs, so the caller has to issue its request from inside that call.
        return;
    case TipUp:
        balloon.TipBalloon(QStringLiteral("the first tip"), 1, true, QStringLiteral("Don't show again"));
        previous = tipWindow();
        QVERIFY(previous && previous->isVisible());
        break;
    case BulbUp:
        balloon.Suggest(2);
        previous = bulbWindow();
        QVERIFY(previous && previous->isVisible());
        break;
    case FailedTipHidden:
        // The window is 55 pixels wider than its outline (200 gives 255). With 32767 that makes
        // 32822, beyond a signed 16-bit number, and the call fails after the tip has become the
        // visible balloon.
        balloon.TipBalloon(QStringLiteral("too wide"), 3, false, QString(), 0, 32767);
        previous = tipWindow();
        QVERIFY(previous && !previous->isVisible());
        break;
    case FailedBulbHidden: {
        const QPixmap picture = balloon.SuggestPicture();
        // The picture is put aside because the same balloon may be asked for a working bulb or tip
        // afterwards. A pixmap 40000 pixels wide goes beyond 16 bits and makes this one request
        // fail.
        balloon.setSuggestPicture(QPixmap(40000, 1));
        balloon.Suggest(4);
        balloon.setSuggestPicture(picture);
        previous = bulbWindow();
        QVERIFY(previous && !previous->isVisible());
        break;
    }
    }
    // Exactly one message for a state built on a failure, none otherwise. This catches a setup
    // call that failed unexpectedly, and also a forced failure that no longer happens.
    QCOMPARE(failures.texts.size(), state == FailedTipHidden || state == FailedBulbHidden ? 1 : 0);
}

// The visible-balloon rules, each state against each request: dialog
// balloons refuse everything; a tip or bulb (also one a failure left hidden)
// gives way to a message or a tip, silently; a bulb comes only on its own.
void tst_TipBalloon::requestInEachState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("shown");
    // True in the rows with nothing up as well: there is no previous window then, and the test
    // counts a missing one as ended.
    QTest::addColumn<bool>("previousEnds");

    QTest::newRow("nothing up, message") << int(NothingUp) << int(MessageRequest) << true << true;
    QTest::newRow("nothing up, tip") << int(NothingUp) << int(TipRequest) << true << true;
    QTest::newRow("nothing up, suggest") << int(NothingUp) << int(SuggestRequest) << true << true;
    QTest::newRow("message up, message") << int(MessageUp) << int(MessageRequest) << false << false;
    QTest::newRow("message up, tip") << int(MessageUp) << int(TipRequest) << false << false;
    QTest::newRow("message up, suggest") << int(MessageUp) << int(SuggestRequest) << false << false;
    QTest::newRow("tip up, message") << int(TipUp) << int(MessageRequest) << true << true;
    QTest::newRow("tip up, tip replaces it") << int(TipUp) << int(TipRequest) << true << true;
    QTest::newRow("tip up, suggest") << int(TipUp) << int(SuggestRequest) << false << false;
    QTest::newRow("bulb up, message") << int(BulbUp) << int(MessageRequest) << true << true;
    QTest::newRow("bulb up, tip") << int(BulbUp) << int(TipRequest) << true << true;
    QTest::newRow("bulb up, suggest") << int(BulbUp) << int(SuggestRequest) << false << false;
    QTest::newRow("failed tip hidden, message") << int(FailedTipHidden) << int(MessageRequest) << true << true;
    QTest::newRow("failed tip hidden, tip") << int(FailedTipHidden) << int(TipRequest) << true << true;
    QTest::newRow("failed tip hidden, suggest") << int(FailedTipHidden) << int(SuggestRequest) << false << false;
    QTest::newRow("failed bulb hidden, message") << int(FailedBulbHidden) << int(MessageRequest) << true << true;
    QTest::newRow("failed bulb hidden, tip") << int(FailedBulbHidden) << int(TipRequest) << true << true;
    QTest::newRow("failed bulb hidden, suggest") << int(FailedBulbHidden) << int(SuggestRequest) << false << false;
}

// Brings up the state, issues the request and records three things while its window is up: whether
// it was shown, whether the previous window had ended by then, and the visible-balloon value. They
// can't be read later for a message, since its window is gone once MsgBalloon() returns.
void tst_TipBalloon::requestInEachState()
{
    QFETCH(int, state);
    QFETCH(int, request);
    QFETCH(bool, shown);
    QFETCH(bool, previousEnds);
    Balloon balloon;
    QSignalSpy tipCloses(&balloon, &Balloon::OnTipClose);
    QSignalSpy bulbClicks(&balloon, &Balloon::OnSuggestClick);
    QPointer<LifecycleWindow> previous;
    bring(balloon, State(state), previous);
    // A QVERIFY that fails inside bring() returns from bring() alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    // The value that must survive a refusal. For MessageUp the message isn't open yet at this
    // point, so its value is written down instead of read.
    const std::int32_t before = state == MessageUp ? std::int32_t(wpMsgBalloonVisible) : basGlobales.gVisibleBalloon;

    bool wasShown = false;
    bool previousEnded = false;
    std::int32_t stateAfter = 0;
    const auto ended = [&previous] { return !previous || !previous->isOpen(); };
    // A lambda because it runs from two places: directly, or from within the callback of a message
    // that is already up. It writes its findings to the variables above, which are compared once
    // everything has been closed.
    const auto issue = [&] {
        MessageRecorder failures;
        switch (Request(request)) {
        case MessageRequest: {
            // Has to be set up before MsgBalloon(), which doesn't return until the message closes.
            // The callback takes the readings and then closes the window, which lets the call end.
            WhenVisible answer(MessageWindow, [&](QWidget *w) {
                previousEnded = ended();
                stateAfter = basGlobales.gVisibleBalloon;
                w->close();
            });
            balloon.MsgBalloon(QStringLiteral("the request"));
            wasShown = answer.done();
            // The callback did not run, so the request was refused and no reading was taken. The
            // values are read now, after the refused call returned.
            if (!wasShown) {
                previousEnded = ended();
                stateAfter = basGlobales.gVisibleBalloon;
            }
            break;
        }
        case TipRequest:
            balloon.TipBalloon(QStringLiteral("the request"), 9);
            // A window in the table isn't proof enough: when the request is refused, the earlier
            // tip is still there. Its text is "the first tip", so comparing the text tells the two
            // apart.
            wasShown = tipWindow() && tipWindow()->psMsg == QStringLiteral("the request") && tipWindow()->isVisible();
            previousEnded = ended();
            stateAfter = basGlobales.gVisibleBalloon;
            break;
        case SuggestRequest:
            balloon.Suggest(9);
            // The number does for the bulb what the text does for the tip: bring() used 2 and 4,
            // so 9 can only come from this request.
            wasShown = bulbWindow() && bulbWindow()->pIDSuggest == 9 && bulbWindow()->isVisible();
            previousEnded = ended();
            stateAfter = basGlobales.gVisibleBalloon;
            break;
        }
        // A refused request is silent too; it shows no window and reports no error.
        QCOMPARE(failures.texts, QStringList());
    };
    if (state == MessageUp) {
        WhenVisible up(MessageWindow, [&](QWidget *w) {
            // Taken inside the callback, the one moment when the first message is certain to be
            // open. The request is then issued while it is up, and closing it lets the outer
            // MsgBalloon() return.
            previous = qobject_cast<LifecycleWindow *>(w);
            issue();
            w->close();
        });
        balloon.MsgBalloon(QStringLiteral("the message that is up"));
        QVERIFY(up.done());
    } else {
        issue();
    }

    QCOMPARE(wasShown, shown);
    QCOMPARE(previousEnded, previousEnds);
    const std::int32_t requested[] = {wpMsgBalloonVisible, wpTipBalloonVisible, wpSuggestVisible};
    // For example, a tip requested over a bulb leaves wpTipBalloonVisible, while a bulb requested
    // over a tip is refused and must leave the tip's value untouched.
    QCOMPARE(stateAfter, shown ? requested[request] : before);
    // A light balloon that gives way says nothing.
    QCOMPARE(tipCloses.size(), 0);
    QCOMPARE(bulbClicks.size(), 0);
    // Whichever light balloon is left has to go before cleanup() checks that nothing remains. Both
    // calls are made, since the row decides which of the two exists.
    balloon.HideTipBalloon();
    balloon.HideSuggest();
}

void tst_TipBalloon::timeOuts_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<float>("timeOut");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("message");
    // One table serves both entries, as tips and bulbs are expected to treat their time-out alike.
    // Seven values give fourteen rows, and the two rejected ones are added after them.
    const struct {
        const char *name;
        float timeOut;
        int interval;
    } valid[] = {
        {"0 never elapses", 0, 0},
        {"300", 300, 300},
        {"65000 is the longest", 65000, 65000},
        {"100000 is cut to 65000", 100000, 65000},
        {"0.5 rounds to even: none", 0.5f, 0},
        {"1.5 rounds to even: 2", 1.5f, 2},
        {"2.5 rounds to even: 2", 2.5f, 2},
    };
    for (const auto &row : valid) {
        QTest::addRow("tip, %s", row.name) << int(TipEntry) << row.timeOut << row.interval << QString();
        QTest::addRow("suggest, %s", row.name) << int(SuggestEntry) << row.timeOut << row.interval << QString();
    }
    // An interval of -1 marks a rejected value. It tells timeOuts() to expect the message and a
    // hidden window instead of a running timer.
    QTest::newRow("tip, -5 is no interval") << int(TipEntry) << -5.0f << -1
                                            << QStringLiteral("Error [TipBalloon()]: 380 Invalid property value");
    QTest::newRow("suggest, -5 is no interval") << int(SuggestEntry) << -5.0f << -1
                                                << QStringLiteral("Error [Suggest()]: 380 Invalid property value");
}

void tst_TipBalloon::timeOuts()
{
    QFETCH(int, entry);
    QFETCH(float, timeOut);
    QFETCH(int, interval);
    QFETCH(QString, message);
    Balloon balloon;
    MessageRecorder messages;
    if (entry == TipEntry)
        balloon.TipBalloon(QStringLiteral("Timed"), 1, false, QString(), timeOut);
    else
        balloon.Suggest(1, timeOut);
    // The cast gives both branches a common type; the two window classes don't convert to each
    // other.
    QWidget *window = entry == TipEntry ? static_cast<QWidget *>(tipWindow()) : bulbWindow();
    QVERIFY(window);
    QTimer *timer = window->findChild<QTimer *>(QStringLiteral("tmrTOut"));
    QVERIFY(timer);
    if (interval < 0) {
        QCOMPARE(messages.texts, QStringList{message});
        QVERIFY(!window->isVisible());
        QVERIFY(!timer->isActive());
        // The time-out is rejected before the window becomes the visible balloon, so the state
        // stays free although the window already exists.
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
        // Kept for a next request that this test does not make.
        balloon.HideTipBalloon();
        balloon.HideSuggest();
        QVERIFY(!tipWindow() && !bulbWindow());
        return;
    }
    QCOMPARE(messages.texts, QStringList());
    QVERIFY(window->isVisible());
    QCOMPARE(timer->interval(), interval);
    // Counting from the call on; no event has been delivered since, so even 2 ms is still running.
    QCOMPARE(timer->isActive(), interval > 0);
    balloon.HideTipBalloon();
    balloon.HideSuggest();
}

// Lets a real time-out run, where timeOuts() only looks at the timer. The tip is held through a
// QPointer because it may be deleted while the event loop runs, so both a deleted and a hidden
// window count as closed.
void tst_TipBalloon::timeOutClosesSilently()
{
    Balloon balloon;
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    balloon.TipBalloon(QStringLiteral("Gone soon"), 7, true, QString(), 300);
    QPointer<frmTipBalloon> tip = tipWindow();
    QVERIFY(tip && tip->isVisible());
    QSignalSpy elapsed(tip->timeOutTimer(), &TimeOutTimer::elapsed);
    QVERIFY(elapsed.wait());
    QVERIFY(!tip || !tip->isVisible());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    QCOMPARE(closes.size(), 0);
}

void tst_TipBalloon::userCloseReportsOnce_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("OK button") << int(OkClick) << false;
    QTest::newRow("OK button, box ticked") << int(OkClick) << true;
    QTest::newRow("Enter on the focused OK button") << int(EnterOnOk) << true;
    QTest::newRow("left press on the text") << int(PressOnText) << false;
    QTest::newRow("right press on the text") << int(RightPressOnText) << true;
    QTest::newRow("middle press on the text") << int(MiddlePressOnText) << false;
    QTest::newRow("press on the surface") << int(PressOnSurface) << true;
    QTest::newRow("right press on the surface") << int(RightPressOnSurface) << false;
    QTest::newRow("press on the separator") << int(PressOnSeparator) << true;
}

// By the time the host hears of it, the tip is gone and the state is free.
void tst_TipBalloon::userCloseReportsOnce()
{
    QFETCH(int, how);
    QFETCH(bool, ticked);
    Balloon balloon;
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    QSignalSpy notices(&balloon, &Balloon::closedWithoutAnswer);
    // Both start with values that the checks below reject, so a handler that was never called
    // can't pass unnoticed.
    std::int32_t stateInHandler = -99;
    bool tipVisibleInHandler = true;
    connect(&balloon, &Balloon::OnTipClose, this, [&] {
        stateInHandler = basGlobales.gVisibleBalloon;
        tipVisibleInHandler = WispletTest::visibleTopLevel(TipWindow) != nullptr;
    });
    balloon.TipBalloon(QStringLiteral("Did you know?"), 42, true, QStringLiteral("Don't show this again"));
    QPointer<frmTipBalloon> tip = tipWindow();
    QVERIFY(tip && tip->isVisible());
    // One press without a release is enough to tick the box. The check after it makes sure the
    // tick arrived before the closing action relies on it.
    if (ticked)
        QTest::mousePress(tip->chkCheckBox(), Qt::LeftButton);
    QCOMPARE(tip->checkBoxValue(), ticked ? std::int16_t(wpChecked) : std::int16_t(wpUnchecked));

    // The event must have been delivered by the time this returns: the count is compared at once,
    // with no event loop in between.
    userClose(tip, UserClose(how));
    QCOMPARE(closes.size(), 1);
    // The first argument is the number given to TipBalloon(), the second the state of the check
    // box at the moment of closing.
    QCOMPARE(closes.at(0).at(0).value<std::int16_t>(), std::int16_t(42));
    QCOMPARE(closes.at(0).at(1).value<std::int16_t>(), ticked ? std::int16_t(wpChecked) : std::int16_t(wpUnchecked));
    QCOMPARE(stateInHandler, std::int32_t(wpNoneVisible));
    QVERIFY(!tipVisibleInHandler);
    // More presses on what is left report nothing.
    if (tip)
        QTest::mousePress(tip, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(closes.size(), 1);
    QCOMPARE(notices.size(), 0);   // answered
    QTRY_VERIFY(!tip);   // released once its press was handled
}

void tst_TipBalloon::otherEndsAreSilent_data()
{
    QTest::addColumn<int>("end");
    QTest::newRow("time-out") << int(TimeOutEnd);
    QTest::newRow("HideTipBalloon") << int(HideEnd);
    QTest::newRow("a new tip") << int(NewTipEnd);
    QTest::newRow("a message balloon") << int(MessageEnd);
    QTest::newRow("teardown of the control that opened it") << int(TeardownEnd);
}

void tst_TipBalloon::otherEndsAreSilent()
{
    QFETCH(int, end);
    // Two controls, so that the one that opened the tip can be destroyed while another is still
    // there to hear of it. The spies sit on the second.
    auto *doomed = new Balloon;
    Balloon balloon;   // created last: the events go here
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    QSignalSpy notices(&balloon, &Balloon::closedWithoutAnswer);
    // A time-out of 0 never elapses, so in the other rows nothing but the end under test can close
    // the tip.
    doomed->TipBalloon(QStringLiteral("Quietly"), 5, true, QStringLiteral("Tick"), end == TimeOutEnd ? 200 : 0);
    QPointer<frmTipBalloon> tip = tipWindow();
    QVERIFY(tip && tip->isVisible());
    // Ticked on purpose: even with a changed check box there is nothing to report through
    // OnTipClose unless the user closes the tip.
    QTest::mousePress(tip->chkCheckBox(), Qt::LeftButton);
    switch (SilentEnd(end)) {
    case TimeOutEnd:
        // The pointer goes away, or the time-out would wait for it.
        QTest::mouseRelease(tip->chkCheckBox(), Qt::LeftButton);
        QTest::mouseMove(tip, QPoint(-40, -40));
        QTRY_VERIFY(!tip || !tip->isOpen());
        break;
    case HideEnd:
        balloon.HideTipBalloon();
        break;
    case NewTipEnd:
        balloon.TipBalloon(QStringLiteral("Next"));
        QVERIFY(tipWindow() && tipWindow() != tip);
        break;
    case MessageEnd: {
        WhenVisible answer(MessageWindow, [](QWidget *w) { w->close(); });
        balloon.MsgBalloon(QStringLiteral("Listen"));
        QVERIFY(answer.done());
        break;
    }
    case TeardownEnd:
        break;
    }
    // This is the teardown row's own ending. In the other rows the tip has ended by now, and
    // deleting its opener must not add an OnTipClose either.
    delete doomed;
    QVERIFY(!tip || !tip->isOpen());
    QCOMPARE(closes.size(), 0);
    // The tip's end is told as one closed without an answer (a message balloon closed without its button adds its own).
    QVERIFY(!notices.isEmpty());
    QCOMPARE(notices.at(0).at(0).value<std::int32_t>(), std::int32_t(wpTipBalloonVisible));
    // Closes the tip that the "a new tip" row opened. The other rows have none left, and the state
    // must be free in all of them.
    balloon.HideTipBalloon();
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

void tst_TipBalloon::checkBoxFlipsOncePerPress_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<MouseSteps>("steps");
    QTest::addColumn<bool>("checked");
    const MousePress left {QEvent::MouseButtonPress, Qt::LeftButton};
    const MousePress right {QEvent::MouseButtonPress, Qt::RightButton};
    const MousePress middle {QEvent::MouseButtonPress, Qt::MiddleButton};
    const MousePress release {QEvent::MouseButtonRelease, Qt::LeftButton};
    const MousePress releaseRight {QEvent::MouseButtonRelease, Qt::RightButton};
    const MousePress releaseMiddle {QEvent::MouseButtonRelease, Qt::MiddleButton};
    const MousePress doubleClick {QEvent::MouseButtonDblClick, Qt::LeftButton};
    const QString box = QStringLiteral("chkCheckBox");
    const QString caption = QStringLiteral("lblCheckBox");
    // The expected value follows from the number of presses, whichever button is used: an odd
    // number leaves the box ticked, an even number restores it.
    QTest::newRow("click on the box") << box << MouseSteps{left, release} << true;
    QTest::newRow("press held on the box") << box << MouseSteps{left} << true;
    QTest::newRow("two clicks restore it") << box << MouseSteps{left, release, left, release} << false;
    // Three presses with two different buttons: ticked, cleared, ticked again.
    QTest::newRow("right and middle clicks") << box << MouseSteps{right, releaseRight, middle, releaseMiddle, right, releaseRight} << true;
    QTest::newRow("click on the caption") << caption << MouseSteps{left, release} << true;
    QTest::newRow("right click on the caption") << caption << MouseSteps{right, releaseRight} << true;
    // Two presses, two changes, in either order a platform reports them:
    // the double click in place of the second press, or after it.
    QTest::newRow("double click instead of the second press") << box << MouseSteps{left, release, doubleClick, release} << false;
    // Here the second press has already cleared the box. The double click that follows it belongs
    // to the same press and must not flip the box a third time, or the row would end ticked.
    QTest::newRow("double click after the second press") << box << MouseSteps{left, release, left, doubleClick, release} << false;
    QTest::newRow("double click on the caption") << caption << MouseSteps{left, release, left, doubleClick, release} << false;
}

// Sends each event by itself instead of using the QTest click helpers, because the exact order of
// presses, releases and double clicks is what the rows vary.
void tst_TipBalloon::checkBoxFlipsOncePerPress()
{
    QFETCH(QString, target);
    QFETCH(MouseSteps, steps);
    QFETCH(bool, checked);
    Balloon balloon;
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    balloon.TipBalloon(QStringLiteral("Tick it"), 8, false, QStringLiteral("Remember"));
    QPointer<frmTipBalloon> tip = tipWindow();
    QVERIFY(tip);
    auto *widget = tip->findChild<QWidget *>(target);
    QVERIFY(widget && widget->isVisible());
    // The buttons down after each step, as QMouseEvent expects: a press includes its own button,
    // and a release no longer does.
    Qt::MouseButtons held;
    for (const MousePress &step : steps) {
        if (step.type == QEvent::MouseButtonRelease)
            held &= ~step.button;
        else
            held |= step.button;
        // Lies within the 13 x 13 box and serves for the caption as well.
        const QPointF at(3, 3);
        QMouseEvent event(step.type, at, widget->mapToGlobal(at), step.button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->chkCheckBox()->isChecked(), checked);
    QCOMPARE(closes.size(), 0);
    // The box has no report of its own. Closing the tip through its text shows that the state seen
    // on screen is also the one the host is told.
    QTest::mousePress(tip->findChild<QLabel *>(QStringLiteral("lblMsg")), Qt::LeftButton);
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes.at(0).at(1).value<std::int16_t>(), checked ? std::int16_t(wpChecked) : std::int16_t(wpUnchecked));
}

// A handler may open the next tip at once: the first has closed by then.
void tst_TipBalloon::handlerOpensTheNextTip()
{
    Balloon balloon;
    QList<std::int16_t> reported;
    // Opens the next tip from within the close of the current one: 1 leads to 2, 2 leads to 3, and
    // at 3 the chain stops. Were the first tip still registered at that moment, the new request
    // would have to replace it while it is closing.
    connect(&balloon, &Balloon::OnTipClose, this, [&](std::int16_t id, std::int16_t) {
        reported.append(id);
        if (id < 3)
            balloon.TipBalloon(QStringLiteral("Tip %1").arg(id + 1), std::int16_t(id + 1), true);
    });
    balloon.TipBalloon(QStringLiteral("Tip 1"), 1, true);
    for (int id = 1; id <= 3; ++id) {
        // Fetched anew in each round: the tip found here was opened by the handler during the
        // previous round's click.
        QPointer<frmTipBalloon> tip = tipWindow();
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->psMsg, QStringLiteral("Tip %1").arg(id));
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpTipBalloonVisible));
        click(okButton(tip));
    }
    QCOMPARE(reported, (QList<std::int16_t>{1, 2, 3}));
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

void tst_TipBalloon::failuresAreReported_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("late");   // after the window became the visible balloon
    QTest::newRow("negative time-out") << int(NegativeTimeOut)
                                       << QStringLiteral("Error [TipBalloon()]: 380 Invalid property value") << false;
    QTest::newRow("BalloonWidth beyond 16 bits, no TipWidth") << int(BalloonWidthBeyond16Bits)
                                                              << QStringLiteral("Error [TipBalloon()]: 6 Overflow") << false;
    QTest::newRow("window wider than 16 bits") << int(WindowBeyond16Bits)
                                               << QStringLiteral("Error [TipBalloon()]: 6 Overflow") << true;
    // The text scrolls when it is too tall for the screen; the check box's caption does not.
    QTest::newRow("check box caption taller than 16 bits") << int(CaptionBeyond16Bits)
                                              << QStringLiteral("Error [TipBalloon()]: 6 Overflow") << true;
}

// Early failures leave the window for the next request to reuse; late ones
// leave it hidden as the visible tip, until a request or a hide closes it.
void tst_TipBalloon::failuresAreReported()
{
    QFETCH(int, failure);
    QFETCH(QString, message);
    QFETCH(bool, late);
    Balloon balloon;
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    // A character of its own is passed so that the check of gAgent can show that it is in place
    // even though the call failed.
    const auto character = std::make_shared<WidgetCharacter>(&balloon);
    {
        MessageRecorder messages;
        switch (Failure(failure)) {
        case NegativeTimeOut:
            balloon.TipBalloon(QStringLiteral("x"), 1, false, QString(), -5, 0, character);
            break;
        case BalloonWidthBeyond16Bits:
            // 40000 is more than the 32767 a signed 16-bit number holds. The width is set back
            // right after, as the last request of this test takes its width from the same setting.
            balloon.setBalloonWidth(40000);
            balloon.TipBalloon(QStringLiteral("x"), 1, false, QString(), 0, 0, character);
            balloon.setBalloonWidth(200);
            break;
        case WindowBeyond16Bits:
            balloon.TipBalloon(QStringLiteral("x"), 1, false, QString(), 0, 32767, character);
            break;
        case CaptionBeyond16Bits:
            // Five thousand lines pass 32767 pixels as soon as a line is 7 pixels high (35000).
            balloon.TipBalloon(QStringLiteral("x"), 1, false, QStringLiteral("line\n").repeated(5000), 0, 0, character);
            break;
        }
        QCOMPARE(messages.texts, QStringList{message});
        QCOMPARE(messages.icons.value(0), Wisplet::MessageBox::Icon::None);
    }
    QPointer<frmTipBalloon> kept = tipWindow();
    // Open but hidden: after either kind of failure the window stays in the table, where the next
    // request finds it.
    QVERIFY(kept && kept->isOpen() && !kept->isVisible());
    QCOMPARE(basGlobales.gVisibleBalloon, late ? std::int32_t(wpTipBalloonVisible) : std::int32_t(wpNoneVisible));
    QCOMPARE(basGlobales.gAgent, std::shared_ptr<IAgentCtlCharacter>(character));

    // A bulb stays away from a failed tip that is still the visible one.
    {
        MessageRecorder messages;
        balloon.Suggest(5);
        QCOMPARE(messages.texts, QStringList());
        // The bulb doubles as a probe of the state: it appears after an early failure, which left
        // the state free, and stays away after a late one.
        QCOMPARE(bulbWindow() != nullptr && bulbWindow()->isVisible(), !late);
        balloon.HideSuggest();
    }
    balloon.TipBalloon(QStringLiteral("works again"), 2, true);
    QVERIFY(tipWindow() && tipWindow()->isVisible());
    // Reused only when it never opened; a late one was closed first, silently.
    QCOMPARE(tipWindow() == kept, !late);
    QCOMPARE(closes.size(), 0);
    balloon.HideTipBalloon();
}

// HideTipBalloon closes a tip that exists, even one that never opened; that
// must not free the state of the message balloon that is up meanwhile.
void tst_TipBalloon::hidingATipThatNeverOpenedKeepsTheState()
{
    Balloon balloon;
    {
        MessageRecorder messages;
        // The rejected time-out leaves a tip in the table that was never shown and doesn't own the
        // visible-balloon state.
        balloon.TipBalloon(QStringLiteral("x"), 1, false, QString(), -1);
        QCOMPARE(messages.texts.size(), 1);
    }
    QVERIFY(tipWindow());
    // Were the state freed, a second dialog balloon could open over the first.
    std::int32_t stateAfterHide = 0;
    // The hide runs while the message is up, and the state is read before the message closes and
    // gives it up itself.
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        balloon.HideTipBalloon();
        stateAfterHide = basGlobales.gVisibleBalloon;
        w->close();
    });
    balloon.MsgBalloon(QStringLiteral("up"));
    QVERIFY(answer.done());
    QVERIFY(!tipWindow());
    QCOMPARE(stateAfterHide, std::int32_t(wpMsgBalloonVisible));
}

void tst_TipBalloon::windowShowsTheRequest()
{
    Balloon balloon;
    // The lowest byte is red, as in a Windows COLORREF: 0x336699 is read as red 0x99, green 0x66,
    // blue 0x33, which the palette check below confirms.
    balloon.setForeColor(0x00336699);
    // Captions are separated by semicolons and the first belongs to the OK button. Its ampersand
    // stays in the label but is dropped from the accessible name.
    balloon.setButtonsCaptions(QStringLiteral("&Vale;&Cancelar;A;R;I;&Sí;&No"));
    balloon.TipBalloon(QStringLiteral("Save often."), 3, true, QStringLiteral("Got it"));
    frmTipBalloon *tip = tipWindow();
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->objectName(), QStringLiteral("frmTipBalloon"));
    auto *text = tip->findChild<QLabel *>(QStringLiteral("lblMsg"));
    auto *caption = tip->findChild<QLabel *>(QStringLiteral("lblCheckBox"));
    QWidget *line = tip->findChild<QWidget *>(QStringLiteral("lneLineaSep"));
    QCOMPARE(text->text(), QStringLiteral("Save often."));
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor(0x99, 0x66, 0x33));
    QCOMPARE(text->font(), balloon.Font());
    // Text heights depend on the font, so the layout is checked in terms of these two rather than
    // in fixed numbers.
    const int m = text->height();
    const int c = caption->height();
    QVERIFY(m > 0 && c > 0);
    // Numbers of the layout with the built-in strip (67 x 22 a face).
    QCOMPARE(text->geometry(), QRect(26, 7, 200, m));
    QVERIFY(line->isVisible());
    // From the top: the text starts at 7, the line follows 5 pixels below it at m + 12, and the
    // box 5 below the line at m + 18. The caption starts 5 right of the 13-pixel box, at 26 + 13 +
    // 5 = 44, and its 182 pixels end where the text column ends, at 226.
    QCOMPARE(line->geometry(), QRect(26, m + 12, 200, 1));
    QCOMPARE(tip->chkCheckBox()->geometry(), QRect(26, m + 18, 13, 13));
    QCOMPARE(caption->geometry(), QRect(44, m + 18, 182, c));
    QCOMPARE(caption->text(), QStringLiteral("Got it"));
    // The caption keeps the platform's text colour and font, not the tip's.
    QCOMPARE(caption->palette().color(QPalette::WindowText), toQColor(0x80000008));
    QCOMPARE(caption->font(), QApplication::font());
    // The 67-pixel face is centred in the column of 200: 26 + 66.5 = 92.5, which ends up as 92. It
    // stands 5 pixels below the caption.
    QCOMPARE(okButton(tip)->pos(), QPoint(92, m + c + 23));
    QCOMPARE(okButton(tip)->accessibleName(), QStringLiteral("Vale"));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("lblBoton_0"))->text(), QStringLiteral("&Vale"));
    // The body's m + c + 23 plus the 22 pixels of the button and another 23 gives m + c + 68. The
    // width is the outline's 200 plus 55.
    QCOMPARE(tip->size(), QSize(255, m + c + 68));
    QCOMPARE(tip->outlineWidth(), 200);
    QCOMPARE(tip->bodyHeight(), m + c + 23);
    QCOMPARE(tip->mask(), Outline::region({200, m + c + 23, tip->miIndicePos, tip->A, tip->F}));
    // Room above the character (300, 400, 128): the tail points down at its middle.
    QCOMPARE(tip->miIndicePos, std::int32_t(wpArrowDownL));
    QCOMPARE(tip->pos(), QPoint(236, 400 - tip->height()));   // 364 - 127.5, halves to even
    balloon.HideTipBalloon();

    // The same window kind with nothing optional. The children exist but are hidden, and the
    // height shrinks to the text plus 7 above and 23 below it.
    balloon.TipBalloon(QStringLiteral("Plain"));
    tip = tipWindow();
    QVERIFY(!okButton(tip)->isVisible());
    QVERIFY(!tip->chkCheckBox()->isVisible());
    QVERIFY(!tip->findChild<QWidget *>(QStringLiteral("lneLineaSep"))->isVisible());
    QCOMPARE(tip->size(), QSize(255, tip->findChild<QLabel *>(QStringLiteral("lblMsg"))->height() + 30));
    QCOMPARE(tip->checkBoxValue(), std::int16_t(wpUnchecked));
    balloon.HideTipBalloon();
}

void tst_TipBalloon::widthComesFromTheSettingOrTheCall_data()
{
    QTest::addColumn<int>("balloonWidth");
    QTest::addColumn<int>("tipWidth");
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("TipWidth 0 takes BalloonWidth") << 250 << 0 << 305;
    QTest::newRow("TipWidth 150") << 250 << 150 << 205;
    // One face of the strip is 67 pixels wide, the least an outline may have, and 67 + 55 = 122. A
    // negative width is raised in the same way rather than rejected.
    QTest::newRow("TipWidth 30 is raised to the strip") << 200 << 30 << 122;
    QTest::newRow("TipWidth -10 is raised to the strip") << 200 << -10 << 122;
}

void tst_TipBalloon::widthComesFromTheSettingOrTheCall()
{
    QFETCH(int, balloonWidth);
    QFETCH(int, tipWidth);
    Balloon balloon;
    balloon.setBalloonWidth(balloonWidth);
    balloon.TipBalloon(QStringLiteral("How wide?"), 1, false, QString(), 0, std::int16_t(tipWidth));
    QVERIFY(tipWindow());
    QTEST(tipWindow()->width(), "windowWidth");
    // The tip never writes the shared width.
    QCOMPARE(balloon.BalloonWidth(), balloonWidth);
    balloon.HideTipBalloon();
}

// Whether the host keeps the activation is the window manager's to show:
// the on-screen suite checks it (offscreen activates every window shown).
void tst_TipBalloon::shownTopMostWithoutActivation()
{
    Balloon balloon;
    balloon.TipBalloon(QStringLiteral("Psst"), 1, true);
    frmTipBalloon *tip = tipWindow();
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    QVERIFY(tip->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    // Together with the attribute above, this keeps a tip from taking the keyboard away from the
    // program the user is working in.
    QVERIFY(tip->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    balloon.HideTipBalloon();
}

// Activation moves the focus to the OK button; without one nothing happens.
void tst_TipBalloon::activationFocusesTheOkButton()
{
    Balloon balloon;
    balloon.TipBalloon(QStringLiteral("Activate me"), 1, true);
    frmTipBalloon *tip = tipWindow();
    // Sent by hand, so the test depends on no window manager. focusWidget() is asked rather than
    // hasFocus(), since it names the window's chosen widget even when the window isn't really
    // active.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(tip, &activate);
    QCOMPARE(tip->focusWidget(), okButton(tip));
    // This tip replaces the first one, and the same event object is sent to it. A check box alone
    // gives the activation nothing to focus.
    balloon.TipBalloon(QStringLiteral("No button"), 2, false, QStringLiteral("Box"));
    tip = tipWindow();
    QApplication::sendEvent(tip, &activate);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->focusWidget(), nullptr);
    balloon.HideTipBalloon();
}

void tst_TipBalloon::followsOnlyInTheFollowingStyle_data()
{
    QTest::addColumn<int>("moveStyle");
    QTest::addColumn<bool>("follows");
    QTest::newRow("following") << int(wpMoveFollowing) << true;
    QTest::newRow("hiding") << int(wpMoveHiding) << false;
    QTest::newRow("manual") << int(wpMoveManual) << false;
}

void tst_TipBalloon::followsOnlyInTheFollowingStyle()
{
    QFETCH(int, moveStyle);
    QFETCH(bool, follows);
    Balloon balloon;
    // Set before the tip opens, because the style is expected to decide whether the position timer
    // starts with it.
    balloon.setMoveStyle(moveStyle);
    balloon.TipBalloon(QStringLiteral("Follow?"));
    frmTipBalloon *tip = tipWindow();
    QCOMPARE(tip->positionTimer()->isActive(), follows);
    QCOMPARE(tip->positionTimer()->interval(), BalloonWindow::PositionPollMs);
    if (follows) {
        balloon.SetCharacterPosition(200, 420, 128);
        // The timer polls for the character, so the move is noticed a little later and has to be
        // waited for. With the middle at 200 + 64 = 264, the tip lands at 264 - 127.5 = 136.5,
        // which becomes 136.
        QTRY_COMPARE_WITH_TIMEOUT(tip->lastSeenPosition(), QPoint(200, 420), WispletTest::FollowNoticedWithinMs);
        QCOMPARE(tip->pos(), QPoint(136, 420 - tip->height()));
    }
    // Tips make way for the host's own moves in every style.
    balloon.HideBalloonToMove();
    // Just beyond the screen's top-left corner: the tip is moved out of sight rather than closed,
    // so that MoveBalloonToCharacter() can bring it back.
    QCOMPARE(tip->pos(), QPoint(-tip->width(), -tip->height()));
    balloon.SetCharacterPosition(500, 450, 128);
    balloon.MoveBalloonToCharacter();
    QCOMPARE(tip->lastSeenPosition(), QPoint(500, 450));
    balloon.HideTipBalloon();
}

void tst_TipBalloon::eventsGoToTheControlCreatedLast()
{
    // Creation order is the point here. The tip is opened through the first control, yet its close
    // is reported by the one created after it.
    Balloon first;
    Balloon last;
    QSignalSpy onFirst(&first, &Balloon::OnTipClose);
    QSignalSpy onLast(&last, &Balloon::OnTipClose);
    first.TipBalloon(QStringLiteral("Whose?"), 11, true);
    click(okButton(tipWindow()));
    QCOMPARE(onFirst.size(), 0);
    QCOMPARE(onLast.size(), 1);
    QCOMPARE(onLast.at(0).at(0).value<std::int16_t>(), std::int16_t(11));
}

void tst_TipBalloon::raiseTipCloseFires()
{
    Balloon balloon;
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    // No tip is open. The call passes its two numbers straight on to the signal's arguments.
    balloon.RaiseTipClose(5, 1);
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes.at(0).at(0).value<std::int16_t>(), std::int16_t(5));
    QCOMPARE(closes.at(0).at(1).value<std::int16_t>(), std::int16_t(1));
}

void tst_TipBalloon::accessibleToScreenReaders()
{
    QList<QPair<QObject *, QAccessible::Event>> posted;
    // Installed before the tip opens, or its announcement would be missed. The lambda refers to
    // the local list, so the previous observer has to be put back before this function ends.
    const auto previous = Accessibility::setObserver([&posted](QObject *object, QAccessible::Event event) {
        posted.append({object, event});
    });
    Balloon balloon;
    balloon.TipBalloon(QStringLiteral("Save often."), 1, true, QStringLiteral("Don't remind me"));
    frmTipBalloon *tip = tipWindow();
    // The whole list is compared, so a second announcement, or one from a child widget, fails as
    // well.
    QCOMPARE(posted, (QList<QPair<QObject *, QAccessible::Event>>{{tip, QAccessible::Alert}}));

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(tip);
    QVERIFY(window);
    // Announced on appearance as a notification named once; the text is read from its label.
    QCOMPARE(window->role(), QAccessible::Notification);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tip"));
    QCOMPARE(window->text(QAccessible::Description), QString());
    QAccessibleInterface *box = findAccessible(window, [](QAccessibleInterface *i) {
        return i->role() == QAccessible::CheckBox;
    });
    QVERIFY(box);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Don't remind me"));
    QVERIFY(!box->state().invisible);
    // Searched by name instead of role: this is the name a screen reader speaks for the default
    // caption.
    QAccessibleInterface *ok = findAccessible(window, [](QAccessibleInterface *i) {
        return i->text(QAccessible::Name) == QStringLiteral("Ok");
    });
    QVERIFY(ok);
    QVERIFY(ok->state().focusable);
    QVERIFY(!ok->state().invisible);
    balloon.HideTipBalloon();
    Accessibility::setObserver(previous);
}

void tst_TipBalloon::renderedTip_data()
{
    QTest::addColumn<bool>("button");
    QTest::addColumn<QString>("checkBox");
    QTest::newRow("text only") << false << QString();
    QTest::newRow("check box") << false << QStringLiteral("Don't show this again");
    QTest::newRow("OK button") << true << QString();
    QTest::newRow("check box and OK button") << true << QStringLiteral("Don't show this again");
    QTest::newRow("long caption") << true
                                  << QStringLiteral("Don't show this again, not even after the next update of the program");
}

// What the user sees of each kind of tip, left as a picture for review:
// the balloon's colours inside the outline and nothing outside it; the
// separator, the box and the button where the layout puts them.
void tst_TipBalloon::renderedTip()
{
    QFETCH(bool, button);
    QFETCH(QString, checkBox);
    Balloon balloon;
    balloon.TipBalloon(QStringLiteral("You can drag the character anywhere on the screen."), 1, button, checkBox);
    frmTipBalloon *tip = tipWindow();
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    const QImage shown = shownPixels(tip);
    // Spaces become hyphens, so the row "OK button" is saved as tip-OK-button.png.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString file = artifactDir() + QStringLiteral("/tip-") + name + QStringLiteral(".png");
    // Saved before the checks, so that a row that fails still leaves its picture to look at.
    QVERIFY2(shown.save(file), qPrintable(file));

    const QRegion mask = tip->mask();
    const QColor back = toQColor(basGlobales.gBackColor);
    const QColor line = toQColor(basGlobales.gLineColor);
    // Counted over the whole window and compared once, so a failure tells how much was painted
    // outside instead of stopping at the first pixel.
    int outsidePainted = 0;
    for (int y = 0; y < tip->height(); ++y)
        for (int x = 0; x < tip->width(); ++x)
            if (!mask.contains(QPoint(x, y)) && qAlpha(shown.pixel(x, y)) != 0)
                ++outsidePainted;
    QCOMPARE(outsidePainted, 0);
    QCOMPARE(QColor(shown.pixel(surfacePoint(tip))), back);
    QWidget *separator = tip->findChild<QWidget *>(QStringLiteral("lneLineaSep"));
    if (button) {
        QCOMPARE(QColor(shown.pixel(separator->geometry().center())), line);
        // The strip's face shows where the button is: not the balloon's colour.
        QVERIFY(QColor(shown.pixel(okButton(tip)->geometry().topLeft() + QPoint(2, 2))) != back);
    }
    if (!checkBox.isEmpty()) {
        const QRect box = tip->chkCheckBox()->geometry();
        // Pixels that differ from the background are counted. More than the box's width means more
        // than a single row of them.
        int boxPixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                boxPixels += QColor(shown.pixel(x, y)) != back;
        QVERIFY(boxPixels > box.width());   // the box is drawn, not left blank
        // The caption wraps within the text column: nothing of it in the
        // margin between the column's end and the border.
        const QRect caption = tip->findChild<QLabel *>(QStringLiteral("lblCheckBox"))->geometry();
        // The column starts at 26 and is as wide as the outline, so it ends at 226 for a width of
        // 200. The ten pixels from there on must show plain background beside each line of the
        // caption.
        const int columnEnd = 26 + tip->outlineWidth();
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = columnEnd; x < columnEnd + 10; ++x)
                QCOMPARE(QColor(shown.pixel(x, y)), back);
    }
    balloon.HideTipBalloon();
}

void tst_TipBalloon::countdownBarWidth_data()
{
    QTest::addColumn<int>("full");
    QTest::addColumn<int>("leftMs");
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<int>("width");
    QTest::newRow("all to go") << 200 << 5000 << 5000 << 200;
    QTest::newRow("half") << 200 << 2500 << 5000 << 100;
    // 200 x 4999 / 5000 is 199.96, and the fraction is dropped.
    QTest::newRow("a pixel's worth short of full: rounded down") << 200 << 4999 << 5000 << 199;
    // The division gives 0.04, which would be no bar at all. While time remains, at least one
    // pixel is kept.
    QTest::newRow("one millisecond left: still a pixel") << 200 << 1 << 5000 << 1;
    QTest::newRow("over") << 200 << 0 << 5000 << 0;
    // A total of 0 must give an empty bar and must not be divided by; -1 is what the timer reports
    // when nothing is counting.
    QTest::newRow("no time-out") << 200 << -1 << 0 << 0;
    // The product 32767 x 64999 is 2129822233, just under the largest signed 32-bit number.
    // Divided by 65000 it gives 32766.5, rounded down.
    QTest::newRow("the longest time-out, the widest tip") << 32767 << 64999 << 65000 << 32766;
}

void tst_TipBalloon::countdownBarWidth()
{
    QFETCH(int, full);
    QFETCH(int, leftMs);
    QFETCH(int, totalMs);
    QTEST(Countdown::barWidth(full, leftMs, totalMs), "width");
}

// The bar stands along the lower edge in the text colour, as long as the
// time left; a tip without a time-out, or with the bar not asked for, has none.
void tst_TipBalloon::countdownBarDrains()
{
    Balloon balloon;
    balloon.TipBalloon(QStringLiteral("Counting"), 1, false, QString(), 4000);
    // The indicator hasn't been switched on yet, so even a tip with a time-out has no room set
    // aside for a bar.
    QVERIFY(tipWindow()->countdownRect().isEmpty());
    balloon.setTimeOutIndicator(true);
    balloon.TipBalloon(QStringLiteral("Counting"), 2, false, QString(), 4000);
    frmTipBalloon *tip = tipWindow();
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    const QRect bar = tip->countdownRect();
    QVERIFY(!bar.isEmpty());
    // Frozen where it stands, so that the picture can be checked to the pixel.
    tip->timeOutTimer()->setHeld(true);
    // Works out the filled length from the frozen time with the function the width test covers, so
    // that the pixels below are compared with a value that no longer changes.
    const int left = Countdown::barWidth(bar.width(), tip->timeOutTimer()->timeLeftMs(), 4000);
    QVERIFY(left > 0 && left <= bar.width());
    const QImage shown = tip->grab().toImage();
    const qreal dpr = shown.devicePixelRatio();
    // Takes positions in the widget's coordinates and scales them to the grabbed image, which is
    // larger on a scaled screen.
    const auto pixel = [&](int x, int y) { return QColor(shown.pixel(QPoint(int(x * dpr), int(y * dpr)))); };
    const QColor text = QColor(Qt::black);   // the default ForeColor
    //  |=========--------|   what is left, from the leading edge; the rest the balloon's own colour
    QCOMPARE(pixel(bar.left(), bar.top()), text);
    // The last filled pixel: a length of left covers the offsets 0 to left - 1. The next one must
    // already show another colour, unless the bar is still full.
    QCOMPARE(pixel(bar.left() + left - 1, bar.bottom()), text);
    if (left < bar.width())
        QVERIFY(pixel(bar.left() + left, bar.top()) != text);
    QVERIFY(pixel(bar.left(), bar.bottom() + 1) != text);
    // A QPointer, as hiding the tip may delete it together with this timer. A deleted timer and a
    // stopped one are both accepted at the end.
    QPointer<QTimer> redraw = tip->findChild<QTimer *>(QStringLiteral("tmrCountdown"));
    QVERIFY(redraw && redraw->isActive());
    shown.save(QDir(artifactDir()).filePath(QStringLiteral("tip-countdown.png")));
    balloon.setTimeOutIndicator(false);
    balloon.HideTipBalloon();
    QVERIFY(!redraw || !redraw->isActive());   // every timer ends with the tip
}

// Tips are widgets and need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_TipBalloon)
#include "tst_tipballoon.moc"
