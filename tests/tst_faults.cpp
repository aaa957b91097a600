// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Faults a hostile or unlucky host brings about, each driven through the
// public API: the control or the character gone mid-wait, calls from inside
// the control's own events, a call after the application's quit, the host
// hiding or closing a balloon window itself, properties loaded while a
// balloon is up, and picture fetches overtaken by a later set or by the
// control's end. Each ends with every kind of balloon still working.

#include "BalloonWaits.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>
#include <Wisplet/PropertyBag.h>

#include "control/Globals_p.h"
#include "model/cclsButtons.h"
#include "model/cclsOptButtons.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace Wisplet;
using namespace WispletTest;

namespace {
const QString FormWindow = QStringLiteral("frmFormBalloon");
const QString TipWindow = QStringLiteral("frmTipBalloon");
const QString BulbWindow = QStringLiteral("frmSuggest");

void press(QWidget *target, QPoint at)
{
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
}

QByteArray pngOf(QColor colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
} // namespace

class tst_Faults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void controlDestroyedDuringTheWait_data() { addWaits(); }
    void controlDestroyedDuringTheWait();
    void characterGoneWhileFollowing_data();
    void characterGoneWhileFollowing();
    void failureReachesTheHostWithItsDetail_data() { addWaits(); }
    void failureReachesTheHostWithItsDetail();
    void hostHidesTheWindow_data() { addWaits(); }
    void hostHidesTheWindow();
    void hostClosesTheWindow_data() { addWaits(); }
    void hostClosesTheWindow();
    void callAfterQuit_data() { addWaits(); }
    void callAfterQuit();
    void everyMemberFromInsideTheEvents();
    void everyMemberFromInsideAWait();
    void readPropertiesWhileABalloonIsUp_data() { addWaits(); }
    void readPropertiesWhileABalloonIsUp();
    void laterSetOfAFetchedPictureWins_data();
    void laterSetOfAFetchedPictureWins();
    void fetchRunningWhenTheControlGoes();
};

void tst_Faults::init()
{
    failOnStrayWarnings();
}

void tst_Faults::cleanup()
{
    WispletTest::verifyNothingLeft();
}

// The host deletes the control from a timer while the call waits (or, for
// the balloons that do not wait, while they are up): the call ends with the
// neutral result, the window goes, and a new control shows every kind.
void tst_Faults::controlDestroyedDuringTheWait()
{
    QFETCH(Wait, wait);
    MessageRecorder boxes;
    QPointer<Balloon> balloon = new Balloon;
    QPointer<QWidget> window;
    const QString result = show(*balloon, wait, [&](QWidget *w) {
        window = w;
        if (returnsAtOnce(wait))
            QTimer::singleShot(0, balloon.data(), [&] { delete balloon; });
        else
            delete balloon;
    });
    QTRY_VERIFY(!balloon);
    QTRY_VERIFY(!window);
    if (wait == Wait::ModalMessage || wait == Wait::WaitingMessage)
        QCOMPARE(result, QStringLiteral("0"));
    else
        QVERIFY(result.isEmpty());
    QCOMPARE(boxes.texts, QStringList());
    Balloon next;
    verifyEveryKindWorks(next);
}

void tst_Faults::characterGoneWhileFollowing_data()
{
    QTest::addColumn<Wait>("wait");
    QTest::addColumn<bool>("widgetDeleted");   // else the source throws
    for (Wait wait : everyWait()) {
        QTest::addRow("%s widget deleted", nameOf(wait)) << wait << true;
        QTest::addRow("%s source throws", nameOf(wait)) << wait << false;
    }
}

// The character goes away while the balloon follows it: the balloon stays
// where it is, still answerable, and the next balloon of every kind works.
void tst_Faults::characterGoneWhileFollowing()
{
    QFETCH(Wait, wait);
    QFETCH(bool, widgetDeleted);
    MessageRecorder boxes;
    Balloon balloon;
    balloon.setMoveStyle(wpMoveFollowing);
    auto *host = new QWidget;
    host->setGeometry(300, 400, 128, 128);
    host->show();
    const auto character = std::make_shared<FailingCharacter>(std::make_shared<WidgetCharacter>(host));
    QPointer<QWidget> window;
    show(balloon, wait, [&](QWidget *w) {
        window = w;
        if (widgetDeleted)
            delete host;
        else
            character->throwing = true;
        // A read after the first placement fails: the follow timer noticed.
        QTRY_VERIFY_WITH_TIMEOUT(character->failures > 0, FollowNoticedWithinMs);
        QVERIFY(window && window->isVisible());
        answer(wait, window);
    }, character);
    QTRY_VERIFY(!window);
    if (!widgetDeleted)
        delete host;
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    verifyEveryKindWorks(balloon);
}

