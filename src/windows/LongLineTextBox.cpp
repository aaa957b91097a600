// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/LongLineTextBox.h"

#include "windows/LongLineTextBoxAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Wisplet {

namespace {
// Past this, Qt's editor takes tens of milliseconds for every key in the line.
constexpr qsizetype LongLine = 16 * 1024;
// How far around the cursor a word boundary is looked for, and what an input method is told of.
constexpr int Around = 512;

// The text as laid out: a line end is a line separator, which breaks the line without ending the paragraph.
QString laidOut(QString text)
{
    // One UTF-16 unit stands for another, so the laid-out text is exactly as long as the box's
    // own. Every position passed between m_text and the layout depends on this; a replacement of
    // another length would shift cursor, selection and edits after the first line end.
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}
} // namespace

LongLineTextBox::LongLineTextBox(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // This comes before the box can be asked for its accessible interface.
    LongLineTextBoxAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The layout has to exist before the first paint, resize or key, since their handlers use
    // m_layout without a check.
    layOutAfresh();
}

LongLineTextBox::~LongLineTextBox() = default;

// Measures the stretches between line ends and stops at the first one that is too long. A line of
// exactly 16384 characters does not count yet, one of 16385 does. Many short lines give false
// however long the whole text is, and so does an empty text.
bool LongLineTextBox::suits(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > LongLine)
            return true;
        start = end + 1;
    }
    return false;
}

// A fresh start rather than an edit: nothing can be undone back past it, the cursor goes to the
// start, and no insertion or removal is announced to screen readers.
void LongLineTextBox::setText(const QString &text)
{
    m_text = text;
    // Its own copy now, not at the first key: the host keeps the text it gave.
    m_text.detach();
    m_cursor = m_anchor = 0;
    m_goalX = -1;
    // Recorded edits hold positions in the old text; applied to the new one they would replace the
    // wrong characters.
    m_undo.clear();
    m_redo.clear();
    m_typing = false;
    layOutAfresh();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void LongLineTextBox::setMargin(int margin)
{
    m_margin = margin;
    layOutAfresh();
}

// Builds a new layout from the whole text and drops the lines broken so far. It is for changes
// that touch everything (text, margin, font); an edit goes through the layout's replace() instead,
// and a new width through setLineWidth().
void LongLineTextBox::layOutAfresh()
{
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    // A run without spaces may break anywhere. The horizontal bar is switched off, so a line that
    // could not wrap would be out of reach.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout = std::make_unique<SegmentedTextLayout>(laidOut(m_text), font(), option);
    // The margin is taken off both sides: a viewport 300 wide with a margin of 4 leaves 292. At
    // least 1 is kept for a viewport narrower than its margins.
    m_layout->setLineWidth(std::max(1, viewport()->width() - 2 * m_margin));
    updateScrollBar();
}

QString LongLineTextBox::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

void LongLineTextBox::selectAll()
{
    // Cursor and anchor are set directly, because setCursorPosition() would scroll to the cursor
    // at the end of the text.
    m_anchor = 0;
    m_cursor = int(m_text.size());
    m_typing = false;
    // Selected whole, the box shows its start, as Qt's does.
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent selection(this, 0, m_cursor);
        QAccessible::updateAccessibility(&selection);
    }
}

// Added to a point of the content, this gives its place in the viewport; subtracted, it leads
// back. With a margin of 4 and the bar at 100, content y 120 is drawn at 24.
QPointF LongLineTextBox::contentOffset() const
{
    return QPointF(m_margin, m_margin - verticalScrollBar()->value());
}

// To be called again whenever lines were broken or the viewport changed, as either can change the
// height. With an estimate of 1000, a margin of 4 and a viewport 200 high, the range ends at 808,
// where the bottom margin is just in view.
void LongLineTextBox::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // The lines in view are known; the height past them is estimated until they all are.
    m_layout->breakUntil(bar->value() + viewport()->height());
    const int content = m_layout->estimatedHeight() + 2 * m_margin;
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(QFontMetrics(font()).lineSpacing());
    bar->setRange(0, std::max(0, content - viewport()->height()));
}

