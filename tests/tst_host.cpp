// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Character.h>
#include <Wisplet/Error.h>

#include "host/CharacterSource.h"
#include "host/MessageBox.h"
#include "host/WindowSystem.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace Wisplet;

namespace {
class FixedControl : public IAgentCtlCharacter
{
public:
    std::int16_t Left() const override { return 10; }
    std::int16_t Top() const override { return 20; }
    std::int16_t Width() const override { ++widthReads; return 30; }
    // Counts calls, so a test can show that the width was not asked for. It is mutable because
    // Width() is const.
    mutable int widthReads = 0;
};

class FixedServer : public IAgentCharacter
{
public:
    // Only a position is given here; the width of 128 that characterPrecedence() expects with a
    // server comes from CharacterSource::read().
    void GetPosition(std::int32_t &left, std::int32_t &top) const override { left = 700; top = 500; }
};

class ThrowingServer : public IAgentCharacter
{
public:
    // Throws an int, which no handler for std::exception or Error would catch.
    void GetPosition(std::int32_t &, std::int32_t &) const override { throw 42; }
};
} // namespace

class tst_Host : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void realMessageBoxShowsTextOnlyWithOk();
    void characterPrecedence_data();
    void characterPrecedence();
    void positionChecksSkipTheWidth();
    void anyFailureOfASourceIsAnError();
    void widgetCharacterFollowsTheWidget();
    void destroyedOrHiddenCharacterThrows();
    void nativePixelsToLogical_data();
    void nativePixelsToLogical();
    void logicalToDevicePixels_data();
    void logicalToDevicePixels();
    void regionInDevicePixelsHasNoSeams_data();
    void regionInDevicePixelsHasNoSeams();
};

void tst_Host::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_Host::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Host::realMessageBoxShowsTextOnlyWithOk()
{
    QString text, title;
    // Neither -1 nor the Warning icon below is an expected value, so a box that was never
    // inspected cannot pass the comparisons.
    int buttons = -1;
    QMessageBox::Icon icon = QMessageBox::Warning;
    // Set up before show(), since the box is inspected and answered while that call is still
    // running.
    WispletTest::WhenVisible answer(QStringLiteral("wispletMessageBox"), [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // A failed check in here leaves only the lambda, not the test function.
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->buttons().size());
        // Clicked last, after the values are copied out: the click closes the box and lets show()
        // return.
        box->button(QMessageBox::Ok)->click();
    });
    MessageBox::show(QStringLiteral("Error [MsgBalloon()]: 6 Overflow"));
    QVERIFY(answer.done());
    QCOMPARE(text, QStringLiteral("Error [MsgBalloon()]: 6 Overflow"));
    QCOMPARE(title, QStringLiteral("Wisplet"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, 1);
}

void tst_Host::characterPrecedence_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("control");
    // A QRect serves as a plain carrier of three numbers, with 0 for the height on both sides of
    // the comparison.
    QTest::addColumn<QRect>("expected");   // left, top, width (height unused)
    // The control is present too, so 700, 500 rather than 10, 20 proves the order, and 128 rather
    // than 30 proves that the width is not taken from the control.
    QTest::newRow("server wins, always 128 wide") << true << true << QRect(700, 500, 128, 0);
    QTest::newRow("server alone") << true << false << QRect(700, 500, 128, 0);
    QTest::newRow("control object") << false << true << QRect(10, 20, 30, 0);
    // Without a source the stored position comes back with width 0.
    QTest::newRow("neither: the stored position") << false << false << QRect(100, 200, 0, 0);
}

void tst_Host::characterPrecedence()
{
    QFETCH(bool, server);
    QFETCH(bool, control);
    QFETCH(QRect, expected);
    CharacterSource::Sources sources;
    if (server)
        sources.server = std::make_shared<FixedServer>();
    if (control)
        sources.control = std::make_shared<FixedControl>();
    // Set in each row, so the rows with a source also show that it goes before the stored
    // position.
    sources.manualLeft = 100;
    sources.manualTop = 200;
    const CharacterSource::Rect r = CharacterSource::read(sources);
    QCOMPARE(QRect(r.left, r.top, r.width, 0), expected);
}

void tst_Host::positionChecksSkipTheWidth()
{
    auto control = std::make_shared<FixedControl>();
    // The braces fill server and control in that order. The false asks for the position alone, and
    // the test keeps its own pointer to the control to read the counter afterwards.
    CharacterSource::read({nullptr, control}, false);
    QCOMPARE(control->widthReads, 0);
}

