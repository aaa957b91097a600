/*
 * Drives a set of picture buttons: widget events go in; faces, a focus frame and at most one
 * activation per reset come out. ButtonBox and ButtonCaption forward their events to the state
 * machine, which draws through the group's overrides showFace() and showFocus() and asks control()
 * and area() for the geometry. One machine serves the whole set, so the drawn face, the held
 * button and the capture are shared, and m_current names the button being drawn. After an
 * activation the machine ignores input until resetState(). Strip, font and visible count must be
 * set before sizeButtons(), which works out the sizes and offsets that showFace() uses.
 */
#include "framework/PictureButton.h"

#include "framework/ButtonMetrics.h"
#include "core/Conversions.h"
#include "host/Units.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace Wisplet {

using namespace ButtonMetrics;

// ---------------------------------------------------------------------------
// The state machine

ButtonStateMachine::ButtonStateMachine(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

// releaseCapture() uses only the machine's own members, so it still works here, after the derived
// group has been destroyed.
ButtonStateMachine::~ButtonStateMachine()
{
    releaseCapture();
}

void ButtonStateMachine::setAltHeldProvider(std::function<bool()> altHeld)
{
    // May be empty; focusGained() tests it before calling.
    m_altHeld = std::move(altHeld);
}

// Makes the machine usable again after an activation. A drawn face of -1 equals no real face, so
// the next drawState() draws whatever it is given. The hook comes last so that the derived class
// sees the fields already reset.
void ButtonStateMachine::resetState()
{
    releaseCapture();
    m_current = 0;
    m_focused = -1;
    m_drawnFace = -1;
    m_leftHeld = false;
    m_inside = false;
    m_activated = false;
    stateWasReset();
}

void ButtonStateMachine::drawState(int face)
{
    // Moves arrive in great number; only a change of face reaches the widgets.
    if (m_activated || face == m_drawnFace)
        return;
    showFace(m_current, face);
    m_drawnFace = face;
    // The face change repainted the button; the frame goes back on top.
    if (m_focused != -1)
        showFocus(m_focused, true);
}

void ButtonStateMachine::drawFocusOfFocused()
{
    if (!m_activated && m_focused != -1)
        showFocus(m_focused, true);
}

// Three cases follow: inside, outside with the left button held, and outside with it up. Both
// edges count as inside: for an area of 40 by 20, (40, 20) is inside and (40.5, 5) is not.
void ButtonStateMachine::pointerMoved(int index, QPointF position, Qt::MouseButtons buttons)
{
    if (m_activated)
        return;
    // Set before any drawing, because drawState() draws the face on m_current.
    m_current = index;
    const QSizeF size = area(index);
    m_inside = position.x() >= 0 && position.x() <= size.width()
            && position.y() >= 0 && position.y() <= size.height();
    m_leftHeld = buttons.testFlag(Qt::LeftButton);
    if (m_inside) {
        drawState(m_leftHeld ? FaceDown : FaceUp);
        if (!m_captured)
            capture(index);
    } else if (m_leftHeld) {
        // The button pops up but the capture stays, so coming back inside with the button still
        // held draws Down again.
        drawState(FaceUp);
    } else {
        drawState(FaceFlat);
        if (m_captured)
            releaseCapture();
    }
}

// The index goes unused: the face is drawn on m_current, the button of the last pointerMoved().
void ButtonStateMachine::pressed(int, Qt::MouseButton button)
{
    if (m_activated || button != Qt::LeftButton)
        return;
    m_leftHeld = true;
    drawState(FaceDown);
}

void ButtonStateMachine::released(int index, Qt::MouseButton button)
{
    if (m_activated)
        return;
    if (button == Qt::LeftButton) {
        m_leftHeld = false;
        drawState(FaceUp);
    }
    // Taken again so that the next move outside draws Flat and lets go.
    capture(index);
    // This normally comes before the widget's clicked() call, which then finds m_activated set and
    // does nothing. clicked() still activates when no move had marked the pointer as inside.
    if (m_inside)
        activate(index);
}

void ButtonStateMachine::clicked(int index)
{
    if (!m_activated)
        activate(index);
}

void ButtonStateMachine::focusGained(int index, Qt::FocusReason reason)
{
    if (m_activated)
        return;
    // An access key moves the focus through the caption's buddy before any
    // key handler of the window sees the letter; that focus change is the press.
    if (reason == Qt::ShortcutFocusReason || (m_altHeld && m_altHeld())) {
        // Leaves m_focused and the frame alone: the receiver may have destroyed this object, so
        // nothing may follow.
        activate(index);
        return;
    }
    m_focused = index;
    showFocus(index, true);
}

void ButtonStateMachine::focusLost(int index)
{
    if (m_activated)
        return;
    showFocus(index, false);
    // The frame may stand on another button than the one reporting the loss; both are cleared.
    if (m_focused != -1 && m_focused != index)
        showFocus(m_focused, false);
    m_focused = -1;
}

// True means that the button was activated and the caller must not touch its widget again; false
// leaves the key to the default handling.
bool ButtonStateMachine::keyPressed(int index, int key)
{
    if (m_activated || index != m_focused || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    activate(index);
    return true;
}

// Tells the event filter which widgets already call pointerMoved() from their own handlers: the
// control and its descendants. Replaying those moves as well would report each one twice.
bool ButtonStateMachine::reportsOwnMoves(int index, const QWidget *widget) const
{
    const QWidget *own = control(index);
    return own && (own == widget || own->isAncestorOf(widget));
}

void ButtonStateMachine::capture(int index)
{
    m_captured = true;
    m_captureTarget = index;
    // A repeated capture only changes the target; the filter is installed once, as m_filtering
    // records.
    if (!m_filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filtering = true;
    }
}

// Also called from within eventFilter(); Qt lets a filter remove itself while it runs.
void ButtonStateMachine::releaseCapture()
{
    m_captured = false;
    m_captureTarget = -1;
    if (m_filtering) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        m_filtering = false;
    }
}

void ButtonStateMachine::activate(int index)
{
    // Set before the signal, so that focus or pointer events caused by the receiver are ignored.
    // The capture is released first too, since the object may not outlive the signal.
    m_activated = true;
    releaseCapture();
    Q_EMIT activated(index);
    // The receiver may have closed the window: touch nothing after this.
}

// Installed on the application only while captured. No pointer is grabbed:
// the moves that reach any widget of the application are replayed to the
// capture target in its own coordinates, which is all the capture was for:
// noticing that the pointer left the button.
bool ButtonStateMachine::eventFilter(QObject *watched, QEvent *event)
{
    // The application also delivers mouse events to window objects that are not widgets; those
    // must not reach the cast below.
    if (!m_captured || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *target = control(m_captureTarget);
    if (!target || !m_window) {
        releaseCapture();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!reportsOwnMoves(m_captureTarget, widget)) {
            const auto *move = static_cast<QMouseEvent *>(event);
            pointerMoved(m_captureTarget, target->mapFromGlobal(move->globalPosition()), move->buttons());
        }
        break;
    // The point (-1, -1) fails the test for inside at any size. With the left button held the
    // capture goes on; otherwise Flat is drawn and it ends.
    case QEvent::Leave:
        // The pointer went where no widget of ours reports it: outside.
        if (widget == m_window->window())
            pointerMoved(m_captureTarget, QPointF(-1, -1), QGuiApplication::mouseButtons());
        break;
    // A hidden button gets no move that could end the capture, so it ends here.
    case QEvent::Hide:
        if (widget == m_window || widget == m_window->window() || widget == target)
            releaseCapture();
        break;
    default:
        break;
    }
    // The event still goes to its own widget. When the pointer passes from one button straight to
    // the next, the filter first draws the old one Flat and lets go; then the new one reports the
    // same move and is drawn Up.
    return false;
}

// ---------------------------------------------------------------------------
// The widgets of one picture button

namespace {

// "&" marks the access key, "&&" is one "&".
QString withoutAccessMarks(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    // At a mark the index steps on and the character after it is kept: "R&&D" gives "R&D", "&Save"
    // gives "Save". A lone mark at the end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        plain.append(caption.at(i));
    }
    return plain;
}

// Press and release on the same widget, released over it: the platform's click.
class ClickTracker
{
public:
    // Any press sets the flag anew, so pressing another button while the left one is down cancels
    // the click.
    void press(const QMouseEvent *e) { m_armed = e->button() == Qt::LeftButton; }
    bool release(const QWidget *w, const QMouseEvent *e)
    {
        const bool click = m_armed && e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            m_armed = false;
        return click;
    }

private:
    bool m_armed = false;
};

// Parent of a button's image, caption and frame, and the widget that takes its focus and keys. The
// group is held by QPointer, so events arriving after its end are dropped.
class ButtonBox : public QWidget
{
public:
    ButtonBox(PictureButtonGroup *group, int index, QWidget *parent)
        : QWidget(parent)
        , m_group(group)
        , m_index(index)
    {
    }

protected:
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (m_group)
            m_group->pointerMoved(m_index, e->position(), e->buttons());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_click.press(e);
        if (m_group)
            m_group->pressed(m_index, e->button());
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // An activation may delete this widget: keep what is needed after it.
        const bool click = m_click.release(this, e);
        const int index = m_index;
        QPointer<PictureButtonGroup> group = m_group;
        if (group)
            group->released(index, e->button());
        // released() may have destroyed the group; the local pointer is then null, whereas the
        // member may be gone with the widget.
        if (click && group)
            group->clicked(index);
    }
    void focusInEvent(QFocusEvent *e) override
    {
        QWidget::focusInEvent(e);
        if (m_group)
            m_group->focusGained(m_index, e->reason());
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QWidget::focusOutEvent(e);
        if (m_group)
            m_group->focusLost(m_index);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_group && m_group->keyPressed(m_index, e->key()))
            return;   // accepted; the window may be closed by now
        // The base class ignores the key, which passes it on to the parent widget.
        QWidget::keyPressEvent(e);
    }

