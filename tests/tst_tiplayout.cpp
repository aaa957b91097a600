// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "NothingLeft.h"

#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>

#include "windows/TipLayout.h"

#include <QTest>

using namespace Wisplet;

namespace {
// No check box or no button: the row has no such part.
const QPoint None(-1, -1);

QPoint orNone(const std::optional<QPoint> &p)
{
    return p.value_or(None);
}
} // namespace

// The tip window's layout as numbers. m is the wrapped text's height, c the
// check box caption's; the strip is the built-in one (67 wide, 22 a face).
//
//   y  7 ┌ text (26, 7), W wide, m high
//  m+12 ─ separator (OK button only), then 6 down
//       ☐ caption: (26, top) and (44, top); without a button 5 further down
//       [ Ok ] centred on the text column: x = round(W / 2 + 26 - 67 / 2)
//   H = y - 27, window (W + 55) x (H + 45)
class tst_TipLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void layout_data();
    void layout();
    void measuresAtTheColumnWidths();
    void mirroredRightToLeft_data();
    void mirroredRightToLeft();
    void overflow_data();
    void overflow();
    void cappedToTheRoom_data();
    void cappedToTheRoom();
    void stripFitsTheRoom_data();
    void stripFitsTheRoom();
};

void tst_TipLayout::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_TipLayout::layout_data()
{
    QTest::addColumn<int>("tipWidth");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("raisedWidth");
    QTest::addColumn<int>("separatorY");
    QTest::addColumn<QPoint>("box");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QSize>("window");

    // m = 16, c = 16 unless the row says otherwise.
    QTest::newRow("text only: m + 30 high")
        << 200 << int(wpTipNone) << false << 67 << 16 << 16
        << 200 << -1 << None << QRect() << None << QSize(255, 46);
    QTest::newRow("OK button: separator at m + 12, button at (92, m + 18), 92.5 to even")
        << 200 << int(wpTipOKOnly) << false << 67 << 16 << 16
        << 200 << 28 << None << QRect() << QPoint(92, 34) << QSize(255, 79);
    QTest::newRow("check box without button: 10 below the text, m + c + 40 high")
        << 200 << int(wpTipNone) << true << 67 << 16 << 16
        << 200 << -1 << QPoint(26, 33) << QRect(44, 33, 182, 16) << None << QSize(255, 72);
    QTest::newRow("check box and OK button: m + c + 68 high")
        << 200 << int(wpTipOKOnly) << true << 67 << 16 << 16
        << 200 << 28 << QPoint(26, 34) << QRect(44, 34, 182, 16) << QPoint(92, 55) << QSize(255, 100);
    QTest::newRow("several lines of text and caption")
        << 200 << int(wpTipOKOnly) << true << 67 << 48 << 32
        << 200 << 60 << QPoint(26, 66) << QRect(44, 66, 182, 32) << QPoint(92, 103) << QSize(255, 148);
    QTest::newRow("narrow tip raised to the strip, even without a button")
        << 30 << int(wpTipNone) << false << 67 << 16 << 16
        << 67 << -1 << None << QRect() << None << QSize(122, 46);
    QTest::newRow("negative width raised to the strip")
        << -10 << int(wpTipOKOnly) << false << 67 << 16 << 16
        << 67 << 28 << None << QRect() << QPoint(26, 34) << QSize(122, 79);
    QTest::newRow("one pixel under the strip")
        << 66 << int(wpTipNone) << false << 67 << 16 << 16
        << 67 << -1 << None << QRect() << None << QSize(122, 46);
    QTest::newRow("exactly the strip stays")
        << 67 << int(wpTipNone) << false << 67 << 16 << 16
        << 67 << -1 << None << QRect() << None << QSize(122, 46);
    QTest::newRow("odd width: 93 exactly")
        << 201 << int(wpTipOKOnly) << false << 67 << 16 << 16
        << 201 << 28 << None << QRect() << QPoint(93, 34) << QSize(256, 79);
    QTest::newRow("even strip of a host: 86 exactly")
        << 200 << int(wpTipOKOnly) << false << 80 << 16 << 16
        << 200 << 28 << None << QRect() << QPoint(86, 34) << QSize(255, 79);
    QTest::newRow("no text: the cursor starts at 12")
        << 200 << int(wpTipNone) << false << 67 << 0 << 0
        << 200 << -1 << None << QRect() << None << QSize(255, 30);
    // A style the entry point never stores: the text and nothing more.
    QTest::newRow("unknown button style shows no box, line or button")
        << 200 << 5 << true << 67 << 16 << 16
        << 200 << -1 << None << QRect() << None << QSize(255, 46);
}

