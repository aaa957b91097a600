// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"
#include "framework/OptionBulletGroup.h"
#include "framework/PictureButtonGroup.h"
#include "windows/frmFormBalloon.h"

#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
// Drives a form balloon on a real X display with pointer and keyboard input, and checks what the
// window system and the library's signals report back. Before each test a plain window is put up
// as the character, and the tests wrap it in a WidgetCharacter. A test fills the form, shows it
// modeless beside that window, sends input through the X client and waits for the signal and for
// the form to close. Positions for input come from the X server's geometry, so a click lands where
// the window really stands.
constexpr std::uint32_t KeyTab = 0xff09;      // X keysyms
constexpr std::uint32_t KeyReturn = 0xff0d;

const QColor CharacterColour(0x30, 0x80, 0xc0);

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Gives null when no form balloon is visible, which the tests also use as the sign that the form
// has closed. The cast is unchecked and relies on the name belonging to this class alone.
frmFormBalloon *formWindow()
{
    return static_cast<frmFormBalloon *>(visibleTopLevel(QStringLiteral("frmFormBalloon")));
}

// Three options, the second disabled, and nothing else to click.
void fillOptions(clsFrmBalloon &form)
{
    form.setMessage(QStringLiteral("Which way?"));
    form.OptionButtons()->Add(QStringLiteral("&North"));
    form.OptionButtons()->Add(QStringLiteral("&East"), 0, false);
    form.OptionButtons()->Add(QStringLiteral("&South"));
}
} // namespace

// Each test keeps its Balloon as a local, so the balloon is gone before cleanup() destroys the
// character window that the WidgetCharacter points to.
class tst_FormOnScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void clickChoosesTheOption_data();
    void clickChoosesTheOption();
    void pointerOverAnOptionShowsTheHand();
    void keyboardAloneChoosesAnOption();
    void longLineTextBoxTakesTheKeyboard();
    void modelessFormFollowsItsCharacter();

private:
    /*! Shows the modeless form balloon beside a character window and waits until the user can see it. */
    frmFormBalloon *showForm(Balloon &balloon, const std::shared_ptr<IAgentCtlCharacter> &character);
    /*! Where the user sees point \a p of \a widget, in global coordinates. */
    QPoint onScreen(const QWidget *widget, QPoint p);

    XClient m_x;
    std::unique_ptr<SolidWindow> m_character;
};

void tst_FormOnScreen::init()
{
    failOnStrayWarnings();
    // Centred, with the window's bottom 131 pixels above the area's: room for the form above it
    // and for the downward move of 60 in the following test.
    const QRect start(area().center().x() - 50, area().bottom() - 250, 100, 120);
    m_character = std::make_unique<SolidWindow>(start, CharacterColour);
    m_character->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_character.get()));
    // The server's view and Qt's are awaited separately, because they can lag behind each other
    // after a show.
    QTRY_COMPARE(m_x.geometryOf(m_character.get()), start);
    QTRY_COMPARE(m_character->geometry(), start);   // Qt's idea, which the form is placed from
}

void tst_FormOnScreen::cleanup()
{
    // A check that fails between press and release leaves the test at once, so the button may
    // still be down here and would spoil the next test.
    m_x.releaseButtons();
    m_character.reset();
    WispletTest::verifyNothingLeft();
}

frmFormBalloon *tst_FormOnScreen::showForm(Balloon &balloon, const std::shared_ptr<IAgentCtlCharacter> &character)
{
    // Modeless, because the test itself has to go on and send the input while the form is up.
    balloon.FormBalloon()->setShowStyle(wpModeless);
    balloon.ShowFormBalloon(character);
    frmFormBalloon *w = formWindow();
    // Null covers both a form that never appeared and one that was not placed in time; callers
    // must check it before use.
    if (!w || !m_x.waitUntilPlaced(w))
        return nullptr;
    return w;
}

QPoint tst_FormOnScreen::onScreen(const QWidget *widget, QPoint p)
{
    const QWidget *window = widget->window();
    // mapTo() gives the offset inside the top-level window, and the server's position of that
    // window is added to it, so Qt's own idea of the global position plays no part.
    return m_x.geometryOf(window).topLeft() + widget->mapTo(window, p);
}

void tst_FormOnScreen::clickChoosesTheOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("onCaption");
    // The column holds a zero-based index. The disabled option, index 1, is left out as it cannot
    // be chosen.
    QTest::newRow("caption of the third") << 2 << true;
    QTest::newRow("bullet of the first") << 0 << false;
}

