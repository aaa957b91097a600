// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "framework/LineEditPanelStyle.h"
#include "windows/frmBalloon.h"
#include "windows/ContentScroll.h"
#include "windows/TextLabels.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <functional>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Wisplet;
using WispletTest::button;
using WispletTest::MessageWindow;
using WispletTest::WhenVisible;

// Shows real balloon windows through the Balloon calls and checks their keys, focus, timers,
// results and release, then compares wrapped text and the text box's panel with what plain Qt
// draws. A balloon call blocks until its window is answered, so the tests arm a WhenVisible
// callback or a timer beforehand; it inspects the window from inside the call and then answers or
// closes it. The open window is also reachable through basGlobales, which outlives any one test,
// so cleanup() looks for leftovers after each. The drawing tests give a Qt reference the same
// settings and demand equal heights and pixels. Slots ending in _data supply the rows for the slot
// they are named after.
class tst_BalloonWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void altHeldFollowsTheLastKey_data();
    void altHeldFollowsTheLastKey();
    void closeHandlerResetsSharedState();
    void reactivationRedrawsAndRefocuses();
    void nextRequestGetsAFreshWindow();
    void closedWindowsAreReleasedWithinOneHandler_data();
    void closedWindowsAreReleasedWithinOneHandler();
    void hiddenWindowDoesNotFollow();
    void wrappedTextIsQLabelsOwn_data();
    void wrappedTextIsQLabelsOwn();
    void wrappedTextFollowsItsSettings();
    void longTextIsWholeOnceItHasPainted();
    void keptTextBoxPanelIsTheStylesOwn_data();
    void keptTextBoxPanelIsTheStylesOwn();
};

// Qt Test calls this before every test function and, for a data-driven one, before every row.
void tst_BalloonWindow::init()
{
    WispletTest::failOnStrayWarnings();
}

// Runs even after a failed test, so a window left behind is reported against the row that left it
// and not against a later one.
void tst_BalloonWindow::cleanup()
{
    WispletTest::verifyNothingLeft();
}

// Alt counts as held only when it is the sole modifier: adding Shift or Ctrl makes the expected
// answer false although Alt is down.
void tst_BalloonWindow::altHeldFollowsTheLastKey_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("held");
    QTest::newRow("Alt alone") << int(Qt::AltModifier) << true;
    QTest::newRow("Alt and Shift") << int(Qt::AltModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl and Alt") << int(Qt::AltModifier | Qt::ControlModifier) << false;
    QTest::newRow("no modifier") << int(Qt::NoModifier) << false;
}

void tst_BalloonWindow::altHeldFollowsTheLastKey()
{
    QFETCH(int, modifiers);
    QFETCH(bool, held);
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        auto *window = static_cast<frmBalloon *>(w);
        auto *box = window->txtInput();
        // Focus arrives through the event loop after the window shows, so wait for it before
        // sending keys to the box.
        QTRY_VERIFY(box->hasFocus());
        // The window sees the key before the text box does (key preview).
        QTest::keyPress(box, Qt::Key_Z, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window->altHeld(), held);
        QTest::keyRelease(box, Qt::Key_Z, Qt::KeyboardModifiers(modifiers));
        // The release event carries the same modifiers as the press. In the "Alt alone" row Alt is
        // therefore still set here, and the state must drop because a key went up, not because the
        // modifiers changed.
        QVERIFY(!window->altHeld());
        window->OnButtonClick(1);
    });
    balloon.InputBalloon(QStringLiteral("Keys"));
    // The result of InputBalloon is not looked at, so this is what catches a call that returned
    // without the callback having run.
    QVERIFY(answer.done());
}

