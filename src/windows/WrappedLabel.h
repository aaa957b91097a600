// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <QTextLayout>

class QStyle;

namespace Wisplet {

/*! A word-wrapping plain-text label whose text is laid out once per width:
    the layout that measured its height for the window's layout paints it.
    Other formats, alignments or margins are left to QLabel. */
class WrappedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappedLabel(QWidget *parent);
    ~WrappedLabel() override;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool laysOutItself() const;
    bool showsMnemonic() const;
    // The layout of the current text and font at \a width (made when one of them changed).
    const QTextLayout &laidOut(int width) const;

    mutable QTextLayout m_layout;
    mutable QString m_text;
    mutable QFont m_font;
    mutable const QStyle *m_style = nullptr;   // whether access keys are underlined is the style's
    mutable int m_width = -1;
    mutable int m_height = 0;
    mutable bool m_mnemonic = false;
    mutable bool m_valid = false;
};

} // namespace Wisplet
