// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Call to first finished paint of every balloon kind, each against a Qt
// dialog with the same content and against a bare shaped frameless window
// of the balloon's size and shape, all built fresh and measured in turn in
// the same rounds. Each balloon is shown twice in a row in every round: the
// second one is what a host that asks again pays. A second table gives,
// for each, where its time went: the call to its Show event (building it and
// its native window), to Expose (the window system mapping it), to the start
// of its first paint, and to the frame's flush.
//   bench_firstpaint [--settle MS] [--json FILE]
// --settle lets the event loop run MS ms before every run, so that each
// window starts on a display that has finished with the one before.
// Exits 1 when a goal is missed or a window did not paint or end as it should.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "BenchResults.h"
#include "FirstPaintProbe.h"
#include "Rounds.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "windows/frmBalloon.h"
#include "windows/frmFormBalloon.h"
#include "windows/frmTipBalloon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::BenchResults;
using WispletBench::FirstPaintProbe;
using WispletBench::Rounds;

namespace {

constexpr int WarmUpRounds = 3;
constexpr int CountedRounds = 60;
constexpr double PeerGoal = 0.7;   // balloon / its peer, offscreen
constexpr double BareGoal = 1.0;   // balloon / the bare shaped window, under X

const QString MessagePrompt = QStringLiteral("Save the changes to the document before closing?");
const QString MessageTitle = QStringLiteral("Closing");
constexpr std::int32_t MessageButtons = wpYesNo + wpQuestion;
const QString InputPrompt = QStringLiteral("What should the new folder be called?");
const QString InputTitle = QStringLiteral("New folder");
const QString InputDefault = QStringLiteral("Drawings");
const QString FormTitle = QStringLiteral("Export");
const QString FormMessage = QStringLiteral("Which format should the drawing be exported in?");
const QStringList FormOptions{QStringLiteral("&Picture for the web"), QStringLiteral("&Vector drawing"),
                              QStringLiteral("&Document for printing")};
const QStringList FormButtons{QStringLiteral("&Options..."), QStringLiteral("&Cancel")};
const QString TipText = QStringLiteral("Did you know? You can drag the character.");
const QString TipCheckBox = QStringLiteral("Don't show this again");

const QString PeerWindow = QStringLiteral("benchPeer");
const QString BareWindow = QStringLiteral("benchBareWindow");

// What the bare window copies from the balloon it stands beside.
struct Shape {
    QRect geometry;
    QRegion mask;
};

// Waits for the first paint of the window named \a window and answers it.
// \a open creates the window (and may wait inside, as exec() does); a call
// that returns at once has its paint delivered here. < 0 when it never
// painted or \a ended says it ended otherwise.
double firstPaint(FirstPaintProbe &probe, const QString &window, const std::function<void()> &open,
                  const std::function<void(QWidget *)> &answer, const std::function<bool()> &ended,
                  Shape *capture = nullptr)
{
    qint64 painted = -1;
    probe.arm(window, [&](QWidget *w) {
        painted = probe.marks().flushed;
        if (!w)
            return;
        if (capture && capture->geometry.isEmpty())
            *capture = {w->geometry(), w->mask()};
        answer(w);
    });
    open();
    while (painted < 0 && !probe.timedOut())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (probe.timedOut() || !ended())
        return -1;
    return double(painted) / 1e9;
}

// How a window asks for the focus: not at all (the tip), activated (a
// non-full-modal message), or activated and application-modal.
enum class Focus { None, Activated, Modal };

// A frameless top-most tool window of the balloon's size, its mask set to
// the balloon's region (already built: the bare window pays only for
// setting it), one label: the least a shaped window shows. With \a focus it
// also takes the focus as the balloon does, which the window manager answers
// with work of its own.
double bareFirstPaint(FirstPaintProbe &probe, const Shape &shape, const QString &text, Focus focus = Focus::None)
{
    if (shape.geometry.isEmpty())
        return -1;
    std::unique_ptr<QWidget> window;
    bool closed = false;
    const double t = firstPaint(
        probe, BareWindow,
        [&] {
            window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
            window->setObjectName(BareWindow);
            auto *label = new QLabel(text, window.get());
            label->setWordWrap(true);
            label->setGeometry(QRect(QPoint(0, 0), shape.geometry.size()).adjusted(24, 8, -36, -40));
            window->setGeometry(shape.geometry);
            window->setMask(shape.mask);
            if (focus == Focus::Modal)
                window->setWindowModality(Qt::ApplicationModal);
            window->show();
            if (focus != Focus::None)
                window->activateWindow();
        },
        [&](QWidget *w) { closed = w->close(); }, [&] { return closed; });
    return t;
}

struct Row {
    std::string name;        // figures are named "<name>/<what>"
    std::string peer;        // what the peer is, for the report
    QString text;            // the bare window's label
    Focus focus;             // how the balloon takes the focus
    std::function<double(Shape *)> balloon;
    std::function<double()> peerRun;
    Shape shape;
};

double messageBalloon(BenchHost &host, FirstPaintProbe &probe, std::int32_t style, Shape *capture)
{
    host.control.setStyle(style);
    std::int32_t answer = -1;
    return firstPaint(
        probe, QStringLiteral("frmBalloon"),
        [&] { answer = host.control.MsgBalloon(MessagePrompt, MessageButtons, MessageTitle, host.agent()); },
        [](QWidget *w) {
            if (auto *b = qobject_cast<frmBalloon *>(w))
                b->OnButtonClick(1);   // No
        },
        [&] { return answer == wpNo; }, capture);
}

double messageBox(FirstPaintProbe &probe)
{
    int answer = -1;
    return firstPaint(
        probe, PeerWindow,
        [&] {
            QMessageBox box(QMessageBox::Question, MessageTitle, MessagePrompt, QMessageBox::Yes | QMessageBox::No);
            box.setObjectName(PeerWindow);
            answer = box.exec();
        },
        [](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->button(QMessageBox::No)->click();
        },
        [&] { return answer == QMessageBox::No; });
}

double inputBalloon(BenchHost &host, FirstPaintProbe &probe, Shape *capture)
{
    host.control.setStyle(wpModal);
    QString answer;
    return firstPaint(
        probe, QStringLiteral("frmBalloon"),
        [&] { answer = host.control.InputBalloon(InputPrompt, InputTitle, InputDefault, host.agent()); },
        [](QWidget *w) {
            if (auto *b = qobject_cast<frmBalloon *>(w))
                b->OnButtonClick(0);   // OK
        },
        [&] { return answer == InputDefault; }, capture);
}

double inputDialog(FirstPaintProbe &probe)
{
    QString answer;
    return firstPaint(
        probe, PeerWindow,
        [&] {
            QInputDialog dialog;
            dialog.setObjectName(PeerWindow);
            dialog.setWindowTitle(InputTitle);
            dialog.setLabelText(InputPrompt);
            dialog.setTextValue(InputDefault);
            if (dialog.exec() == QDialog::Accepted)
                answer = dialog.textValue();
        },
        [](QWidget *w) {
            if (auto *dialog = qobject_cast<QInputDialog *>(w))
                dialog->accept();
        },
        [&] { return answer == InputDefault; });
}

constexpr int FormAnswerButton = 1;

double formBalloon(BenchHost &host, FirstPaintProbe &probe, Shape *capture)
{
    const std::shared_ptr<clsFrmBalloon> form = host.control.FormBalloon();
    form->setTitle(FormTitle);
    form->setMessage(FormMessage);
    for (const QString &option : FormOptions)
        form->OptionButtons()->Add(option);
    for (const QString &button : FormButtons)
        form->Buttons()->Add(button);
    return firstPaint(
        probe, QStringLiteral("frmFormBalloon"), [&] { host.control.ShowFormBalloon(host.agent()); },
        [](QWidget *w) {
            if (auto *b = qobject_cast<frmFormBalloon *>(w))
                b->OnButtonClick(FormAnswerButton);
        },
        [&] { return form->ButtonPressed() == FormAnswerButton + 1; }, capture);
}

// The same texts as the form: a bold title, the message and the options as
// wrapping labels, the buttons in a row.
double formDialog(FirstPaintProbe &probe)
{
    int result = -1;
    QPushButton *answer = nullptr;
    return firstPaint(
        probe, PeerWindow,
        [&] {
            QDialog dialog;
            dialog.setObjectName(PeerWindow);
            dialog.setWindowTitle(FormTitle);
            auto *layout = new QVBoxLayout(&dialog);
            auto *title = new QLabel(FormTitle);
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            layout->addWidget(title);
            auto *message = new QLabel(FormMessage);
            message->setWordWrap(true);
            layout->addWidget(message);
            for (const QString &option : FormOptions) {
                auto *label = new QLabel(option);
                label->setWordWrap(true);
                layout->addWidget(label);
            }
            auto *box = new QDialogButtonBox;
            for (int i = 0; i < FormButtons.size(); ++i) {
                QPushButton *button = box->addButton(FormButtons.at(i), QDialogButtonBox::ActionRole);
                QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, i] { dialog.done(i + 1); });
                if (i == FormAnswerButton)
                    answer = button;
            }
            layout->addWidget(box);
            result = dialog.exec();
        },
        [&](QWidget *) {
            if (answer)
                answer->click();
        },
        [&] { return result == FormAnswerButton + 1; });
}

