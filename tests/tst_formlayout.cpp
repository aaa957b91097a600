// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "NothingLeft.h"

#include "windows/ButtonRow.h"
#include "windows/FormLayout.h"

#include <Wisplet/Error.h>

#include <QTest>

using namespace Wisplet;

namespace {
// Text heights of the rows below: one line of the caption font is 13 pixels.
constexpr int Line = 13;

// A form with the message as its only row, as high as given whatever width is asked for. The other
// fields keep their defaults, among them a width W of 200, and each test sets just what it looks
// at.
FormLayout::Input messageOnly(int messageHeight = Line)
{
    FormLayout::Input in;
    // The height is captured by value, because the function is called long after messageOnly has
    // returned.
    in.messageHeight = [messageHeight](int) { return messageHeight; };
    return in;
}

// The buttons share one y, which buttonRow checks by itself, so the x positions are enough to
// compare a row.
QList<int> xsOf(const QList<QPoint> &points)
{
    QList<int> xs;
    for (const QPoint &p : points)
        xs.append(p.x());
    return xs;
}

QList<int> topsOf(const QList<QRect> &rects)
{
    QList<int> tops;
    for (const QRect &r : rects)
        tops.append(r.top());
    return tops;
}
} // namespace

// Checks the layout as plain arithmetic: a test fills an Input, calls FormLayout::layout and
// compares the Result with numbers worked out by hand. Text heights come from functions that the
// test supplies, so no font or window takes part. The same distances return throughout: 26 to the
// left of the content, 7 above it, 5 below a row and 18 below the last one, and a window 55 wider
// than W.
class tst_FormLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void buttonRow_data();
    void buttonRow();
    void optionRows_data();
    void optionRows();
    void optionColumns_data();
    void optionColumns();
    void textBoxHeight_data();
    void textBoxHeight();
    void negativeTextBoxIsRefused();
    void windowHeight_data();
    void windowHeight();
    void cappedToTheRoom_data();
    void cappedToTheRoom();
    void picturesFitTheRoom_data();
    void picturesFitTheRoom();
    void titleBesideIcon();
    void emptyTitleBesideIconIsTheApplicationName();
};

void tst_FormLayout::init()
{
    WispletTest::failOnStrayWarnings();
}

// A row of n buttons is n strips wide plus 5 between neighbours: 4 * 67 + 3 * 5 = 283. A narrower
// balloon is raised to that width, a wider one has the row centred, and the window is W + 55 wide.
void tst_FormLayout::buttonRow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("rowWidth");
    QTest::addColumn<int>("raisedWidth");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("no buttons") << 200 << 0 << 67 << 0 << 200 << QList<int>{} << 255;
    // 26 + (200 - 67) / 2 = 92.5. Halves go to the even neighbour: 92.5 becomes 92 and 56.5
    // becomes 56, while 33.5 in the last row becomes 34. Rounding halves up would break three of
    // these rows.
    QTest::newRow("one: 92.5 rounds to 92") << 200 << 1 << 67 << 67 << 200 << QList<int>{92} << 255;
    QTest::newRow("two: 56.5 rounds to 56") << 200 << 2 << 67 << 139 << 200 << QList<int>{56, 128} << 255;
    QTest::newRow("three raise the width to 211") << 200 << 3 << 67 << 211 << 211 << QList<int>{26, 98, 170} << 266;
    // The row fills the raised width, so it starts at the left margin of 26, and each button
    // follows 67 + 5 = 72 further on.
    QTest::newRow("four raise the width to 283") << 200 << 4 << 67 << 283 << 283 << QList<int>{26, 98, 170, 242}
                                                 << 338;
    QTest::newRow("four in a wider balloon: 34.5 to 34") << 300 << 4 << 67 << 283 << 300
                                                         << QList<int>{34, 106, 178, 250} << 355;
    // The limit case: 283 is just enough, so the width counts as not raised.
    QTest::newRow("a row exactly as wide stays") << 283 << 4 << 67 << 283 << 283 << QList<int>{26, 98, 170, 242}
                                                 << 338;
    QTest::newRow("wider strip: 33.5 to 34") << 200 << 2 << 90 << 185 << 200 << QList<int>{34, 129} << 255;
}

