// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// A source whose translation fell behind: "Hello" became "Good morning" and
// "See you" is new (tests/CMakeLists.txt, translations_names_stale).

#include <QCoreApplication>

QString greeting()
{
    return QCoreApplication::translate("Greeter", "Good morning");
}

QString farewell()
{
    return QCoreApplication::translate("Greeter", "See you");
}
