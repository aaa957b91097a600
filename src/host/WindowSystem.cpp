#include "host/WindowSystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Wisplet::WindowSystem {

void makeTopMost(QWidget *window)
{
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void showWithoutActivating(QWidget *window)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window->show();
}

void moveOffScreen(QWidget *window)
{
    window->move(-window->width(), -window->height());
}

bool startSystemMove(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

void processEventsOnce()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QRect availableGeometryAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect fromNativePixels(const QRect &native, const QList<ScreenScale> &screens)
{
    for (const ScreenScale &screen : screens) {
        const QPoint origin = screen.logical.topLeft();
        const QRect nativeArea(origin, (QSizeF(screen.logical.size()) * screen.ratio).toSize());
        if (!nativeArea.contains(native.topLeft()))
            continue;
        const QPointF topLeft = QPointF(origin) + QPointF(native.topLeft() - origin) / screen.ratio;
        return QRect(topLeft.toPoint(), (QSizeF(native.size()) / screen.ratio).toSize());
    }
    return native;
}

QRect fromNativePixels(const QRect &native)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return native;
    QList<ScreenScale> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->devicePixelRatio()});
    return fromNativePixels(native, screens);
}

} // namespace Wisplet::WindowSystem
