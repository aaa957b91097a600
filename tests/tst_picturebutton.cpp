// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "framework/ButtonCaptionLabel.h"
#include "framework/ButtonMetrics.h"
#include "framework/PictureButtonGroup.h"
#include "core/Conversions.h"
#include "host/Units.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Wisplet;

namespace {

const QColor TextColour(170, 0, 85);   // in no face of the strip below

// 67 × 66, three faces of 22 rows, each filled with its own colour and a
// one-pixel border, so that a grab shows which face is up.
QPixmap makeStrip(QSize size = QSize(67, 66))
{
    QPixmap strip(size);
    const int face = size.height() / 3;
    const QColor fills[] = {QColor(255, 255, 225), QColor(240, 250, 200), QColor(220, 235, 190)};
    QPainter p(&strip);
    for (int i = 0; i < 3; ++i) {
        p.fillRect(0, i * face, size.width(), face, fills[i]);
        p.setPen(QColor(128, 135, 128));
        p.drawRect(0, i * face, size.width() - 1, face - 1);
    }
    return strip;
}

// A plain top-level acting as the balloon window, with three buttons laid
// out in a row the way the message window does it.
struct Window {
    explicit Window(int visible = 3)
    {
        widget = std::make_unique<QWidget>();
        widget->resize(320, 120);
        group = new PictureButtonGroup(widget.get(), 3);
        group->resetState();
        group->setStrip(makeStrip());
        group->setCaptionFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        group->setTextColour(TextColour);
        const QString captions[] = {QStringLiteral("&Ok"), QStringLiteral("&Cancel"), QStringLiteral("&Abort")};
        for (int i = 0; i < 3; ++i)
            group->setCaption(i, captions[i]);
        group->setVisibleCount(visible);
        group->sizeButtons();
        for (int i = 0; i < visible; ++i)
            group->moveButton(i, QPoint(20 + i * 90, 20));
    }
    bool show()
    {
        widget->show();
        return QTest::qWaitForWindowActive(widget.get());
    }
    QWidget *box(int i) const { return widget->findChild<QWidget *>(QStringLiteral("pctBoton_%1").arg(i)); }
    QLabel *image(int i) const { return widget->findChild<QLabel *>(QStringLiteral("imgBoton_%1").arg(i)); }
    QLabel *caption(int i) const { return widget->findChild<QLabel *>(QStringLiteral("lblBoton_%1").arg(i)); }

    // The face that shows through box i, read from where its strip sits;
    // -1 when the strip sits between two faces.
    ButtonState face(int i) const
    {
        const int offset = -image(i)->y();
        const int faceHeight = box(i)->height();
        return ButtonState(offset % faceHeight == 0 ? offset / faceHeight : -1);
    }

    std::unique_ptr<QWidget> widget;
    PictureButtonGroup *group;
};

// Mouse input through the window, as the platform delivers it: hit-tested,
// with the implicit grab while a button is held.
class Pointer
{
public:
    // Starts from a corner: the platform drops a move to where the pointer
    // already is, and the last test may have left it over a button.
    explicit Pointer(QWidget *window)
        : m_window(window)
        , m_position(1, window->height() - 2)
    {
        QTest::mouseMove(m_window->windowHandle(), m_position);
    }
    void moveTo(const QWidget *widget, QPoint position)
    {
        m_position = widget->mapTo(m_window, position);
        QTest::mouseMove(m_window->windowHandle(), m_position);
    }
    void press(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(m_window->windowHandle(), button, {}, m_position);
    }
    void release(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(m_window->windowHandle(), button, {}, m_position);
    }

private:
    QWidget *m_window;
    QPoint m_position;
};

bool fifteenTwipsPerPixel()
{
    return Units::twipsPerPixelX() == 15.0 && Units::twipsPerPixelY() == 15.0;
}

} // namespace

