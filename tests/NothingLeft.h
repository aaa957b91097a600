// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// The part of the suites' fixtures that needs only Qt: the windows a test
// left behind and the warnings it did not expect. The suites that link the
// shared library, whose shared state they cannot see, use it directly;
// every other suite goes through TestSupport.h.

#include <QStringList>
#include <QWidgetList>

namespace WispletTest {

/*! The top-level widgets alive now, shown or hidden, other than \a fixture,
    one entry each (class, object name, visibility). */
QStringList windowsLeftBehind(const QWidgetList &fixture = {});

/*! Fails the test when a top-level widget other than \a fixture is alive;
    waits first, so windows released with deleteLater are gone. For the
    suites that cannot read the shared state; the others call verifyNothingLeft(). */
void verifyNoWindowLeft(const QWidgetList &fixture = {});

/*! For every suite's init(): a warning the test did not pin with
    QTest::ignoreMessage fails it. The offscreen platform's notes that it
    cannot do what a real window system does (masks, raise) are no fault. */
void failOnStrayWarnings();

} // namespace WispletTest
