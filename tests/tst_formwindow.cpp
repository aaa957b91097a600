// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"
#include "framework/OptionBullet.h"
#include "framework/OptionBulletGroup.h"
#include "framework/Outline.h"
#include "framework/PictureButtonGroup.h"
#include "framework/PlainTextLabel.h"
#include "resources/Resources.h"
#include "windows/LongLineTextBox.h"
#include "windows/frmFormBalloon.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

using namespace Wisplet;
using WispletTest::StandIn;
using WispletTest::FixedCharacter;
using WispletTest::MessageRecorder;
using WispletTest::WhenVisible;

namespace {
// Drives the form balloon through its real window: tests fill a clsFrmBalloon, show it, act on the
// window with pointer and key input, and then check the signals, the form object and the shared
// state in basGlobales. Most of them go through showAndAct, which runs the action from inside the
// blocking call for a modal form and after the call for a modeless one, so an action has to end
// the form it is given. Events records what the host would see at the moment a click is reported.
// Because basGlobales outlives a single test, init requires that no balloon is up and cleanup
// checks that nothing is left.
const QString FormWindow = QStringLiteral("frmFormBalloon");
const QString MessageWindow = QStringLiteral("frmBalloon");

// icon, title, message, three options (the second disabled), a text box,
// a comment, a separator and four buttons.
void fillFull(clsFrmBalloon &form)
{
    form.setIcon(wpIconQuestion);
    form.setTitle(QStringLiteral("New layer"));
    form.setMessage(QStringLiteral("Which colour should the new layer have? It can be changed later."));
    // The colour keeps red in its lowest byte and blue in its third: 0x000000C0 is expected on the
    // label as QColor(0xC0, 0, 0), and 0x00C00000 below as QColor(0, 0, 0xC0). Writing these
    // values as 0xRRGGBB would swap the two.
    form.OptionButtons()->Add(QStringLiteral("&Red"), 0x000000C0);
    form.OptionButtons()->Add(QStringLiteral("&Green (not in this edition)"), 0, false);
    form.OptionButtons()->Add(QStringLiteral("&Blue"), 0x00C00000);
    form.setTextBox(true);
    form.setTBoxLines(3);
    form.setTBoxText(QStringLiteral("Layer 1"));
    form.setComment(QStringLiteral("The name can be changed later too."));
    form.setSepLine(true);
    // The ampersands of the options and buttons mark seven different letters, R, G, B, C, S, H and
    // A, so an Alt key finds one control. buttonEndsTheForm relies on H being the third button,
    // index 2.
    for (const char *caption : {"&Create", "&Skip", "&Help", "C&ancel"})
        form.Buttons()->Add(QLatin1String(caption));
}

// A message and three options, the second disabled; nothing else.
void fillOptionsOnly(clsFrmBalloon &form)
{
    form.setMessage(QStringLiteral("Where to?"));
    // Tests press these captions' access keys N, E and S. Buttons added on top of this form have
    // to use other letters, as Done and Later do with D and L.
    form.OptionButtons()->Add(QStringLiteral("&North"));
    form.OptionButtons()->Add(QStringLiteral("&East"), 0, false);
    form.OptionButtons()->Add(QStringLiteral("&South"));
}

// The cast rests on the object name alone, so no other kind of window may carry it. Null means
// that no such window is visible, which is how the tests tell that a form has closed without
// touching a pointer that may be dangling.
frmFormBalloon *formWindow()
{
    return static_cast<frmFormBalloon *>(WispletTest::visibleTopLevel(FormWindow));
}

// The index counts from 0 while the signals count from 1: bullet(w, 2) belongs to the option
// reported as 3. findChild searches the whole tree, so a bullet is found however deeply it is
// nested; without a match the result is null.
QWidget *bullet(QWidget *w, int i)
{
    return w->findChild<QWidget *>(QStringLiteral("pctOptPicture_%1").arg(i));
}

QLabel *optionCaption(QWidget *w, int i)
{
    return w->findChild<QLabel *>(QStringLiteral("lblOptCaption_%1").arg(i));
}

// Null means that the button box was never made, not that it is hidden; onlyTheShownButtonsAreMade
// depends on that difference.
QWidget *button(QWidget *w, int i)
{
    return w->findChild<QWidget *>(QStringLiteral("pctBoton_%1").arg(i));
}

// The face a bullet shows, found by comparing it with the built-in strip.
int faceOf(QWidget *w, int i)
{
    // A missing bullet, or a widget of another type, gives -2, while a picture matching no face
    // gives -1 at the end, so a failed comparison shows which of the two happened.
    const auto *b = dynamic_cast<OptionBullet *>(bullet(w, i));
    if (!b)
        return -2;
    // QImage comparison treats images of different formats as unequal, so both sides are brought
    // to RGB32 first and what remains to compare is the pixels.
    const QImage shown = b->face().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage strip = Resources::bitmapImage(102).convertToFormat(QImage::Format_RGB32);
    // The strip holds its faces one below the other, 12 by 12 pixels each, in the order of the
    // ButtonState values: the face with value 2 is cut from rows 24 to 35. This fits the built-in
    // strip; a bullet with a custom picture of another size would end in -1.
    for (int face = ButtonState::Flat; face <= ButtonState::Disabled; ++face) {
        if (strip.copy(0, 12 * face, 12, 12) == shown)
            return face;
    }
    return -1;
}

// Pointer input through the window, as the platform delivers it: hit-tested,
// with the implicit grab while a button is held.
class Pointer
{
public:
    // Starts from a corner of the window, over no control.
    explicit Pointer(QWidget *window)
        : m_window(window)
        , m_position(1, window->height() - 2)
    {
        // Starting over no control makes the first moveTo a real arrival at its target, so hover
        // effects begin from a known state. In a window 200 pixels high the start is (1, 198).
        QTest::mouseMove(m_window->windowHandle(), m_position);
    }
    // The position is remembered because press and release take no point of their own; they happen
    // wherever the last move ended. A drag is therefore a press, one or more moves, and a release.
    void moveTo(QPoint inWindow)
    {
        m_position = inWindow;
        QTest::mouseMove(m_window->windowHandle(), m_position);
    }
    // The point is relative to the widget and may lie outside it: (14, 6) on a bullet 12 pixels
    // wide is a spot just right of the bullet. The widget must be a descendant of the window for
    // the mapping to work.
    void moveTo(const QWidget *widget, QPoint position) { moveTo(widget->mapTo(m_window, position)); }
    void press(Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(m_window->windowHandle(), b, {}, m_position); }
    void release(Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(m_window->windowHandle(), b, {}, m_position);
    }
    // A user's click: the pointer comes over the control, presses and releases.
    void click(const QWidget *widget)
    {
        // The release can close the form and destroy its window, so it comes last and neither the
        // widget nor the window is read after it.
        moveTo(widget, widget->rect().center());
        press();
        release();
    }

private:
    // Not owned. After an action that closes the form this pointer may dangle, so a Pointer is
    // used for one window and dropped with it.
    QWidget *m_window;
    QPoint m_position;
};

// Shows the form balloon in \a style and runs \a action on the window once it
// is exposed: from inside the call when modal, after it when modeless.
// \a returned, when given, is set as soon as ShowFormBalloon has returned.
void showAndAct(Balloon &balloon, std::int32_t style, const std::function<void(frmFormBalloon *)> &action,
                std::shared_ptr<IAgentCtlCharacter> character = nullptr, bool *returned = nullptr)
{
    // The style is written here on every call, which replaces whatever the test or an earlier form
    // left in the form object.
    balloon.FormBalloon()->setShowStyle(style);
    if (style == wpModalForm) {
        // The watcher has to exist before the call, since a modal ShowFormBalloon comes back only
        // after the form has ended. The checks inside return from the lambda alone: if the window
        // is never exposed the action is skipped, but the code after the call still runs.
        WhenVisible act(FormWindow, [&action](QWidget *w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            action(static_cast<frmFormBalloon *>(w));
        });
        QCOMPARE(balloon.ShowFormBalloon(std::move(character)), QVariant());
        // Set after the blocking call, so a signal sent while the form was closing still finds the
        // flag false. That is what Events uses to tell a signal that came during the call from one
        // that came after it.
        if (returned)
            *returned = true;
        // Without this check a call that returned at once without showing anything would pass,
        // because the action and all the checks in it would simply never have run.
        QVERIFY2(act.done(), "the form balloon never showed");
        return;
    }
    QCOMPARE(balloon.ShowFormBalloon(std::move(character)), QVariant());
    // Set before the action runs, so a click made in the action is reported with the flag already
    // true, the opposite of the modal case.
    if (returned)
        *returned = true;
    frmFormBalloon *w = formWindow();
    QVERIFY2(w, "the form balloon is not up");
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The action normally closes the form, and the window may be deleted along with it. The
    // guarded pointer turns null then, so the check afterwards does not read a dead window.
    const QPointer<frmFormBalloon> guard(w);
    action(w);
    // A failed check leaves nothing up for the next test.
    if (QTest::currentTestFailed() && guard && guard->isOpen())
        guard->close();
}

// Records the form events and what the shared state looked like when each arrived.
struct Events {
    // The spies count the signals, while the lambda takes a snapshot of the surroundings as a
    // click is reported. The lambda keeps the address of this object, so an Events must stay where
    // it is for as long as a click can still arrive.
    explicit Events(Balloon &balloon)
        : options(&balloon, &Balloon::OnFrmBlnOptionClick)
        , buttons(&balloon, &Balloon::OnFrmBlnButtonClick)
        , unanswered(&balloon, &Balloon::closedWithoutAnswer)
    {
        const auto seen = [this] {
            stateAtEvent = basGlobales.gVisibleBalloon;
            windowUpAtEvent = formWindow() != nullptr;
            // showAndAct writes callReturned through the pointer it is given; copying it here
            // freezes its value at the moment of the signal. Afterwards callReturned is true for
            // either style and would tell nothing.
            callReturnedAtEvent = callReturned;
        };
        QObject::connect(&balloon, &Balloon::OnFrmBlnOptionClick, &balloon, seen);
        QObject::connect(&balloon, &Balloon::OnFrmBlnButtonClick, &balloon, seen);
    }
    QSignalSpy options;
    QSignalSpy buttons;
    QSignalSpy unanswered;
    std::int32_t stateAtEvent = -100;
    // Starts as the opposite of what the test expects, so a signal that never arrives cannot pass
    // for one that found the window closed.
    bool windowUpAtEvent = true;
    bool callReturned = false;
    bool callReturnedAtEvent = false;
};

// A character that can stop answering, as a server that went away does.
class FadingCharacter : public IAgentCtlCharacter
{
public:
    // Cleared by a test while the balloon is up, from which point the next read of a position or
    // width fails.
    bool alive = true;
    std::int16_t Left() const override { return read(300); }
    std::int16_t Top() const override { return read(500); }
    std::int16_t Width() const override { return read(100); }

private:
    // The three getters go through this one function, so a single flag makes them fail together.
    // The exception stands for a call to a server that no longer answers, and the code following
    // the character has to cope with it.
    std::int16_t read(std::int16_t value) const
    {
        if (!alive)
            throw std::runtime_error("gone");
        return value;
    }
};

QString artifactDir()
{
    // A variable that is unset and one that is set to nothing both give an empty string here, and
    // both lead to the artifacts folder below the current directory. initTestCase creates the
    // folder before any picture is saved.
    const QString dir = qEnvironmentVariable("WISPLET_ARTIFACT_DIR");
    return dir.isEmpty() ? QDir::currentPath() + QStringLiteral("/artifacts") : dir;
}

// What the user sees: the paint clipped by the mask (the window system cuts
// the rest away), rendered onto a transparent image.
QImage shownPixels(QWidget *window)
{
    // Starting from full transparency gives untouched pixels the value 0, which renderedPicture
    // uses to recognise painting outside the mask. A format without alpha could not show that.
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // render() puts the top left corner of the painted area at the given offset. Passing the
    // mask's own corner keeps window coordinates: with a mask starting at (3, 0), window pixel (3,
    // 0) lands on image pixel (3, 0) and not on (0, 0).
    window->render(&image, window->mask().boundingRect().topLeft());
    return image;
}

// The mask minus every visible control: where the window paints itself.
QRegion bareArea(QWidget *window)
{
    QRegion bare = window->mask();
    // Direct children are enough, since what they contain is clipped to their own rectangles, and
    // their geometry is already in window coordinates, as the mask is.
    const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        // isVisibleTo asks whether the child would show if the window did, so a control hidden on
        // purpose does not cut a hole into the bare area.
        if (child->isVisibleTo(window))
            bare -= child->geometry();
    }
    return bare;
}

