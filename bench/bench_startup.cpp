// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Process start to a question on the screen: `wisplet msg` against
// `zenity --question`, `yad --text`, a minimal Qt QMessageBox program and
// a minimal shaped frameless Qt window with one label, all in the same run,
// taking turns. The clock starts just before the
// process is spawned and stops when the X server reports a window of that
// process (_NET_WM_PID) viewable; the process is then ended with SIGTERM and
// its peak resident set read from wait4(). Needs an X display with a window
// manager: run it through scripts/with-display.sh. At the end, what wisplet
// holds resident beyond the shaped window program, mapping by mapping
// (/proc/PID/smaps read when the window turned viewable, last round).
//   bench_startup [--json FILE] [ROUNDS]      (default 25, at least 20)
// Exits 1 when wisplet misses a goal: faster than zenity and yad, within 1.25
// times the QMessageBox program, within 1.05 times the shaped window's time
// and peak RSS; 2 when it cannot measure.

#include "BenchResults.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char **environ;

namespace {

constexpr int DefaultRounds = 25;
constexpr int MinimumRounds = 20;
constexpr int GiveUpMs = 15000;          // a program that shows nothing in this long failed
constexpr double QMessageBoxGoal = 1.25; // wisplet within this many times the QMessageBox program
constexpr double ShapedGoal = 1.05;      // time and peak RSS within this many times the shaped window's

// Resident KiB by what is mapped: a file by its name, or [heap], [stack], [anon].
using Residency = std::map<std::string, long>;

Residency residency(pid_t pid)
{
    Residency resident;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    std::string mapping;
    while (std::getline(smaps, line)) {
        // "start-end perms offset dev inode [path]" opens each mapping's block.
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash > 0 && line.find_first_not_of("0123456789abcdef") == dash) {
            const std::size_t path = line.find_first_of("/[", line.find(' '));
            mapping = path == std::string::npos ? "[anon]" : line.substr(path);
            const std::size_t slash = mapping.rfind('/');
            if (slash != std::string::npos)
                mapping = mapping.substr(slash + 1);
        } else if (line.rfind("Rss:", 0) == 0) {
            resident[mapping] += std::atol(line.c_str() + 4);
        }
    }
    return resident;
}

struct Candidate {
    const char *name;
    QList<QByteArray> argv;
    QList<double> ms {};   // initialised here: the table below names only the first two
    QList<double> rssMiB {};
    int failures = 0;
    Residency resident {};   // when the window turned viewable, last round
};

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

class Display
{
public:
    Display()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        xcb_flush(m_c);
    }
    ~Display() { xcb_disconnect(m_c); }
    bool ok() const { return m_root != 0; }

    // Drops what earlier runs left in the queue.
    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c))
            std::free(e);
    }

    // Waits for a window of \a pid to become viewable; false when it never does.
    bool waitForViewable(pid_t pid, const QElapsedTimer &clock)
    {
        const int fd = xcb_get_file_descriptor(m_c);
        while (clock.elapsed() < GiveUpMs) {
            xcb_generic_event_t *e = xcb_poll_for_event(m_c);
            if (!e) {
                fd_set fds;
                FD_ZERO(&fds);
                FD_SET(fd, &fds);
                timeval tv{0, 20000};
                select(fd + 1, &fds, nullptr, nullptr, &tv);
                // Also leave when the program died before showing anything.
                if (::waitpid(pid, nullptr, WNOHANG | WNOWAIT) == pid)
                    return false;
                continue;
            }
            const bool mapped = (e->response_type & ~0x80) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(e)->window : 0;
            std::free(e);
            if (mapped && ownedViewable(window, pid))
                return true;
        }
        return false;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }

    // A window mapped on the root (a frame of the window manager, or the
    // window itself) holds a viewable window of \a pid.
    bool ownedViewable(xcb_window_t top, pid_t pid)
    {
        QList<xcb_window_t> pending{top};
        while (!pending.isEmpty()) {
            const xcb_window_t w = pending.takeFirst();
            xcb_get_property_reply_t *p = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            const bool mine = p && xcb_get_property_value_length(p) == 4
                && *static_cast<const std::uint32_t *>(xcb_get_property_value(p)) == std::uint32_t(pid);
            std::free(p);
            if (mine) {
                xcb_get_window_attributes_reply_t *a =
                    xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
                const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(a);
                if (viewable)
                    return true;
            }
            xcb_query_tree_reply_t *t = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
            if (!t)
                continue;
            const xcb_window_t *children = xcb_query_tree_children(t);
            for (int i = 0; i < xcb_query_tree_children_length(t); ++i)
                pending.append(children[i]);
            std::free(t);
        }
        return false;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
};

// One start of \a candidate: adds its time and peak RSS, or counts a failure.
void measure(Display &display, Candidate &candidate)
{
    QList<char *> argv;
    for (QByteArray &a : candidate.argv)
        argv.append(a.data());
    argv.append(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their answers and notes are not part of the figure.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    display.drain();
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.at(0), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ++candidate.failures;
        return;
    }
    const bool shown = display.waitForViewable(pid, clock);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (shown)
        candidate.resident = residency(pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!shown) {
        ++candidate.failures;
        return;
    }
    candidate.ms.append(ms);
    candidate.rssMiB.append(double(usage.ru_maxrss) / 1024.0);   // ru_maxrss is in KiB on Linux
}

QByteArray found(const char *program)
{
    return QFile::encodeName(QStandardPaths::findExecutable(QString::fromLatin1(program)));
}