class tst_PictureButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void childrenAndNames();
    void sizeButtons_data();
    void sizeButtons();
    void faceSequence_data();
    void faceSequence();
    void insideBoundsIncluded_data();
    void insideBoundsIncluded();
    void movingToNextButtonDrawsFlatOnFirst();
    void drawnFaceIsOneValuePerWindow();
    void keys_data();
    void keys();
    void focusFrame_data();
    void focusFrame();
    void focusFrameSurvivesFaceChange();
    void accessKeys_data();
    void accessKeys();
    void altHeldClickActivatesOnce();
    void releaseTakesCapture();
    void nothingHappensAfterActivation();
    void resetStateAllowsAnotherActivation();
    void leavingTheWindowReleasesCapture();
    void noFilterLeftAfterHide();
    void noFilterLeftAfterDestruction();
    void buttonsAreMadeWhenShown();
    void focusDotsTakeALaterTextColour();
    void captionPaintsAsALabel_data();
    void captionPaintsAsALabel();
};

void tst_PictureButton::init()
{
    WispletTest::failOnStrayWarnings();
    if (!fifteenTwipsPerPixel())
        QSKIP("the expected pixels are for 96 DPI (15 twips per pixel)");
}

void tst_PictureButton::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_PictureButton::childrenAndNames()
{
    Window w(2);
    for (int i = 0; i < 3; ++i) {
        QWidget *box = w.box(i);
        QVERIFY(box);
        QCOMPARE(box, w.group->button(i));
        QCOMPARE(box->parentWidget(), w.widget.get());
        QCOMPARE(w.image(i)->parentWidget(), box);
        QCOMPARE(w.caption(i)->parentWidget(), box);
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(w.caption(i)->buddy(), box);
        // The caption precedes its box in the tab order.
        QCOMPARE(w.caption(i)->nextInFocusChain(), box);
        QCOMPARE(box->isVisibleTo(w.widget.get()), i < 2);
    }
    QCOMPARE(w.box(0)->accessibleName(), QStringLiteral("Ok"));
    QCOMPARE(w.box(1)->accessibleName(), QStringLiteral("Cancel"));

    w.group->setCaption(0, QStringLiteral("Save && &quit"));
    QCOMPARE(w.box(0)->accessibleName(), QStringLiteral("Save & quit"));
    QCOMPARE(w.caption(0)->text(), QStringLiteral("Save && &quit"));
}

void tst_PictureButton::sizeButtons_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("up");

    QTest::newRow("default strip") << QSize(67, 66) << QSize(67, 22) << 330;
    QTest::newRow("strip 90 x 60") << QSize(90, 60) << QSize(90, 20) << 300;
}

void tst_PictureButton::sizeButtons()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, box);
    QFETCH(int, up);

    Window w;
    w.group->setStrip(makeStrip(strip));
    w.group->sizeButtons();
    QCOMPARE(w.group->upOffsetTwips(), up);
    QCOMPARE(w.group->downOffsetTwips(), 2 * up);
    const int lineHeight = QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 8)).height();
    const int top = int(Conversions::roundHalfEven(box.height() / 2.0 - lineHeight / 2.0));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w.box(i)->size(), box);
        QCOMPARE(w.image(i)->pixmap().size(), strip);
        QCOMPARE(w.caption(i)->geometry(), QRect(0, top, box.width(), lineHeight));
        QCOMPARE(w.caption(i)->alignment(), Qt::AlignCenter);
        QCOMPARE(w.group->restingTopTwips(i), top * 15);
        QCOMPARE(w.face(i), ButtonState::Flat);
    }
}

