// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/frmBalloon.h"

#include "framework/ButtonCaptions.h"
#include "framework/ButtonMetrics.h"
#include "framework/LineEditPanelStyle.h"
#include "framework/PictureButtonGroup.h"
#include "framework/WindowContext.h"
#include "core/Conversions.h"
#include "host/SystemColours.h"
#include "resources/Resources.h"
#include "windows/ContentMargins.h"
#include "windows/ContentScroll.h"
#include "windows/TextLabels.h"
#include "windows/MessageLayout.h"
#include "windows/SizeLimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <limits>

namespace Wisplet {

std::shared_ptr<frmBalloon> frmBalloon::create()
{
    return LifecycleWindow::create<frmBalloon>();
}

frmBalloon::frmBalloon()
    : BalloonWindow(QStringLiteral("frmBalloon"), Kind)
    , m_imgIcono(new QLabel(this))
    , m_lblTitulo(TextLabels::make(this, QStringLiteral("lblTitulo")))
    , m_lblMsg(TextLabels::make(this, QStringLiteral("lblMsg")))
    , m_lneLineaSep(new QWidget(this))
    , m_buttons(new PictureButtonGroup(this, ButtonBoxes))
{
    m_imgIcono->setObjectName(QStringLiteral("imgIcono"));
    m_imgIcono->hide();
    m_lneLineaSep->setObjectName(QStringLiteral("lneLineaSep"));
    m_lneLineaSep->setAutoFillBackground(true);
    m_lneLineaSep->hide();
    m_buttons->setAltHeldProvider([this] { return altHeld(); });
    connect(m_buttons, &PictureButtonGroup::activated, this, &frmBalloon::OnButtonClick);
    addDragSurface(m_imgIcono);
    addDragSurface(m_lblTitulo);
    addDragSurface(m_lblMsg);
}

frmBalloon::~frmBalloon() = default;

QLineEdit *frmBalloon::txtInput()
{
    // Made by the input balloon's request before the buttons are, so it
    // precedes them in the tab order as the first control of the window.
    if (!m_txtInput) {
        m_txtInput = new QLineEdit(this);
        m_txtInput->setObjectName(QStringLiteral("txtInput"));
        LineEditPanelStyle::apply(m_txtInput);
        // A default and an answer of any length: the line's own cap is 32767 characters.
        m_txtInput->setMaxLength(std::numeric_limits<int>::max());
        m_txtInput->hide();
    }
    return m_txtInput;
}

void frmBalloon::applyFontsAndColours(const BalloonSettings &g)
{
    const QColor back = toQColor(g.backColor);
    const QColor fore = toQColor(g.foreColor);
    setColours(back, toQColor(g.borderColor));
    setFont(g.font);

    TextLabels::setLineColour(m_lneLineaSep, toQColor(g.lineColor));

    if (m_txtInput)
        TextLabels::setTextBoxLook(m_txtInput, toQColor(g.textBoxBColor), fore, g.font);

    for (QLabel *label : {m_lblMsg, m_lblTitulo})
        TextLabels::setTextColour(label, fore);
    m_lblMsg->setFont(g.font);
    QFont titleFont = g.font;
    titleFont.setBold(true);
    m_lblTitulo->setFont(titleFont);

    m_buttons->setCaptionFont(g.font);
    m_buttons->setTextColour(fore);
    m_buttons->setBorderFocus(g.borderFocus);
}

namespace {
// What the layout lays an icon out at: a custom icon without a picture takes no room.
QSize laidOutSize(const QPixmap &icon)
{
    return icon.isNull() ? QSize(0, 0) : icon.deviceIndependentSize().toSize();
}
} // namespace

void frmBalloon::InicializarForm()
{
    const BalloonSettings g = openAfresh(*m_buttons);
    if (pbInput)
        txtInput();
    applyFontsAndColours(g);
    const QPixmap strip = m_buttons->strip();
    const QPixmap icon = iconPicture(g);
    m_imgIcono->setPixmap(icon);
    setUpButtons(g);

    const MessageLayout::Result r = MessageLayout::layout(measured(g.balloonWidth, strip, icon));
    // The outline's coordinates are 16-bit: a larger window cannot be shaped.
    SizeLimit::check(r.window, QStringLiteral("the message balloon"));

    drawFittedPictures(r, strip, icon);
    if (r.widthRaised)
        Q_EMIT balloonWidthRaised(r.W);
    placeParts(r);
    setBuddies();
    TextLabels::nameWindow(this, m_lblTitulo, r.titleShown, m_lblMsg, m_txtInput);
    setOutlineSize(r.W, r.H);
    startFollowingIfWanted();
}

bool frmBalloon::iconShown() const
{
    return MessageLayout::iconOf(piButtons) != wpNone;
}

QPixmap frmBalloon::iconPicture(const BalloonSettings &g) const
{
    const int icon = MessageLayout::iconOf(piButtons);
    if (icon == wpIconCustom)
        return g.iconPicture;
    return icon != wpNone ? Resources::icon(icon) : QPixmap();
}

void frmBalloon::setUpButtons(const BalloonSettings &g)
{
    const QList<std::int16_t> results = MessageLayout::buttonResults(piButtons);
    m_buttonCount = int(results.size());
    m_buttons->setVisibleCount(m_buttonCount);
    // A style outside the grid shows the OK caption on its one button.
    const QString captions = ButtonCaptions::shown(g.buttonsCaptions);
    for (int i = 0; i < m_buttonCount; ++i) {
        const int entry = results.at(i) == 0 ? 1 : results.at(i);
        m_buttons->setCaption(i, ButtonCaptions::entry(captions, entry));
    }
    m_buttons->sizeButtons();
}

MessageLayout::Input frmBalloon::measured(int width, const QPixmap &strip, const QPixmap &icon)
{
    MessageLayout::Input in;
    in.W = width;
    in.piButtons = piButtons;
    in.input = pbInput;
    in.iconShown = iconShown();
    in.iconSize = laidOutSize(icon);
    in.stripWidth = strip.width();
    in.buttonHeight = strip.height() / double(ButtonMetrics::ButtonFaces);
    in.textBoxHeight = pbInput ? m_txtInput->sizeHint().height() : 0;
    in.titleEmpty = psTitulo.isEmpty();
    TextLabels::setText(m_lblTitulo, psTitulo.isEmpty() && in.iconShown ? TextLabels::applicationTitle() : psTitulo);
    TextLabels::setText(m_lblMsg, psMsg);
    in.titleHeight = [this](int w) { return TextLabels::wrappedHeight(m_lblTitulo, w); };
    in.messageHeight = [this](int w) { return TextLabels::wrappedHeight(m_lblMsg, w); };
    in.available = ContentScroll::availableRoom();
    in.rightToLeft = layoutDirection() == Qt::RightToLeft;
    return in;
}

// Pictures too big for the screen are drawn at the size the layout fitted
// them to: the strip pixel for pixel, so its faces keep their colours.
void frmBalloon::drawFittedPictures(const MessageLayout::Result &r, const QPixmap &strip, const QPixmap &icon)
{
    if (r.strip.isValid() && r.strip != strip.size()) {
        m_buttons->setStrip(strip.scaled(r.strip, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_buttons->sizeButtons();
    }
    if (iconShown() && r.icon.size() != laidOutSize(icon))
        m_imgIcono->setPixmap(icon.scaled(r.icon.size() * icon.devicePixelRatio(), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation));
}

void frmBalloon::placeParts(const MessageLayout::Result &r)
{
    // Each part is placed before it is shown: a child shown without a size
    // is first sized to its hint, which for a wrapping label lays out its text.
    if (iconShown()) {
        m_imgIcono->setGeometry(r.icon);
        m_imgIcono->show();
    }
    if (r.titleShown)
        m_lblTitulo->setGeometry(r.title);
    m_lblTitulo->setVisible(r.titleShown);
    ContentScroll::placeText(this, m_msgScroll, m_lblMsg, r.message, r.messageScrolls);
    if (pbInput)
        m_txtInput->setGeometry(r.textBox);
    if (m_txtInput)
        m_txtInput->setVisible(pbInput);
    if (r.separatorY >= 0)
        m_lneLineaSep->setGeometry(ContentMargins::TextLeft, r.separatorY, r.W, 1);
    m_lneLineaSep->setVisible(r.separatorY >= 0);
    for (int i = 0; i < m_buttonCount; ++i)
        m_buttons->moveButton(i, r.buttons.at(i));
}

// The prompt's access key leads to the first control, as the tab order does;
// its text stays as given. The title names the window and labels no control:
// a reader would take it for the text box's label ("Editor text").
void frmBalloon::setBuddies()
{
    QWidget *first = pbInput ? static_cast<QWidget *>(m_txtInput) : m_buttons->button(0);
    TextLabels::setBuddy(m_lblTitulo, nullptr);
    TextLabels::setBuddy(m_lblMsg, first);
    m_lblTitulo->setTextFormat(Qt::PlainText);
}

void frmBalloon::giveInitialFocus()
{
    if (pbInput) {
        m_txtInput->setFocus(Qt::ActiveWindowFocusReason);
        if (!m_txtInput->text().isEmpty())
            m_txtInput->setSelection(0, int(m_txtInput->text().size()));
    } else if (m_buttonCount > 0) {
        m_buttons->button(0)->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void frmBalloon::redrawFocusMarks()
{
    m_buttons->drawFocusOfFocused();
}

void frmBalloon::OnButtonClick(int Index)
{
    if (!isOpen())
        return;
    const QList<std::int16_t> results = MessageLayout::buttonResults(piButtons);
    pbButtonPressed = true;
    Q_EMIT answered();
    Q_EMIT buttonChosen(Index >= 0 && Index < results.size() ? results.at(Index) : std::int16_t(0),
                        pbInput ? m_txtInput->text() : QString());
    close();
}

} // namespace Wisplet