void tst_FormLayout::buttonRow()
{
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(int, stripWidth);
    QFETCH(int, raisedWidth);
    FormLayout::Input in = messageOnly();
    in.W = width;
    in.buttonCount = count;
    in.stripWidth = stripWidth;
    const FormLayout::Result r = FormLayout::layout(in);
    QTEST(r.buttonRowWidth, "rowWidth");
    // ButtonRow computes the width by itself; the layout has to agree with it, for no buttons (0)
    // as well.
    QCOMPARE(ButtonRow::width(count, stripWidth), r.buttonRowWidth);
    QCOMPARE(r.W, raisedWidth);
    QCOMPARE(r.widthRaised, raisedWidth != width);
    QTEST(xsOf(r.buttons), "xs");
    QTEST(r.window.width(), "windowWidth");
    // The row sits right below the message: 7 + 13 + 5.
    for (const QPoint &p : r.buttons)
        QCOMPARE(p.y(), 25);
}

// Rows start 5 below the message row and follow each other by the taller of
// caption and bullet plus 8; a caption's top is 2 above its bullet's.
void tst_FormLayout::optionRows_data()
{
    QTest::addColumn<QList<int>>("captionHeights");
    QTest::addColumn<QSize>("bullet");
    QTest::addColumn<QList<int>>("bulletTops");
    QTest::addColumn<int>("cursorAfter");
    // The message row ends at 25 and the first bullet is at 30. Each step is 13 + 8 = 21. After
    // the third row the cursor would be at 93, and 3 are taken off again: 90.
    QTest::newRow("three one-line captions: 21 apart") << QList<int>{Line, Line, Line} << QSize(12, 12)
                                                       << QList<int>{30, 51, 72} << 90;
    // Only the row after the tall caption moves: 51 + 26 + 8 = 85.
    QTest::newRow("a two-line caption in the middle") << QList<int>{Line, 2 * Line, Line} << QSize(12, 12)
                                                      << QList<int>{30, 51, 85} << 103;
    // The bullet is the taller one here, so the step is 20 + 8 = 28 and the second bullet is at
    // 58.
    QTest::newRow("bullets taller than the captions") << QList<int>{Line, Line} << QSize(12, 20)
                                                      << QList<int>{30, 58} << 83;
    QTest::newRow("one option") << QList<int>{Line} << QSize(12, 12) << QList<int>{30} << 48;
}

void tst_FormLayout::optionRows()
{
    QFETCH(QList<int>, captionHeights);
    QFETCH(QSize, bullet);
    QFETCH(QList<int>, bulletTops);
    FormLayout::Input in = messageOnly();
    in.optionCount = int(captionHeights.size());
    in.bullet = bullet;
    // Capturing by reference is enough, since the function is used only by the layout call below,
    // while the list still exists.
    in.optionCaptionHeight = [&captionHeights](int i, int) { return captionHeights.at(i); };
    const FormLayout::Result r = FormLayout::layout(in);
    QCOMPARE(topsOf(r.bullets), bulletTops);
    for (int i = 0; i < r.bullets.size(); ++i) {
        QCOMPARE(r.bullets.at(i).size(), bullet);
        QCOMPARE(r.captions.at(i).top(), r.bullets.at(i).top() - 2);
        QCOMPARE(r.captions.at(i).height(), captionHeights.at(i));
    }
    QTEST(r.y, "cursorAfter");
}