// Steps: "in" (centre of button 0), "out" (below the row), "caption" (on the
// caption), "below" (one pixel under the box, within the caption's height
// from its top), "press"/"release" (left), "rpress"/"rrelease" (right),
// "click" (left press and release sent to the box without a move first).
// Faces: the face of button 0 after each step, F, U or D.
void tst_PictureButton::faceSequence_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("faces");
    QTest::addColumn<int>("activations");

    const auto steps = [](const char *text) { return QString::fromLatin1(text).split(u' '); };
    QTest::newRow("hover and leave")         << steps("in out")                        << QStringLiteral("UF")     << 0;
    QTest::newRow("press, release inside")   << steps("in press release")              << QStringLiteral("UDU")    << 1;
    QTest::newRow("drag out held and back")  << steps("in press out in release")       << QStringLiteral("UDUDU")  << 1;
    QTest::newRow("release outside")         << steps("in press out release out")      << QStringLiteral("UDUUF")  << 0;
    QTest::newRow("right button never Down") << steps("in rpress rrelease")            << QStringLiteral("UUU")    << 1;
    QTest::newRow("right button outside")    << steps("in rpress out rrelease")        << QStringLiteral("UUFF")   << 0;
    QTest::newRow("over the caption")        << steps("caption press release")         << QStringLiteral("UDU")    << 1;
    // Caption moves count at the caption's top + Y: below the box is outside.
    QTest::newRow("caption dragged below")   << steps("caption press below release")   << QStringLiteral("UDUU")   << 0;
    // Not inside at the release (no move yet): the click notification activates.
    QTest::newRow("click without a move")    << steps("click")                         << QStringLiteral("U")      << 1;
}

void tst_PictureButton::faceSequence()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, faces);
    QFETCH(int, activations);
    QCOMPARE(steps.size(), faces.size());

    Window w;
    QVERIFY(w.show());
    QSignalSpy activated(w.group, &PictureButtonGroup::activated);
    Pointer pointer(w.widget.get());
    QWidget *box = w.box(0);
    const int restingTop = w.group->restingTopTwips(0) / 15;

    for (int s = 0; s < int(steps.size()); ++s) {
        const QString &step = steps.at(s);
        // A pixel further right each step: a move to where the pointer is is dropped.
        if (step == u"in")
            pointer.moveTo(box, QPoint(30 + s, 11));
        else if (step == u"out")
            pointer.moveTo(box, QPoint(30 + s, 60));
        else if (step == u"caption")
            pointer.moveTo(w.caption(0), QPoint(30 + s, 2));
        else if (step == u"below")
            pointer.moveTo(box, QPoint(30 + s, box->height() + 1));
        else if (step == u"press")
            pointer.press();
        else if (step == u"release")
            pointer.release();
        else if (step == u"rpress")
            pointer.press(Qt::RightButton);
        else if (step == u"rrelease")
            pointer.release(Qt::RightButton);
        else if (step == u"click")
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 11));
        else
            QFAIL(qPrintable(step));

        const int expected = QStringLiteral("FUD").indexOf(faces.at(s));
        QVERIFY2(w.face(0) == expected,
                 qPrintable(QStringLiteral("after step %1 (%2): face %3").arg(s).arg(step).arg(w.face(0))));
        // The pressed face carries its caption 10 twips right, 20 down: 1 pixel each.
        const QPoint captionAt = expected == ButtonState::Down ? QPoint(1, restingTop + 1) : QPoint(0, restingTop);
        QCOMPARE(w.caption(0)->pos(), captionAt);
    }
    QCOMPARE(activated.size(), activations);
    if (activations)
        QCOMPARE(activated.at(0).at(0).toInt(), 0);
}

void tst_PictureButton::insideBoundsIncluded_data()
{
    QTest::addColumn<QPoint>("dragTo");   // in button 0's coordinates; the box is 67 × 22
    QTest::addColumn<bool>("inside");

    QTest::newRow("right edge, X = width")   << QPoint(67, 11) << true;
    QTest::newRow("bottom edge, Y = height") << QPoint(30, 22) << true;
    QTest::newRow("bottom-right corner")     << QPoint(67, 22) << true;
    QTest::newRow("top-left corner")         << QPoint(0, 0)   << true;
    QTest::newRow("one past the right edge") << QPoint(68, 11) << false;
    QTest::newRow("one past the bottom")     << QPoint(30, 23) << false;
    QTest::newRow("one left of the box")     << QPoint(-1, 11) << false;
    QTest::newRow("one above the box")       << QPoint(30, -1) << false;
}