// Tests the pixel itself too, with both offsets 0, so a point outside the region is never inside.
// On a straight left edge the neighbour at dx = -1 is missing and both modes say false; where just
// a diagonal neighbour is missing, the answer is true without diagonals and false with them.
bool neighboursInside(const QRegion &region, QPoint p, bool diagonals)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((diagonals || dx == 0 || dy == 0) && !region.contains(p + QPoint(dx, dy)))
                return false;
    return true;
}

// Shared by the tests that run once per display style. The constants are cast because a row's
// values must have exactly the type of their column, and the tests fetch the style as
// std::int32_t.
void addStyleRows()
{
    QTest::addColumn<std::int32_t>("style");
    QTest::newRow("modal") << std::int32_t(wpModalForm);
    QTest::newRow("modeless") << std::int32_t(wpModeless);
}
} // namespace

// Qt Test runs the private slots; one ending in _data fills the table of the slot with the same
// stem, and init and cleanup surround each row. A row for the modal and one for the modeless style
// are therefore separate runs, and a new test has to be declared among these slots to be run at
// all.
class tst_FormWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void captionsDrawAsLabels_data();
    void captionsDrawAsLabels();
    void clickOnAnOptionEndsTheForm_data();
    void clickOnAnOptionEndsTheForm();
    void buttonEndsTheForm_data();
    void buttonEndsTheForm();
    void withoutTextBoxTheTextIsEmptied_data() { addStyleRows(); }
    void withoutTextBoxTheTextIsEmptied();
    void handlerStartsTheNextFormBalloon_data() { addStyleRows(); }
    void handlerStartsTheNextFormBalloon();
    void messageAndFormKeepEachOtherOut_data() { addStyleRows(); }
    void messageAndFormKeepEachOtherOut();
    void lightBalloonIsClosedFirst();
    void showDirectlyIgnoresTheVisibleBalloon();
    void hideEndsTheFormWithoutEvent_data() { addStyleRows(); }
    void hideEndsTheFormWithoutEvent();
    void teardownEndsTheForm();
    void formWithNothingToClickStaysUp();
    void failuresAreReportedAndCleanedUp_data();
    void failuresAreReportedAndCleanedUp();
    void windowShowsTheContent();
    void onlyTheShownButtonsAreMade();
    void emptyTitleBesideIconBecomesTheApplicationTitle();
    void raisedWidthStays();
    void customPictures_data();
    void customPictures();
    void hoverFacesAndTheOptionArea();
    void disabledOptionTakesNoPart();
    void keyboardOnly_data();
    void keyboardOnly();
    void accessKeysChoose_data();
    void accessKeysChoose();
    void focusAtActivation_data();
    void focusAtActivation();
    void partsBelowALongMessageFollowItsWholeHeight();
    void textBoxDefaultIsEdited_data();
    void textBoxDefaultIsEdited();
    void pointerIsTheLinkCursor();
    void pressesOnTextsDoNotDrag();
    void failedPositionCheckStopsFollowingSilently();
    void hidingStyleMovesTheFormAway();
    void renderedPicture_data();
    void renderedPicture();
};

void tst_FormWindow::initTestCase()
{
    // mkpath also succeeds when the folder is already there. A failure in this slot keeps the
    // tests from running, so a picture is never rendered without a place to go.
    QVERIFY(QDir().mkpath(artifactDir()));
    qInfo("form pictures go to %s", qPrintable(QDir::toNativeSeparators(artifactDir())));
}

void tst_FormWindow::init()
{
    WispletTest::failOnStrayWarnings();
    // ShowFormBalloon shows nothing while a message or form balloon is up. A state left over from
    // elsewhere would make the coming test fail for a reason that is not its own, so it is caught
    // here.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

void tst_FormWindow::cleanup()
{
    // Runs after a failed test as well, so a leftover is reported at the test that caused it
    // instead of at the next one.
    WispletTest::verifyNothingLeft();
}

void tst_FormWindow::captionsDrawAsLabels_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one line") << QStringLiteral("&Picture for the web") << true;
    QTest::newRow("wrapping") << QStringLiteral("Move it to the folder of &last year's documents, then close it") << true;
    QTest::newRow("line breaks") << QStringLiteral("First\nsecond &line") << true;
    QTest::newRow("tab") << QStringLiteral("First\tsecond") << true;
    // Two ampersands stand for one that is drawn and the third marks the access key: the caption
    // reads "Salt &pepper" with the first p underlined. Taking the ampersands one by one would
    // measure and draw another text.
    QTest::newRow("doubled &") << QStringLiteral("Salt &&&pepper") << true;
    // An ampersand with nothing after it has no letter to mark; the caption must treat it as the
    // label does, both in the measured height and in the pixels.
    QTest::newRow("trailing &") << QStringLiteral("Salt and &") << true;
    QTest::newRow("no access key") << QStringLiteral("Keep it (gjpqy)") << true;
    QTest::newRow("disabled") << QStringLiteral("&Archive") << false;
    QTest::newRow("right-to-left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD &x") << true;
}

// The captions measure and draw their text themselves: height and pixels
// are those of a label made the same way.
void tst_FormWindow::captionsDrawAsLabels()
{
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    constexpr int Width = 150;
    // The window is never shown. Measuring and grabbing work on widgets that are not on the
    // screen, so the comparison needs no exposure and no focus.
    QWidget window;
    window.resize(400, 300);
    OptionBulletGroup group(&window);
    group.setStrip(Resources::bitmap(102));
    // Measured while the group has no options yet: the height of a caption has to be available
    // before its controls are made. Further down the same number is compared with the finished
    // caption and with a QLabel.
    const int measured = group.measureCaption(0, caption, Width);
    group.setCount(1);
    group.setOption(0, caption, Qt::darkBlue, enabled);
    group.place(0, QRect(QPoint(27, 10), group.bulletSize()), QRect(45, 8, Width, measured));

    // The reference takes its font and palette from the caption, so that a difference in height or
    // pixels can come from the layout and drawing alone.
    QLabel label(&window);
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setAttribute(Qt::WA_TranslucentBackground);
    label.setFont(group.caption(0)->font());
    label.setPalette(group.caption(0)->palette());
    // A QLabel reads the ampersand as an access key when it has a buddy; without one the character
    // is drawn as it stands. The reference needs the buddy to match the caption, and it is set
    // before the text.
    label.setBuddy(group.bullet(0));
    label.setText(caption);
    label.setEnabled(enabled);
    QCOMPARE(measured, label.heightForWidth(Width));
    QCOMPARE(group.caption(0)->heightForWidth(Width), measured);
    // The two labels lie on top of each other in the window, which does no harm, as grab() draws
    // one widget with its children and leaves its siblings out.
    label.setGeometry(group.caption(0)->geometry());
    QCOMPARE(group.caption(0)->grab().toImage(), label.grab().toImage());

    // The title, message and comment labels, bold and without a buddy alike.
    QFont bold = label.font();
    bold.setBold(true);
    // With no buddy an ampersand is ordinary text, with one it marks a key, so the same caption
    // can differ in width and wrap differently in the two rounds. The loop covers both because
    // PlainTextLabel has to follow QLabel in either.
    for (QWidget *buddy : {static_cast<QWidget *>(nullptr), group.bullet(0)}) {
        PlainTextLabel plain(&window);
        QLabel reference(&window);
        for (QLabel *l : {static_cast<QLabel *>(&plain), &reference}) {
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setAttribute(Qt::WA_TranslucentBackground);
            l->setPalette(label.palette());
            l->setFont(bold);
            l->setBuddy(buddy);
            l->setText(caption);
            l->setEnabled(enabled);
        }
        QCOMPARE(plain.heightForWidth(Width), reference.heightForWidth(Width));
        plain.setGeometry(10, 100, Width, reference.heightForWidth(Width));
        reference.setGeometry(plain.geometry());
        QCOMPARE(plain.grab().toImage(), reference.grab().toImage());
    }
}

