#include "DemoWindow.h"

#include "CharacterWindow.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DemoWindow::DemoWindow(QWidget *parent)
    : QWidget(parent)
    , m_balloon(new Wisplet::Balloon(this))
    , m_character(new CharacterWindow)
    , m_buttons(new QComboBox(this))
    , m_style(new QComboBox(this))
    , m_answer(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Wisplet demo"));
    m_buttons->addItem(QStringLiteral("OK"), Wisplet::wpOKOnly + Wisplet::wpInformation);
    m_buttons->addItem(QStringLiteral("Yes / No"), Wisplet::wpYesNo + Wisplet::wpQuestion);
    m_buttons->addItem(QStringLiteral("Yes / No / Cancel"), Wisplet::wpYesNoCancel + Wisplet::wpExclamation);
    m_buttons->addItem(QStringLiteral("Abort / Retry / Ignore"), Wisplet::wpAbortRetryIgnore + Wisplet::wpCritical);
    m_buttons->setCurrentIndex(1);
    m_style->addItem(QStringLiteral("Modal"), Wisplet::wpModal);
    m_style->addItem(QStringLiteral("Wait, host stays usable"), Wisplet::wpNoFullModal);

    auto *message = new QPushButton(QStringLiteral("&Message balloon"), this);
    auto *input = new QPushButton(QStringLiteral("&Input balloon"), this);
    connect(message, &QPushButton::clicked, this, &DemoWindow::showMessage);
    connect(input, &QPushButton::clicked, this, &DemoWindow::askName);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Buttons:"), m_buttons);
    form->addRow(QStringLiteral("Style:"), m_style);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Drag the character anywhere; balloons follow it."), this));
    layout->addLayout(form);
    layout->addWidget(message);
    layout->addWidget(input);
    layout->addWidget(m_answer);
    layout->addWidget(m_balloon, 0, Qt::AlignRight);
}

DemoWindow::~DemoWindow()
{
    delete m_character;
}

void DemoWindow::showMessage()
{
    m_balloon->setStyle(m_style->currentData().toInt());
    const std::int32_t result = m_balloon->MsgBalloon(QStringLiteral("Shall I tidy up your desktop while you are away?"),
                                                      m_buttons->currentData().toInt(), QStringLiteral("A question"),
                                                      std::make_shared<Wisplet::WidgetCharacter>(m_character));
    m_answer->setText(QStringLiteral("MsgBalloon returned %1").arg(result));
}

void DemoWindow::askName()
{
    m_balloon->setStyle(m_style->currentData().toInt());
    const QString name = m_balloon->InputBalloon(QStringLiteral("What shall I call you?"), QStringLiteral("Hello"),
                                                 QStringLiteral("friend"),
                                                 std::make_shared<Wisplet::WidgetCharacter>(m_character));
    m_answer->setText(name.isEmpty() ? QStringLiteral("No name given") : QStringLiteral("Hello, %1!").arg(name));
}
