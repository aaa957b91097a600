// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The README's first example, compiled so that it cannot rot: a question
// beside the host's character window, then an input balloon.
//   wisplet-snippet-message     asks, and prints what was answered

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWindow>
#include <cstdio>

//! [includes]
#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
//! [includes]

namespace {

void save()
{
    std::puts("saved");
}

void askToSave(QWidget *form, QWidget *characterWindow)
{
    //! [ask]
    auto *balloon = new Wisplet::Balloon(form);
    const std::int32_t answer = balloon->MsgBalloon(QStringLiteral("Save the file?"),
                                                    Wisplet::wpYesNo + Wisplet::wpQuestion,
                                                    QStringLiteral("Editor"),
                                                    std::make_shared<Wisplet::WidgetCharacter>(characterWindow));
    if (answer == Wisplet::wpYes)
        save();
    //! [ask]

    //! [input]
    const QString name = balloon->InputBalloon(QStringLiteral("Save it as?"), QStringLiteral("Editor"),
                                               QStringLiteral("notes.txt"),
                                               std::make_shared<Wisplet::WidgetCharacter>(characterWindow));
    if (!name.isEmpty())   // empty: the user cancelled
        std::printf("as %s\n", qPrintable(name));
    //! [input]
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget form;
    form.resize(320, 200);
    form.show();
    QLabel character(QStringLiteral("(character)"));
    character.setFrameShape(QFrame::Box);
    character.move(form.geometry().right() + 40, form.y() + 200);
    character.show();
    // Where the character stands, for a script that checks the balloons come up beside it.
    QElapsedTimer waited;
    waited.start();
    while (!character.windowHandle()->isExposed() && waited.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 50);
    const QRect at = character.frameGeometry();
    std::printf("character %d %d %d %d windows %llu %llu\n", at.x(), at.y(), at.width(), at.height(),
                static_cast<unsigned long long>(form.winId()), static_cast<unsigned long long>(character.winId()));
    std::fflush(stdout);
    askToSave(&form, &character);
    return 0;
}