void tst_BalloonWindow::closeHandlerResetsSharedState()
{
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    balloon.setMoveStyle(wpMoveFollowing);
    // Declared outside the callback so that this reference outlives the balloon call and the
    // closed window can still be read after it.
    std::shared_ptr<frmBalloon> held;
    WhenVisible answer(MessageWindow, [&](QWidget *) {
        held = basGlobales.windows.ensure<frmBalloon>();
        QVERIFY(held->positionTimer()->isActive());
        // The spy must exist before the first close() to count it. The second close() finds the
        // window already closed and must not emit again, hence exactly one signal.
        QSignalSpy closed(held.get(), &LifecycleWindow::closed);
        // Closed by something other than a button (a hide method, a teardown).
        held->close();
        held->close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!held->isVisible());
        QVERIFY(!held->positionTimer()->isActive());
        // The shared state has to be reset by the time close() returns, while MsgBalloon is still
        // on the stack, not at some later turn of the event loop.
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
        QVERIFY(!basGlobales.windows.find(wpMsgBalloonVisible));
    });
    // With no button pressed the call returns 0, and pbButtonPressed below stays false to match.
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("closing")), 0);
    // The caller's own reference still reads the closed window.
    QVERIFY(held);
    QVERIFY(!held->pbButtonPressed);
    QVERIFY(!held->isOpen());
}

void tst_BalloonWindow::reactivationRedrawsAndRefocuses()
{
    QWidget host;
    auto *field = new QLineEdit(&host);
    host.show();
    // The host must really be active first, or the switches between the two windows below would
    // prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        QTRY_VERIFY(button(w, 0)->hasFocus());
        // The user goes to the host, then comes back to the balloon.
        host.activateWindow();
        QTRY_VERIFY(host.isActiveWindow());
        field->setFocus();
        // Moves the balloon's focus off its first button while the window is inactive. Qt by
        // itself would give focus back to button 1 on activation, so finding it on button 0 shows
        // that the balloon sets it anew.
        button(w, 1)->setFocus();
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        QTRY_VERIFY(button(w, 0)->hasFocus());
        static_cast<frmBalloon *>(w)->OnButtonClick(1);
    });
    // Button index 1 of a wpYesNo balloon is No, so this also shows that the balloon still answers
    // correctly after losing and regaining activation.
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("Back again"), wpYesNo), std::int32_t(wpNo));
}

void tst_BalloonWindow::nextRequestGetsAFreshWindow()
{
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    // A QPointer does not keep the window alive and turns null when it is destroyed, so it can
    // watch the release without delaying it.
    QPointer<frmBalloon> first;
    WhenVisible input(MessageWindow, [&](QWidget *w) {
        first = static_cast<frmBalloon *>(w);
        QVERIFY(first->pbInput);
        first->OnButtonClick(0);
    });
    balloon.InputBalloon(QStringLiteral("first"));
    QTRY_VERIFY(!first);   // released once nobody holds it

    WhenVisible message(MessageWindow, [](QWidget *w) {
        auto *window = static_cast<frmBalloon *>(w);
        // Neither the input mode nor the pressed button of the first request may carry over into
        // this one.
        QVERIFY(!window->pbInput);
        QVERIFY(!window->pbButtonPressed);
        QVERIFY(!window->txtInput()->isVisible());
        window->OnButtonClick(0);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("second")), std::int32_t(wpOK));
}

void tst_BalloonWindow::closedWindowsAreReleasedWithinOneHandler_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("modal") << int(wpModal);
    QTest::newRow("non-full-modal") << int(wpNoFullModal);
}

// A host that shows many balloons from one handler never returns to its
// event loop meanwhile: a closed window must not wait for that loop to go.
void tst_BalloonWindow::closedWindowsAreReleasedWithinOneHandler()
{
    QFETCH(int, style);
    constexpr int Balloons = 40;
    Balloon balloon;
    balloon.setStyle(style);
    // Counts by object name over all widgets, hidden ones included, so a window that is closed but
    // not yet destroyed still counts.
    const auto liveWindows = [] {
        const QWidgetList widgets = QApplication::allWidgets();
        return int(std::count_if(widgets.cbegin(), widgets.cend(),
                                 [](const QWidget *w) { return w->objectName() == MessageWindow; }));
    };
    int mostAlive = 0;
    QTimer answerer;
    // The handler below never returns to the outer loop between balloons, so this timer is served
    // by the loop each balloon call runs while it waits.
    answerer.setInterval(1);
    connect(&answerer, &QTimer::timeout, [&] {
        if (QWidget *w = WispletTest::visibleTopLevel(MessageWindow)) {
            // Sampled while a balloon is up and before it is answered, so a predecessor that was
            // not released is counted along with it.
            mostAlive = std::max(mostAlive, liveWindows());
            QTest::mouseClick(button(w, 0), Qt::LeftButton);
        }
    });
    answerer.start();
    int answered = 0;
    // -1 means the handler has not finished. QTRY_COMPARE below therefore cannot take "not run
    // yet" for "none left".
    int aliveAfter = -1;
    // Running the calls inside a timer handler keeps control away from the loop that QTRY_COMPARE
    // spins. aliveAfter is read before the handler returns, so a window whose deletion waited for
    // that loop would still be counted.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < Balloons; ++i)
            answered += balloon.MsgBalloon(QStringLiteral("Next?")) == wpOK;
        aliveAfter = liveWindows();
    });
    QTRY_COMPARE(aliveAfter, 0);
    QCOMPARE(answered, Balloons);
    // If closed windows lingered until the handler ended, the sample at the last balloon would
    // read 40. Exactly 1 means each was gone before the next one showed.
    QCOMPARE(mostAlive, 1);
}

