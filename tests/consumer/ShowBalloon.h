// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// What every consumer host does to prove the installed library works: it shows
// a message balloon and answers it with Return once it is up, as a user would.
// Public headers and Qt only, so a plain Makefile host can use it too.

#include <Wisplet/Balloon.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>

inline bool showAndAnswerBalloon(Wisplet::Balloon &balloon)
{
    bool seen = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&seen] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window->objectName() != QStringLiteral("frmBalloon") || !window->isVisible())
                continue;
            QWidget *focused = window->focusWidget();
            if (!focused) {   // not active yet: ask again, and answer on a later tick
                window->activateWindow();
                return;
            }
            seen = true;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(focused, &press);
            QCoreApplication::sendEvent(focused, &release);
        }
    });
    answer.start(20);
    balloon.SetManualPosition(400, 300);
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Installed and working?"), Wisplet::wpOKOnly,
                                                   QStringLiteral("Consumer"));
    if (!seen)
        std::fprintf(stderr, "the message balloon never showed\n");
    else if (result != Wisplet::wpOK)
        std::fprintf(stderr, "the balloon returned %d, not OK\n", int(result));
    return seen && result == Wisplet::wpOK;
}