// The edge pixels lie outside the widget's rectangle, so only the capture
// (and the implicit grab while held) reports them to the button.
void tst_PictureButton::insideBoundsIncluded()
{
    QFETCH(QPoint, dragTo);
    QFETCH(bool, inside);

    Window w;
    QVERIFY(w.show());
    QSignalSpy activated(w.group, &PictureButtonGroup::activated);
    Pointer pointer(w.widget.get());

    // Hovering: the emulated capture sees the move.
    pointer.moveTo(w.box(0), QPoint(30, 11));
    pointer.moveTo(w.box(0), dragTo);
    QCOMPARE(w.face(0), inside ? ButtonState::Up : ButtonState::Flat);
    QCOMPARE(w.group->hasCapture(), inside);

    // Held: the implicit grab sees it; the release decides. Pressed above the
    // caption, so that the box, not the caption, holds the grab.
    pointer.moveTo(w.box(0), QPoint(30, 2));
    pointer.press();
    pointer.moveTo(w.box(0), dragTo);
    QCOMPARE(w.face(0), inside ? ButtonState::Down : ButtonState::Up);
    pointer.release();
    QCOMPARE(activated.size(), inside ? 1 : 0);
}

void tst_PictureButton::movingToNextButtonDrawsFlatOnFirst()
{
    Window w;
    QVERIFY(w.show());
    Pointer pointer(w.widget.get());

    pointer.moveTo(w.box(0), QPoint(60, 11));
    QCOMPARE(w.face(0), ButtonState::Up);
    // Straight onto the next button: the first sees the pointer leave before
    // the second draws, or the one drawn face per window would keep the
    // second on Flat.
    pointer.moveTo(w.box(1), QPoint(5, 11));
    QCOMPARE(w.face(0), ButtonState::Flat);
    QCOMPARE(w.face(1), ButtonState::Up);
    QCOMPARE(w.group->currentButton(), 1);
    QVERIFY(w.group->hasCapture());

    pointer.moveTo(w.box(2), QPoint(5, 11));
    QCOMPARE(w.face(1), ButtonState::Flat);
    QCOMPARE(w.face(2), ButtonState::Up);
}

void tst_PictureButton::drawnFaceIsOneValuePerWindow()
{
    Window w;
    w.group->pointerMoved(0, QPointF(30, 11), Qt::NoButton);
    QCOMPARE(w.face(0), ButtonState::Up);
    QCOMPARE(w.group->drawnFace(), int(ButtonState::Up));
    // Up was drawn last, so a request for Up on another button draws nothing.
    w.group->pointerMoved(1, QPointF(30, 11), Qt::NoButton);
    QCOMPARE(w.group->currentButton(), 1);
    QCOMPARE(w.face(1), ButtonState::Flat);
    w.group->drawState(ButtonState::Down);
    QCOMPARE(w.face(1), ButtonState::Down);
    QCOMPARE(w.face(0), ButtonState::Up);
}

void tst_PictureButton::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("borderFocus");
    QTest::addColumn<bool>("activates");

    QTest::newRow("Return") << int(Qt::Key_Return) << true << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Return without a frame") << int(Qt::Key_Return) << false << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true << false;
    QTest::newRow("a letter") << int(Qt::Key_O) << true << false;
}

void tst_PictureButton::keys()
{
    QFETCH(int, key);
    QFETCH(bool, borderFocus);
    QFETCH(bool, activates);

    Window w;
    w.group->setBorderFocus(borderFocus);
    QVERIFY(w.show());
    QSignalSpy activated(w.group, &PictureButtonGroup::activated);
    QTest::keyClick(w.widget.get(), Qt::Key_Tab);
    QTRY_COMPARE(w.group->focusedButton(), 1);
    QTest::keyClick(w.box(1), Qt::Key(key));
    QCOMPARE(activated.size(), activates ? 1 : 0);
    if (activates)
        QCOMPARE(activated.at(0).at(0).toInt(), 1);
    QCOMPARE(w.face(1), ButtonState::Flat);   // Space presses nothing
}

