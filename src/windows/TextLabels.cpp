// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/TextLabels.h"

#include "framework/ButtonCaptions.h"
#include "framework/PlainTextLabel.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QVariant>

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
    // Without this, QLabel's automatic format could take a text that looks like markup for rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // A label stays hidden until its window shows it, so a part the layout leaves out needs no
    // further step.
    label->hide();
    return label;
}

int wrappedHeight(const QLabel *label, int width)
{
    // The empty case is settled before the label is asked, so a missing title or prompt adds no
    // height to a layout.
    return label->text().isEmpty() ? 0 : label->heightForWidth(width);
}

namespace {
// The text as given, kept beside the stored one: a buddy deleted under the
// label would leave no way to tell a doubled "&" from a given "&&".
constexpr char GivenText[] = "wispletGivenText";
} // namespace

void setText(QLabel *label, const QString &given)
{
    // shownText() reads this property back, so the stored text can be doubled without losing the
    // given one.
    label->setProperty(GivenText, given);
    // QLabel treats "&" as a mnemonic mark only when it has a buddy: "R&D" is then stored as
    // "R&&D", and otherwise unchanged.
    QString stored = given;
    if (label->buddy())
        stored.replace(QLatin1Char('&'), QStringLiteral("&&"));
    label->setText(stored);
    // Qt's own name of a label drops every lone "&", buddy or not.
    label->setAccessibleName(given);
}

void setBuddy(QLabel *label, QWidget *buddy)
{
    // The text is read before the buddy changes, because for a label without the property
    // shownText() goes by the current buddy. Setting it again afterwards doubles each "&" for a
    // new buddy, or stores it singly when the buddy is nullptr.
    const QString given = shownText(label);
    label->setBuddy(buddy);
    setText(label, given);
}

QString shownText(const QLabel *label)
{
    // A text given as empty still makes a valid QVariant; only a label that never went through
    // setText() falls through to its stored text.
    const QVariant given = label->property(GivenText);
    if (given.isValid())
        return given.toString();
    return label->buddy() ? ButtonCaptions::withoutMnemonic(label->text()) : label->text();
}

void nameWindow(QWidget *window, const QLabel *title, bool titleShown, const QLabel *message, QWidget *input)
{
    // A hidden title counts as empty, and a shown but empty one also gives way to the prompt as
    // the window's name.
    const QString shownTitle = titleShown ? shownText(title) : QString();
    const QString prompt = shownText(message);
    window->setAccessibleName(shownTitle.isEmpty() ? prompt : shownTitle);
    window->setAccessibleDescription(prompt);
    if (input)
        input->setAccessibleName(prompt);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // palette() is changed as a copy and set back, which keeps the widget's other colours.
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
    // Text boxes draw with Base and Text, not with the WindowText role that setTextColour()
    // changes.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    box->setPalette(p);
    box->setFont(font);
}

} // namespace Wisplet::TextLabels
