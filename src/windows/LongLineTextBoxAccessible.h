// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

namespace Wisplet {

class LongLineTextBox;

/*! How screen readers see the long-line text box: an editable, multi-line
    text, named by its label as Qt's editors are, whose text, cursor and
    selection they read and may change. */
class LongLineTextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface
{
public:
    explicit LongLineTextBoxAccessible(QWidget *box);

    /*! Registers the interface for the box; once per process. */
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    LongLineTextBox *box() const;
};

} // namespace Wisplet