void tst_PictureButton::focusFrame_data()
{
    QTest::addColumn<bool>("borderFocus");
    QTest::newRow("BorderFocus on") << true;
    QTest::newRow("BorderFocus off") << false;
}

// Button 1 with and without the focus; the grabs differ exactly at the dots:
//
//   x = 6 8 ... 60 61
//   y=4  . . ... .  .
//   y=6  .          .
//   ...
//   y=18 . . ... .  .
void tst_PictureButton::focusFrame()
{
    QFETCH(bool, borderFocus);

    Window w;
    w.group->setBorderFocus(borderFocus);
    QVERIFY(w.show());
    const QImage unfocused = w.box(1)->grab().toImage();

    QTRY_COMPARE(w.group->focusedButton(), 0);   // activation focuses the first
    QTest::keyClick(w.widget.get(), Qt::Key_Tab);
    QTRY_VERIFY(w.box(1)->hasFocus());
    QCOMPARE(w.group->focusedButton(), 1);
    const QImage focused = w.box(1)->grab().toImage();

    QSet<QPoint> dots;
    if (borderFocus) {
        for (int x = 6; x <= 60; x += 2)
            dots << QPoint(x, 4) << QPoint(x, 18);
        for (int y = 4; y <= 18; y += 2)
            dots << QPoint(6, y) << QPoint(61, y);
    }
    QCOMPARE(focused.size(), unfocused.size());
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QPoint p(x, y);
            if (dots.contains(p))
                QVERIFY2(focused.pixelColor(p) == TextColour, qPrintable(QStringLiteral("no dot at %1,%2").arg(x).arg(y)));
            else
                QVERIFY2(focused.pixel(p) == unfocused.pixel(p), qPrintable(QStringLiteral("stray pixel at %1,%2").arg(x).arg(y)));
        }
    }

    // Focus lost: the frame is wiped from the button it left.
    QTest::keyClick(w.widget.get(), Qt::Key_Tab);
    QTRY_COMPARE(w.group->focusedButton(), 2);
    QCOMPARE(w.box(1)->grab().toImage(), unfocused);
}

void tst_PictureButton::focusFrameSurvivesFaceChange()
{
    Window w;
    QVERIFY(w.show());
    QTRY_COMPARE(w.group->focusedButton(), 0);
    Pointer pointer(w.widget.get());
    pointer.moveTo(w.box(0), QPoint(30, 11));
    pointer.press();
    QCOMPARE(w.face(0), ButtonState::Down);
    const QImage down = w.box(0)->grab().toImage();
    QCOMPARE(down.pixelColor(6, 4), TextColour);
    QCOMPARE(down.pixelColor(61, 18), TextColour);
    QVERIFY(down.pixelColor(7, 4) != TextColour);

    // A face change on another button leaves this frame alone.
    pointer.moveTo(w.box(0), QPoint(30, 60));
    pointer.release();
    pointer.moveTo(w.box(1), QPoint(30, 11));
    QCOMPARE(w.face(1), ButtonState::Up);
    QCOMPARE(w.box(0)->grab().toImage().pixelColor(6, 4), TextColour);
    QVERIFY(w.box(1)->grab().toImage().pixelColor(6, 4) != TextColour);
}

void tst_PictureButton::accessKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("activated");   // -1: none

    QTest::newRow("another button's key") << int(Qt::Key_C) << 1;
    QTest::newRow("the focused button's key") << int(Qt::Key_O) << -1;
    QTest::newRow("a hidden button's key") << int(Qt::Key_A) << -1;
    QTest::newRow("no button's key") << int(Qt::Key_Z) << -1;
}

