// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/SegmentedTextLayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <memory>

namespace Wisplet {

/*! The form balloon's text box for a text with a line longer than Qt's
    plain-text editor lays out promptly (it lays out and shapes a whole
    paragraph on every edit): the same multi-line, word-wrapping box, laid
    out in segments (SegmentedTextLayout) as far down as it shows, an edit
    breaking lines again only from the line above it. Keys, pointer,
    clipboard, undo and input methods edit it as they edit Qt's; Tab moves
    the focus on, as in the form's other box. */
class LongLineTextBox : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit LongLineTextBox(QWidget *parent = nullptr);
    ~LongLineTextBox() override;

    /*! Whether \a text has a line this box should take over from Qt's. */
    static bool suits(const QString &text);

    /*! The whole text, the cursor at its start, nothing to undo. */
    void setText(const QString &text);
    QString text() const { return m_text; }
    void selectAll();
    int cursorPosition() const { return m_cursor; }
    int selectionStart() const { return std::min(m_cursor, m_anchor); }
    int selectionEnd() const { return std::max(m_cursor, m_anchor); }
    QString selectedText() const;
    /*! The room between the viewport's edges and the text, as a document's margin. */
    void setMargin(int margin);
    /*! Where the cursor is drawn, in the viewport's coordinates. */
    QRect cursorRect() { return rectAt(m_cursor); }
    /*! Where a cursor at \a position would stand, in the viewport's coordinates. */
    QRect rectAt(int position);
    /*! The position nearest to \a viewportPoint. */
    int positionAt(const QPoint &viewportPoint);

    /*! Replaces the characters from \a from to \a to by \a inserted, as a
        user's edit (undone by Ctrl+Z), the cursor after it. */
    void replace(int from, int to, const QString &inserted);
    /*! Moves the cursor to \a position, keeping the selection's anchor when \a select. */
    void setCursorPosition(int position, bool select = false);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Edit {
        int from = 0;
        QString removed;
        QString inserted;
        int cursorBefore = 0;
        int anchorBefore = 0;
    };
    void layOutAfresh();
    void apply(const Edit &edit, bool forward);
    void undo();
    void redo();
    void copy();
    void cut();
    void paste();
    bool moveByKey(const QKeyEvent *event);
    bool editByKey(const QKeyEvent *event);
    int wordBoundary(int from, bool forward) const;
    int lineMove(int lines);
    QPointF contentOffset() const;
    void ensureCursorVisible();
    void updateScrollBar();
    void completeLater();
    void restartBlink();
    void tellScreenReaders(int from, const QString &removed, const QString &inserted);

    QString m_text;
    std::unique_ptr<SegmentedTextLayout> m_layout;
    int m_cursor = 0;
    int m_anchor = 0;
    qreal m_goalX = -1;          // the column Up and Down keep to
    QList<Edit> m_undo;
    QList<Edit> m_redo;
    bool m_typing = false;       // the last edit was one typed character: the next joins it
    QBasicTimer m_blink;
    bool m_caretShown = false;
    bool m_completing = false;
    int m_margin = 0;
};

} // namespace Wisplet
