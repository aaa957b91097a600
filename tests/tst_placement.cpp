// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "framework/Placement.h"

#include <Wisplet/Enums.h>

#include <QTest>

using Wisplet::Placement::Input;
using Wisplet::Placement::Result;
namespace Placement = Wisplet::Placement;

Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Result)

namespace {

// Screen 1024 x 768, no distances, the message window 256 x 110 (W 201, H 65).
Input at(int CL, int CT, int CW)
{
    Input in;
    in.CL = CL;
    in.CT = CT;
    in.CW = CW;
    in.FW = 256;
    in.FH = 110;
    in.H = 65;
    in.SW = 1024;
    in.SH = 768;
    return in;
}

Input with(Input in, int Input::*field, int value)
{
    in.*field = value;
    return in;
}

// One readable line, so a failing row shows every value at once.
QString describe(const Result &r)
{
    const auto opt = [](const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    return QStringLiteral("corner %1 left %2 top %3 A %4 F %5")
        .arg(r.corner).arg(r.left).arg(r.top).arg(opt(r.A), opt(r.F));
}

QString expect(std::int32_t corner, int left, int top, std::optional<int> A, std::optional<int> F)
{
    return describe(Result{corner, left, top, A, F});
}

} // namespace

class tst_Placement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void moveToAgent_data();
    void moveToAgent();
    void onAScreenAwayFromTheOrigin_data();
    void onAScreenAwayFromTheOrigin();
    void placeOnScreen_data();
    void placeOnScreen();
    void aimFrom_data();
    void aimFrom();
};