void tst_BalloonWindow::hiddenWindowDoesNotFollow()
{
    WispletTest::MessageRecorder boxes;
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    balloon.setMoveStyle(wpMoveFollowing);
    // Has no parent, because the callback deletes it in the middle of the balloon call to play a
    // character that vanishes.
    auto *character = new QWidget;
    character->setGeometry(300, 400, 96, 112);
    character->show();
    WhenVisible answer(MessageWindow, [character](QWidget *w) {
        auto *window = static_cast<frmBalloon *>(w);
        QTimer *timer = window->positionTimer();
        window->hide();
        QVERIFY(!timer->isActive());
        window->show();
        QVERIFY(timer->isActive());
        // Once the character is gone the following ends for good, shown or not.
        delete character;
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), WispletTest::FollowNoticedWithinMs);
        // Showing the window restarted the timer a few lines up; with the character gone, the same
        // hide and show must leave it stopped.
        window->hide();
        window->show();
        QVERIFY(!timer->isActive());
        window->OnButtonClick(0);
    });
    QCOMPARE(balloon.MsgBalloon(QStringLiteral("rest"), wpOKOnly, QString(),
                                std::make_shared<WidgetCharacter>(character)),
             std::int32_t(wpOK));
    QVERIFY(answer.done());
    // One message only: the following stops at the first failure instead of reporting again at
    // each tick. The balloon itself stays usable and still returns wpOK.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.at(0).startsWith(QStringLiteral("Error [ControlarPosicion()]: 91 ")));
}

namespace {
// What QLabel itself makes of the same text: the balloons' labels must measure and paint alike.
QLabel *plainWrappingLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    // QLabel's default, AutoText, would render text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// Both labels measured at \a width, then painted at that width and the measured height.
void compareWithQLabel(QLabel *balloonLabel, QLabel *qLabel, int width)
{
    // The reference's height sizes both labels, so the two pictures have equal dimensions and
    // differ only where the painting does.
    const int height = qLabel->heightForWidth(width);
    QCOMPARE(balloonLabel->heightForWidth(width), height);
    balloonLabel->resize(width, height);
    qLabel->resize(width, height);
    QCOMPARE(balloonLabel->grab().toImage(), qLabel->grab().toImage());
}
} // namespace

