// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "windows/MessageLayout.h"

#include <Wisplet/Enums.h>

#include <QTest>

using namespace Wisplet;
using Results = QList<std::int16_t>;

// Checks the geometry of a message balloon by calculation alone, without creating a window.
// buttonSets() asks only which results and icon a style stands for; the other tests fill a
// MessageLayout::Input, pass it to MessageLayout::layout() and compare the Result with coordinates
// worked out by hand. Where a text height matters, a lambda returns a fixed number in place of
// measured text, so no font can shift the expected values. Fields a test leaves alone keep the
// defaults of Input, and several expected numbers depend on those defaults.
class tst_MessageLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // QTest pairs each slot with the one of the same name plus _data, which supplies its rows.
    // Renaming one of the two without the other leaves the test without its table.
    void buttonSets_data();
    void buttonSets();
    void buttonRow_data();
    void buttonRow();
    void windowHeight_data();
    void windowHeight();
    void titleBesideIcon_data();
    void titleBesideIcon();
    void emptyTitleBesideIconIsTheApplicationName();
    void picturesFitTheRoom_data();
    void picturesFitTheRoom();
};

void tst_MessageLayout::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_MessageLayout::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_MessageLayout::buttonSets_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<Results>("results");
    QTest::addColumn<int>("icon");
    // A lone enumerator is cast because the value streamed into a row must have exactly the
    // column's type. The sums in the rows below need no cast, since adding unscoped enumerators
    // already gives an int.
    QTest::newRow("OK only") << int(wpOKOnly) << Results{wpOK} << int(wpNone);
    QTest::newRow("OK Cancel") << int(wpOKCancel) << Results{wpOK, wpCancel} << int(wpNone);
    QTest::newRow("Abort Retry Ignore, critical") << wpAbortRetryIgnore + wpCritical
                                                  << Results{wpAbort, wpRetry, wpIgnore} << int(wpIconCritical);
    QTest::newRow("Yes No Cancel, question") << wpYesNoCancel + wpQuestion << Results{wpYes, wpNo, wpCancel}
                                             << int(wpIconQuestion);
    QTest::newRow("Yes No, question") << wpYesNo + wpQuestion << Results{wpYes, wpNo} << int(wpIconQuestion);
    QTest::newRow("Retry Cancel, exclamation") << wpRetryCancel + wpExclamation << Results{wpRetry, wpCancel}
                                               << int(wpIconExclamation);
    QTest::newRow("information") << int(wpInformation) << Results{wpOK} << int(wpIconInformation);
    QTest::newRow("custom Yes No") << wpCustom + wpYesNo << Results{wpYes, wpNo} << int(wpIconCustom);
    // Codes that name no button set: no buttons, no icon.
    QTest::newRow("6: off the grid") << 6 << Results{0} << int(wpNone);
    QTest::newRow("22: off the grid, no icon") << 22 << Results{0} << int(wpNone);
    QTest::newRow("100") << 100 << Results{0} << int(wpNone);
    QTest::newRow("86: past the custom row") << 86 << Results{0} << int(wpNone);
    // The conversion to 16 bits in buttonSets() leaves -1 as it is, so this row really passes a
    // negative style on to both functions.
    QTest::newRow("negative") << -1 << Results{0} << int(wpNone);
}

void tst_MessageLayout::buttonSets()
{
    QFETCH(int, style);
    QTEST(MessageLayout::buttonResults(std::int16_t(style)), "results");
    QTEST(MessageLayout::iconOf(std::int16_t(style)), "icon");
}