private:
    QPointer<PictureButtonGroup> m_group;
    const int m_index;
    ClickTracker m_click;
};

// Lies inside the box and reports for the same index. Its mouse handlers leave the event accepted,
// so the box underneath does not report it a second time.
class ButtonCaption : public QLabel
{
public:
    ButtonCaption(PictureButtonGroup *group, int index, QWidget *parent)
        : QLabel(parent)
        , m_group(group)
        , m_index(index)
    {
    }

protected:
    // Only the top is added: the caption's one-pixel shift to the right on
    // the Down face does not move where the pointer is counted.
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // Converts to the box's height: with the caption at y = 60, a pointer at (5, 4) is
        // reported as (5, 64).
        if (m_group)
            m_group->pointerMoved(m_index, QPointF(e->position().x(), y() + e->position().y()), e->buttons());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_click.press(e);
        if (m_group)
            m_group->pressed(m_index, e->button());
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // An activation may delete this widget: keep what is needed after it.
        const bool click = m_click.release(this, e);
        const int index = m_index;
        QPointer<PictureButtonGroup> group = m_group;
        if (group)
            group->released(index, e->button());
        if (click && group)
            group->clicked(index);
    }

private:
    QPointer<PictureButtonGroup> m_group;
    const int m_index;
    ClickTracker m_click;
};

} // namespace