// The caption column ends where every other row ends, at W + 26.
void tst_FormLayout::optionColumns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("bullet");
    QTest::addColumn<int>("captionLeft");
    QTest::addColumn<int>("captionWidth");
    QTest::addColumn<int>("bulletLeft");
    QTest::addColumn<bool>("rightToLeft");
    // The caption starts at 26 + 12 + 7 = 45 and runs to 226, which leaves 181. The bullet is 1
    // inside the column, at 27.
    QTest::newRow("default bullets: captions at 45, W - 19 wide") << 200 << QSize(12, 12) << 45 << 181 << 27 << false;
    QTest::newRow("wider bullets") << 200 << QSize(16, 16) << 49 << 177 << 27 << false;
    QTest::newRow("wider balloon") << 300 << QSize(12, 12) << 45 << 281 << 27 << false;
    // Reflected in the column 26..26+W: the bullets at its right edge, the captions left of them.
    QTest::newRow("rtl: default bullets") << 200 << QSize(12, 12) << 26 << 181 << 213 << true;
    // Mirrored, the bullet keeps its distance of 1 from the right edge: 226 - 1 - 16 = 209. The
    // caption starts at 26 and is as wide as from left to right.
    QTest::newRow("rtl: wider bullets") << 200 << QSize(16, 16) << 26 << 177 << 209 << true;
}

void tst_FormLayout::optionColumns()
{
    QFETCH(int, width);
    QFETCH(QSize, bullet);
    QFETCH(int, captionWidth);
    QFETCH(bool, rightToLeft);
    FormLayout::Input in = messageOnly();
    in.W = width;
    in.optionCount = 2;
    in.bullet = bullet;
    in.rightToLeft = rightToLeft;
    QList<int> askedWidths;
    // Records the width each caption is measured for. The height has to be asked for the width the
    // caption is later drawn in, or wrapped text would not fit its rectangle.
    in.optionCaptionHeight = [&askedWidths](int, int w) { askedWidths.append(w); return Line; };
    const FormLayout::Result r = FormLayout::layout(in);
    // One question per option, both for the final width. More calls than options would fail here
    // too.
    QCOMPARE(askedWidths, (QList<int>{captionWidth, captionWidth}));
    for (int i = 0; i < 2; ++i) {
        QTEST(r.bullets.at(i).left(), "bulletLeft");
        QTEST(r.captions.at(i).left(), "captionLeft");
        QCOMPARE(r.captions.at(i).width(), captionWidth);
        // The caption runs to the column's far edge from its bullet.
        QCOMPARE(rightToLeft ? r.captions.at(i).left() : r.captions.at(i).left() + r.captions.at(i).width(),
                 rightToLeft ? 26 : width + 26);
    }
}

// The height is lines * lineHeight + 8, for example 3 * 13 + 8 = 47. The 8 stays even with no
// lines at all.
void tst_FormLayout::textBoxHeight_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("height");
    QTest::newRow("three lines of 13: 47") << 3 << 13 << 47;
    QTest::newRow("the default two lines") << 2 << 13 << 34;
    QTest::newRow("no line: the frame only") << 0 << 13 << 8;
    QTest::newRow("lines of 15") << 3 << 15 << 53;
}

void tst_FormLayout::textBoxHeight()
{
    QFETCH(int, lines);
    QFETCH(int, lineHeight);
    QFETCH(int, height);
    FormLayout::Input in = messageOnly();
    in.textBox = true;
    in.textBoxLines = lines;
    in.lineHeight = lineHeight;
    const FormLayout::Result r = FormLayout::layout(in);
    // The box takes the whole column, from 26 and 200 wide, and sits right below the message at
    // 25.
    QCOMPARE(r.textBox, QRect(26, 25, 200, height));
    QCOMPARE(r.y, 25 + height + 5);
}

