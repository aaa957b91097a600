// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include "control/Globals_p.h"
#include "framework/Outline.h"
#include "windows/frmBalloon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>

using namespace Wisplet;
using WispletTest::MessageRecorder;
using WispletTest::MessageWindow;
using WispletTest::WhenVisible;

// The message window as the user sees it, on every corner the placement can
// choose: its mask against the outline, its pixels against the mask. The same
// suite runs at QT_SCALE_FACTOR=2 (tst_balloonshape_hidpi), where each logical
// pixel is a 2 x 2 block of device pixels.

namespace {
// What one balloon looked like while it was up.
struct Shot {
    Outline::Params params;     // the window's own outline inputs
    QPoint pos;                 // window position, logical pixels
    QSize size;
    QRegion mask;
    QRegion windowMask;         // what the window system was handed
    QRegion bare;               // the mask minus every visible child control
    QPixmap grabbed;
    QImage shown;               // the paint clipped by the mask, on transparent
    QStringList errors;         // message boxes shown instead of the balloon
    bool exposed = false;
};

// QWidget::grab() renders with IgnoreMask: outside the mask it holds whatever
// the paint event drew there. What the user sees is the paint clipped by the
// mask (the window system cuts the rest away), so render that onto a
// transparent image: anything painted outside the mask would show up in it.
QImage shownPixels(QWidget *window)
{
    const qreal dpr = window->devicePixelRatio();
    QImage image(window->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    // render() puts the top-left of the painted area, the mask's bounding
    // rectangle, at the target offset; keep window coordinates.
    window->render(&image, window->mask().boundingRect().topLeft());
    return image;
}

QRegion bareArea(QWidget *window)
{
    QRegion bare = window->mask();
    const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (child->isVisibleTo(window))
            bare -= child->geometry();
    }
    return bare;
}

// Shows a one-button message balloon beside a character window at
// \a character, captures it, and presses OK.
Shot showBalloon(const QRect &character, int distanceY, std::uint32_t backColor, std::uint32_t borderColor)
{
    QWidget host;
    host.setWindowFlag(Qt::FramelessWindowHint);
    host.setGeometry(character);
    host.show();

    Shot shot;
    MessageRecorder recorder;
    Balloon balloon;
    balloon.setBalloonDistanceY(std::int16_t(distanceY));
    balloon.setBackColor(backColor);
    balloon.setBorderColor(borderColor);
    WhenVisible capture(MessageWindow, [&](QWidget *w) {
        auto *window = static_cast<frmBalloon *>(w);
        // No QVERIFY in here: OK must be pressed whatever happens, or the call never returns.
        shot.exposed = QTest::qWaitForWindowExposed(window);
        shot.params = {window->outlineWidth(), window->bodyHeight(), window->miIndicePos, window->A, window->F};
        shot.pos = window->pos();
        shot.size = window->size();
        shot.mask = window->mask();
        shot.windowMask = window->windowHandle()->mask();
        shot.bare = bareArea(window);
        shot.grabbed = window->grab();
        shot.shown = shownPixels(window);
        window->OnButtonClick(0);
    });
    balloon.MsgBalloon(QStringLiteral("Where is the tail?"), wpOKOnly, QString(),
                       std::make_shared<WidgetCharacter>(&host));
    shot.errors = recorder.texts;
    return shot;
}

// Where the tail's tip lies in window coordinates.
QPoint tailTip(const Outline::Params &p)
{
    const QList<QPoint> outline = Outline::points(p);
    switch (p.corner) {
    case wpArrowLeft: return outline.at(64);
    case wpArrowRight: return outline.at(11);
    default: return outline.at(37);
    }
}

// Calls \a visit for every logical pixel of the window.
void forEachPixel(const QSize &size, const std::function<void(QPoint)> &visit)
{
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            visit(QPoint(x, y));
}

bool fourNeighboursInside(const QRegion &region, QPoint p)
{
    return region.contains(p + QPoint(1, 0)) && region.contains(p - QPoint(1, 0))
        && region.contains(p + QPoint(0, 1)) && region.contains(p - QPoint(0, 1));
}

bool eightNeighboursInside(const QRegion &region, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!region.contains(p + QPoint(dx, dy)))
                return false;
    return true;
}

// The device pixels that make up logical pixel \a p: one at scale 1, a
// 2 x 2 block at scale 2. Returns the first one that differs from \a test.
std::optional<QPoint> deviceMismatch(const QImage &image, QPoint p, const std::function<bool(QRgb)> &test)
{
    const int scale = qRound(image.devicePixelRatio());
    for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i) {
            const QPoint d(p.x() * scale + i, p.y() * scale + j);
            if (!test(image.pixel(d)))
                return d;
        }
    return std::nullopt;
}

