// The demo host: a form with the Balloon control, and a draggable character.
//   wisplet-demo                       shows the form, the character and a first balloon
//   wisplet-demo --screenshot FILE     shows a balloon, saves the screen to FILE and quits

#include "CharacterWindow.h"
#include "DemoWindow.h"

#include <Wisplet/Balloon.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char **argv)
{
    // Balloons place themselves at screen coordinates, which Wayland forbids.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wisplet-demo"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the screen to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    DemoWindow demo;
    demo.move(60, 60);
    demo.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    demo.character()->move(screen.center().x() - 48, screen.center().y() + 40);
    demo.character()->show();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(1500, &demo, [&demo, file] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(file);
            // Destroying the control closes its balloon; the waiting call then returns.
            delete demo.balloon();
            QCoreApplication::quit();
        });
    }
    QTimer::singleShot(300, &demo, &DemoWindow::showMessage);
    return app.exec();
}