// The tip returns at once; its paint comes from the loop. Its OK button answers.
double tipBalloon(BenchHost &host, FirstPaintProbe &probe, Shape *capture)
{
    bool closed = false;
    return firstPaint(
        probe, QStringLiteral("frmTipBalloon"),
        [&] { host.control.TipBalloon(TipText, 1, true, TipCheckBox, 0, 0, host.agent()); },
        [&](QWidget *w) {
            if (auto *b = qobject_cast<frmTipBalloon *>(w)) {
                b->OnButtonClick(0);
                closed = !b->isVisible();
            }
        },
        [&] { return closed; }, capture);
}

double tipBox(FirstPaintProbe &probe)
{
    int answer = -1;
    return firstPaint(
        probe, PeerWindow,
        [&] {
            QMessageBox box(QMessageBox::NoIcon, QString(), TipText, QMessageBox::Ok);
            box.setObjectName(PeerWindow);
            box.setCheckBox(new QCheckBox(TipCheckBox));
            answer = box.exec();
        },
        [](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->button(QMessageBox::Ok)->click();
        },
        [&] { return answer == QMessageBox::Ok; });
}

// Removes "--settle MS" from the arguments; 0 without it.
int takeSettleMs(int &argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--settle") != 0)
            continue;
        const int ms = std::max(0, std::atoi(argv[i + 1]));
        for (int j = i; j + 2 <= argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        return ms;
    }
    return 0;
}

