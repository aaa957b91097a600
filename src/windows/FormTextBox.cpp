// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/FormTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <utility>

namespace Wisplet {

FormTextBox::FormTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // A paragraph's layout drops its shaping once its lines are broken, and
    // every paint and every cursor move then shapes the whole paragraph anew.
    // Kept, a long one is shaped once per edit. Told before the edit's layout.
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= from + added;
             block = block.next())
            block.layout()->setCacheEnabled(true);
    });
}

void FormTextBox::setText(const QString &text)
{
    if (isVisible()) {
        m_given.reset();
        setPlainText(text);
    } else {
        m_given = text;
    }
}

QString FormTextBox::text() const
{
    return m_given ? *m_given : toPlainText();
}

void FormTextBox::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    if (!m_given)
        return;
    // Shown, the box has its size; with the bar already there, the text's
    // one layout is at the width it keeps when it is taller than the box. A
    // text that fits is short, and laid out again without the bar for little.
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setPlainText(*std::exchange(m_given, std::nullopt));
    // Laid out now, so that the bar's range is known when its policy returns.
    document()->documentLayout()->blockBoundingRect(document()->firstBlock());
    setVerticalScrollBarPolicy(policy);
}

} // namespace Wisplet
