// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace WispletBench {

/*! The middle value (the upper one of an even count); 0 for none. */
double median(std::vector<double> values);

/*! Closed windows are released with deleteLater; this frees them, so every
    measured run starts from the same set of live windows. */
void releaseClosedWindows();

/*! The order of the contenders in round \a round of \a n: the rows of a
    Williams square, so that over n rounds (2n for an odd n) every contender
    goes first equally often and follows every other one equally often. A
    run pays for what the one before left behind (a window manager still
    busy with the window just closed, caches filled or emptied), and that
    cost is then shared out evenly instead of always falling on the same
    contender. */
std::vector<std::size_t> balancedOrder(std::size_t n, int round);

/*! Contenders measured in the same rounds, the way every program here
    measures: a few warm-up rounds (pictures, fonts, style data) that are not
    counted, then the counted ones, each running every contender once, in
    the order balancedOrder() gives. Closed windows are released after every
    run. */
class Rounds
{
public:
    /*! Seconds one run took; < 0 when it failed (never painted, not answered). */
    using Run = std::function<double()>;

    Rounds(int warmUp, int counted);

    void add(const std::string &name, Run run);
    /*! \a run twice in a row, without a release between: the first sample
        counts for \a name, the second for \a again (a second balloon of the
        same kind right after the first). */
    void addTwice(const std::string &name, const std::string &again, Run run);

    /*! Before every run, the event loop turns for \a ms first, so that the
        window system has finished with the window before (its unmapping,
        the focus handed back): each run then starts from a quiet display.
        0 (the default) runs them back to back, as a host asking in turn does. */
    void setSettleMs(int ms) { m_settleMs = ms; }
    /*! Called after every counted run with the name its sample counts for
        ("again" for the second of addTwice), to read what else the run left
        (FirstPaintProbe::marks()). */
    void setOnCounted(std::function<void(const std::string &name)> onCounted) { m_onCounted = std::move(onCounted); }

    /*! Runs every round. False after the first failed run, having printed
        which contender failed. */
    bool run();

    int counted() const { return m_counted; }
    const std::vector<double> &samples(const std::string &name) const;
    /*! Median of \a name's counted samples, in seconds. */
    double median(const std::string &name) const;

private:
    struct Contender {
        std::string name;
        std::string again;   // empty: runs once per round
        Run run;
    };
    bool runOnce(const Contender &contender, bool counting);
    double runSettled(const Contender &contender, const std::string &name, bool counting);

    int m_warmUp;
    int m_counted;
    int m_settleMs = 0;
    std::function<void(const std::string &)> m_onCounted;
    std::vector<Contender> m_contenders;
    std::vector<std::pair<std::string, std::vector<double>>> m_samples;
};

} // namespace WispletBench
