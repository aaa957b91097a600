// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Session.h"

#include "BalloonWatch.h"
#include "SignalWatch.h"
#include "UsageError.h"

#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>
#include <Wisplet/PropertyBag.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QImageReader>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct SessionText {
    Q_DECLARE_TR_FUNCTIONS(SessionText)
};

// The built-in icons' size: a picture of another size is scaled to it.
constexpr int IconSize = 32;
// How often the run looks whether the target window went.
constexpr int TargetTickMs = 800;
// The longest time-out Balloon::TipBalloon() and Suggest() take.
constexpr int LightBalloonMaxTimeOutMs = 65000;
// How the library's reports begin when a character's window is gone.
const QString TargetGone = QStringLiteral("the character window is gone");

// Runs one balloon from its settings to its outcome. prepare() must come before run(), as it loads
// the settings and places the balloon; run() then starts the time-out and calls the command's
// function, which may block in waitForAnswer(). Events from the balloon, the timer and the signal
// watch only set members and quit that wait. Once the function returns, run() turns those members
// into one Answer.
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

// The library's report "Error [Where()]: 91 Text": where, the number and the text.
struct LibraryReport {
    QString where;
    int number = 0;
    QString text;
};

std::optional<LibraryReport> parseReport(const QString &message)
{
    static const QRegularExpression form(QStringLiteral("^Error \\[([^\\]]*)\\]: (\\d+) (.*)$"));
    const QRegularExpressionMatch m = form.match(message);
    if (!m.hasMatch())
        return std::nullopt;
    return LibraryReport{m.captured(1), m.captured(2).toInt(), m.captured(3)};
}

// The library's report in the words of a script's user.
QString inUserWords(const QString &kind, const QString &message, const QString &detail)
{
    const std::optional<LibraryReport> report = parseReport(message);
    if (detail.startsWith(TargetGone))
        return SessionText::tr("%1: the window the balloon pointed at was closed; the balloon stays where it is").arg(kind);
    // The detail names what overflowed, where the library knows it.
    if (report && report->number == Wisplet::Error::Overflow && !detail.isEmpty())
        return SessionText::tr("%1: the balloon would be too large for the window system: %2").arg(kind, detail);
    if (report && report->number == Wisplet::Error::Overflow)
        return SessionText::tr("%1: the balloon would be too large for the window system (a text, --lines or --width too "
                               "large for the font)").arg(kind);
    if (!detail.isEmpty())
        return QStringLiteral("%1: %2").arg(kind, detail);
    return QStringLiteral("%1: %2").arg(kind, report ? report->text.toLower() : message);
}

// \a name from the desktop's icon theme at \a size; when that theme lacks it
// (or there is no desktop session, and Qt knows no theme), from the
// system's default theme, icons/default in the XDG data folders.
QPixmap themeIcon(const QString &name, int size)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        return icon.pixmap(QSize(size, size));
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder))
            paths.append(folder);
    }
    QIcon::setThemeSearchPaths(paths);
    const QString desktops = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("default"));
    // Drawn before the desktop's theme is back: an icon of a theme draws from the theme named now.
    const QIcon fallback = QIcon::fromTheme(name);
    const QPixmap picture = fallback.isNull() ? QPixmap() : fallback.pixmap(QSize(size, size));
    QIcon::setThemeName(desktops);
    return picture;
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
    , m_watch(new BalloonWatch(&m_balloon, options.escape, this))
    , m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    // A coarse timer may fire up to 5 % early: a 5 s balloon would go a quarter second too soon.
    m_timeout->setTimerType(Qt::PreciseTimer);
    connect(m_timeout, &QTimer::timeout, this, [this] { endWithoutAnswer(Answer::TimedOut); });
    connect(m_watch, &BalloonWatch::escapePressed, this, [this] { endWithoutAnswer(Answer::Closed); });
    connect(m_watch, &BalloonWatch::goneFromOutside, this, [this] { endWithoutAnswer(Answer::Closed); });
    connect(m_watch, &BalloonWatch::closeRequested, this, [this] { m_closeRequested = true; });
    // The run's own time-out, drawn on a message, input or form balloon (a tip draws its own).
    connect(m_watch, &BalloonWatch::shown, this, [this] {
        if (m_options.timeoutIndicator && m_timeout->isActive())
            m_balloon.showTimeOutIndicator(m_timeout->remainingTime());
    });
    connect(m_signals, &SignalWatch::received, this, [this](int signal) { endWithoutAnswer(Answer::Signalled, signal); });
    connect(&m_balloon, &Wisplet::Balloon::closedWithoutAnswer, this, &Session::closedWithoutAnswer);
    // One line each, as they come: a failed call, a target window that went away mid-follow, a failed fetch.
    m_previousHandler = Wisplet::Balloon::setFailureHandler([this](const QString &message, const QString &detail) {
        // The window's going, told once: by the balloon or by the run's own watch, whichever saw it first.
        if (detail.startsWith(TargetGone)) {
            if (m_targetGoneTold)
                return;
            m_targetGoneTold = true;
        }
        m_failed = true;
        // Nothing up yet: the call itself failed, whatever close follows.
        if (!balloonOnScreen())
            m_notShown = true;
        report(message, detail);
    });
}

void Session::report(const QString &message, const QString &detail)
{
    QString line = inUserWords(m_kind, message, detail);
    // The library's own number and words, for a report to its developers.
    if (m_options.verbose || m_options.json)
        line += QStringLiteral(" [%1]").arg(detail.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, detail));
    printLine(line);
}

