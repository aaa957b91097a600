// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include "windows/frmAbout.h"

#include <QPointer>

namespace Wisplet {

void Balloon::About()
{
    // Over the host's window; held by a guard because the host may destroy
    // that window, and the box with it, while the box waits.
    QPointer<frmAbout> about = new frmAbout(frmAbout::configuredHomePage(), window());
    about->exec();
    delete about.data();
}

} // namespace Wisplet
