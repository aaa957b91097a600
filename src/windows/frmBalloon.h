// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Enums.h>

#include "framework/BalloonWindow.h"
#include "windows/MessageLayout.h"

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;

namespace Wisplet {

class PictureButtonGroup;
struct BalloonSettings;

/*! The message and input balloon. The entry points fill the public members,
    then call InicializarForm, MoveToAgent and showAndWait; a button press
    reports the result up (buttonChosen) and closes the window. */
class frmBalloon : public BalloonWindow
{
    Q_OBJECT
public:
    static constexpr std::int32_t Kind = wpMsgBalloonVisible;
    /*! The most buttons a style has. */
    static constexpr int ButtonBoxes = 3;

    /*! A fresh window (LifecycleWindow::create). */
    static std::shared_ptr<frmBalloon> create();
    ~frmBalloon() override;

    QString psTitulo;
    std::int16_t piButtons = 0;
    QString psMsg;
    bool pbInput = false;
    bool pbButtonPressed = false;

    void InicializarForm();
    void OnButtonClick(int Index);

    /*! The input line; made when first asked for, so a message balloon goes without one. */
    QLineEdit *txtInput();
    PictureButtonGroup *buttons() const { return m_buttons; }
    int buttonCount() const { return m_buttonCount; }

Q_SIGNALS:
    /*! A button ended the balloon with \a result; \a inputText is the box's
        text in input mode, empty otherwise. Emitted before the window closes. */
    void buttonChosen(std::int16_t result, const QString &inputText);
    /*! The button row needed a wider balloon than the width setting gave. */
    void balloonWidthRaised(std::int32_t width);

protected:
    void giveInitialFocus() override;
    void redrawFocusMarks() override;
    bool endedByButton() const override { return pbButtonPressed; }

private:
    friend class LifecycleWindow;
    frmBalloon();
    void applyFontsAndColours(const BalloonSettings &settings);
    bool iconShown() const;
    /*! The style's icon: built-in, the custom picture (maybe none), or none. */
    QPixmap iconPicture(const BalloonSettings &settings) const;
    void setUpButtons(const BalloonSettings &settings);
    /*! Fills the texts in and measures them: the layout's input for a balloon \a width wide. */
    MessageLayout::Input measured(int width, const QPixmap &strip, const QPixmap &icon);
    void drawFittedPictures(const MessageLayout::Result &r, const QPixmap &strip, const QPixmap &icon);
    void placeParts(const MessageLayout::Result &r);
    void setBuddies();

    QLabel *m_imgIcono;
    QLabel *m_lblTitulo;
    QLabel *m_lblMsg;
    QScrollArea *m_msgScroll = nullptr;   // holds lblMsg while a prompt too tall for the screen scrolls
    QLineEdit *m_txtInput = nullptr;
    QWidget *m_lneLineaSep;
    PictureButtonGroup *m_buttons;
    int m_buttonCount = 0;
};

} // namespace Wisplet
