// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The README's settings example, compiled so that it cannot rot: the balloon
// settings are properties of the control, kept with the host's document.
//   wisplet-snippet-settings FILE     saves the settings to FILE and reads them back

#include <QApplication>
#include <cstdio>

//! [includes]
#include <Wisplet/Balloon.h>
#include <Wisplet/Error.h>
#include <Wisplet/PropertyBag.h>
//! [includes]

namespace {

void saveAndLoad(Wisplet::Balloon *balloon, const QString &fileName)
{
    //! [save]
    balloon->setBalloonWidth(260);
    balloon->setBackColor(0x00F0FFF0);   // 0x00BBGGRR: pale green
    balloon->setMoveStyle(Wisplet::wpMoveHiding);

    Wisplet::PropertyBag bag;
    balloon->WriteProperties(bag);   // what differs from the defaults, the three pictures, and the URLs
    bag.saveToFile(fileName);
    //! [save]

    //! [load]
    try {
        balloon->ReadProperties(Wisplet::PropertyBag::loadFromFile(fileName));
    } catch (const Wisplet::Error &error) {   // missing, unreadable or malformed: nothing changed
        qWarning("%s", qPrintable(error.message(QStringLiteral("Settings: "))));
    }
    //! [load]
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: wisplet-snippet-settings FILE\n");
        return 2;
    }
    Wisplet::Balloon balloon;
    try {
        saveAndLoad(&balloon, QString::fromLocal8Bit(argv[1]));
    } catch (const Wisplet::Error &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message(QString())));
        return 1;
    }
    std::printf("BalloonWidth %d\n", int(balloon.BalloonWidth()));
    return 0;
}