void tst_MessageLayout::buttonRow_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("rightToLeft");
    // The column runs from x = 26 to 226 and a button is 67 wide, so its left edge is 26 + (200 -
    // 67) / 2 = 92.5. The half goes to the even neighbour, 92.
    QTest::newRow("one button: 92.5 rounds to 92") << int(wpOKOnly) << 200 << QList<int>{92} << 255 << false;
    // Two buttons with 5 between them take 67 + 5 + 67 = 139, which leaves 30.5 on each side: 56.5
    // and 128.5, again rounded to the even 56 and 128.
    QTest::newRow("two buttons") << int(wpOKCancel) << 200 << QList<int>{56, 128} << 255 << false;
    // Three buttons need 3 * 67 + 2 * 5 = 211, more than the 200 asked for, so the column grows to
    // fit them and the first one starts right at its left edge, 26.
    QTest::newRow("three buttons raise the width to 211") << int(wpAbortRetryIgnore) << 211 << QList<int>{26, 98, 170}
                                                          << 266 << false;
    // Right to left: each row reflected in the column 26..26+W, the first button rightmost.
    QTest::newRow("rtl: one button, the mirror of 92") << int(wpOKOnly) << 200 << QList<int>{93} << 255 << true;
    // A position x is reflected to 26 + 226 - 67 - x, so 56 becomes 129 and 128 becomes 57. The
    // reflection works on the rounded positions, which is why the row is not simply 128 and 56
    // swapped.
    QTest::newRow("rtl: two buttons") << int(wpOKCancel) << 200 << QList<int>{129, 57} << 255 << true;
    QTest::newRow("rtl: three buttons raise the width to 211") << int(wpAbortRetryIgnore) << 211
                                                               << QList<int>{170, 98, 26} << 266 << true;
}

void tst_MessageLayout::buttonRow()
{
    QFETCH(int, style);
    MessageLayout::Input in;
    in.W = 200;
    in.piButtons = std::int16_t(style);
    in.messageHeight = [](int) { return 13; };
    QFETCH(bool, rightToLeft);
    in.rightToLeft = rightToLeft;
    const MessageLayout::Result r = MessageLayout::layout(in);
    QTEST(r.W, "width");
    // The flag has to agree with the width in both directions: set for the three buttons that need
    // 211, clear for the rows that stay at 200.
    QCOMPARE(r.widthRaised, r.W != 200);
    QList<int> xs;
    for (const QPoint &p : r.buttons)
        xs.append(p.x());
    QTEST(xs, "xs");
    // The window is 55 wider than the column, so 200 gives 255 and the raised 211 gives 266.
    QTEST(r.window.width(), "windowWidth");
}

void tst_MessageLayout::windowHeight_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("title");
    QTest::addColumn<int>("height");
    // m = 26 (message), t = 21 (text box), b = 22 (button), h = 16 (title), c = 32 (icon)
    const int m = 26, t = 21, b = 22, h = 16, c = 32;
    // The sums follow the balloon from top to bottom. Here that is 7 above the message, 26 for it,
    // 5, the button's 22, 5 below it and 18 more under the body, 83 in all.
    QTest::newRow("no icon, no title") << int(wpOKOnly) << false << false << 7 + m + 5 + b + 5 + 18;
    QTest::newRow("input, no title") << int(wpOKCancel) << true << false << 7 + m + 5 + t + 5 + b + 5 + 18;
    QTest::newRow("title, no icon") << int(wpOKOnly) << false << true << h + 12 + m + 5 + b + 5 + 18;
    QTest::newRow("title, input") << int(wpOKCancel) << true << true << h + 12 + m + 5 + t + 5 + b + 5 + 18;
    // With an icon, its 32 rows plus 12 take the place of the title's part, and a separator adds 6
    // above the buttons: 126. The next row expects the same height, because a title beside the
    // icon adds nothing.
    QTest::newRow("icon, whatever the title") << int(wpCritical) << false << false << c + 12 + m + 5 + 6 + b + 5 + 18;
    QTest::newRow("icon and title") << int(wpCritical) << false << true << c + 12 + m + 5 + 6 + b + 5 + 18;
}