QString describe(const char *what, QPoint logical, QPoint device, QRgb found)
{
    return QStringLiteral("%1 at %2,%3 (device %4,%5): found #%6")
        .arg(QLatin1String(what))
        .arg(logical.x()).arg(logical.y())
        .arg(device.x()).arg(device.y())
        .arg(found, 8, 16, QLatin1Char('0'));
}

QString artifactDir()
{
    const QString dir = qEnvironmentVariable("WISPLET_ARTIFACT_DIR");
    return dir.isEmpty() ? QDir::currentPath() + QStringLiteral("/artifacts") : dir;
}

QString fileNameFor(const char *row)
{
    QString name = QString::fromLatin1(row).toLower();
    for (QChar &c : name) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    }
    return name + QStringLiteral(".png");
}
} // namespace

class tst_BalloonShape : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void maskIsTheOutlineOfThePlacement_data() { addPlacementRows(); }
    void maskIsTheOutlineOfThePlacement();
    void borderOnTheOutlineBackInside_data() { addPlacementRows(); }
    void borderOnTheOutlineBackInside();
    void nothingShowsOutsideTheMask_data() { addPlacementRows(); }
    void nothingShowsOutsideTheMask();

private:
    void addPlacementRows();
    void fetchAndShow(Shot &shot);
};

void tst_BalloonShape::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_BalloonShape::initTestCase()
{
    QVERIFY(QDir().mkpath(artifactDir()));
    qInfo("balloon pictures go to %s", qPrintable(QDir::toNativeSeparators(artifactDir())));
}

void tst_BalloonShape::cleanup()
{
    WispletTest::verifyNothingLeft();
}

// Characters placed relative to the screen, so the same rows choose the same
// corners on the 800 x 800 offscreen screen and on its 400 x 400 logical
// size at scale 2. The window is 255 wide and about 70 tall.
void tst_BalloonShape::addPlacementRows()
{
    QTest::addColumn<QRect>("character");
    QTest::addColumn<int>("distanceY");
    QTest::addColumn<std::uint32_t>("backColor");     // 0x00BBGGRR, as hosts set it
    QTest::addColumn<std::uint32_t>("borderColor");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<int>("corner");
    QTest::addColumn<bool>("tailLow");   // side tail near the body's bottom

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int low = screen.top() + screen.height() * 3 / 4;       // room above
    const int high = screen.top() + 20;                            // no room above
    const int middle = screen.left() + screen.width() / 2;
    const std::uint32_t back = 0x00E1FFFF;   // the default BackColor and BorderColor
    const std::uint32_t border = 0x00000000;
    const QColor lightYellow(255, 255, 225);
    const QColor black(0, 0, 0);

    QTest::newRow("down-left, centred") << QRect(middle - 32, low, 64, 64) << 0 << back << border
                                        << lightYellow << black << int(wpArrowDownL) << false;
    // The tip stops at F = 60 however close the character is to the edge.
    QTest::newRow("down-left, at the left edge") << QRect(screen.left(), low, 40, 64) << 0 << back << border
                                                 << lightYellow << black << int(wpArrowDownL) << false;
    QTest::newRow("down-right, at the right edge") << QRect(screen.right() - 39, low, 40, 64) << 0 << back << border
                                                   << lightYellow << black << int(wpArrowDownR) << false;
    QTest::newRow("left tail") << QRect(screen.left() + 10, high, 40, 64) << 0 << back << border
                               << lightYellow << black << int(wpArrowLeft) << false;
    QTest::newRow("right tail") << QRect(screen.right() - 49, high, 40, 64) << 0 << back << border
                                << lightYellow << black << int(wpArrowRight) << false;
    // A distance too large for room above, and the window then reaches the
    // screen's bottom: the tail moves to the body's bottom (A = H - 17).
    QTest::newRow("right tail, low") << QRect(screen.right() - 49, screen.bottom() - 99, 40, 100)
                                     << screen.height() - 150 << back << border
                                     << lightYellow << black << int(wpArrowRight) << true;
    // Colours far from the defaults and from each other, so a swapped or
    // dropped colour (or a byte order slip) shows.
    QTest::newRow("left tail, own colours") << QRect(screen.left() + 10, high, 40, 64) << 0
                                            << std::uint32_t(0x00336699) << std::uint32_t(0x0000C020)
                                            << QColor(0x99, 0x66, 0x33) << QColor(0x20, 0xC0, 0x00)
                                            << int(wpArrowLeft) << false;
}

void tst_BalloonShape::fetchAndShow(Shot &shot)
{
    QFETCH(QRect, character);
    QFETCH(int, distanceY);
    QFETCH(std::uint32_t, backColor);
    QFETCH(std::uint32_t, borderColor);
    shot = showBalloon(character, distanceY, backColor, borderColor);
    QCOMPARE(shot.errors, QStringList());
    QVERIFY(shot.exposed);
}

