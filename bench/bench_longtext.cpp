// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Long texts on one line, in every place a balloon shows text: a form's text
// box default, message, comment, title and option caption, and a message
// balloon's prompt. For each, texts of 1 KB, 10 KB, 100 KB and 1 MB: the call
// to the first finished paint, and then one key typed into the balloon (the
// text box, or Tab from control to control) to the end of its handling and
// repaint. The text box also takes a key at the end of its text before that
// (its default is all selected, which the first key replaces), and a bare
// QPlainTextEdit of the box's size with the same text is measured alike, as
// its peer, without goals. Each tenfold step may cost at most twelve times the one before,
// and the 1 MB balloon must show within 100 ms and, once it has been up for
// 300 ms, answer a key as promptly as the 1 KB one does (at most twelve
// times, the step's goal).
//   bench_longtext [--json FILE] [FIELD...]   (textbox message comment title caption prompt bare; default all)
// A case whose call reports a failure (the report is recorded, not shown in
// a box that would wait for ever) is left out of the rounds and printed
// with its report. Exits 1 when a goal is missed, a case failed, or a
// balloon did not paint or end as it should.

#include "BenchHost.h"
#include "BenchPlatform.h"
#include "BenchResults.h"
#include "FirstPaintProbe.h"
#include "Rounds.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "model/cclsButtons.h"
#include "model/cclsOptButtons.h"
#include "windows/frmBalloon.h"
#include "windows/frmFormBalloon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>
#include <string>

using namespace Wisplet;
using WispletBench::BenchHost;
using WispletBench::BenchResults;
using WispletBench::FirstPaintProbe;
using WispletBench::Rounds;