// Every kind reports a character it cannot read the same way: the box shows
// the text, and a host's failure handler gets that text and the reason.
void tst_Faults::failureReachesTheHostWithItsDetail()
{
    QFETCH(Wait, wait);
    const QString text = QStringLiteral("Error [MoveToAgent()]: 91 Object variable or With block variable not set");
    Balloon balloon;
    auto *host = new QWidget;
    const auto character = std::make_shared<WidgetCharacter>(host);
    delete host;

    QStringList reports;
    const Balloon::FailureHandler previous = Balloon::setFailureHandler(
        [&reports](const QString &message, const QString &detail) { reports << message << detail; });
    show(balloon, wait, [&](QWidget *window) { answer(wait, window); }, character);
    Balloon::setFailureHandler(previous);
    QCOMPARE(reports, (QStringList{text, QStringLiteral("the character window is gone or hidden; the balloon stays where it is "
                                                         "and no longer follows its character")}));

    MessageRecorder boxes;
    show(balloon, wait, [&](QWidget *window) { answer(wait, window); }, character);
    QCOMPARE(boxes.texts, QStringList{text});
}

// The host hides the balloon window itself: the call ends with the neutral
// result, as a balloon closed without an answer does, and is told as one.
void tst_Faults::hostHidesTheWindow()
{
    QFETCH(Wait, wait);
    Balloon balloon;
    QSignalSpy unanswered(&balloon, &Balloon::closedWithoutAnswer);
    QPointer<QWidget> window;
    const QString result = show(balloon, wait, [&](QWidget *w) {
        window = w;
        w->hide();
    });
    QTRY_VERIFY(!window);
    if (wait == Wait::ModalMessage || wait == Wait::WaitingMessage)
        QCOMPARE(result, QStringLiteral("0"));
    else
        QVERIFY(result.isEmpty());
    QCOMPARE(unanswered.size(), 1);
    verifyEveryKindWorks(balloon);
}

void tst_Faults::hostClosesTheWindow()
{
    QFETCH(Wait, wait);
    Balloon balloon;
    QSignalSpy unanswered(&balloon, &Balloon::closedWithoutAnswer);
    QPointer<QWidget> window;
    const QString result = show(balloon, wait, [&](QWidget *w) {
        window = w;
        w->close();
    });
    QTRY_VERIFY(!window);
    if (wait == Wait::ModalMessage || wait == Wait::WaitingMessage)
        QCOMPARE(result, QStringLiteral("0"));
    else
        QVERIFY(result.isEmpty());
    QCOMPARE(unanswered.size(), 1);
    verifyEveryKindWorks(balloon);
}

// A host that asks for a balloon once its application's loop is quitting: a
// wait cannot run any more, so the call ends at once with the neutral result
// and leaves nothing up; every balloon after the loop works again.
void tst_Faults::callAfterQuit()
{
    QFETCH(Wait, wait);
    Balloon balloon;
    QString result = QStringLiteral("not called");
    bool upAfterTheCall = false;
    QTimer::singleShot(0, &balloon, [&] {
        QCoreApplication::quit();
        balloon.setStyle(wait == Wait::ModalMessage || wait == Wait::ModalInput ? wpModal : wpNoFullModal);
        // Nothing answers: a wait that runs would hang here, caught by the suite's time-out.
        switch (wait) {
        case Wait::ModalMessage:
        case Wait::WaitingMessage:
            result = QString::number(balloon.MsgBalloon(QStringLiteral("After quit")));
            break;
        case Wait::ModalInput:
        case Wait::WaitingInput:
            result = balloon.InputBalloon(QStringLiteral("After quit"));
            break;
        case Wait::ModalForm:
        case Wait::ModelessForm:
            balloon.FormBalloon()->setMessage(QStringLiteral("After quit"));
            balloon.FormBalloon()->setShowStyle(wait == Wait::ModalForm ? wpModalForm : wpModeless);
            balloon.ShowFormBalloon();
            result.clear();
            break;
        case Wait::Tip:
            balloon.TipBalloon(QStringLiteral("After quit"));
            result.clear();
            break;
        case Wait::Bulb:
            balloon.Suggest();
            result.clear();
            break;
        }
        upAfterTheCall = visibleTopLevel(windowOf(wait)) != nullptr;
    });
    QCoreApplication::exec();
    if (wait == Wait::ModalMessage || wait == Wait::WaitingMessage)
        QCOMPARE(result, QStringLiteral("0"));
    else
        QVERIFY(result.isEmpty());
    // The balloons that do not wait stay up as they would in a running loop.
    QCOMPARE(upAfterTheCall, returnsAtOnce(wait));
    balloon.HideTipBalloon();
    balloon.HideSuggest();
    balloon.FormBalloon()->Hide();
    QTRY_COMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    verifyEveryKindWorks(balloon);
}

