// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPlainTextEdit>

namespace Wisplet { class Balloon; }

// The log pane: every event the control raises, and what the launcher's
// calls returned, one timed line each.
class EventLog : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit EventLog(QWidget *parent = nullptr);

    // Logs the events \a balloon raises from now on.
    void watch(Wisplet::Balloon *balloon);
    void add(const QString &line);
};
