// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/Error.h>
#include <Wisplet/PropertyBag.h>

#include "control/Globals_p.h"
#include "framework/BalloonWindow.h"
#include "framework/ColourKeyShape.h"
#include "framework/TimeOutTimer.h"
#include "host/Accessibility.h"
#include "resources/Resources.h"
#include "windows/SuggestPlacement.h"
#include "windows/TransparentCtl.h"
#include "windows/frmSuggest.h"
#include "windows/frmTipBalloon.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QTimer>

using namespace Wisplet;
using WispletTest::MessageRecorder;
using WispletTest::WhenVisible;

namespace {
const QString BulbWindow = QStringLiteral("frmSuggest");
const QString MessageWindow = QStringLiteral("frmBalloon");
const QColor Blue(0, 0, 255);
// The same colour as Blue above, in the byte order MaskColor takes. The two have to agree, or the
// shapes the control makes could not equal bulbShape().
constexpr std::uint32_t MaskBlue = 0x00FF0000;   // 0x00BBGGRR
constexpr std::uint32_t White = 0x00FFFFFF;

// The ways a bulb goes away without a click. The data rows carry them as int, and
// otherEndsAreSilent() casts them back.
enum SilentEnd { TimeOutEnd, HideEnd, TipEnd, MessageEnd, TeardownEnd };
enum Source { ManualPosition, ControlCharacter, ServerCharacter };

// Looks in the shared window table, not among visible windows, so it also finds a bulb that was
// made but is hidden. Null when there is none; the cast relies on this key holding a frmSuggest.
frmSuggest *bulbWindow()
{
    return static_cast<frmSuggest *>(basGlobales.windows.find(wpSuggestVisible));
}

// A press where the platform would deliver it: to the child under the point,
// whose mask decides (QTest hands a widget's events to that widget itself).
void pressAt(QWidget *window, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // childAt() skips a child whose mask leaves the point out, so a press on a cut-out pixel goes
    // to the window itself and not to the picture.
    QWidget *target = window->childAt(at);
    if (!target)
        target = window;
    // The point is given in the window's coordinates, while mousePress() wants those of the widget
    // that gets it.
    QTest::mousePress(target, button, Qt::NoModifier, target->mapFrom(window, at));
}

// The middle of the glass: an opaque pixel of the built-in bulb.
const QPoint Glass(9, 8);

// The expected shape, worked out straight from the bitmap with blue cut out, without going through
// a control or window.
QRegion bulbShape()
{
    return ColourKeyShape::region(Resources::bitmapImage(103), Blue);
}

// A character whose place the test writes directly into the fields. Once gone is set, every read
// throws, as with a character that was unloaded while its bulb is up.
class FixedCharacter : public IAgentCtlCharacter
{
public:
    FixedCharacter(int left, int top, int width)
        : left(std::int16_t(left)), top(std::int16_t(top)), width(std::int16_t(width))
    {
    }
    std::int16_t Left() const override { check(); return left; }
    std::int16_t Top() const override { check(); return top; }
    std::int16_t Width() const override { check(); return width; }
    std::int16_t left, top, width;
    bool gone = false;

private:
    // Called first in each getter, so no stale coordinate gets out. The exception is a plain
    // std::runtime_error; the tests with a lost character expect it to be reported as error 91.
    void check() const
    {
        if (gone)
            throw std::runtime_error("the character went away");
    }
};

// Gives a position and no width. It stands where init() puts the manual position, so both must
// lead to the same bulb position.
class FixedServerCharacter : public IAgentCharacter
{
public:
    void GetPosition(std::int32_t &left, std::int32_t &top) const override
    {
        left = 500;
        top = 400;
    }
};

// A window that holds a TransparentCtl, as the bulb window does.
struct Container {
    // The window starts larger than the bulb, at 100 x 80, so a test can tell whether the control
    // resized it. The window owns the control as its child and deletes it.
    Container()
    {
        window.resize(100, 80);
        control = new TransparentCtl(&window);
        control->resize(18, 27);
    }
    QWidget window;
    TransparentCtl *control;
};

QImage shownPixels(QWidget *window)
{
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    // Cleared first, so that a pixel the window does not paint reads as alpha 0.
    image.fill(Qt::transparent);
    // render() puts the top left corner of the painted region at the offset given. Passing the
    // mask's own corner keeps each pixel at its window coordinates, even when the shape does not
    // begin at (0, 0).
    window->render(&image, window->mask().boundingRect().topLeft());
    return image;
}

QString artifactDir()
{
    // A variable that is unset and one that is set but empty both lead to the artifacts folder
    // under the current directory.
    const QString dir = qEnvironmentVariable("WISPLET_ARTIFACT_DIR");
    return dir.isEmpty() ? QDir::currentPath() + QStringLiteral("/artifacts") : dir;
}
} // namespace

// The placement tests call pure functions, the TransparentCtl tests use a Container, and the rest
// open real bulbs through a Balloon. These last share basGlobales, so each must leave no balloon
// up; init() and cleanup() hold them to it.
class tst_Suggest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void bulbCappedToTheRoom_data();
    void bulbCappedToTheRoom();

    void transparentCtlShapesItsContainer();
    void transparentCtlWithoutPicture();
    void transparentCtlPointerLeavesTheShapeAlone();
    void transparentCtlPersistence();
    void transparentCtlRejectsABadBagWhole();
    void transparentCtlPassesTheMouseOn_data();
    void transparentCtlPassesTheMouseOn();

    void bulbStandsBesideTheCharacter_data();
    void bulbStandsBesideTheCharacter();
    void pressOnThePictureReportsOnce_data();
    void pressOnThePictureReportsOnce();
    void pressOnACutOutPixelDoesNothing();
    void otherEndsAreSilent_data();
    void otherEndsAreSilent();
    void handlerOpensTheNextBulb();
    void followsTheCharacter();
    void otherStylesDoNotFollow();
    void lostCharacterStopsTheFollowing();
    void failedFirstPlacementShowsAndStays();
    void failuresAreReported();
    void hidingABulbThatNeverOpenedKeepsTheMessagesCharacter();
    void ownPictureAndMaskColour();
    void accessibleToScreenReaders();
    void renderedBulb();
};