namespace {
// Every public member of the control, called as a careless host would. The
// calls that show a balloon are answered by \a answerer.
void callEveryMember(Balloon &balloon)
{
    const auto character = std::make_shared<WidgetCharacter>(static_cast<QWidget *>(&balloon));
    balloon.SetCharacterPosition(300, 400, 128);
    balloon.SetManualPosition(300, 400);
    balloon.HideBalloonToMove();
    balloon.MoveBalloonToCharacter();
    balloon.MsgBalloon(QStringLiteral("Nested message"));
    balloon.InputBalloon(QStringLiteral("Nested input"));
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("Nested form"));
    form->Buttons()->Add(QStringLiteral("Go"));
    balloon.ShowFormBalloon();
    balloon.TipBalloon(QStringLiteral("Nested tip"));
    balloon.HideTipBalloon();
    balloon.Suggest();
    balloon.HideSuggest();
    balloon.About();
    PropertyBag bag;
    balloon.WriteProperties(bag);
    balloon.ReadProperties(bag);
    balloon.setFormBalloon(balloon.FormBalloon());
    balloon.setBalloonWidth(balloon.BalloonWidth());
    balloon.setButtonPicture(balloon.ButtonPicture());
    balloon.setURLButtonPicture(balloon.URLButtonPicture());
    balloon.setOptionPicture(balloon.OptionPicture());
    balloon.setURLOptionPicture(balloon.URLOptionPicture());
    balloon.setSuggestPicture(balloon.SuggestPicture());
    balloon.setURLSuggestPicture(balloon.URLSuggestPicture());
    balloon.setFont(balloon.Font());
    balloon.setForeColor(balloon.ForeColor());
    balloon.setBackColor(balloon.BackColor());
    balloon.setLineColor(balloon.LineColor());
    balloon.setBorderColor(balloon.BorderColor());
    balloon.setMaskColor(balloon.MaskColor());
    balloon.setUserMove(balloon.UserMove());
    balloon.setButtonsCaptions(balloon.ButtonsCaptions());
    balloon.setIconPicture(balloon.IconPicture());
    balloon.setURLIconPicture(balloon.URLIconPicture());
    balloon.setBorderFocus(balloon.BorderFocus());
    balloon.setLinkMouseIcon(balloon.LinkMouseIcon());
    balloon.setTextBoxBColor(balloon.TextBoxBColor());
    balloon.setMoveStyle(balloon.MoveStyle());
    balloon.setBalloonDistanceX(balloon.BalloonDistanceX());
    balloon.setBalloonDistanceY(balloon.BalloonDistanceY());
    const std::int32_t style = balloon.Style();
    balloon.setStyle(style);
    balloon.ResetProperties();
    balloon.setStyle(style);
    balloon.TipBalloon(QStringLiteral("Nested tip"), 0, false, QString(), 0, 0, character);
    balloon.HideTipBalloon();
}

// Answers whatever balloon or box comes up, as a quick user would.
class Answerer : public QObject
{
public:
    explicit Answerer(QWidget *except = nullptr)
    {
        // Each answer from a timer of its own: a timer does not fire again while
        // its slot runs, and an answer may start a nested wait that needs the next.
        connect(&m_timer, &QTimer::timeout, this, [except] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w == except || !w->isVisible() || w->property("answering").toBool())
                    continue;
                const QString name = w->objectName();
                if (name == WispletTest::MessageWindow || name == FormWindow) {
                    w->setProperty("answering", true);
                    QTimer::singleShot(0, w, [w] { WispletTest::clickButton(w, 0); });
                } else if (name == QLatin1String("frmAbout") || name == TipWindow || name == BulbWindow) {
                    w->setProperty("answering", true);
                    QTimer::singleShot(0, w, [w] { w->close(); });
                }
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};
} // namespace

