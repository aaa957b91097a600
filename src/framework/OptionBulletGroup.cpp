// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/OptionBulletGroup.h"

#include "framework/ButtonCaptions.h"
#include "framework/ButtonFocusFrame.h"
#include "framework/ButtonMetrics.h"
#include "framework/OptionBullet.h"
#include "framework/OptionCaption.h"
#include "host/Units.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace Wisplet {

// Keeps a bullet, a caption and, once needed, a dotted focus box for each option, and shows on
// them the states that ButtonStateMachine asks for through its overrides. Font, pointer, strip and
// holder are stored as well as applied, so that options made later start with them; the
// constructor therefore calls setCount last. To fill the group, captions are measured with
// measureCaption, setOption then takes over the kept layouts, and place gives each option its
// geometry and shows it.
OptionBulletGroup::OptionBulletGroup(QWidget *window)
    : ButtonStateMachine(window)
    , m_stripHolder(new QLabel(window))
    , m_holder(window)
{
    m_stripHolder->setObjectName(QStringLiteral("pctOptPctSrc"));
    m_stripHolder->hide();
    m_font = window->font();
    m_focusColour = window->palette().color(QPalette::WindowText);
    setCount(1);
}

// The window deletes the bullets, captions and frames with its other
// children, each in one step; deleted here one by one while the window goes,
// each would first be looked up among all of the window's children.
OptionBulletGroup::~OptionBulletGroup() = default;

// Being in range is not enough: the widgets belong to their Qt parent, and the pointers turn null
// when it deletes them.
bool OptionBulletGroup::valid(int index) const
{
    return index >= 0 && index < count() && m_options.at(index).bullet && m_options.at(index).caption;
}

void OptionBulletGroup::makeOption(int index)
{
    // Falls back to the window when the holder has been destroyed.
    QWidget *w = m_holder ? m_holder.data() : window();
    Option &option = m_options[index];
    option.bullet = new OptionBullet(this, index, w);
    option.bullet->setObjectName(QStringLiteral("pctOptPicture_%1").arg(index));
    option.bullet->setFocusPolicy(Qt::StrongFocus);
    option.bullet->setMouseTracking(true);
    option.bullet->setCursor(m_pointer);
    option.bullet->resize(bulletSize());
    option.bullet->hide();

    option.caption = new OptionCaption(this, index, option.bullet, w);
    option.caption->setObjectName(QStringLiteral("lblOptCaption_%1").arg(index));
    option.caption->setTextFormat(Qt::PlainText);
    option.caption->setWordWrap(true);
    option.caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    option.caption->setAttribute(Qt::WA_TranslucentBackground);
    option.caption->setMouseTracking(true);
    option.caption->setCursor(m_pointer);
    option.caption->setFont(m_font);
    option.caption->setBuddy(option.bullet);
    option.caption->hide();
}

void OptionBulletGroup::setHolder(QWidget *holder)
{
    if (!holder || holder == m_holder)
        return;
    // Stored before the move, so that options and focus boxes made from now on get the new parent
    // too.
    m_holder = holder;
    for (const Option &option : std::as_const(m_options)) {
        for (QWidget *part : {static_cast<QWidget *>(option.bullet), static_cast<QWidget *>(option.caption),
                              static_cast<QWidget *>(option.focus)}) {
            if (part)
                part->setParent(holder);   // hidden until placed again
        }
    }
}

// The pointers do not own the widgets, so removing an entry from the list alone would leave them
// on the holder. The focus box may be null, which delete accepts.
void OptionBulletGroup::dropOption(Option &option)
{
    delete option.bullet.data();
    delete option.caption.data();
    delete option.focus.data();
}

void OptionBulletGroup::setStrip(const QPixmap &strip)
{
    // Stored first because bulletSize reads it. Bullets are only resized here; each keeps its old
    // face until setOption or showFace cuts a new one.
    m_strip = strip;
    m_stripHolder->setPixmap(strip);
    m_stripHolder->resize(strip.size());
    for (int i = 0; i < count(); ++i) {
        if (valid(i))
            m_options[i].bullet->resize(bulletSize());
    }
}