void tst_MessageLayout::windowHeight()
{
    QFETCH(int, style);
    QFETCH(bool, input);
    QFETCH(bool, title);
    MessageLayout::Input in;
    in.piButtons = std::int16_t(style);
    in.input = input;
    in.titleEmpty = !title;
    // The caller decides whether an icon shows; layout() is told so separately from the style.
    // Deriving it from iconOf() keeps the two in step for each row.
    in.iconShown = MessageLayout::iconOf(in.piButtons) != 0;
    in.iconSize = QSize(32, 32);
    in.textBoxHeight = 21;
    in.titleHeight = [](int) { return 16; };
    in.messageHeight = [](int) { return 26; };
    const MessageLayout::Result r = MessageLayout::layout(in);
    QTEST(r.window.height(), "height");
    // These two relations tie the running position y, the body height H and the window together.
    // In the first row y = 7 + 26 + 5 + 22 + 5 = 65, so H is 38 and the window 38 + 45 = 83.
    QCOMPARE(r.H, r.y - 27);
    QCOMPARE(r.window.height(), r.H + 45);
    // A negative separatorY means that there is no separator line, which is expected exactly when
    // no icon shows.
    QCOMPARE(r.separatorY >= 0, in.iconShown);
    if (!in.iconShown && !title)
        QCOMPARE(r.message.top(), 7);
}

void tst_MessageLayout::titleBesideIcon_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("title");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("message");
    QTest::newRow("left to right") << false << QRect(63, 23, 163, 16) << QRect(26, 7, 32, 32) << QRect(26, 44, 200, 13);
    // The mirror image: the icon at the column's right edge, the title 5 px left of it.
    QTest::newRow("right to left") << true << QRect(26, 23, 163, 16) << QRect(194, 7, 32, 32) << QRect(26, 44, 200, 13);
}

void tst_MessageLayout::titleBesideIcon()
{
    // The title's bottom is level with the icon's; it starts 5 px beside it.
    QFETCH(bool, rightToLeft);
    MessageLayout::Input in;
    in.rightToLeft = rightToLeft;
    in.piButtons = wpYesNo + wpQuestion;
    in.iconShown = true;
    in.iconSize = QSize(32, 32);
    in.titleEmpty = false;
    // Starts at a value no layout would ask for, so the check below also fails if the title's
    // height is never requested.
    int askedWidth = -1;
    in.titleHeight = [&askedWidth](int width) { askedWidth = width; return 16; };
    in.messageHeight = [](int) { return 13; };
    const MessageLayout::Result r = MessageLayout::layout(in);
    // The title must be measured at the width left beside the icon, 163, and not at the full 200.
    // Measured too wide, a long title would be given too few lines.
    QCOMPARE(askedWidth, 200 - 32 - 5);
    QTEST(r.title, "title");
    QTEST(r.icon, "icon");
    QTEST(r.message, "message");
}

void tst_MessageLayout::emptyTitleBesideIconIsTheApplicationName()
{
    // No title is set here, so this relies on a default Input having an empty one. With an icon,
    // the gap beside it is filled by the application's name; without an icon, an empty title takes
    // no room at all.
    MessageLayout::Input in;
    in.piButtons = wpYesNoCancel + wpQuestion;
    in.iconShown = true;
    in.iconSize = QSize(32, 32);
    QVERIFY(MessageLayout::layout(in).titleIsApplicationName);
    QVERIFY(MessageLayout::layout(in).titleShown);
    in.piButtons = wpYesNoCancel;
    in.iconShown = false;
    QVERIFY(!MessageLayout::layout(in).titleShown);
}