void tst_Placement::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_Placement::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Placement::moveToAgent_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<QString>("expected");

    using namespace Wisplet;
    const std::nullopt_t none = std::nullopt;

    // Room above: the tail points down at the character's middle.
    QTest::newRow("centred") << at(500, 400, 128) << expect(wpArrowDownL, 436, 290, none, 123);
    QTest::newRow("left edge") << at(10, 400, 100) << expect(wpArrowDownL, -18, 290, none, 78);
    QTest::newRow("left edge, F at its lower limit") << at(0, 400, 40) << expect(wpArrowDownL, -18, 290, none, 60);
    QTest::newRow("left edge, F one above the limit") << at(23, 400, 40) << expect(wpArrowDownL, -18, 290, none, 61);
    QTest::newRow("right edge, F at its upper limit") << at(950, 400, 60) << expect(wpArrowDownR, 786, 290, none, 178);
    QTest::newRow("right edge, tip over the character") << at(900, 400, 40) << expect(wpArrowDownR, 786, 290, none, 134);
    QTest::newRow("right edge, F one below the limit") << at(943, 400, 40) << expect(wpArrowDownR, 786, 290, none, 177);
    QTest::newRow("right edge, F just reaching the limit") << at(944, 400, 40) << expect(wpArrowDownR, 786, 290, none, 178);
    // m = FW / 2 - 18 = 110; cx on the limit is still centred.
    QTest::newRow("cx = m: centred") << at(90, 400, 40) << expect(wpArrowDownL, -18, 290, none, 123);
    QTest::newRow("cx = m - 1: left edge") << at(89, 400, 40) << expect(wpArrowDownL, -18, 290, none, 127);
    QTest::newRow("SW - cx = m: centred") << at(894, 400, 40) << expect(wpArrowDownL, 786, 290, none, 123);
    QTest::newRow("SW - cx = m - 1: right edge") << at(895, 400, 40) << expect(wpArrowDownR, 786, 290, none, 129);
    QTest::newRow("distance Y lifts the window") << with(at(500, 400, 128), &Input::DY, 20)
                                                 << expect(wpArrowDownL, 436, 270, none, 123);
    QTest::newRow("distance X plays no part above") << with(at(500, 400, 128), &Input::DX, 30)
                                                    << expect(wpArrowDownL, 436, 290, none, 123);

    // CT >= DY + FH decides; the comparison includes equality.
    QTest::newRow("CT = DY + FH: above") << at(500, 110, 128) << expect(wpArrowDownL, 436, 0, none, 123);
    QTest::newRow("CT = DY + FH - 1: beside") << at(500, 109, 128) << expect(wpArrowLeft, 628, 109, 17, none);
    QTest::newRow("distance Y 20, CT = 130: above") << with(at(500, 130, 128), &Input::DY, 20)
                                                     << expect(wpArrowDownL, 436, 0, none, 123);
    QTest::newRow("distance Y 20, CT = 100: beside, top 80") << with(at(300, 100, 128), &Input::DY, 20)
                                                             << expect(wpArrowLeft, 428, 80, 17, none);

    // No room above: beside the character, tail near the body's top.
    QTest::newRow("beside, on the right") << at(300, 50, 128) << expect(wpArrowLeft, 428, 50, 17, none);
    QTest::newRow("beside, on the left") << at(800, 50, 128) << expect(wpArrowRight, 544, 50, 17, none);
    QTest::newRow("distance X, on the right") << with(at(300, 50, 128), &Input::DX, 10)
                                              << expect(wpArrowLeft, 438, 50, 17, none);
    QTest::newRow("distance X, on the left") << with(at(800, 50, 128), &Input::DX, 10)
                                             << expect(wpArrowRight, 534, 50, 17, none);
    // CL + CW + FW - 19 > SW: 659 + 128 + 237 = 1024 still fits on the right.
    QTest::newRow("right side exactly full") << at(659, 50, 128) << expect(wpArrowLeft, 787, 50, 17, none);
    QTest::newRow("right side one pixel short") << at(660, 50, 128) << expect(wpArrowRight, 404, 50, 17, none);

    // Bottom of the screen: CT + FH + DY > SH puts the window on the last
    // rows and the tail near the body's bottom (A = H - 17).
    const auto shortScreen = [](int CT) { return with(at(300, CT, 128), &Input::SH, 200); };
    QTest::newRow("bottom of the screen") << shortScreen(91) << expect(wpArrowLeft, 428, 90, 48, none);
    QTest::newRow("bottom of the screen, exactly fits") << shortScreen(90) << expect(wpArrowLeft, 428, 90, 17, none);
    QTest::newRow("bottom of the screen, far distance Y")
        << with(at(300, 400, 128), &Input::DY, 300) << expect(wpArrowLeft, 428, 658, 48, none);

    // Character above the screen's top: the window stops at row 0.
    QTest::newRow("character above the top") << at(300, -30, 128) << expect(wpArrowLeft, 428, 0, 17, none);
    QTest::newRow("distance Y above the top") << with(at(300, 10, 128), &Input::DY, 20)
                                              << expect(wpArrowLeft, 428, 0, 17, none);
    // CT - DY < 0 wins over the bottom rule, and only when strictly below 0.
    const auto tinyScreen = [](int CT) { return with(with(at(300, CT, 128), &Input::SH, 140), &Input::DY, 20); };
    QTest::newRow("bottom rule, CT - DY = 0") << tinyScreen(20) << expect(wpArrowLeft, 428, 30, 48, none);
    QTest::newRow("bottom rule, CT - DY = -1") << tinyScreen(19) << expect(wpArrowLeft, 428, 0, 48, none);

    // Odd widths: the comparisons see the exact half, the results round
    // half to even.
    QTest::newRow("odd character width, down to even") << at(500, 400, 101) << expect(wpArrowDownL, 422, 290, none, 123);
    QTest::newRow("odd character width, up to even") << at(501, 400, 101) << expect(wpArrowDownL, 424, 290, none, 123);
    QTest::newRow("odd window width") << with(at(500, 400, 128), &Input::FW, 257)
                                      << expect(wpArrowDownL, 436, 290, none, 124);
    QTest::newRow("odd width at the left edge") << at(10, 400, 101) << expect(wpArrowDownL, -18, 290, none, 78);
    QTest::newRow("odd width at the right edge") << at(880, 400, 101) << expect(wpArrowDownR, 786, 290, none, 144);
    QTest::newRow("cx half below m: left edge") << at(59, 400, 101) << expect(wpArrowDownL, -18, 290, none, 128);

    // A window too narrow or a body too short for the written tail: the tail
    // stays on the body's straight edge, inside the window (the cases the
    // placement fuzz target found, kept in fuzz/placement/corpus/).
    const auto narrow = [](int CL, int CW) { return with(at(CL, 400, CW), &Input::FW, 80); };
    QTest::newRow("narrow window, right edge: F not below 33") << narrow(1000, 20)
                                                               << expect(wpArrowDownR, 962, 290, none, 33);
    QTest::newRow("narrow window, left edge: F not above FW - 34") << narrow(0, 10)
                                                                   << expect(wpArrowDownL, -18, 290, none, 46);
    const Input shortBody = with(with(with(at(300, 20, 128), &Input::FH, 50), &Input::H, 5), &Input::SH, 60);
    QTest::newRow("short body, bottom of the screen: A not below -2") << shortBody
                                                                      << expect(wpArrowLeft, 428, 10, -2, none);
}

void tst_Placement::moveToAgent()
{
    QFETCH(Input, in);
    QTEST(describe(Placement::moveToAgent(in)), "expected");
}

