// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/frmFormBalloon.h"

#include <Wisplet/Error.h>

#include "core/Conversions.h"
#include "framework/ButtonCaptions.h"
#include "framework/ButtonMetrics.h"
#include "framework/OptionBulletGroup.h"
#include "framework/PictureButtonGroup.h"
#include "framework/WindowContext.h"
#include "host/SystemColours.h"
#include "resources/Resources.h"
#include "windows/TextLabels.h"
#include "windows/ContentMargins.h"
#include "windows/ContentScroll.h"
#include "windows/ButtonRow.h"
#include "windows/FormLayout.h"
#include "windows/FormTextBox.h"
#include "windows/LongLineTextBox.h"
#include "windows/SizeLimit.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace Wisplet {

namespace {
// A custom icon without a picture keeps the room of a built-in one.
constexpr QSize EmptyIconSize(32, 32);
// The text box's own frame and margins fit in the 8 pixels the layout adds to its lines.
constexpr int TextBoxDocumentMargin = 2;

QLabel *makeLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // A press on a text or the icon is no press on the bare surface: it starts no drag.
    label->setAttribute(Qt::WA_NoMousePropagation);
    label->hide();
    return label;
}

QLabel *makeTextLabel(QWidget *parent, const QString &name)
{
    QLabel *label = TextLabels::make(parent, name);
    label->setAttribute(Qt::WA_NoMousePropagation);   // as makeLabel()
    return label;
}

} // namespace

std::shared_ptr<frmFormBalloon> frmFormBalloon::create()
{
    return LifecycleWindow::create<frmFormBalloon>();
}

frmFormBalloon::frmFormBalloon()
    : BalloonWindow(QStringLiteral("frmFormBalloon"), Kind)
    , m_imgIcono(makeLabel(this, QStringLiteral("imgIcono")))
    , m_lblTitulo(makeTextLabel(this, QStringLiteral("lblTitulo")))
    , m_lblMsg(makeTextLabel(this, QStringLiteral("lblMsg")))
    , m_options(new OptionBulletGroup(this))
    , m_lblComent(makeTextLabel(this, QStringLiteral("lblComent")))
    , m_lneLineaSep(new QWidget(this))
    , m_buttons(new PictureButtonGroup(this, ButtonBoxes))
{
    // The form window's position check stops its following without a message.
    keepPositionFailuresQuiet();
    m_lneLineaSep->setObjectName(QStringLiteral("lneLineaSep"));
    m_lneLineaSep->setAutoFillBackground(true);
    m_lneLineaSep->hide();
    m_options->setAltHeldProvider([this] { return altHeld(); });
    m_buttons->setAltHeldProvider([this] { return altHeld(); });
    connect(m_options, &OptionBulletGroup::activated, this, &frmFormBalloon::OnOptionClick);
    connect(m_buttons, &PictureButtonGroup::activated, this, &frmFormBalloon::OnButtonClick);
}

frmFormBalloon::~frmFormBalloon() = default;

QPlainTextEdit *frmFormBalloon::txtInput() const
{
    return m_txtInput;
}

QWidget *frmFormBalloon::textBox() const
{
    if (!m_content.textBox)
        return nullptr;
    return m_longShown ? static_cast<QWidget *>(m_longInput) : m_txtInput;
}

QString frmFormBalloon::textBoxText() const
{
    return m_longShown ? m_longInput->text() : m_txtInput->text();
}

// Made for the first form that has one: an edit with its frame, viewport and
// scroll bars costs more than the rest of a small form's controls together.
void frmFormBalloon::ensureTextBox()
{
    if (m_txtInput)
        return;
    m_txtInput = new FormTextBox(this);
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_txtInput->setTabChangesFocus(true);
    m_txtInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtInput->document()->setDocumentMargin(TextBoxDocumentMargin);
    m_txtInput->hide();
}

void frmFormBalloon::ensureLongTextBox()
{
    if (m_longInput)
        return;
    m_longInput = new LongLineTextBox(this);
    m_longInput->setObjectName(QStringLiteral("txtLongInput"));
    m_longInput->setMargin(TextBoxDocumentMargin);
    m_longInput->hide();
}

