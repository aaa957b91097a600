// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/PictureButtonGroup.h"

#include "framework/ButtonBox.h"
#include "framework/ButtonCaptionLabel.h"
#include "framework/ButtonCaptions.h"
#include "framework/ButtonFocusFrame.h"
#include "framework/ButtonMetrics.h"
#include "core/Conversions.h"
#include "host/Units.h"

#include <QLabel>
#include <QWidget>

namespace Wisplet {

using namespace ButtonMetrics;

// Shows a group of buttons whose faces are all parts of one tall picture strip: each box clips its
// own copy of the strip, and sliding that copy up or down changes the face. The constructor makes
// only empty slots; widgets are built in index order when a caption, the visible count or an
// accessor first needs them. Strip, font and colour are kept in the group, so buttons built later
// pick them up. sizeButtons() must follow the strip, the font and setVisibleCount(), because
// showFace() and the focus dots work from the measurements it stores.
PictureButtonGroup::PictureButtonGroup(QWidget *window, int count)
    : ButtonStateMachine(window)
    , m_window(window)
{
    m_textColour = window->palette().color(QPalette::WindowText);
    m_twipsPerPixelX = Units::twipsPerPixelX(window->screen());
    m_twipsPerPixelY = Units::twipsPerPixelY(window->screen());
    m_buttons.resize(qMax(0, count));
}

void PictureButtonGroup::build(int index)
{
    Button &b = m_buttons[index];
    // The caption is made first so that it precedes its box in the tab
    // order, as a label precedes the control it names.
    auto *caption = new ButtonCaptionLabel(this, index, m_window);
    auto *box = new ButtonBox(this, index, m_window);
    b.caption = caption;
    b.box = box;
    b.box->setObjectName(QStringLiteral("pctBoton_%1").arg(index));
    b.box->setFocusPolicy(Qt::StrongFocus);
    b.box->setMouseTracking(true);
    // Every part has a size before it shows (sizeButtons() gives the real
    // ones): a child shown without one is first sized to its hint.
    b.box->resize(0, 0);
    b.box->hide();

    b.image = new QLabel(b.box);
    b.image->setObjectName(QStringLiteral("imgBoton_%1").arg(index));
    // Mouse events pass through the picture to the box beneath it.
    b.image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The strip is pinned to the label's top left, so moving the label by a face's offset brings
    // exactly that face into the box.
    b.image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!m_strip.isNull())
        b.image->setPixmap(m_strip);
    b.image->resize(m_strip.size());
    b.image->show();

    // The caption joins the box after the image and so lies on top of it. Changing the parent
    // hides a widget, hence the show() further down.
    b.caption->setParent(b.box);
    b.caption->setObjectName(QStringLiteral("lblBoton_%1").arg(index));
    b.caption->setTextFormat(Qt::PlainText);
    b.caption->setAlignment(Qt::AlignCenter);
    b.caption->setAutoFillBackground(false);
    b.caption->setMouseTracking(true);
    // As the caption's buddy, the box takes the focus when the caption's Alt shortcut is pressed.
    b.caption->setBuddy(b.box);
    if (m_captionFontSet)
        b.caption->setFont(m_captionFont);
    QPalette palette = b.caption->palette();
    palette.setColor(QPalette::WindowText, m_textColour);
    b.caption->setPalette(palette);
    b.caption->resize(0, 0);
    b.caption->show();
    // Slots below m_built have been built, without gaps, which is why ensureBuilt() always builds
    // the slot at m_built next.
    m_built = index + 1;
    // Every window gives its first focus to button 0, so its frame is made
    // now, hidden with the box: shown later, it would ask the box for a
    // layout on the way to the first frame. The others are made when first
    // marked, as most of them never are.
    if (index == 0)
        ensureFrame(0);
}

// Makes the focus frame once and leaves it unmarked. It takes the dots kept in the slot, so a
// frame first needed after sizeButtons() is right at once; one made earlier gets its dots when
// sizeButtons() runs.
void PictureButtonGroup::ensureFrame(int index)
{
    Button &b = m_buttons[index];
    if (b.frame)
        return;
    // Shown with the box from now on, over the image and the caption.
    b.frame = new ButtonFocusFrame(b.box);
    b.frame->setDots(b.dots, m_textColour);
    b.frame->setMarked(false);
    b.frame->setGeometry(b.box->rect());
    b.frame->show();
}

