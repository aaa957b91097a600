// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BalloonLauncher.h"

#include "CharacterWindow.h"
#include "FormPage.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <limits>

namespace {

using Wisplet::Balloon;

// The calls clamp a time-out at 65000 ms and refuse a negative one: the
// spin boxes reach past both, so that each can be tried.
constexpr double MinimumTimeOutMs = -1000;
constexpr double MaximumTimeOutMs = 100000;
// The bits of a buttons value that choose the icon; the rest choose the button set. setMessage()
// splits a value with it, so the data of each icon entry has to lie within these bits to be found
// again.
constexpr int IconMask = 0x70;

// Zero is answered before the enum lookup. valueToKey() gives null for a number without a key,
// which then shows as the number and a question mark.
QString resultName(std::int32_t result)
{
    if (result == 0)
        return BalloonLauncher::tr("0, no button");
    const char *name = QMetaEnum::fromType<Wisplet::MsgBalloonResult>().valueToKey(result);
    return QStringLiteral("%1 (%2)").arg(result).arg(name ? QString::fromLatin1(name) : QStringLiteral("?"));
}

QPushButton *showButton(const QString &text, const QString &name, QWidget *page)
{
    auto *button = new QPushButton(text, page);
    // The object name identifies the button independently of its translated text.
    button->setObjectName(name);
    button->setDefault(true);
    return button;
}

QDoubleSpinBox *timeOutBox(QWidget *page)
{
    // The value is a double here and goes to the balloon calls as a float. Up to 100000 a float
    // still tells tenths apart, so the one decimal survives.
    auto *box = new QDoubleSpinBox(page);
    box->setRange(MinimumTimeOutMs, MaximumTimeOutMs);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" ms"));
    box->setValue(0);
    box->setToolTip(BalloonLauncher::tr("0: stays until closed; above 65000 counts as 65000; below 0 fails"));
    return box;
}

std::shared_ptr<Wisplet::WidgetCharacter> characterOf(CharacterWindow *window)
{
    // Each call wraps the same window in a new adapter, so no two balloon calls share one from
    // here.
    return std::make_shared<Wisplet::WidgetCharacter>(window);
}

} // namespace

// The balloon and the character are stored first because the pages use them while being built: the
// hide buttons connect straight to m_balloon. FormPage shows its own balloon, so its answered
// signal is passed on and listeners need only the launcher's.
BalloonLauncher::BalloonLauncher(Balloon *balloon, CharacterWindow *character, QWidget *parent)
    : QTabWidget(parent)
    , m_balloon(balloon)
    , m_character(character)
{
    setObjectName(QStringLiteral("balloonLauncher"));
    addTab(createMessagePage(), tr("&Message"));
    addTab(createInputPage(), tr("&Input"));
    m_formPage = new FormPage(balloon, character, this);
    connect(m_formPage, &FormPage::answered, this, &BalloonLauncher::answered);
    addTab(m_formPage, tr("F&orm"));
    addTab(createTipPage(), tr("&Tip"));
    addTab(createSuggestPage(), tr("S&uggest"));
}