void frmFormBalloon::applyFontsAndColours(const BalloonSettings &g)
{
    const QColor fore = toQColor(g.foreColor);
    setColours(toQColor(g.backColor), toQColor(g.borderColor));
    setFont(g.font);

    TextLabels::setLineColour(m_lneLineaSep, toQColor(g.lineColor));

    for (QWidget *box : {static_cast<QWidget *>(m_txtInput), static_cast<QWidget *>(m_longInput)}) {
        if (box)
            TextLabels::setTextBoxLook(box, toQColor(g.textBoxBColor), fore, g.font);
    }

    for (QLabel *label : {m_lblMsg, m_lblComent, m_lblTitulo}) {
        TextLabels::setTextColour(label, fore);
        label->setFont(g.font);
    }
    QFont titleFont = g.font;
    titleFont.setBold(true);
    m_lblTitulo->setFont(titleFont);

    m_options->setCaptionFont(g.font);
    m_options->setFocusColour(fore);
    m_buttons->setCaptionFont(g.font);
    m_buttons->setTextColour(fore);
    m_buttons->setBorderFocus(g.borderFocus);
}

QPixmap frmFormBalloon::iconPicture(const BalloonSettings &g) const
{
    if (m_content.icon == wpIconCustom)
        return g.iconPicture;
    const QPixmap icon = Resources::icon(m_content.icon);
    if (icon.isNull())
        throw Error(Error::ResourceNotFound,
                    QStringLiteral("Resource with identifier '%1' not found").arg(m_content.icon));
    return icon;
}

void frmFormBalloon::setUpOptions(const BalloonSettings &g)
{
    m_options->setStrip(g.optionPicture.isNull() ? Resources::bitmap(102) : g.optionPicture);
    m_options->setPointer(g.linkMouseIcon.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(g.linkMouseIcon));
}

void frmFormBalloon::InicializarForm(const FormContent &content)
{
    const BalloonSettings g = openAfresh(*m_buttons);
    m_content = content;
    m_chosen = false;
    m_options->resetState();
    if (m_content.textBox)
        ensureTextBox();
    m_longShown = m_content.textBox && LongLineTextBox::suits(m_content.textBoxText);
    if (m_longShown)
        ensureLongTextBox();
    applyFontsAndColours(g);
    const QPixmap strip = m_buttons->strip();
    setUpOptions(g);

    // The raised width stays, whatever happens to this balloon afterwards.
    const int rowWidth = ButtonRow::width(buttonCount(), strip.width());
    if (rowWidth > g.balloonWidth)
        Q_EMIT balloonWidthRaised(rowWidth);
    const QPixmap icon = m_content.icon != wpNone ? iconPicture(g) : QPixmap();
    if (buttonCount() > ButtonBoxes)
        throw Error(Error::ControlArrayElementMissing,
                    QStringLiteral("Control array element '%1' doesn't exist").arg(ButtonBoxes));

    m_laidOutFrom = measured(g.balloonWidth, strip, icon);
    const FormLayout::Result r = FormLayout::layout(m_laidOutFrom);
    // The outline's coordinates are 16-bit: a larger window cannot be shaped.
    SizeLimit::check(r.window, QStringLiteral("the form"));
    if (r.titleIsApplicationName)
        Q_EMIT titleDefaulted(TextLabels::applicationTitle());

    // Pictures too big for the screen are drawn at the size the layout fitted
    // them to: the strips pixel for pixel, so their faces keep their colours.
    if (r.strip.isValid())
        m_buttons->setStrip(strip.scaled(r.strip, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (r.bulletStrip.isValid())
        m_options->setStrip(m_options->strip().scaled(r.bulletStrip, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const bool iconFitted = !icon.isNull() && r.icon.size() != icon.deviceIndependentSize().toSize();
    holdScrolledParts(r);
    placeTexts(r, iconFitted ? icon.scaled(r.icon.size() * icon.devicePixelRatio(), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation)
                           : icon);
    placeOptions(r);
    placeButtons(r);
    setTabOrder();
    TextLabels::nameWindow(this, m_lblTitulo, r.titleShown, m_lblMsg, m_content.textBox ? textBox() : m_txtInput);
    setOutlineSize(r.W, r.H);
    startFollowingIfWanted();
}

FormLayout::Input frmFormBalloon::measured(int width, const QPixmap &strip, const QPixmap &icon)
{
    FormLayout::Input in;
    in.W = width;
    in.iconShown = m_content.icon != wpNone;
    if (in.iconShown)
        in.iconSize = icon.isNull() ? EmptyIconSize : icon.deviceIndependentSize().toSize();
    in.titleEmpty = m_content.title.isEmpty();
    TextLabels::setText(m_lblTitulo, in.titleEmpty && in.iconShown ? TextLabels::applicationTitle() : m_content.title);
    in.titleHeight = [this](int w) { return TextLabels::wrappedHeight(m_lblTitulo, w); };
    TextLabels::setText(m_lblMsg, m_content.message);
    in.messageHeight = [this](int w) { return TextLabels::wrappedHeight(m_lblMsg, w); };

    // Measured on the first caption, so that the window's height is known
    // to fit before a control is made for every option.
    in.optionCount = optionCount();
    in.bullet = m_options->bulletSize();
    in.optionCaptionHeight = [this](int i, int w) { return m_options->measureCaption(i, m_content.options.at(i).caption, w); };

    in.textBox = m_content.textBox;
    in.textBoxLines = m_content.textBoxLines;
    in.lineHeight = m_txtInput ? m_txtInput->fontMetrics().height() : 0;
    TextLabels::setText(m_lblComent, m_content.comment);
    in.commentShown = !m_content.comment.isEmpty();
    in.commentHeight = [this](int w) { return TextLabels::wrappedHeight(m_lblComent, w); };
    in.sepLine = m_content.sepLine;
    in.buttonCount = buttonCount();
    in.stripWidth = strip.width();
    in.buttonHeight = strip.height() / double(ButtonMetrics::ButtonFaces);
    in.available = ContentScroll::availableRoom();
    in.scrollBarWidth = ContentScroll::barWidth(this);
    in.rightToLeft = layoutDirection() == Qt::RightToLeft;
    return in;
}

void frmFormBalloon::holdScrolledParts(const FormLayout::Result &r)
{
    const bool scrolls = !r.scroller.isEmpty();
    if (!scrolls && !m_scroller)
        return;
    if (scrolls && !m_scroller) {
        m_scroller = ContentScroll::make(this, QStringLiteral("scrContent"));
        // Tab goes from control to control; the scroller follows the focus.
        m_scroller->setFocusPolicy(Qt::NoFocus);
        m_scrolled = new QWidget;
        m_scrolled->setObjectName(QStringLiteral("scrContentBody"));
        // A long text's whole height, known once it has painted, moves the parts below it.
        m_scrolled->installEventFilter(this);
        ContentScroll::hold(m_scroller, m_scrolled);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && m_scroller->isVisible() && m_scrolled->isAncestorOf(now))
                m_scroller->ensureWidgetVisible(now);
        });
    }
    QWidget *holder = scrolls ? m_scrolled : static_cast<QWidget *>(this);
    for (QWidget *part : {static_cast<QWidget *>(m_lblMsg), static_cast<QWidget *>(m_txtInput),
                          static_cast<QWidget *>(m_longInput), static_cast<QWidget *>(m_lblComent)}) {
        if (part && part->parentWidget() != holder)
            part->setParent(holder);   // hidden until placed
    }
    m_options->setHolder(holder);
    m_scroller->setVisible(scrolls);
    if (scrolls) {
        m_scroller->setGeometry(r.scroller);
        m_scrolled->resize(r.scroller.width() - ContentScroll::barWidth(this), r.scrolledHeight);
    }
}

bool frmFormBalloon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrolled && event->type() == QEvent::LayoutRequest)
        placeScrolledPartsAgain();
    return BalloonWindow::eventFilter(watched, event);
}