void tst_FormLayout::negativeTextBoxIsRefused()
{
    FormLayout::Input in = messageOnly();
    in.textBox = true;
    in.lineHeight = Line;
    in.textBoxLines = -1;   // -13 + 8: no box can be that high
    // An explicit try, so that a call that throws nothing ends in QFAIL instead of passing
    // unnoticed.
    try {
        FormLayout::layout(in);
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.number(), int(Error::InvalidPropertyValue));
    }
    in.textBox = false;   // lines are not looked at without a text box
    // The line count is still -1 here. With the text box off it raises no error, and the rectangle
    // stays a default one.
    QCOMPARE(FormLayout::layout(in).textBox, QRect());
}

void tst_FormLayout::windowHeight_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("title");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<bool>("comment");
    QTest::addColumn<bool>("sepLine");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("height");
    // m message, c icon, h title, o option rows, t text box (3 lines), k comment, b buttons
    const int m = 26, c = 32, h = 16, o = Line + 8, t = 3 * Line + 8, k = Line, b = 22;
    QTest::newRow("message only") << false << false << 0 << false << false << false << 0 << 7 + m + 5 + 18;
    // The 12 is the 7 above the title plus the 5 below it.
    QTest::newRow("title") << false << true << 0 << false << false << false << 0 << h + 12 + m + 5 + 18;
    // An icon of 32 is taller than the title of 16 beside it, so the icon alone sets the height of
    // the top row.
    QTest::newRow("icon, whatever the title") << true << false << 0 << false << false << false << 0
                                              << c + 12 + m + 5 + 18;
    QTest::newRow("icon and title") << true << true << 0 << false << false << false << 0 << c + 12 + m + 5 + 18;
    // Options start with an extra 5 and give 3 back after the last one: 7 + 26 + 5 + 5 + 42 - 3 +
    // 18 = 100.
    QTest::newRow("two options") << false << false << 2 << false << false << false << 0
                                 << 7 + m + 5 + 5 + 2 * o - 3 + 18;
    QTest::newRow("text box") << false << false << 0 << true << false << false << 0 << 7 + m + 5 + t + 5 + 18;
    QTest::newRow("comment") << false << false << 0 << false << true << false << 0 << 7 + m + 5 + k + 5 + 18;
    QTest::newRow("separator without icon") << false << false << 0 << false << false << true << 0
                                            << 7 + m + 5 + 6 + 18;
    QTest::newRow("buttons") << false << false << 0 << false << false << false << 2 << 7 + m + 5 + b + 5 + 18;
    // Adds up to 261, with each part counted once. The title contributes nothing, because it
    // stands beside the icon.
    QTest::newRow("everything") << true << true << 3 << true << true << true << 4
                                << c + 12 + m + 5 + 5 + 3 * o - 3 + t + 5 + k + 5 + 6 + b + 5 + 18;
}

void tst_FormLayout::windowHeight()
{
    QFETCH(bool, icon);
    QFETCH(bool, title);
    QFETCH(int, options);
    QFETCH(bool, textBox);
    QFETCH(bool, comment);
    QFETCH(bool, sepLine);
    QFETCH(int, buttons);
    FormLayout::Input in = messageOnly(26);
    in.iconShown = icon;
    in.iconSize = QSize(32, 32);
    in.titleEmpty = !title;
    in.titleHeight = [](int) { return 16; };
    in.optionCount = options;
    in.optionCaptionHeight = [](int, int) { return Line; };
    in.textBox = textBox;
    in.textBoxLines = 3;
    in.lineHeight = Line;
    in.commentShown = comment;
    in.commentHeight = [](int) { return Line; };
    in.sepLine = sepLine;
    in.buttonCount = buttons;
    const FormLayout::Result r = FormLayout::layout(in);
    QTEST(r.window.height(), "height");
    // H and the window are two views of the final cursor. For the message alone y is 38, H is 11
    // and the window is 11 + 45 = 56 high, which is y + 18.
    QCOMPARE(r.H, r.y - 27);
    QCOMPARE(r.window.height(), r.H + 45);
    // Only SepLine decides the separator, not the icon.
    QCOMPARE(r.separatorY >= 0, sepLine);
    QCOMPARE(r.comment.isEmpty(), !comment);
    if (!icon && !title)
        QCOMPARE(r.message.top(), 7);
    // Each row follows the one above it, in the published order.
    int above = r.message.bottom();
    // A negative separatorY means that there is no separator. An empty rectangle stands in for it,
    // and the loop below skips those.
    const QRect separator = r.separatorY >= 0 ? QRect(26, r.separatorY, r.W, 1) : QRect();
    // Buttons are given as points only. A width of 1 is enough to make the rectangle count as a
    // row, and 22 is the height of a button.
    const QRect buttonRow = r.buttons.isEmpty() ? QRect() : QRect(r.buttons.first(), QSize(1, 22));
    for (const QRect &row : {r.captions.value(0), r.textBox, r.comment, separator, buttonRow}) {
        if (row.isEmpty())
            continue;
        // bottom() of a QRect is the last pixel row inside it, so a row that starts directly below
        // has a top one greater and passes, while an overlap of a single pixel fails.
        QVERIFY2(row.top() > above, qPrintable(QStringLiteral("row at %1 above %2").arg(row.top()).arg(above)));
        above = row.bottom();
    }
}