void tst_FormWindow::clickOnAnOptionEndsTheForm_data()
{
    QTest::addColumn<std::int32_t>("style");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("onCaption");
    for (const std::int32_t style : {std::int32_t(wpModalForm), std::int32_t(wpModeless)}) {
        const char *s = style == wpModalForm ? "modal" : "modeless";
        // The option column counts from 0, so 2 is the third option and the signal is expected to
        // say 3. The disabled second option is left out, as it cannot end the form.
        QTest::addRow("%s: caption of the third", s) << style << 2 << true;
        QTest::addRow("%s: bullet of the third", s) << style << 2 << false;
        QTest::addRow("%s: caption of the first", s) << style << 0 << true;
    }
}

void tst_FormWindow::clickOnAnOptionEndsTheForm()
{
    QFETCH(std::int32_t, style);
    QFETCH(int, option);
    QFETCH(bool, onCaption);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillFull(*form);
    // After an option has been chosen ButtonPressed must be 0, which the old 3 would contradict if
    // the click wrote OptionPressed alone.
    form->setButtonPressed(3);   // left over from an earlier balloon
    Events events(balloon);
    showAndAct(balloon, style, [&](frmFormBalloon *w) {
        auto *box = w->txtInput();
        // Focus comes with the activation of the window, which arrives through the event loop some
        // time after the window is exposed, so the check keeps trying instead of looking once.
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("Layer 1"));   // typing replaces it
        QTest::keyClicks(box, QStringLiteral("Sky"));
        Pointer pointer(w);
        pointer.click(onCaption ? static_cast<QWidget *>(optionCaption(w, option)) : bullet(w, option));
        QVERIFY(!formWindow());   // closed, and perhaps already released
    }, std::make_shared<FixedCharacter>(300, 500, 100), &events.callReturned);

    QCOMPARE(events.options.size(), 1);
    QCOMPARE(events.buttons.size(), 0);
    QCOMPARE(events.unanswered.size(), 0);
    // Reported counting from 1: index 2 arrives as 3. That leaves 0 free to mean that nothing was
    // chosen, as in the ButtonPressed check below.
    QCOMPARE(events.options.at(0).at(0).value<std::int16_t>(), std::int16_t(option + 1));
    QCOMPARE(events.options.at(0).at(1).toString(), QStringLiteral("Sky"));
    // The handler found the form closed and no balloon up; a modal call was
    // still waiting for it, a modeless one had returned at once.
    QCOMPARE(events.stateAtEvent, std::int32_t(wpNoneVisible));
    QVERIFY(!events.windowUpAtEvent);
    // A modal call must report the click before it returns, so the flag was still false; a
    // modeless one had come back before the click was even made, so it was true.
    QCOMPARE(events.callReturnedAtEvent, style == wpModeless);
    QCOMPARE(form->OptionPressed(), std::int16_t(option + 1));
    QCOMPARE(form->ButtonPressed(), std::int16_t(0));
    QCOMPARE(form->TBoxText(), QStringLiteral("Sky"));
    // Options and buttons are unloaded with the form, so a host has to add them again before each
    // showing, while the result values above stay readable.
    QCOMPARE(form->OptionButtons()->Count(), 0);
    QCOMPARE(form->Buttons()->Count(), 0);
    QVERIFY(!basGlobales.gAgent);
    // The window must also be out of the registry, not just off the screen.
    QVERIFY(!basGlobales.windows.find(wpFormBalloonVisible));
}

void tst_FormWindow::buttonEndsTheForm_data()
{
    QTest::addColumn<std::int32_t>("style");
    QTest::addColumn<int>("buttonIndex");
    QTest::addColumn<QString>("how");
    for (const std::int32_t style : {std::int32_t(wpModalForm), std::int32_t(wpModeless)}) {
        const char *s = style == wpModalForm ? "modal" : "modeless";
        QTest::addRow("%s: click on the first", s) << style << 0 << QStringLiteral("click");
        QTest::addRow("%s: click on the second", s) << style << 1 << QStringLiteral("click");
        QTest::addRow("%s: Enter on the focused fourth", s) << style << 3 << QStringLiteral("enter");
        // Index 2 is the button whose caption is "&Help"; the test presses Alt+H for this row and
        // does not derive the key from the index, so the two have to be changed together.
        QTest::addRow("%s: access key of the third", s) << style << 2 << QStringLiteral("alt");
    }
}

void tst_FormWindow::buttonEndsTheForm()
{
    QFETCH(std::int32_t, style);
    QFETCH(int, buttonIndex);
    QFETCH(QString, how);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillFull(*form);
    // The mirror of the option test: an old OptionPressed must be back at 0 once a button has
    // ended the form.
    form->setOptionPressed(2);
    Events events(balloon);
    showAndAct(balloon, style, [&](frmFormBalloon *w) {
        QTRY_VERIFY(w->txtInput()->hasFocus());
        QTest::keyClicks(w->txtInput(), QStringLiteral("typed"));
        if (how == QLatin1String("click")) {
            Pointer(w).click(button(w, buttonIndex));
        } else if (how == QLatin1String("enter")) {
            // The text box has the focus at this point and would take Enter for itself, so the
            // focus is moved to the button before the key is sent.
            button(w, buttonIndex)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button(w, buttonIndex), Qt::Key_Return);
        } else {
            // Sent to the window and not to the button, so the key has to find its button through
            // the access key and not through the focus.
            QTest::keyClick(w, Qt::Key_H, Qt::AltModifier);   // "&Help"
        }
        QVERIFY(!formWindow());   // closed, and perhaps already released
    });
    QCOMPARE(events.buttons.size(), 1);
    QCOMPARE(events.options.size(), 0);
    QCOMPARE(events.unanswered.size(), 0);
    QCOMPARE(events.buttons.at(0).at(0).value<std::int16_t>(), std::int16_t(buttonIndex + 1));
    QCOMPARE(events.buttons.at(0).at(1).toString(), QStringLiteral("typed"));
    QCOMPARE(form->ButtonPressed(), std::int16_t(buttonIndex + 1));
    QCOMPARE(form->OptionPressed(), std::int16_t(0));
    QCOMPARE(form->TBoxText(), QStringLiteral("typed"));
    QCOMPARE(form->OptionButtons()->Count(), 0);
    QCOMPARE(form->Buttons()->Count(), 0);
    // Texts and flags stay for the next form balloon.
    QCOMPARE(form->Title(), QStringLiteral("New layer"));
    QVERIFY(form->TextBox());
}

void tst_FormWindow::withoutTextBoxTheTextIsEmptied()
{
    QFETCH(std::int32_t, style);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    // The text is set although the text box stays off. A click replaces it with an empty string,
    // both in the signal and in TBoxText, so a host never receives its own default as if the user
    // had typed it.
    form->setTBoxText(QStringLiteral("set by the host"));
    form->Buttons()->Add(QStringLiteral("&Ok"));
    Events events(balloon);
    showAndAct(balloon, style, [](frmFormBalloon *w) {
        // Either form is accepted: the box may never have been made, or it may exist without being
        // shown.
        QVERIFY(!w->txtInput() || !w->txtInput()->isVisible());
        Pointer(w).click(button(w, 0));
    });
    QCOMPARE(events.buttons.size(), 1);
    QCOMPARE(events.buttons.at(0).at(1).toString(), QString());
    QCOMPARE(form->TBoxText(), QString());
}

