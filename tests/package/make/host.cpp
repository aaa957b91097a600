// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// A host built by a plain Makefile with nothing but pkg-config: a form with the
// control, and a balloon shown from it.
#include "ShowBalloon.h"

#include <Wisplet/Balloon.h>

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget form;
    auto *balloon = new Wisplet::Balloon(&form);
    form.show();
    return showAndAnswerBalloon(*balloon) ? 0 : 1;
}
