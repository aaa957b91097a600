// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BenchHost.h"

#include <QTest>

namespace WispletBench {

// Shows a 128 x 128 character window and waits for its exposure. A timeout only warns, so
// construction still finishes, and each agent() call then wraps that same window in a new
// WidgetCharacter.
BenchHost::BenchHost()
{
    character.setObjectName(QStringLiteral("benchCharacter"));
    character.setWindowTitle(QStringLiteral("Character"));
    character.setGeometry(360, 420, 128, 128);
    character.show();
    if (!QTest::qWaitForWindowExposed(&character))
        qWarning("the character window was never exposed; balloons will point at where it should be");
}

BenchHost::~BenchHost() = default;

std::shared_ptr<Wisplet::WidgetCharacter> BenchHost::agent()
{
    return std::make_shared<Wisplet::WidgetCharacter>(&character);
}

} // namespace WispletBench
