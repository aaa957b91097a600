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
    mutable int widthReads = 0;
};

class FixedServer : public IAgentCharacter
{
public:
    void GetPosition(std::int32_t &left, std::int32_t &top) const override { left = 700; top = 500; }
};

class ThrowingServer : public IAgentCharacter
{
public:
    void GetPosition(std::int32_t &, std::int32_t &) const override { throw 42; }
};
} // namespace

class tst_Host : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
};

void tst_Host::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Host::realMessageBoxShowsTextOnlyWithOk()
{
    QString text, title;
    int buttons = -1;
    QMessageBox::Icon icon = QMessageBox::Warning;
    WispletTest::WhenVisible answer(QStringLiteral("wispletMessageBox"), [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->buttons().size());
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
    QTest::addColumn<QRect>("expected");   // left, top, width (height unused)
    QTest::newRow("server wins, always 128 wide") << true << true << QRect(700, 500, 128, 0);
    QTest::newRow("server alone") << true << false << QRect(700, 500, 128, 0);
    QTest::newRow("control object") << false << true << QRect(10, 20, 30, 0);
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
    sources.manualLeft = 100;
    sources.manualTop = 200;
    const CharacterSource::Rect r = CharacterSource::read(sources);
    QCOMPARE(QRect(r.left, r.top, r.width, 0), expected);
}

void tst_Host::positionChecksSkipTheWidth()
{
    auto control = std::make_shared<FixedControl>();
    CharacterSource::read({nullptr, control}, false);
    QCOMPARE(control->widthReads, 0);
}

void tst_Host::anyFailureOfASourceIsAnError()
{
    try {
        CharacterSource::read({std::make_shared<ThrowingServer>(), nullptr});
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
    QVERIFY(QTest::qWaitForWindowExposed(&character));
    WidgetCharacter source(&character);
    QCOMPARE(source.Left(), std::int16_t(character.geometry().x()));
    QCOMPARE(source.Top(), std::int16_t(character.geometry().y()));
    QCOMPARE(source.Width(), std::int16_t(64));
    character.move(420, 260);
    QCOMPARE(source.Left(), std::int16_t(character.geometry().x()));

    auto *child = new QWidget(&character);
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
    character->hide();
    QVERIFY_THROWS_EXCEPTION(Error, source.Left());
    delete character;
    QVERIFY_THROWS_EXCEPTION(Error, source.Top());
    QVERIFY_THROWS_EXCEPTION(Error, source.Width());

    auto *window = new QWindow;
    WidgetCharacter windowSource(window);
    QVERIFY_THROWS_EXCEPTION(Error, windowSource.Left());   // never shown
    delete window;
    QVERIFY_THROWS_EXCEPTION(Error, windowSource.Left());
}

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
    QTest::newRow("second monitor, from its origin") << doubled << QRect(1480, 100, 96, 1) << QRect(1380, 50, 48, 1);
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
    QTEST(WindowSystem::fromNativePixels(native, screens), "logical");
}

#include "tst_host.moc"
