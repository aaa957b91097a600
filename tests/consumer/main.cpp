// Includes every installed header and creates the control, as a host would.
#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>
#include <Wisplet/PropertyBag.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Wisplet::Balloon balloon;
    Wisplet::PropertyBag bag;
    balloon.WriteProperties(bag);
    return balloon.BalloonWidth() == 200 && bag.contains(QStringLiteral("URLButtonPicture")) ? 0 : 1;
}