QWidget *BalloonLauncher::createMessagePage()
{
    auto *page = new QWidget(this);
    m_messagePrompt = new QLineEdit(tr("Shall I tidy up your desktop while you are away?"), page);
    m_messageTitle = new QLineEdit(tr("A question"), page);
    // The entry's data, not its translated text, is what showMessage() sends and setMessage()
    // looks up. The first entry is also the fallback for an unknown value.
    m_buttonSet = new QComboBox(page);
    m_buttonSet->addItem(tr("OK"), Wisplet::wpOKOnly);
    m_buttonSet->addItem(tr("OK, Cancel"), Wisplet::wpOKCancel);
    m_buttonSet->addItem(tr("Abort, Retry, Ignore"), Wisplet::wpAbortRetryIgnore);
    m_buttonSet->addItem(tr("Yes, No, Cancel"), Wisplet::wpYesNoCancel);
    m_buttonSet->addItem(tr("Yes, No"), Wisplet::wpYesNo);
    m_buttonSet->addItem(tr("Retry, Cancel"), Wisplet::wpRetryCancel);
    m_icon = new QComboBox(page);
    m_icon->addItem(tr("None"), 0);
    m_icon->addItem(tr("Critical"), Wisplet::wpCritical);
    m_icon->addItem(tr("Question"), Wisplet::wpQuestion);
    m_icon->addItem(tr("Exclamation"), Wisplet::wpExclamation);
    m_icon->addItem(tr("Information"), Wisplet::wpInformation);
    m_icon->addItem(tr("Custom (IconPicture)"), Wisplet::wpCustom);
    // Runs after both lists are filled, since it finds the entries by their data. Prompt and title
    // are handed back unchanged; only the two selections move.
    setMessage(m_messagePrompt->text(), m_messageTitle->text(), Wisplet::wpYesNo + Wisplet::wpQuestion);
    auto *show = showButton(tr("Sho&w message"), QStringLiteral("showMessage"), page);
    connect(show, &QPushButton::clicked, this, &BalloonLauncher::showMessage);

    auto *form = new QFormLayout(page);
    form->addRow(tr("Prompt:"), m_messagePrompt);
    form->addRow(tr("Title:"), m_messageTitle);
    form->addRow(tr("Buttons:"), m_buttonSet);
    form->addRow(tr("Icon:"), m_icon);
    form->addRow(QString(), show);
    return page;
}

QWidget *BalloonLauncher::createInputPage()
{
    auto *page = new QWidget(this);
    m_inputPrompt = new QLineEdit(tr("What shall I call you?"), page);
    m_inputTitle = new QLineEdit(tr("Hello"), page);
    m_inputDefault = new QLineEdit(tr("friend"), page);
    auto *show = showButton(tr("Sho&w input"), QStringLiteral("showInput"), page);
    connect(show, &QPushButton::clicked, this, &BalloonLauncher::showInput);

    auto *form = new QFormLayout(page);
    form->addRow(tr("Prompt:"), m_inputPrompt);
    form->addRow(tr("Title:"), m_inputTitle);
    form->addRow(tr("Default:"), m_inputDefault);
    form->addRow(QString(), show);
    return page;
}

