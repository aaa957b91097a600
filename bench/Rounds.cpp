// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Rounds.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace WispletBench {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    // A full sort is not needed, as only the middle element has to land in place. Four values give
    // index 2, the third smallest.
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::vector<std::size_t> balancedOrder(std::size_t n, int round)
{
    std::vector<std::size_t> order;
    if (n == 0)
        return order;
    // The first row runs 0, 1, n-1, 2, n-2, ...; row r adds r to each. For an
    // odd n the rows come twice, the second time reversed.
    const std::size_t rows = n % 2 ? 2 * n : n;
    const std::size_t row = std::size_t(round) % rows;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t step = (j + 1) / 2;
        // With n = 4 this gives 0, 1, 3, 2, and row 1 turns it into 1, 2, 0, 3. The modulo brings
        // n - 0 back to 0 for the first place.
        const std::size_t first = j % 2 ? step : (n - step) % n;
        order.push_back((first + row) % n);
    }
    if (row >= n)
        std::reverse(order.begin(), order.end());
    return order;
}

void releaseClosedWindows()
{
    // The event type is named because processEvents() leaves deferred deletions queued; this
    // delivers them without a return to the outer event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Rounds::Rounds(int warmUp, int counted)
    : m_warmUp(warmUp)
    , m_counted(counted)
{
}

void Rounds::add(const std::string &name, Run run)
{
    addTwice(name, std::string(), std::move(run));
}

void Rounds::addTwice(const std::string &name, const std::string &again, Run run)
{
    m_contenders.push_back({name, again, std::move(run)});
    m_samples.push_back({name, {}});
    if (!again.empty())
        m_samples.push_back({again, {}});
}

double Rounds::runSettled(const Contender &contender, const std::string &name, bool counting)
{
    if (m_settleMs > 0) {
        QEventLoop settling;
        QTimer::singleShot(m_settleMs, &settling, &QEventLoop::quit);
        settling.exec();
    }
    const double seconds = contender.run();
    // Called before another run can start, so what this run left behind, such as a probe's marks,
    // has not been reset yet.
    if (seconds >= 0 && counting && m_onCounted)
        m_onCounted(name);
    return seconds;
}

bool Rounds::runOnce(const Contender &contender, bool counting)
{
    const double first = runSettled(contender, contender.name, counting);
    // A failed first run skips the second. The 0 stands for a run not made: it passes the failure
    // test below and is not stored.
    const double second = first >= 0 && !contender.again.empty() ? runSettled(contender, contender.again, counting) : 0;
    releaseClosedWindows();
    if (first < 0 || second < 0) {
        std::printf("%s did not paint or was not answered\n",
                    (first < 0 ? contender.name : contender.again).c_str());
        return false;
    }
    // Comes after the failure test, so a failed warm-up run ends the measurement too.
    if (!counting)
        return true;
    for (auto &[name, samples] : m_samples) {
        if (name == contender.name)
            samples.push_back(first);
        else if (!contender.again.empty() && name == contender.again)
            samples.push_back(second);
    }
    return true;
}

bool Rounds::run()
{
    const std::size_t n = m_contenders.size();
    // Warm-up rounds use up rows as well: with 3 of them and 4 contenders, counting starts at row
    // 3. The order balances out when the counted rounds are a multiple of the rows, as 60 is of 4.
    for (int round = 0; round < m_warmUp + m_counted; ++round) {
        const bool counting = round >= m_warmUp;
        for (const std::size_t i : balancedOrder(n, round)) {
            if (!runOnce(m_contenders[i], counting))
                return false;
        }
    }
    return true;
}

const std::vector<double> &Rounds::samples(const std::string &name) const
{
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::vector<double> none;
    for (const auto &[own, samples] : m_samples) {
        if (own == name)
            return samples;
    }
    return none;
}

double Rounds::median(const std::string &name) const
{
    return WispletBench::median(samples(name));
}

} // namespace WispletBench
