// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/frmTipBalloon.h"

#include "framework/ButtonCaptions.h"
#include "framework/KeyboardVisit.h"
#include "framework/PictureButtonGroup.h"
#include "framework/TimeOutHold.h"
#include "framework/TimeOutTimer.h"
#include "framework/WindowContext.h"
#include "core/Conversions.h"
#include "host/Accessibility.h"
#include "host/SystemColours.h"
#include "host/Units.h"
#include "host/WindowSystem.h"
#include "windows/ContentMargins.h"
#include "windows/ContentScroll.h"
#include "windows/TextLabels.h"
#include "windows/TipLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

namespace Wisplet {

namespace {
// The check box is 195 twips square, 13 pixels at 15 twips per pixel.
constexpr double CheckBoxTwips = 195;
// The caption keeps the platform's window-text colour and its default font.
constexpr std::uint32_t CaptionColour = 0x80000008;

} // namespace

frmTipBalloon::frmTipBalloon()
    : BalloonWindow(QStringLiteral("frmTipBalloon"), Kind)
    // Measured and drawn from one layout of their texts.
    , m_lblMsg(TextLabels::make(this, QStringLiteral("lblMsg")))
    , m_chkCheckBox(new QCheckBox(this))
    , m_lblCheckBox(TextLabels::make(this, QStringLiteral("lblCheckBox")))
    , m_lneLineaSep(new QWidget(this))
    , m_buttons(new PictureButtonGroup(this, 1))
    , m_tmrTOut(new TimeOutTimer(this))
    , m_hold(new TimeOutHold(this, m_tmrTOut))
    , m_visit(new KeyboardVisit(this, [this] { return focusEntry(); }))
{
    WindowSystem::setRole(this, WindowSystem::Role::Notification);
    m_chkCheckBox->setObjectName(QStringLiteral("chkCheckBox"));
    const int box = Conversions::roundHalfEvenToInt(CheckBoxTwips / Units::twipsPerPixelX(screen()));
    m_chkCheckBox->setFixedSize(box, Conversions::roundHalfEvenToInt(CheckBoxTwips / Units::twipsPerPixelY(screen())));
    m_chkCheckBox->hide();
    m_lneLineaSep->setObjectName(QStringLiteral("lneLineaSep"));
    m_lneLineaSep->setAutoFillBackground(true);
    m_lneLineaSep->hide();
    m_buttons->setAltHeldProvider([this] { return altHeld(); });
    connect(m_visit, &KeyboardVisit::visitingChanged, m_hold, &TimeOutHold::setFocusInside);
    connect(m_buttons, &PictureButtonGroup::activated, this, &frmTipBalloon::OnButtonClick);
    connect(m_tmrTOut, &TimeOutTimer::elapsed, this, [this] {
        InUse inUse(this);
        close();
    });
}

frmTipBalloon::~frmTipBalloon() = default;

void frmTipBalloon::setTimeOut(float TimeOut)
{
    m_tmrTOut->setTimeOut(TimeOut);
    if (WindowContext::current().accessOptions().countdownShown && m_tmrTOut->isCounting())
        showCountdown([timer = m_tmrTOut] { return timer->timeLeftMs(); }, m_tmrTOut->timeOutMs(), m_countdownColour,
                      ContentMargins::TextLeft);
    else
        hideCountdown();
}

QString frmTipBalloon::accessibleTipName()
{
    return QStringLiteral("Tip");
}

TimeOutTimer *frmTipBalloon::timeOutTimer() const
{
    return m_tmrTOut;
}

std::int16_t frmTipBalloon::checkBoxValue() const
{
    return m_chkCheckBox->isChecked() ? std::int16_t(wpChecked) : std::int16_t(wpUnchecked);
}

void frmTipBalloon::applyFontsAndColours(const BalloonSettings &g)
{
    const QColor fore = toQColor(g.foreColor);
    m_countdownColour = fore;   // as readable as the text
    setColours(toQColor(g.backColor), toQColor(g.borderColor));
    setFont(g.font);

    TextLabels::setLineColour(m_lneLineaSep, toQColor(g.lineColor));

    m_lblMsg->setFont(g.font);
    TextLabels::setTextColour(m_lblMsg, fore);
    m_buttons->setCaptionFont(g.font);
    m_buttons->setTextColour(fore);
    m_buttons->setBorderFocus(g.borderFocus);

    // Every property marked as set, so the window's font does not reach it.
    QFont captionFont = QApplication::font();
    captionFont.setResolveMask(QFont::AllPropertiesResolved);
    m_lblCheckBox->setFont(captionFont);
    TextLabels::setTextColour(m_lblCheckBox, toQColor(CaptionColour));
}

void frmTipBalloon::InicializarForm()
{
    const BalloonSettings g = openAfresh(*m_buttons);
    applyFontsAndColours(g);
    const QPixmap strip = m_buttons->strip();
    const bool withButton = piButtons == wpTipOKOnly;
    m_buttons->setVisibleCount(withButton ? 1 : 0);
    if (withButton) {
        m_buttons->setCaption(0, ButtonCaptions::entry(ButtonCaptions::shown(g.buttonsCaptions), wpOK));
        m_buttons->sizeButtons();
    }

    TextLabels::setText(m_lblMsg, psMsg);
    m_lblCheckBox->setText(psChkBoxText);
    TipLayout::Input in;
    in.piTipWidth = piTipWidth;
    in.piButtons = piButtons;
    in.checkBox = !psChkBoxText.isEmpty();
    in.stripWidth = strip.width();
    in.buttonHeight = m_buttons->button(0)->height();
    in.checkBoxWidth = m_chkCheckBox->width();
    in.messageHeight = [this](int width) { return TextLabels::wrappedHeight(m_lblMsg, width); };
    in.captionHeight = [this](int width) { return TextLabels::wrappedHeight(m_lblCheckBox, width); };
    in.available = ContentScroll::availableRoom();
    in.rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Overflows here leave the window hidden: nothing of it is shown yet.
    const TipLayout::Result r = TipLayout::layout(in);
    piTipWidth = r.piTipWidth;
    // A strip too big for the screen is drawn at the size the layout fitted it
    // to, pixel for pixel, so its faces keep their colours.
    if (r.strip.isValid()) {
        m_buttons->setStrip(strip.scaled(r.strip, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_buttons->sizeButtons();
    }

    ContentScroll::placeText(this, m_msgScroll, m_lblMsg, r.message, r.messageScrolls);
    // Placed before they are shown: a widget shown at no size of its own is
    // first sized to its hint, a whole text layout for a label.
    if (r.separatorY >= 0)
        m_lneLineaSep->setGeometry(ContentMargins::TextLeft, r.separatorY, piTipWidth, 1);
    m_lneLineaSep->setVisible(r.separatorY >= 0);
    if (r.checkBox) {
        m_chkCheckBox->move(*r.checkBox);
        m_lblCheckBox->setGeometry(r.caption);
        m_chkCheckBox->setAccessibleName(psChkBoxText);
    }
    m_chkCheckBox->setVisible(r.checkBox.has_value());
    m_lblCheckBox->setVisible(r.checkBox.has_value());
    if (r.button)
        m_buttons->moveButton(0, *r.button);

    // A notification is read as its name, then the text of its labels: the
    // text stands once, in lblMsg, and the name says what the window is.
    setAccessibleName(accessibleTipName());
    setAccessibleDescription(QString());
    setOutlineSize(piTipWidth, r.H);
    // Placed and shaped before it is first mapped: never drawn elsewhere first.
    // Following from the start, as the other kinds: a first placement that
    // fails ends it, and says so.
    startFollowingIfWanted();
    MoveToAgent();
    WindowSystem::showWithoutActivating(this);
    m_hold->start();
    m_visit->start();
    Accessibility::announce(this);
}

void frmTipBalloon::CloseTip()
{
    // One close, one report: a press that arrives after it finds the tip closed.
    if (!isOpen())
        return;
    InUse inUse(this);
    const std::int16_t value = checkBoxValue();
    const std::int16_t id = piIDTip;
    Q_EMIT answered();
    close();
    Q_EMIT closedByUser(id, value);
}

void frmTipBalloon::OnButtonClick(int)
{
    CloseTip();
}

void frmTipBalloon::toggleCheckBox()
{
    m_chkCheckBox->setChecked(!m_chkCheckBox->isChecked());
}

// The tip is active only when the keyboard visits it: the OK button first,
// else the check box, else the tip itself, which Enter then closes.
QWidget *frmTipBalloon::focusEntry() const
{
    if (m_buttons->visibleCount() > 0)
        return m_buttons->button(0);
    if (m_chkCheckBox->isVisibleTo(this))
        return m_chkCheckBox;
    return const_cast<frmTipBalloon *>(this);
}

void frmTipBalloon::giveInitialFocus()
{
    // Without its OK button a tip keeps the focus where the visit put it.
    if (m_buttons->visibleCount() > 0)
        m_buttons->button(0)->setFocus(Qt::ActiveWindowFocusReason);
}

// Space toggles the check box and Enter is OK, wherever the focus is in the tip.
bool frmTipBalloon::visitKey(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Space:
        if (!m_chkCheckBox->isVisibleTo(this))
            return false;
        if (!event->isAutoRepeat())
            toggleCheckBox();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CloseTip();
        return true;
    default:
        return false;
    }
}

void frmTipBalloon::redrawFocusMarks()
{
    m_buttons->drawFocusOfFocused();
}

void frmTipBalloon::aboutToClose()
{
    m_tmrTOut->cancel();
    m_hold->stop();
    m_visit->stop();
    BalloonWindow::aboutToClose();
}

bool frmTipBalloon::isCheckBoxPart(const QObject *object) const
{
    return object == m_chkCheckBox || object == m_lblCheckBox;
}

bool frmTipBalloon::closesOnPress(const QObject *object) const
{
    return object == this || object == m_lblMsg || object == m_lneLineaSep;
}

// Sees the events of every widget of the application while the tip is shown
// (the balloon window's key preview), before the widget itself does.
bool frmTipBalloon::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && visitKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        // One press, one change, whatever the button; the check box's own
        // click handling never sees it.
        if (isCheckBoxPart(watched)) {
            m_checkBoxPressed = true;
            toggleCheckBox();
            return true;
        }
        // The tip is never dragged: a press on it is the user's close.
        if (closesOnPress(watched)) {
            CloseTip();
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        // A double click stands for its second press where the platform
        // sent no press of its own.
        if (isCheckBoxPart(watched)) {
            if (!m_checkBoxPressed)
                toggleCheckBox();
            m_checkBoxPressed = true;
            return true;
        }
        if (closesOnPress(watched)) {
            CloseTip();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (isCheckBoxPart(watched)) {
            m_checkBoxPressed = false;
            return true;
        }
        break;
    default:
        break;
    }
    return BalloonWindow::eventFilter(watched, event);
}

} // namespace Wisplet