// By the time the host hears of a click no balloon is up, so its handler may
// show the next form balloon at once: modally, nested in the click's handling.
void tst_FormWindow::handlerStartsTheNextFormBalloon()
{
    QFETCH(std::int32_t, style);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    QList<std::int16_t> chosen;
    QPointer<QWidget> firstWindow;
    bool nextWasFresh = false;
    connect(&balloon, &Balloon::OnFrmBlnOptionClick, &balloon, [&](std::int16_t index, QString) {
        // The same handler also runs for the click on the second form. The first click makes the
        // list {1} and goes on to show the next form; the click inside that one makes it {1, 2}
        // and returns, which stops the nesting.
        chosen.append(index);
        if (chosen.size() > 1)
            return;
        // The next question: filled again, as hosts must, and answered from inside.
        QCOMPARE(form->OptionButtons()->Count(), 0);
        form->setMessage(QStringLiteral("And then?"));
        QVERIFY(form->OptionButtons()->Add(QStringLiteral("Left")));
        QVERIFY(form->OptionButtons()->Add(QStringLiteral("Right")));
        // Modal whatever the row says, as the row's style applies to the first form. In the modal
        // row one blocking call thus runs inside the signal handling of another.
        form->setShowStyle(wpModalForm);
        WhenVisible next(FormWindow, [&](QWidget *w) {
            // The guarded pointer is null if the first window has been deleted by now; otherwise
            // it still names the old one. In both cases a different address means that the old
            // window was not used again.
            nextWasFresh = w != firstWindow;
            Pointer(w).click(optionCaption(w, 1));
        });
        QCOMPARE(balloon.ShowFormBalloon(), QVariant());
        QVERIFY(next.done());
    });
    form->setMessage(QStringLiteral("First?"));
    form->OptionButtons()->Add(QStringLiteral("Yes"));
    form->OptionButtons()->Add(QStringLiteral("No"));
    showAndAct(balloon, style, [&](frmFormBalloon *w) {
        firstWindow = w;
        Pointer(w).click(optionCaption(w, 0));
    });
    QCOMPARE(chosen, (QList<std::int16_t>{1, 2}));
    QVERIFY(nextWasFresh);
    // The nested form wrote 2 while the first click, on option 1, was still being handled. Going
    // back to the outer form must not write its own result, or unload anything, over that.
    QCOMPARE(form->OptionPressed(), std::int16_t(2));
    QCOMPARE(form->Message(), QStringLiteral("And then?"));
    QCOMPARE(form->OptionButtons()->Count(), 0);
}

void tst_FormWindow::messageAndFormKeepEachOtherOut()
{
    QFETCH(std::int32_t, style);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->OptionButtons()->Add(QStringLiteral("Kept"));
    form->setShowStyle(style);
    MessageRecorder messages;

    // A form balloon while a message balloon waits shows nothing.
    bool formShown = true;
    // A value the call would never return by itself, so the comparison with an empty QVariant
    // shows that ShowFormBalloon really ran and came back.
    QVariant formResult = QStringLiteral("unset");
    balloon.setStyle(wpNoFullModal);
    // MsgBalloon blocks until its window closes, so the attempt to show the form has to be made
    // from inside its wait. Closing the message at the end is what lets the outer call return.
    WhenVisible whileMessage(MessageWindow, [&](QWidget *w) {
        formResult = balloon.ShowFormBalloon();
        formShown = formWindow() != nullptr;
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpMsgBalloonVisible));
        w->close();
    });
    balloon.MsgBalloon(QStringLiteral("Waiting"));
    QVERIFY(whileMessage.done());
    QVERIFY(!formShown);
    QCOMPARE(formResult, QVariant());
    QCOMPARE(form->OptionButtons()->Count(), 1);   // nothing was unloaded either

    // While the form is up: no message, no input, no second form, no adding.
    showAndAct(balloon, style, [&](frmFormBalloon *w) {
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpFormBalloonVisible));
        // Each refused call comes back at once with its empty result: 0 for the message, an empty
        // string for the input, an empty QVariant for the form. If one of them waited instead, the
        // form's action would hang here.
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("Now?")), 0);
        QCOMPARE(balloon.InputBalloon(QStringLiteral("Now?")), QString());
        QCOMPARE(balloon.ShowFormBalloon(), QVariant());
        QCOMPARE(formWindow(), w);
        // Adding returns null while the form is up and leaves the count unchanged, so the lists
        // keep matching the controls already made from them.
        QCOMPARE(form->OptionButtons()->Add(QStringLiteral("late")), nullptr);
        QCOMPARE(form->Buttons()->Add(QStringLiteral("late")), nullptr);
        QCOMPARE(form->OptionButtons()->Count(), 1);
        QVERIFY(WispletTest::visibleTopLevel(MessageWindow) == nullptr);
        Pointer(w).click(optionCaption(w, 0));
    });
    // The refusals are silent. The recorder was set up before the first of them, so an error box
    // from either half of the test would be listed here.
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(form->OptionPressed(), std::int16_t(1));
}

void tst_FormWindow::lightBalloonIsClosedFirst()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->Buttons()->Add(QStringLiteral("Ok"));
    QPointer<QWidget> tip = basGlobales.windows.ensure<StandIn<wpTipBalloonVisible>>()->open();
    bool tipUpDuringForm = true;
    showAndAct(balloon, wpModalForm, [&](frmFormBalloon *w) {
        // Read while the form is up: the tip has to be gone by then, not just when the form call
        // has ended.
        tipUpDuringForm = tip && tip->isVisible();
        Pointer(w).click(button(w, 0));
    });
    QVERIFY(!tipUpDuringForm);
    QVERIFY(!tip);
    QCOMPARE(form->ButtonPressed(), std::int16_t(1));
}

// Only ShowFormBalloon applies the visible-balloon rules; Show goes ahead.
void tst_FormWindow::showDirectlyIgnoresTheVisibleBalloon()
{
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    const auto form = balloon.FormBalloon();
    form->setShowStyle(wpModeless);
    bool formShown = false;
    // Show is called while the message is still waiting, where ShowFormBalloon would have refused.
    // Hide then takes the form away before the message is closed, so that neither is left behind.
    WhenVisible whileMessage(MessageWindow, [&](QWidget *w) {
        form->Show();
        formShown = formWindow() != nullptr;
        form->Hide();
        w->close();
    });
    balloon.MsgBalloon(QStringLiteral("Waiting"));
    QVERIFY(whileMessage.done());
    QVERIFY(formShown);

    // Shown again while up, the form makes way for its new content, without an event.
    QSignalSpy events(&balloon, &Balloon::OnFrmBlnOptionClick);
    form->OptionButtons()->Add(QStringLiteral("First"));
    form->Show();
    const QPointer<frmFormBalloon> first = formWindow();
    QVERIFY(first);
    form->setMessage(QStringLiteral("Second"));
    form->Show();
    frmFormBalloon *second = formWindow();
    QVERIFY(second && second != first);
    // The first window may be closed and awaiting deletion or already deleted; both count as
    // having made way.
    QVERIFY(!first || !first->isOpen());
    QCOMPARE(second->findChild<QLabel *>(QStringLiteral("lblMsg"))->text(), QStringLiteral("Second"));
    // Closing the old window must not leave the state at "none visible" after the new one has
    // announced itself.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpFormBalloonVisible));
    // The option was added before the first Show and can still be clicked in the second window:
    // replacing a form, unlike ending it, leaves the lists filled.
    Pointer(second).click(optionCaption(second, 0));
    QCOMPARE(events.size(), 1);
}

void tst_FormWindow::hideEndsTheFormWithoutEvent()
{
    QFETCH(std::int32_t, style);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillFull(*form);
    Events events(balloon);
    showAndAct(balloon, style, [&](frmFormBalloon *w) {
        const QPointer<frmFormBalloon> window(w);
        // The character given to the call is held in the shared state while the form is up; the
        // check after the call wants it released again.
        QVERIFY(basGlobales.gAgent);
        form->Hide();
        // Hide may delete the window at once or leave that for later, so a null pointer and an
        // invisible window are both accepted.
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    }, std::make_shared<FixedCharacter>(300, 500, 100));
    QCOMPARE(events.options.size() + events.buttons.size(), 0);
    // Ending the form without a click is reported by this signal alone, once, with the kind of
    // balloon that went away as its argument.
    QCOMPARE(events.unanswered.size(), 1);
    QCOMPARE(events.unanswered.at(0).at(0).value<std::int32_t>(), std::int32_t(wpFormBalloonVisible));
    QCOMPARE(form->OptionButtons()->Count(), 0);
    QCOMPARE(form->Buttons()->Count(), 0);
    QVERIFY(!basGlobales.gAgent);
    QCOMPARE(form->TBoxText(), QStringLiteral("Layer 1"));   // only a click writes it
}

void tst_FormWindow::teardownEndsTheForm()
{
    // On the heap because it is deleted from within its own ShowFormBalloon call. After that call
    // the raw pointer is dangling, and the test looks at the guarded copy instead.
    auto *owner = new Balloon;
    Balloon other;
    const QPointer<Balloon> self(owner);
    fillFull(*owner->FormBalloon());
    QSignalSpy events(&other, &Balloon::OnFrmBlnButtonClick);
    // Destroying the control ends its own modal call.
    WhenVisible teardown(FormWindow, [owner](QWidget *) { delete owner; });
    owner->FormBalloon()->setShowStyle(wpModalForm);
    // The call has to return normally with an empty result although the object it was called on
    // was destroyed while it waited.
    QCOMPARE(owner->ShowFormBalloon(), QVariant());
    QVERIFY(teardown.done());
    QVERIFY(!self);
    // The form object is shared between the controls and must be gone together with the owner, so
    // the surviving control starts from an empty form instead of inheriting the filled one.
    QVERIFY(!basGlobales.gFormBalloon);
    QCOMPARE(events.size(), 0);
    // The surviving control shows a fresh object's form.
    other.FormBalloon()->setShowStyle(wpModeless);
    other.FormBalloon()->Buttons()->Add(QStringLiteral("Ok"));
    other.ShowFormBalloon();
    QVERIFY(formWindow());
    Pointer(formWindow()).click(button(formWindow(), 0));
    QCOMPARE(events.size(), 1);   // events go to the control made last
}

void tst_FormWindow::formWithNothingToClickStaysUp()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("Just so you know."));
    // Has to be modeless: with no option and no button there is nothing a user could click to end
    // a modal call.
    form->setShowStyle(wpModeless);
    balloon.ShowFormBalloon();
    frmFormBalloon *w = formWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Neither Escape nor Enter nor Space may close the form; without a choice to report, Hide is
    // the way out used here.
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Space);
    Pointer pointer(w);
    pointer.click(w->findChild<QLabel *>(QStringLiteral("lblMsg")));
    QVERIFY(w->isOpen());
    QVERIFY(w->isVisible());
    const QPointer<frmFormBalloon> window(w);
    form->Hide();
    QVERIFY(!window || !window->isOpen());
}