// Breaks the remaining lines piece by piece from the event loop, so that keys and paints get their
// turn in between. Each piece asks for the next until the layout is complete. m_completing keeps a
// single call pending, however many paints ask for one.
void LongLineTextBox::completeLater()
{
    if (m_completing || m_layout->isComplete())
        return;
    m_completing = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before completeLater() is called again below, which would otherwise return at
        // once and end the chain. The layout is read from m_layout when the call runs, so one
        // replaced in the meantime is simply carried on with.
        m_completing = false;
        m_layout->breakSome();
        updateScrollBar();
        completeLater();
    });
}

void LongLineTextBox::paintEvent(QPaintEvent *event)
{
    const QPointF offset = contentOffset();
    // Lines have to be broken before they can be drawn. The bottom of the exposed area, turned
    // into content coordinates, is as far as this paint needs.
    m_layout->breakUntil(event->rect().bottom() - offset.y());
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    if (m_cursor != m_anchor) {
        QTextLayout::FormatRange selection;
        selection.start = selectionStart();
        selection.length = selectionEnd() - selectionStart();
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        selection.format.setBackground(palette().brush(group, QPalette::Highlight));
        selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections.append(selection);
    }
    m_layout->draw(&painter, offset, QRectF(event->rect()), selections);
    if (m_caretShown && hasFocus())
        m_layout->drawCursor(&painter, offset, m_cursor, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    // Breaking lines may have changed the estimated height, so the bar follows. The rest of the
    // text is then left to the event loop.
    updateScrollBar();
    completeLater();
}

void LongLineTextBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int width = std::max(1, viewport()->width() - 2 * m_margin);
    // A change of height alone leaves the line breaks as they are. The vertical bar coming or
    // going changes the viewport's width, and so leads here too.
    if (width != int(m_layout->lineWidth()))
        m_layout->setLineWidth(width);
    updateScrollBar();
}

void LongLineTextBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutAfresh();
}

// The place of a text position in viewport coordinates, one pixel wide and as high as its line.
// Without a valid line it is a font's height at the content's origin. It may break lines up to the
// position, so a far one costs more than a near one.
QRect LongLineTextBox::rectAt(int position)
{
    m_layout->breakThrough(position);
    const int index = m_layout->lineIndexAt(position);
    int start = 0;
    const QTextLine line = m_layout->textLineAt(index, &start);
    if (!line.isValid())
        return QRect(contentOffset().toPoint(), QSize(1, QFontMetrics(font()).height()));
    const QPointF offset = contentOffset();
    // The text line counts from its own start, given back by textLineAt(), not from the start of
    // the text: with a start of 4096, position 4100 is asked for as 4.
    const qreal x = line.cursorToX(position - start);
    return QRectF(offset.x() + x, offset.y() + line.y(), 1, line.height()).toAlignedRect();
}

void LongLineTextBox::ensureCursorVisible()
{
    const QRect cursor = cursorRect();
    QScrollBar *bar = verticalScrollBar();
    // The range is brought up to date first, since setValue() clamps to it and could stop short of
    // a cursor in lines only just broken.
    updateScrollBar();
    if (cursor.top() < 0)
        bar->setValue(bar->value() + cursor.top() - m_margin);
    else if (cursor.bottom() >= viewport()->height())
        bar->setValue(bar->value() + cursor.bottom() - viewport()->height() + 1 + m_margin);
}

// Takes a position outside the text and clamps it, so callers may pass the cursor plus or minus
// one at either end. Without select the anchor follows and the selection is gone; with it the
// anchor stays and the selection reaches to the new position.
void LongLineTextBox::setCursorPosition(int position, bool select)
{
    position = std::clamp(position, 0, int(m_text.size()));
    // Never inside a surrogate pair.
    if (position > 0 && position < m_text.size() && m_text.at(position).isLowSurrogate()
        && m_text.at(position - 1).isHighSurrogate())
        position += position > m_cursor ? 1 : -1;
    // The step over a pair goes on in the direction of the move. For a pair at 5 and 6, asking for
    // 6 from 5 gives 7, and asking for 6 from 7 gives 5; without this the cursor could not get
    // past it.
    m_cursor = position;
    if (!select)
        m_anchor = position;
    m_typing = false;
    restartBlink();
    ensureCursorVisible();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, m_cursor);
        QAccessible::updateAccessibility(&moved);
    }
}