void tst_Placement::onAScreenAwayFromTheOrigin_data()
{
    QTest::addColumn<Input>("in");         // CL, CT global; SW, SH unused
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QString>("expected"); // left, top global; A, F window-relative

    using namespace Wisplet;
    const std::nullopt_t none = std::nullopt;
    const QRect second(1024, 0, 1280, 1024);
    QTest::newRow("second screen, centred") << at(1524, 400, 128) << second << expect(wpArrowDownL, 1460, 290, none, 123);
    QTest::newRow("second screen, its left edge") << at(1034, 400, 100) << second << expect(wpArrowDownL, 1006, 290, none, 78);
    QTest::newRow("second screen, its right edge")
        << at(2244, 400, 40) << second << expect(wpArrowDownR, 2066, 290, none, 178);
    QTest::newRow("second screen, beside") << at(2000, 50, 128) << second << expect(wpArrowRight, 1744, 50, 17, none);

    // A 30-pixel panel on top: a character at 130 has only 100 rows above it.
    const QRect underPanel(0, 30, 1024, 738);
    QTest::newRow("under a panel, no room above") << at(300, 130, 128) << underPanel << expect(wpArrowLeft, 428, 130, 17, none);
    QTest::newRow("under a panel, room above") << at(300, 140, 128) << underPanel << expect(wpArrowDownL, 236, 30, none, 123);
    QTest::newRow("under a panel, character above it") << at(300, 10, 128) << underPanel << expect(wpArrowLeft, 428, 30, 17, none);
    QTest::newRow("under a panel, bottom of the work area")
        << with(at(300, 700, 128), &Input::DY, 600) << underPanel << expect(wpArrowLeft, 428, 658, 48, none);
}

void tst_Placement::onAScreenAwayFromTheOrigin()
{
    QFETCH(Input, in);
    QFETCH(QRect, available);
    QTEST(describe(Placement::moveToAgent(with(with(in, &Input::SW, -1), &Input::SH, -1), available)), "expected");
}

void tst_Placement::placeOnScreen_data()
{
    QTest::addColumn<Input>("in");         // CL, CT global; SW, SH unused
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QString>("expected");

    using namespace Wisplet;
    const std::nullopt_t none = std::nullopt;
    const QRect screen(0, 0, 1024, 768);

    // Inside already: the written placement, untouched.
    QTest::newRow("centred") << at(500, 400, 128) << screen << expect(wpArrowDownL, 436, 290, none, 123);
    QTest::newRow("beside, on the right") << at(300, 50, 128) << screen << expect(wpArrowLeft, 428, 50, 17, none);
    QTest::newRow("beside, on the left") << at(800, 50, 128) << screen << expect(wpArrowRight, 544, 50, 17, none);

    // Written at x = -18 or 18 past the right edge: inside, the tip on the
    // same screen column (left + F), the base moved along the bottom edge.
    QTest::newRow("left edge: tip still at 60") << at(10, 400, 100) << screen << expect(wpArrowDownL, 0, 290, none, 60);
    QTest::newRow("left edge, lowest F: tip still at 42") << at(0, 400, 40) << screen << expect(wpArrowDownL, 0, 290, none, 42);
    QTest::newRow("right edge: tip still at 964") << at(950, 400, 60) << screen << expect(wpArrowDownR, 768, 290, none, 196);
    QTest::newRow("right edge, over the character: tip at 920") << at(900, 400, 40) << screen
                                                               << expect(wpArrowDownR, 768, 290, none, 152);
    // Centred near an edge reaches up to 18 past it as well.
    QTest::newRow("centred, cx = m: tip still at 105") << at(90, 400, 40) << screen << expect(wpArrowDownL, 0, 290, none, 105);
    QTest::newRow("centred, SW - cx = m: tip still at 909") << at(894, 400, 40) << screen
                                                           << expect(wpArrowDownL, 768, 290, none, 141);
    QTest::newRow("centred, one pixel inside") << at(91, 400, 40) << screen << expect(wpArrowDownL, 0, 290, none, 106);

    // Right of the character, up to 19 past the screen's edge: left of it when the window fits there.
    QTest::newRow("right side exactly full: to the left") << at(659, 50, 128) << screen
                                                         << expect(wpArrowRight, 403, 50, 17, none);
    QTest::newRow("right side full, distance X: to the left") << with(at(650, 50, 128), &Input::DX, 10) << screen
                                                             << expect(wpArrowRight, 384, 50, 17, none);
    QTest::newRow("right side with a pixel to spare: stays") << at(640, 50, 128) << screen
                                                            << expect(wpArrowLeft, 768, 50, 17, none);
    // Neither side has room: kept inside, the tail reaching into the character.
    const QRect narrowScreen(0, 0, 400, 768);
    QTest::newRow("no room either side: moved inside") << at(100, 50, 128) << narrowScreen
                                                       << expect(wpArrowRight, 0, 50, 17, none);
    QTest::newRow("right side full, no room on the left") << at(20, 50, 128) << narrowScreen
                                                          << expect(wpArrowLeft, 144, 50, 17, none);

    // A character below the work area: the window stops at its last rows.
    QTest::newRow("character below the screen") << at(500, 900, 128) << screen << expect(wpArrowDownL, 436, 658, none, 123);
    // A window wider than the screen stays where the placement put it on that axis.
    QTest::newRow("window wider than the screen") << with(at(10, 400, 100), &Input::FW, 1100) << screen
                                                  << expect(wpArrowDownL, -18, 290, none, 78);

    // The narrow window's tail limits hold after the move too.
    QTest::newRow("narrow window, left edge: tip kept") << with(at(0, 400, 4), &Input::FW, 80) << screen
                                                        << expect(wpArrowDownL, 0, 290, none, 28);
    QTest::newRow("narrowest window, left edge: F not below 23") << with(at(0, 400, 4), &Input::FW, 60) << screen
                                                                 << expect(wpArrowDownL, 0, 290, none, 23);
    QTest::newRow("narrow window, right edge: tip kept")
        << with(at(1020, 400, 4), &Input::FW, 80) << screen << expect(wpArrowDownR, 944, 290, none, 51);

    // Screens away from the origin keep the same rules in their own frame.
    const QRect second(1024, 0, 1280, 1024);
    QTest::newRow("second screen, its left edge") << at(1034, 400, 100) << second << expect(wpArrowDownL, 1024, 290, none, 60);
    QTest::newRow("second screen, its right edge")
        << at(2244, 400, 40) << second << expect(wpArrowDownR, 2048, 290, none, 196);
}