void tst_FormWindow::failuresAreReportedAndCleanedUp_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("options");
    QTest::addColumn<std::int32_t>("style");
    QTest::addColumn<QString>("message");
    // The icon value is looked up as a resource identifier, so 5 reappears in the message. The
    // remaining values of the row are valid, which leaves the icon as the one cause.
    QTest::newRow("icon that is no picture") << 5 << 2 << 1 << std::int32_t(wpModalForm)
                                             << QStringLiteral("Error [Show]: 326 Resource with identifier '5' not found");
    QTest::newRow("negative text box") << int(wpNone) << -1 << 1 << std::int32_t(wpModalForm)
                                       << QStringLiteral("Error [Show]: 380 Invalid property value");
    QTest::newRow("display style neither modal nor modeless") << int(wpNone) << 2 << 1 << std::int32_t(7)
                                                              << QStringLiteral("Error [Show]: 5 Invalid procedure call or argument");
    // 2000 rows of 22 pixels: past the 16 bits of the outline, long before a
    // control is made for each.
    QTest::newRow("taller than 16 bits") << int(wpNone) << 2 << 2000 << std::int32_t(wpModalForm)
                                         << QStringLiteral("Error [Show]: 6 Overflow");
    // The count itself, 10000, would still fit into 16 bits; it is the height of the rows that
    // overflows, as in the row above.
    QTest::newRow("ten thousand options") << int(wpNone) << 2 << 10000 << std::int32_t(wpModalForm)
                                          << QStringLiteral("Error [Show]: 6 Overflow");
}

void tst_FormWindow::failuresAreReportedAndCleanedUp()
{
    QFETCH(int, icon);
    QFETCH(int, lines);
    QFETCH(int, options);
    QFETCH(std::int32_t, style);
    QFETCH(QString, message);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->setIcon(icon);
    form->setTextBox(true);
    form->setTBoxLines(std::int16_t(lines));
    form->setShowStyle(style);
    for (int i = 0; i < options; ++i)
        form->OptionButtons()->Add(QStringLiteral("Option"));
    form->Buttons()->Add(QStringLiteral("Ok"));
    {
        // The block bounds the lifetime of the recorder and the watcher. The watcher waits for a
        // window of this name and would otherwise also meet the working form that is shown further
        // down.
        MessageRecorder messages;
        // A modal form that came up after all would wait for ever: end it and fail.
        const WhenVisible shown(FormWindow, [](QWidget *) { QFAIL("the failing form balloon was shown"); });
        QCOMPARE(balloon.ShowFormBalloon(std::make_shared<FixedCharacter>(300, 500, 100)), QVariant());
        QVERIFY(!shown.done());
        QVERIFY(!WispletTest::visibleTopLevel(FormWindow));
        // Compared as a whole list, so a second message for the same failure would be noticed too.
        QCOMPARE(messages.texts, QStringList{message});
        QCOMPARE(messages.icons, QList<MessageBox::Icon>{MessageBox::Icon::None});
    }
    // From here on the state has to look as it does after a normal end: nothing visible, no window
    // registered, both lists empty. A flag left set would block every later form balloon.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    QVERIFY(!basGlobales.windows.find(wpFormBalloonVisible));
    QCOMPARE(form->OptionButtons()->Count(), 0);
    QCOMPARE(form->Buttons()->Count(), 0);

    // The next form balloon works; the character of the failed one stays
    // stored until then, as the next request overwrites it.
    basGlobales.gAgent.reset();
    // The icon and line count that could make a row fail are put right, and showAndAct sets the
    // style. TextBox stays on, and the options are not added again, so the button is what ends
    // this form.
    form->setIcon(wpNone);
    form->setTBoxLines(2);
    form->Buttons()->Add(QStringLiteral("Ok"));
    showAndAct(balloon, wpModeless, [](frmFormBalloon *w) { Pointer(w).click(button(w, 0)); });
    QCOMPARE(form->ButtonPressed(), std::int16_t(1));
}

void tst_FormWindow::windowShowsTheContent()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillFull(*form);
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        QCOMPARE(w->objectName(), FormWindow);
        const auto *title = w->findChild<QLabel *>(QStringLiteral("lblTitulo"));
        QVERIFY(title->isVisible());
        QVERIFY(title->font().bold());
        QCOMPARE(title->text(), QStringLiteral("New layer"));
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("imgIcono"))->isVisible());
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("imgIcono"))->geometry(), QRect(26, 7, 32, 32));
        // The title's bottom is level with the icon's.
        QCOMPARE(title->geometry().bottom(), 38);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblMsg"))->text(), form->Message());
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("lblComent"))->isVisible());
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("lneLineaSep"))->isVisible());
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("pctOptPctSrc")));
        // The label holding the bullet strip exists in the window but must never be seen.
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("pctOptPctSrc"))->isVisible());
        QVERIFY(w->findChild<QTimer *>(QStringLiteral("tmrPos")));

        // Options: bullets at x = 27, captions at 45 ending at W + 26, rows
        // as tall as their caption plus 8; each carries its caption as name.
        const QStringList names{QStringLiteral("Red"), QStringLiteral("Green (not in this edition)"),
                                QStringLiteral("Blue")};
        for (int i = 0; i < 3; ++i) {
            QWidget *b = bullet(w, i);
            QLabel *c = optionCaption(w, i);
            QVERIFY(b && c && b->isVisible() && c->isVisible());
            QCOMPARE(b->geometry().topLeft().x(), 27);
            QCOMPARE(b->size(), QSize(12, 12));
            QCOMPARE(c->x(), 45);
            // The caption takes what is left between x = 45 and W + 26, so its width is W - 19:
            // for an outline width of 200 it is 181 pixels and ends before x = 226.
            QCOMPARE(c->x() + c->width(), w->outlineWidth() + 26);
            QCOMPARE(c->y(), b->y() - 2);
            QCOMPARE(b->accessibleName(), names.at(i));
            QCOMPARE(c->buddy(), b);
            if (i > 0)
                QCOMPARE(b->y() - bullet(w, i - 1)->y(), c->height() + 8);
        }
        QCOMPARE(optionCaption(w, 0)->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
        QCOMPARE(optionCaption(w, 2)->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));

        // Three lines of the window font plus 8, filled with TBoxText.
        const QPlainTextEdit *box = w->txtInput();
        QCOMPARE(box->height(), 3 * box->fontMetrics().height() + 8);
        QCOMPARE(box->geometry().left(), 26);
        QCOMPARE(box->width(), w->outlineWidth());
        QCOMPARE(box->toPlainText(), QStringLiteral("Layer 1"));

        for (int i = 0; i < 4; ++i) {
            QVERIFY(button(w, i)->isVisible());
            // The buttons stand 72 pixels apart, starting at the left edge of the content: x is
            // 26, 98, 170 and 242.
            QCOMPARE(button(w, i)->x(), 26 + 72 * i);
        }
        QCOMPARE(button(w, 3)->accessibleName(), QStringLiteral("Cancel"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblBoton_3"))->text(), QStringLiteral("C&ancel"));
        QCOMPARE(w->size(), QSize(w->outlineWidth() + 55, w->bodyHeight() + 45));
        // The buttons sit on the last row: 5 above the cursor's end, which is 18 above the window's.
        QCOMPARE(button(w, 0)->geometry().bottom() + 1 + 5 + 18, w->height());
        QVERIFY(!w->mask().isEmpty());
        form->Hide();
    });
}

// A button box the form does not show is never made: making all four cost a
// small form a sixth of its way to the first frame.
void tst_FormWindow::onlyTheShownButtonsAreMade()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("Keep the changes?"));
    form->Buttons()->Add(QStringLiteral("&Keep"));
    form->Buttons()->Add(QStringLiteral("&Undo"));
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        QVERIFY(button(w, 0) && button(w, 1));
        // A null lookup is the proof wanted here: a button that was made and then hidden would
        // still be found by its name.
        QVERIFY(!button(w, 2));
        QVERIFY(!button(w, 3));
        form->Hide();
    });
}

void tst_FormWindow::emptyTitleBesideIconBecomesTheApplicationTitle()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->setIcon(wpIconInformation);
    form->setMessage(QStringLiteral("Saved."));
    form->Buttons()->Add(QStringLiteral("Ok"));
    showAndAct(balloon, wpModeless, [](frmFormBalloon *w) {
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("Wisplet"));
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("lneLineaSep"))->isVisible());   // no SepLine
        Pointer(w).click(button(w, 0));
    });
    // The replacement is written back to the form object and is not just shown on the label, so
    // the host reads it afterwards and it stays for the next form.
    QCOMPARE(form->Title(), QStringLiteral("Wisplet"));
}

void tst_FormWindow::raisedWidthStays()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    for (const char *caption : {"1", "2", "3", "4"})
        form->Buttons()->Add(QLatin1String(caption));
    showAndAct(balloon, wpModeless, [](frmFormBalloon *w) {
        // The window is 55 pixels wider than the outline, so 338 corresponds to an outline width
        // of 283, the number BalloonWidth gives at the end. The test sets no width itself: the
        // four buttons led to it.
        QCOMPARE(w->width(), 338);
        QCOMPARE(button(w, 0)->x(), 26);
        Pointer(w).click(button(w, 0));
    });
    // Read after the form has closed: the width is not put back to what it was before.
    QCOMPARE(balloon.BalloonWidth(), 283);
}

