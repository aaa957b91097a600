// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The desktop changes under a balloon that is up, for every kind of balloon:
// the window manager is replaced, then gone, then back. The balloon stays
// up, top-most and answerable, and every kind works afterwards.

#include "BalloonWaits.h"
#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
// openbox --replace can wait long for the manager it replaces on a loaded machine.
constexpr int ManagerStartsWithinMs = 60000;

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ManagerStartsWithinMs))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The EWMH check window of the manager now running ("0x400001"), or empty.
QString managerCheckWindow()
{
    const QString line = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    const qsizetype at = line.indexOf(QLatin1String("# "));
    if (at < 0)
        return QString();
    const QString id = line.mid(at + 2).trimmed();
    // A manager that went leaves its property behind: its check window went with it.
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains(QLatin1String("Map State")) ? id
                                                                                                           : QString();
}

bool isAbove(const QWidget *window)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                         QStringLiteral("_NET_WM_STATE")})
        .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

bool isViewable(const QWidget *window)
{
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())})
        .contains(QLatin1String("IsViewable"));
}
// A manager taking over unmaps and maps each window as it frames it: a window
// has come through once it has stayed viewable a while.
bool viewableThrough(const QPointer<QWidget> &window)
{
    QElapsedTimer viewable;
    return QTest::qWaitFor([&] {
        if (!window || !isViewable(window)) {
            viewable.invalidate();
            return false;
        }
        if (!viewable.isValid())
            viewable.start();
        return viewable.elapsed() >= 500;
    }, ManagerStartsWithinMs);
}
} // namespace

class tst_DesktopChange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void windowManagerReplaced_data() { addWaits(); }
    void windowManagerReplaced();

private:
    // A new openbox replaces the manager that runs (if any) and has taken
    // over when this returns; \a detached leaves it to with-display.sh.
    void startManager(bool detached = false);
    // Stops the manager this suite started last: none runs afterwards.
    void stopManager();
    XClient m_x;
    std::unique_ptr<QProcess> m_manager;
};

void tst_DesktopChange::initTestCase()
{
    // The manager left running at the end is handed to with-display.sh, which stops it by its id.
    if (qEnvironmentVariable("WISPLET_WM", QStringLiteral("openbox")) != QLatin1String("openbox"))
        QSKIP("replaces openbox with openbox; the other managers' own runs do not");
    if (qEnvironmentVariableIsEmpty("WISPLET_WM_PIDFILE"))
        QSKIP("needs scripts/with-display.sh, which stops the window manager this suite leaves running");
    QVERIFY(!managerCheckWindow().isEmpty());
}

void tst_DesktopChange::cleanup()
{
    verifyNothingLeft();
}

void tst_DesktopChange::cleanupTestCase()
{
    // The suites after this one find a manager, as with-display.sh started one.
    if (m_manager || managerCheckWindow().isEmpty())
        startManager(true);
}

void tst_DesktopChange::startManager(bool detached)
{
    const QStringList arguments{QStringLiteral("--replace"), QStringLiteral("--sm-disable")};
    std::unique_ptr<QProcess> replaced = std::move(m_manager);
    const QString before = managerCheckWindow();
    if (detached) {
        // Its output goes nowhere: held open, it would keep ctest waiting on the suite's.
        QProcess detachedManager;
        detachedManager.setProgram(QStringLiteral("openbox"));
        detachedManager.setArguments(arguments);
        detachedManager.setStandardOutputFile(QProcess::nullDevice());
        detachedManager.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        QVERIFY(detachedManager.startDetached(&pid));
        QFile record(qEnvironmentVariable("WISPLET_WM_PIDFILE"));
        QVERIFY(record.open(QIODevice::Append));
        record.write(QByteArray::number(pid) + '\n');
    } else {
        m_manager = std::make_unique<QProcess>();
        m_manager->start(QStringLiteral("openbox"), arguments);
        QVERIFY(m_manager->waitForStarted());
    }
    // The one it replaced, if it is ours, has gone once the new one took over.
    if (replaced && replaced->state() != QProcess::NotRunning)
        QVERIFY(replaced->waitForFinished(ManagerStartsWithinMs));
    // While one hands over to the other, the old check window may still be
    // named, then none: the new manager has taken over once its own is named.
    QVERIFY2(QTest::qWaitFor([&] {
        const QString now = managerCheckWindow();
        return !now.isEmpty() && now != before;
    }, ManagerStartsWithinMs), "no new window manager took over");
}

void tst_DesktopChange::stopManager()
{
    QVERIFY(m_manager);
    m_manager->terminate();
    QVERIFY(m_manager->waitForFinished(ManagerStartsWithinMs));
    m_manager.reset();
    QTRY_VERIFY_WITH_TIMEOUT(managerCheckWindow().isEmpty(), ManagerStartsWithinMs);
}

void tst_DesktopChange::windowManagerReplaced()
{
    QFETCH(Wait, wait);
    MessageRecorder boxes;
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(400, 300, 64);
    QPointer<QWidget> window;
    show(balloon, wait, [&](QWidget *w) {
        window = w;
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRegion shape = w->mask();
        QVERIFY(isAbove(w));

        startManager();   // another manager takes over
        if (QTest::currentTestFailed())
            return;
        QVERIFY(viewableThrough(window));
        QTRY_VERIFY(isAbove(w));
        QCOMPARE(w->mask(), shape);

        stopManager();   // then none
        if (QTest::currentTestFailed())
            return;
        QVERIFY(viewableThrough(window));

        startManager();   // and one again
        if (QTest::currentTestFailed())
            return;
        QVERIFY(viewableThrough(window));
        QTRY_VERIFY(isAbove(w));
        QCOMPARE(w->mask(), shape);
        answer(wait, w);
    });
    QTRY_VERIFY(!window);
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    verifyEveryKindWorks(balloon);
}

QTEST_MAIN(tst_DesktopChange)
#include "tst_desktopchange.moc"
