// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BenchResults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace WispletBench {

namespace {
// Gathers a benchmark's figures and goals and turns them into a JSON file and an exit code. The
// constructor takes the output path out of the command line, goal() and check() fold every outcome
// into one flag that never turns true again, and finish() reads that flag and both lists, so it
// has to come after the last result.
constexpr char JsonFlag[] = "--json";

// Reads the same entry in two ways: a goal's unit field holds its comparison and goes out as
// "bound", while a figure leaves out limit and met.
QJsonArray toJson(const auto &entries, bool goals)
{
    QJsonArray array;
    for (const auto &e : entries) {
        QJsonObject o{{QStringLiteral("name"), QString::fromStdString(e.name)}};
        // A figure that could not be measured is null, not NaN (which JSON has not).
        o.insert(QStringLiteral("value"), std::isfinite(e.value) ? QJsonValue(e.value) : QJsonValue());
        if (goals) {
            o.insert(QStringLiteral("bound"), QString::fromStdString(e.unit));
            o.insert(QStringLiteral("limit"), e.limit);
            o.insert(QStringLiteral("met"), e.met);
        } else {
            o.insert(QStringLiteral("unit"), QString::fromStdString(e.unit));
        }
        array.append(o);
    }
    return array;
}
} // namespace

const char *boundText(BenchResults::Bound bound)
{
    return bound == BenchResults::Bound::AtMost ? "<=" : "<";
}

BenchResults::BenchResults(const char *program, int &argc, char **argv)
    : m_program(program)
{
    // Compacts argv in place: "prog --json out.json -v" becomes "prog -v" with argc 2. A trailing
    // --json with no value stays in, and the last of several paths wins.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], JsonFlag) == 0 && i + 1 < argc)
            m_path = argv[++i];
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

void BenchResults::figure(const std::string &name, double value, const std::string &unit)
{
    m_figures.push_back({name, value, unit, 0, true});
}

bool BenchResults::goal(const std::string &name, double value, Bound bound, double limit)
{
    // Without the finite test, minus infinity would pass either bound. A value equal to its limit,
    // 1.0 against 1.0, passes only with AtMost.
    const bool met = std::isfinite(value) && (bound == Bound::AtMost ? value <= limit : value < limit);
    m_goals.push_back({name, value, boundText(bound), limit, met});
    m_allMet = m_allMet && met;
    return met;
}

bool BenchResults::check(const std::string &name, bool met)
{
    m_goals.push_back({name, met ? 1.0 : 0.0, "true", 1, met});
    m_allMet = m_allMet && met;
    return met;
}

int BenchResults::finish() const
{
    if (!m_path.empty()) {
        const QJsonObject o{
            {QStringLiteral("program"), QString::fromStdString(m_program)},
            {QStringLiteral("platform"), qEnvironmentVariable("QT_QPA_PLATFORM")},
            {QStringLiteral("qt"), QString::fromLatin1(qVersion())},
            {QStringLiteral("figures"), toJson(m_figures, false)},
            {QStringLiteral("goals"), toJson(m_goals, true)},
            {QStringLiteral("met"), m_allMet},
        };
        QFile file(QString::fromLocal8Bit(m_path.c_str()));
        // A failed open or write returns 2 whatever the goals say, so it can be told from a missed
        // goal's 1.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(QJsonDocument(o).toJson()) < 0) {
            std::fprintf(stderr, "%s: cannot write %s\n", m_program.c_str(), m_path.c_str());
            return 2;
        }
    }
    return m_allMet ? 0 : 1;
}

} // namespace WispletBench
