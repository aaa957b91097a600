// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

// Edits one colour setting: a swatch that opens the colour dialog, and the
// stored value in hex. Values are 0x00BBGGRR; with the top bit set the low
// byte names a system colour, which only the hex field can enter.
class ColourField : public QWidget
{
    Q_OBJECT
public:
    explicit ColourField(QWidget *parent = nullptr);

    std::uint32_t value() const { return m_value; }
    // Shows \a value without emitting valueChosen().
    void setValue(std::uint32_t value);

    static QColor toColor(std::uint32_t value);
    static std::uint32_t fromColor(const QColor &color);
    static bool isSystemColour(std::uint32_t value) { return value & 0x80000000u; }

Q_SIGNALS:
    // The user picked or typed a new value.
    void valueChosen(std::uint32_t value);

private:
    void chooseColour();
    void takeTypedValue();
    void showValue();

    QToolButton *m_swatch;
    QLineEdit *m_hex;
    std::uint32_t m_value = 0;
};