void tst_FormOnScreen::clickChoosesTheOption()
{
    QFETCH(int, option);
    QFETCH(bool, onCaption);
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillOptions(*form);
    // Listening starts before the form is shown, so no click can be missed.
    QSignalSpy chosen(&balloon, &Balloon::OnFrmBlnOptionClick);
    frmFormBalloon *w = showForm(balloon, std::make_shared<WidgetCharacter>(m_character.get()));
    QVERIFY(w);
    OptionBulletGroup *options = w->options();
    QWidget *target = onCaption ? static_cast<QWidget *>(options->caption(option)) : options->bullet(option);
    // As a hand does it: over the option first, then the click.
    m_x.moveMouse(onScreen(target, QPoint(4, target->height() / 2)));
    // The raised face shows that the move has arrived; pressing earlier could test a click without
    // the hover before it.
    QTRY_COMPARE(options->drawnFace(), int(ButtonState::Up));
    m_x.pressButton();
    QTRY_COMPARE(options->drawnFace(), int(ButtonState::Down));
    m_x.releaseButton();
    QTRY_COMPARE(chosen.size(), 1);
    // The signal counts from one: index 2, the third option, is reported as 3.
    QCOMPARE(chosen.at(0).at(0).value<std::int16_t>(), std::int16_t(option + 1));
    QTRY_VERIFY(!formWindow());
    QCOMPARE(form->OptionPressed(), std::int16_t(option + 1));
    // Answering the form empties its options, while the number of the pressed one can still be
    // read.
    QCOMPARE(form->OptionButtons()->Count(), 0);
    // The click left no grab behind: another program can take the pointer.
    QVERIFY(m_x.canGrabPointer());
}

// The link cursor is what the window system shows over the option, and only there.
void tst_FormOnScreen::pointerOverAnOptionShowsTheHand()
{
    Balloon balloon;
    fillOptions(*balloon.FormBalloon());
    frmFormBalloon *w = showForm(balloon, std::make_shared<WidgetCharacter>(m_character.get()));
    QVERIFY(w);
    QWindow *handle = w->windowHandle();
    const QPoint bare = bareSurfacePoint(w);
    // A negative x means that no point free of controls was found.
    QVERIFY(bare.x() >= 0);
    m_x.moveMouse(m_x.geometryOf(w).topLeft() + bare);
    // Starting from the arrow proves that the hand seen next comes from the option.
    QTRY_COMPARE(handle->cursor().shape(), Qt::ArrowCursor);
    QLabel *caption = w->options()->caption(0);
    m_x.moveMouse(onScreen(caption, QPoint(caption->width() / 2, caption->height() / 2)));
    QTRY_COMPARE(handle->cursor().shape(), Qt::PointingHandCursor);
    QTRY_COMPARE(w->options()->drawnFace(), int(ButtonState::Up));
    QWidget *bullet = w->options()->bullet(2);
    m_x.moveMouse(onScreen(bullet, QPoint(6, 6)));
    QTRY_COMPARE(handle->cursor().shape(), Qt::PointingHandCursor);
    m_x.moveMouse(m_x.geometryOf(w).topLeft() + bare);
    QTRY_COMPARE(handle->cursor().shape(), Qt::ArrowCursor);
    QTRY_COMPARE(w->options()->drawnFace(), int(ButtonState::Flat));
    QVERIFY(!w->options()->hasCapture());
    // Nothing was chosen, so the form would otherwise stay up.
    balloon.FormBalloon()->Hide();
}

void tst_FormOnScreen::keyboardAloneChoosesAnOption()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    fillOptions(*form);
    QSignalSpy chosen(&balloon, &Balloon::OnFrmBlnOptionClick);
    frmFormBalloon *w = showForm(balloon, std::make_shared<WidgetCharacter>(m_character.get()));
    QVERIFY(w);
    // The form takes the keyboard from the host; no option has the focus yet.
    QTRY_COMPARE(QGuiApplication::focusWindow(), w->windowHandle());
    // Keys go to the window that has the server's input focus, so Qt's focus window alone is not
    // enough to wait for before tapping.
    QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(w->winId()));
    QVERIFY(!w->options()->bullet(0)->hasFocus());
    m_x.tapKey(KeyTab);
    QTRY_VERIFY(w->options()->bullet(0)->hasFocus());
    QVERIFY(w->options()->focusBox(0)->isVisible());
    m_x.tapKey(KeyTab);   // past the disabled option
    QTRY_VERIFY(w->options()->bullet(2)->hasFocus());
    // The focus box has to leave the first option along with the focus.
    QVERIFY(!w->options()->focusBox(0)->isVisible());
    m_x.tapKey(KeyReturn);
    QTRY_COMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).value<std::int16_t>(), std::int16_t(3));
    QTRY_VERIFY(!formWindow());
}

