// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Answer.h"
#include "Command.h"
#include "CommonOptions.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include <QObject>
#include <QPixmap>

#include <memory>

class QEventLoop;
class QTimer;

namespace WispletTool {

class BalloonWatch;
class SignalWatch;

/*! One run of a command: the control with the settings and the target the
    common options ask for, failure reports on stderr, and what may end the
    balloon without an answer (the time-out, SIGTERM and SIGINT, the window
    manager). Needs the application object. */
class Session : public QObject
{
    Q_OBJECT
public:
    Session(const CommonOptions &options, const QString &kind);
    ~Session() override;

    /*! Loads --settings, sets the move style and the modality, and finds the
        target; throws UsageError for a bad file or an unknown window. */
    void prepare();
    /*! Runs \a show and tells how the balloon ended. */
    Answer run(const Command::Run &show);

    Wisplet::Balloon &balloon() { return m_balloon; }
    /*! The character to pass to the entry point: the --window one, or none. */
    std::shared_ptr<Wisplet::IAgentCtlCharacter> character() const { return m_character; }
    /*! Whether --modeless was given. */
    bool modeless() const { return m_options.modeless; }
    bool timeoutIndicator() const { return m_options.timeoutIndicator; }
    /*! A picture file an option names, or UsageError naming \a option. */
    QPixmap loadPicture(const QString &option, const QString &fileName) const;
    /*! An --icon that is no built-in name: a picture file, else an icon of
        the icon theme ("dialog-warning"), scaled to the built-in icons' size;
        UsageError naming \a option when it is neither. */
    QPixmap loadIcon(const QString &option, const QString &icon) const;

    /*! Waits for the balloon's answer() or its close without one, for the
        calls that return before their balloon ends (tip, suggest, a modeless
        form); returns at once when that has happened already. Nothing on
        the screen means the call failed: a window it left hidden is closed,
        and the run ends as a failure. */
    std::optional<Answer> waitForAnswer();
    /*! What the balloon's event told; ends waitForAnswer(). */
    void answer(const Answer &answer);
    /*! For a tip or the bulb: --timeout as the balloon's own time-out, in
        milliseconds for the entry point's TimeOut, or 0. The library holds
        that one while the pointer is over the balloon or the keyboard visits
        it; the run's own timer then stays off, and a close without an answer
        that nothing else asked for is the time-out. 0 too for a time-out
        longer than the library's longest, which the run's own timer ends. */
    float lightBalloonTimeOut();

private:
    void endWithoutAnswer(Answer::End why, int signal = 0);
    void prepareTarget();
    bool balloonOnScreen() const;
    void stopWaiting();
    void report(const QString &message, const QString &detail);
    void watchTarget();
    void closedWithoutAnswer();

    const CommonOptions m_options;
    const QString m_kind;
    Wisplet::Balloon m_balloon;
    std::shared_ptr<Wisplet::IAgentCtlCharacter> m_character;
    SignalWatch *m_signals;
    BalloonWatch *m_watch;
    QTimer *m_targetTick = nullptr;         // --window: whether it went
    bool m_targetGoneTold = false;
    QTimer *m_timeout;                      // --timeout, unless the balloon took it
    bool m_timeOutHandedOver = false;
    bool m_closeRequested = false;          // the window manager asked the balloon to close
    Wisplet::Balloon::FailureHandler m_previousHandler;
    std::optional<Answer::End> m_ending;   // a time-out or a signal asked the balloon to go
    int m_signal = 0;
    bool m_closedWithoutAnswer = false;
    bool m_failed = false;
    bool m_notShown = false;                // the call failed before anything showed
    std::optional<Answer> m_answer;         // from the balloon's event
    QEventLoop *m_wait = nullptr;           // waitForAnswer() runs it
};

} // namespace WispletTool
