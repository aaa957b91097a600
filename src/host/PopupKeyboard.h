// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace Wisplet {

/*! The keyboard of a balloon that is a Wayland popup. A popup without a grab
    never gets the compositor's keyboard focus: the keys go to the host's
    window. While the balloon is shown, this hands them to the balloon's focus
    control instead, and, for a modal balloon, keeps the host's other windows
    from the keyboard and the mouse, as the window system's modality would (Qt
    drops a blocked window's keys before anyone sees them, so the balloon is
    not made modal through Qt there). */
class PopupKeyboard : public QObject
{
public:
    /*! The keyboard of \a balloon, made on the first call; it belongs to the balloon. */
    static PopupKeyboard *of(QWidget *balloon);
    /*! From now on, while shown, the balloon keeps the rest of the application from the
        keyboard and the mouse (as a window made modal stays modal). */
    void makeModal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PopupKeyboard(QWidget *balloon);
    bool fromElsewhere(QObject *watched) const;
    // Tips and the bulb leave the keys where they are.
    bool takesKeys() const;
    void startRelaying();
    void stopRelaying();
    void activateLater();

    QPointer<QWidget> m_balloon;
    bool m_modal = false;
    bool m_relaying = false;
    QMetaObject::Connection m_focusWatch;
};

} // namespace Wisplet