void tst_FormWindow::customPictures_data()
{
    QTest::addColumn<QSize>("iconPicture");    // empty: none set
    QTest::addColumn<QSize>("bulletStrip");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QSize>("bulletSize");
    QTest::addColumn<int>("captionLeft");
    // The strip is divided by its four faces, so 16 by 64 makes bullets of 16 by 16. The caption
    // starts 6 pixels after the bullet, which itself starts at 27: 27 + 16 + 6 = 49.
    QTest::newRow("custom icon and bullets") << QSize(40, 24) << QSize(16, 64) << QRect(26, 7, 40, 24)
                                             << QSize(16, 16) << 49;
    // Without a picture the custom icon keeps a built-in icon's room.
    QTest::newRow("custom icon without picture") << QSize() << QSize(12, 48) << QRect(26, 7, 32, 32)
                                                 << QSize(12, 12) << 45;
    // 54 divided by 4 is 13.5, and the expected bullet is 14 high, so the odd half is rounded up
    // and not cut off. The caption starts at 27 + 10 + 6 = 43.
    QTest::newRow("bullet strip with odd faces: 13.5 to 14") << QSize(40, 24) << QSize(10, 54)
                                                             << QRect(26, 7, 40, 24) << QSize(10, 14) << 43;
}

void tst_FormWindow::customPictures()
{
    QFETCH(QSize, iconPicture);
    QFETCH(QSize, bulletStrip);
    QFETCH(QRect, icon);
    QFETCH(QSize, bulletSize);
    QFETCH(int, captionLeft);
    Balloon balloon;
    QPixmap iconPixmap;
    // A default QSize has negative sides and is not valid, so that row passes on a null pixmap.
    if (iconPicture.isValid()) {
        iconPixmap = QPixmap(iconPicture);
        iconPixmap.fill(Qt::darkGreen);
    }
    balloon.setIconPicture(iconPixmap);
    QPixmap strip(bulletStrip);
    strip.fill(Qt::magenta);
    balloon.setOptionPicture(strip);
    const auto form = balloon.FormBalloon();
    form->setIcon(wpIconCustom);
    form->setTitle(QStringLiteral("Own pictures"));
    form->OptionButtons()->Add(QStringLiteral("One"));
    form->OptionButtons()->Add(QStringLiteral("Two"));
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        const auto *img = w->findChild<QLabel *>(QStringLiteral("imgIcono"));
        QVERIFY(img->isVisible());
        QCOMPARE(img->geometry(), icon);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->geometry().bottom(), icon.bottom());
        // Five pixels separate the icon from the title. For the icon 40 wide at x = 26, right() is
        // 65 and the title starts at 65 + 1 + 5 = 71.
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->x(), icon.right() + 1 + 5);
        // The message follows the height of the icon: 24 + 12 = 36 for the low picture, 32 + 12 =
        // 44 where the usual room is kept.
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblMsg"))->y(), icon.height() + 12);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(bullet(w, i)->size(), bulletSize);
            QCOMPARE(optionCaption(w, i)->x(), captionLeft);
            QCOMPARE(optionCaption(w, i)->x() + optionCaption(w, i)->width(), w->outlineWidth() + 26);
        }
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("pctOptPctSrc"))->size(), bulletStrip);
        form->Hide();
    });
    balloon.setIconPicture(QPixmap());   // shared, and no new control resets it
}

// Pointer over a caption: the bullet rises; the option's area runs from the
// bullet to one pixel past the caption's end; leaving it drops the capture.
//
//   x: 27   39     45                           W+26 W+27
//      [bullet]    [caption ......................]  |   <- inside up to here
void tst_FormWindow::hoverFacesAndTheOptionArea()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillOptionsOnly(*form);
    Events events(balloon);
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        OptionBulletGroup *machine = w->options();
        QLabel *caption = optionCaption(w, 0);
        const int W = w->outlineWidth();
        // Halfway down the caption, so the moves below stay in the row of this option and change
        // nothing but x.
        const int row = caption->y() + caption->height() / 2;
        Pointer pointer(w);
        QCOMPARE(faceOf(w, 0), int(ButtonState::Flat));

        pointer.moveTo(caption, QPoint(3, caption->height() / 2));
        QCOMPARE(faceOf(w, 0), int(ButtonState::Up));
        // The group captures the pointer while an option is raised; the moves over the bare
        // surface that follow would otherwise reach the window and the group could not notice the
        // pointer leaving.
        QVERIFY(machine->hasCapture());
        pointer.moveTo(QPoint(W + 27, row));   // the bare surface, last pixel inside
        QCOMPARE(faceOf(w, 0), int(ButtonState::Up));
        QVERIFY(machine->hasCapture());
        // With W = 200 the caption covers x up to 225. The pixel at 227 still counted as inside,
        // and 228 is the first one that does not.
        pointer.moveTo(QPoint(W + 28, row));
        QCOMPARE(faceOf(w, 0), int(ButtonState::Flat));
        QVERIFY(!machine->hasCapture());

        // Press, drag out with the button held, come back, let go outside.
        pointer.moveTo(bullet(w, 0), QPoint(6, 6));
        pointer.press();
        QCOMPARE(faceOf(w, 0), int(ButtonState::Down));
        // With the button held the option stays in play: outside it shows the raised face, not the
        // flat one, and coming back presses it down again.
        pointer.moveTo(QPoint(W + 40, row));
        QCOMPARE(faceOf(w, 0), int(ButtonState::Up));
        pointer.moveTo(caption, QPoint(10, 5));
        QCOMPARE(faceOf(w, 0), int(ButtonState::Down));
        pointer.moveTo(QPoint(W + 40, row));
        pointer.release();
        // The release outside chooses nothing, and the face does not change until the pointer
        // moves again; the next move, still outside, makes it flat.
        QCOMPARE(faceOf(w, 0), int(ButtonState::Up));
        QVERIFY(w->isOpen());
        pointer.moveTo(QPoint(W + 41, row));
        QCOMPARE(faceOf(w, 0), int(ButtonState::Flat));

        // Moving from one option to the next: the first drops back first.
        pointer.moveTo(caption, QPoint(3, 3));
        pointer.moveTo(optionCaption(w, 2), QPoint(3, 3));
        QCOMPARE(faceOf(w, 0), int(ButtonState::Flat));
        QCOMPARE(faceOf(w, 2), int(ButtonState::Up));
        QCOMPARE(events.options.size(), 0);

        // Between bullet and caption is still the option: a click there chooses it.
        pointer.moveTo(bullet(w, 2), QPoint(14, 6));
        // Makes sure that no control lies at that point. The press goes to the window itself,
        // where a bare spot would normally start a drag, and it must still count as the option.
        QVERIFY(w->childAt(bullet(w, 2)->mapTo(w, QPoint(14, 6))) == nullptr);
        pointer.press();
        pointer.release();
        QVERIFY(!formWindow());   // closed, and perhaps already released
    });
    QCOMPARE(events.options.size(), 1);
    QCOMPARE(events.options.at(0).at(0).value<std::int16_t>(), std::int16_t(3));
}

void tst_FormWindow::disabledOptionTakesNoPart()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillOptionsOnly(*form);
    form->Buttons()->Add(QStringLiteral("&Done"));
    Events events(balloon);
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        QCOMPARE(faceOf(w, 1), int(ButtonState::Disabled));
        QVERIFY(!bullet(w, 1)->isEnabled());
        QVERIFY(!optionCaption(w, 1)->isEnabled());
        Pointer pointer(w);
        pointer.moveTo(optionCaption(w, 1), QPoint(5, 5));
        QCOMPARE(faceOf(w, 1), int(ButtonState::Disabled));
        // A capture taken for a disabled option would keep the pointer from the rest of the form.
        QVERIFY(!w->options()->hasCapture());
        pointer.click(optionCaption(w, 1));
        pointer.click(bullet(w, 1));
        // Alt+E is the access key in the disabled option's caption, the third way to reach it
        // after the clicks on caption and bullet.
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        QVERIFY(w->isOpen());
        // Tab goes past it.
        bullet(w, 0)->setFocus(Qt::TabFocusReason);
        // From the first option the focus has to land on index 2, as index 1 is disabled.
        QTest::keyClick(bullet(w, 0), Qt::Key_Tab);
        QVERIFY(bullet(w, 2)->hasFocus());
        // The form is ended with the button, so the single button event and the empty option list
        // together show that the earlier clicks and the key had no effect.
        Pointer(w).click(button(w, 0));
    });
    QCOMPARE(events.options.size(), 0);
    QCOMPARE(events.buttons.size(), 1);
}

void tst_FormWindow::keyboardOnly_data()
{
    QTest::addColumn<bool>("borderFocus");
    QTest::newRow("BorderFocus on") << true;
    // The option boxes do not follow BorderFocus, so both rows expect the same result.
    QTest::newRow("BorderFocus off: the options' box all the same") << false;
}