void tst_FormLayout::titleBesideIcon()
{
    // The title's bottom is level with the icon's; it starts 5 px right of it.
    FormLayout::Input in = messageOnly();
    in.iconShown = true;
    in.iconSize = QSize(32, 32);
    in.titleEmpty = false;
    int askedWidth = -1;
    in.titleHeight = [&askedWidth](int width) { askedWidth = width; return 16; };
    const FormLayout::Result r = FormLayout::layout(in);
    QCOMPARE(askedWidth, 200 - 32 - 5);
    QCOMPARE(r.icon, QRect(26, 7, 32, 32));
    // Left is 26 + 32 + 5 = 63. The icon ends at 7 + 32 = 39, so a title of 16 has to start at 23,
    // and 163 of the 200 are left for its width.
    QCOMPARE(r.title, QRect(63, 23, 163, 16));
    QCOMPARE(r.message.top(), 44);
    QVERIFY(!r.titleIsApplicationName);

    in.iconShown = false;
    const FormLayout::Result plain = FormLayout::layout(in);
    QCOMPARE(plain.title, QRect(26, 7, 200, 16));
    // Without the icon the message follows the title: 7 + 16 + 5 = 28, instead of 7 + 32 + 5 = 44
    // with it.
    QCOMPARE(plain.message.top(), 28);
}

// The title is left empty in both halves of this test. Beside an icon the application name takes
// its place; without an icon an empty title is not shown at all, so the name is not used either.
void tst_FormLayout::emptyTitleBesideIconIsTheApplicationName()
{
    FormLayout::Input in = messageOnly();
    in.iconShown = true;
    in.iconSize = QSize(32, 32);
    QVERIFY(FormLayout::layout(in).titleIsApplicationName);
    QVERIFY(FormLayout::layout(in).titleShown);
    in.iconShown = false;
    QVERIFY(!FormLayout::layout(in).titleShown);
    QVERIFY(!FormLayout::layout(in).titleIsApplicationName);
}

void tst_FormLayout::cappedToTheRoom_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("options");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("scrolls");
    // Title, message, n options, separator, one button: h + 12 + m + 5 + 5 + n o - 3 + 6 + b + 5 + 18.
    QTest::newRow("fits: as written") << 200 << 10 << QSize(800, 800) << QSize(255, 322) << false;
    QTest::newRow("exactly the room's height") << 200 << 10 << QSize(800, 322) << QSize(255, 322) << false;
    // The window takes the full height of the room, and only the part that scrolls gives way.
    QTest::newRow("one pixel taller: it scrolls") << 200 << 10 << QSize(800, 321) << QSize(255, 321) << true;
    QTest::newRow("1000 options") << 200 << 1000 << QSize(800, 600) << QSize(255, 600) << true;
    // A window for W = 1000 would be 1055 wide. It gets the 800 of the room, which leaves 745 for
    // W; being too wide does not make a form scroll.
    QTest::newRow("wider than the room: narrowed") << 1000 << 10 << QSize(800, 800) << QSize(800, 322) << false;
}

