// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Includes every installed header, builds a form that Designer made (compiled
// by uic) and shows a balloon from its control, as a host would.
#include "ShowBalloon.h"
#include "ui_HostForm.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>
#include <Wisplet/PropertyBag.h>

#include <QApplication>
#include <cstdio>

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
        && balloon.BalloonDistanceX() == -12;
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

    form.show();
    return showAndAnswerBalloon(balloon) ? 0 : 1;
}
