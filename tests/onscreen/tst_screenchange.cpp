// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The screens change under a balloon that is up, for every kind of balloon,
// through the X server's own RandR requests (xrandr): a monitor goes and
// comes back (two monitors, scripts/with-display.sh --dual), the screen
// shrinks and grows (one screen), and, with the monitors at different
// scales (QT_SCREEN_SCALE_FACTORS), the character goes from one to the
// other. Each balloon ends on a screen, beside its character where that is
// on one, in its exact shape, answered by a real click; every kind works
// afterwards.

#include "BalloonWaits.h"
#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "host/WindowSystem.h"

#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>
#include <utility>

using namespace Wisplet;
using namespace WispletTest;

namespace {
const QPoint BulbGlass(9, 8);   // keep in step with BalloonWaits.cpp: a point of the built-in bulb inside its mask
const QSize SmallScreen(1024, 768);

// Runs xrandr; false, with its complaint as a warning, when it fails.
bool xrandr(const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("xrandr"), arguments);
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("xrandr %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 process.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

QString xrandrOutput(const QStringList &arguments)
{
    QString output;
    xrandr(arguments, &output);
    return output;
}

QList<QScreen *> screens()
{
    return QGuiApplication::screens();
}

QRect character(const QRect &area, int dx = 0)
{
    // Below the middle: a bottom tail, the balloon above it.
    return QRect(area.center() + QPoint(dx - 50, 20), QSize(100, 100));
}

void setCharacter(Balloon &balloon, const QRect &c)
{
    balloon.SetCharacterPosition(std::int16_t(c.x()), std::int16_t(c.y()), std::int16_t(c.width()));
}

// The window stands next to the character: touching it, not over it.
bool beside(const QRect &window, const QRect &c)
{
    return !window.intersects(c) && window.adjusted(-1, -1, 1, 1).intersects(c);
}
} // namespace

class tst_ScreenChange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void monitorRemovedAndAddedBack_data();
    void monitorRemovedAndAddedBack();
    void screenShrinksAndGrows_data() { addWaits(); }
    void screenShrinksAndGrows();
    void characterMovesToAnotherScale_data() { addWaits(); }
    void characterMovesToAnotherScale();

private:
    /*! Where the window system has \a w, once it has it where Qt put it. */
    QRect placed(QWidget *w);
    /*! The X shape of \a w is its mask at its screen's ratio, to the device
        pixel, and its X window is as large as its logical size there. */
    void verifyExactShape(QWidget *w);
    /*! Answers the balloon of \a wait as a user does, with a real click. */
    void clickToAnswer(Wait wait, QWidget *w);
    void removeMonitor();
    void restoreMonitor();
    void resizeScreen(const QSize &size);

    XClient m_x;
    QString m_output;           // the one output of Xvfb
    QSize m_fullSize;           // the screen's size as the display started
    QString m_removedName;      // a monitor this suite removed, to add back
    QString m_removedGeometry;
};

void tst_ScreenChange::initTestCase()
{
    const QString state = xrandrOutput({QStringLiteral("--query")});
    for (const QString &line : state.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(" connected"))) {
            m_output = line.section(QLatin1Char(' '), 0, 0);
            break;
        }
    }
    QVERIFY(!m_output.isEmpty());
    m_fullSize = screens().size() == 1 ? QGuiApplication::primaryScreen()->geometry().size() : QSize();
}

void tst_ScreenChange::init()
{
    failOnStrayWarnings();
}

void tst_ScreenChange::cleanup()
{
    m_x.releaseButtons();
    // The next test finds the screens as the display started, whatever failed.
    restoreMonitor();
    if (m_fullSize.isValid() && QGuiApplication::primaryScreen()->geometry().size() != m_fullSize)
        resizeScreen(m_fullSize);
    verifyNothingLeft();
}

QRect tst_ScreenChange::placed(QWidget *w)
{
    if (!m_x.waitUntilPlaced(w)) {
        const QRect x = m_x.geometryOf(w);
        qWarning("the X server has the window at %d, %d, %d x %d; Qt at %d, %d, %d x %d", x.x(), x.y(), x.width(),
                 x.height(), w->x(), w->y(), w->width(), w->height());
        return QRect();
    }
    return m_x.geometryOf(w);
}

void tst_ScreenChange::verifyExactShape(QWidget *w)
{
    const auto id = std::uint32_t(w->winId());
    const qreal ratio = w->screen()->devicePixelRatio();
    QCOMPARE(w->devicePixelRatioF(), ratio);
    QTRY_COMPARE(m_x.nativeSizeOf(id), WindowSystem::toDevicePixels(QRect(QPoint(), w->size()), ratio).size());
    QTRY_COMPARE(m_x.boundingShapeOf(id), WindowSystem::toDevicePixels(w->mask(), ratio));
}