void tst_PictureButton::accessKeys()
{
    QFETCH(int, key);
    QFETCH(int, activated);

    Window w(2);
    QVERIFY(w.show());
    QTRY_COMPARE(w.group->focusedButton(), 0);
    QSignalSpy spy(w.group, &PictureButtonGroup::activated);
    QTest::keyClick(w.widget.get(), Qt::Key(key), Qt::AltModifier);
    if (activated < 0) {
        QCOMPARE(spy.size(), 0);
        QCOMPARE(w.group->focusedButton(), 0);
    } else {
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), activated);
        QCOMPARE(w.group->focusedButton(), -1);   // left the first, never drawn on the second
    }
}

void tst_PictureButton::altHeldClickActivatesOnce()
{
    Window w;
    bool altHeld = false;
    w.group->setAltHeldProvider([&altHeld] { return altHeld; });
    QVERIFY(w.show());
    QTRY_COMPARE(w.group->focusedButton(), 0);
    QSignalSpy activated(w.group, &PictureButtonGroup::activated);

    // The focus arriving with Alt held is the press; the press itself, the
    // release inside and the click that follow report the same gesture.
    altHeld = true;
    Pointer pointer(w.widget.get());
    pointer.moveTo(w.box(2), QPoint(30, 11));
    pointer.press();
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 2);
    QCOMPARE(w.face(2), ButtonState::Up);
    pointer.release();
    QCOMPARE(activated.size(), 1);
}

// A press and release that no move announced (inside is still false): the
// release takes the capture, so the next move outside draws Flat.
void tst_PictureButton::releaseTakesCapture()
{
    Window w;
    QVERIFY(w.show());
    QSignalSpy activated(w.group, &PictureButtonGroup::activated);
    QTest::mousePress(w.box(0), Qt::LeftButton, {}, QPoint(30, 11));
    QCOMPARE(w.face(0), ButtonState::Down);
    QTest::mouseRelease(w.box(0), Qt::LeftButton, {}, QPoint(30, 60));
    QCOMPARE(w.face(0), ButtonState::Up);
    QVERIFY(w.group->hasCapture());
    QCOMPARE(activated.size(), 0);

    Pointer pointer(w.widget.get());
    pointer.moveTo(w.box(0), QPoint(30, 61));
    QCOMPARE(w.face(0), ButtonState::Flat);
    QVERIFY(!w.group->hasCapture());
}