// Single-pixel dots over image and caption, shown while the box has the focus.
class ButtonFocusFrame : public QWidget
{
public:
    explicit ButtonFocusFrame(QWidget *parent)
        : QWidget(parent)
    {
        // The frame covers the whole box and is raised to the top, so it would otherwise take the
        // mouse from box and caption.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void setDots(QList<QPoint> dots, const QColor &colour)
    {
        m_dots = std::move(dots);
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (const QPoint &dot : std::as_const(m_dots))
            painter.fillRect(QRect(dot, QSize(1, 1)), m_colour);
    }

private:
    QList<QPoint> m_dots;
    QColor m_colour;
};

// ---------------------------------------------------------------------------
// The group

PictureButtonGroup::PictureButtonGroup(QWidget *window, int count)
    : ButtonStateMachine(window)
{
    m_textColour = window->palette().color(QPalette::WindowText);
    m_twipsPerPixelX = Units::twipsPerPixelX(window->screen());
    m_twipsPerPixelY = Units::twipsPerPixelY(window->screen());
    // A negative count gives an empty group; the loop below does not run then either.
    m_buttons.resize(qMax(0, count));
    for (int i = 0; i < count; ++i) {
        Button &b = m_buttons[i];
        // The caption is made first so that it precedes its box in the tab
        // order, as a label precedes the control it names.
        auto *caption = new ButtonCaption(this, i, window);
        auto *box = new ButtonBox(this, i, window);
        b.caption = caption;
        b.box = box;
        b.box->setObjectName(QStringLiteral("pctBoton_%1").arg(i));
        b.box->setFocusPolicy(Qt::StrongFocus);
        // Without tracking, moves would arrive only while a mouse button is held, and the Up face
        // would not follow a hovering pointer.
        b.box->setMouseTracking(true);
        b.box->hide();

        b.image = new QLabel(b.box);
        b.image->setObjectName(QStringLiteral("imgBoton_%1").arg(i));
        // Lets the mouse through to the box, whose coordinates stay put while the image slides.
        b.image->setAttribute(Qt::WA_TransparentForMouseEvents);
        b.image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        b.image->show();

        // setParent() hides a widget, so the caption needs the show() below.
        b.caption->setParent(b.box);
        b.caption->setObjectName(QStringLiteral("lblBoton_%1").arg(i));
        b.caption->setTextFormat(Qt::PlainText);
        b.caption->setAlignment(Qt::AlignCenter);
        b.caption->setAutoFillBackground(false);
        b.caption->setMouseTracking(true);
        // The access key gives the box the focus with ShortcutFocusReason, which focusGained()
        // treats as a press.
        b.caption->setBuddy(b.box);
        b.caption->show();

        b.frame = new ButtonFocusFrame(b.box);
        b.frame->hide();
    }
}

// Image, caption and frame are children of the box and are deleted with it.
PictureButtonGroup::~PictureButtonGroup()
{
    // A rebuilt group must not find the old pctBoton_i still in the window.
    for (Button &b : m_buttons)
        delete b.box.data();
}

// Tests the box as well as the range; the box's children exist as long as it does, so this covers
// them too.
bool PictureButtonGroup::valid(int index) const
{
    return index >= 0 && index < count() && m_buttons.at(index).box;
}

void PictureButtonGroup::setStrip(const QPixmap &strip)
{
    m_strip = strip;
    // Only the first button takes the strip at once; sizeButtons() hands it to the visible ones.
    if (valid(0)) {
        m_buttons[0].image->setPixmap(strip);
        m_buttons[0].image->resize(strip.size());
    }
}

void PictureButtonGroup::setCaption(int index, const QString &caption)
{
    if (!valid(index))
        return;
    Button &b = m_buttons[index];
    b.text = caption;
    b.caption->setText(caption);
    b.box->setAccessibleName(withoutAccessMarks(caption));
}

QString PictureButtonGroup::caption(int index) const
{
    return valid(index) ? m_buttons.at(index).text : QString();
}

void PictureButtonGroup::setCaptionFont(const QFont &font)
{
    for (Button &b : m_buttons) {
        if (b.box)
            b.caption->setFont(font);
    }
}

void PictureButtonGroup::setTextColour(const QColor &colour)
{
    m_textColour = colour;
    for (int i = 0; i < count(); ++i) {
        if (!valid(i))
            continue;
        QLabel *caption = m_buttons[i].caption;
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, colour);
        caption->setPalette(palette);
        updateFrame(i);
    }
}

