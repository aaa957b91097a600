// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "FormPage.h"

#include "CharacterWindow.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/FormBalloon.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace {

// An option written with this in front is added disabled.
constexpr QLatin1Char DisabledMark('-');
// Option captions in this colour (0x00BBGGRR) show that each option has its own.
constexpr std::uint32_t SecondOptionColour = 0x00A04000;

// The page keeps no pointer to the window of the form, so it searches the application's top-level
// widgets for a visible one with the form's object name. If that name changed, showForm() would
// refill a form that is still up.
bool formIsUp()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->objectName() == QLatin1String("frmFormBalloon") && window->isVisible();
    });
}

} // namespace

FormPage::FormPage(Wisplet::Balloon *balloon, CharacterWindow *character, QWidget *parent)
    : QWidget(parent)
    , m_balloon(balloon)
    , m_character(character)
    , m_title(new QLineEdit(QStringLiteral("Tidy up"), this))
    , m_message(new QLineEdit(QStringLiteral("Which windows shall I close?"), this))
    , m_icon(new QComboBox(this))
    , m_options(new QPlainTextEdit(this))
    , m_textBox(new QCheckBox(QStringLiteral("Text box, lines:"), this))
    , m_textBoxLines(new QSpinBox(this))
    , m_textBoxText(new QLineEdit(QStringLiteral("except the editor"), this))
    , m_comment(new QLineEdit(QStringLiteral("You can undo this for a minute."), this))
    , m_separator(new QCheckBox(QStringLiteral("Line above the buttons"), this))
    , m_buttons(new QLineEdit(QStringLiteral("&Close;&Not now"), this))
    , m_showStyle(new QComboBox(this))
{
    // Each entry carries its icon code as data, and fillForm() reads the data, not the position.
    // Entries can be reordered as long as the start index below, 2 for Question, is adapted.
    m_icon->addItem(QStringLiteral("None"), Wisplet::wpNone);
    m_icon->addItem(QStringLiteral("Critical"), Wisplet::wpIconCritical);
    m_icon->addItem(QStringLiteral("Question"), Wisplet::wpIconQuestion);
    m_icon->addItem(QStringLiteral("Exclamation"), Wisplet::wpIconExclamation);
    m_icon->addItem(QStringLiteral("Information"), Wisplet::wpIconInformation);
    m_icon->addItem(QStringLiteral("Custom (IconPicture)"), Wisplet::wpIconCustom);
    m_icon->setCurrentIndex(2);
    // The three lines show the three cases fillForm() handles: a plain option, the second one with
    // its own colour, and a disabled one.
    m_options->setPlainText(QStringLiteral("&All but this one\n&Only the hidden ones\n-The &desktop itself"));
    m_options->setToolTip(QStringLiteral("One option a line; a line starting with - is disabled"));
    // Tab moves to the next field instead of putting a tab character into a caption.
    m_options->setTabChangesFocus(true);
    m_options->setFixedHeight(m_options->fontMetrics().lineSpacing() * 4 + 10);
    m_textBox->setChecked(true);
    // The range also keeps the value within the 16 bits that fillForm() casts it to.
    m_textBoxLines->setRange(1, 20);
    m_textBoxLines->setValue(1);
    m_separator->setChecked(true);
    m_buttons->setToolTip(QStringLiteral("Captions separated by ;, at most four; & marks the access key"));
    m_showStyle->addItem(QStringLiteral("Modal: the call returns when it closes"), Wisplet::wpModalForm);
    m_showStyle->addItem(QStringLiteral("Modeless: the call returns at once"), Wisplet::wpModeless);

    // This layout has no parent yet; addRow() below hands it to the form layout.
    auto *textBox = new QHBoxLayout;
    textBox->addWidget(m_textBox);
    textBox->addWidget(m_textBoxLines);
    textBox->addWidget(m_textBoxText, 1);
    auto *show = new QPushButton(QStringLiteral("Sho&w form"), this);
    show->setObjectName(QStringLiteral("showForm"));
    connect(show, &QPushButton::clicked, this, &FormPage::showForm);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Title:"), m_title);
    form->addRow(QStringLiteral("Message:"), m_message);
    form->addRow(QStringLiteral("Icon:"), m_icon);
    form->addRow(QStringLiteral("Options:"), m_options);
    form->addRow(QString(), textBox);
    form->addRow(QStringLiteral("Comment:"), m_comment);
    form->addRow(QString(), m_separator);
    form->addRow(QStringLiteral("Buttons:"), m_buttons);
    form->addRow(QStringLiteral("Show:"), m_showStyle);
    form->addRow(QString(), show);
}

// Copies the page into the control's form object, replacing what was there. It must not run while
// a form is up, which showForm() checks first.
void FormPage::fillForm()
{
    const auto form = m_balloon->FormBalloon();
    // A form that never showed (refused while another balloon was up) keeps
    // its options and buttons: start again from empty collections.
    form->UnloadForm();
    form->setTitle(m_title->text());
    form->setMessage(m_message->text());
    form->setIcon(m_icon->currentData().toInt());
    form->setComment(m_comment->text());
    form->setSepLine(m_separator->isChecked());
    form->setTextBox(m_textBox->isChecked());
    form->setTBoxLines(std::int16_t(m_textBoxLines->value()));
    form->setTBoxText(m_textBoxText->text());
    form->setShowStyle(m_showStyle->currentData().toInt());

    // Empty lines are dropped before counting, so they use up no index: with A, an empty line and
    // B, B has index 1 and gets the second colour.
    const QStringList options = m_options->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &line = options.at(i);
        // Only the very first character counts and only that one is removed: "-The &desktop
        // itself" becomes a disabled "The &desktop itself", while "--x" would show as "-x". A
        // space before the mark makes it part of an enabled caption.
        const bool enabled = !line.startsWith(DisabledMark);
        form->OptionButtons()->Add(enabled ? line : line.mid(1), i == 1 ? SecondOptionColour : 0, enabled);
    }
    // Empty captions are skipped, so "&Close;;&Not now" still gives two buttons, added in the
    // order written.
    const QStringList buttons = m_buttons->text().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A fifth button is refused with the library's own box: worth seeing, so it is passed on.
    for (const QString &caption : buttons)
        form->Buttons()->Add(caption);
}

void FormPage::showForm()
{
    // The contents belong to the form that is up until it ends: leave them,
    // and let the call show that it does nothing meanwhile.
    if (!formIsUp())
        fillForm();
    // Read before the call, because a modal call returns only after the form closes; the line
    // reported below then fits the style chosen when the button was pressed.
    const bool modal = m_showStyle->currentData().toInt() == Wisplet::wpModalForm;
    // The character is wrapped anew for each call and passed by shared pointer, so the wrapper can
    // outlive this method when a modeless form stays up.
    m_balloon->ShowFormBalloon(std::make_shared<Wisplet::WidgetCharacter>(m_character));
    const auto form = m_balloon->FormBalloon();
    // Only a modal call can have an answer by now, so only then are the results read from the
    // form. A modeless form is answered later through the balloon's own signals, such as
    // OnFrmBlnButtonClick.
    if (modal) {
        Q_EMIT answered(QStringLiteral("ShowFormBalloon returned: ButtonPressed %1, OptionPressed %2, TBoxText \"%3\"")
                            .arg(form->ButtonPressed())
                            .arg(form->OptionPressed())
                            .arg(form->TBoxText()));
    } else {
        Q_EMIT answered(QStringLiteral("ShowFormBalloon returned at once (modeless); the answer comes as an event"));
    }
}