void tst_Suggest::initTestCase()
{
    QVERIFY(QDir().mkpath(artifactDir()));
    // The positions expected of real bulbs assume this screen, with its corner at (0, 0). A
    // failure here keeps the other tests from running, where they would fail for a reason harder
    // to see.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
}

void tst_Suggest::init()
{
    WispletTest::failOnStrayWarnings();
    // A bulb left over from the test before would change what the next request does, so that is
    // caught here first.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // The position set by hand, used when a request names no character. With the 18 x 27 bulb it
    // gives 500 + 64 - 9 = 555 and 400 - 27 = 373.
    basGlobales.gCharacterLeft = 500;
    basGlobales.gCharacterTop = 400;
    basGlobales.gCharacterWidth = 128;
}

void tst_Suggest::cleanup()
{
    WispletTest::verifyNothingLeft();
}

// The bulb's own placement, on a screen 1024 wide with the 18 x 27 bulb.
void tst_Suggest::placement_data()
{
    QTest::addColumn<QRect>("character");   // left, top, width (height unused)
    QTest::addColumn<int>("DX");
    QTest::addColumn<int>("DY");
    QTest::addColumn<QPoint>("bulb");
    // x = 500 + 128 / 2 - 18 / 2 = 555, y = 400 - 27 = 373.
    QTest::newRow("room above: centred, bottom just above the character") << QRect(500, 400, 128, 0) << 0 << 0 << QPoint(555, 373);
    // A bulb 27 high does not fit above a top of 20, so it goes to the character's right edge: 500
    // + 128 = 628.
    QTest::newRow("27 >= 20: level with the top, right of it") << QRect(500, 20, 128, 0) << 0 << 0 << QPoint(628, 20);
    // On the right it would end at 900 + 128 + 18 = 1046, past 1024, so it goes to 900 - 18 = 882.
    QTest::newRow("no room on the right: left of it") << QRect(900, 20, 128, 0) << 0 << 0 << QPoint(882, 20);
    // 878 + 128 + 18 = 1024: ending exactly at the screen's width still counts as room.
    QTest::newRow("exactly fits on the right") << QRect(878, 20, 128, 0) << 0 << 0 << QPoint(1006, 20);
    // Would end at 1025, so it goes left: 879 - 18 = 861.
    QTest::newRow("one pixel too far right") << QRect(879, 20, 128, 0) << 0 << 0 << QPoint(861, 20);
    QTest::newRow("above the screen: top 0, beside it") << QRect(500, -5, 128, 0) << 0 << 0 << QPoint(628, 0);
    QTest::newRow("27 < 28: above") << QRect(500, 28, 128, 0) << 0 << 0 << QPoint(555, 1);
    QTest::newRow("27 = 27: beside") << QRect(500, 27, 128, 0) << 0 << 0 << QPoint(628, 27);
    // The distance widens the gap above the character: 400 - 27 - 10 = 363.
    QTest::newRow("BalloonDistanceY 10") << QRect(500, 400, 128, 0) << 0 << 10 << QPoint(555, 363);
    QTest::newRow("BalloonDistanceX 10 beside") << QRect(500, 20, 128, 0) << 10 << 0 << QPoint(638, 20);
    // On the left the distance is taken off instead of added: 900 - 18 - 10 = 872.
    QTest::newRow("BalloonDistanceX 10 on the left") << QRect(900, 20, 128, 0) << 10 << 0 << QPoint(872, 20);
    // With no width the bulb is centred on the point itself: 300 - 9 = 291, 200 - 27 = 173.
    QTest::newRow("a bare point") << QRect(300, 200, 0, 0) << 0 << 0 << QPoint(291, 173);
    QTest::newRow("odd width: 500 + 32.5 - 9 halves to even") << QRect(500, 400, 65, 0) << 0 << 0 << QPoint(524, 373);
}

void tst_Suggest::placement()
{
    QFETCH(QRect, character);
    QFETCH(int, DX);
    QFETCH(int, DY);
    SuggestPlacement::Input in;
    in.CL = character.left();
    in.CT = character.top();
    in.CW = character.width();
    in.DX = DX;
    in.DY = DY;
    in.FW = 18;
    in.FH = 27;
    // This overload takes just the screen's width and counts from a corner at (0, 0).
    QTEST(SuggestPlacement::place(in, 1024), "bulb");
    // On a second screen the same numbers count from its corner.
    const QPoint origin(1024, 100);
    // Character and screen move by the same amount, so the bulb has to move by it too. This
    // catches a placement that compares against 0 or the bare width instead of the screen's own
    // edges.
    in.CL += origin.x();
    in.CT += origin.y();
    QFETCH(QPoint, bulb);
    QCOMPARE(SuggestPlacement::place(in, QRect(origin, QSize(1024, 768))), bulb + origin);
}

void tst_Suggest::bulbCappedToTheRoom_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("bulb");
    QTest::addColumn<QPoint>("at");
    // A 1024 x 768 room at (1024, 100); the character at (500, 400) in it, 128 wide.
    QTest::newRow("fits: as it is, placed as written") << QSize(18, 27) << QSize(18, 27) << QPoint(1579, 473);
    // Not capped: left of the character, where the written placement puts it.
    QTest::newRow("as big as the room: as it is, placed as written")
        << QSize(1024, 768) << QSize(1024, 768) << QPoint(500, 500);
    // Scaled by 1/4 to 1024 x 128. There is room above: 500 - 128 = 372. Centred, x would be 1524
    // + 64 - 512 = 1076 and the bulb would stick out on the right, so it is pushed back to 1024.
    QTest::newRow("wider: to the room's width") << QSize(4096, 512) << QSize(1024, 128) << QPoint(1024, 372);
    // The factor is 768 / 4000 = 0.192, so 100 becomes 19.2 and then 19. Too high to go above, it
    // stands on the right at 1524 + 128 = 1652, and its top is moved from 500 up to 100.
    QTest::newRow("taller: to the room's height") << QSize(100, 4000) << QSize(19, 768) << QPoint(1652, 100);
    // Neither above nor on the right is there room; on the left x would be 1524 - 768 = 756,
    // outside the room, so it is moved to 1024.
    QTest::newRow("both: the side that runs out first") << QSize(4096, 4096) << QSize(768, 768) << QPoint(1024, 100);
}