void PictureButtonGroup::setBorderFocus(bool on)
{
    // Switching it on shows nothing yet; the frame appears with the next showFocus().
    m_borderFocus = on;
    if (!on) {
        for (Button &b : m_buttons) {
            if (b.box)
                b.frame->hide();
        }
    }
}

void PictureButtonGroup::setVisibleCount(int n)
{
    // Clamped: with 5 buttons, 7 becomes 5 and -1 becomes 0. sizeButtons() lays out only this
    // many.
    m_visibleCount = qBound(0, n, count());
    for (int i = 0; i < count(); ++i) {
        if (valid(i))
            m_buttons[i].box->setVisible(i < m_visibleCount);
    }
}

void PictureButtonGroup::sizeButtons()
{
    // The window may have moved to a screen of another resolution since the last call.
    if (QWidget *w = window()) {
        m_twipsPerPixelX = Units::twipsPerPixelX(w->screen());
        m_twipsPerPixelY = Units::twipsPerPixelY(w->screen());
    }
    for (int i = 0; i < m_visibleCount; ++i) {
        if (!valid(i))
            continue;
        Button &b = m_buttons[i];
        const int captionHeight = b.caption->fontMetrics().height();
        const Sizes s = ButtonMetrics::sizeButtons(m_strip.size(), 3, captionHeight, m_twipsPerPixelY);
        b.image->setPixmap(m_strip);
        // The label holds the whole strip and the box clips it to one face.
        b.image->setGeometry(0, 0, m_strip.width(), m_strip.height());
        // Halves go to the even number: 20.5 becomes 20, 21.5 becomes 22.
        b.box->resize(s.boxWidth, int(Conversions::roundHalfEven(s.boxHeight)));
        b.caption->setGeometry(0, s.captionTop, s.boxWidth, captionHeight);
        b.frame->setGeometry(b.box->rect());
        b.frame->raise();
        b.restingTopTwips = s.restingTopTwips;
        // Kept once for the group, since the buttons share one strip.
        m_upOffsetTwips = s.upOffsetTwips;
        m_downOffsetTwips = s.downOffsetTwips;
        // Must follow the resize, because the dots are computed from the box's size.
        updateFrame(i);
    }
}

