// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/TextLabels.h"

#include "framework/ButtonCaptions.h"
#include "framework/PlainTextLabel.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace Wisplet::TextLabels {

QString applicationTitle()
{
    return QStringLiteral("Wisplet");
}

QLabel *make(QWidget *parent, const QString &name)
{
    auto *label = new PlainTextLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->hide();
    return label;
}

int wrappedHeight(const QLabel *label, int width)
{
    return label->text().isEmpty() ? 0 : label->heightForWidth(width);
}

QString shownText(const QLabel *label)
{
    return label->buddy() ? ButtonCaptions::withoutMnemonic(label->text()) : label->text();
}

void nameWindow(QWidget *window, const QLabel *title, bool titleShown, const QLabel *message, QWidget *input)
{
    const QString shownTitle = titleShown ? shownText(title) : QString();
    const QString prompt = shownText(message);
    window->setAccessibleName(shownTitle.isEmpty() ? prompt : shownTitle);
    window->setAccessibleDescription(prompt);
    if (input)
        input->setAccessibleName(prompt);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

void setLineColour(QWidget *line, const QColor &colour)
{
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
}

void setTextBoxLook(QWidget *box, const QColor &background, const QColor &text, const QFont &font)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    box->setPalette(p);
    box->setFont(font);
}

} // namespace Wisplet::TextLabels