// A bulb picture bigger than the screen's room is scaled down to it, keeping
// its aspect ratio, and such a bulb is kept inside the room.
void tst_Suggest::bulbCappedToTheRoom()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, bulb);
    const QRect room(QPoint(1024, 100), QSize(1024, 768));
    QCOMPARE(SuggestPlacement::bulbSize(picture, room.size()), bulb);
    // A default QSize is not a valid size and stands for no limit: the picture keeps its size.
    QCOMPARE(SuggestPlacement::bulbSize(picture, QSize()), picture);
    SuggestPlacement::Input in;
    in.CL = room.left() + 500;
    in.CT = room.top() + 400;
    in.CW = 128;
    in.FW = bulb.width();
    in.FH = bulb.height();
    // Set just for a picture that was scaled down. One that fits is placed as written, even where
    // that leads out of the room, as in the row that ends at x = 500.
    in.keepOnScreen = bulb != picture;
    const QPoint at = SuggestPlacement::place(in, room);
    QTEST(at, "at");
    if (in.keepOnScreen)
        QVERIFY(room.contains(QRect(at, bulb)));
}

// The built-in bulb on mask blue: control and container 18 x 27, the
// container shaped like the 331 opaque pixels; a colour the picture lacks
// gives the whole rectangle, one it is made of gives nothing.
void tst_Suggest::transparentCtlShapesItsContainer()
{
    Container c;
    QSignalSpy changed(c.control, &TransparentCtl::propertyChanged);
    // Moved away from the corner on purpose, so that the geometry check below proves the control
    // went back to (0, 0).
    c.control->move(5, 5);
    c.control->setMaskColor(MaskBlue);
    c.control->setMaskPicture(Resources::bitmap(103));
    // One signal for each property set, in the order of the calls; the moving and resizing they
    // cause sends none.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("MaskColor"));
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("MaskPicture"));
    QCOMPARE(c.control->geometry(), QRect(0, 0, 18, 27));
    QCOMPARE(c.window.size(), QSize(18, 27));
    QCOMPARE(c.control->hRgn(), bulbShape());
    QCOMPARE(c.window.mask(), bulbShape());
    QCOMPARE(c.control->mask(), bulbShape());
    // A copy each time: changing one leaves the control's shape as it was.
    QRegion copy = c.control->hRgn();
    // The corner pixel is cut out of the bulb, so adding it really makes the copy differ from the
    // control's shape.
    copy += QRect(0, 0, 1, 1);
    QCOMPARE(c.control->hRgn(), bulbShape());

    c.control->setMaskColor(White);   // re-shapes at once
    QCOMPARE(c.window.mask(), QRegion(0, 0, 18, 27));

    QPixmap allBlue(20, 10);
    allBlue.fill(Blue);
    c.control->setMaskColor(MaskBlue);
    c.control->setMaskPicture(allBlue);
    QCOMPARE(c.window.size(), QSize(20, 10));
    QVERIFY(c.control->hRgn().isEmpty());
    // Nothing of the container is left to see or to press.
    QVERIFY(!c.window.mask().isEmpty());
    // An empty mask is what a widget without any mask has, so it could not hide the window. The
    // mask must therefore hold something, yet lie wholly outside the widget's rectangle.
    QVERIFY(c.window.mask().intersected(c.window.rect()).isEmpty());
    QVERIFY(c.control->mask().intersected(c.control->rect()).isEmpty());
}

void tst_Suggest::transparentCtlWithoutPicture()
{
    Container c;
    QCOMPARE(c.control->MaskColor(), TransparentCtl::DefaultMaskColor);
    QVERIFY(c.control->MaskPicture().isNull());
    // The region before any picture or Refresh(): a single pixel.
    QCOMPARE(c.control->hRgn(), QRegion(0, 0, 1, 1));
    // The control shapes its container even without a picture. The resulting mask is larger than
    // the 100 x 80 window, so it clips nothing, and the window keeps its size.
    c.control->Refresh();
    // 18 x 27 pixels, 270 x 405 twips, times 1440 / 2540: 153.07 and 229.6.
    QCOMPARE(c.window.mask(), QRegion(0, 0, 153, 230));
    QCOMPARE(c.window.size(), QSize(100, 80));
    // A picture dropped again: the container keeps the picture's size, unclipped.
    c.control->setMaskPicture(Resources::bitmap(103));
    c.control->setMaskPicture(QPixmap());
    QCOMPARE(c.window.size(), QSize(18, 27));
    QCOMPARE(c.window.mask(), QRegion(0, 0, 153, 230));
    // The control's own mask has to go along with the picture, or the old bulb shape would go on
    // clipping it.
    QVERIFY(c.control->mask().isEmpty());
}

