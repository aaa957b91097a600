// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QColor;
class QFont;
class QLabel;
class QWidget;

// The text labels every balloon window lays out: made alike, measured alike;
// and the colours of the parts every window shows alike.
namespace Wisplet::TextLabels {

/*! What stands in for an empty title beside an icon. */
QString applicationTitle();

/*! A hidden, word-wrapping plain-text label named \a name, top-left aligned, on the balloon's own background,
    measured and drawn from one layout of its text. */
QLabel *make(QWidget *parent, const QString &name);

/*! The label's height at \a width; 0 for an empty text. */
int wrappedHeight(const QLabel *label, int width);

/*! Gives \a label the text \a given, shown as given: a prompt, title or
    comment is no control, so an "&" in it is text, never an access key
    (with a buddy, each is stored doubled, as QLabel wants a plain "&"). */
void setText(QLabel *label, const QString &given);
/*! Makes \a buddy the label's, keeping its text as given (see setText()). */
void setBuddy(QLabel *label, QWidget *buddy);

/*! The text as shown, as it was given to setText(). */
QString shownText(const QLabel *label);

/*! Names \a window for screen readers by the \a title it shows, when
    \a titleShown, else by its \a message, which also describes it and
    names its \a input box (none: nullptr). After the buddies are set: they
    decide whether an "&" counts as text. */
void nameWindow(QWidget *window, const QLabel *title, bool titleShown, const QLabel *message, QWidget *input);

void setTextColour(QWidget *widget, const QColor &colour);
/*! The separator line is its window colour. */
void setLineColour(QWidget *line, const QColor &colour);
/*! A text box's background, text colour and font. */
void setTextBoxLook(QWidget *box, const QColor &background, const QColor &text, const QFont &font);

} // namespace Wisplet::TextLabels