void tst_MessageLayout::picturesFitTheRoom_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("icon");
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("drawnIcon");
    QTest::addColumn<QSize>("drawnStrip");   // invalid: drawn as it is
    QTest::addColumn<QSize>("window");
    // In an 800 x 600 room: m = 26, a column of at most 745, a third of the room 200.
    QTest::newRow("ordinary pictures: as written")
        << int(wpOKOnly + wpCritical) << QSize(32, 32) << QSize(67, 66) << QSize(32, 32) << QSize() << QSize(255, 126);
    // (745 + 5) / 3 - 5 = 245 wide, 4096 * 245 / 4096 = 245 rows cut to 243 for three faces of 81.
    QTest::newRow("strip wider than the room")
        << int(wpYesNoCancel) << QSize() << QSize(4096, 4096) << QSize() << QSize(245, 243) << QSize(800, 142);
    // Half the 200 column, the title beside it: 100 + 12 + m + 5 + 6 + 22 + 5 + 18.
    QTest::newRow("icon wider than the room")
        << int(wpOKOnly + wpCritical) << QSize(4096, 4096) << QSize(67, 66) << QSize(100, 100) << QSize() << QSize(255, 194);
    // 4094 high, 3494 over: the icon gives them all back, 4000 - 3494 = 506 rows, 40 * 506 / 4000 = 5 wide.
    QTest::newRow("icon taller than the room")
        << int(wpOKOnly + wpCritical) << QSize(40, 4000) << QSize(67, 66) << QSize(5, 506) << QSize() << QSize(255, 600);
    // 1061 high: faces of 1000 - 461 = 539, 60 * 1617 / 3000 = 32 wide.
    QTest::newRow("strip taller than the room")
        << int(wpOKOnly) << QSize() << QSize(60, 3000) << QSize() << QSize(32, 1617) << QSize(255, 600);
    // 5072 high: the icon down to a third (200 rows, 2 wide), still 672 over: faces of 328, 19 wide.
    QTest::newRow("icon and strip taller than the room")
        << int(wpOKOnly + wpCritical) << QSize(40, 4000) << QSize(60, 3000) << QSize(2, 200) << QSize(19, 984)
        << QSize(255, 600);
}

// Pictures too big for the screen's room are drawn scaled down, keeping
// their aspect ratio, so that the balloon fits the room with all its buttons.
void tst_MessageLayout::picturesFitTheRoom()
{
    QFETCH(int, style);
    QFETCH(QSize, icon);
    QFETCH(QSize, strip);
    QFETCH(QSize, drawnIcon);
    QFETCH(QSize, drawnStrip);
    QFETCH(QSize, window);
    const QSize room(800, 600);
    MessageLayout::Input in;
    in.piButtons = std::int16_t(style);
    in.iconShown = MessageLayout::iconOf(in.piButtons) != 0;
    in.iconSize = icon;
    in.stripWidth = strip.width();
    // The strip holds three faces stacked on top of each other, so one button is a third of its
    // height. Dividing by 3.0 keeps the fraction for heights such as 4096, which three does not
    // divide.
    in.buttonHeight = strip.height() / 3.0;
    in.titleHeight = [](int) { return 16; };
    in.messageHeight = [](int) { return 26; };
    in.available = room;
    const MessageLayout::Result r = MessageLayout::layout(in);
    // The rows that are too tall must come out at exactly 600, the room's height. Scaled widths
    // are cut, not rounded: in the last row 60 * 984 / 3000 = 19.68 becomes 19.
    QCOMPARE(r.window, window);
    QCOMPARE(r.strip, drawnStrip);
    // The flag is expected when either picture shrank. An invalid strip size in the result means
    // the strip is drawn unscaled, so only a valid one counts as fitted, while the icon's size is
    // given either way.
    QCOMPARE(r.pictureFitted, drawnStrip.isValid() || (in.iconShown && drawnIcon != icon));
    if (in.iconShown)
        QCOMPARE(r.icon, QRect(QPoint(26, 7), drawnIcon));
    QVERIFY(!r.messageScrolls);
    // The last button's right edge depends on the face as drawn. For the widest strip the three
    // faces take 3 * 245 + 10 = 745 from x = 26, ending at 771 inside the 800.
    const int faceWidth = drawnStrip.isValid() ? drawnStrip.width() : strip.width();
    QVERIFY(r.buttons.last().x() + faceWidth <= r.window.width());
}

// No application object is created, which is enough for sizes, rectangles and numbers. A test that
// needs a widget or a pixmap belongs in a program with QTEST_MAIN instead.
QTEST_APPLESS_MAIN(tst_MessageLayout)
#include "tst_messagelayout.moc"
