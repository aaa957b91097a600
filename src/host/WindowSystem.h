#pragma once

#include <QList>
#include <QRect>

class QWidget;

// The few window-system services the balloons need beyond ordinary widgets.
namespace Wisplet::WindowSystem {

/*! Window flags of a balloon: no frame, above normal windows, no task-bar entry. */
void makeTopMost(QWidget *window);

/*! Shows \a window without taking activation from the window that has it
    (tips and the suggest bulb appear while the user works elsewhere). */
void showWithoutActivating(QWidget *window);

/*! Moves a window beyond the top-left corner of the screen, keeping its size. */
void moveOffScreen(QWidget *window);

/*! Lets the window system drag \a window while the button is held; false where
    the platform refuses (the caller then moves the window itself). */
bool startSystemMove(QWidget *window);

/*! One pass of pending-event processing that sleeps until the next event
    arrives instead of spinning. */
void processEventsOnce();

/*! The available geometry of the screen that holds \a point (the primary
    screen when none does). */
QRect availableGeometryAt(const QPoint &point);

/*! How one screen maps window-system pixels to logical pixels: its top-left
    is the same in both, its extent is scaled by the device pixel ratio. */
struct ScreenScale {
    QRect logical;
    qreal ratio = 1;
};

/*! \a native (window-system pixels, as another X client's window reports
    them) in logical pixels, scaled by the screen that holds its top-left;
    unchanged when no screen does. */
QRect fromNativePixels(const QRect &native, const QList<ScreenScale> &screens);
/*! The same with the application's screens; unchanged off X11. */
QRect fromNativePixels(const QRect &native);

} // namespace Wisplet::WindowSystem
