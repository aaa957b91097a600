// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "NothingLeft.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace WispletTest {

// Compares by pointer, so a widget passes only when the caller listed that very object. Hidden
// windows count as well, since a closed window can stay alive until it is deleted.
QStringList windowsLeftBehind(const QWidgetList &fixture)
{
    QStringList found;
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget *w : widgets) {
        if (fixture.contains(w))
            continue;
        found.append(QStringLiteral("%1 \"%2\" (%3)")
                         .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                              w->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden")));
    }
    return found;
}

void verifyNoWindowLeft(const QWidgetList &fixture)
{
    if (!QCoreApplication::instance())
        return;
    QStringList found;
    // The condition runs again while events are processed, until the list is empty or the try
    // times out. Assigning found inside it makes the failure message name what the last try saw.
    QTRY_VERIFY2((found = windowsLeftBehind(fixture)).isEmpty(),
                 qPrintable(QStringLiteral("left behind: ") + found.join(QStringLiteral(", "))));
}

// Qt drops these patterns when a test function ends, hence the call from each init().
void failOnStrayWarnings()
{
    // QPlatformWindow's defaults say so for every window the offscreen platform shows.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

} // namespace WispletTest
