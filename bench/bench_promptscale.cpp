// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// How a message balloon grows with its prompt: the call to the first
// finished paint with prompts of 10, 100, 1 000 and 10 000 words, measured
// in turn in the same rounds. The longest is taller than the screen, so the
// window caps itself and the prompt scrolls inside it. Each tenfold step may
// cost at most twelve times the one before.
//   bench_promptscale [--json FILE]
// Exits 1 when a step misses or a balloon did not paint or end as it should.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "BenchResults.h"
#include "FirstPaintProbe.h"
#include "Rounds.h"

#include <Wisplet/Balloon.h>

#include "windows/frmBalloon.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <string>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::BenchResults;
using WispletBench::FirstPaintProbe;
using WispletBench::Rounds;

namespace {

constexpr int WordCounts[] = {10, 100, 1000, 10000};
constexpr int WarmUpRounds = 2;
constexpr int CountedRounds = 15;
constexpr double GrowthGoal = 12;   // per tenfold step

// Words of a few lengths, so lines break at different places.
QString promptOf(int words)
{
    static const char *const vocabulary[] = {"the", "document", "was", "saved", "before", "closing,", "and",
                                             "every", "change", "kept"};
    QStringList text;
    for (int i = 0; i < words; ++i)
        text.append(QLatin1String(vocabulary[i % 10]));
    return text.join(QLatin1Char(' '));
}

// From the MsgBalloon call (modal) to its first finished paint; OK answers.
double firstPaintOf(BenchHost &host, FirstPaintProbe &probe, const QString &prompt)
{
    QElapsedTimer clock;
    qint64 painted = -1;
    probe.arm(QStringLiteral("frmBalloon"), [&](QWidget *window) {
        painted = clock.nsecsElapsed();
        if (auto *balloon = qobject_cast<frmBalloon *>(window))
            balloon->OnButtonClick(0);
    });
    clock.start();
    const std::int32_t answer = host.control.MsgBalloon(prompt, wpOKOnly, QStringLiteral("Notes"), host.agent());
    if (probe.timedOut() || answer != wpOK)
        return -1;
    return double(painted) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_promptscale", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    BenchHost host;
    host.control.setMoveStyle(wpMoveManual);
    host.control.setStyle(wpModal);
    FirstPaintProbe probe;

    Rounds rounds(WarmUpRounds, CountedRounds);
    for (const int words : WordCounts) {
        const QString prompt = promptOf(words);
        rounds.add(std::to_string(words), [&host, &probe, prompt] { return firstPaintOf(host, probe, prompt); });
    }
    const bool ended = rounds.run();
    results.check("every balloon painted and was answered", ended);

    std::printf("message balloon first frame by prompt length on %s (medians of %d rounds)\n",
                qPrintable(QGuiApplication::platformName()), CountedRounds);
    double previous = 0;
    for (const int words : WordCounts) {
        const std::string key = std::to_string(words);
        const double ms = rounds.median(key) * 1e3;
        results.figure("words/" + key + "_ms", ms, "ms");
        std::printf("  %6d words %10.3f ms", words, ms);
        if (previous > 0) {
            const double ratio = ms / previous;
            const bool ok = results.goal("words/" + key + "_step", ratio, BenchResults::Bound::AtMost, GrowthGoal);
            std::printf("   x%.2f the step before (goal <= %.0f) %s", ratio, GrowthGoal, ok ? "ok" : "MISSED");
        }
        std::printf("\n");
        previous = ms;
    }
    return results.finish();
}