void PictureButtonGroup::moveButton(int index, QPoint position)
{
    if (valid(index))
        m_buttons[index].box->move(position);
}

QWidget *PictureButtonGroup::button(int index) const
{
    return valid(index) ? m_buttons.at(index).box.data() : nullptr;
}

QLabel *PictureButtonGroup::image(int index) const
{
    return valid(index) ? m_buttons.at(index).image : nullptr;
}

QLabel *PictureButtonGroup::captionLabel(int index) const
{
    return valid(index) ? m_buttons.at(index).caption : nullptr;
}

int PictureButtonGroup::restingTopTwips(int index) const
{
    return valid(index) ? m_buttons.at(index).restingTopTwips : 0;
}

// A face is chosen by sliding the strip upwards behind the box. At 15 twips per pixel an Up offset
// of 300 twips puts the image at y = -20, so the strip shows from row 20 on.
void PictureButtonGroup::showFace(int index, int face)
{
    if (!valid(index))
        return;
    Button &b = m_buttons[index];
    const int restingTop = toPixels(b.restingTopTwips, m_twipsPerPixelY);
    switch (face) {
    case FaceFlat:
        b.image->move(0, 0);
        b.caption->move(0, restingTop);
        break;
    case FaceUp:
        b.image->move(0, -toPixels(m_upOffsetTwips, m_twipsPerPixelY));
        b.caption->move(0, restingTop);
        break;
    case FaceDown:
        b.image->move(0, -toPixels(m_downOffsetTwips, m_twipsPerPixelY));
        // The vertical shift is added in twips, so resting place and shift are converted to pixels
        // together.
        b.caption->move(toPixels(PressedShiftXTwips, m_twipsPerPixelX),
                        toPixels(b.restingTopTwips + PressedShiftYTwips, m_twipsPerPixelY));
        break;
    default:
        // Buttons have no Disabled face.
        break;
    }
}

void PictureButtonGroup::showFocus(int index, bool shown)
{
    if (!valid(index))
        return;
    ButtonFocusFrame *frame = m_buttons[index].frame;
    frame->setVisible(shown && m_borderFocus);
    // Also false while the box or the window is hidden, whatever was asked for above.
    if (frame->isVisible()) {
        frame->raise();
        frame->update();
    }
}

QWidget *PictureButtonGroup::control(int index) const
{
    return button(index);
}

QSizeF PictureButtonGroup::area(int index) const
{
    // Without a box the size is invalid, -1 by -1, and no position counts as inside.
    const QWidget *box = button(index);
    return box ? QSizeF(box->size()) : QSizeF();
}

void PictureButtonGroup::stateWasReset()
{
    for (int i = 0; i < count(); ++i) {
        if (!valid(i))
            continue;
        // Goes past drawState(), which would draw only m_current.
        showFace(i, FaceFlat);
        m_buttons[i].frame->hide();
    }
}

// The index must be valid; the callers check it. The dots are laid out in twips and converted to
// pixels one by one.
void PictureButtonGroup::updateFrame(int index)
{
    Button &b = m_buttons[index];
    const QList<QPoint> twips = focusDots(toTwips(b.box->width(), m_twipsPerPixelX),
                                          toTwips(b.box->height(), m_twipsPerPixelY));
    QList<QPoint> pixels;
    pixels.reserve(twips.size());
    for (const QPoint &dot : twips)
        pixels.append(toPixels(dot, m_twipsPerPixelX, m_twipsPerPixelY));
    b.frame->setDots(std::move(pixels), m_textColour);
}

} // namespace Wisplet
