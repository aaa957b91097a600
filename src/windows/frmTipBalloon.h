// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Enums.h>

#include "framework/BalloonWindow.h"

#include <QString>
#include <cstdint>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QScrollArea;

namespace Wisplet {

class KeyboardVisit;
class PictureButtonGroup;
class TimeOutHold;
class TimeOutTimer;
struct BalloonSettings;

/*! The tip balloon: a short text, optionally a check box and an OK button.
    It comes up top-most without taking the activation, and never blocks the
    host. A press on its surface or its text, or its OK button, closes it and
    reports closedByUser(); its time-out or a close from outside (a hide, a
    replacement, teardown) ends it silently. It is never dragged. */
class frmTipBalloon : public BalloonWindow
{
    Q_OBJECT
public:
    static constexpr std::int32_t Kind = wpTipBalloonVisible;

    ~frmTipBalloon() override;

    QString psMsg;
    std::int16_t piIDTip = 0;
    std::int32_t piButtons = wpTipNone;   // TipButtonStyle
    QString psChkBoxText;                 // empty: no check box
    std::int16_t piTipWidth = 0;          // InicializarForm may raise it to the button strip's width

    /*! Becomes the visible balloon, lays out text, check box and button,
        shapes and shows itself without activation, and follows the character
        in the following style. Throws Error 6 when the layout overflows 16 bits;
        the window then stays hidden. */
    void InicializarForm();
    /*! The user's close: reads the check box, closes, then reports closedByUser(). */
    void CloseTip();
    /*! The OK button's activation. */
    void OnButtonClick(int Index);

    /*! Sets the time-out in milliseconds (see TimeOutTimer::setTimeOut); it counts from now. */
    void setTimeOut(float TimeOut);

    /*! wpChecked or wpUnchecked. */
    std::int16_t checkBoxValue() const;
    TimeOutTimer *timeOutTimer() const;
    /*! The keyboard's way in and out (the visit key, Escape). */
    KeyboardVisit *keyboardVisit() const { return m_visit; }
    /*! The accessible name of a tip: it has no title of its own. */
    static QString accessibleTipName();
    QCheckBox *chkCheckBox() const { return m_chkCheckBox; }
    PictureButtonGroup *buttons() const { return m_buttons; }

Q_SIGNALS:
    /*! The user closed the tip; the window is closed by now. */
    void closedByUser(std::int16_t IDTip, std::int16_t CheckBoxValue);

protected:
    void giveInitialFocus() override;
    void redrawFocusMarks() override;
    bool endedByButton() const override { return false; }
    void aboutToClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }

private:
    friend class LifecycleWindow;
    frmTipBalloon();
    void applyFontsAndColours(const BalloonSettings &settings);
    void toggleCheckBox();
    QWidget *focusEntry() const;
    bool visitKey(QKeyEvent *event);
    bool isCheckBoxPart(const QObject *object) const;
    bool closesOnPress(const QObject *object) const;

    QLabel *m_lblMsg;
    QScrollArea *m_msgScroll = nullptr;   // holds lblMsg while a text too tall for the screen scrolls
    QCheckBox *m_chkCheckBox;
    QLabel *m_lblCheckBox;
    QWidget *m_lneLineaSep;
    PictureButtonGroup *m_buttons;
    TimeOutTimer *m_tmrTOut;
    TimeOutHold *m_hold;
    KeyboardVisit *m_visit;
    QColor m_countdownColour;
    bool m_checkBoxPressed = false;   // a press on the box or its caption not yet released
};

} // namespace Wisplet
