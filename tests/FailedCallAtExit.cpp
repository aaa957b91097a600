// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Makes one entry point fail, then ends the application: whatever window the
// failed call made must be freed by then (the sanitizer build reports a leak
// otherwise). tst_faults runs it once per failure. Prints the failure's text
// and the name of each window as it is freed.

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "model/cclsButtons.h"

#include <QApplication>
#include <cstdio>
#include <limits>

using namespace Wisplet;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString failure = app.arguments().value(1);
    Balloon::setFailureHandler([](const QString &message, const QString &) {
        std::printf("%s\n", qPrintable(message));
        std::fflush(stdout);
    });
    Balloon balloon;
    const QString tallTitle = QStringLiteral("a line\n").repeated(10000);
    balloon.setStyle(wpNoFullModal);
    if (failure == QLatin1String("msg")) {
        balloon.MsgBalloon(QStringLiteral("x"), wpOKOnly, tallTitle);
    } else if (failure == QLatin1String("input")) {
        balloon.InputBalloon(QStringLiteral("x"), tallTitle);
    } else if (failure == QLatin1String("form") || failure == QLatin1String("modeless form")) {
        const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
        form->Buttons()->Add(QStringLiteral("Go"));
        form->setIcon(99);   // no such picture
        form->setShowStyle(failure == QLatin1String("form") ? wpModalForm : wpModeless);
        balloon.ShowFormBalloon();
    } else if (failure == QLatin1String("tip before it opened")) {
        balloon.TipBalloon(QStringLiteral("x"), 1, false, QString(), -1);
    } else if (failure == QLatin1String("tip after it opened")) {
        balloon.TipBalloon(QStringLiteral("x"), 1, false, QString(), 0, 32767);
    } else if (failure == QLatin1String("bulb")) {
        balloon.Suggest(1, std::numeric_limits<float>::quiet_NaN());
    } else {
        return 2;
    }
    // Told when each window the call left goes, which must be before the application has ended.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QString name = window->objectName();
        if (!name.startsWith(QLatin1String("frm")))
            continue;
        QObject::connect(window, &QObject::destroyed, [name] { std::printf("freed %s\n", qPrintable(name)); });
    }
    return 0;
}
