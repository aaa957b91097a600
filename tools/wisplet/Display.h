// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <memory>

namespace WispletTool::Display {

/*! Starts the application on a display balloons can use. On a Wayland
    session that is XWayland (xcb): a Wayland client may not place its
    windows at screen coordinates. Unless QT_QPA_PLATFORM says otherwise.
    Without a display it prints one line and ends the process with exit 255,
    instead of Qt's abort. \a words, the application that read the command
    line, gives that line its language and ends before the new one starts. */
std::unique_ptr<QApplication> openApplication(const char *programPath, std::unique_ptr<QCoreApplication> words);

} // namespace WispletTool::Display