// A form too tall for the screen's room keeps its title above and its
// separator and buttons below; from the message to the last option the
// content scrolls, in a column narrowed by the scroller's bar.
void tst_FormLayout::cappedToTheRoom()
{
    QFETCH(int, width);
    QFETCH(int, options);
    QFETCH(QSize, room);
    QFETCH(QSize, window);
    QFETCH(bool, scrolls);
    constexpr int Bar = 16;
    FormLayout::Input in = messageOnly(26);
    in.W = width;
    in.titleEmpty = false;
    in.titleHeight = [](int) { return 16; };
    in.optionCount = options;
    QList<int> askedWidths;
    in.optionCaptionHeight = [&askedWidths](int, int w) { askedWidths.append(w); return Line; };
    in.sepLine = true;
    in.buttonCount = 1;
    in.available = room;
    in.scrollBarWidth = Bar;
    const FormLayout::Result r = FormLayout::layout(in);
    QCOMPARE(r.window, window);
    QCOMPARE(!r.scroller.isEmpty(), scrolls);
    // The buttons stay at the bottom whether or not the form scrolls: 22 for the button, 5 below
    // it and the margin of 18 end exactly at the window's edge.
    QCOMPARE(r.buttons.first().y() + 22 + 5 + 18, r.window.height());
    if (!scrolls)
        return;
    // The title stays above the scroller, at the place where the message would start without one.
    QCOMPARE(r.scroller.top(), 16 + 12);
    // The scroller ends where the separator begins, with no pixel shared and none left over.
    QCOMPARE(r.scroller.bottom() + 1, r.separatorY);
    QCOMPARE(r.scroller.width(), r.W);
    // Captions lose the width of the bar as well: 200 - 16 - 12 - 7 = 165 instead of 181. Only the
    // last question counts, as it has to be for the width that is used in the end.
    QCOMPARE(askedWidths.last(), r.W - Bar - 12 - 7);
    // What scrolls is placed relative to the scrolled content, not to the window, so the message
    // starts at 0, 0.
    QCOMPARE(r.message.topLeft(), QPoint(0, 0));
    QVERIFY(r.captions.last().bottom() < r.scrolledHeight);
    // right() is the last pixel column inside, so this keeps the captions clear of the bar even by
    // their last pixel.
    QVERIFY(r.captions.last().right() < r.scroller.width() - Bar);
}

void tst_FormLayout::picturesFitTheRoom_data()
{
    QTest::addColumn<QSize>("icon");          // invalid: no icon
    QTest::addColumn<QSize>("bullet");        // strip width x face height
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("drawnIcon");
    // Size of the whole strip of four faces, while the "bullet" column gives the height of one
    // face.
    QTest::addColumn<QSize>("drawnBulletStrip"); // invalid: drawn as it is
    QTest::addColumn<QSize>("drawnStrip");       // invalid: drawn as it is
    QTest::addColumn<QSize>("window");
    // In an 800 x 600 room: a message and one option of a line, one button; a column
    // of 200 (at most 745), half the room 300, a third 200.
    QTest::newRow("ordinary pictures: as written")
        << QSize() << QSize(12, 12) << QSize(67, 66) << QSize() << QSize() << QSize() << QSize(255, 93);
    // Half the column: 100 wide, 100 rows of four faces of 25.
    QTest::newRow("bullet wider than the column")
        << QSize() << QSize(4096, 1024) << QSize(67, 66) << QSize() << QSize(100, 100) << QSize() << QSize(255, 105);
    // Faces of half the room, 300; 12 * 1200 / 4000 = 3 wide.
    QTest::newRow("bullet taller than half the room")
        << QSize() << QSize(12, 1000) << QSize(67, 66) << QSize() << QSize(3, 1200) << QSize() << QSize(255, 380);
    // 745 wide, 744 rows: faces of 248.
    QTest::newRow("strip wider than the room")
        << QSize() << QSize(12, 12) << QSize(4096, 4096) << QSize() << QSize() << QSize(745, 744) << QSize(800, 319);
    // Without what scrolls 4062 high, 3662 over two thirds of the room: 338 rows, 3 wide.
    QTest::newRow("icon taller than the room")
        << QSize(40, 4000) << QSize(12, 12) << QSize(67, 66) << QSize(3, 338) << QSize() << QSize() << QSize(255, 436);
}