// Every event handler of the control calls every public member, once: the
// nested balloons come and go, and nothing is stuck afterwards.
void tst_Faults::everyMemberFromInsideTheEvents()
{
    MessageRecorder boxes;
    Balloon balloon;
    int depth = 0;
    QSet<QString> handled;
    // Each handler calls everything once, outside the others: the nested calls raise events of their own.
    const auto reenter = [&](const QString &event) {
        return [&, event] {
            if (depth > 0 || handled.contains(event))
                return;
            ++depth;
            handled.insert(event);
            Answerer answerer;
            callEveryMember(balloon);
            --depth;
        };
    };
    connect(&balloon, &Balloon::OnTipClose, this, reenter(QStringLiteral("OnTipClose")));
    connect(&balloon, &Balloon::OnSuggestClick, this, reenter(QStringLiteral("OnSuggestClick")));
    connect(&balloon, &Balloon::OnFrmBlnButtonClick, this, reenter(QStringLiteral("OnFrmBlnButtonClick")));
    connect(&balloon, &Balloon::OnFrmBlnOptionClick, this, reenter(QStringLiteral("OnFrmBlnOptionClick")));
    connect(&balloon, &Balloon::closedWithoutAnswer, this, reenter(QStringLiteral("closedWithoutAnswer")));
    connect(&balloon, &Balloon::propertyChanged, this, reenter(QStringLiteral("propertyChanged")));
    {
        for (Wait wait : {Wait::ModalForm, Wait::Tip, Wait::Bulb}) {
            balloon.HideTipBalloon();   // the handler leaves one up
            show(balloon, wait, [wait](QWidget *window) { answer(wait, window); });
            QTRY_COMPARE(depth, 0);
        }
        balloon.setBalloonWidth(250);   // propertyChanged
        balloon.FormBalloon()->OptionButtons()->Add(QStringLiteral("Pick"));
        show(balloon, Wait::ModalForm, [](QWidget *window) {
            auto *option = window->findChild<QWidget *>(QStringLiteral("lblOptCaption_0"));
            QVERIFY(option);
            press(option, option->rect().center());
        });
        balloon.TipBalloon(QStringLiteral("Hidden by the host"));
        balloon.HideTipBalloon();   // closedWithoutAnswer
        QTRY_COMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    }
    QCOMPARE(handled.size(), 6);
    balloon.HideTipBalloon();
    QTRY_COMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    disconnect(&balloon, nullptr, this, nullptr);
    verifyEveryKindWorks(balloon);
}

// The host's own events run inside a non-full-modal wait: the calls made
// there find a balloon up, refuse or give way as written, and the wait ends
// with the user's answer.
void tst_Faults::everyMemberFromInsideAWait()
{
    MessageRecorder boxes;
    Balloon balloon;
    const QString result = show(balloon, Wait::WaitingMessage, [&](QWidget *window) {
        QPointer<QWidget> up = window;
        // Each balloon call returns at once: a message balloon is up.
        QCOMPARE(balloon.MsgBalloon(QStringLiteral("Second")), 0);
        QCOMPARE(balloon.InputBalloon(QStringLiteral("Second")), QString());
        balloon.ShowFormBalloon();
        balloon.TipBalloon(QStringLiteral("Second"));
        balloon.Suggest();
        QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpMsgBalloonVisible));
        {
            Answerer answerer(up);   // the nested balloons and the About box
            const std::int32_t style = balloon.Style();
            callEveryMember(balloon);
            balloon.setStyle(style);
        }
        QVERIFY(up && up->isVisible());
        answer(Wait::WaitingMessage, up);
    });
    QCOMPARE(result, QString::number(wpOK));
    balloon.HideTipBalloon();
    verifyEveryKindWorks(balloon);
}