// The way for every new edit: an empty range inserts, an empty text deletes. Undo and redo go to
// apply() directly, as they must not be recorded as new edits.
void LongLineTextBox::replace(int from, int to, const QString &inserted)
{
    from = std::clamp(from, 0, int(m_text.size()));
    to = std::clamp(to, from, int(m_text.size()));
    // Recorded before apply() moves the cursor, so that undo can bring back the selection as it
    // was.
    Edit edit{from, m_text.mid(from, to - from), inserted, m_cursor, m_anchor};
    apply(edit, true);
    // What was undone held positions in the text before this edit, and can no longer be redone.
    m_redo.clear();
    // Characters typed one after another are undone together.
    const bool typed = inserted.size() == 1 && edit.removed.isEmpty();
    if (typed && m_typing && !m_undo.isEmpty() && m_undo.last().from + m_undo.last().inserted.size() == from
        && m_undo.last().removed.isEmpty())
        m_undo.last().inserted += inserted;
    else
        m_undo.append(edit);
    m_typing = typed;
}

// Backwards, the two texts change places at the same position. Replacing "ab" at 3 by "xyz" takes
// out two characters, puts in three and leaves the cursor at 6; undone, three go out and two come
// back, with the earlier cursor and anchor.
void LongLineTextBox::apply(const Edit &edit, bool forward)
{
    const QString &removed = forward ? edit.removed : edit.inserted;
    const QString &inserted = forward ? edit.inserted : edit.removed;
    // The whole text replaced (a selected default typed over) is not copied first.
    if (removed.size() == m_text.size())
        m_text = inserted;
    else
        m_text.replace(edit.from, removed.size(), inserted);
    // Text and layout have to agree again before the cursor is set, which clamps to the one and
    // measures in the other.
    m_layout->replace(edit.from, int(removed.size()), laidOut(inserted));
    tellScreenReaders(edit.from, removed, inserted);
    m_goalX = -1;
    if (forward) {
        setCursorPosition(edit.from + int(inserted.size()));
    } else {
        // Set directly, then kept by the selecting move, so an undone edit shows its old selection
        // again.
        m_anchor = edit.anchorBefore;
        setCursorPosition(edit.cursorBefore, true);
    }
}

void LongLineTextBox::tellScreenReaders(int from, const QString &removed, const QString &inserted)
{
    if (!QAccessible::isActive())
        return;
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent gone(this, from, removed);
        QAccessible::updateAccessibility(&gone);
    }
    if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent came(this, from, inserted);
        QAccessible::updateAccessibility(&came);
    }
}

void LongLineTextBox::undo()
{
    if (m_undo.isEmpty())
        return;
    // The edit leaves one stack and joins the other unchanged, so undo and redo can go back and
    // forth over the same edits.
    const Edit edit = m_undo.takeLast();
    apply(edit, false);
    m_redo.append(edit);
}

void LongLineTextBox::redo()
{
    if (m_redo.isEmpty())
        return;
    const Edit edit = m_redo.takeLast();
    apply(edit, true);
    m_undo.append(edit);
}

void LongLineTextBox::copy()
{
    if (m_cursor != m_anchor)
        QGuiApplication::clipboard()->setText(selectedText());
}

void LongLineTextBox::cut()
{
    if (m_cursor == m_anchor)
        return;
    copy();
    replace(selectionStart(), selectionEnd(), QString());
}

void LongLineTextBox::paste()
{
    // Line ends of every kind come in as the box's own.
    QString pasted = QGuiApplication::clipboard()->text();
    // The pairs go first. The other way round, each "\r\n" would become two line ends; in this
    // order "a\r\nb\rc" becomes three lines.
    pasted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    pasted.replace(u'\r', u'\n');
    replace(selectionStart(), selectionEnd(), pasted);
}

// In "foo  bar" this leads forward from 0 to 5, past the spaces, and backward from 5 to 0.
// Boundaries in front of a space are passed over; when nothing else is left, the end or the start
// of the text is the answer.
int LongLineTextBox::wordBoundary(int from, bool forward) const
{
    // Looked for in a window around the position: the finder reads all it is given.
    int start = std::max(0, from - Around);
    int end = std::min(int(m_text.size()), from + Around);
    for (;;) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, m_text.constData() + start, end - start);
        finder.setPosition(from - start);
        for (;;) {
            const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
            if (next < 0)
                break;
            // To the start of a word or of punctuation, as Qt's editors go.
            if (start + next < m_text.size() && !m_text.at(start + next).isSpace())
                return start + int(next);
            if (forward && start + next == m_text.size())
                return int(m_text.size());
        }
        if (forward ? end == m_text.size() : start == 0)
            return forward ? int(m_text.size()) : 0;
        // Only boundaries before spaces were found, so the window grows by 512 on each side and
        // the search starts over from the same position.
        start = std::max(0, start - Around);
        end = std::min(int(m_text.size()), end + Around);
    }
}