void tst_Suggest::transparentCtlPointerLeavesTheShapeAlone()
{
    Container c;
    c.control->setMaskColor(MaskBlue);
    c.control->setMaskPicture(Resources::bitmap(103));
    c.window.resize(60, 60);   // Refresh would put it back to 18 x 27
    QSignalSpy changed(c.control, &TransparentCtl::propertyChanged);
    c.control->setMousePointer(2);
    // Pointer number 2 is the cross.
    QCOMPARE(c.control->cursor().shape(), Qt::CrossCursor);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    c.control->setMouseIcon(icon);
    // The icon is set first, so the custom pointer has a picture to show by the time it is chosen.
    c.control->setMousePointer(TransparentCtl::CustomPointer);
    QCOMPARE(c.control->cursor().shape(), Qt::BitmapCursor);
    c.control->setMousePointer(0);
    // Pointer 0 drops the control's own cursor instead of setting an arrow, so the parent's cursor
    // applies again.
    QVERIFY(!c.control->testAttribute(Qt::WA_SetCursor));
    // Still 60 x 60: none of the pointer changes went through Refresh().
    QCOMPARE(c.window.size(), QSize(60, 60));
    // Pointer, icon, pointer, pointer: each setter call reports once, so index 1 is the icon and
    // index 2 the custom pointer.
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("MouseIcon"));
    QCOMPARE(changed.at(2).at(0).toString(), QStringLiteral("MousePointer"));
}

// Defaults are not stored; what is stored comes back in a fresh control,
// read from the document, in the published order.
void tst_Suggest::transparentCtlPersistence()
{
    // Declared outside the block so that just the bytes outlive the first control; whatever the
    // fresh one shows must have come from them.
    QByteArray document;
    {
        Container c;
        PropertyBag bag;
        c.control->WriteProperties(bag);
        QCOMPARE(bag.keys(), QStringList());

        QPixmap icon(8, 8);
        icon.fill(Qt::green);
        c.control->setMaskColor(MaskBlue);
        c.control->setMaskPicture(Resources::bitmap(103));
        c.control->setMouseIcon(icon);
        c.control->setMousePointer(TransparentCtl::CustomPointer);
        // The same bag as above, which is still empty because the defaults wrote nothing.
        c.control->WriteProperties(bag);
        QCOMPARE(bag.keys(), (QStringList{QStringLiteral("MaskColor"), QStringLiteral("MaskPicture"),
                                          QStringLiteral("MouseIcon"), QStringLiteral("MousePointer")}));
        document = bag.toJson();
    }
    Container fresh;
    QSignalSpy changed(fresh.control, &TransparentCtl::propertyChanged);
    fresh.control->ReadProperties(PropertyBag::fromJson(document));
    QCOMPARE(fresh.control->MaskColor(), MaskBlue);
    QCOMPARE(fresh.control->MaskPicture().toImage(), Resources::bitmap(103).toImage());
    QCOMPARE(fresh.control->MouseIcon().size(), QSize(8, 8));
    QCOMPARE(fresh.control->MousePointer(), TransparentCtl::CustomPointer);
    QCOMPARE(fresh.control->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(fresh.window.mask(), bulbShape());
    // Through the setters, except MousePointer, which is stored quietly.
    QStringList keys;
    for (const QList<QVariant> &args : changed)
        keys.append(args.at(0).toString());
    QCOMPARE(keys, (QStringList{QStringLiteral("MaskColor"), QStringLiteral("MaskPicture"), QStringLiteral("MouseIcon")}));

    // A missing key loads as its default; the default colour is stored as its bit pattern.
    Container empty;
    // A colour other than the default, so that loading from an empty bag has something to reset.
    empty.control->setMaskColor(MaskBlue);
    empty.control->ReadProperties(PropertyBag());
    QCOMPARE(empty.control->MaskColor(), TransparentCtl::DefaultMaskColor);
    PropertyBag colour;
    // 0x80000012 is too large for a positive 32-bit signed number and is stored as a negative one.
    // Read back as unsigned it must give the same bits.
    colour.WriteProperty(QStringLiteral("MaskColor"), std::int32_t(0x80000012));
    empty.control->ReadProperties(colour);
    QCOMPARE(empty.control->MaskColor(), std::uint32_t(0x80000012));
}

void tst_Suggest::transparentCtlRejectsABadBagWhole()
{
    Container c;
    c.control->setMaskColor(MaskBlue);
    PropertyBag bag;
    // A valid colour next to a pointer of the wrong type. MaskColor comes before MousePointer in
    // the stored order, so reading and applying one property at a time would already have turned
    // the control white.
    bag.WriteProperty(QStringLiteral("MaskColor"), std::int32_t(White));
    bag.WriteProperty(QStringLiteral("MousePointer"), QStringLiteral("a string"));
    QVERIFY_THROWS_EXCEPTION(Error, c.control->ReadProperties(bag));
    // Still blue: the values are checked before any of them is applied.
    QCOMPARE(c.control->MaskColor(), MaskBlue);
}

void tst_Suggest::transparentCtlPassesTheMouseOn_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("buttonCode");
    QTest::addColumn<int>("shiftCode");
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << 1 << 0;
    QTest::newRow("right with Shift") << int(Qt::RightButton) << int(Qt::ShiftModifier) << 2 << 1;
    // Button codes are 1, 2 and 4 for left, right and middle. Shift counts 1, Ctrl 2 and Alt 4, so
    // Ctrl with Alt is 2 + 4 = 6.
    QTest::newRow("middle with Ctrl and Alt") << int(Qt::MiddleButton) << int(Qt::ControlModifier | Qt::AltModifier) << 4 << 6;
}