void tst_TipLayout::layout()
{
    QFETCH(int, tipWidth);
    QFETCH(int, buttons);
    QFETCH(bool, checkBox);
    QFETCH(int, stripWidth);
    QFETCH(int, m);
    QFETCH(int, c);
    QFETCH(int, raisedWidth);
    QFETCH(QSize, window);
    TipLayout::Input in;
    in.piTipWidth = std::int16_t(tipWidth);
    in.piButtons = buttons;
    in.checkBox = checkBox;
    in.stripWidth = stripWidth;
    in.messageHeight = [m](int) { return m; };
    in.captionHeight = [c](int) { return c; };
    const TipLayout::Result r = TipLayout::layout(in);

    QCOMPARE(int(r.piTipWidth), raisedWidth);
    QCOMPARE(r.message, QRect(26, 7, raisedWidth, m));
    QTEST(r.separatorY, "separatorY");
    QTEST(orNone(r.checkBox), "box");
    if (r.checkBox)
        QTEST(r.caption, "caption");
    QTEST(orNone(r.button), "button");
    QCOMPARE(r.window, window);
    QCOMPARE(r.H, r.y - 27);
    QCOMPARE(r.window, QSize(raisedWidth + 55, r.H + 45));
}

void tst_TipLayout::mirroredRightToLeft_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QPoint>("box");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<QPoint>("button");
    // The rows "check box without button" and "check box and OK button" of
    // layout(), reflected in the column 26..226: the box at its right edge,
    // its caption left of it, the 92.5 of the button's centring on the other side.
    QTest::newRow("check box without button") << int(wpTipNone) << QPoint(213, 33) << QRect(26, 33, 182, 16) << None;
    QTest::newRow("check box and OK button") << int(wpTipOKOnly) << QPoint(213, 34) << QRect(26, 34, 182, 16)
                                             << QPoint(93, 55);
}

void tst_TipLayout::mirroredRightToLeft()
{
    QFETCH(int, buttons);
    TipLayout::Input in;
    in.piButtons = buttons;
    in.checkBox = true;
    in.messageHeight = [](int) { return 16; };
    in.captionHeight = [](int) { return 16; };
    in.rightToLeft = true;
    const TipLayout::Result r = TipLayout::layout(in);
    QCOMPARE(r.message, QRect(26, 7, 200, 16));
    QTEST(orNone(r.checkBox), "box");
    QTEST(r.caption, "caption");
    QTEST(orNone(r.button), "button");
}

// The text wraps in the full column; the caption in what is left of it
// beside the box, so it ends with the column and never reaches the border.
void tst_TipLayout::measuresAtTheColumnWidths()
{
    QList<int> messageWidths;
    QList<int> captionWidths;
    TipLayout::Input in;
    in.piTipWidth = 150;
    in.piButtons = wpTipOKOnly;
    in.checkBox = true;
    in.messageHeight = [&](int w) { messageWidths.append(w); return 20; };
    in.captionHeight = [&](int w) { captionWidths.append(w); return 20; };
    const TipLayout::Result r = TipLayout::layout(in);
    QCOMPARE(messageWidths, QList<int>{150});
    QCOMPARE(captionWidths, QList<int>{150 - 13 - 5});
    QCOMPARE(r.caption.left() + r.caption.width(), 26 + 150);
}

void tst_TipLayout::overflow_data()
{
    QTest::addColumn<int>("tipWidth");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("m");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("widest window: 32712 + 55") << 32712 << int(wpTipNone) << 16 << false;
    QTest::newRow("one pixel wider") << 32713 << int(wpTipNone) << 16 << true;
    QTest::newRow("widest 16-bit width") << 32767 << int(wpTipNone) << 16 << true;
    QTest::newRow("tallest window: y 32749 + 18") << 200 << int(wpTipNone) << 32737 << false;
    QTest::newRow("one pixel taller") << 200 << int(wpTipNone) << 32738 << true;
    QTest::newRow("cursor past 32767") << 200 << int(wpTipNone) << 32756 << true;
    QTest::newRow("the button row takes the cursor past") << 200 << int(wpTipOKOnly) << 32731 << true;
}