// Finds where a move by some lines would lead, negative for up, without moving the cursor. Above
// the first line it gives the start of the text, below the last one the end.
int LongLineTextBox::lineMove(int lines)
{
    m_layout->breakThrough(m_cursor);
    const int index = m_layout->lineIndexAt(m_cursor);
    int start = 0;
    const QTextLine current = m_layout->textLineAt(index, &start);
    if (!current.isValid())
        return m_cursor;
    const qreal x = m_goalX >= 0 ? m_goalX : current.cursorToX(m_cursor - start);
    const int target = index + lines;
    if (target < 0)
        return 0;
    // The lines below are broken as far as the move needs.
    const qreal bottom = current.y() + current.height() * (lines + 1);
    m_layout->breakUntil(bottom);
    if (target >= m_layout->lineCount())
        return int(m_text.size());
    const QTextLine line = m_layout->textLineAt(target, &start);
    int position = start + line.xToCursor(x);
    // The end of a wrapped line is the next one's start: stay on this one.
    const SegmentedTextLayout::Line shown = m_layout->lineAt(target);
    // On a line of 50 characters from 100, a goal far to the right gives 150, which would show the
    // cursor one line too low; it becomes 149. The last line keeps its end.
    if (target + 1 < m_layout->lineCount() && position >= shown.start + shown.length)
        position = shown.start + shown.length - 1;
    return position;
}

bool LongLineTextBox::moveByKey(const QKeyEvent *event)
{
    // 1 for the plain key, 2 for the one that extends the selection, 0 for neither. The result
    // serves both as the test of each branch and, at the end, as the choice whether to select.
    const auto matches = [event](QKeySequence::StandardKey plain, QKeySequence::StandardKey selecting) {
        return event->matches(plain) ? 1 : event->matches(selecting) ? 2 : 0;
    };
    int how = 0;
    int to = m_cursor;
    bool vertical = false;
    if ((how = matches(QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar))) {
        // A plain arrow key with a selection only drops it, going to the side the arrow points at:
        // with 3 to 8 selected, right leads to 8 and left to 3. With Shift the cursor itself moves
        // on by one.
        to = m_cursor != m_anchor && how == 1 ? selectionEnd() : m_cursor + 1;
    } else if ((how = matches(QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar))) {
        to = m_cursor != m_anchor && how == 1 ? selectionStart() : m_cursor - 1;
    } else if ((how = matches(QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord))) {
        to = wordBoundary(m_cursor, true);
    } else if ((how = matches(QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord))) {
        to = wordBoundary(m_cursor, false);
    } else if ((how = matches(QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine))) {
        m_layout->breakThrough(m_cursor);
        to = m_layout->lineAt(m_layout->lineIndexAt(m_cursor)).start;
    } else if ((how = matches(QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine))) {
        m_layout->breakThrough(m_cursor);
        const int index = m_layout->lineIndexAt(m_cursor);
        const SegmentedTextLayout::Line line = m_layout->lineAt(index);
        to = line.start + line.length;
        // Before the space a wrapped line ends with, or the line end.
        if (to > line.start && (index + 1 < m_layout->lineCount() || !m_layout->isComplete()) && to < m_text.size())
            --to;
        if (to > line.start && m_text.at(to - 1) == u'\n')
            --to;
    } else if ((how = matches(QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument))) {
        to = 0;
    } else if ((how = matches(QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument))) {
        to = int(m_text.size());
    } else if ((how = matches(QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine))) {
        to = lineMove(1);
        vertical = true;
    } else if ((how = matches(QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine))) {
        to = lineMove(-1);
        vertical = true;
    } else if ((how = matches(QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage))) {
        // As many whole lines as fit, at least one: 11 for a viewport 200 high and a spacing of
        // 17.
        to = lineMove(std::max(1, viewport()->height() / QFontMetrics(font()).lineSpacing()));
        vertical = true;
    } else if ((how = matches(QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage))) {
        to = lineMove(-std::max(1, viewport()->height() / QFontMetrics(font()).lineSpacing()));
        vertical = true;
    }
    if (!how)
        return false;
    // The column that up and down aim for, worked out while m_cursor is still on the old line. The
    // first vertical move takes it from the cursor and the following ones keep it, so passing a
    // short line that ends at 80 does not lose a goal of 240. Other keys set it to -1, meaning
    // none.
    qreal goal = -1;
    if (vertical) {
        int start = 0;
        const QTextLine line = m_layout->textLineAt(m_layout->lineIndexAt(m_cursor), &start);
        goal = m_goalX >= 0 ? m_goalX : line.isValid() ? line.cursorToX(m_cursor - start) : 0;
    }
    setCursorPosition(to, how == 2);
    m_goalX = goal;
    return true;
}