QSize OptionBulletGroup::bulletSize() const
{
    return QSize(m_strip.width(), ButtonMetrics::bulletFaceHeight(m_strip.height()));
}

void OptionBulletGroup::setCount(int n)
{
    // Option 0 survives even a count of 0, as measureCaption uses its caption as a sample. Going
    // from 4 to 2 drops options 2 and 3 and leaves 0 and 1 untouched.
    n = qMax(1, n);
    const int old = count();
    for (int i = n; i < old; ++i)
        dropOption(m_options[i]);
    // The entries must exist before makeOption fills them, and the dropped ones must have lost
    // their widgets by now.
    m_options.resize(n);
    for (int i = old; i < n; ++i)
        makeOption(i);
}

void OptionBulletGroup::setCaptionFont(const QFont &font)
{
    m_font = font;
    for (int i = 0; i < count(); ++i) {
        if (valid(i))
            m_options[i].caption->setFont(font);
    }
}

void OptionBulletGroup::setPointer(const QCursor &cursor)
{
    m_pointer = cursor;
    for (int i = 0; i < count(); ++i) {
        if (!valid(i))
            continue;
        m_options[i].bullet->setCursor(cursor);
        m_options[i].caption->setCursor(cursor);
    }
}

void OptionBulletGroup::setFocusColour(const QColor &colour)
{
    // Only stored: a focus box already made takes the colour when its option is next placed.
    m_focusColour = colour;
}

void OptionBulletGroup::setOption(int index, const QString &caption, const QColor &textColour, bool enabled)
{
    if (!valid(index))
        return;
    Option &option = m_options[index];
    option.enabled = enabled;
    option.caption->setText(caption);
    // A layout is handed over once, and its slot is emptied so that a later call cannot adopt the
    // moved-from object.
    if (std::size_t(index) < m_measured.size()) {
        option.caption->adopt(std::move(m_measured[std::size_t(index)]));
        m_measured[std::size_t(index)] = CaptionText();
    }
    // The Disabled colour group is left alone, so a disabled caption keeps the palette's own
    // disabled colour.
    QPalette palette = option.caption->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, textColour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, textColour);
    option.caption->setPalette(palette);
    option.bullet->setAccessibleName(ButtonCaptions::withoutMnemonic(caption));
    option.bullet->setEnabled(enabled);
    option.caption->setEnabled(enabled);
    option.bullet->setFace(faceOf(enabled ? ButtonState::Flat : ButtonState::Disabled));
}

int OptionBulletGroup::captionHeight(int index, int width) const
{
    if (!valid(index) || m_options.at(index).caption->text().isEmpty())
        return 0;
    return m_options.at(index).caption->heightForWidth(width);
}

// Only option 0 has to exist, so captions can be measured before setCount makes their options.
int OptionBulletGroup::measureCaption(int index, const QString &caption, int width)
{
    if (caption.isEmpty() || !valid(0))
        return 0;
    OptionCaption *sample = m_options[0].caption;
    // Text that CaptionText does not handle is measured by the label of option 0, which loses its
    // own text; setOption has to set that again afterwards.
    if (!CaptionText::handles(caption)) {
        sample->setText(caption);
        return sample->heightForWidth(width);
    }
    // Grows to reach the index: measuring option 3 first makes four slots, three of them still
    // empty.
    if (m_measured.size() <= std::size_t(index))
        m_measured.resize(std::size_t(index) + 1);
    // Every caption has its bullet for buddy, so "&" marks its access key.
    QStyleOption option;
    option.initFrom(sample);
    const bool underline = sample->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, sample);
    return m_measured[std::size_t(index)].height(caption, m_font, window(), width, true, underline);
}