void tst_Placement::placeOnScreen()
{
    QFETCH(Input, in);
    QFETCH(QRect, available);
    QTEST(describe(Placement::placeOnScreen(with(with(in, &Input::SW, -1), &Input::SH, -1), available)), "expected");
}

void tst_Placement::aimFrom_data()
{
    QTest::addColumn<Result>("placed");
    QTest::addColumn<QPoint>("actual");
    QTest::addColumn<QString>("expected");   // empty: the tail cannot reach from there

    using namespace Wisplet;
    const std::nullopt_t none = std::nullopt;
    const Result left{wpArrowDownL, -18, 290, none, 78};
    const Result right{wpArrowDownR, 786, 290, none, 178};
    const Result beside{wpArrowLeft, 428, 50, 17, none};

    QTest::newRow("where placed") << left << QPoint(-18, 290) << expect(wpArrowDownL, -18, 290, none, 78);
    QTest::newRow("pulled back from -18 to 0") << left << QPoint(0, 290) << expect(wpArrowDownL, 0, 290, none, 60);
    QTest::newRow("pulled back from the right edge") << right << QPoint(768, 290) << expect(wpArrowDownR, 768, 290, none, 196);
    QTest::newRow("bottom tail moved down") << left << QPoint(-18, 291) << QString();
    QTest::newRow("bottom tail to the screen's corner") << left << QPoint(0, 0) << QString();
    // The tip at 60 needs F 23 from x = 37, the first straight column; from 38 it cannot.
    QTest::newRow("bottom tail, base at the body's corner") << left << QPoint(37, 290)
                                                            << expect(wpArrowDownL, 37, 290, none, 23);
    QTest::newRow("bottom tail, base past the body's corner") << left << QPoint(38, 290) << QString();
    QTest::newRow("bottom right tail, base at the body's end") << right << QPoint(732, 290)
                                                               << expect(wpArrowDownR, 732, 290, none, 232);
    QTest::newRow("bottom right tail, base past the body's end") << right << QPoint(731, 290) << QString();
    QTest::newRow("side tail moved up") << beside << QPoint(428, 40) << expect(wpArrowLeft, 428, 40, 27, none);
    QTest::newRow("side tail moved sideways") << beside << QPoint(438, 50) << QString();
    // H 65: the tail's lower join A + 18 on the last straight row H + 23 at most.
    QTest::newRow("side tail, lowest it can go") << beside << QPoint(428, 50 - 53) << expect(wpArrowLeft, 428, -3, 70, none);
    QTest::newRow("side tail, past the body's bottom") << beside << QPoint(428, 50 - 54) << QString();
}

void tst_Placement::aimFrom()
{
    QFETCH(Result, placed);
    QFETCH(QPoint, actual);
    const std::optional<Result> aimed = Placement::aimFrom(at(0, 0, 0), placed, actual);
    QTEST(aimed ? describe(*aimed) : QString(), "expected");
}

QTEST_MAIN(tst_Placement)
#include "tst_placement.moc"