void tst_BalloonWindow::wrappedTextIsQLabelsOwn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("withBuddy");
    const QString prose = QStringLiteral("Save the changes to the document before closing? They are lost otherwise.");
    QTest::newRow("one line") << QStringLiteral("Save the file?") << 200 << false;
    QTest::newRow("wrapping prose") << prose << 120 << false;
    QTest::newRow("word wider than the label") << QStringLiteral("Incomprehensibilities abound") << 40 << false;
    QTest::newRow("line breaks") << QStringLiteral("First\nsecond\r\n\nfourth") << 200 << false;
    // QLabel reads & as an access key mark only when it has a buddy. With one, this text shows as
    // "Name of the & file" with the N as key; without one, in the next row, every ampersand is
    // shown as typed.
    QTest::newRow("access key with a buddy") << QStringLiteral("&Name of the && file") << 200 << true;
    QTest::newRow("ampersands without a buddy") << QStringLiteral("&Name of the && file") << 200 << false;
    QTest::newRow("trailing ampersand with a buddy") << QStringLiteral("Ends with &") << 200 << true;
    QTest::newRow("empty") << QString() << 200 << false;
    // Long enough to be laid out in segments: each line as the whole text's.
    QTest::newRow("pages: line breaks and tabs") << (prose + QStringLiteral("\tTabbed,\n")).repeated(250) << 150 << false;
    // The doubled ampersand is an escaped one, so the text needs & processing although it holds no
    // access key.
    QTest::newRow("pages: a buddy, no access key") << (prose + QStringLiteral(" && more,\n")).repeated(250) << 150 << true;
    QTest::newRow("pages: a word longer than a segment") << (prose + QStringLiteral(" x").repeated(10) + QString(9000, u'x') + QLatin1Char(' ') + prose.repeated(80)) << 120 << false;
    // The repeated piece is 16 characters long, its line break included, 9600 in all. A segment
    // whose length is a multiple of 16 thus ends right after a line break.
    QTest::newRow("pages: a line break at a segment's end") << QStringLiteral("abcdefghij klmn\n").repeated(600) << 60 << false;
    QTest::newRow("pages: right-to-left words among them") << (prose + QStringLiteral(" \u05E9\u05DC\u05D5\u05DD 42 ")).repeated(250) << 150 << false;
    // A number's direction comes from the words before it, on the line above.
    QTest::newRow("pages: numbers after right-to-left words") << (QStringLiteral("Pages ") + QStringLiteral("42 \u05E9\u05DC\u05D5\u05DD ").repeated(1500)) << 150 << false;
}

void tst_BalloonWindow::wrappedTextIsQLabelsOwn()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, withBuddy);
    QWidget parent;
    QWidget buddy(&parent);
    QLabel *balloonLabel = TextLabels::make(&parent, QStringLiteral("lblMsg"));
    QLabel *qLabel = plainWrappingLabel(&parent);
    // Both labels get the same text and buddy, so any difference comes from how they lay out and
    // paint.
    for (QLabel *label : {balloonLabel, qLabel}) {
        label->setText(text);
        if (withBuddy)
            label->setBuddy(&buddy);
    }
    compareWithQLabel(balloonLabel, qLabel, width);
}

// The layout kept for a width gives way to a new text, font, buddy or width.
void tst_BalloonWindow::wrappedTextFollowsItsSettings()
{
    QWidget parent;
    QWidget buddy(&parent);
    QLabel *balloonLabel = TextLabels::make(&parent, QStringLiteral("lblMsg"));
    QLabel *qLabel = plainWrappingLabel(&parent);
    // Applies each change to both labels, so the reference stays in step and a layout kept from
    // before the change shows up as a mismatch.
    const auto both = [&](const std::function<void(QLabel *)> &change) {
        change(balloonLabel);
        change(qLabel);
    };
    both([](QLabel *l) { l->setText(QStringLiteral("Save the &changes to the document?")); });
    compareWithQLabel(balloonLabel, qLabel, 150);
    // Only the text changes; the width stays 150, so a layout looked up by width alone would still
    // show the shorter text.
    both([](QLabel *l) { l->setText(QStringLiteral("Save the &changes to the document before closing it?")); });
    compareWithQLabel(balloonLabel, qLabel, 150);
    both([](QLabel *l) {
        QFont larger = l->font();
        larger.setPointSize(larger.pointSize() * 2);
        l->setFont(larger);
    });
    compareWithQLabel(balloonLabel, qLabel, 150);
    // With a buddy the & in the unchanged text turns from a visible character into an access key
    // mark, which alters the line's width as well as its look.
    both([&](QLabel *l) { l->setBuddy(&buddy); });
    compareWithQLabel(balloonLabel, qLabel, 150);
    compareWithQLabel(balloonLabel, qLabel, 90);
    // A text of pages keeps its shaping and breaks its lines again at a new width.
    both([](QLabel *l) { l->setText(QStringLiteral("Save the &changes before closing? ").repeated(130)); });
    compareWithQLabel(balloonLabel, qLabel, 150);
    compareWithQLabel(balloonLabel, qLabel, 90);
}

