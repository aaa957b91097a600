// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonStateMachine.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace Wisplet {

class ButtonFocusFrame;

/*! The picture buttons of one window (message window 3, form 4, tip 1):
    for each index i the box pctBoton_i, holding the strip image imgBoton_i
    and the caption lblBoton_i, all children of the window. A button is made
    when it is first shown or asked for, so a window pays only for the
    buttons its balloon has; it then takes the group's strip, font and colours. */
class PictureButtonGroup : public ButtonStateMachine
{
    Q_OBJECT
public:
    PictureButtonGroup(QWidget *window, int count);
    ~PictureButtonGroup() override;

    int count() const { return int(m_buttons.size()); }
    int visibleCount() const { return m_visibleCount; }

    void setStrip(const QPixmap &strip);
    QPixmap strip() const { return m_strip; }
    /*! "&" marks the access key (Alt + letter), "&&" shows one "&". */
    void setCaption(int index, const QString &caption);
    QString caption(int index) const;
    void setCaptionFont(const QFont &font);
    /*! Caption text and focus dots. */
    void setTextColour(const QColor &colour);
    QColor textColour() const { return m_textColour; }
    /*! Default true; false draws no focus frame at all. */
    void setBorderFocus(bool on);
    bool borderFocus() const { return m_borderFocus; }

    /*! Shows buttons 0 .. n − 1 (making those not made yet) and hides the rest. */
    void setVisibleCount(int n);
    /*! Sizes the visible buttons to one face of the strip and centres their
        captions; call after the captions are set, before the buttons are placed. */
    void sizeButtons();
    void moveButton(int index, QPoint position);

    /*! Buttons 0 .. count() − 1; one not made yet is made (hidden). */
    QWidget *button(int index) const;
    QLabel *image(int index) const;
    QLabel *captionLabel(int index) const;
    /*! How many buttons exist now (made in index order). */
    int builtCount() const { return m_built; }

    int upOffsetTwips() const { return m_upOffsetTwips; }
    int downOffsetTwips() const { return m_downOffsetTwips; }
    int restingTopTwips(int index) const;

protected:
    void showFace(int index, ButtonState face) override;
    void showFocus(int index, bool shown) override;
    QWidget *control(int index) const override;
    QSizeF area(int index) const override;
    void stateWasReset() override;

private:
    struct Button {
        QPointer<QWidget> box;   // deleted with the window or by the group
        QLabel *image = nullptr;
        QLabel *caption = nullptr;
        ButtonFocusFrame *frame = nullptr;   // made when first marked
        QList<QPoint> dots;                  // the frame's, from sizeButtons()
        QString text;
        int restingTopTwips = 0;
    };
    bool valid(int index) const;
    // Makes buttons up to \a index; the getters are const, the buttons they make are not state.
    bool ensureBuilt(int index) const;
    void build(int index);
    void ensureFrame(int index);
    QList<QPoint> focusDotsOf(int index) const;

    QWidget *m_window;
    QList<Button> m_buttons;
    int m_built = 0;
    QPixmap m_strip;
    QFont m_captionFont;
    bool m_captionFontSet = false;
    QColor m_textColour = Qt::black;
    bool m_borderFocus = true;
    int m_visibleCount = 0;
    int m_upOffsetTwips = 0;
    int m_downOffsetTwips = 0;
    double m_twipsPerPixelX = 15.0;
    double m_twipsPerPixelY = 15.0;
};

} // namespace Wisplet