// Pictures too big for the screen's room are drawn scaled down, keeping their
// aspect ratio: the form fits the room and its captions stay inside it.
void tst_FormLayout::picturesFitTheRoom()
{
    QFETCH(QSize, icon);
    QFETCH(QSize, bullet);
    QFETCH(QSize, strip);
    QFETCH(QSize, drawnIcon);
    QFETCH(QSize, drawnBulletStrip);
    QFETCH(QSize, drawnStrip);
    QFETCH(QSize, window);
    FormLayout::Input in = messageOnly();
    // A default QSize is invalid, so the rows without an icon switch it off here.
    in.iconShown = icon.isValid();
    in.iconSize = icon;
    in.optionCount = 1;
    in.bullet = bullet;
    in.optionCaptionHeight = [](int, int) { return Line; };
    in.buttonCount = 1;
    in.stripWidth = strip.width();
    // The button strip holds three faces one above the other: 66 / 3 = 22. The row with the wide
    // strip scales to 744 and not 745 rows, so that three faces divide it evenly.
    in.buttonHeight = strip.height() / 3.0;
    in.available = QSize(800, 600);
    in.scrollBarWidth = 16;
    const FormLayout::Result r = FormLayout::layout(in);
    // The plain row gives 7 + 13 + 5 + 5 + 21 - 3 + 22 + 5 + 18 = 93. A bullet face of 25 makes
    // the option's step 33 and the window 105; one of 300 makes it 308 and 380.
    QCOMPARE(r.window, window);
    QCOMPARE(r.bulletStrip, drawnBulletStrip);
    QCOMPARE(r.strip, drawnStrip);
    // Set as soon as one of the three pictures was scaled, and not set for the ordinary row.
    QCOMPARE(r.pictureFitted, drawnBulletStrip.isValid() || drawnStrip.isValid() || drawnIcon.isValid());
    // Two thirds of 600 are 400. The icon has to lose the 4062 - 400 = 3662 pixels that are too
    // many, which leaves 338, and 40 * 338 / 4000 = 3.38 gives a width of 3.
    if (in.iconShown)
        QCOMPARE(r.icon, QRect(QPoint(26, 7), drawnIcon));
    const QSize face = drawnBulletStrip.isValid() ? QSize(drawnBulletStrip.width(), drawnBulletStrip.height() / 4) : bullet;
    // Option rows use the size of one scaled face, not of the strip: 100 x 100 becomes 100 x 25.
    QCOMPARE(r.bullets.first().size(), face);
    QCOMPARE(r.captions.first().left(), 26 + face.width() + 7);
    // The caption ends at the edge of the column. The 1 is there because right() is the last
    // column inside the rectangle.
    QCOMPARE(r.captions.first().right(), 26 + r.W - 1);
    // Scaling alone is enough in these rows: the tallest window is 436 of the 600 available, so
    // nothing needs to scroll.
    QVERIFY(r.scroller.isEmpty());
}

// Runs without an application object, which is possible because the layout only computes with
// sizes and uses no widgets or fonts.
QTEST_APPLESS_MAIN(tst_FormLayout)
#include "tst_formlayout.moc"