// Builds every slot up to index, not just that one: asking for 3 in a fresh group builds 0, 1, 2
// and 3. Const accessors rely on this, hence the cast. An index out of range builds nothing, and
// without a window the loop stops and the result is false.
bool PictureButtonGroup::ensureBuilt(int index) const
{
    if (index < 0 || index >= count())
        return false;
    auto *self = const_cast<PictureButtonGroup *>(this);
    while (m_built <= index && m_window)
        self->build(m_built);
    return valid(index);
}

PictureButtonGroup::~PictureButtonGroup()
{
    // A rebuilt group must not find the old pctBoton_i still in the window.
    for (Button &b : m_buttons)
        delete b.box.data();
}

// A built slot can still have lost its box, and the image, caption and frame are children of that
// box, so the other methods check here before touching them.
bool PictureButtonGroup::valid(int index) const
{
    return index >= 0 && index < m_built && m_buttons.at(index).box;
}

// Only button 0 changes at once. Other buttons already built get the new strip from sizeButtons(),
// and those built later get it from build().
void PictureButtonGroup::setStrip(const QPixmap &strip)
{
    m_strip = strip;
    if (valid(0)) {
        m_buttons[0].image->setPixmap(strip);
        m_buttons[0].image->resize(strip.size());
    }
}

void PictureButtonGroup::setCaption(int index, const QString &caption)
{
    if (!ensureBuilt(index))
        return;
    Button &b = m_buttons[index];
    b.text = caption;
    b.caption->setText(caption);
    b.box->setAccessibleName(ButtonCaptions::withoutMnemonic(caption));
}

QString PictureButtonGroup::caption(int index) const
{
    return valid(index) ? m_buttons.at(index).text : QString();
}

// Slots without a box are skipped here; build() gives them the font later. Until a font has been
// set, captions keep the label's own.
void PictureButtonGroup::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    m_captionFontSet = true;
    for (Button &b : m_buttons) {
        if (b.box)
            b.caption->setFont(font);
    }
}

void PictureButtonGroup::setTextColour(const QColor &colour)
{
    m_textColour = colour;
    for (int i = 0; i < m_built; ++i) {
        if (!valid(i))
            continue;
        QLabel *caption = m_buttons[i].caption;
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, colour);
        caption->setPalette(palette);
        // The dots stay where sizeButtons() put them: only their colour changes.
        if (m_buttons[i].frame)
            m_buttons[i].frame->setColour(colour);
    }
}

// Turning this off clears the marks at once. Turning it on marks nothing until the next
// showFocus().
void PictureButtonGroup::setBorderFocus(bool on)
{
    m_borderFocus = on;
    if (!on) {
        for (Button &b : m_buttons) {
            if (b.box && b.frame)
                b.frame->setMarked(false);
        }
    }
}

// With 5 slots, a count of 3 builds and shows 0 to 2; a later count of 1 hides 1 and 2 but keeps
// them. A count of 0 asks for index -1, which builds nothing, and hides every box.
void PictureButtonGroup::setVisibleCount(int n)
{
    m_visibleCount = qBound(0, n, count());
    ensureBuilt(m_visibleCount - 1);
    for (int i = 0; i < m_built; ++i) {
        if (valid(i))
            m_buttons[i].box->setVisible(i < m_visibleCount);
    }
}

void PictureButtonGroup::sizeButtons()
{
    // The window may have moved to another screen since the last call, so the twip ratios are read
    // again before anything is measured.
    if (QWidget *w = window()) {
        m_twipsPerPixelX = Units::twipsPerPixelX(w->screen());
        m_twipsPerPixelY = Units::twipsPerPixelY(w->screen());
    }
    for (int i = 0; i < m_visibleCount; ++i) {
        if (!valid(i))
            continue;
        Button &b = m_buttons[i];
        const int captionHeight = b.caption->fontMetrics().height();
        const Sizes s = ButtonMetrics::sizeButtons(m_strip.size(), ButtonFaces, captionHeight, m_twipsPerPixelY);
        b.image->setPixmap(m_strip);
        // This is also the Flat position, so a button that was Up or Down needs another showFace()
        // after sizing.
        b.image->setGeometry(0, 0, m_strip.width(), m_strip.height());
        b.box->resize(s.boxWidth, Conversions::roundHalfEvenToInt(s.boxHeight));
        b.caption->setGeometry(0, s.captionTop, s.boxWidth, captionHeight);
        // The frame follows the box's new size, so this has to come after the resize.
        if (b.frame) {
            b.frame->setGeometry(b.box->rect());
            b.frame->raise();
        }
        b.restingTopTwips = s.restingTopTwips;
        // The offsets belong to the whole group, so each pass overwrites them and the last visible
        // button's values stay.
        m_upOffsetTwips = s.upOffsetTwips;
        m_downOffsetTwips = s.downOffsetTwips;
        // Boxes of one size share their dots: a row of buttons counts them once.
        const int previous = i - 1;
        if (previous >= 0 && valid(previous) && m_buttons[previous].box->size() == b.box->size())
            b.dots = m_buttons[previous].dots;
        else
            b.dots = focusDotsOf(i);
        if (b.frame)
            b.frame->setDots(b.dots, m_textColour);
    }
}