void OptionBulletGroup::place(int index, const QRect &bullet, const QRect &caption)
{
    if (!valid(index))
        return;
    Option &option = m_options[index];
    option.bullet->setGeometry(bullet);
    option.caption->setGeometry(caption);
    const QScreen *screen = window()->screen();
    // Kept even when there is no focus box yet, since focusBox places a new one from it.
    option.box = ButtonMetrics::optionFocusBox(caption, Units::twipsPerPixelX(screen), Units::twipsPerPixelY(screen));
    if (option.focus)
        placeFocusBox(option);
    option.bullet->show();
    option.caption->show();
}

// The caller makes sure that the focus box exists.
void OptionBulletGroup::placeFocusBox(Option &option)
{
    option.focus->setGeometry(option.box);
    option.focus->setDottedOutline(option.box.size(), m_focusColour);
}

QWidget *OptionBulletGroup::bullet(int index) const
{
    return valid(index) ? m_options.at(index).bullet.data() : nullptr;
}

QLabel *OptionBulletGroup::caption(int index) const
{
    return valid(index) ? m_options.at(index).caption.data() : nullptr;
}

QWidget *OptionBulletGroup::focusBox(int index)
{
    if (!valid(index))
        return nullptr;
    Option &option = m_options[index];
    if (!option.focus) {
        option.focus = new ButtonFocusFrame(m_holder ? m_holder.data() : window());
        placeFocusBox(option);
    }
    return option.focus;
}

QPixmap OptionBulletGroup::faceOf(ButtonState face) const
{
    // Faces lie one below the other, so with faces 20 pixels high the one numbered 2 is cut from
    // rows 40 to 59.
    const QSize size = bulletSize();
    return m_strip.copy(0, size.height() * int(face), size.width(), size.height());
}

void OptionBulletGroup::showFace(int index, ButtonState face)
{
    if (valid(index))
        m_options[index].bullet->setFace(faceOf(face));
}

void OptionBulletGroup::showFocus(int index, bool shown)
{
    // Hiding a focus box that was never made would only create it for nothing.
    if (!valid(index) || (!shown && !m_options.at(index).focus))
        return;
    QWidget *focus = focusBox(index);
    // Hidden, the window's own background shows again where the dots were.
    focus->setVisible(shown);
    if (shown)
        focus->raise();
}

QWidget *OptionBulletGroup::control(int index) const
{
    return bullet(index);
}

QSizeF OptionBulletGroup::area(int index) const
{
    if (!valid(index))
        return QSizeF();
    const QWidget *b = m_options.at(index).bullet;
    const QWidget *c = m_options.at(index).caption;
    // Side by side with the gap between: a 12 by 12 bullet and a 100 by 30 caption give 112 plus
    // the gap by 30.
    return QSizeF(b->width() + c->width() + ButtonMetrics::BulletCaptionGap, qMax(b->height(), c->height()));
}

bool OptionBulletGroup::reportsOwnMoves(int index, const QWidget *widget) const
{
    // The index is checked first, because caption returns null for a bad one and would then match
    // a null widget.
    return ButtonStateMachine::reportsOwnMoves(index, widget) || (valid(index) && widget == caption(index));
}

void OptionBulletGroup::stateWasReset()
{
    // Layouts not yet taken by setOption are lost here, so measuring has to come after a reset.
    m_measured.clear();
    for (Option &option : m_options) {
        if (option.focus)
            option.focus->hide();
    }
}

// While a bullet holds the capture the platform sends it the presses in its
// area too: also those on the window's bare surface between bullet and
// caption and just past the caption's end, which would otherwise drag.
bool OptionBulletGroup::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    // The holder counts as bare surface too, because inside a scroller it, not the window, lies
    // between bullet and caption.
    const bool surface = watched == window() || (m_holder && watched == m_holder);
    if ((press || event->type() == QEvent::MouseButtonRelease) && hasCapture() && isInside() && surface) {
        // The event went to the surface and names no option, so the press or release is passed on
        // for the machine's current button.
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (press)
            pressed(currentButton(), button);
        else
            released(currentButton(), button);
        // Swallowed, so that the surface never sees the press and cannot start a drag with it.
        return true;
    }
    return ButtonStateMachine::eventFilter(watched, event);
}

} // namespace Wisplet
