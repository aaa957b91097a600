// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;

namespace WispletTool {

/*! Watches the tool's balloon windows for what ends a run as a close: the
    Escape key pressed in one, one destroyed or unmapped by another
    program (xdotool windowclose, xdotool windowunmap) while the balloon
    still shows it, and the window manager's request to close one.
    \a ignore is the control itself, never a balloon. */
class BalloonWatch : public QObject
{
    Q_OBJECT
public:
    BalloonWatch(const QWidget *ignore, bool escape, QObject *parent = nullptr);
    ~BalloonWatch() override;

Q_SIGNALS:
    /*! A balloon window came up. */
    void shown();
    void escapePressed();
    void goneFromOutside();
    /*! Before the balloon closes on the request: it then closes without an answer. */
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isBalloon(const QWidget *widget) const;
    void checkStillGone();

    const QWidget *m_ignore;
    const bool m_escape;
    QPointer<QWindow> m_unexposed;   // a balloon window that lost its exposure
    QTimer m_settle;
};

} // namespace WispletTool
