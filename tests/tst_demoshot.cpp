// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The demo's screenshots: a picture of a screen that could not be read is
// told from one that shows something.

#include "Shooter.h"

#include <QImage>
#include <QTest>

// Hands Shooter::showsNothing() small images built in memory and compares its answer with the one
// each row expects.
class tst_DemoShot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blankPictureIsRefused_data();
    void blankPictureIsRefused();
};

void tst_DemoShot::blankPictureIsRefused_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("blank");
    QImage black(40, 30, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage grey = black;
    // Filling detaches the shared copy, so black stays black for the images copied from it below.
    grey.fill(QColor(0x5a, 0x7a, 0x9a));
    QImage lastPixel = black;
    // The smallest step of blue, in the last corner of 40 x 30: a tolerance or a scan that stops
    // early would miss it.
    lastPixel.setPixel(39, 29, qRgb(0, 0, 1));
    QImage firstPixel = black;
    firstPixel.setPixel(0, 0, qRgb(255, 255, 225));
    QImage translucent(40, 30, QImage::Format_ARGB32);
    translucent.fill(Qt::transparent);
    QTest::newRow("no picture at all") << QImage() << true;
    QTest::newRow("all black (a compositor's XWayland)") << black << true;
    QTest::newRow("all one colour") << grey << true;
    QTest::newRow("all transparent") << translucent << true;
    QTest::newRow("one pixel differs, the last") << lastPixel << false;
    QTest::newRow("one pixel differs, the first") << firstPixel << false;
}

void tst_DemoShot::blankPictureIsRefused()
{
    QFETCH(QImage, picture);
    // QTEST fetches the expected value from the "blank" column itself.
    QTEST(Shooter::showsNothing(picture), "blank");
}

// QImage works without a GUI application; a QPixmap here would need one.
QTEST_GUILESS_MAIN(tst_DemoShot)
#include "tst_demoshot.moc"