void PictureButtonGroup::moveButton(int index, QPoint position)
{
    if (valid(index))
        m_buttons[index].box->move(position);
}

QWidget *PictureButtonGroup::button(int index) const
{
    return ensureBuilt(index) ? m_buttons.at(index).box.data() : nullptr;
}

QLabel *PictureButtonGroup::image(int index) const
{
    return ensureBuilt(index) ? m_buttons.at(index).image : nullptr;
}

QLabel *PictureButtonGroup::captionLabel(int index) const
{
    return ensureBuilt(index) ? m_buttons.at(index).caption : nullptr;
}

int PictureButtonGroup::restingTopTwips(int index) const
{
    return valid(index) ? m_buttons.at(index).restingTopTwips : 0;
}

// Every position is absolute, so repeating a face does not add up. The image moves up by the
// face's offset: 300 twips at 15 twips per pixel puts it at y = -20.
void PictureButtonGroup::showFace(int index, ButtonState face)
{
    if (!valid(index))
        return;
    Button &b = m_buttons[index];
    const int restingTop = toPixels(b.restingTopTwips, m_twipsPerPixelY);
    switch (face) {
    case ButtonState::Flat:
        b.image->move(0, 0);
        b.caption->move(0, restingTop);
        break;
    case ButtonState::Up:
        b.image->move(0, -toPixels(m_upOffsetTwips, m_twipsPerPixelY));
        b.caption->move(0, restingTop);
        break;
    case ButtonState::Down:
        b.image->move(0, -toPixels(m_downOffsetTwips, m_twipsPerPixelY));
        // The vertical shift is added in twips before converting, so the sum is rounded once.
        b.caption->move(toPixels(PressedShiftXTwips, m_twipsPerPixelX),
                        toPixels(b.restingTopTwips + PressedShiftYTwips, m_twipsPerPixelY));
        break;
    case ButtonState::Disabled:
        // Buttons have no Disabled face.
        break;
    }
}

void PictureButtonGroup::showFocus(int index, bool shown)
{
    if (!valid(index))
        return;
    const bool marked = shown && m_borderFocus;
    // Clearing a mark that was never made must not create a frame.
    if (!marked && !m_buttons.at(index).frame)
        return;
    ensureFrame(index);
    m_buttons[index].frame->setMarked(marked);
}

QWidget *PictureButtonGroup::control(int index) const
{
    return button(index);
}

// The size is in pixels. Asking may build the button; if there is none, the size returned is
// invalid rather than 0 by 0.
QSizeF PictureButtonGroup::area(int index) const
{
    const QWidget *box = button(index);
    return box ? QSizeF(box->size()) : QSizeF();
}

// Hidden buttons are reset too, so one shown again later does not come back pressed or marked.
void PictureButtonGroup::stateWasReset()
{
    for (int i = 0; i < m_built; ++i) {
        if (!valid(i))
            continue;
        showFace(i, ButtonState::Flat);
        if (m_buttons[i].frame)
            m_buttons[i].frame->setMarked(false);
    }
}

// The dots are laid out in twips and converted back to pixels one by one. They depend on the box's
// current size, so sizeButtons() resizes the box before calling this.
QList<QPoint> PictureButtonGroup::focusDotsOf(int index) const
{
    const Button &b = m_buttons.at(index);
    const QList<QPoint> twips = focusDots(toTwips(b.box->width(), m_twipsPerPixelX),
                                          toTwips(b.box->height(), m_twipsPerPixelY));
    QList<QPoint> pixels;
    pixels.reserve(twips.size());
    for (const QPoint &dot : twips)
        pixels.append(toPixels(dot, m_twipsPerPixelX, m_twipsPerPixelY));
    return pixels;
}

} // namespace Wisplet
