// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "host/WindowSystem.h"
#include "windows/frmBalloon.h"

#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
// Keep in step with scripts/with-display.sh, which paints the desktop so.
const QColor DesktopColour(0x5a, 0x7a, 0x9a);
const QColor WindowColour(0x30, 0x90, 0x40);

enum Backdrop { Desktop, WindowBelow, WindowRaisedOver };

QScreen *screen()
{
    return QGuiApplication::primaryScreen();
}

// A character that makes the balloon take \a corner, in an area of at least
// 640 x 400 (1280 x 800 at scale 2); the message balloon is 255 pixels
// wide and less than 100 tall.
QRect characterFor(int corner, const QRect &area)
{
    const int low = area.bottom() - 120;   // room above: a bottom tail
    const int high = area.top() + 20;      // no room above: a side tail
    switch (corner) {
    case wpArrowDownL: return QRect(area.center().x() - 50, low, 100, 100);
    case wpArrowDownR: return QRect(area.right() - 70, low, 60, 100);   // the window crosses the right edge
    case wpArrowLeft: return QRect(area.left() + 20, high, 100, 100);   // balloon on the right
    default: return QRect(area.right() - 120, high, 100, 100);          // balloon on the left
    }
}

QRgb pixelAt(QPoint global)
{
    return screenShot(QRect(global, QSize(1, 1))).pixel(0, 0);
}

// Until the last test's windows are gone from the screen too: a compositor
// draws a closed window's place again a little later.
bool desktopIsBare(const QRect &area)
{
    const QImage shown = screenShot(area);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (QColor(shown.pixel(x, y)) != DesktopColour)
                return false;
    return true;
}

bool onShapeEdge(const QRegion &shape, QPoint device)
{
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        if (!shape.contains(device + step))
            return true;
    return false;
}

/*! Empty when every device pixel of the screen where the balloon stands (at
    \a where) shows the balloon's own painting inside its shape and \a below
    (device pixels of \a where) outside it, and every pixel of the shape next
    to one outside it (or at the window's edge) shows \a border; else the
    first pixel that does not. A seam in the shape shows \a below inside; a
    shape a device pixel off the border shows the back colour on its edge or
    cuts the border away there. The shape is the mask in device pixels by the
    rule the window system and the painter share. */
QString shapeMismatch(QWidget *balloon, const QRect &where, const QImage &below, const QColor &border)
{
    const qreal dpr = balloon->devicePixelRatioF();
    const QRect seen = where & screen()->geometry();   // a window may cross the screen's edge
    const QImage shown = screenShot(seen);
    const QImage painted = balloon->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (painted.size() != below.size() || shown.size() != seen.size() * dpr)
        return QStringLiteral("sizes: on screen %1x%2, painted %3x%4")
            .arg(shown.width()).arg(shown.height()).arg(painted.width()).arg(painted.height());
    const QPoint offset = (seen.topLeft() - where.topLeft()) * dpr;
    const QRegion shape = WindowSystem::toDevicePixels(balloon->mask(), dpr);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint device = offset + QPoint(x, y);
            const bool inside = shape.contains(device);
            const QRgb want = (inside ? painted : below).pixel(device);
            const QRgb got = shown.pixel(x, y);
            if (got != want)
                return QStringLiteral("device pixel (%1, %2) %3 the shape shows %4, not %5")
                    .arg(device.x()).arg(device.y())
                    .arg(inside ? QStringLiteral("inside") : QStringLiteral("outside"),
                         QColor(got).name(), QColor(want).name());
            if (border.isValid() && inside && onShapeEdge(shape, device) && QColor(got) != border)
                return QStringLiteral("device pixel (%1, %2) on the shape's edge shows %3, not the border colour %4")
                    .arg(device.x()).arg(device.y()).arg(QColor(got).name(), border.name());
        }
    }
    return QString();
}

QString artifactDir()
{
    const QString dir = qEnvironmentVariable("WISPLET_ARTIFACT_DIR");
    return dir.isEmpty() ? QDir::currentPath() + QStringLiteral("/artifacts") : dir;
}

