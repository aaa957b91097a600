// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Wisplet {

/*! One option link of a form balloon, as the window shows it. */
struct FormOption {
    QString caption;             // "&" marks the access key
    std::uint32_t textColor = 0; // 0x00BBGGRR, or a system colour
    bool enabled = true;
};

/*! What a form balloon shows: a plain copy of the form object's content,
    taken when the window initialises (the window never sees the object). */
struct FormContent {
    std::int16_t icon = 0;       // IconConstants: 0 none, 11..14 built-in, 80 IconPicture
    QString title;
    QString message;
    QList<FormOption> options;
    bool textBox = false;
    std::int16_t textBoxLines = 2;
    QString textBoxText;
    QString comment;
    bool sepLine = false;
    QStringList buttons;         // captions, "&" marks the access key
};

} // namespace Wisplet
