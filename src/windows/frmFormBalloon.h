// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Enums.h>

#include "framework/BalloonWindow.h"
#include "windows/FormContent.h"
#include "windows/FormLayout.h"

#include <QString>
#include <cstdint>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QScrollArea;

namespace Wisplet {

class FormTextBox;
class LongLineTextBox;
class OptionBulletGroup;
class PictureButtonGroup;
struct BalloonSettings;

/*! The form balloon: icon, title, message, option links, a text box, a
    comment, a separator and up to four buttons, laid out from a copy of the
    form object's content. The control calls InicializarForm, MoveToAgent and
    showForm; a click on an option or a button reports up (optionChosen,
    buttonChosen) and closes the window. */
class frmFormBalloon : public BalloonWindow
{
    Q_OBJECT
public:
    static constexpr std::int32_t Kind = wpFormBalloonVisible;
    /*! The most buttons the window has boxes for. */
    static constexpr int ButtonBoxes = 4;

    /*! A fresh window (LifecycleWindow::create). */
    static std::shared_ptr<frmFormBalloon> create();
    ~frmFormBalloon() override;

    /*! Builds the content and sizes the window. Throws Wisplet::Error for an
        icon that is no picture, more buttons than boxes, a text box of
        negative height or a window beyond 16 bits. */
    void InicializarForm(const FormContent &content);
    /*! Shows the window: modally, returning when it has closed, or modeless, returning at once. */
    void showForm(bool modal);

    void OnOptionClick(int Index);
    void OnButtonClick(int Index);

    const FormContent &content() const { return m_content; }
    /*! The text box; nullptr until a form with a text box was shown. */
    QPlainTextEdit *txtInput() const;
    /*! The text box the form shows: txtInput(), or, for a text with a line
        longer than it handles promptly, a LongLineTextBox; none without one. */
    QWidget *textBox() const;
    OptionBulletGroup *options() const { return m_options; }
    PictureButtonGroup *buttons() const { return m_buttons; }
    /*! The scroller of a form too tall for the screen; nullptr until one was. */
    QScrollArea *scroller() const { return m_scroller; }
    int optionCount() const { return int(m_content.options.size()); }
    int buttonCount() const { return int(m_content.buttons.size()); }

Q_SIGNALS:
    /*! Option \a index (from 1) was clicked; \a text is the text box's. The
        receiver finishes the click (results, close, events); the window
        closes itself afterwards if it is still open. */
    void optionChosen(std::int16_t index, const QString &text);
    /*! The same for button \a index (from 1). */
    void buttonChosen(std::int16_t index, const QString &text);
    /*! The button row needed a wider balloon than the width setting gave. */
    void balloonWidthRaised(std::int32_t width);
    /*! An icon stood beside an empty title: \a title was shown in its place. */
    void titleDefaulted(const QString &title);

protected:
    void giveInitialFocus() override;
    void redrawFocusMarks() override;
    bool endedByButton() const override { return m_chosen; }
    /*! A failed position check only ends the following: the form shows no box for it. */

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class LifecycleWindow;
    frmFormBalloon();
    void applyFontsAndColours(const BalloonSettings &settings);
    QPixmap iconPicture(const BalloonSettings &settings) const;
    void setUpOptions(const BalloonSettings &settings);
    void ensureTextBox();
    void ensureLongTextBox();
    /*! The text box's text as it is now. */
    QString textBoxText() const;
    /*! Fills the texts in and measures them: the layout's input for a balloon \a width wide. */
    FormLayout::Input measured(int width, const QPixmap &strip, const QPixmap &icon);
    /*! Puts the message, options, text box and comment into the scroller's
        content when the form scrolls, back onto the window when it does not. */
    void holdScrolledParts(const FormLayout::Result &r);
    void placeTexts(const FormLayout::Result &r, const QPixmap &icon);
    void placeOptions(const FormLayout::Result &r);
    void placeButtons(const FormLayout::Result &r);
    /*! Places the scrolled parts again, now that a long text among them knows its whole height. */
    void placeScrolledPartsAgain();
    void setTabOrder();
    void choose(bool option, int index);

    FormContent m_content;
    QLabel *m_imgIcono;
    QLabel *m_lblTitulo;
    QLabel *m_lblMsg;
    OptionBulletGroup *m_options;
    FormTextBox *m_txtInput = nullptr;
    LongLineTextBox *m_longInput = nullptr;   // made for the first long line
    bool m_longShown = false;
    QLabel *m_lblComent;
    QWidget *m_lneLineaSep;
    PictureButtonGroup *m_buttons;
    QScrollArea *m_scroller = nullptr;
    QWidget *m_scrolled = nullptr;       // the scroller's content
    QScrollArea *m_titleScroll = nullptr;   // a title too tall for a third of the room
    FormLayout::Input m_laidOutFrom;     // the form's measures as last laid out
    bool m_chosen = false;
};

} // namespace Wisplet