void tst_PictureButton::nothingHappensAfterActivation()
{
    Window w;
    QVERIFY(w.show());
    QSignalSpy activated(w.group, &PictureButtonGroup::activated);
    Pointer pointer(w.widget.get());
    pointer.moveTo(w.box(1), QPoint(30, 11));
    pointer.press();
    pointer.release();
    QCOMPARE(activated.size(), 1);
    QVERIFY(w.group->isActivated());
    QVERIFY(!w.group->hasCapture());

    const QImage after = w.box(1)->grab().toImage();
    pointer.moveTo(w.box(1), QPoint(30, 60));
    pointer.moveTo(w.box(0), QPoint(30, 11));
    pointer.press();
    pointer.release();
    QTest::keyClick(w.box(1), Qt::Key_Return);
    QTest::keyClick(w.widget.get(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(w.face(0), ButtonState::Flat);
    QCOMPARE(w.box(1)->grab().toImage(), after);
}

void tst_PictureButton::resetStateAllowsAnotherActivation()
{
    Window w;
    QVERIFY(w.show());
    QSignalSpy activated(w.group, &PictureButtonGroup::activated);
    Pointer pointer(w.widget.get());
    pointer.moveTo(w.box(1), QPoint(30, 11));
    pointer.press();
    QCOMPARE(w.face(1), ButtonState::Down);
    pointer.release();
    QCOMPARE(activated.size(), 1);

    w.group->resetState();
    QCOMPARE(w.group->focusedButton(), -1);
    QCOMPARE(w.group->drawnFace(), -1);
    QCOMPARE(w.face(1), ButtonState::Flat);
    QCOMPARE(w.caption(1)->pos().x(), 0);

    pointer.moveTo(w.box(1), QPoint(31, 11));
    QCOMPARE(w.face(1), ButtonState::Up);
    pointer.press();
    pointer.release();
    QCOMPARE(activated.size(), 2);
}

void tst_PictureButton::leavingTheWindowReleasesCapture()
{
    Window w;
    QVERIFY(w.show());
    Pointer pointer(w.widget.get());
    pointer.moveTo(w.box(0), QPoint(30, 11));
    QVERIFY(w.group->hasCapture());

    // The pointer goes where the application sees no more moves.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.widget.get(), &leave);
    QCOMPARE(w.face(0), ButtonState::Flat);
    QVERIFY(!w.group->hasCapture());
}

// A dangling application filter would keep replaying moves to the buttons:
// a move over another window would draw Flat on the hidden one.
void tst_PictureButton::noFilterLeftAfterHide()
{
    Window w;
    QVERIFY(w.show());
    Pointer pointer(w.widget.get());
    pointer.moveTo(w.box(0), QPoint(30, 11));
    QVERIFY(w.group->hasCapture());

    w.widget->hide();
    QVERIFY(!w.group->hasCapture());

    QWidget other;
    other.setMouseTracking(true);
    other.resize(50, 50);
    QTest::mouseMove(&other, QPoint(10, 10));
    QCOMPARE(w.face(0), ButtonState::Up);
    QCOMPARE(w.group->drawnFace(), int(ButtonState::Up));
}

void tst_PictureButton::noFilterLeftAfterDestruction()
{
    auto w = std::make_unique<Window>();
    QVERIFY(w->show());
    Pointer pointer(w->widget.get());
    pointer.moveTo(w->box(0), QPoint(30, 11));
    QVERIFY(w->group->hasCapture());

    // Rebuilding: the group goes while captured, its buttons with it, and
    // the new group takes the same names.
    delete w->group;
    QVERIFY(!w->box(0));
    pointer.moveTo(w->widget.get(), QPoint(300, 100));
    w->group = new PictureButtonGroup(w->widget.get(), 1);
    w->group->setStrip(makeStrip());
    w->group->setVisibleCount(1);
    QCOMPARE(w->widget->findChildren<QWidget *>(QStringLiteral("pctBoton_0")).size(), 1);
    w->group->sizeButtons();
    w->group->moveButton(0, QPoint(20, 20));
    pointer.moveTo(w->box(0), QPoint(30, 12));
    QCOMPARE(w->face(0), ButtonState::Up);
    QVERIFY(w->group->hasCapture());

    // The window goes while captured: moves elsewhere find no filter of it.
    w.reset();
    QWidget other;
    other.setMouseTracking(true);
    other.resize(50, 50);
    QTest::mouseMove(&other, QPoint(10, 10));
    QTest::mouseMove(&other, QPoint(20, 20));
}

// A window pays for the buttons it shows; one shown later looks like the
// others: the group's current strip, caption font and text colour.
void tst_PictureButton::buttonsAreMadeWhenShown()
{
    QWidget widget;
    widget.resize(320, 120);
    auto *group = new PictureButtonGroup(&widget, 4);
    const QFont font(QStringLiteral("DejaVu Sans"), 11);
    group->setStrip(makeStrip());
    group->setCaptionFont(font);
    group->setTextColour(TextColour);
    group->setVisibleCount(2);
    QCOMPARE(group->builtCount(), 2);
    QVERIFY(!widget.findChild<QWidget *>(QStringLiteral("pctBoton_2")));

    const QColor later(160, 30, 40);
    const QPixmap strip = makeStrip(QSize(90, 60));
    group->setStrip(strip);
    group->setTextColour(later);
    group->setVisibleCount(3);
    group->sizeButtons();
    QCOMPARE(group->builtCount(), 3);
    QVERIFY(!widget.findChild<QWidget *>(QStringLiteral("pctBoton_3")));
    for (int i = 0; i < 3; ++i) {
        auto *caption = widget.findChild<QLabel *>(QStringLiteral("lblBoton_%1").arg(i));
        QVERIFY(caption);
        QCOMPARE(group->image(i)->pixmap().cacheKey(), strip.cacheKey());
        QCOMPARE(caption->font(), font);
        QCOMPARE(caption->palette().color(QPalette::WindowText), later);
        QVERIFY(group->button(i)->isVisibleTo(&widget));
    }
}

// The dots are placed when the buttons are sized; a colour set afterwards
// still reaches them.
void tst_PictureButton::focusDotsTakeALaterTextColour()
{
    Window w;
    const QColor later(160, 30, 40);
    w.group->setTextColour(later);
    QVERIFY(w.show());
    QTRY_COMPARE(w.group->focusedButton(), 0);
    const QImage focused = w.box(0)->grab().toImage();
    QCOMPARE(focused.pixelColor(6, 4), later);
    QCOMPARE(focused.pixelColor(61, 18), later);
}

void tst_PictureButton::captionPaintsAsALabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("buddy");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("width");
    QTest::newRow("plain") << QStringLiteral("Yes") << true << false << 67;
    QTest::newRow("access key") << QStringLiteral("&Cancel") << true << false << 67;
    QTest::newRow("access key, bold") << QStringLiteral("&Cancel") << true << true << 67;
    QTest::newRow("\"&\" without a buddy") << QStringLiteral("&No") << false << false << 67;
    QTest::newRow("\"&&\"") << QStringLiteral("Save && close") << true << false << 90;
    QTest::newRow("trailing spaces") << QStringLiteral("OK   ") << true << false << 67;
    QTest::newRow("odd width") << QStringLiteral("Retry") << true << false << 66;
    QTest::newRow("wider than the box") << QStringLiteral("A caption far wider than its box") << true << false << 67;
    QTest::newRow("two lines") << QStringLiteral("Two\nlines") << true << false << 67;
}

// The caption draws its kept layout exactly as a label of its settings
// paints, also after its text and font changed since its last paint and
// when another caption of its text in another font was painted before.
void tst_PictureButton::captionPaintsAsALabel()
{
    QFETCH(QString, text);
    QFETCH(bool, buddy);
    QFETCH(bool, bold);
    QFETCH(int, width);
    QWidget holder;
    QWidget target(&holder);
    ButtonCaptionLabel caption(nullptr, 0, &holder);
    QLabel label(&holder);
    QFont font = holder.font();
    QPalette palette = caption.palette();
    palette.setColor(QPalette::WindowText, TextColour);
    for (QLabel *l : {static_cast<QLabel *>(&caption), &label}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setPalette(palette);
        l->setBuddy(&target);
        l->setGeometry(0, 0, width, l->fontMetrics().height());
    }
    caption.setText(QStringLiteral("&Earlier"));
    caption.grab();   // laid out for the earlier text and font
    ButtonCaptionLabel other(nullptr, 1, &holder);
    other.setTextFormat(Qt::PlainText);
    other.setAlignment(Qt::AlignCenter);
    other.setGeometry(caption.geometry());
    QFont otherFont = font;
    otherFont.setBold(!bold);
    otherFont.setPointSize(font.pointSize() + 2);
    other.setFont(otherFont);
    other.setBuddy(buddy ? &target : nullptr);
    other.setText(text);
    other.grab();   // its layout is kept for the same text in the other font

    font.setBold(bold);
    for (QLabel *l : {static_cast<QLabel *>(&caption), &label}) {
        l->setFont(font);
        l->setBuddy(buddy ? &target : nullptr);
        l->setText(text);
    }
    QCOMPARE(caption.grab().toImage(), label.grab().toImage());
}

QTEST_MAIN(tst_PictureButton)
#include "tst_picturebutton.moc"
