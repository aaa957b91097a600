// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class CharacterWindow;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
namespace Wisplet { class Balloon; }

// The launcher's page for the form balloon: its texts, options, text box,
// comment and buttons, shown modal or modeless.
class FormPage : public QWidget
{
    Q_OBJECT
public:
    FormPage(Wisplet::Balloon *balloon, CharacterWindow *character, QWidget *parent = nullptr);

    void showForm();

Q_SIGNALS:
    void answered(const QString &line);

private:
    void fillForm();

    Wisplet::Balloon *m_balloon;
    CharacterWindow *m_character;
    QLineEdit *m_title;
    QLineEdit *m_message;
    QComboBox *m_icon;
    QPlainTextEdit *m_options;
    QCheckBox *m_textBox;
    QSpinBox *m_textBoxLines;
    QLineEdit *m_textBoxText;
    QLineEdit *m_comment;
    QCheckBox *m_separator;
    QLineEdit *m_buttons;
    QComboBox *m_showStyle;
};
