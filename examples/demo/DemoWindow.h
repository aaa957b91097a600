// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>

class BalloonLauncher;
class CharacterWindow;
class EventLog;
class SettingsEditor;
namespace Wisplet { class Balloon; }

// The workbench: the Balloon control on a form, an editor for its settings,
// a launcher for each kind of balloon, the log of what comes back, and the
// settings saved to and opened from a file.
class DemoWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit DemoWindow(QWidget *parent = nullptr);
    ~DemoWindow() override;

    Wisplet::Balloon *balloon() const { return m_balloon; }
    CharacterWindow *character() const { return m_character; }
    BalloonLauncher *launcher() const { return m_launcher; }
    EventLog *log() const { return m_log; }

    void openSettings();
    void saveSettings();
    void resetSettings();

private:
    void createMenus();
    void reportFailure(const QString &message, const QString &detail);
    void hideBalloonWhileCharacterMoves();

    Wisplet::Balloon *m_balloon;
    CharacterWindow *m_character;
    SettingsEditor *m_editor;
    BalloonLauncher *m_launcher;
    EventLog *m_log;
};
