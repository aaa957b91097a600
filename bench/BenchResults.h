// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace WispletBench {

/*! What a benchmark found, for bench/run-all.sh to collect: its figures and
    its goals, each with the value measured and whether it was met. Every
    program takes `--json FILE` (anywhere on its command line; it is taken
    out before Qt or Google Benchmark read the arguments) and writes them
    there as JSON when it ends; without it nothing is written. */
class BenchResults
{
public:
    enum class Bound { AtMost, Below };

    /*! Removes "--json FILE" from \a argc / \a argv. */
    BenchResults(const char *program, int &argc, char **argv);

    /*! A measured figure, in \a unit ("ms", "us", "MiB", "CPU s/s", "x"). */
    void figure(const std::string &name, double value, const std::string &unit);
    /*! A goal: \a value against \a limit; returns whether it was met. */
    bool goal(const std::string &name, double value, Bound bound, double limit);
    /*! A goal that is not a number (a form that ended right, a timer that ran). */
    bool check(const std::string &name, bool met);

    bool allMet() const { return m_allMet; }
    /*! Writes the file when one was asked for; 0 when every goal was met, else 1. */
    int finish() const;

private:
    struct Entry {
        std::string name;
        double value;
        std::string unit;   // a figure's unit, or a goal's bound ("<=", "<", "true")
        double limit;
        bool met;
    };
    std::string m_program;
    std::string m_path;
    std::vector<Entry> m_figures;
    std::vector<Entry> m_goals;
    bool m_allMet = true;
};

/*! "<=" or "<", for printing a goal. */
const char *boundText(BenchResults::Bound bound);

} // namespace WispletBench