using Marks = FirstPaintProbe::Marks;

double medianMs(const std::vector<Marks> &runs, qint64 Marks::*mark)
{
    std::vector<double> values;
    for (const Marks &m : runs) {
        if (m.*mark >= 0)
            values.push_back(double(m.*mark) / 1e6);
    }
    return WispletBench::median(values);
}

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_firstpaint", argc, argv);
    const int settleMs = takeSettleMs(argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    BenchHost host;
    host.control.setMoveStyle(wpMoveManual);
    FirstPaintProbe probe;
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");

    std::vector<Row> rows;
    rows.push_back({"message-modal", "QMessageBox", MessagePrompt, Focus::Modal,
                    [&](Shape *s) { return messageBalloon(host, probe, wpModal, s); }, [&] { return messageBox(probe); }, {}});
    rows.push_back({"message-nonfullmodal", "QMessageBox", MessagePrompt, Focus::Activated,
                    [&](Shape *s) { return messageBalloon(host, probe, wpNoFullModal, s); },
                    [&] { return messageBox(probe); }, {}});
    rows.push_back({"input", "QInputDialog", InputPrompt, Focus::Modal,
                    [&](Shape *s) { return inputBalloon(host, probe, s); }, [&] { return inputDialog(probe); }, {}});
    rows.push_back({"form", "QDialog", FormMessage, Focus::Modal,
                    [&](Shape *s) { return formBalloon(host, probe, s); }, [&] { return formDialog(probe); }, {}});
    rows.push_back({"tip", "QMessageBox with check box", TipText, Focus::None,
                    [&](Shape *s) { return tipBalloon(host, probe, s); }, [&] { return tipBox(probe); }, {}});

    std::printf("first frame on %s (medians of %d rounds)", qPrintable(QGuiApplication::platformName()), CountedRounds);
    if (settleMs > 0)
        std::printf(", each run after %d ms of quiet", settleMs);
    std::printf("\n");
    std::printf("  %-21s %9s %9s %9s %9s %9s  %-26s %7s %7s %7s %7s\n", "kind", "balloon", "again", "peer", "bare",
                "focused", "peer is", "/peer", "/bare", "again/b", "/focus");
    bool ended = true;
    std::string phases;
    for (Row &row : rows) {
        Rounds rounds(WarmUpRounds, CountedRounds);
        rounds.setSettleMs(settleMs);
        std::map<std::string, std::vector<Marks>> marks;
        rounds.setOnCounted([&](const std::string &name) { marks[name].push_back(probe.marks()); });
        // The balloon goes first in the first warm-up round, so the bare window has its shape.
        rounds.addTwice("balloon", "again", [&row] { return row.balloon(&row.shape); });
        rounds.add("peer", row.peerRun);
        rounds.add("bare", [&] { return bareFirstPaint(probe, row.shape, row.text); });
        // The bare window taking the focus as the balloon does: no goal, it shows what that costs.
        if (row.focus != Focus::None)
            rounds.add("focused", [&] { return bareFirstPaint(probe, row.shape, row.text, row.focus); });
        if (!rounds.run()) {
            std::printf("  %s: a window did not paint or did not end as it should\n", row.name.c_str());
            ended = false;
            continue;
        }
        const double balloon = rounds.median("balloon") * 1e3;
        const double again = rounds.median("again") * 1e3;
        const double peer = rounds.median("peer") * 1e3;
        const double bare = rounds.median("bare") * 1e3;
        const bool takesFocus = row.focus != Focus::None;
        const double focused = takesFocus ? rounds.median("focused") * 1e3 : 0;
        const std::string key = row.name + "/";
        results.figure(key + "balloon_ms", balloon, "ms");
        results.figure(key + "again_ms", again, "ms");
        results.figure(key + "peer_ms", peer, "ms");
        results.figure(key + "bare_ms", bare, "ms");
        if (takesFocus) {
            results.figure(key + "focused_ms", focused, "ms");
            results.figure(key + "ratio_focused", balloon / focused, "x");
        }
        bool ok = true;
        if (onX) {
            results.figure(key + "ratio_peer", balloon / peer, "x");
            ok = results.goal(key + "ratio_bare", balloon / bare, BenchResults::Bound::AtMost, BareGoal) && ok;
            ok = results.goal(key + "ratio_again_bare", again / bare, BenchResults::Bound::Below, BareGoal) && ok;
        } else {
            ok = results.goal(key + "ratio_peer", balloon / peer, BenchResults::Bound::AtMost, PeerGoal) && ok;
            results.figure(key + "ratio_bare", balloon / bare, "x");
            results.figure(key + "ratio_again_bare", again / bare, "x");
        }
        char focusedText[16] = "        -";
        char focusedRatio[16] = "      -";
        if (takesFocus) {
            std::snprintf(focusedText, sizeof focusedText, "%6.3f ms", focused);
            std::snprintf(focusedRatio, sizeof focusedRatio, "%7.2f", balloon / focused);
        }
        std::printf("  %-21s %6.3f ms %6.3f ms %6.3f ms %6.3f ms %s  %-26s %7.2f %7.2f %7.2f %s %s\n", row.name.c_str(),
                    balloon, again, peer, bare, focusedText, row.peer.c_str(), balloon / peer, balloon / bare,
                    again / bare, focusedRatio, ok ? "ok" : "MISSED");
        for (const char *contender : {"balloon", "again", "peer", "bare", "focused"}) {
            const std::vector<Marks> &runs = marks[contender];
            if (runs.empty())
                continue;
            const double shown = medianMs(runs, &Marks::shown);
            const double exposed = medianMs(runs, &Marks::exposed);
            const double paint = medianMs(runs, &Marks::paintStarted);
            const double flushed = medianMs(runs, &Marks::flushed);
            const std::string name = key + contender;
            results.figure(name + "_shown_ms", shown, "ms");
            results.figure(name + "_exposed_ms", exposed, "ms");
            results.figure(name + "_paint_ms", paint, "ms");
            char line[160];
            std::snprintf(line, sizeof line, "  %-21s %-8s %8.3f %8.3f %8.3f %8.3f\n",
                          contender == std::string("balloon") ? row.name.c_str() : "", contender, shown, exposed,
                          paint, flushed);
            phases += line;
        }
    }
    std::printf("focused: the bare window taking the focus as the balloon does (the tip does not), no goal\n");
    if (onX)
        std::printf("goals under X: balloon / bare <= %.1f, again / bare < %.1f\n", BareGoal, BareGoal);
    else
        std::printf("goal offscreen: balloon / peer <= %.1f\n", PeerGoal);
    std::printf("where the time went (ms from the call, medians)\n  %-21s %-8s %8s %8s %8s %8s\n%s", "kind", "", "Show",
                "Expose", "paint", "flushed", phases.c_str());
    results.check("every window painted and ended as it should", ended);
    return results.finish();
}
