#include "windows/MessageLayout.h"

#include <QTest>

using namespace Wisplet;
using Results = QList<std::int16_t>;

class tst_MessageLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonSets_data();
    void buttonSets();
    void buttonRow_data();
    void buttonRow();
    void windowHeight_data();
    void windowHeight();
    void titleBesideIcon();
    void emptyTitleBesideIconIsTheApplicationName();
};

void tst_MessageLayout::buttonSets_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<Results>("results");
    QTest::addColumn<int>("icon");
    QTest::newRow("OK only") << 0 << Results{1} << 0;
    QTest::newRow("OK Cancel") << 1 << Results{1, 2} << 0;
    QTest::newRow("Abort Retry Ignore, critical") << 18 << Results{3, 4, 5} << 11;
    QTest::newRow("Yes No Cancel, question") << 35 << Results{6, 7, 2} << 12;
    QTest::newRow("Yes No, question") << 36 << Results{6, 7} << 12;
    QTest::newRow("Retry Cancel, exclamation") << 53 << Results{4, 2} << 13;
    QTest::newRow("information") << 64 << Results{1} << 14;
    QTest::newRow("custom Yes No") << 84 << Results{6, 7} << 80;
    QTest::newRow("6: off the grid") << 6 << Results{0} << 0;
    QTest::newRow("22: off the grid, no icon") << 22 << Results{0} << 0;
    QTest::newRow("100") << 100 << Results{0} << 0;
    QTest::newRow("86: past the custom row") << 86 << Results{0} << 0;
    QTest::newRow("negative") << -1 << Results{0} << 0;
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
    QTest::newRow("one button: 92.5 rounds to 92") << 0 << 200 << QList<int>{92} << 255;
    QTest::newRow("two buttons") << 1 << 200 << QList<int>{56, 128} << 255;
    QTest::newRow("three buttons raise the width to 211") << 2 << 211 << QList<int>{26, 98, 170} << 266;
}

void tst_MessageLayout::buttonRow()
{
    QFETCH(int, style);
    MessageLayout::Input in;
    in.W = 200;
    in.piButtons = std::int16_t(style);
    in.messageHeight = [](int) { return 13; };
    const MessageLayout::Result r = MessageLayout::layout(in);
    QTEST(r.W, "width");
    QCOMPARE(r.widthRaised, r.W != 200);
    QList<int> xs;
    for (const QPoint &p : r.buttons)
        xs.append(p.x());
    QTEST(xs, "xs");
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
    QTest::newRow("no icon, no title") << 0 << false << false << 7 + m + 5 + b + 5 + 18;
    QTest::newRow("input, no title") << 1 << true << false << 7 + m + 5 + t + 5 + b + 5 + 18;
    QTest::newRow("title, no icon") << 0 << false << true << h + 12 + m + 5 + b + 5 + 18;
    QTest::newRow("title, input") << 1 << true << true << h + 12 + m + 5 + t + 5 + b + 5 + 18;
    QTest::newRow("icon, whatever the title") << 16 << false << false << c + 12 + m + 5 + 6 + b + 5 + 18;
    QTest::newRow("icon and title") << 16 << false << true << c + 12 + m + 5 + 6 + b + 5 + 18;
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
    in.iconShown = MessageLayout::iconOf(in.piButtons) != 0;
    in.iconSize = QSize(32, 32);
    in.textBoxHeight = 21;
    in.titleHeight = [](int) { return 16; };
    in.messageHeight = [](int) { return 26; };
    const MessageLayout::Result r = MessageLayout::layout(in);
    QTEST(r.window.height(), "height");
    QCOMPARE(r.H, r.y - 27);
    QCOMPARE(r.window.height(), r.H + 45);
    QCOMPARE(r.separatorY >= 0, in.iconShown);
    if (!in.iconShown && !title)
        QCOMPARE(r.message.top(), 7);
}

void tst_MessageLayout::titleBesideIcon()
{
    // The title's bottom is level with the icon's; it starts 5 px right of it.
    MessageLayout::Input in;
    in.piButtons = 36;
    in.iconShown = true;
    in.iconSize = QSize(32, 32);
    in.titleEmpty = false;
    int askedWidth = -1;
    in.titleHeight = [&askedWidth](int width) { askedWidth = width; return 16; };
    in.messageHeight = [](int) { return 13; };
    const MessageLayout::Result r = MessageLayout::layout(in);
    QCOMPARE(askedWidth, 200 - 32 - 5);
    QCOMPARE(r.title, QRect(63, 23, 163, 16));
    QCOMPARE(r.icon, QRect(26, 7, 32, 32));
    QCOMPARE(r.message.top(), 44);
}

void tst_MessageLayout::emptyTitleBesideIconIsTheApplicationName()
{
    MessageLayout::Input in;
    in.piButtons = 35;
    in.iconShown = true;
    in.iconSize = QSize(32, 32);
    QVERIFY(MessageLayout::layout(in).titleIsApplicationName);
    QVERIFY(MessageLayout::layout(in).titleShown);
    in.piButtons = 3;
    in.iconShown = false;
    QVERIFY(!MessageLayout::layout(in).titleShown);
}

QTEST_APPLESS_MAIN(tst_MessageLayout)
#include "tst_messagelayout.moc"
