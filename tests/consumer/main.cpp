// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Includes every installed header, builds a form that Designer made (compiled
// by uic), fetches a picture by URL (which loads the installed network module)
// and shows a balloon from its control, as a host would.
#include "ShowBalloon.h"
#include "ui_HostForm.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/ColourSetting.h>
#include <Wisplet/Contrast.h>
#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>
#include <Wisplet/PropertyBag.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdio>

// True once the picture at a file: URL arrived; a failed fetch reports its reason.
static bool fetchesPictureByUrl(Wisplet::Balloon &balloon)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("button.png"));
    // A size no built-in picture has, so the one seen is the one fetched.
    constexpr QSize size(9, 7);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    if (!dir.isValid() || !image.save(file)) {
        std::fprintf(stderr, "cannot write the picture to fetch\n");
        return false;
    }

    QEventLoop loop;
    QString failure;
    const Wisplet::Balloon::FailureHandler previous =
        Wisplet::Balloon::setFailureHandler([&](const QString &message, const QString &detail) {
            failure = message + QStringLiteral(" (") + detail + QLatin1Char(')');
            loop.quit();
        });
    // The control says nothing when a picture lands: look on every turn of the loop.
    QTimer arrived;
    QObject::connect(&arrived, &QTimer::timeout, &loop, [&] {
        if (balloon.ButtonPicture().size() == size)
            loop.quit();
    });
    arrived.start(10);
    balloon.setURLButtonPicture(QUrl::fromLocalFile(file).toString());
    loop.exec();
    Wisplet::Balloon::setFailureHandler(previous);

    if (!failure.isEmpty()) {
        std::fprintf(stderr, "the picture was not fetched: %s\n", qPrintable(failure));
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget form;
    Ui::HostForm ui;
    ui.setupUi(&form);

    // The values HostForm.ui sets arrive in the control.
    Wisplet::Balloon &balloon = *ui.balloon;
    const bool formApplied = balloon.BalloonWidth() == 321 && balloon.BackColor() == 0x00FF8000u
        && balloon.ButtonsCaptions() == QStringLiteral("&Go;&Stop;a;b;c;&Si;&Non") && !balloon.UserMove()
        && balloon.BalloonDistanceX() == -12 && balloon.LineColor() == 0x80000010u && balloon.Style() == Wisplet::wpModal
        && balloon.MoveStyle() == Wisplet::wpMoveHiding && Wisplet::colourSetting(QColor(0, 128, 255)) == 0x00FF8000u;
    if (!formApplied) {
        std::fprintf(stderr, "the properties of HostForm.ui did not reach the control\n");
        return 1;
    }
    Wisplet::PropertyBag bag;
    balloon.WriteProperties(bag);
    if (!bag.contains(QStringLiteral("BalloonWidth"))) {
        std::fprintf(stderr, "WriteProperties left out a changed setting\n");
        return 1;
    }

    if (!fetchesPictureByUrl(balloon))
        return 1;

    form.show();
    return showAndAnswerBalloon(balloon) ? 0 : 1;
}