void tst_Host::anyFailureOfASourceIsAnError()
{
    try {
        // The int thrown by the source must arrive as an Error; if it came through unchanged, the
        // handler below would not match it.
        CharacterSource::read({std::make_shared<ThrowingServer>(), nullptr});
        // Reached only when read() returns normally, which must not happen with a failing source.
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.number(), 91);
    }
}

void tst_Host::widgetCharacterFollowsTheWidget()
{
    QWidget character;
    character.setGeometry(300, 200, 64, 80);
    character.show();
    // A window manager may place the window elsewhere, so the position is read only once the
    // window is exposed, and is compared with geometry() rather than with 300, 200.
    QVERIFY(QTest::qWaitForWindowExposed(&character));
    WidgetCharacter source(&character);
    QCOMPARE(source.Left(), std::int16_t(character.geometry().x()));
    QCOMPARE(source.Top(), std::int16_t(character.geometry().y()));
    QCOMPARE(source.Width(), std::int16_t(64));
    character.move(420, 260);
    // The same source object is asked again after the move, so a position remembered from its
    // construction would fail here.
    QCOMPARE(source.Left(), std::int16_t(character.geometry().x()));

    auto *child = new QWidget(&character);
    // A child's geometry is relative to its parent: 5, 7 here, while a character's position is
    // expected in global coordinates.
    child->setGeometry(5, 7, 20, 20);
    child->show();
    WidgetCharacter childSource(child);
    QCOMPARE(QPoint(childSource.Left(), childSource.Top()), child->mapToGlobal(QPoint(0, 0)));
}

void tst_Host::destroyedOrHiddenCharacterThrows()
{
    auto *character = new QWidget;
    character->show();
    WidgetCharacter source(character);
    // Hiding is enough to make the source throw, although the widget still exists.
    character->hide();
    QVERIFY_THROWS_EXCEPTION(Error, source.Left());
    // The source outlives its widget from here on, so it must notice the deletion instead of
    // following a dangling pointer.
    delete character;
    QVERIFY_THROWS_EXCEPTION(Error, source.Top());
    QVERIFY_THROWS_EXCEPTION(Error, source.Width());

    auto *window = new QWindow;
    WidgetCharacter windowSource(window);
    QVERIFY_THROWS_EXCEPTION(Error, windowSource.Left());   // never shown
    delete window;
    QVERIFY_THROWS_EXCEPTION(Error, windowSource.Left());
}

// Expands to main(), which creates the application object and runs the test slots; the member
// functions defined below it still belong to the same class.
QTEST_MAIN(tst_Host)
void tst_Host::nativePixelsToLogical_data()
{
    using WindowSystem::ScreenScale;
    QTest::addColumn<QList<ScreenScale>>("screens");
    QTest::addColumn<QRect>("native");
    QTest::addColumn<QRect>("logical");

    // Two 1280 x 800 monitors at scale 2: each keeps its origin, its extent halves.
    const QList<ScreenScale> doubled{{QRect(0, 0, 640, 400), 2.0}, {QRect(1280, 0, 640, 400), 2.0}};
    QTest::newRow("first monitor") << doubled << QRect(100, 60, 96, 1) << QRect(50, 30, 48, 1);
    // Only the distance from the monitor's origin is scaled: 1480 - 1280 = 200, halved to 100,
    // gives 1280 + 100 = 1380. Halving the whole coordinate would give 740. The height of 1 stays
    // 1 instead of vanishing.
    QTest::newRow("second monitor, from its origin") << doubled << QRect(1480, 100, 96, 1) << QRect(1380, 50, 48, 1);
    // A rectangle outside the listed screens has no scale to go by and comes back unchanged.
    QTest::newRow("on no monitor") << doubled << QRect(-50, -40, 96, 1) << QRect(-50, -40, 96, 1);
    QTest::newRow("scale 1") << QList<ScreenScale>{{QRect(0, 0, 1024, 768), 1.0}} << QRect(10, 20, 30, 1)
                             << QRect(10, 20, 30, 1);
    QTest::newRow("scale 1.5") << QList<ScreenScale>{{QRect(0, 0, 1024, 768), 1.5}} << QRect(300, 150, 90, 1)
                               << QRect(200, 100, 60, 1);
}

void tst_Host::nativePixelsToLogical()
{
    QFETCH(QList<WindowSystem::ScreenScale>, screens);
    QFETCH(QRect, native);
    // Compares the result with the column "logical" of the current row.
    QTEST(WindowSystem::fromNativePixels(native, screens), "logical");
}