// A recognised key counts as handled even when it changes nothing, such as Undo with an empty
// stack or Backspace at the start; it then does not travel on to the parent.
bool LongLineTextBox::editByKey(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        // Without a selection, selectionEnd() is the cursor, so this removes from the word's start
        // up to it. With one, just the selection goes.
        replace(m_cursor != m_anchor ? selectionStart() : wordBoundary(m_cursor, false), selectionEnd(), QString());
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        replace(selectionStart(), m_cursor != m_anchor ? selectionEnd() : wordBoundary(m_cursor, true), QString());
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        if (m_cursor != m_anchor) {
            replace(selectionStart(), selectionEnd(), QString());
        } else if (m_cursor > 0) {
            // Both halves of a surrogate pair go together; half of one left behind would not be a
            // character.
            const bool pair = m_cursor > 1 && m_text.at(m_cursor - 1).isLowSurrogate() && m_text.at(m_cursor - 2).isHighSurrogate();
            replace(m_cursor - (pair ? 2 : 1), m_cursor, QString());
        }
    } else if (event->matches(QKeySequence::Delete)) {
        if (m_cursor != m_anchor) {
            replace(selectionStart(), selectionEnd(), QString());
        } else if (m_cursor < m_text.size()) {
            const bool pair = m_text.at(m_cursor).isHighSurrogate() && m_cursor + 1 < m_text.size();
            replace(m_cursor, m_cursor + (pair ? 2 : 1), QString());
        }
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
               && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        replace(selectionStart(), selectionEnd(), QStringLiteral("\n"));
    } else {
        const QString typed = event->text();
        // Control characters are not printable, so a key such as Escape is left to the base class.
        if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        replace(selectionStart(), selectionEnd(), typed);
    }
    return true;
}

bool LongLineTextBox::event(QEvent *event)
{
    // The editing keys are the box's, before any shortcut of the window's.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if ((plain && !key->text().isEmpty() && key->text().at(0).isPrint()) || key->matches(QKeySequence::Copy)
            || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo)
            || key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll)
            || key->matches(QKeySequence::MoveToNextWord) || key->matches(QKeySequence::MoveToPreviousWord)
            || key->matches(QKeySequence::MoveToStartOfDocument) || key->matches(QKeySequence::MoveToEndOfDocument)) {
            // An accepted override comes back as an ordinary key press and reaches
            // keyPressEvent(). Not accepted, it would go to a shortcut with the same keys, if the
            // window has one.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void LongLineTextBox::keyPressEvent(QKeyEvent *event)
{
    if (moveByKey(event) || editByKey(event))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

int LongLineTextBox::positionAt(const QPoint &viewportPoint)
{
    const QPointF point = QPointF(viewportPoint) - contentOffset();
    // The line under the point may not be broken yet, and the layout can only find positions in
    // lines it has.
    m_layout->breakUntil(point.y());
    return m_layout->positionAt(point);
}

void LongLineTextBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    setCursorPosition(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LongLineTextBox::mouseMoveEvent(QMouseEvent *event)
{
    // The anchor stays where the press put it, so dragging selects from there.
    if (event->buttons() & Qt::LeftButton)
        setCursorPosition(positionAt(event->position().toPoint()), true);
}

void LongLineTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    // The word under the pointer: from the boundary before it to the one after.
    const int at = positionAt(event->position().toPoint());
    const int start = std::max(0, at - Around);
    const int end = std::min(int(m_text.size()), at + Around);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, m_text.constData() + start, end - start);
    finder.setPosition(at - start);
    // In "one two", a double click at 5 selects from 4 to 7. A position on a boundary counts as
    // the start of the word after it, except at the end of the text, where there is none. The
    // window limits the selection to 512 characters on each side.
    const qsizetype after = finder.isAtBoundary() && at == end ? at - start : finder.toNextBoundary();
    finder.setPosition(at - start);
    const qsizetype before = finder.isAtBoundary() ? at - start : finder.toPreviousBoundary();
    m_anchor = start + int(std::max<qsizetype>(0, before));
    setCursorPosition(start + int(after < 0 ? end - start : after), true);
}

void LongLineTextBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    // The selection's colours depend on the focus, so more than the caret has to be painted anew.
    viewport()->update();
}

void LongLineTextBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    m_caretShown = false;
    viewport()->update();
}

// Shows the caret at once and starts its period over, so it stays visible while it is being moved.
// The flash time covers on and off together, hence half of it: 1000 ms toggles every 500. A flash
// time of zero or less means a caret that does not blink.
void LongLineTextBox::restartBlink()
{
    m_caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && hasFocus())
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void LongLineTextBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId())
        return QAbstractScrollArea::timerEvent(event);
    m_caretShown = !m_caretShown;
    // Just the caret's surroundings are repainted, with two pixels more on each side for a style
    // whose caret is wider than one.
    viewport()->update(cursorRect().adjusted(-2, 0, 2, 0));
}

void LongLineTextBox::scrollContentsBy(int, int)
{
    // Nothing is moved here: painting takes the scroll position from the bar through
    // contentOffset(), so a repaint is enough.
    viewport()->update();
}

// The menu of Qt's editors, in their words (and so in Qt's own translations).
void LongLineTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // Translations are looked up by the exact source text, ampersands included; a string changed
    // here would find none and stay English.
    const auto said = [](const char *text) { return QCoreApplication::translate("QWidgetTextControl", text); };
    const bool selected = m_cursor != m_anchor;
    QMenu menu(this);
    menu.addAction(said("&Undo"), QKeySequence::Undo, this, &LongLineTextBox::undo)->setEnabled(!m_undo.isEmpty());
    menu.addAction(said("&Redo"), QKeySequence::Redo, this, &LongLineTextBox::redo)->setEnabled(!m_redo.isEmpty());
    menu.addSeparator();
    menu.addAction(said("Cu&t"), QKeySequence::Cut, this, &LongLineTextBox::cut)->setEnabled(selected);
    menu.addAction(said("&Copy"), QKeySequence::Copy, this, &LongLineTextBox::copy)->setEnabled(selected);
    menu.addAction(said("&Paste"), QKeySequence::Paste, this, &LongLineTextBox::paste)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(said("Delete"), this, [this] { replace(selectionStart(), selectionEnd(), QString()); })->setEnabled(selected);
    menu.addSeparator();
    menu.addAction(said("Select All"), QKeySequence::SelectAll, this, &LongLineTextBox::selectAll)
        ->setEnabled(!m_text.isEmpty());
    menu.exec(event->globalPos());
}

void LongLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        int from = selectionStart();
        int to = selectionEnd();
        if (event->replacementLength() > 0 && from == to) {
            // The replacement counts from the cursor: at 10, a start of -2 and a length of 2
            // replace 8 to 10. A selection takes precedence and is replaced as a whole.
            from = std::clamp(m_cursor + event->replacementStart(), 0, int(m_text.size()));
            to = std::clamp(from + event->replacementLength(), from, int(m_text.size()));
        }
        replace(from, to, event->commitString());
    }
    event->accept();
}

QVariant LongLineTextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An input method is told of the text around the cursor, not all of it.
    const int start = std::max(0, m_cursor - Around);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // Finding the cursor may break lines, hence the cast. The answer is in the box's
        // coordinates, so the viewport's place in it is added.
        return const_cast<LongLineTextBox *>(this)->cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return m_cursor - start;
    case Qt::ImAnchorPosition:
        // Positions count from the start of the text handed out: a cursor at 2000 is told as 512
        // in a stretch from 1488. An anchor outside that stretch is moved to its nearer end.
        return std::clamp(m_anchor - start, 0, 2 * Around);
    case Qt::ImSurroundingText:
        return m_text.mid(start, 2 * Around);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImHints:
        return int(inputMethodHints() | Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace Wisplet
