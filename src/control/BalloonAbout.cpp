// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include "windows/frmAbout.h"

#include <QPointer>

namespace Wisplet {

namespace {
// The box that is up, of whichever control opened it.
QPointer<frmAbout> &aboutShown()
{
    static QPointer<frmAbout> shown;
    return shown;
}
} // namespace

void Balloon::About()
{
    // One box at a time: asked again while it is up (from a timer or an
    // event of the host's, inside the box's loop), the box that is up comes
    // to the front and the call returns at once.
    if (frmAbout *shown = aboutShown()) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    // Over the host's window; held by a guard because the host may destroy
    // that window, and the box with it, while the box waits.
    QPointer<frmAbout> about = new frmAbout(frmAbout::configuredHomePage(), window());
    aboutShown() = about;
    about->exec();
    delete about.data();
}

} // namespace Wisplet