// A default with a line of 40 KB comes in the box of long lines, all
// selected: the keyboard's keys type over it, Return starts a line, and the
// access key of a button still ends the form, with the text typed.
void tst_FormOnScreen::longLineTextBoxTakesTheKeyboard()
{
    Balloon balloon;
    const auto form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("Notes"));
    form->setTextBox(true);
    // Five characters repeated 8192 times make 40960 in a single line, with no line break.
    form->setTBoxText(QStringLiteral("word ").repeated(8192));
    form->Buttons()->Add(QStringLiteral("&Done"));
    QSignalSpy pressed(&balloon, &Balloon::OnFrmBlnButtonClick);
    frmFormBalloon *w = showForm(balloon, std::make_shared<WidgetCharacter>(m_character.get()));
    QVERIFY(w);
    QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(w->winId()));
    QTRY_VERIFY(w->textBox() && w->textBox()->hasFocus());
    QCOMPARE(w->textBox()->metaObject()->className(), "Wisplet::LongLineTextBox");
    // For Latin letters the X keysym equals the character code, so 'a' can be tapped as 0x61.
    for (const QChar c : QStringLiteral("ada"))
        m_x.tapKey(c.unicode());
    m_x.tapKey(KeyReturn);
    m_x.tapKey(u'b');
    // With Alt held the letter works as the button's access key; the expected text "ada\nb" shows
    // that no d was typed.
    m_x.tapKeyWithAlt(u'd');
    QTRY_COMPARE(pressed.size(), 1);
    QCOMPARE(pressed.at(0).at(1).toString(), QStringLiteral("ada\nb"));
    QTRY_VERIFY(!formWindow());
}

void tst_FormOnScreen::modelessFormFollowsItsCharacter()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    const auto form = balloon.FormBalloon();
    fillOptions(*form);
    form->Buttons()->Add(QStringLiteral("&Done"));
    frmFormBalloon *w = showForm(balloon, std::make_shared<WidgetCharacter>(m_character.get()));
    QVERIFY(w);
    QVERIFY(w->positionTimer()->isActive());
    // Stands above the character, its bottom tail's tip over its middle.
    const auto fault = [&]() -> QString {
        // Both rectangles are read anew on each call, so the check can be retried while the form
        // catches up. An empty result means well placed. QRect's bottom() is the last row inside,
        // so a character top of 600 needs a balloon bottom of 599: touching, without overlap. A
        // middle of 350 allows a tip from 344 to 356.
        const QRect character = m_x.geometryOf(m_character.get());
        const QRect balloonRect = m_x.geometryOf(w);
        const int tip = balloonRect.x() + w->F;
        const int middle = character.left() + character.width() / 2;
        if (w->miIndicePos != wpArrowDownL && w->miIndicePos != wpArrowDownR)
            return QStringLiteral("no bottom tail");
        if (balloonRect.bottom() != character.top() - 1 || qAbs(tip - middle) > 6)
            return QStringLiteral("balloon bottom %1, tip %2; character top %3, middle %4")
                .arg(balloonRect.bottom()).arg(tip).arg(character.top()).arg(middle);
        return QString();
    };
    QCOMPARE(fault(), QString());
    // The offsets add up, as each starts from where the character stands: after both it is 50
    // pixels left of its start and 20 below it.
    for (const QPoint offset : {QPoint(-300, 60), QPoint(250, -40)}) {
        const QRect moved = m_x.geometryOf(m_character.get()).translated(offset);
        m_character->move(moved.topLeft());
        // The character must have arrived first, so that the time allowed for following is not
        // spent on its own move.
        QTRY_COMPARE(m_x.geometryOf(m_character.get()), moved);
        QTRY_COMPARE_WITH_TIMEOUT(fault(), QString(), FollowNoticedWithinMs);
    }
    // Still the user's to answer, where it now stands.
    QSignalSpy pressed(&balloon, &Balloon::OnFrmBlnButtonClick);
    QWidget *done = w->buttons()->button(0);
    // The point is worked out after the moves, so the click also shows that the button answers at
    // the form's new place.
    m_x.click(onScreen(done, done->rect().center()));
    QTRY_COMPARE(pressed.size(), 1);
    QTRY_VERIFY(!formWindow());
}

// The moc file has to be included here because the Q_OBJECT class is declared in this source file,
// not in a header.
QTEST_MAIN(tst_FormOnScreen)
#include "tst_formonscreen.moc"
