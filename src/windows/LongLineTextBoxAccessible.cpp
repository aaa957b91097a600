// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/LongLineTextBoxAccessible.h"

#include "windows/LongLineTextBox.h"

#include <algorithm>

namespace Wisplet {

namespace {
// Qt hands a factory a class name and the object. A null return means this one does not serve that
// class, so Qt can try its other sources.
QAccessibleInterface *longLineFactory(const QString &className, QObject *object)
{
    // The name includes the namespace, as moc records it. This match is also what makes the
    // downcast in box() valid.
    if (className == QLatin1String(LongLineTextBox::staticMetaObject.className()) && object && object->isWidgetType())
        return new LongLineTextBoxAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

LongLineTextBoxAccessible::LongLineTextBoxAccessible(QWidget *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

void LongLineTextBoxAccessible::install()
{
    // A function-local static is initialised once, so repeated calls to install() register the
    // factory a single time. The comma expression only supplies a value to store.
    static const bool installed = (QAccessible::installFactory(longLineFactory), true);
    Q_UNUSED(installed);
}

LongLineTextBox *LongLineTextBoxAccessible::box() const
{
    // Unchecked: the constructor takes any QWidget, so the object must come from longLineFactory()
    // or be given a LongLineTextBox.
    return static_cast<LongLineTextBox *>(widget());
}

void *LongLineTextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The casts must name the interface: with several base classes each sits at its own address,
    // which a bare void pointer to this would miss.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LongLineTextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString LongLineTextBoxAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(type);
}

void LongLineTextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // An unknown index or an empty selection leaves both offsets at 0.
    if (selectionIndex == 0 && box()->selectionStart() != box()->selectionEnd()) {
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
}

int LongLineTextBoxAccessible::selectionCount() const
{
    return box()->selectionStart() != box()->selectionEnd() ? 1 : 0;
}

void LongLineTextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // The box holds one cursor and one anchor, so an added selection replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void LongLineTextBoxAccessible::removeSelection(int selectionIndex)
{
    // Setting the cursor where it already stands, without select, drops the anchor's end of the
    // selection.
    if (selectionIndex == 0)
        box()->setCursorPosition(box()->cursorPosition());
}

void LongLineTextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // The order matters: the first call puts the anchor at startOffset, the second extends from
    // there and leaves the cursor at endOffset.
    box()->setCursorPosition(startOffset);
    box()->setCursorPosition(endOffset, true);
}

int LongLineTextBoxAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void LongLineTextBoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString LongLineTextBoxAccessible::text(int startOffset, int endOffset) const
{
    // QString::mid() reads a negative length as "to the end", so offsets 5 and 3 ask for 0
    // characters instead of -2.
    return box()->text().mid(startOffset, std::max(0, endOffset - startOffset));
}

int LongLineTextBoxAccessible::characterCount() const
{
    return int(box()->text().size());
}

QRect LongLineTextBoxAccessible::characterRect(int offset) const
{
    LongLineTextBox *b = box();
    const QRect at = b->rectAt(offset);
    // The width is the distance to the next cursor position: lefts of 40 and 47 give 7. If the
    // next position starts a new line at 4, the difference is -36 and the width becomes 1.
    const int width = offset + 1 < characterCount() ? std::max(1, b->rectAt(offset + 1).left() - at.left()) : 1;
    return QRect(b->viewport()->mapToGlobal(at.topLeft()), QSize(width, at.height()));
}

int LongLineTextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    LongLineTextBox *b = box();
    // Screen readers use screen coordinates, the box its viewport's; characterRect() converts the
    // other way.
    return b->positionAt(b->viewport()->mapFromGlobal(point));
}

void LongLineTextBoxAccessible::scrollToSubstring(int startIndex, int)
{
    box()->setCursorPosition(startIndex);
}

QString LongLineTextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void LongLineTextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    box()->replace(startOffset, endOffset, QString());
}

void LongLineTextBoxAccessible::insertText(int offset, const QString &text)
{
    // An empty range removes nothing, so this is a pure insertion.
    box()->replace(offset, offset, text);
}

void LongLineTextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    box()->replace(startOffset, endOffset, text);
}

} // namespace Wisplet