void tst_Suggest::transparentCtlPassesTheMouseOn()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, buttonCode);
    QFETCH(int, shiftCode);
    Container c;
    c.control->setMaskColor(MaskBlue);
    c.control->setMaskPicture(Resources::bitmap(103));
    c.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.window));
    QSignalSpy downs(c.control, &TransparentCtl::MouseDown);
    QSignalSpy ups(c.control, &TransparentCtl::MouseUp);
    QSignalSpy moves(c.control, &TransparentCtl::MouseMove);
    QSignalSpy doubles(c.control, &TransparentCtl::DblClick);
    const QPoint at(9, 13);
    // Goes to a nearby point first, so that the next call is a real movement even if the pointer
    // already stood at the target.
    QTest::mouseMove(c.control, at - QPoint(5, 1));
    QTest::mouseMove(c.control, at);
    QTest::mousePress(c.control, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
    QTest::mouseRelease(c.control, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs.at(0).at(0).value<std::int16_t>(), std::int16_t(buttonCode));
    QCOMPARE(downs.at(0).at(1).value<std::int16_t>(), std::int16_t(shiftCode));
    QCOMPARE(downs.at(0).at(2).toFloat(), 9.0f);
    QCOMPARE(downs.at(0).at(3).toFloat(), 13.0f);
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.at(0).at(0).value<std::int16_t>(), std::int16_t(buttonCode));
    // The number of move events is not fixed, so one is enough.
    QVERIFY(moves.size() >= 1);
    // Built by hand because QTest::mouseDClick() also sends presses and releases, which would
    // spoil the count of MouseDown below.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), c.control->mapToGlobal(QPointF(at)), Qt::MouseButton(button),
                    Qt::MouseButton(button), Qt::NoModifier);
    QApplication::sendEvent(c.control, &dbl);
    QCOMPARE(doubles.size(), 1);
    QCOMPARE(downs.size(), 1);   // the double click is no further MouseDown
}

void tst_Suggest::bulbStandsBesideTheCharacter_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("position set by hand") << int(ManualPosition) << QPoint(555, 373);
    // The control character's own width counts: 500 + 100 / 2 - 9 = 541, where the manual position
    // with its width of 128 gives 555.
    QTest::newRow("control character 100 wide") << int(ControlCharacter) << QPoint(541, 373);
    // A server character counts as 128 wide, whatever it is.
    QTest::newRow("server character") << int(ServerCharacter) << QPoint(555, 373);
}

void tst_Suggest::bulbStandsBesideTheCharacter()
{
    QFETCH(int, source);
    Balloon balloon;
    std::shared_ptr<IAgentCtlCharacter> character;
    std::shared_ptr<IAgentCharacter> server;
    if (source == ControlCharacter)
        character = std::make_shared<FixedCharacter>(500, 400, 100);
    if (source == ServerCharacter)
        server = std::make_shared<FixedServerCharacter>();
    // At most one of the two is set. When both are null, the position init() stored is used.
    balloon.Suggest(7, 0, character, server);
    frmSuggest *bulb = bulbWindow();
    QVERIFY(bulb && bulb->isVisible());
    QCOMPARE(bulb->objectName(), QStringLiteral("frmSuggest"));
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpSuggestVisible));
    QCOMPARE(basGlobales.gAgent, character);
    QCOMPARE(basGlobales.gAgentSvr, server);
    QCOMPARE(bulb->pIDSuggest, std::int16_t(7));
    QTEST(bulb->pos(), "position");
    // What the window records, and what accessibility reports, is where it stands.
    QTEST(bulb->geometry().topLeft(), "position");
    // The native window is checked as well as the widget, as the two could disagree after a move
    // made while the window was being shown.
    QTEST(bulb->windowHandle()->geometry().topLeft(), "position");
    QCOMPARE(bulb->size(), QSize(18, 27));
    QCOMPARE(bulb->mask(), bulbShape());
    QCOMPARE(bulb->tntTransparent()->geometry(), QRect(0, 0, 18, 27));
    // This and the two flags below keep the bulb above the host's windows without taking the
    // keyboard focus from them.
    QVERIFY(bulb->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(bulb->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(bulb->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // The character's corner, not the bulb's: following compares against this to tell whether the
    // character moved.
    QCOMPARE(bulb->lastSeenPosition(), QPoint(500, 400));
    balloon.HideSuggest();
    // Closing the bulb lets go of the character it was opened for.
    QVERIFY(!basGlobales.gAgent && !basGlobales.gAgentSvr);
}

void tst_Suggest::pressOnThePictureReportsOnce_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

// The bulb is closed, its characters dropped and the state free before the
// host hears of the click.
void tst_Suggest::pressOnThePictureReportsOnce()
{
    QFETCH(int, button);
    Balloon balloon;
    QSignalSpy clicks(&balloon, &Balloon::OnSuggestClick);
    QSignalSpy notices(&balloon, &Balloon::closedWithoutAnswer);
    // These start with the values that would fail, so a handler that never ran cannot pass the
    // checks below.
    bool bulbVisibleInHandler = true;
    bool charactersInHandler = true;
    std::int32_t stateInHandler = -99;
    connect(&balloon, &Balloon::OnSuggestClick, this, [&] {
        bulbVisibleInHandler = WispletTest::visibleTopLevel(BulbWindow) != nullptr;
        charactersInHandler = basGlobales.gAgent || basGlobales.gAgentSvr;
        stateInHandler = basGlobales.gVisibleBalloon;
    });
    balloon.Suggest(12, 0, std::make_shared<FixedCharacter>(500, 400, 128));
    // A QPointer, because the press closes the bulb and the window may be deleted at any point
    // after it.
    QPointer<frmSuggest> bulb = bulbWindow();
    QVERIFY(bulb);
    pressAt(bulb, Glass, Qt::MouseButton(button));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).value<std::int16_t>(), std::int16_t(12));
    QVERIFY(!bulbVisibleInHandler);
    QVERIFY(!charactersInHandler);
    QCOMPARE(stateInHandler, std::int32_t(wpNoneVisible));
    // If the window object still exists, a second press on it must not report again.
    if (bulb)
        pressAt(bulb, Glass);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(notices.size(), 0);   // answered
    // The deletion may wait for the event loop, so it is awaited rather than expected at once.
    QTRY_VERIFY(!bulb);
}