Session::~Session()
{
    // The handler installed by the constructor captures this, so it must not outlive the session.
    Wisplet::Balloon::setFailureHandler(std::move(m_previousHandler));
}

void Session::prepare()
{
    if (!m_options.settingsFile.isEmpty()) {
        try {
            m_balloon.ReadProperties(Wisplet::PropertyBag::loadFromFile(m_options.settingsFile));
        } catch (const Wisplet::Error &e) {
            QString line = e.number() == Wisplet::Error::FileNotFound
                ? SessionText::tr("%1: --settings: no file '%2'").arg(m_kind, m_options.settingsFile)
                : SessionText::tr("%1: --settings: cannot load '%2': %3")
                      .arg(m_kind, m_options.settingsFile, e.detail().isEmpty() ? e.description().toLower() : e.detail());
            if (m_options.verbose || m_options.json)
                line += QStringLiteral(" [%1]").arg(describe(e));
            throw UsageError{line};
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
            QString line = e.detail().startsWith(QLatin1String("the character window is gone"))
                ? SessionText::tr("%1: --window: there is no window %2 (closed, or never there)").arg(m_kind, hexId(target.window))
                : SessionText::tr("%1: --window: cannot point at window %2: %3")
                      .arg(m_kind, hexId(target.window), e.detail().isEmpty() ? e.description().toLower() : e.detail());
            if (m_options.verbose || m_options.json)
                line += QStringLiteral(" [%1]").arg(describe(e));
            throw UsageError{line};
        }
        m_character = std::move(character);
        // Whatever the style, the run tells when the window goes: the balloon
        // reads its character only while it follows or hides, and a form's
        // window does not say. The hiding itself is the balloon's own.
        m_targetTick = new QTimer(this);
        m_targetTick->setInterval(TargetTickMs);
        connect(m_targetTick, &QTimer::timeout, this, &Session::watchTarget);
        m_targetTick->start();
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
        throw UsageError{SessionText::tr("%1: --%2: no file '%3'").arg(m_kind, option, fileName)};
    if (!info.isFile())
        throw UsageError{SessionText::tr("%1: --%2: '%3' is not a regular file").arg(m_kind, option, fileName)};
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull())
        throw UsageError{SessionText::tr("%1: --%2: cannot read the picture '%3': %4").arg(m_kind, option, fileName, reader.errorString())};
    return QPixmap::fromImage(image);
}

void Session::watchTarget()
{
    try {
        m_character->Left();
    } catch (const Wisplet::Error &e) {
        m_targetTick->stop();
        if (!m_targetGoneTold && balloonOnScreen()) {
            m_targetGoneTold = true;
            report(QString::fromUtf8(e.what()), e.detail());
        }
    }
}

QPixmap Session::loadIcon(const QString &option, const QString &icon) const
{
    QPixmap picture;
    if (QFileInfo::exists(icon) || icon.contains(QLatin1Char('/'))) {
        picture = loadPicture(option, icon);
    } else {
        picture = themeIcon(icon, IconSize);
        if (picture.isNull())
            throw UsageError{SessionText::tr("%1: --%2: '%3' is neither a picture file nor an icon of the icon theme")
                                 .arg(m_kind, option, icon)};
    }
    if (picture.size() != QSize(IconSize, IconSize))
        picture = picture.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

// The first cause wins: a signal after a time-out changes nothing. m_ending is set before the
// balloon closes, so a close reported on the way is still put down to that cause.
void Session::endWithoutAnswer(Answer::End why, int signal)
{
    if (m_ending)
        return;
    m_ending = why;
    m_signal = signal;
    m_balloon.closeBalloon();
    stopWaiting();
}

float Session::lightBalloonTimeOut()
{
    if (!m_options.timeoutMs || *m_options.timeoutMs > LightBalloonMaxTimeOutMs)
        return 0;
    m_timeout->stop();
    m_timeOutHandedOver = true;
    return float(*m_options.timeoutMs);
}

void Session::closedWithoutAnswer()
{
    m_closedWithoutAnswer = true;
    // Shown, and nothing else asked it to go (Escape, a signal, the window
    // manager, another program, a failed call): its time ran out.
    if (m_timeOutHandedOver && !m_ending && !m_closeRequested && !m_notShown)
        m_ending = Answer::TimedOut;
    stopWaiting();
}

void Session::answer(const Answer &answer)
{
    // Only the first answer counts; later ones are dropped.
    if (m_answer)
        return;
    m_answer = answer;
    stopWaiting();
}

void Session::stopWaiting()
{
    // m_wait is null unless waitForAnswer() is in its loop, so events that come earlier only leave
    // their flags.
    if (m_wait)
        m_wait->quit();
}

bool Session::balloonOnScreen() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The control is itself a widget and is left out; any other visible top-level window counts as
    // the balloon.
    return std::any_of(windows.cbegin(), windows.cend(), [this](const QWidget *w) { return w != &m_balloon && w->isVisible(); });
}

std::optional<Answer> Session::waitForAnswer()
{
    // The event may have come while the command's call was still running; a loop started now would
    // miss its quit().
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
        // The loop is a local, so the pointer must not outlast it.
        m_wait = nullptr;
    }
    return m_answer;
}

Answer Session::run(const Command::Run &show)
{
    if (m_options.timeoutMs)
        m_timeout->start(*m_options.timeoutMs);
    std::optional<Answer> answered = m_ending ? std::nullopt : show(*this);
    m_timeout->stop();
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
            printLine(SessionText::tr("%1: the balloon was not shown").arg(m_kind));
    }
    return answer;
}

} // namespace WispletTool