QWidget *BalloonLauncher::createTipPage()
{
    auto *page = new QWidget(this);
    m_tipText = new QLineEdit(tr("Drag me anywhere: balloons come along."), page);
    m_tipId = new QSpinBox(page);
    // The range is that of std::int16_t, so the cast in showTip() can't change the number.
    m_tipId->setRange(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    m_tipId->setValue(1);
    m_tipButton = new QCheckBox(tr("OK button"), page);
    m_tipButton->setChecked(true);
    m_tipCheckBox = new QLineEdit(tr("Don't show this again"), page);
    m_tipCheckBox->setPlaceholderText(tr("no check box"));
    m_tipTimeOut = timeOutBox(page);
    m_tipWidth = new QSpinBox(page);
    m_tipWidth->setRange(0, std::numeric_limits<std::int16_t>::max());
    // The special text replaces the number at the minimum, so a width of 0 reads as the balloon's
    // own width.
    m_tipWidth->setSpecialValueText(tr("the balloon width"));
    auto *show = showButton(tr("Sho&w tip"), QStringLiteral("showTip"), page);
    connect(show, &QPushButton::clicked, this, &BalloonLauncher::showTip);
    auto *hide = new QPushButton(tr("&Hide tip"), page);
    // Goes to the balloon directly, without a launcher method, as hiding has no input to collect
    // and no answer to report.
    connect(hide, &QPushButton::clicked, m_balloon, &Balloon::HideTipBalloon);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addWidget(hide);

    auto *form = new QFormLayout(page);
    form->addRow(tr("Tip:"), m_tipText);
    form->addRow(tr("Id:"), m_tipId);
    form->addRow(QString(), m_tipButton);
    form->addRow(tr("Check box:"), m_tipCheckBox);
    form->addRow(tr("Time-out:"), m_tipTimeOut);
    form->addRow(tr("Width:"), m_tipWidth);
    form->addRow(QString(), buttons);
    return page;
}

QWidget *BalloonLauncher::createSuggestPage()
{
    auto *page = new QWidget(this);
    m_suggestId = new QSpinBox(page);
    // Same bounds as the tip's id, for the same cast in showSuggest().
    m_suggestId->setRange(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    m_suggestId->setValue(7);
    m_suggestTimeOut = timeOutBox(page);
    auto *show = showButton(tr("Sho&w bulb"), QStringLiteral("showSuggest"), page);
    connect(show, &QPushButton::clicked, this, &BalloonLauncher::showSuggest);
    auto *hide = new QPushButton(tr("&Hide bulb"), page);
    connect(hide, &QPushButton::clicked, m_balloon, &Balloon::HideSuggest);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addWidget(hide);

    auto *form = new QFormLayout(page);
    form->addRow(tr("Id:"), m_suggestId);
    form->addRow(tr("Time-out:"), m_suggestTimeOut);
    form->addRow(QString(), buttons);
    return page;
}

// Only fills in the page; nothing is shown until showMessage(). The buttons value is split in two
// by IconMask: 0x24 gives 0x04 for the button set and 0x20 for the icon.
void BalloonLauncher::setMessage(const QString &prompt, const QString &title, std::int32_t buttons)
{
    m_messagePrompt->setText(prompt);
    m_messageTitle->setText(title);
    // findData() returns -1 for a value not on the list, and index -1 would clear the selection.
    // std::max turns that into 0, the first entry: OK here, None for the icon below.
    m_buttonSet->setCurrentIndex(std::max(0, m_buttonSet->findData(buttons & ~IconMask)));
    m_icon->setCurrentIndex(std::max(0, m_icon->findData(buttons & IconMask)));
}

void BalloonLauncher::showMessage()
{
    // Adding the two selections undoes the split of setMessage(): 0x04 + 0x20 is 0x24 again. The
    // sum is right only while button sets and icons share no bits. The answer is announced once
    // the call has returned its result.
    const std::int32_t result = m_balloon->MsgBalloon(m_messagePrompt->text(),
                                                      m_buttonSet->currentData().toInt() + m_icon->currentData().toInt(),
                                                      m_messageTitle->text(), characterOf(m_character));
    Q_EMIT answered(tr("MsgBalloon returned %1").arg(resultName(result)));
}

void BalloonLauncher::showInput()
{
    // The text alone doesn't tell which button closed the balloon, so lastResult() is read right
    // after the call and reported with it.
    const QString text = m_balloon->InputBalloon(m_inputPrompt->text(), m_inputTitle->text(), m_inputDefault->text(),
                                                 characterOf(m_character));
    // Both values go into one arg() call, so a typed "%2" stays as the user wrote it.
    Q_EMIT answered(tr("InputBalloon returned \"%1\"; lastResult %2").arg(text, resultName(m_balloon->lastResult())));
}

void BalloonLauncher::showForm()
{
    // The form page reports the answer through its own signal, which the constructor relays;
    // nothing is emitted here.
    m_formPage->showForm();
}

void BalloonLauncher::showTip()
{
    // Reads every field at the time of the click. Unlike the message and input calls it emits no
    // answered signal. The casts of id and width lose nothing, as both spin boxes stop at the
    // 16-bit limits.
    m_balloon->TipBalloon(m_tipText->text(), std::int16_t(m_tipId->value()), m_tipButton->isChecked(), m_tipCheckBox->text(),
                          float(m_tipTimeOut->value()), std::int16_t(m_tipWidth->value()), characterOf(m_character));
}

void BalloonLauncher::showSuggest()
{
    // Like showTip(), this reports nothing through answered. The time-out is passed on as entered,
    // negative or above the limit too, leaving the check to the balloon.
    m_balloon->Suggest(std::int16_t(m_suggestId->value()), float(m_suggestTimeOut->value()), characterOf(m_character));
}