// The corners of the bulb are cut out: a press there is not the picture's.
// (On screen it reaches the window below; the on-screen suite checks that.)
void tst_Suggest::pressOnACutOutPixelDoesNothing()
{
    Balloon balloon;
    QSignalSpy clicks(&balloon, &Balloon::OnSuggestClick);
    balloon.Suggest(1);
    frmSuggest *bulb = bulbWindow();
    // The counterpart to the loop below: on an opaque pixel the picture is the child found.
    QCOMPARE(bulb->childAt(Glass), bulb->tntTransparent());
    // The four corners of the 18 x 27 bulb, and one more cut-out pixel in its top row.
    for (const QPoint corner : {QPoint(0, 0), QPoint(17, 0), QPoint(0, 26), QPoint(17, 26), QPoint(4, 0)}) {
        QVERIFY(!bulb->mask().contains(corner));
        // With no child at that point, pressAt() hands the press to the window, which must not
        // take it for a click.
        QCOMPARE(bulb->childAt(corner), nullptr);
        pressAt(bulb, corner);
    }
    QCOMPARE(clicks.size(), 0);
    QVERIFY(bulb->isVisible());
    balloon.HideSuggest();
}

void tst_Suggest::otherEndsAreSilent_data()
{
    QTest::addColumn<int>("end");
    QTest::newRow("time-out") << int(TimeOutEnd);
    QTest::newRow("HideSuggest") << int(HideEnd);
    QTest::newRow("a tip") << int(TipEnd);
    QTest::newRow("a message balloon") << int(MessageEnd);
    QTest::newRow("teardown of the control that opened it") << int(TeardownEnd);
}

void tst_Suggest::otherEndsAreSilent()
{
    QFETCH(int, end);
    // Opened by one control and watched on another: the bulb is shared between them. Deleting the
    // opener is a way to end it in its own right, the teardown row.
    auto *doomed = new Balloon;
    Balloon balloon;   // created last: the events go here
    QSignalSpy clicks(&balloon, &Balloon::OnSuggestClick);
    QSignalSpy notices(&balloon, &Balloon::closedWithoutAnswer);
    // Just the time-out row asks for 200 ms; the other rows pass 0 and end the bulb themselves.
    doomed->Suggest(3, end == TimeOutEnd ? 200 : 0, std::make_shared<FixedCharacter>(500, 400, 128));
    QPointer<frmSuggest> bulb = bulbWindow();
    QVERIFY(bulb && bulb->isVisible());
    switch (SilentEnd(end)) {
    case TimeOutEnd: {
        QSignalSpy elapsed(bulb->timeOutTimer(), &TimeOutTimer::elapsed);
        QVERIFY(elapsed.wait());
        break;
    }
    case HideEnd:
        balloon.HideSuggest();
        break;
    case TipEnd:
        balloon.TipBalloon(QStringLiteral("instead"));
        QVERIFY(WispletTest::visibleTopLevel(QStringLiteral("frmTipBalloon")));
        break;
    case MessageEnd: {
        // The callback is set up before the message balloon is asked for and closes it again;
        // done() right after the call shows that it ran by then.
        WhenVisible answer(MessageWindow, [](QWidget *w) { w->close(); });
        balloon.MsgBalloon(QStringLiteral("instead"));
        QVERIFY(answer.done());
        break;
    }
    // Nothing to do here: the delete after the switch is what ends this row's bulb. In the other
    // rows the bulb is closed by then.
    case TeardownEnd:
        break;
    }
    delete doomed;
    // Either the window is deleted already, or it still exists but is closed.
    QVERIFY(!bulb || !bulb->isOpen());
    QCOMPARE(clicks.size(), 0);
    QVERIFY(!notices.isEmpty());
    // The first notice has to be the bulb's. Later ones are allowed, since the balloon that took
    // its place may report its own end.
    QCOMPARE(notices.at(0).at(0).value<std::int32_t>(), std::int32_t(wpSuggestVisible));
    // Closes the tip of the tip row, so that each row ends with no balloon up.
    balloon.HideTipBalloon();
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // The tip keeps the characters its own request stored; the others leave none.
    if (end != TipEnd)
        QVERIFY(!basGlobales.gAgent && !basGlobales.gAgentSvr);
}

void tst_Suggest::handlerOpensTheNextBulb()
{
    Balloon balloon;
    QList<std::int16_t> reported;
    connect(&balloon, &Balloon::OnSuggestClick, this, [&](std::int16_t id) {
        reported.append(id);
        // Asks for the next bulb while the click on the last one is still being reported. This
        // works because the state is free before the signal goes out, as
        // pressOnThePictureReportsOnce() checks.
        if (id < 3)
            balloon.Suggest(std::int16_t(id + 1));
    });
    balloon.Suggest(1);
    for (int id = 1; id <= 3; ++id) {
        QPointer<frmSuggest> bulb = bulbWindow();
        QVERIFY(bulb && bulb->isVisible());
        QCOMPARE(bulb->pIDSuggest, std::int16_t(id));
        // The handler runs within this press, so bulb id + 1 is up when the loop looks for it
        // again. The third press opens none.
        pressAt(bulb, Glass);
    }
    QCOMPARE(reported, (QList<std::int16_t>{1, 2, 3}));
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

// A character that stands still costs no placement; a moved one is followed
// at the next look.
void tst_Suggest::followsTheCharacter()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    const auto character = std::make_shared<FixedCharacter>(500, 400, 128);
    balloon.Suggest(1, 0, character);
    frmSuggest *bulb = bulbWindow();
    QVERIFY(bulb->positionTimer()->isActive());
    QCOMPARE(bulb->positionTimer()->interval(), BalloonWindow::PositionPollMs);
    // If a look at an unmoved character placed the bulb again, it would jump back from here.
    bulb->move(bulb->pos() + QPoint(3, 4));   // where nothing would put it
    const QPoint dropped = bulb->pos();
    QSignalSpy looks(bulb->positionTimer(), &QTimer::timeout);
    // Waits for two looks, so at least one whole look came after the move above; the limit allows
    // for the extra interval.
    QTRY_VERIFY_WITH_TIMEOUT(looks.size() >= 2, BalloonWindow::PositionPollMs + WispletTest::FollowNoticedWithinMs);
    QCOMPARE(bulb->pos(), dropped);
    // No event is handled between these two lines, so the timer cannot see the character with a
    // new left and an old top.
    character->left = 200;
    character->top = 20;
    QTRY_COMPARE_WITH_TIMEOUT(bulb->lastSeenPosition(), QPoint(200, 20), WispletTest::FollowNoticedWithinMs);
    // A top of 20 is less than the bulb's 27, so it stands at the right edge: 200 + 128 = 328.
    QCOMPARE(bulb->pos(), QPoint(328, 20));   // no room above: beside it
    // The host's own moves, in any style: off the screen and back.
    balloon.HideBalloonToMove();
    // Its own size up and to the left of (0, 0), so that not one pixel is on the screen.
    QCOMPARE(bulb->pos(), QPoint(-18, -27));
    character->left = 100;
    character->top = 300;
    balloon.MoveBalloonToCharacter();
    // 100 + 64 - 9 = 155 and 300 - 27 = 273.
    QCOMPARE(bulb->pos(), QPoint(155, 273));
    balloon.HideSuggest();
}

