// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonStateMachine.h"
#include "framework/CaptionText.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

class QLabel;
class QWidget;

namespace Wisplet {

class ButtonFocusFrame;
class OptionBullet;
class OptionCaption;

/*! The option links of the form window, the picture buttons' second user of
    the state machine: for each index i the bullet pctOptPicture_i and the
    caption lblOptCaption_i, children of the window, and the hidden strip
    holder pctOptPctSrc. Element 0 always exists; the others are made as
    copies of it. The area counted as inside is bullet and caption together,
    the focus mark a dotted box around the caption, drawn whatever the
    window's BorderFocus says. */
class OptionBulletGroup : public ButtonStateMachine
{
    Q_OBJECT
public:
    explicit OptionBulletGroup(QWidget *window);
    ~OptionBulletGroup() override;

    /*! The four faces Flat, Up, Down and Disabled, stacked. */
    void setStrip(const QPixmap &strip);
    QPixmap strip() const { return m_strip; }
    /*! One face: the strip's width by a quarter of its height (halves to even). */
    QSize bulletSize() const;

    /*! The widget the bullets, captions and focus boxes are children of: the
        window by default, or the content of a scroller; existing ones move. */
    void setHolder(QWidget *holder);
    QWidget *holder() const { return m_holder; }

    /*! Options 0 .. n - 1 exist afterwards; the extra ones are made hidden, as copies of element 0. */
    void setCount(int n);
    int count() const { return int(m_options.size()); }

    void setCaptionFont(const QFont &font);
    /*! The link pointer of bullets and captions. */
    void setPointer(const QCursor &cursor);
    /*! Colour of the dotted focus box. */
    void setFocusColour(const QColor &colour);

    /*! "&" in \a caption marks the access key; a disabled option shows the
        Disabled face and takes neither the pointer nor the focus. */
    void setOption(int index, const QString &caption, const QColor &textColour, bool enabled);
    /*! Height of caption \a index wrapped to \a width. */
    int captionHeight(int index, int width) const;
    /*! Height of \a caption wrapped to \a width in the captions' font, as
        option \a index will show it; 0 for an empty one. The layout is kept
        for option \a index, which draws from it when it shows that text. */
    int measureCaption(int index, const QString &caption, int width);
    /*! Places and shows option \a index. */
    void place(int index, const QRect &bullet, const QRect &caption);

    QWidget *bullet(int index) const;
    QLabel *caption(int index) const;
    /*! The dotted box of option \a index, made on its first use. */
    QWidget *focusBox(int index);
    QLabel *stripHolder() const { return m_stripHolder; }

protected:
    void showFace(int index, ButtonState face) override;
    void showFocus(int index, bool shown) override;
    QWidget *control(int index) const override;
    QSizeF area(int index) const override;
    bool reportsOwnMoves(int index, const QWidget *widget) const override;
    void stateWasReset() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Option {
        QPointer<OptionBullet> bullet;   // children of the window, deleted with it or by the group
        QPointer<OptionCaption> caption;
        QPointer<ButtonFocusFrame> focus;  // made when first shown: most options are never focused
        QRect box;                          // where the focus box goes
        bool enabled = true;
    };
    bool valid(int index) const;
    void makeOption(int index);
    void dropOption(Option &option);
    void placeFocusBox(Option &option);
    QPixmap faceOf(ButtonState face) const;

    QList<Option> m_options;
    std::vector<CaptionText> m_measured;   // by option index, until the option takes it
    QLabel *m_stripHolder;
    QPointer<QWidget> m_holder;
    QPixmap m_strip;
    QFont m_font;
    QCursor m_pointer = Qt::PointingHandCursor;
    QColor m_focusColour = Qt::black;
};

} // namespace Wisplet