void tst_BalloonShape::maskIsTheOutlineOfThePlacement()
{
    QFETCH(QRect, character);
    QFETCH(int, distanceY);
    QFETCH(int, corner);
    Shot shot;
    fetchAndShow(shot);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!shot.mask.isEmpty());

    QCOMPARE(shot.params.corner, corner);
    QCOMPARE(shot.size, Outline::minimumWindowSize(shot.params));
    QCOMPARE(shot.mask, Outline::region(shot.params));
    // The window, not only the widget, carries it: that is what gets shaped.
    QCOMPARE(shot.windowMask, shot.mask);

    // The tip touches the character: beside it for a side tail, on the row
    // just above it (less the distance) for a bottom tail.
    const QPoint tip = shot.pos + tailTip(shot.params);
    switch (corner) {
    case wpArrowLeft: QCOMPARE(tip.x(), character.right() + 1); break;
    case wpArrowRight: QCOMPARE(tip.x(), character.left() - 1); break;
    default: QCOMPARE(tip.y(), character.top() - distanceY - 1); break;
    }
    if (corner == wpArrowLeft || corner == wpArrowRight) {
        QFETCH(bool, tailLow);
        QCOMPARE(shot.params.A, tailLow ? shot.params.H - 17 : 17);
    }
}

// Border colour where the region meets the outside, back colour where a
// pixel and all its neighbours are inside; pixels with only a diagonal
// neighbour outside may be either (the corners' steps). Child controls draw
// their own pixels, so only the bare surface is checked: the tails, the
// margins, the corners.
//
//   right tail, W 200, A 17, x 230..254, y 24..27 ('#' border, '.' back):
//       ......#
//       .......##################   <- y = A + 8, tip in the last column
//       ......................##
//       ....................##
void tst_BalloonShape::borderOnTheOutlineBackInside()
{
    QFETCH(QColor, back);
    QFETCH(QColor, border);
    Shot shot;
    fetchAndShow(shot);
    if (QTest::currentTestFailed())
        return;

    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                                                    : 1.0;
    QCOMPARE(shot.grabbed.devicePixelRatio(), scale);
    QCOMPARE(shot.grabbed.deviceIndependentSize(), QSizeF(shot.size));
    const QImage image = shot.grabbed.toImage();

    const QPoint tip = tailTip(shot.params);
    QVERIFY(shot.bare.contains(tip));
    const auto isBorder = [&](QRgb c) { return QColor::fromRgb(c) == border; };
    const auto isBack = [&](QRgb c) { return QColor::fromRgb(c) == back; };
    if (const auto d = deviceMismatch(image, tip, isBorder))
        QFAIL(qPrintable(describe("tail tip not in the border colour", tip, *d, image.pixel(*d))));

    int insideChecked = 0;
    QString failure;
    forEachPixel(shot.size, [&](QPoint p) {
        if (!failure.isEmpty() || !shot.bare.contains(p))
            return;
        if (!fourNeighboursInside(shot.mask, p)) {
            if (const auto d = deviceMismatch(image, p, isBorder))
                failure = describe("outline not in the border colour", p, *d, image.pixel(*d));
        } else if (eightNeighboursInside(shot.mask, p)) {
            ++insideChecked;
            if (const auto d = deviceMismatch(image, p, isBack))
                failure = describe("inside not in the back colour", p, *d, image.pixel(*d));
        }
    });
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
    QVERIFY(insideChecked > 0);
}

// The mask cuts everything else away, and leaves no gap of its own: at
// scale 2 every device pixel of a logical pixel inside shows the balloon,
// so no seam of background runs through it.
void tst_BalloonShape::nothingShowsOutsideTheMask()
{
    Shot shot;
    fetchAndShow(shot);
    if (QTest::currentTestFailed())
        return;
    const QImage &image = shot.shown;
    QCOMPARE(image.size(), shot.size * qRound(image.devicePixelRatio()));

    const auto opaque = [](QRgb c) { return qAlpha(c) == 255; };
    const auto untouched = [](QRgb c) { return c == 0; };
    QString failure;
    forEachPixel(shot.size, [&](QPoint p) {
        if (!failure.isEmpty())
            return;
        if (shot.mask.contains(p)) {
            if (const auto d = deviceMismatch(image, p, opaque))
                failure = describe("gap in the balloon", p, *d, image.pixel(*d));
        } else if (const auto d = deviceMismatch(image, p, untouched)) {
            failure = describe("painted outside the mask", p, *d, image.pixel(*d));
        }
    });

    const QString file = artifactDir() + QLatin1Char('/') + fileNameFor(QTest::currentDataTag());
    QVERIFY2(image.save(file), qPrintable(file));
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
}

QTEST_MAIN(tst_BalloonShape)
#include "tst_balloonshape.moc"
