// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The baseline of bench_startup: the least a Qt program does to ask a
// question, a QMessageBox with a title, a text, the question icon and
// Yes/No, from main(). Prints the answer as wisplet does.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QMessageBox::StandardButton answer =
        QMessageBox::question(nullptr, QStringLiteral("Editor"), QStringLiteral("Save the file?"),
                              QMessageBox::Yes | QMessageBox::No);
    std::puts(answer == QMessageBox::Yes ? "yes" : "no");
    return answer == QMessageBox::Yes ? 0 : 1;
}
