// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTabWidget>
#include <cstdint>

class CharacterWindow;
class FormPage;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
namespace Wisplet { class Balloon; }

// One page for each kind of balloon, with what the call takes, and a button
// that shows it beside the character. What a call returns goes to answered().
class BalloonLauncher : public QTabWidget
{
    Q_OBJECT
public:
    BalloonLauncher(Wisplet::Balloon *balloon, CharacterWindow *character, QWidget *parent = nullptr);

    // Fills the message page: \a buttons is a button set plus an icon code.
    void setMessage(const QString &prompt, const QString &title, std::int32_t buttons);

    void showMessage();
    void showInput();
    void showForm();
    void showTip();
    void showSuggest();

Q_SIGNALS:
    void answered(const QString &line);

private:
    QWidget *createMessagePage();
    QWidget *createInputPage();
    QWidget *createTipPage();
    QWidget *createSuggestPage();

    Wisplet::Balloon *m_balloon;
    CharacterWindow *m_character;
    QLineEdit *m_messagePrompt = nullptr;
    QLineEdit *m_messageTitle = nullptr;
    QComboBox *m_buttonSet = nullptr;
    QComboBox *m_icon = nullptr;
    QLineEdit *m_inputPrompt = nullptr;
    QLineEdit *m_inputTitle = nullptr;
    QLineEdit *m_inputDefault = nullptr;
    FormPage *m_formPage = nullptr;
    QLineEdit *m_tipText = nullptr;
    QSpinBox *m_tipId = nullptr;
    QCheckBox *m_tipButton = nullptr;
    QLineEdit *m_tipCheckBox = nullptr;
    QDoubleSpinBox *m_tipTimeOut = nullptr;
    QSpinBox *m_tipWidth = nullptr;
    QSpinBox *m_suggestId = nullptr;
    QDoubleSpinBox *m_suggestTimeOut = nullptr;
};