// For review: the balloon as the screen shows it, in device pixels.
bool saveScreenShot(const QRect &where)
{
    const qreal dpr = screen()->devicePixelRatio();
    QString name = QStringLiteral("%1-x%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(dpr);
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.'))
            c = QLatin1Char('-');
    }
    return QDir().mkpath(artifactDir())
        && screenShot(where & screen()->geometry()).save(artifactDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class tst_Shape : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void shapeOnScreen_data();
    void shapeOnScreen();
    void lightBalloonShapeOnScreen_data();
    void lightBalloonShapeOnScreen();
    void clickOnCutOutReachesTheWindowBelow_data();
    void clickOnCutOutReachesTheWindowBelow();

private:
    XClient m_x;
};

void tst_Shape::initTestCase()
{
    // Run as is and with QT_SCALE_FACTOR 1.25, 1.5 and 2: make sure it took.
    const qreal wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(screen()->devicePixelRatio(), wanted);
    // A task bar may take its strip of the 640 x 400 that scale 2 leaves.
    QVERIFY(screen()->availableGeometry().width() >= 640 && screen()->availableGeometry().height() >= 360);
    // The desktop in a known colour, as a compositor draws it too.
    m_x.createDesktop(DesktopColour);
    const QPoint middle = screen()->availableGeometry().center();
    QTRY_COMPARE(QColor(pixelAt(middle)), DesktopColour);
}

void tst_Shape::init()
{
    failOnStrayWarnings();
    // The pointer rests where no window of the test goes: no hover faces.
    m_x.moveMouse(screen()->availableGeometry().bottomRight() - QPoint(2, 2));
}

void tst_Shape::cleanup()
{
    m_x.releaseButtons();
    verifyNothingLeft();
}

void tst_Shape::shapeOnScreen_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("backdrop");
    QTest::newRow("bottom tail, left") << int(wpArrowDownL) << int(Desktop);
    QTest::newRow("bottom tail, right") << int(wpArrowDownR) << int(Desktop);
    QTest::newRow("left tail") << int(wpArrowLeft) << int(Desktop);
    QTest::newRow("right tail") << int(wpArrowRight) << int(Desktop);
    QTest::newRow("over a normal window") << int(wpArrowDownL) << int(WindowBelow);
    QTest::newRow("under a raised, active normal window") << int(wpArrowLeft) << int(WindowRaisedOver);
}

void tst_Shape::shapeOnScreen()
{
    QFETCH(int, corner);
    QFETCH(int, backdrop);
    const QRect area = screen()->availableGeometry();
    std::unique_ptr<SolidWindow> window;
    const auto showWindow = [&] {
        window = std::make_unique<SolidWindow>(area.adjusted(10, 10, -10, -10), WindowColour);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    };
    QTRY_VERIFY(desktopIsBare(area));
    if (backdrop == WindowBelow)
        QVERIFY(showWindow());
    // The whole screen in device pixels: at 1.75 its logical size scaled back
    // falls short of the last device column.
    const QImage before = screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    const QRect character = characterFor(corner, area);
    balloon.SetCharacterPosition(std::int16_t(character.x()), std::int16_t(character.y()),
                                 std::int16_t(character.width()));

    whileMessageUp(balloon, [&](frmBalloon *w) {
        QCOMPARE(w->miIndicePos, corner);
        if (backdrop == WindowRaisedOver) {
            // Shown after the balloon, raised and given the focus: still below it.
            QVERIFY(showWindow());
            window->raise();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        QVERIFY(m_x.waitUntilPlaced(w));
        QTRY_VERIFY_WITH_TIMEOUT(m_x.isViewable(std::uint32_t(w->winId())), 20000);
        const QRect where = m_x.geometryOf(w);
        const qreal dpr = w->devicePixelRatioF();
        QImage below(where.size() * dpr, QImage::Format_RGB32);
        if (window)
            below.fill(WindowColour);
        else
            below = before.copy(QRect((where.topLeft() - screen()->geometry().topLeft()) * dpr, where.size() * dpr));
        const QColor border = toQColor(basGlobales.gBorderColor);
        QTRY_COMPARE_WITH_TIMEOUT(shapeMismatch(w, where, below, border), QString(), WispletTest::LoadMarginMs);
        QVERIFY(saveScreenShot(where));

        // The same in plain colours: cut-out corners show what is below, the
        // bare surface the back colour.
        const QColor expectedBelow = window ? WindowColour : DesktopColour;
        int cornersSeen = 0;
        for (const QPoint corner : {QPoint(1, 1), QPoint(w->width() - 2, 1)}) {
            const QPoint global = where.topLeft() + corner;
            if (!screen()->geometry().contains(global))
                continue;
            QCOMPARE(QColor(pixelAt(global)), expectedBelow);
            ++cornersSeen;
        }
        QVERIFY(cornersSeen > 0);
        const QPoint bare = bareSurfacePoint(w);
        QVERIFY(bare.x() >= 0);
        QCOMPARE(QColor(pixelAt(where.topLeft() + bare)), toQColor(basGlobales.gBackColor));
    });
}

void tst_Shape::lightBalloonShapeOnScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("tip") << QStringLiteral("frmTipBalloon");
    QTest::newRow("bulb") << QStringLiteral("frmSuggest");
}