namespace {

constexpr int Sizes[] = {1024, 10 * 1024, 100 * 1024, 1024 * 1024};
constexpr int WarmUpRounds = 1;
constexpr int CountedRounds = 5;
constexpr double GrowthGoal = 12;   // per tenfold step
constexpr double ShownGoalMs = 100;   // the 1 MB balloon's first paint

enum class Field { TextBox, Message, Comment, Title, Caption, Prompt, Bare };
constexpr Field Fields[] = {Field::TextBox, Field::Message, Field::Comment, Field::Title,
                            Field::Caption, Field::Prompt, Field::Bare};

const char *nameOf(Field field)
{
    switch (field) {
    case Field::TextBox:
        return "textbox";
    case Field::Message:
        return "message";
    case Field::Comment:
        return "comment";
    case Field::Title:
        return "title";
    case Field::Caption:
        return "caption";
    case Field::Prompt:
        return "prompt";
    case Field::Bare:
        return "bare";
    }
    return "";
}

// Words on one line, no line break anywhere.
QString lineOf(int bytes)
{
    return QStringLiteral("abcdefghij klmnopqrst uvwxyz0123 456789ABCD ").repeated(bytes / 44 + 1).left(bytes);
}

struct Sample {
    double shown = -1;   // s
    double key = -1;     // s
    double keyAtEnd = -1;   // s; text boxes only
};

// The failure reports of the calls, instead of the box.
QStringList &failures()
{
    static QStringList reported;
    return reported;
}

double secondsOf(const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Keys into the balloon that is up, each to the end of its repaint: into a
// text box one at the end of its text, then, all selected again, one that
// replaces it; else Tab. They come once the balloon has been up for a
// moment, as a person's first key would: a long text's last lines are
// broken while the balloon waits.
void keysInto(QWidget *window, QWidget *box, Sample &sample)
{
    constexpr int UpMs = 300;
    QTest::qWait(UpMs);
    if (!box) {
        sample.key = secondsOf([window] {
            QTest::keyClick(window, Qt::Key_Tab);
            window->repaint();
        });
        return;
    }
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    window->repaint();
    sample.keyAtEnd = secondsOf([window, box] {
        QTest::keyClick(box, Qt::Key_X);
        window->repaint();
    });
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    window->repaint();
    sample.key = secondsOf([window, box] {
        QTest::keyClick(box, Qt::Key_X);
        window->repaint();
    });
}

// The text box's peer: a bare QPlainTextEdit of its size, given the text as
// a host would before showing it, all selected and focused.
Sample runBare(FirstPaintProbe &probe, const QString &text)
{
    Sample sample;
    QPlainTextEdit box;
    box.setObjectName(QStringLiteral("bareTextBox"));
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.resize(200, 2 * box.fontMetrics().height() + 8);
    QEventLoop answered;
    QElapsedTimer clock;
    probe.arm(box.objectName(), [&](QWidget *w) {
        sample.shown = double(clock.nsecsElapsed()) / 1e9;
        keysInto(w, &box, sample);
        box.close();
        answered.quit();
    });
    clock.start();
    box.setPlainText(text);
    box.selectAll();
    box.show();
    box.activateWindow();
    box.setFocus();
    if (sample.shown < 0)
        answered.exec();
    return probe.timedOut() ? Sample() : sample;
}

Sample runOnce(BenchHost &host, FirstPaintProbe &probe, Field field, const QString &text)
{
    if (field == Field::Bare)
        return runBare(probe, text);
    Sample sample;
    failures().clear();
    QElapsedTimer clock;
    const QString window = field == Field::Prompt ? QStringLiteral("frmBalloon") : QStringLiteral("frmFormBalloon");
    probe.arm(window, [&](QWidget *w) {
        sample.shown = double(clock.nsecsElapsed()) / 1e9;
        auto *form = qobject_cast<frmFormBalloon *>(w);
        keysInto(w, form ? form->textBox() : nullptr, sample);
        if (auto *balloon = qobject_cast<frmBalloon *>(w))
            balloon->OnButtonClick(0);
        else if (auto *form = qobject_cast<frmFormBalloon *>(w))
            form->OnButtonClick(0);
    });
    clock.start();
    if (field == Field::Prompt) {
        if (host.control.MsgBalloon(text, wpOKOnly, QString(), host.agent()) != wpOK)
            return {};
    } else {
        const std::shared_ptr<clsFrmBalloon> form = host.control.FormBalloon();
        form->setTextBox(field == Field::TextBox);
        form->setTBoxText(field == Field::TextBox ? text : QString());
        form->setMessage(field == Field::Message ? text : QStringLiteral("Notes"));
        form->setComment(field == Field::Comment ? text : QString());
        form->setTitle(field == Field::Title ? text : QString());
        form->OptionButtons()->Add(field == Field::Caption ? text : QStringLiteral("&Keep"));
        form->Buttons()->Add(QStringLiteral("OK"));
        form->setShowStyle(wpModalForm);
        host.control.ShowFormBalloon(host.agent());
        if (form->ButtonPressed() != 1)
            return {};
    }
    if (probe.timedOut() || !failures().isEmpty())
        return {};
    return sample;
}

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_longtext", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    BenchHost host;
    host.control.setMoveStyle(wpMoveManual);
    host.control.setStyle(wpModal);
    FirstPaintProbe probe;
    Balloon::setFailureHandler([](const QString &message, const QString &detail) {
        failures().append(detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + QLatin1Char(')'));
    });

    QStringList only = app.arguments().mid(1);
    // A run measures both: the first paint is its sample, the key is kept aside.
    std::map<std::string, std::vector<double>> keys;
    std::map<std::string, std::vector<double>> keysAtEnd;
    Rounds rounds(WarmUpRounds, CountedRounds);
    std::vector<Field> fields;
    for (const Field field : Fields) {
        if (only.isEmpty() || only.contains(QLatin1String(nameOf(field))))
            fields.push_back(field);
    }
    // Each case once before the rounds: one that fails would end them all.
    std::map<std::string, QString> failed;
    for (const Field field : fields) {
        for (const int bytes : Sizes) {
            const QString text = lineOf(bytes);
            const std::string key = std::string(nameOf(field)) + "/" + std::to_string(bytes);
            const Sample trial = runOnce(host, probe, field, text);
            WispletBench::releaseClosedWindows();
            if (trial.shown < 0) {
                failed[key] = failures().isEmpty() ? QStringLiteral("did not paint or was not answered") : failures().join(QStringLiteral("; "));
                continue;
            }
            rounds.add(key, [&host, &probe, &keys, &keysAtEnd, field, text, key] {
                const Sample s = runOnce(host, probe, field, text);
                if (s.shown >= 0) {
                    keys[key].push_back(s.key);
                    if (s.keyAtEnd >= 0)
                        keysAtEnd[key].push_back(s.keyAtEnd);
                }
                return s.shown;
            });
        }
    }
    const bool ended = rounds.run();
    results.check("every balloon painted and was answered", ended && failed.empty());

    std::printf("one-line texts: first paint and one key, by length, on %s (medians of %d rounds)\n",
                qPrintable(QGuiApplication::platformName()), CountedRounds);
    for (const Field field : fields) {
        double previous = 0;
        double firstKey = 0;
        double firstKeyAtEnd = 0;
        const bool peer = field == Field::Bare;
        for (const int bytes : Sizes) {
            const std::string key = std::string(nameOf(field)) + "/" + std::to_string(bytes);
            if (const auto f = failed.find(key); f != failed.end()) {
                std::printf("  %-8s %8d B   failed: %s\n", nameOf(field), bytes, qPrintable(f->second));
                previous = 0;
                continue;
            }
            const double ms = rounds.median(key) * 1e3;
            const double keyMs = WispletBench::median(keys[key]) * 1e3;
            const bool atEnd = !keysAtEnd[key].empty();
            const double atEndMs = atEnd ? WispletBench::median(keysAtEnd[key]) * 1e3 : 0;
            results.figure(key + "_ms", ms, "ms");
            results.figure(key + "_key_ms", keyMs, "ms");
            std::printf("  %-8s %8d B %10.3f ms  key %8.3f ms", nameOf(field), bytes, ms, keyMs);
            if (atEnd) {
                results.figure(key + "_key_at_end_ms", atEndMs, "ms");
                std::printf("  at end %8.3f ms", atEndMs);
            }
            if (peer) {
                std::printf("\n");
                continue;
            }
            if (previous > 0) {
                const double ratio = ms / previous;
                const bool ok = results.goal(key + "_step", ratio, BenchResults::Bound::AtMost, GrowthGoal);
                std::printf("   x%.2f (goal <= %.0f) %s", ratio, GrowthGoal, ok ? "ok" : "MISSED");
            } else {
                firstKey = keyMs;
                firstKeyAtEnd = atEndMs;
            }
            if (bytes == Sizes[std::size(Sizes) - 1]) {
                const bool shown = results.goal(key + "_shown", ms, BenchResults::Bound::AtMost, ShownGoalMs);
                const bool prompt = results.goal(key + "_key_vs_short", keyMs / std::max(firstKey, 1e-3),
                                                 BenchResults::Bound::AtMost, GrowthGoal);
                std::printf("   shown %s, key x%.2f of 1 KB %s", shown ? "ok" : "MISSED", keyMs / std::max(firstKey, 1e-3),
                            prompt ? "ok" : "MISSED");
                if (atEnd) {
                    const double ratio = atEndMs / std::max(firstKeyAtEnd, 1e-3);
                    const bool ok = results.goal(key + "_key_at_end_vs_short", ratio, BenchResults::Bound::AtMost, GrowthGoal);
                    std::printf(", at end x%.2f %s", ratio, ok ? "ok" : "MISSED");
                }
            }
            std::printf("\n");
            previous = ms;
        }
    }
    return results.finish();
}
