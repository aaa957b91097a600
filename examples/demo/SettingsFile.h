// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QString>

namespace Wisplet { class Balloon; }

// Saves the control's settings to a file and opens them again, through the
// control's own persistence. A file that cannot be used changes nothing.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    explicit SettingsFile(Wisplet::Balloon *balloon);

    bool save(const QString &fileName);
    bool open(const QString &fileName);
    // Why the last save or open failed, in a sentence for a message box.
    QString errorString() const { return m_errorString; }

private:
    Wisplet::Balloon *m_balloon;
    QString m_errorString;
};