// Tab reaches the options, each focused one gets its dotted box around the
// caption, Enter chooses it.
void tst_FormWindow::keyboardOnly()
{
    QFETCH(bool, borderFocus);
    Balloon balloon;
    balloon.setBorderFocus(borderFocus);
    const auto form = balloon.FormBalloon();
    fillOptionsOnly(*form);
    Events events(balloon);
    showAndAct(balloon, wpModalForm, [&](frmFormBalloon *w) {
        QTRY_VERIFY(w->isActiveWindow());
        // A form with options alone starts without a focused control, so there may be no focus
        // widget; the key then goes to the window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
        QTRY_VERIFY(bullet(w, 0)->hasFocus());
        QWidget *box = w->options()->focusBox(0);
        QVERIFY(box->isVisible());
        // The box is 2 pixels larger than the caption on each side, so it is 4 wider and 4 higher
        // and does not cover the text.
        QCOMPARE(box->geometry(), optionCaption(w, 0)->geometry().adjusted(-2, -2, 2, 2));
        QTest::keyClick(bullet(w, 0), Qt::Key_Space);   // no key but Enter does anything
        QVERIFY(w->isOpen());
        QTest::keyClick(bullet(w, 0), Qt::Key_Tab);
        QVERIFY(bullet(w, 2)->hasFocus());
        // This is still the box of the first option. It has to vanish when the focus moves on, so
        // that no two options look focused at once.
        QVERIFY(!box->isVisible());
        QVERIFY(w->options()->focusBox(2)->isVisible());
        QTest::keyClick(bullet(w, 2), Qt::Key_Return);
        QVERIFY(!formWindow());   // closed, and perhaps already released
    });
    QCOMPARE(events.options.size(), 1);
    QCOMPARE(events.options.at(0).at(0).value<std::int16_t>(), std::int16_t(3));
}

void tst_FormWindow::accessKeysChoose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("option");   // -1: the second button; -2: nothing
    QTest::newRow("Alt+S: the third option") << int(Qt::Key_S) << 2;
    QTest::newRow("Alt+N: the first option") << int(Qt::Key_N) << 0;
    QTest::newRow("Alt+L: the second button") << int(Qt::Key_L) << -1;
    // The first button has the focus from the start, and its own access key then changes nothing:
    // the form has to stay open.
    QTest::newRow("Alt+D: the focused button already has it") << int(Qt::Key_D) << -2;
}

void tst_FormWindow::accessKeysChoose()
{
    QFETCH(int, key);
    QFETCH(int, option);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillOptionsOnly(*form);
    form->Buttons()->Add(QStringLiteral("&Done"));
    form->Buttons()->Add(QStringLiteral("&Later"));
    Events events(balloon);
    showAndAct(balloon, wpModalForm, [&](frmFormBalloon *w) {
        // The key is sent to the first button, so that button must really have the focus; the row
        // for Alt+D is meaningless without it.
        QTRY_VERIFY(button(w, 0)->hasFocus());
        QTest::keyClick(button(w, 0), Qt::Key(key), Qt::AltModifier);
        // The form is still up in the one row that expects nothing to happen. There it is then
        // ended with the first button, since the modal call would not return otherwise.
        QCOMPARE(formWindow() == w, option == -2);
        if (formWindow() == w)
            Pointer(w).click(button(w, 0));
    });
    if (option >= 0) {
        QCOMPARE(events.options.size(), 1);
        QCOMPARE(events.options.at(0).at(0).value<std::int16_t>(), std::int16_t(option + 1));
    } else {
        QCOMPARE(events.options.size(), 0);
        QCOMPARE(events.buttons.size(), 1);
        // Counted from 1: the access key of the second button gives 2, while in the row where the
        // key did nothing the click that closed the form gives 1.
        QCOMPARE(events.buttons.at(0).at(0).value<std::int16_t>(), std::int16_t(option == -1 ? 2 : 1));
    }
}

void tst_FormWindow::focusAtActivation_data()
{
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QString>("focused");   // empty: no control
    QTest::newRow("text box: it, all selected") << true << true << QStringLiteral("txtInput");
    QTest::newRow("buttons: the first") << false << true << QStringLiteral("pctBoton_0");
    QTest::newRow("options only: none, not even an option") << false << false << QString();
}

void tst_FormWindow::focusAtActivation()
{
    QFETCH(bool, textBox);
    QFETCH(bool, buttons);
    QFETCH(QString, focused);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillOptionsOnly(*form);
    form->setTextBox(textBox);
    form->setTBoxText(QStringLiteral("draft"));
    if (buttons)
        form->Buttons()->Add(QStringLiteral("Ok"));
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        QTRY_VERIFY(w->isActiveWindow());
        QWidget *focus = QApplication::focusWidget();
        if (focused.isEmpty()) {
            // Focus on the window itself is accepted too, since it belongs to no control. No
            // option may look chosen before the user has pressed a key.
            QVERIFY(!focus || focus == w);
            for (int i = 0; i < 3; ++i)
                QVERIFY(!w->options()->focusBox(i)->isVisible());
        } else {
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), focused);
        }
        if (textBox)
            QCOMPARE(w->txtInput()->textCursor().selectedText(), QStringLiteral("draft"));
        form->Hide();
    });
}

void tst_FormWindow::textBoxDefaultIsEdited_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("longLines");
    QTest::newRow("a word") << QStringLiteral("draft") << false << false;
    QTest::newRow("three lines in a box of two") << QStringLiteral("one\ntwo\nthree") << true << false;
    // Taller than the box: the default, set while the box was hidden, comes
    // in when it is shown, with the bar it needs.
    QTest::newRow("16 KB on one line") << QStringLiteral("word ").repeated(16 * 1024 / 5) << true << false;
    // Past that, the box of long lines takes it.
    QTest::newRow("100 KB on one line") << QStringLiteral("word ").repeated(100 * 1024 / 5) << true << true;
    // 4096 times five characters make a line of 20480; one such line is enough to bring in the
    // other box, even with short lines before and after it.
    QTest::newRow("a line of 20 KB among short ones")
        << (QStringLiteral("first\n") + QStringLiteral("word ").repeated(4096) + QStringLiteral("\nlast")) << true << true;
}

// The default is the box's text exactly, all of it selected, edited by keys
// as any text; the host gets back what was typed.
void tst_FormWindow::textBoxDefaultIsEdited()
{
    QFETCH(QString, given);
    QFETCH(bool, scrolls);
    QFETCH(bool, longLines);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("Notes"));
    form->setTextBox(true);
    form->setTBoxText(given);
    form->Buttons()->Add(QStringLiteral("Ok"));
    Events events(balloon);
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        // textBox() gives the box in use, whichever kind it is, while txtInput() is the plain one,
        // which stays hidden when the long-line box takes over.
        QWidget *box = w->textBox();
        QVERIFY(box && box->isVisible());
        QCOMPARE(qobject_cast<LongLineTextBox *>(box) != nullptr, longLines);
        QCOMPARE(w->txtInput()->isVisible(), !longLines);
        QTRY_VERIFY(box->hasFocus());
        if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
            QCOMPARE(plain->toPlainText(), given);
            QCOMPARE(plain->textCursor().selectionStart(), 0);
            QCOMPARE(plain->textCursor().selectionEnd(), int(given.size()));
        } else {
            auto *lines = qobject_cast<LongLineTextBox *>(box);
            QCOMPARE(lines->text(), given);
            QCOMPARE(lines->selectionStart(), 0);
            QCOMPARE(lines->selectionEnd(), int(given.size()));
        }
        // Both kinds of box are scroll areas, so the scroll bar is checked the same way for
        // either.
        auto *scroller = qobject_cast<QAbstractScrollArea *>(box);
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), scrolls);
        QCOMPARE(scroller->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Going to the end first drops the selection that covers the whole default; without it the
        // next character would replace the entire text.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("!"));
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        Pointer(w).click(button(w, 0));
    });
    // One character was added at the end and one deleted at the start: "draft" comes back as
    // "raft!".
    const QString typed = given.mid(1) + QLatin1Char('!');
    QCOMPARE(events.buttons.size(), 1);
    QCOMPARE(events.buttons.at(0).at(1).toString(), typed);
    QCOMPARE(form->TBoxText(), typed);
}

// A message taller than the form first measures is placed at an estimated
// height; once it is whole, the option, text box and comment below it stand
// where its exact height puts them, as far from it and from each other as
// below a message of one line.
void tst_FormWindow::partsBelowALongMessageFollowItsWholeHeight()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    // The defaulted comparison covers the three distances at once, so one check tells whether any
    // of the parts is out of place.
    struct Gaps {
        int toBullet = 0;
        int toTextBox = 0;
        int toComment = 0;
        bool operator==(const Gaps &) const = default;
    };
    const auto gapsOf = [](frmFormBalloon *w, const QLabel *message) {
        const QRect text = message->geometry();
        const QRect option = bullet(w, 0)->geometry();
        const QRect box = w->txtInput()->geometry();
        const QRect comment = w->findChild<QLabel *>(QStringLiteral("lblComent"))->geometry();
        // bottom() is the last row inside a rectangle, which adds 1 to each distance. As it does
        // so for both forms, the comparison is not affected.
        return Gaps{option.top() - text.bottom(), box.top() - option.bottom(), comment.top() - box.bottom()};
    };
    // Used for both forms because closing the first one empties the options and buttons; the
    // second has to be built the same way for the distances to be comparable.
    const auto fill = [&form](const QString &message) {
        form->setMessage(message);
        form->OptionButtons()->Add(QStringLiteral("&Keep"));
        form->setTextBox(true);
        form->setComment(QStringLiteral("Comment"));
        form->Buttons()->Add(QStringLiteral("Ok"));
    };
    Gaps expected;
    fill(QStringLiteral("Notes"));
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        expected = gapsOf(w, w->findChild<QLabel *>(QStringLiteral("lblMsg")));
        w->close();
    });
    // A sentence of 54 characters repeated 8000 times, 432000 characters in all, far more than the
    // form measures at once.
    const QString text = QStringLiteral("Save the changes to the document before closing them? ").repeated(8000);
    fill(text);
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        auto *message = w->findChild<QLabel *>(QStringLiteral("lblMsg"));
        QLabel reference;
        reference.setTextFormat(Qt::PlainText);
        reference.setWordWrap(true);
        reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        reference.setFont(message->font());
        reference.setText(text);
        // The height a plain QLabel needs for the same text, font and width. It does not depend on
        // the form's own measuring, which is what is being tested.
        const int exact = reference.heightForWidth(message->width());
        // The exact height comes in some time after the window has appeared, so the check keeps
        // trying. The distances may be compared only after it, as the parts move along with the
        // height.
        QTRY_COMPARE(message->height(), exact);
        QCOMPARE(gapsOf(w, message), expected);
        const QWidget *content = w->scroller()->widget();
        QVERIFY(content->isAncestorOf(w->txtInput()));
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("lblComent"))->geometry().bottom() < content->height());
        // The scroll range has to end exactly with the content: 10000 rows in a viewport of 600
        // would give a maximum of 9400. A range left from the estimate would stop short of the
        // last parts or run past them.
        QCOMPARE(w->scroller()->verticalScrollBar()->maximum(), content->height() - w->scroller()->viewport()->height());
        w->close();
    });
}

