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

// Looks through the application's top-level widgets for the form's object name, so it finds a form
// whichever balloon showed it. A form that exists but is hidden does not count.
bool formIsUp()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->objectName() == QLatin1String("frmFormBalloon") && window->isVisible();
    });
}

} // namespace

// Each combo box entry carries its library constant as item data, and fillForm() and showForm()
// read that data back. Captions can therefore be translated and entries reordered without touching
// those methods.
FormPage::FormPage(Wisplet::Balloon *balloon, CharacterWindow *character, QWidget *parent)
    : QWidget(parent)
    , m_balloon(balloon)
    , m_character(character)
    , m_title(new QLineEdit(tr("Tidy up"), this))
    , m_message(new QLineEdit(tr("Which windows shall I close?"), this))
    , m_icon(new QComboBox(this))
    , m_options(new QPlainTextEdit(this))
    , m_textBox(new QCheckBox(tr("Text box, lines:"), this))
    , m_textBoxLines(new QSpinBox(this))
    , m_textBoxText(new QLineEdit(tr("except the editor"), this))
    , m_comment(new QLineEdit(tr("You can undo this for a minute."), this))
    , m_separator(new QCheckBox(tr("Line above the buttons"), this))
    , m_buttons(new QLineEdit(tr("&Close;&Not now"), this))
    , m_showStyle(new QComboBox(this))
{
    m_icon->addItem(tr("None"), Wisplet::wpNone);
    m_icon->addItem(tr("Critical"), Wisplet::wpIconCritical);
    m_icon->addItem(tr("Question"), Wisplet::wpIconQuestion);
    m_icon->addItem(tr("Exclamation"), Wisplet::wpIconExclamation);
    m_icon->addItem(tr("Information"), Wisplet::wpIconInformation);
    m_icon->addItem(tr("Custom (IconPicture)"), Wisplet::wpIconCustom);
    // Chosen by position: index 2 is Question. An entry inserted above it would change the
    // default.
    m_icon->setCurrentIndex(2);
    m_options->setPlainText(tr("&All but this one\n&Only the hidden ones\n-The &desktop itself"));
    m_options->setToolTip(tr("One option a line; a line starting with - is disabled"));
    // Tab moves on to the next field instead of putting a tab character into an option's caption.
    m_options->setTabChangesFocus(true);
    m_options->setFixedHeight(m_options->fontMetrics().lineSpacing() * 4 + 10);
    m_textBox->setChecked(true);
    // The range also keeps the value well within the 16-bit integer that fillForm() casts it to.
    m_textBoxLines->setRange(1, 20);
    m_textBoxLines->setValue(1);
    m_separator->setChecked(true);
    m_buttons->setToolTip(tr("Captions separated by ;, at most four; & marks the access key"));
    m_showStyle->addItem(tr("Modal: the call returns when it closes"), Wisplet::wpModalForm);
    m_showStyle->addItem(tr("Modeless: the call returns at once"), Wisplet::wpModeless);

    // Created without a parent; addRow() below hands it to the form layout.
    auto *textBox = new QHBoxLayout;
    textBox->addWidget(m_textBox);
    textBox->addWidget(m_textBoxLines);
    textBox->addWidget(m_textBoxText, 1);
    auto *show = new QPushButton(tr("Sho&w form"), this);
    show->setObjectName(QStringLiteral("showForm"));
    connect(show, &QPushButton::clicked, this, &FormPage::showForm);

    auto *form = new QFormLayout(this);
    form->addRow(tr("Title:"), m_title);
    form->addRow(tr("Message:"), m_message);
    form->addRow(tr("Icon:"), m_icon);
    form->addRow(tr("Options:"), m_options);
    form->addRow(QString(), textBox);
    form->addRow(tr("Comment:"), m_comment);
    form->addRow(QString(), m_separator);
    form->addRow(tr("Buttons:"), m_buttons);
    form->addRow(tr("Show:"), m_showStyle);
    form->addRow(QString(), show);
}

// Copies the page into the balloon's form, from empty collections up. showForm() calls it only
// while no form is visible, because UnloadForm() and the setters act on the same form object that
// a visible one uses.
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

    // Empty lines are skipped before counting, so i numbers the options actually added. A line of
    // spaces is not empty and still becomes an option.
    const QStringList options = m_options->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &line = options.at(i);
        const bool enabled = !line.startsWith(DisabledMark);
        // With the default text, "&All but this one" is added enabled with colour 0, "&Only the
        // hidden ones" has i == 1 and gets SecondOptionColour, and "-The &desktop itself" loses
        // its mark and is added disabled.
        form->OptionButtons()->Add(enabled ? line : line.mid(1), i == 1 ? SecondOptionColour : 0, enabled);
    }
    // Empty parts are dropped, so "&Close;;&Not now" still gives two buttons.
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
    // Read before the call, so the report follows the style selected when the button was pressed.
    const bool modal = m_showStyle->currentData().toInt() == Wisplet::wpModalForm;
    // Each call wraps the character window in a new WidgetCharacter, the form in which the balloon
    // takes its character.
    m_balloon->ShowFormBalloon(std::make_shared<Wisplet::WidgetCharacter>(m_character));
    const auto form = m_balloon->FormBalloon();
    // A modal call returns after the form has closed, so the form's properties can be read as the
    // answer right here.
    if (modal) {
        Q_EMIT answered(tr("ShowFormBalloon returned: ButtonPressed %1, OptionPressed %2, TBoxText \"%3\"")
                            .arg(form->ButtonPressed())
                            .arg(form->OptionPressed())
                            .arg(form->TBoxText()));
    } else {
        // The form has only just appeared, so there is no answer to read yet. It arrives later
        // through the control's signals, which EventLog::watch() logs.
        Q_EMIT answered(tr("ShowFormBalloon returned at once (modeless); the answer comes as an event"));
    }
}