void frmFormBalloon::placeScrolledPartsAgain()
{
    if (!m_scroller || !m_scroller->isVisible())
        return;
    FormLayout::Input in = m_laidOutFrom;
    // The options measured themselves since: their captions hold their layouts now.
    in.optionCaptionHeight = [this](int i, int w) { return m_options->captionHeight(i, w); };
    FormLayout::Result r;
    try {
        r = FormLayout::layout(in);
    } catch (const Error &) {
        return;   // laid out once already: an estimated text was taller than any limit, and so is its whole height
    }
    if (r.scroller.isEmpty())
        return;
    holdScrolledParts(r);
    m_lblMsg->setGeometry(r.message);
    if (m_content.textBox)
        textBox()->setGeometry(r.textBox);
    if (!m_content.comment.isEmpty())
        m_lblComent->setGeometry(r.comment);
    for (int i = 0; i < optionCount(); ++i)
        m_options->place(i, r.bullets.at(i), r.captions.at(i));
}

void frmFormBalloon::placeTexts(const FormLayout::Result &r, const QPixmap &icon)
{
    // Each part is placed before it is shown: a widget shown at no size of
    // its own is first sized to its hint, a whole text layout for a label.
    const bool iconShown = m_content.icon != wpNone;
    if (iconShown) {
        m_imgIcono->setPixmap(icon);
        m_imgIcono->setGeometry(r.icon);
    }
    m_imgIcono->setVisible(iconShown);
    if (r.titleShown)
        ContentScroll::placeText(this, m_titleScroll, m_lblTitulo, r.title, r.titleScrolls, QStringLiteral("scrTitulo"));
    else
        m_lblTitulo->hide();
    m_lblMsg->setGeometry(r.message);
    m_lblMsg->show();

    if (m_content.textBox) {
        textBox()->setGeometry(r.textBox);
        if (m_longShown)
            m_longInput->setText(m_content.textBoxText);
        else
            m_txtInput->setText(m_content.textBoxText);
    }
    if (m_txtInput)
        m_txtInput->setVisible(m_content.textBox && !m_longShown);
    if (m_longInput) {
        m_longInput->setVisible(m_longShown);
        // A long text is not kept for forms that have none.
        if (!m_longShown)
            m_longInput->setText(QString());
    }
    if (!m_content.comment.isEmpty())
        m_lblComent->setGeometry(r.comment);
    m_lblComent->setVisible(!m_content.comment.isEmpty());
    if (r.separatorY >= 0)
        m_lneLineaSep->setGeometry(ContentMargins::TextLeft, r.separatorY, r.W, 1);
    m_lneLineaSep->setVisible(r.separatorY >= 0);
}