void tst_FormWindow::pointerIsTheLinkCursor()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillOptionsOnly(*form);
    showAndAct(balloon, wpModeless, [](frmFormBalloon *w) {
        for (QWidget *widget : {bullet(w, 0), static_cast<QWidget *>(optionCaption(w, 2))})
            QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        w->close();
    });
    // A LinkMouseIcon replaces the hand.
    QPixmap arrow(16, 16);
    arrow.fill(Qt::red);
    balloon.setLinkMouseIcon(arrow);
    // The options were unloaded when the first form closed, so the form is filled once more before
    // it is shown.
    fillOptionsOnly(*form);
    showAndAct(balloon, wpModeless, [](frmFormBalloon *w) {
        QCOMPARE(optionCaption(w, 0)->cursor().shape(), Qt::BitmapCursor);
        // The colour of a pixel shows that the cursor carries the picture that was set, and not
        // just some bitmap.
        QCOMPARE(optionCaption(w, 0)->cursor().pixmap().toImage().pixelColor(3, 3), QColor(Qt::red));
        QCOMPARE(bullet(w, 2)->cursor().shape(), Qt::BitmapCursor);
        w->close();
    });
}

// Only the bare surface drags the form window; its texts and icon do not.
void tst_FormWindow::pressesOnTextsDoNotDrag()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillFull(*form);
    showAndAct(balloon, wpModeless, [](frmFormBalloon *w) {
        Pointer pointer(w);
        for (const char *name : {"lblTitulo", "lblMsg", "lblComent", "imgIcono"}) {
            auto *label = w->findChild<QLabel *>(QLatin1String(name));
            // Taken anew for each label, so a failure names the label that moved the window.
            const QPoint before = w->pos();
            pointer.moveTo(label, QPoint(2, 2));
            pointer.press();
            pointer.moveTo(label, QPoint(12, 8));
            pointer.release();
            QVERIFY2(w->pos() == before, name);
        }
        const QPoint before = w->pos();
        const QPoint bare(w->width() - 40, 4);
        // Makes sure that the point really is bare: if the layout ever put a control there, the
        // drag below would fail for the wrong reason.
        QVERIFY(w->childAt(bare) == nullptr);
        pointer.moveTo(bare);
        pointer.press();
        pointer.moveTo(bare + QPoint(-20, 15));
        pointer.release();
        QVERIFY(w->pos() != before);
        w->close();
    });
}

void tst_FormWindow::failedPositionCheckStopsFollowingSilently()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    const auto form = balloon.FormBalloon();
    form->Buttons()->Add(QStringLiteral("Ok"));
    // The test keeps its own reference to the character so that it can make it fail while the
    // balloon is already following it.
    const auto character = std::make_shared<FadingCharacter>();
    MessageRecorder messages;
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        QTimer *timer = w->positionTimer();
        QVERIFY(timer->isActive());
        character->alive = false;
        // The failure shows at the next check of the position, when reading the character throws,
        // so the timer stops a little later and not at once.
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), WispletTest::FollowNoticedWithinMs);
        QVERIFY(w->isVisible());   // still up for the user to answer
        Pointer(w).click(button(w, 0));
    }, character);
    // The texts are joined so that a message that did appear is quoted in the failure. The
    // exception must end the following without telling the user.
    QCOMPARE(messages.texts.join(QLatin1Char('|')), QString());
}

// With the hiding move style the host moves the form away around a move of
// its character and has it placed again; the form stays up meanwhile.
void tst_FormWindow::hidingStyleMovesTheFormAway()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveHiding);
    const auto form = balloon.FormBalloon();
    form->Buttons()->Add(QStringLiteral("Ok"));
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        // With this style the host announces the moves itself, so no timer may be running that
        // would fetch the form back in the meantime.
        QVERIFY(!w->positionTimer()->isActive());
        const QPoint placed = w->pos();
        balloon.HideBalloonToMove();
        // Its own size to the left of and above the origin: a window of 300 by 200 goes to (-300,
        // -200) and its last pixel is at (-1, -1). It is moved and not hidden, so it stays visible
        // to the program.
        QCOMPARE(w->pos(), QPoint(-w->width(), -w->height()));
        QVERIFY(w->isVisible());
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpFormBalloonVisible));
        balloon.MoveBalloonToCharacter();
        // The character stands still, so placing the form again must give the very same position.
        QCOMPARE(w->pos(), placed);
        Pointer(w).click(button(w, 0));
    }, std::make_shared<FixedCharacter>(300, 500, 100));
    QCOMPARE(form->ButtonPressed(), std::int16_t(1));
}

void tst_FormWindow::renderedPicture_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("full form") << true;
    QTest::newRow("options only") << false;
}

// The picture of the window as the user sees it, checked against its mask:
// inside the outline everything is painted, outside nothing; the border runs
// on the outline, the back colour fills the bare surface.
void tst_FormWindow::renderedPicture()
{
    QFETCH(bool, full);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    if (full)
        fillFull(*form);
    else
        fillOptionsOnly(*form);
    showAndAct(balloon, wpModeless, [&](frmFormBalloon *w) {
        // The outline is computed again from the values the window reports, which ties its mask
        // and its size to the same set of numbers.
        const Outline::Params params{w->outlineWidth(), w->bodyHeight(), w->miIndicePos, w->A, w->F};
        const QRegion mask = w->mask();
        QCOMPARE(mask, Outline::region(params));
        QCOMPARE(w->size(), Outline::minimumWindowSize(params));

        // No control crosses the outline.
        const auto children = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *child : children) {
            if (child->isVisibleTo(w))
                QVERIFY2(mask.contains(child->geometry()), qPrintable(child->objectName()));
        }

        // Two pictures are taken: this one is cut by the mask and keeps transparency, for finding
        // gaps and stray paint; the grabbed one is used to check colours.
        const QImage shown = shownPixels(w);
        const QImage grabbed = w->grab().toImage();
        const QRegion bare = bareArea(w);
        const QColor back(255, 255, 225);
        // The first failure is kept as text and ends both loops, instead of failing on the spot,
        // so that the picture can still be saved below for a look at what went wrong.
        QString failure;
        int backPixels = 0;
        for (int y = 0; y < w->height() && failure.isEmpty(); ++y) {
            for (int x = 0; x < w->width() && failure.isEmpty(); ++x) {
                const QPoint p(x, y);
                const QRgb c = shown.pixel(p);
                if (!mask.contains(p)) {
                    if (c != 0)
                        failure = QStringLiteral("painted outside the mask at %1,%2").arg(x).arg(y);
                } else if (qAlpha(c) != 255) {
                    failure = QStringLiteral("gap in the balloon at %1,%2").arg(x).arg(y);
                } else if (bare.contains(p) && !neighboursInside(mask, p, false)) {
                    // A bare pixel with a missing neighbour to the left, right, above or below is
                    // the border. Where just a diagonal neighbour is missing, the pixel belongs to
                    // neither this case nor the next and its colour is not checked.
                    if (QColor(grabbed.pixel(p)) != QColor(Qt::black))
                        failure = QStringLiteral("outline not black at %1,%2").arg(x).arg(y);
                } else if (bare.contains(p) && neighboursInside(mask, p, true)
                           && !w->options()->focusBox(0)->geometry().contains(p)) {
                    // The place of the first option's focus box is left out of this case, so what
                    // is drawn there does not count against the back colour.
                    ++backPixels;
                    if (QColor(grabbed.pixel(p)) != back)
                        failure = QStringLiteral("bare surface not the back colour at %1,%2").arg(x).arg(y);
                }
            }
        }
        const QString file = artifactDir() + (full ? QStringLiteral("/full-form.png") : QStringLiteral("/options-only.png"));
        QVERIFY2(shown.save(file), qPrintable(file));
        if (!failure.isEmpty())
            QFAIL(qPrintable(failure));
        // Guards against a check that passed because it had nothing to look at, for example if the
        // controls covered the whole surface.
        QVERIFY(backPixels > 0);

        // The bullets show their faces: the disabled one grey, the others flat.
        const QImage strip = Resources::bitmapImage(102).convertToFormat(QImage::Format_RGB32);
        const QImage picture = grabbed.convertToFormat(QImage::Format_RGB32);
        for (int i = 0; i < 3; ++i) {
            const QRect b = bullet(w, i)->geometry();
            // Both ways of filling the form disable the option at index 1, so the expected faces
            // are the same in the two rows.
            const int face = i == 1 ? int(ButtonState::Disabled) : int(ButtonState::Flat);
            QCOMPARE(picture.copy(b), strip.copy(0, 12 * face, 12, 12));
        }
        form->Hide();
    });
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is declared in
// a source file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_FormWindow)
#include "tst_formwindow.moc"