// What \a mine holds resident beyond \a floor, mapping by mapping, the
// largest first; differences under 16 KiB are summed as "the rest".
void printResidencyBeyond(const Candidate &mine, const Candidate &floor)
{
    std::vector<std::pair<long, std::string>> differences;
    long total = 0;
    long rest = 0;
    Residency all = mine.resident;
    for (const auto &[mapping, kib] : floor.resident)
        all.try_emplace(mapping, 0);
    for (const auto &[mapping, kib] : all) {
        const auto theirs = floor.resident.find(mapping);
        const long difference = kib - (theirs == floor.resident.end() ? 0 : theirs->second);
        total += difference;
        if (std::abs(difference) >= 16)
            differences.emplace_back(difference, mapping);
        else
            rest += difference;
    }
    std::sort(differences.begin(), differences.end(), std::greater<>());
    std::printf("resident when viewable, %s beyond %s (KiB):\n", mine.name, floor.name);
    for (const auto &[difference, mapping] : differences)
        std::printf("  %+6ld  %s\n", difference, mapping.c_str());
    std::printf("  %+6ld  the rest\n  %+6ld  in all\n", rest, total);
}

} // namespace

int main(int argc, char **argv)
{
    using WispletBench::BenchResults;
    BenchResults results("bench_startup", argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : DefaultRounds;
    if (rounds < MinimumRounds) {
        std::fprintf(stderr, "bench_startup: at least %d rounds\n", MinimumRounds);
        return 2;
    }
    Display display;
    if (!display.ok()) {
        std::fprintf(stderr, "bench_startup: no X display (run it through scripts/with-display.sh)\n");
        return 2;
    }
    const QByteArray zenity = found("zenity");
    const QByteArray yad = found("yad");
    if (zenity.isEmpty() || yad.isEmpty()) {
        std::fprintf(stderr, "bench_startup: zenity and yad must be installed (scripts/bootstrap.sh)\n");
        return 2;
    }
    // The same question everywhere: title, text, question icon, Yes/No where the tool has them.
    QList<Candidate> candidates{
        {"wisplet msg", {WISPLET_TOOL, "msg", "Save the file?", "--title", "Editor", "--buttons", "yesno", "--icon",
                         "question", "--at", "600,500,64"}},
        {"zenity --question", {zenity, "--question", "--title", "Editor", "--text", "Save the file?"}},
        {"yad --text", {yad, "--title", "Editor", "--text", "Save the file?", "--image", "dialog-question"}},
        {"QMessageBox program", {STARTUP_QMESSAGEBOX}},
        {"shaped window program", {STARTUP_SHAPEDLABEL}},
    };

    // One warm-up start each (page cache, font caches), not counted; then
    // the rounds, the order turning by one each round.
    for (Candidate &c : candidates) {
        measure(display, c);
        c.ms.clear();
        c.rssMiB.clear();
        c.failures = 0;
    }
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype i = 0; i < candidates.size(); ++i)
            measure(display, candidates[(round + i) % candidates.size()]);
    }

    std::printf("%-22s %8s %14s %10s\n", "program", "runs", "start→shown ms", "peak MiB");
    for (const Candidate &c : candidates)
        std::printf("%-22s %8lld %14.1f %10.1f%s\n", c.name, static_cast<long long>(c.ms.size()), median(c.ms),
                    median(c.rssMiB), c.failures ? " (some runs showed nothing)" : "");
    for (const Candidate &c : candidates) {
        results.figure(std::string(c.name) + "/start_ms", median(c.ms), "ms");
        results.figure(std::string(c.name) + "/peak_mib", median(c.rssMiB), "MiB");
    }
    for (const Candidate &c : candidates) {
        if (c.ms.size() < MinimumRounds) {
            std::fprintf(stderr, "bench_startup: %s showed a window in %lld of %d runs\n", c.name,
                         static_cast<long long>(c.ms.size()), rounds);
            results.check(std::string(c.name) + " showed a window every time", false);
            results.finish();
            return 2;
        }
    }
    printResidencyBeyond(candidates.at(0), candidates.at(4));
    using Bound = BenchResults::Bound;
    const double wisplet = median(candidates.at(0).ms);
    const double ratioZenity = wisplet / median(candidates.at(1).ms);
    const double ratioYad = wisplet / median(candidates.at(2).ms);
    const double ratioBox = wisplet / median(candidates.at(3).ms);
    const double ratioShaped = wisplet / median(candidates.at(4).ms);
    const double rssShaped = median(candidates.at(0).rssMiB) / median(candidates.at(4).rssMiB);
    const bool zenityOk = results.goal("start / zenity", ratioZenity, Bound::Below, 1);
    const bool yadOk = results.goal("start / yad", ratioYad, Bound::Below, 1);
    const bool boxOk = results.goal("start / QMessageBox program", ratioBox, Bound::AtMost, QMessageBoxGoal);
    const bool shapedOk = results.goal("start / shaped window program", ratioShaped, Bound::AtMost, ShapedGoal);
    const bool rssOk = results.goal("peak RSS / shaped window program", rssShaped, Bound::AtMost, ShapedGoal);
    std::printf("wisplet / zenity %.2f (goal < 1) %s, / yad %.2f (goal < 1) %s, / QMessageBox program %.2f "
                "(goal <= %.2f) %s\n",
                ratioZenity, zenityOk ? "ok" : "MISSED", ratioYad, yadOk ? "ok" : "MISSED", ratioBox, QMessageBoxGoal,
                boxOk ? "ok" : "MISSED");
    std::printf("wisplet / shaped window program: start %.2f (goal <= %.2f) %s, peak RSS %.2f (goal <= %.2f) %s\n",
                ratioShaped, ShapedGoal, shapedOk ? "ok" : "MISSED", rssShaped, ShapedGoal, rssOk ? "ok" : "MISSED");
    return results.finish();
}