void frmFormBalloon::placeOptions(const FormLayout::Result &r)
{
    m_options->setCount(optionCount());
    for (int i = 0; i < optionCount(); ++i) {
        const FormOption &option = m_content.options.at(i);
        m_options->setOption(i, option.caption, toQColor(option.textColor), option.enabled);
        m_options->place(i, r.bullets.at(i), r.captions.at(i));
    }
}

void frmFormBalloon::placeButtons(const FormLayout::Result &r)
{
    m_buttons->setVisibleCount(buttonCount());
    for (int i = 0; i < buttonCount(); ++i)
        m_buttons->setCaption(i, m_content.buttons.at(i));
    m_buttons->sizeButtons();
    for (int i = 0; i < buttonCount(); ++i)
        m_buttons->moveButton(i, r.buttons.at(i));
}

// Top to bottom: the options, the text box, the buttons. The access keys of
// the title, the message and the comment lead to the first of them.
void frmFormBalloon::setTabOrder()
{
    QWidgetList chain;
    for (int i = 0; i < optionCount(); ++i)
        chain.append(m_options->bullet(i));
    if (m_content.textBox)
        chain.append(textBox());
    // Only the buttons this form shows: asking for another would make it.
    for (int i = 0; i < buttonCount(); ++i)
        chain.append(m_buttons->button(i));
    // The bullets past the first are made after the text box and the buttons,
    // so these stand between the first bullet and the second in the focus
    // chain. Moved behind the last bullet first, the bullets follow each other
    // already; set pair by pair from the start, each bullet would be moved
    // past them, a walk along the chain for every option.
    const auto order = [&chain](qsizetype from) {
        for (qsizetype i = from; i < chain.size(); ++i)
            QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    };
    order(qMax(1, optionCount()));
    order(1);

    QWidget *first = nullptr;
    for (QWidget *w : std::as_const(chain)) {
        if (w && w->isVisibleTo(this) && w->isEnabled()) {
            first = w;
            break;
        }
    }
    for (QLabel *label : {m_lblTitulo, m_lblMsg, m_lblComent}) {
        TextLabels::setBuddy(label, first);
        label->setTextFormat(Qt::PlainText);
    }
}

void frmFormBalloon::showForm(bool modal)
{
    if (modal)
        showAndWait(true);
    else
        showActivated();
}

void frmFormBalloon::giveInitialFocus()
{
    if (m_content.textBox) {
        textBox()->setFocus(Qt::ActiveWindowFocusReason);
        if (m_longShown)
            m_longInput->selectAll();
        else if (!m_txtInput->text().isEmpty())
            m_txtInput->selectAll();
    } else if (buttonCount() > 0) {
        m_buttons->button(0)->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        // Options never take the focus when the window becomes active: the
        // window keeps it itself, so Qt hands it to no control.
        setFocus(Qt::ActiveWindowFocusReason);
    }
}

void frmFormBalloon::redrawFocusMarks()
{
    m_options->drawFocusOfFocused();
    m_buttons->drawFocusOfFocused();
}

void frmFormBalloon::OnOptionClick(int Index)
{
    choose(true, Index);
}

void frmFormBalloon::OnButtonClick(int Index)
{
    choose(false, Index);
}

void frmFormBalloon::choose(bool option, int index)
{
    if (!isOpen() || m_chosen)
        return;
    const InUse inUse(this);
    m_chosen = true;
    const QString text = m_content.textBox ? textBoxText() : QString();
    const auto number = std::int16_t(index + 1);
    Q_EMIT answered();
    if (option)
        Q_EMIT optionChosen(number, text);
    else
        Q_EMIT buttonChosen(number, text);
    if (isOpen())
        close();
}

} // namespace Wisplet
