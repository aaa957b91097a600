// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Shooter.h"

#include "BalloonLauncher.h"
#include "CharacterWindow.h"
#include "DemoWindow.h"

#include <Wisplet/Balloon.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

// How often lookForBalloon() searches the top-level windows.
constexpr int PollMs = 50;
// Long enough for the window manager to map the shaped window and for the
// first paint to reach the screen.
constexpr int SettleMs = 600;
// Counted from shoot(), not from the moment the balloon was asked for.
constexpr int GiveUpMs = 15000;
// Desktop kept around the balloon and the character, in logical pixels.
constexpr int CropMargin = 10;

// One message balloon of the gallery. kind is the name given to shoot(), and buttons is the sum of
// a button set and an icon.
struct MessageShot {
    const char *kind;
    const char *prompt;
    const char *title;
    std::int32_t buttons;
};

constexpr MessageShot MessageShots[] = {
    {"message-critical", "The report could not be saved: the disk is full.", "Saving failed",
     Wisplet::wpAbortRetryIgnore + Wisplet::wpCritical},
    {"message-question", "Shall I tidy up your desktop while you are away?", "A question", Wisplet::wpYesNo + Wisplet::wpQuestion},
    {"message-exclamation", "Close the editor without saving your changes?", "Unsaved changes",
     Wisplet::wpYesNoCancel + Wisplet::wpExclamation},
    {"message-information", "Your report is ready.", "Done", Wisplet::wpOKOnly + Wisplet::wpInformation},
};

// Balloons are recognised by the object names of their windows; a window that exists but is hidden
// does not count.
bool isBalloonWindow(const QWidget *widget)
{
    static const QStringList names = {QStringLiteral("frmBalloon"), QStringLiteral("frmFormBalloon"),
                                      QStringLiteral("frmTipBalloon"), QStringLiteral("frmSuggest")};
    return widget->isVisible() && names.contains(widget->objectName());
}

} // namespace

Shooter::Shooter(DemoWindow *demo, const QString &fileName, Area area)
    : QObject(demo)
    , m_demo(demo)
    , m_fileName(fileName)
    , m_area(area)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &Shooter::lookForBalloon);
}

QStringList Shooter::kinds()
{
    QStringList kinds;
    for (const MessageShot &shot : MessageShots)
        kinds << QString::fromLatin1(shot.kind);
    // These four have no entry in MessageShots, and showKind() matches them by name. A kind added
    // here without a branch there would be accepted by shoot() and then wait until the time is up.
    kinds << QStringLiteral("input") << QStringLiteral("form") << QStringLiteral("tip") << QStringLiteral("bulb");
    return kinds;
}

bool Shooter::shoot(const QString &kind)
{
    if (!kinds().contains(kind))
        return false;
    // The clock and the poll start before the balloon is shown, because showKind() may not return
    // until the balloon is closed. The timer goes on firing in the event loop that runs inside
    // that call.
    m_waited.start();
    m_poll.start();
    // Queued: message, input and modal form balloons wait in their call.
    QTimer::singleShot(0, this, [this, kind] { showKind(kind); });
    return true;
}

void Shooter::showKind(const QString &kind)
{
    BalloonLauncher *launcher = m_demo->launcher();
    for (const MessageShot &shot : MessageShots) {
        if (kind == QLatin1String(shot.kind)) {
            launcher->setMessage(QString::fromUtf8(shot.prompt), QString::fromUtf8(shot.title), shot.buttons);
            launcher->showMessage();
            return;
        }
    }
    if (kind == QLatin1String("input"))
        launcher->showInput();
    else if (kind == QLatin1String("form"))
        launcher->showForm();
    else if (kind == QLatin1String("tip"))
        launcher->showTip();
    else if (kind == QLatin1String("bulb"))
        launcher->showSuggest();
}

void Shooter::lookForBalloon()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (isBalloonWindow(window)) {
            // Stopped at the first balloon found, so only one grab is scheduled.
            m_poll.stop();
            // The window may be destroyed during the wait; the QPointer is then null, which grab()
            // tests for.
            QTimer::singleShot(SettleMs, this, [this, balloon = QPointer<QWidget>(window)] { grab(balloon); });
            return;
        }
    }
    if (m_waited.elapsed() > GiveUpMs) {
        std::fprintf(stderr, "wisplet-demo: no balloon appeared\n");
        finish(1);
    }
}

void Shooter::grab(QWidget *balloon)
{
    if (!balloon || !balloon->isVisible()) {
        std::fprintf(stderr, "wisplet-demo: the balloon closed before its picture was taken\n");
        finish(1);
        return;
    }
    QScreen *screen = m_demo->character()->screen();
    QRect area = screen->geometry();
    if (m_area == Area::BalloonAndCharacter) {
        // The smallest rectangle around both windows, widened by the margin and cut at the
        // screen's edges. A balloon of 200 × 80 at (100, 100) and a character of 100 × 120 at
        // (150, 200) unite to 200 × 220, and the crop is 220 × 240 from (90, 90).
        const QRect shown = balloon->frameGeometry().united(m_demo->character()->frameGeometry());
        area = shown.adjusted(-CropMargin, -CropMargin, CropMargin, CropMargin).intersected(area);
    }
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    // Checked before saving, so a blank picture is reported as a failure and not written to the
    // file.
    if (showsNothing(picture.toImage())) {
        std::fprintf(stderr, "wisplet-demo: the screen cannot be read on this display (%s): its picture is all one "
                             "colour; take the picture with the compositor's own screenshot tool\n",
                     qPrintable(QGuiApplication::platformName()));
        finish(1);
        return;
    }
    if (!picture.save(m_fileName)) {
        std::fprintf(stderr, "wisplet-demo: cannot write %s\n", qPrintable(m_fileName));
        finish(1);
        return;
    }
    finish(0);
}

bool Shooter::showsNothing(const QImage &picture)
{
    if (picture.isNull())
        return true;
    // In this format every pixel is 32 bits wide, so a scan line can be read as an array of QRgb.
    // The null check comes first because pixel(0, 0) needs at least one pixel.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // The first pixel that differs settles it, so a normal picture is seldom read to its end.
        if (std::any_of(line, line + rgb.width(), [first](QRgb pixel) { return pixel != first; }))
            return false;
    }
    return true;
}

void Shooter::finish(int exitCode)
{
    // Ends the call that waits on a message, input or modal form balloon first.
    Wisplet::Balloon *balloon = m_demo->balloon();
    balloon->closeBalloon();
    // Queued, so the exit comes after this handler has returned to the event loop. finish() may
    // itself be running inside the call that waits on the balloon.
    QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
}