// A text taller than a window ever measures is broken only that far at
// first, its height past it estimated; once it has painted, it is broken
// to its end, and stands at its exact height with its last lines as Qt's.
void tst_BalloonWindow::longTextIsWholeOnceItHasPainted()
{
    // 54 characters repeated 8000 times, 432000 in all.
    const QString text = QStringLiteral("Save the changes to the document before closing them? ").repeated(8000);
    QWidget window;
    window.resize(240, 320);
    QLabel *label = TextLabels::make(&window, QStringLiteral("lblMsg"));
    TextLabels::setText(label, text);
    QScrollArea *scroll = nullptr;
    ContentScroll::placeText(&window, scroll, label, QRect(10, 10, 220, 300), true);
    QLabel *reference = plainWrappingLabel(&window);
    reference->setText(text);
    const int exact = reference->heightForWidth(label->width());
    // Makes sure the text is tall enough to test the estimate: more than 4 * 32767 = 131068
    // pixels. With a shorter text the test could pass without any height having been estimated.
    QVERIFY2(exact > 4 * std::numeric_limits<std::int16_t>::max(), qPrintable(QString::number(exact)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The label reaches its exact height only some time after the window is exposed, so this has
    // to be waited for.
    QTRY_COMPARE(label->height(), exact);
    QCOMPARE(label->heightForWidth(label->width()), exact);
    // The scroll range must follow the corrected height, or the last lines could not be scrolled
    // into view.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), exact - scroll->viewport()->height());
    reference->resize(label->size());
    // Only the bottom 200 pixel rows are rendered: they lie in the part first estimated, and a
    // picture of the whole label would be over 131068 pixels high.
    const QRect lastLines(0, exact - 200, label->width(), 200);
    QCOMPARE(label->grab(lastLines).toImage(), reference->grab(lastLines).toImage());
}

namespace {
// A text box's panel drawn by \a style over the balloon's background.
QImage panelOf(const QStyle *style, const QStyleOptionFrame &option)
{
    // Leaves two pixels around the panel on every side, so a 200 x 24 panel gives a 204 x 28
    // picture. Anything drawn just outside the panel's rectangle then shows in the comparison.
    QImage image(option.rect.size() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 225));
    QPainter painter(&image);
    QStyleOptionFrame at = option;
    at.rect.moveTopLeft(QPoint(2, 2));
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &at, &painter);
    return image;
}
} // namespace

void tst_BalloonWindow::keptTextBoxPanelIsTheStylesOwn_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QSize>("size");
    // The other rows each depart from "resting" in one respect: state, base colour or size.
    const int enabled = int(QStyle::State_Enabled | QStyle::State_Sunken);
    QTest::newRow("resting") << enabled << QColor(Qt::white) << QSize(200, 24);
    QTest::newRow("focused") << (enabled | int(QStyle::State_HasFocus)) << QColor(Qt::white) << QSize(200, 24);
    QTest::newRow("disabled") << int(QStyle::State_Sunken) << QColor(Qt::white) << QSize(200, 24);
    QTest::newRow("coloured") << enabled << QColor(0xC0, 0xFF, 0xFF) << QSize(200, 24);
    QTest::newRow("wider") << enabled << QColor(Qt::white) << QSize(340, 30);
}

// The panel kept as a picture has the pixels the style draws, and a second
// look (the next row's state, colour or size) is drawn afresh, not taken from the first.
void tst_BalloonWindow::keptTextBoxPanelIsTheStylesOwn()
{
    QFETCH(int, state);
    QFETCH(QColor, base);
    QFETCH(QSize, size);
    QLineEdit box;
    LineEditPanelStyle::apply(&box);
    // Without a style of its own on the box, the comparison below would set the application's
    // style against itself and pass whatever happened.
    QVERIFY(box.style() != QApplication::style());
    QStyleOptionFrame option;
    // Must come before the assignments below, since initFrom() overwrites state, rect and palette
    // with the box's own.
    option.initFrom(&box);
    option.state = QStyle::State(state);
    option.rect = QRect(QPoint(0, 0), size);
    // initFrom() leaves the line width at 0, and QCommonStyle draws a line edit's frame only for a
    // width above 0.
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    option.palette.setColor(QPalette::Base, base);
    // Drawn by the application's style directly, so no kept picture can have a part in the
    // expected result.
    const QImage expected = panelOf(QApplication::style(), option);
    // Drawn once to keep, then from the kept picture.
    for (int pass = 0; pass < 2; ++pass)
        QCOMPARE(panelOf(box.style(), option), expected);
}

QTEST_MAIN(tst_BalloonWindow)
#include "tst_balloonwindow.moc"