void tst_TipLayout::overflow()
{
    QFETCH(int, tipWidth);
    QFETCH(int, buttons);
    QFETCH(int, m);
    QFETCH(bool, overflows);
    TipLayout::Input in;
    in.piTipWidth = std::int16_t(tipWidth);
    in.piButtons = buttons;
    in.messageHeight = [m](int) { return m; };
    int number = 0;
    try {
        TipLayout::layout(in);
    } catch (const Error &e) {
        number = e.number();
    }
    QCOMPARE(number, overflows ? int(Error::Overflow) : 0);
}

void tst_TipLayout::cappedToTheRoom_data()
{
    QTest::addColumn<int>("tipWidth");
    QTest::addColumn<int>("m");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("shownHeight");
    QTest::addColumn<bool>("scrolls");
    // With OK and a check box the rest of the tip takes 30 + 6 + 21 + 27 = 84 pixels besides m.
    QTest::newRow("fits: as written") << 200 << 16 << QSize(800, 600) << QSize(255, 100) << 16 << false;
    QTest::newRow("exactly the room's height") << 200 << 516 << QSize(800, 600) << QSize(255, 600) << 516 << false;
    QTest::newRow("one pixel taller: the text scrolls") << 200 << 517 << QSize(800, 600) << QSize(255, 600) << 516 << true;
    QTest::newRow("taller than 16 bits: the text scrolls") << 200 << 150000 << QSize(800, 600) << QSize(255, 600) << 516 << true;
    QTest::newRow("wider than the room: narrowed") << 1000 << 16 << QSize(800, 600) << QSize(800, 100) << 16 << false;
}

// A tip too tall or too wide for the screen's room keeps its check box and
// button and shows as much of the text as fits; the text scrolls over the rest.
void tst_TipLayout::cappedToTheRoom()
{
    QFETCH(int, tipWidth);
    QFETCH(int, m);
    QFETCH(QSize, room);
    QFETCH(QSize, window);
    QFETCH(int, shownHeight);
    QFETCH(bool, scrolls);
    TipLayout::Input in;
    in.piTipWidth = std::int16_t(tipWidth);
    in.piButtons = wpTipOKOnly;
    in.checkBox = true;
    in.messageHeight = [m](int) { return m; };
    in.captionHeight = [](int) { return 16; };
    in.available = room;
    const TipLayout::Result r = TipLayout::layout(in);
    QCOMPARE(r.window, window);
    QCOMPARE(r.message.height(), shownHeight);
    QCOMPARE(r.messageScrolls, scrolls);
    QCOMPARE(r.messageFullHeight, m);
    QVERIFY(r.button && r.window.height() >= r.button->y() + 22);
}

void tst_TipLayout::stripFitsTheRoom_data()
{
    QTest::addColumn<QSize>("strip");        // one face's width, the strip's height
    QTest::addColumn<QSize>("drawnStrip");   // invalid: drawn as it is
    QTest::addColumn<QSize>("window");
    // In an 800 x 600 room, OK and a check box: 16 + 84 - 22 + the face's height.
    QTest::newRow("ordinary strip: as written") << QSize(67, 66) << QSize() << QSize(255, 100);
    // 745 wide, 4095 * 745 / 4096 = 744 rows: faces of 248.
    QTest::newRow("wider than the room") << QSize(4096, 4095) << QSize(745, 744) << QSize(800, 326);
    // Without its text 1062 high, 462 over and a third kept for the text: faces of 338, 20 wide.
    QTest::newRow("taller than the room") << QSize(60, 3000) << QSize(20, 1014) << QSize(255, 416);
}

// A button strip too big for the screen's room is drawn scaled down, keeping
// its aspect ratio, and the tip keeps room for its text.
void tst_TipLayout::stripFitsTheRoom()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, drawnStrip);
    QFETCH(QSize, window);
    TipLayout::Input in;
    in.piButtons = wpTipOKOnly;
    in.checkBox = true;
    in.stripWidth = strip.width();
    in.buttonHeight = strip.height() / 3;
    in.messageHeight = [](int) { return 16; };
    in.captionHeight = [](int) { return 16; };
    in.available = QSize(800, 600);
    const TipLayout::Result r = TipLayout::layout(in);
    QCOMPARE(r.strip, drawnStrip);
    QCOMPARE(r.window, window);
    QVERIFY(!r.messageScrolls);
    QVERIFY(r.button);
    const int faceWidth = drawnStrip.isValid() ? drawnStrip.width() : strip.width();
    QVERIFY(r.button->x() + faceWidth <= r.window.width());
}

QTEST_APPLESS_MAIN(tst_TipLayout)
#include "tst_tiplayout.moc"