void tst_Host::logicalToDevicePixels_data()
{
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("device");

    // A logical pixel covers one device pixel or two, by where its edges round
    // to (1 x 1.25 rounds to 1, yet the pixel at 1 covers two).
    QTest::newRow("x1") << QRect(1, 1, 1, 1) << 1.0 << QRect(1, 1, 1, 1);
    // The edges 1.25 and 2.5 round to 1 and 3, so the pixel is 2 wide. Its right-hand neighbour in
    // the next row starts at 3, exactly where this one ends.
    QTest::newRow("x1.25, edges at 1.25 and 2.5") << QRect(1, 1, 1, 1) << 1.25 << QRect(1, 1, 2, 2);
    QTest::newRow("x1.25, edges at 2.5 and 3.75") << QRect(2, 2, 1, 1) << 1.25 << QRect(3, 3, 1, 1);
    // Halves round up: 1.5 becomes 2, and the other edge is exactly 3, which leaves a width of 1.
    QTest::newRow("x1.5, edges at 1.5 and 3") << QRect(1, 1, 1, 1) << 1.5 << QRect(2, 2, 1, 1);
    QTest::newRow("x1.5, edges at 3 and 4.5") << QRect(2, 2, 1, 1) << 1.5 << QRect(3, 3, 2, 2);
    QTest::newRow("x1.75, edges at 1.75 and 3.5") << QRect(1, 1, 1, 1) << 1.75 << QRect(2, 2, 2, 2);
    QTest::newRow("x1.75, edges at 5.25 and 7") << QRect(3, 3, 1, 1) << 1.75 << QRect(5, 5, 2, 2);
    QTest::newRow("x2") << QRect(3, 1, 1, 1) << 2.0 << QRect(6, 2, 2, 2);
    // A whole window: its native size, as Qt sizes it.
    QTest::newRow("255 x 85 at x1.25") << QRect(0, 0, 255, 85) << 1.25 << QRect(0, 0, 319, 106);
    // 382.5 and 127.5 round up to 383 and 128.
    QTest::newRow("255 x 85 at x1.5") << QRect(0, 0, 255, 85) << 1.5 << QRect(0, 0, 383, 128);
    QTest::newRow("255 x 85 at x1.75") << QRect(0, 0, 255, 85) << 1.75 << QRect(0, 0, 446, 149);
    // Each edge is rounded, not the size: 2 x 1.75 = 3.5 would round to 4,
    // the edges at 1.75 and 5.25 round to 2 and 5.
    QTest::newRow("edges, not size, x1.75") << QRect(1, 0, 2, 1) << 1.75 << QRect(2, 0, 3, 2);
}

void tst_Host::logicalToDevicePixels()
{
    QFETCH(QRect, logical);
    QFETCH(qreal, ratio);
    QTEST(WindowSystem::toDevicePixels(logical, ratio), "device");
}

void tst_Host::regionInDevicePixelsHasNoSeams_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
        QTest::addRow("x%g", ratio) << ratio;
}

// A window's shape comes as many small rectangles. Cut a 255 x 85 area into
// one-pixel columns and rows: in device pixels the pieces must tile exactly
// the area, no gap and no overlap between neighbours, as sizes rounded on
// their own would leave.
void tst_Host::regionInDevicePixelsHasNoSeams()
{
    QFETCH(qreal, ratio);
    const QRect area(0, 0, 255, 85);
    // The area converted in one go is the measure for the pieces below.
    const QRect device = WindowSystem::toDevicePixels(area, ratio);
    QRegion columns;
    QRegion rows;
    qint64 columnPixels = 0;
    // QRect::right() is the last column inside, 254 here, hence the <= in these loops.
    for (int x = area.left(); x <= area.right(); ++x) {
        const QRect column = WindowSystem::toDevicePixels(QRect(x, area.top(), 1, area.height()), ratio);
        columns += column;
        // Summed separately because a region swallows overlaps: a pixel covered twice counts once
        // in the region but twice here.
        columnPixels += qint64(column.width()) * column.height();
    }
    for (int y = area.top(); y <= area.bottom(); ++y)
        rows += WindowSystem::toDevicePixels(QRect(area.left(), y, area.width(), 1), ratio);
    QCOMPARE(columnPixels, qint64(device.width()) * device.height());
    // The symmetric difference is empty only if both cover the same pixels, so a gap or a pixel
    // outside shows up. Together with the equal sum above, this rules out overlapping columns.
    QCOMPARE(columns ^ QRegion(device), QRegion());
    QCOMPARE(rows ^ QRegion(device), QRegion());
    QRegion pieces;
    for (int x = area.left(); x <= area.right(); x += 7)
        pieces += QRect(x, area.top(), 7, area.height()) & area;
    // This call takes a whole region instead of a single rectangle and must cover the same device
    // pixels.
    QCOMPARE(WindowSystem::toDevicePixels(pieces, ratio) ^ QRegion(device), QRegion());
}

#include "tst_host.moc"
