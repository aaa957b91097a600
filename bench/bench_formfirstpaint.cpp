// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Call to first finished paint: a small form balloon (title, message, three
// options, two buttons) against a QDialog with the same texts as labels and
// the same buttons, both built fresh and measured in turn in the same run.
// The balloon is shaped (its mask is built and set before it shows), the
// dialog is an ordinary one. Exits 1 when the balloon is the slower.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "FirstPaintProbe.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "windows/frmFormBalloon.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::FirstPaintProbe;

namespace {

const QString Title = QStringLiteral("Export");
const QString Message = QStringLiteral("Which format should the drawing be exported in?");
const QStringList Options{QStringLiteral("&Picture for the web"), QStringLiteral("&Vector drawing"),
                          QStringLiteral("&Document for printing")};
const QStringList Buttons{QStringLiteral("&Options..."), QStringLiteral("&Cancel")};
const QString FormWindow = QStringLiteral("frmFormBalloon");
const QString DialogWindow = QStringLiteral("benchFormDialog");
constexpr int WarmUpRounds = 3;
constexpr int Rounds = 60;
// Both answer with their second button.
constexpr int AnswerButton = 1;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// < 0 when the balloon never painted or the call did not run to its answer.
double formFirstPaint(BenchHost &host, FirstPaintProbe &probe)
{
    const std::shared_ptr<clsFrmBalloon> form = host.control.FormBalloon();
    form->setTitle(Title);
    form->setMessage(Message);
    for (const QString &option : Options)
        form->OptionButtons()->Add(option);
    for (const QString &button : Buttons)
        form->Buttons()->Add(button);

    QElapsedTimer clock;
    qint64 painted = -1;
    probe.arm(FormWindow, [&](QWidget *window) {
        painted = clock.nsecsElapsed();
        if (auto *balloon = qobject_cast<frmFormBalloon *>(window))
            balloon->OnButtonClick(AnswerButton);
    });
    clock.start();
    host.control.ShowFormBalloon(host.agent());
    if (probe.timedOut() || form->ButtonPressed() != AnswerButton + 1)
        return -1;
    return double(painted) / 1e9;
}

// The same texts: a bold title, the message and the options as labels, the buttons in a row.
double dialogFirstPaint(FirstPaintProbe &probe)
{
    QElapsedTimer clock;
    qint64 painted = -1;
    QPushButton *answer = nullptr;
    probe.arm(DialogWindow, [&](QWidget *) {
        painted = clock.nsecsElapsed();
        if (answer)
            answer->click();
    });
    clock.start();
    QDialog dialog;
    dialog.setObjectName(DialogWindow);
    dialog.setWindowTitle(Title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = new QLabel(Title);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto *message = new QLabel(Message);
    message->setWordWrap(true);
    layout->addWidget(message);
    for (const QString &option : Options) {
        auto *label = new QLabel(option);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto *box = new QDialogButtonBox;
    for (int i = 0; i < Buttons.size(); ++i) {
        QPushButton *button = box->addButton(Buttons.at(i), QDialogButtonBox::ActionRole);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, i] { dialog.done(i + 1); });
        if (i == AnswerButton)
            answer = button;
    }
    layout->addWidget(box);
    const int result = dialog.exec();
    if (probe.timedOut() || result != AnswerButton + 1)
        return -1;
    return double(painted) / 1e9;
}

// Closed balloons are released with deleteLater; free them between rounds
// so every round starts from the same set of live windows.
void releaseClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    WispletBench::preparePlatform();
    QApplication app(argc, argv);

    BenchHost host;
    host.control.setMoveStyle(wpMoveManual);
    FirstPaintProbe probe;
    // The first form and the first dialog load pictures, fonts and style data.
    for (int i = 0; i < WarmUpRounds; ++i) {
        formFirstPaint(host, probe);
        dialogFirstPaint(probe);
        releaseClosedWindows();
    }

    std::vector<double> forms;
    std::vector<double> dialogs;
    bool formFirst = true;
    for (int round = 0; round < Rounds; ++round) {
        // Alternate which goes first, so neither always follows the other's teardown.
        double form = 0;
        double dialog = 0;
        if (formFirst) {
            form = formFirstPaint(host, probe);
            dialog = dialogFirstPaint(probe);
        } else {
            dialog = dialogFirstPaint(probe);
            form = formFirstPaint(host, probe);
        }
        formFirst = !formFirst;
        releaseClosedWindows();
        if (form < 0 || dialog < 0) {
            std::printf("the %s did not paint or was not answered\n", form < 0 ? "form balloon" : "dialog");
            return 1;
        }
        forms.push_back(form);
        dialogs.push_back(dialog);
    }

    const double form = median(forms);
    const double dialog = median(dialogs);
    const double ratio = form / dialog;
    std::printf("first paint of a small form on %s (median of %d rounds)\n",
                qPrintable(QGuiApplication::platformName()), Rounds);
    std::printf("  form balloon %7.3f ms   QDialog %7.3f ms   ratio %.2f (goal < 1) %s\n", form * 1e3, dialog * 1e3,
                ratio, ratio < 1 ? "ok" : "MISSED");
    return ratio < 1 ? 0 : 1;
}