void tst_Suggest::otherStylesDoNotFollow()
{
    Balloon balloon;
    for (const std::int32_t style : {wpMoveManual, wpMoveHiding}) {
        // Set before the request, so the bulb comes up under the style being tested.
        balloon.setMoveStyle(style);
        balloon.Suggest(1);
        QVERIFY(!bulbWindow()->positionTimer()->isActive());
        balloon.HideSuggest();
    }
}

void tst_Suggest::lostCharacterStopsTheFollowing()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    QSignalSpy clicks(&balloon, &Balloon::OnSuggestClick);
    MessageRecorder messages;
    const auto character = std::make_shared<FixedCharacter>(500, 400, 128);
    balloon.Suggest(4, 0, character);
    frmSuggest *bulb = bulbWindow();
    const QPoint placed = bulb->pos();
    // The bulb was placed while the character could still be read, so it is a later look of the
    // timer that fails.
    character->gone = true;
    QTRY_VERIFY_WITH_TIMEOUT(!bulb->positionTimer()->isActive(), WispletTest::FollowNoticedWithinMs);
    // Exactly one message: the timer stops at the first failure and does not report it again at
    // each interval.
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("Error [ControlarPosicion()]: 91 Object variable or With block variable not set")});
    // Still up where it was, and still answers a press.
    QVERIFY(bulb->isVisible());
    QCOMPARE(bulb->pos(), placed);
    pressAt(bulb, Glass);
    QCOMPARE(clicks.size(), 1);
}

// A first placement that fails is reported; the bulb still comes up, and
// does not follow a character it cannot read.
void tst_Suggest::failedFirstPlacementShowsAndStays()
{
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    MessageRecorder messages;
    const auto character = std::make_shared<FixedCharacter>(500, 400, 128);
    // Gone before the request, so the very first placement fails. The message names MoveToAgent(),
    // where a failure while following names ControlarPosicion().
    character->gone = true;
    balloon.Suggest(4, 0, character);
    QCOMPARE(messages.texts,
             QStringList{QStringLiteral("Error [MoveToAgent()]: 91 Object variable or With block variable not set")});
    frmSuggest *bulb = bulbWindow();
    QVERIFY(bulb && bulb->isVisible());
    // Left running, the timer would report the same failure again at each look.
    QVERIFY(!bulb->positionTimer()->isActive());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpSuggestVisible));
    balloon.HideSuggest();
}

// A failure before the window opened leaves it for the next request; one
// while it opened (a picture beyond the screen's coordinates) leaves it hidden
// as the visible bulb: Suggest then does nothing until it is closed.
void tst_Suggest::failuresAreReported()
{
    Balloon balloon;
    const auto character = std::make_shared<FixedCharacter>(500, 400, 128);
    {
        MessageRecorder messages;
        // A negative time-out is refused with error 380, after the window was made and the
        // character stored but before anything is shown.
        balloon.Suggest(1, -5, character);
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Error [Suggest()]: 380 Invalid property value")});
    }
    QPointer<frmSuggest> kept = bulbWindow();
    QVERIFY(kept && !kept->isVisible());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    QCOMPARE(basGlobales.gAgent, std::shared_ptr<IAgentCtlCharacter>(character));
    balloon.Suggest(2);
    // The next request uses the window the failed one left behind and does not make a second.
    QCOMPARE(bulbWindow(), kept.data());
    QVERIFY(kept->isVisible());
    balloon.HideSuggest();

    const QPixmap tooWide(40000, 1);
    balloon.setSuggestPicture(tooWide);
    {
        MessageRecorder messages;
        // This time the opening itself fails: the window already counts as open and the state says
        // a bulb is visible, though nothing is on the screen.
        balloon.Suggest(3, 0, character);
        QCOMPARE(messages.texts, QStringList{QStringLiteral("Error [Suggest()]: 6 Overflow")});
    }
    // A good picture again, so that when the next request shows nothing, the picture cannot be the
    // reason.
    balloon.setSuggestPicture(Resources::bitmap(103));
    kept = bulbWindow();
    QVERIFY(kept && kept->isOpen() && !kept->isVisible());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpSuggestVisible));
    {
        MessageRecorder messages;
        // Returns without a message and without touching the hidden window, because the state
        // still says a bulb is up.
        balloon.Suggest(4);
        QCOMPARE(messages.texts, QStringList());
        QCOMPARE(bulbWindow(), kept.data());
        QVERIFY(!kept->isVisible());
    }
    // A tip closes the hidden bulb first, as it would a visible one.
    balloon.TipBalloon(QStringLiteral("after the failure"));
    QVERIFY(!kept || !kept->isOpen());
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpTipBalloonVisible));
    balloon.HideTipBalloon();
    // With the hidden bulb closed, requests work as usual again.
    balloon.Suggest(5);
    QVERIFY(bulbWindow() && bulbWindow()->isVisible());
    balloon.HideSuggest();
}