// Stored properties load while a balloon is up: the balloon stays as it is,
// answerable, and the next one takes the loaded settings.
void tst_Faults::readPropertiesWhileABalloonIsUp()
{
    QFETCH(Wait, wait);
    PropertyBag bag;
    {
        Balloon source;
        source.setBalloonWidth(260);
        source.WriteProperties(bag);
        source.ResetProperties();
    }
    Balloon balloon;
    show(balloon, wait, [&](QWidget *window) {
        QPointer<QWidget> up = window;
        const QSize before = window->size();
        balloon.ReadProperties(bag);
        QCOMPARE(balloon.BalloonWidth(), 260);
        QVERIFY(up && up->isVisible());
        QCOMPARE(up->size(), before);
        answer(wait, up);
    });
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    verifyEveryKindWorks(balloon);
}

void tst_Faults::laterSetOfAFetchedPictureWins_data()
{
    QTest::addColumn<QString>("laterPath");   // empty: the later set clears the URL
    QTest::newRow("another URL") << QStringLiteral("/fast.png");
    QTest::newRow("cleared") << QString();
    QTest::newRow("refused scheme") << QStringLiteral("ftp://127.0.0.1/x.png");
}

// The button picture's URL is set while an earlier fetch still runs: the
// later set decides, and the earlier picture, arriving after, is dropped.
void tst_Faults::laterSetOfAFetchedPictureWins()
{
    QFETCH(QString, laterPath);
    WispletTest::LoopbackHttpServer server;
    QVERIFY(server.isListening());
    QList<QPointer<QTcpSocket>> held;
    server.on(QStringLiteral("/slow.png"), [&](QTcpSocket *socket, const QString &) { held.append(socket); });
    const QByteArray fast = pngOf(Qt::green, QSize(67, 66));
    server.on(QStringLiteral("/fast.png"), [&](QTcpSocket *socket, const QString &) {
        WispletTest::LoopbackHttpServer::respond(socket, 200, fast, "Content-Type: image/png\r\n");
    });
    Balloon balloon;
    const QImage builtIn = balloon.ButtonPicture().toImage();
    balloon.setURLButtonPicture(server.url(QStringLiteral("/slow.png")));
    QTRY_COMPARE(held.size(), 1);
    const QString later = laterPath.startsWith(QLatin1Char('/')) ? server.url(laterPath) : laterPath;
    balloon.setURLButtonPicture(later);
    if (later.startsWith(QLatin1String("http")))
        QTRY_COMPARE(balloon.ButtonPicture().toImage().pixelColor(1, 1), QColor(Qt::green));
    // The earlier fetch was given up: its connection closed by the control's side.
    QTRY_COMPARE(server.closedByClient, 1);
    // The slow server answers now, to a request nobody waits for.
    if (held.first() && held.first()->state() == QAbstractSocket::ConnectedState)
        WispletTest::LoopbackHttpServer::respond(held.first(), 200, pngOf(Qt::red, QSize(67, 66)),
                                                 "Content-Type: image/png\r\n");
    QTRY_VERIFY(!held.first() || held.first()->state() != QAbstractSocket::ConnectedState);
    // The dropped answer would land within the same loop turns as the fast one did.
    QTest::qWait(0);
    const QImage now = balloon.ButtonPicture().toImage();
    QVERIFY(now.pixelColor(1, 1) != QColor(Qt::red));
    if (!later.startsWith(QLatin1String("http")))
        QCOMPARE(now, builtIn);
    QCOMPARE(balloon.URLButtonPicture(), later);
    verifyEveryKindWorks(balloon);
}

// The control goes while a fetch runs: the fetch ends silently, no picture
// lands in the shared settings afterwards, and a new control works.
void tst_Faults::fetchRunningWhenTheControlGoes()
{
    WispletTest::LoopbackHttpServer server;
    QVERIFY(server.isListening());
    QList<QPointer<QTcpSocket>> held;
    server.on(QStringLiteral("/slow.png"), [&](QTcpSocket *socket, const QString &) { held.append(socket); });
    QImage builtIn;
    {
        Balloon balloon;
        builtIn = balloon.ButtonPicture().toImage();
        balloon.setURLButtonPicture(server.url(QStringLiteral("/slow.png")));
        QTRY_COMPARE(held.size(), 1);
    }
    QTRY_COMPARE(server.closedByClient, 1);
    Balloon next;
    QCOMPARE(next.ButtonPicture().toImage(), builtIn);
    verifyEveryKindWorks(next);
}

QTEST_MAIN(tst_Faults)
#include "tst_faults.moc"