// The tip's outline and the bulb's colour-keyed shape reach the screen in
// device pixels by the same rule as the message balloon's, at every scale.
void tst_Shape::lightBalloonShapeOnScreen()
{
    QFETCH(QString, window);
    const QRect area = screen()->availableGeometry();
    QTRY_VERIFY(desktopIsBare(area));
    const QImage before = screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    const QRect character = characterFor(wpArrowDownL, area);
    balloon.SetCharacterPosition(std::int16_t(character.x()), std::int16_t(character.y()),
                                 std::int16_t(character.width()));
    const bool tip = window == QLatin1String("frmTipBalloon");
    if (tip)
        balloon.TipBalloon(QStringLiteral("Did you know?"), 1, true, QStringLiteral("Don't show this again"));
    else
        balloon.Suggest(1);
    QWidget *w = visibleTopLevel(window);
    QVERIFY(w);
    QVERIFY(m_x.waitUntilPlaced(w));
    QTRY_VERIFY_WITH_TIMEOUT(m_x.isViewable(std::uint32_t(w->winId())), 20000);
    const QRect where = m_x.geometryOf(w);
    const qreal dpr = w->devicePixelRatioF();
    const QImage below = before.copy(QRect((where.topLeft() - screen()->geometry().topLeft()) * dpr, where.size() * dpr));
    // The bulb has no border of its own: only its shape is compared.
    const QColor border = tip ? toQColor(basGlobales.gBorderColor) : QColor();
    QTRY_COMPARE_WITH_TIMEOUT(shapeMismatch(w, where, below, border), QString(), WispletTest::LoadMarginMs);
    QVERIFY(saveScreenShot(where));
    balloon.HideTipBalloon();
    balloon.HideSuggest();
    // A tip keeps the characters it was given after it closes; the next request replaces them.
    basGlobales.gAgent.reset();
    basGlobales.gAgentSvr.reset();
}

void tst_Shape::clickOnCutOutReachesTheWindowBelow_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("reachesBalloon");
    QTest::newRow("cut-out corner") << QStringLiteral("corner") << false;
    QTest::newRow("two pixels beside the tail") << QStringLiteral("beside tail") << false;
    QTest::newRow("bare surface of the body") << QStringLiteral("body") << true;
}

void tst_Shape::clickOnCutOutReachesTheWindowBelow()
{
    QFETCH(QString, where);
    QFETCH(bool, reachesBalloon);
    const QRect area = screen()->availableGeometry();
    SolidWindow window(area.adjusted(10, 10, -10, -10), WindowColour);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PressRecorder windowPresses(window.windowHandle());
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.setUserMove(false);   // a press on the body then does nothing but arrive
    const QRect character = characterFor(wpArrowDownL, area);
    balloon.SetCharacterPosition(std::int16_t(character.x()), std::int16_t(character.y()),
                                 std::int16_t(character.width()));

    whileMessageUp(balloon, [&](frmBalloon *w) {
        QCOMPARE(w->miIndicePos, std::int32_t(wpArrowDownL));
        PressRecorder balloonPresses(w->windowHandle());
        QTRY_VERIFY_WITH_TIMEOUT(m_x.isViewable(std::uint32_t(w->winId())), 20000);
        // The tail's vertical side is its left one, at x = F, down to the last row.
        const QPoint local = where == QLatin1String("corner") ? QPoint(2, 2)
            : where == QLatin1String("beside tail")           ? QPoint(w->F - 2, w->height() - 2)
                                                              : bareSurfacePoint(w);
        QVERIFY(w->rect().contains(local));
        QCOMPARE(w->mask().contains(local), reachesBalloon);
        QVERIFY(m_x.waitUntilPlaced(w));
        const QPoint global = m_x.geometryOf(w).topLeft() + local;
        m_x.click(global);
        PressRecorder &reached = reachesBalloon ? balloonPresses : windowPresses;
        PressRecorder &missed = reachesBalloon ? windowPresses : balloonPresses;
        QTRY_COMPARE(reached.presses, QList<QPoint>{global});
        QVERIFY(missed.presses.isEmpty());
    });
}

QTEST_MAIN(tst_Shape)
#include "tst_shape.moc"