// HideSuggest closes a bulb that exists, even one whose request failed
// before it opened: the characters then stored are the message balloon's.
void tst_Suggest::hidingABulbThatNeverOpenedKeepsTheMessagesCharacter()
{
    Balloon balloon;
    {
        MessageRecorder messages;
        // Fails on the negative time-out and leaves a window that never opened, which the check
        // below confirms.
        balloon.Suggest(1, -1);
        QCOMPARE(messages.texts.size(), 1);
    }
    QVERIFY(bulbWindow());
    const auto character = std::make_shared<FixedCharacter>(300, 400, 128);
    std::shared_ptr<IAgentCtlCharacter> storedAfterHide;
    std::int32_t stateAfterHide = 0;
    WhenVisible answer(MessageWindow, [&](QWidget *w) {
        // Called while the message balloon is up, when the stored character and the state belong
        // to that balloon and not to the bulb.
        balloon.HideSuggest();
        // Only noted here and compared after the balloon has closed: a failing QCOMPARE in the
        // callback would leave just the callback.
        storedAfterHide = basGlobales.gAgent;
        stateAfterHide = basGlobales.gVisibleBalloon;
        w->close();
    });
    balloon.MsgBalloon(QStringLiteral("up"), wpOKOnly, QString(), character);
    QVERIFY(answer.done());
    // The unopened window is gone, so HideSuggest() did close it, yet character and state stayed
    // as they were.
    QVERIFY(!bulbWindow());
    QCOMPARE(storedAfterHide, std::shared_ptr<IAgentCtlCharacter>(character));
    QCOMPARE(stateAfterHide, std::int32_t(wpMsgBalloonVisible));
}

void tst_Suggest::ownPictureAndMaskColour()
{
    // A 30 x 20 picture on green with a red square: only the square is the bulb.
    QPixmap picture(30, 20);
    picture.fill(QColor(0, 255, 0));
    // The temporary painter ends with this statement, so the picture is finished before it is
    // handed over.
    QPainter(&picture).fillRect(QRect(5, 5, 10, 8), Qt::red);
    Balloon balloon;
    balloon.setSuggestPicture(picture);
    // Green sits in the middle byte, so this matches the picture's background.
    balloon.setMaskColor(0x0000FF00);
    balloon.Suggest(1);
    frmSuggest *bulb = bulbWindow();
    QCOMPARE(bulb->size(), QSize(30, 20));
    QCOMPARE(bulb->mask(), QRegion(5, 5, 10, 8));
    // Placed by the whole 30 x 20 picture, not by the red square: 500 + 64 - 15 = 549, 400 - 20 =
    // 380.
    QCOMPARE(bulb->pos(), QPoint(549, 380));
    balloon.HideSuggest();

    // An empty picture setting shows the built-in bulb.
    balloon.setSuggestPicture(QPixmap());
    balloon.setMaskColor(MaskBlue);
    balloon.Suggest(2);
    QCOMPARE(bulbWindow()->mask(), bulbShape());
    balloon.HideSuggest();
}

void tst_Suggest::accessibleToScreenReaders()
{
    QList<QPair<QObject *, QAccessible::Event>> posted;
    // Installed before the bulb is asked for, so no event is missed. The observer in place until
    // now is kept, to be put back at the end.
    const auto previous = Accessibility::setObserver([&posted](QObject *object, QAccessible::Event event) {
        posted.append({object, event});
    });
    Balloon balloon;
    QSignalSpy clicks(&balloon, &Balloon::OnSuggestClick);
    balloon.Suggest(6);
    QPointer<frmSuggest> bulb = bulbWindow();
    // Comparing the whole list shows that the alert comes exactly once and that no other event,
    // such as one for focus, goes with it.
    QCOMPARE(posted, (QList<QPair<QObject *, QAccessible::Event>>{{bulb.data(), QAccessible::Alert}}));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(bulb);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Notification);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Suggestion"));
    // The picture in it is the button.
    QCOMPARE(window->childCount(), 1);
    QAccessibleInterface *face = window->child(0);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Suggestion"));
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press action is the user's click.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).value<std::int16_t>(), std::int16_t(6));
    // The action closes the bulb as a mouse press does.
    QTRY_VERIFY(!bulb);
    // The observer writes to a list local to this test, so it must not stay installed once the
    // test returns.
    Accessibility::setObserver(previous);
}

// The bulb as the user sees it, left as a picture for review: the bitmap's
// own pixels inside the shape, nothing outside.
void tst_Suggest::renderedBulb()
{
    Balloon balloon;
    balloon.Suggest(1);
    frmSuggest *bulb = bulbWindow();
    QVERIFY(QTest::qWaitForWindowExposed(bulb));
    const QImage shown = shownPixels(bulb);
    const QString file = artifactDir() + QStringLiteral("/bulb.png");
    QVERIFY2(shown.save(file), qPrintable(file));
    // An enlarged copy of 144 x 216 pixels for looking at by eye; scaled() does not smooth by
    // default, so the pixels keep hard edges.
    shown.scaled(shown.size() * 8).save(artifactDir() + QStringLiteral("/bulb-x8.png"));
    const QImage bitmap = Resources::bitmapImage(103).convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = bulbShape();
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 18; ++x) {
            const QRgb pixel = shown.pixel(x, y);
            // Inside the shape the colour must equal the bitmap's; outside, the pixel must still
            // be as transparent as shownPixels() cleared it. A blue rim left from the mask colour
            // would fail here.
            if (shape.contains(QPoint(x, y)))
                QCOMPARE(QColor(pixel), QColor(bitmap.pixel(x, y)));
            else
                QCOMPARE(qAlpha(pixel), 0);
        }
    balloon.HideSuggest();
}

QTEST_MAIN(tst_Suggest)
#include "tst_suggest.moc"