void tst_ScreenChange::clickToAnswer(Wait wait, QWidget *w)
{
    QWidget *target = nullptr;
    QPoint local;
    switch (wait) {
    case Wait::Tip:
        target = w->findChild<QLabel *>(QStringLiteral("lblMsg"));
        break;
    case Wait::Bulb:
        local = BulbGlass;
        break;
    default:
        target = button(w, 0);
    }
    if (target)
        local = target->mapTo(w, target->rect().center());
    const QRect where = placed(w);
    QVERIFY(where.isValid());
    m_x.click(where.topLeft() + local);
}

void tst_ScreenChange::removeMonitor()
{
    // The last monitor, with no output of its own (with-display.sh --dual makes it so).
    const QStringList lines = xrandrOutput({QStringLiteral("--listmonitors")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    const QStringList fields = lines.last().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY(fields.size() >= 3);
    m_removedName = fields.at(1);
    m_removedGeometry = fields.at(2);
    QVERIFY(xrandr({QStringLiteral("--delmonitor"), m_removedName}));
    QTRY_COMPARE(screens().size(), 1);
}

void tst_ScreenChange::restoreMonitor()
{
    if (m_removedName.isEmpty())
        return;
    const QString name = std::exchange(m_removedName, QString());
    QVERIFY(xrandr({QStringLiteral("--setmonitor"), name, m_removedGeometry, QStringLiteral("none")}));
    QTRY_COMPARE(screens().size(), 2);
}

void tst_ScreenChange::resizeScreen(const QSize &size)
{
    // A resolution change: the output's mode and the screen together. The
    // screen alone (--fb) changes only the root window; the monitor that
    // Qt's screen stands for keeps its mode's size.
    const QString mode = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (!xrandrOutput({QStringLiteral("--query")}).contains(QLatin1String("   ") + mode + QLatin1Char(' '))) {
        QVERIFY(xrandr({QStringLiteral("--newmode"), mode, QStringLiteral("0"), QString::number(size.width()),
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString::number(size.height()),
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        QVERIFY(xrandr({QStringLiteral("--addmode"), m_output, mode}));
    }
    QVERIFY(xrandr({QStringLiteral("--output"), m_output, QStringLiteral("--mode"), mode, QStringLiteral("--fb"), mode}));
    QTRY_COMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(QPoint(), size));
}

void tst_ScreenChange::monitorRemovedAndAddedBack_data()
{
    QTest::addColumn<Wait>("wait");
    QTest::addColumn<bool>("characterStays");
    for (Wait wait : everyWait()) {
        QTest::addRow("%s, character on the monitor that goes", nameOf(wait)) << wait << false;
        QTest::addRow("%s, character on the one that stays", nameOf(wait)) << wait << true;
    }
}

// The balloon stands on the second monitor, which goes: the balloon comes
// onto the first, beside its character if that is there (a balloon left
// where it was put while its character moved on), else anywhere on it.
void tst_ScreenChange::monitorRemovedAndAddedBack()
{
    QFETCH(Wait, wait);
    QFETCH(bool, characterStays);
    if (screens().size() != 2)
        QSKIP("needs two monitors: scripts/with-display.sh --dual");
    const QRect first = screens().at(0)->availableGeometry();
    const QRect second = screens().at(1)->availableGeometry();
    const QRect onSecond = character(second);
    const QRect onFirst = character(first);
    MessageRecorder boxes;
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    setCharacter(balloon, onSecond);
    QPointer<QWidget> window;
    show(balloon, wait, [&](QWidget *w) {
        window = w;
        QVERIFY(second.contains(placed(w)));
        const QSize size = w->size();
        if (characterStays)
            setCharacter(balloon, onFirst);   // the balloon stays where it was put

        removeMonitor();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(window && first.contains(m_x.geometryOf(w)));
        QVERIFY(placed(w).isValid());
        if (characterStays)
            QVERIFY2(beside(placed(w), onFirst), qPrintable(QStringLiteral("at %1, %2").arg(w->x()).arg(w->y())));
        QCOMPARE(w->size(), size);
        verifyExactShape(w);
        clickToAnswer(wait, w);
    });
    QTRY_VERIFY(!window);
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    verifyEveryKindWorks(balloon);

    // Back again: a new balloon goes onto it, beside its character there.
    restoreMonitor();
    setCharacter(balloon, onSecond);
    show(balloon, wait, [&](QWidget *w) {
        window = w;
        const QRect where = placed(w);
        QVERIFY(second.contains(where));
        QVERIFY(beside(where, onSecond));
        verifyExactShape(w);
        clickToAnswer(wait, w);
    });
    QTRY_VERIFY(!window);
    QCOMPARE(boxes.texts, QStringList());
}

// The screen shrinks under the balloon, so that the balloon crosses its new
// edge: it comes back inside, beside its character; the screen grows back
// and the balloon stays where it is, answerable.
void tst_ScreenChange::screenShrinksAndGrows()
{
    QFETCH(Wait, wait);
    if (screens().size() != 1)
        QSKIP("changes the one screen's mode: scripts/with-display.sh without --dual");
    if (!m_fullSize.isValid() || m_fullSize.width() <= SmallScreen.width() || m_fullSize.height() < SmallScreen.height())
        QSKIP("needs a screen larger than the size it shrinks to");
    if (windowManagerName().startsWith(QLatin1String("KWin")))
        QSKIP("kwin moves every window in proportion when the mode changes, and again as it settles the new size, "
              "and may refuse a move back meanwhile: unsteady on two loaded cores");
    // The character straddles the smaller screen's right edge, its middle
    // beyond it: every kind, centred above it, crosses that edge.
    const QRect c(SmallScreen.width() - 70, SmallScreen.height() - 200, 200, 100);
    MessageRecorder boxes;
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    setCharacter(balloon, c);
    QPointer<QWidget> window;
    show(balloon, wait, [&](QWidget *w) {
        window = w;
        const QRect before = placed(w);
        QVERIFY(beside(before, c));
        QVERIFY2(before.right() >= SmallScreen.width(), "the balloon must cross the smaller screen's edge");

        resizeScreen(SmallScreen);
        if (QTest::currentTestFailed())
            return;
        const QRect small = QGuiApplication::primaryScreen()->availableGeometry();
        // A manager may move it on again as it settles the new size: the first time inside counts.
        QVERIFY(QTest::qWaitFor([&] { return window && small.contains(m_x.geometryOf(w)); }, LoadMarginMs));
        QVERIFY(placed(w).isValid());
        QVERIFY(beside(placed(w), c));

        resizeScreen(m_fullSize);
        if (QTest::currentTestFailed())
            return;
        // Where it is, or where it stood before (kwin moves every window in
        // proportion, and it is moved back): beside its character, on the
        // screen (its work area as the manager tells it, which may come
        // later), and Qt knows it.
        QRect at;
        QVERIFY2(QTest::qWaitFor([&] {
            at = m_x.geometryOf(w);
            const QRect full = QGuiApplication::primaryScreen()->availableGeometry();
            return window && at == QRect(w->pos(), w->size()) && beside(at, c) && full.contains(at);
        }, LoadMarginMs), qPrintable(QStringLiteral("at %1, %2 %3 x %4; Qt has %5, %6")
                                         .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                         .arg(w->x()).arg(w->y())));
        verifyExactShape(w);
        clickToAnswer(wait, w);
    });
    QTRY_VERIFY(!window);
    QCOMPARE(boxes.texts, QStringList());
    verifyEveryKindWorks(balloon);
}

// A following balloon whose character goes to the monitor of the other
// scale, and back: its X window takes the new scale's size, its shape the
// new scale's device pixels, each time.
void tst_ScreenChange::characterMovesToAnotherScale()
{
    QFETCH(Wait, wait);
    if (screens().size() != 2 || screens().at(0)->devicePixelRatio() == screens().at(1)->devicePixelRatio())
        QSKIP("needs two monitors of different scales: QT_SCREEN_SCALE_FACTORS on scripts/with-display.sh --dual");
    const QRect first = screens().at(0)->availableGeometry();
    const QRect second = screens().at(1)->availableGeometry();
    SolidWindow figure(character(first), Qt::darkGreen);
    figure.show();
    QVERIFY(QTest::qWaitForWindowExposed(&figure));
    MessageRecorder boxes;
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    QPointer<QWidget> window;
    show(balloon, wait, [&](QWidget *w) {
        window = w;
        QVERIFY(first.contains(placed(w)));
        verifyExactShape(w);
        for (const QRect &area : {second, first, second}) {
            figure.move(character(area).topLeft());
            QTRY_VERIFY_WITH_TIMEOUT(window && area.contains(m_x.geometryOf(w)), FollowNoticedWithinMs);
            QVERIFY(beside(placed(w), figure.geometry()));
            QCOMPARE(w->screen()->geometry().topLeft(), area.topLeft());
            verifyExactShape(w);
            if (QTest::currentTestFailed())
                return;
        }
        clickToAnswer(wait, w);
    }, std::make_shared<WidgetCharacter>(&figure));
    QTRY_VERIFY(!window);
    QCOMPARE(boxes.texts, QStringList());
    verifyEveryKindWorks(balloon);
}

QTEST_MAIN(tst_ScreenChange)
#include "tst_screenchange.moc"
