// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Session.h"

#include "SignalWatch.h"
#include "UsageError.h"

#include <Wisplet/Error.h>
#include <Wisplet/PropertyBag.h>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace WispletTool {

namespace {
QString hexId(std::uint32_t window)
{
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

// "53 File not found (no such file)": the number, the text, and the detail when there is one.
QString describe(const Wisplet::Error &e)
{
    return e.detail().isEmpty() ? QString::fromUtf8(e.what())
                                : QStringLiteral("%1 %2 (%3)").arg(e.number()).arg(e.description(), e.detail());
}

void printLine(const QString &line)
{
    std::fputs((QStringLiteral("wisplet: ") + line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}
} // namespace

Session::Session(const CommonOptions &options, const QString &kind)
    : m_options(options)
    , m_kind(kind)
    , m_signals(new SignalWatch(this))
{
    connect(m_signals, &SignalWatch::received, this, [this](int signal) { endWithoutAnswer(Answer::Signalled, signal); });
    connect(&m_balloon, &Wisplet::Balloon::closedWithoutAnswer, this, [this] {
        m_closedWithoutAnswer = true;
        stopWaiting();
    });
    // One line each, as they come: a failed call, a target window that went away mid-follow, a failed fetch.
    m_previousHandler = Wisplet::Balloon::setFailureHandler([this](const QString &message, const QString &detail) {
        m_failed = true;
        // Nothing up yet: the call itself failed, whatever close follows.
        if (!balloonOnScreen())
            m_notShown = true;
        printLine(detail.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, detail));
    });
}

Session::~Session()
{
    Wisplet::Balloon::setFailureHandler(std::move(m_previousHandler));
}

void Session::prepare()
{
    if (!m_options.settingsFile.isEmpty()) {
        try {
            m_balloon.ReadProperties(Wisplet::PropertyBag::loadFromFile(m_options.settingsFile));
        } catch (const Wisplet::Error &e) {
            throw UsageError{QStringLiteral("%1: --settings: cannot load '%2': %3").arg(m_kind, m_options.settingsFile, describe(e))};
        }
    }
    // The command line has the last word over a document's own move style and modality.
    m_balloon.setMoveStyle(m_options.moveStyle);
    m_balloon.setStyle(m_options.modeless ? Wisplet::wpNoFullModal : Wisplet::wpModal);
    prepareTarget();
}

void Session::prepareTarget()
{
    const Target &target = m_options.target;
    switch (target.kind) {
    case Target::Window: {
        auto character = std::make_shared<Wisplet::X11WindowCharacter>(target.window);
        try {
            character->Left();
        } catch (const Wisplet::Error &e) {
            throw UsageError{QStringLiteral("%1: --window: cannot point at window %2: %3")
                                 .arg(m_kind, hexId(target.window), e.detail().isEmpty() ? describe(e) : e.detail())};
        }
        m_character = std::move(character);
        break;
    }
    case Target::At:
        if (target.width)
            m_balloon.SetCharacterPosition(target.x, target.y, *target.width);
        else
            m_balloon.SetManualPosition(target.x, target.y);
        break;
    case Target::Pointer: {
        const QPoint at = QCursor::pos();
        m_balloon.SetManualPosition(std::int16_t(qBound(-32768, at.x(), 32767)), std::int16_t(qBound(-32768, at.y(), 32767)));
        break;
    }
    }
}

QPixmap Session::loadPicture(const QString &option, const QString &fileName) const
{
    // Never a FIFO or a device: reading one could wait for ever.
    const QFileInfo info(fileName);
    if (!info.exists())
        throw UsageError{QStringLiteral("%1: --%2: no file '%3'").arg(m_kind, option, fileName)};
    if (!info.isFile())
        throw UsageError{QStringLiteral("%1: --%2: '%3' is not a regular file").arg(m_kind, option, fileName)};
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull())
        throw UsageError{QStringLiteral("%1: --%2: cannot read the picture '%3': %4").arg(m_kind, option, fileName, reader.errorString())};
    return QPixmap::fromImage(image);
}

void Session::endWithoutAnswer(Answer::End why, int signal)
{
    if (m_ending)
        return;
    m_ending = why;
    m_signal = signal;
    m_balloon.closeBalloon();
    stopWaiting();
}

void Session::answer(const Answer &answer)
{
    if (m_answer)
        return;
    m_answer = answer;
    stopWaiting();
}

void Session::stopWaiting()
{
    if (m_wait)
        m_wait->quit();
}

bool Session::balloonOnScreen() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [this](const QWidget *w) { return w != &m_balloon && w->isVisible(); });
}

std::optional<Answer> Session::waitForAnswer()
{
    if (!m_answer && !m_closedWithoutAnswer && !m_ending) {
        if (!balloonOnScreen()) {
            // Refused or failed before it showed (its line is on stderr), or
            // failed after and left hidden: nothing will ever answer it.
            m_notShown = true;
            m_balloon.closeBalloon();
            return std::nullopt;
        }
        QEventLoop loop;
        m_wait = &loop;
        loop.exec();
        m_wait = nullptr;
    }
    return m_answer;
}

Answer Session::run(const Command::Run &show)
{
    QTimer timeout;
    if (m_options.timeoutMs) {
        timeout.setSingleShot(true);
        // A coarse timer may fire up to 5 % early: a 5 s balloon would go a quarter second too soon.
        timeout.setTimerType(Qt::PreciseTimer);
        connect(&timeout, &QTimer::timeout, this, [this] { endWithoutAnswer(Answer::TimedOut); });
        timeout.start(*m_options.timeoutMs);
    }
    std::optional<Answer> answered = m_ending ? std::nullopt : show(*this);
    timeout.stop();
    if (answered) {
        answered->kind = m_kind;
        return *answered;
    }
    Answer answer;
    answer.kind = m_kind;
    if (m_ending) {
        answer.end = *m_ending;
        answer.signal = m_signal;
    } else if (m_closedWithoutAnswer && !m_notShown) {
        answer.end = Answer::Closed;
    } else {
        answer.end = Answer::Failed;
        if (!m_failed)
            printLine(QStringLiteral("%1: the balloon was not shown").arg(m_kind));
    }
    return answer;
}

} // namespace WispletTool
