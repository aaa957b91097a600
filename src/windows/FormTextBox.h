// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPlainTextEdit>

#include <optional>

namespace Wisplet {

/*! The form balloon's text box: its text, given while the box is hidden,
    is laid out once, at the width the box is shown at. Qt lays a paragraph
    out whole, and again for every new width: a default of a megabyte on
    one line would be laid out at the hidden box's old width, at its shown
    width, and once more when the vertical bar appears. */
class FormTextBox : public QPlainTextEdit
{
public:
    explicit FormTextBox(QWidget *parent = nullptr);

    /*! The box's text from now on: at once when the box shows, else when it is shown. */
    void setText(const QString &text);
    /*! The text as it is now, or as given, if the box was not shown since. */
    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<QString> m_given;
};

} // namespace Wisplet
