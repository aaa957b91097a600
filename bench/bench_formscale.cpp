// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// How a form balloon grows with its option list: its layout (measuring the
// texts, the layout itself, making and placing a bullet and a caption per
// option, the outline) and the call to its first finished paint, with 10,
// 100 and 1000 options, measured in turn in the same rounds. Each tenfold
// step may cost at most twelve times the one before: no step may grow with
// the square of the list. Then a form of 10 000 options, too tall for the
// outline's 16 bits, from the call to its "Error [Show]: 6 Overflow" box.
//   bench_formscale [--json FILE]
// Exits 1 when a goal is missed or a form did not end as it should.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "BenchResults.h"
#include "FirstPaintProbe.h"
#include "Rounds.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"
#include "host/MessageBox.h"
#include "windows/frmFormBalloon.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <string>
#include <vector>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::BenchResults;
using WispletBench::FirstPaintProbe;
using WispletBench::median;
using WispletBench::releaseClosedWindows;
using WispletBench::Rounds;

namespace {

constexpr int OptionCounts[] = {10, 100, 1000};
constexpr int LargeForm = 1000;
constexpr int OverflowingForm = 10000;
constexpr int WarmUpRounds = 2;
constexpr int CountedRounds = 15;
constexpr int OverflowRounds = 5;
// Ten times the options, at most this many times the cost.
constexpr double GrowthGoal = 12;
const QString FormWindow = QStringLiteral("frmFormBalloon");
const QString OverflowBox = QStringLiteral("Error [Show]: 6 Overflow");

QString caption(int i)
{
    // Captions of a few lengths, some wrapping at the default width.
    static const char *const words[] = {"Keep", "Send it to the printer in the hall", "Archive",
                                        "Move it to the folder of last year's documents, then close it"};
    return QStringLiteral("&%1 %2").arg(i + 1).arg(QLatin1String(words[i % 4]));
}

FormContent contentOf(int options)
{
    FormContent c;
    c.title = QStringLiteral("Documents");
    c.message = QStringLiteral("What should happen to the document?");
    for (int i = 0; i < options; ++i)
        c.options.append({caption(i), 0, i % 7 != 3});
    c.buttons = {QStringLiteral("&Cancel")};
    return c;
}

void fill(clsFrmBalloon &form, const FormContent &content)
{
    form.setTitle(content.title);
    form.setMessage(content.message);
    for (const FormOption &option : content.options)
        form.OptionButtons()->Add(option.caption, option.textColor, option.enabled);
    for (const QString &button : content.buttons)
        form.Buttons()->Add(button);
}

// The window's own InicializarForm on a fresh window that is never shown.
double layoutOf(const FormContent &content)
{
    const std::shared_ptr<frmFormBalloon> window = frmFormBalloon::create();
    QElapsedTimer clock;
    clock.start();
    window->InicializarForm(content);
    const qint64 spent = clock.nsecsElapsed();
    window->close();
    return double(spent) / 1e9;
}

// From ShowFormBalloon (modal) to the first finished paint; the last option
// answers. < 0 when the form never painted or ended otherwise.
double firstPaintOf(BenchHost &host, FirstPaintProbe &probe, const FormContent &content)
{
    const std::shared_ptr<clsFrmBalloon> form = host.control.FormBalloon();
    fill(*form, content);
    const int last = int(content.options.size()) - 1;
    QElapsedTimer clock;
    qint64 painted = -1;
    probe.arm(FormWindow, [&](QWidget *window) {
        painted = clock.nsecsElapsed();
        if (auto *balloon = qobject_cast<frmFormBalloon *>(window))
            balloon->OnOptionClick(last);
    });
    clock.start();
    host.control.ShowFormBalloon(host.agent());
    if (probe.timedOut() || form->OptionPressed() != last + 1)
        return -1;
    return double(painted) / 1e9;
}

struct Overflow {
    double seconds = -1;
    bool endedRight = false;   // exactly the one box, nothing left up, the collections emptied
};

// From ShowFormBalloon to the box's text handed over; the box is recorded, not shown.
Overflow overflowOf(BenchHost &host, const FormContent &content)
{
    const std::shared_ptr<clsFrmBalloon> form = host.control.FormBalloon();
    fill(*form, content);
    QStringList boxes;
    QElapsedTimer clock;
    qint64 boxed = -1;
    const MessageBox::Handler previous = MessageBox::setHandler([&](const QString &text, MessageBox::Icon) {
        if (boxed < 0)
            boxed = clock.nsecsElapsed();
        boxes.append(text);
    });
    clock.start();
    host.control.ShowFormBalloon(host.agent());
    MessageBox::setHandler(previous);

    Overflow o;
    o.seconds = double(boxed) / 1e9;
    bool windowUp = false;
    for (const QWidget *w : QApplication::topLevelWidgets())
        windowUp = windowUp || (w->objectName() == FormWindow && w->isVisible());
    o.endedRight = boxed >= 0 && boxes == QStringList{OverflowBox} && !windowUp
                && basGlobales.gVisibleBalloon == wpNoneVisible && form->OptionButtons()->Count() == 0;
    if (!o.endedRight)
        std::printf("the %lld-option form ended with %s, window %s\n", qlonglong(content.options.size()),
                    qPrintable(boxes.isEmpty() ? QStringLiteral("no box") : boxes.join(QLatin1String(" | "))),
                    windowUp ? "up" : "closed");
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_formscale", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);

    BenchHost host;
    host.control.setMoveStyle(wpMoveManual);
    FirstPaintProbe probe;

    // Every size in every round: its layout on a window never shown, then its first paint.
    Rounds rounds(WarmUpRounds, CountedRounds);
    for (const int options : OptionCounts) {
        const std::string key = std::to_string(options);
        const FormContent content = contentOf(options);
        rounds.add("layout/" + key, [content] { return layoutOf(content); });
        rounds.add("paint/" + key, [&host, &probe, content] { return firstPaintOf(host, probe, content); });
    }
    const bool painted = rounds.run();
    results.check("every form painted and was answered by its option", painted);

    std::printf("form balloon by option count on %s (medians of %d rounds)\n",
                qPrintable(QGuiApplication::platformName()), CountedRounds);
    for (const char *figure : {"layout", "paint"}) {
        double previous = 0;
        for (const int options : OptionCounts) {
            const std::string key = std::string(figure) + "/" + std::to_string(options);
            const double ms = rounds.median(key) * 1e3;
            results.figure("options/" + key + "_ms", ms, "ms");
            std::printf("  %-12s %5d options %9.3f ms", figure, options, ms);
            if (previous > 0) {
                const double ratio = ms / previous;
                const bool ok = results.goal("options/" + key + "_step", ratio, BenchResults::Bound::AtMost, GrowthGoal);
                std::printf("   x%5.2f the step before (goal <= %.0f) %s", ratio, GrowthGoal, ok ? "ok" : "MISSED");
            }
            std::printf("\n");
            previous = ms;
        }
    }

    const FormContent overflowing = contentOf(OverflowingForm);
    std::vector<double> overflow;
    bool endedRight = true;
    for (int round = 0; round < OverflowRounds; ++round) {
        const Overflow o = overflowOf(host, overflowing);
        releaseClosedWindows();
        endedRight = endedRight && o.endedRight;
        overflow.push_back(o.seconds);
    }
    const double overflowMs = median(overflow) * 1e3;
    const double largePaintMs = rounds.median("paint/" + std::to_string(LargeForm)) * 1e3;
    results.figure("overflow_ms", overflowMs, "ms");
    bool prompt = results.check("overflow: that box alone, nothing left up", endedRight);
    prompt = results.goal("overflow / 1000-option first paint", overflowMs / largePaintMs, BenchResults::Bound::Below, 1)
          && prompt;
    std::printf("  %-12s %d options: \"%s\" after %.3f ms (median of %d; goal: that box alone, nothing left up,\n"
                "               sooner than the %d-option first paint, %.3f ms) %s\n",
                "overflow", OverflowingForm, qPrintable(OverflowBox), overflowMs, OverflowRounds, LargeForm,
                largePaintMs, prompt ? "ok" : "MISSED");
    return results.finish();
}
