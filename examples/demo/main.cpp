// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The demo host: a workbench for the Balloon control beside a draggable character.
//   wisplet-demo                                 the workbench, the character and a first balloon
//   wisplet-demo --screenshot FILE               the same; saves the screen to FILE and quits
//   wisplet-demo --shoot KIND --screenshot FILE  only the character and a KIND balloon, cropped to them
//   wisplet-demo --kinds                         the kinds --shoot takes (scripts/screenshots.sh)

#include "CharacterWindow.h"
#include "BalloonLauncher.h"
#include "DemoWindow.h"
#include "Shooter.h"
#include "Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int FirstBalloonDelayMs = 300;
constexpr int ScreenMargin = 24;
// Enough for the tallest page (the form balloon's) and a dozen lines of events.
constexpr QSize WorkbenchSize(880, 660);

// The workbench at the left, the character in the room to its right, low
// enough for a balloon above it.
void placeWorkbench(DemoWindow &demo)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Bounded so that the whole window, frame included, stays on a small screen.
    demo.resize(demo.sizeHint().expandedTo(WorkbenchSize).boundedTo(screen.size() - 4 * QSize(ScreenMargin, ScreenMargin)));
    demo.move(screen.topLeft() + QPoint(ScreenMargin, ScreenMargin));
    demo.show();
    CharacterWindow *character = demo.character();
    const int right = demo.frameGeometry().right();
    const int x = right + (screen.right() - right - character->width()) / 2;
    character->move(std::max(x, screen.center().x()), screen.bottom() - character->height() - 3 * ScreenMargin);
    character->show();
}

// The character alone at the bottom middle: every kind of balloon finds
// room above it, at scale 2 too.
void placeCharacterOnly(DemoWindow &demo)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    CharacterWindow *character = demo.character();
    character->move(screen.center().x() - character->width() / 2, screen.bottom() - character->height() - ScreenMargin);
    character->show();
}

} // namespace

int main(int argc, char **argv)
{
    // On Wayland, XWayland where there is one: there a balloon knows where it
    // stands on the screen and turns at its edges. Natively, each balloon is a
    // popup of the character's window, placed relative to it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wisplet-demo"));
    installTranslations(&app, QLocale::system());

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("main", "A workbench for the Wisplet balloon control."));
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QCoreApplication::translate("main", "Save the screen to <file> and quit."),
                                  QStringLiteral("file"));
    QCommandLineOption shoot(QStringLiteral("shoot"),
                             QCoreApplication::translate("main", "Show only the character and a <kind> balloon, and save "
                                                                 "them cropped with --screenshot. Kinds: %1.")
                                 .arg(Shooter::kinds().join(QStringLiteral(", "))),
                             QStringLiteral("kind"));
    QCommandLineOption kinds(QStringLiteral("kinds"),
                             QCoreApplication::translate("main", "Print the kinds --shoot takes, one a line."));
    parser.addOption(screenshot);
    parser.addOption(shoot);
    parser.addOption(kinds);
    parser.process(app);
    if (parser.isSet(kinds)) {
        std::printf("%s\n", qPrintable(Shooter::kinds().join(QLatin1Char('\n'))));
        return 0;
    }
    if (parser.isSet(shoot) && !parser.isSet(screenshot)) {
        std::fprintf(stderr, "wisplet-demo: %s\n",
                     qPrintable(QCoreApplication::translate("main", "--shoot needs --screenshot FILE")));
        return 2;
    }

    DemoWindow demo;
    if (parser.isSet(shoot)) {
        placeCharacterOnly(demo);
        auto *shooter = new Shooter(&demo, parser.value(screenshot), Shooter::Area::BalloonAndCharacter);
        if (!shooter->shoot(parser.value(shoot))) {
            std::fprintf(stderr, "wisplet-demo: %s\n",
                         qPrintable(QCoreApplication::translate("main", "no balloon kind %1; the kinds are %2")
                                        .arg(parser.value(shoot), Shooter::kinds().join(QStringLiteral(", ")))));
            return 2;
        }
        return app.exec();
    }

    placeWorkbench(demo);
    if (parser.isSet(screenshot)) {
        auto *shooter = new Shooter(&demo, parser.value(screenshot), Shooter::Area::Screen);
        QTimer::singleShot(FirstBalloonDelayMs, shooter, [shooter] { shooter->shoot(QStringLiteral("message-question")); });
    } else {
        QTimer::singleShot(FirstBalloonDelayMs, demo.launcher(), &BalloonLauncher::showMessage);
    }
    return app.exec();
}
