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
#include "windows/frmFormBalloon.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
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
    void heldFormOutlivesAnotherControl_data();
    void heldFormOutlivesAnotherControl();
    void modalFormWithoutAWayOutFails_data();
    void modalFormWithoutAWayOutFails();
    void everyEndEmptiesTheCollections_data();
    void everyEndEmptiesTheCollections();
    void failedCallLeavesNothingAtExit_data();
    void failedCallLeavesNothingAtExit();
    void hostPaletteAndFontChangeWhileUp_data() { addWaits(); }
    void hostPaletteAndFontChangeWhileUp();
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

// Fills \a form with two options and a button, shown modally or not.
void fillForm(clsFrmBalloon &form, bool modal)
{
    form.setMessage(QStringLiteral("Held"));
    form.OptionButtons()->Add(QStringLiteral("First"));
    form.OptionButtons()->Add(QStringLiteral("Second"));
    form.Buttons()->Add(QStringLiteral("Go"));
    form.setShowStyle(modal ? wpModalForm : wpModeless);
}

void addModalColumn()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("modal") << true;
    QTest::newRow("modeless") << false;
}

void tst_Faults::heldFormOutlivesAnotherControl_data()
{
    addModalColumn();
}

// The host keeps the form object it read, and another control ends before it
// shows it: the object it filled is still the form shown, with its content,
// and the click reaches it.
void tst_Faults::heldFormOutlivesAnotherControl()
{
    QFETCH(bool, modal);
    Watchdog watchdog;
    auto *other = new Balloon;
    const std::shared_ptr<clsFrmBalloon> held = other->FormBalloon();
    delete other;
    Balloon balloon;
    fillForm(*held, modal);
    QSignalSpy clicks(&balloon, &Balloon::OnFrmBlnButtonClick);
    QStringList shownOptions;
    WhenVisible click(FormWindow, [&](QWidget *w) {
        const auto *form = qobject_cast<frmFormBalloon *>(w);
        QVERIFY(form);
        for (const FormOption &option : form->content().options)
            shownOptions << option.caption;
        clickButton(w, 0);
    });
    balloon.ShowFormBalloon();
    QTRY_VERIFY(click.done());
    QCOMPARE(shownOptions, (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    QTRY_COMPARE(clicks.size(), 1);
    QCOMPARE(held->ButtonPressed(), std::int16_t(1));
    QCOMPARE(balloon.FormBalloon(), held);
    verifyEveryKindWorks(balloon);
}

void tst_Faults::modalFormWithoutAWayOutFails_data()
{
    QTest::addColumn<bool>("disabledOption");
    QTest::addColumn<bool>("textBox");
    QTest::newRow("empty") << false << false;
    QTest::newRow("only a text box") << false << true;
    QTest::newRow("only a disabled option") << true << false;
}

// Nothing in such a form can close it: a modal show would wait for ever.
// It fails at once instead; a modeless one still comes up, the host closes it.
void tst_Faults::modalFormWithoutAWayOutFails()
{
    QFETCH(bool, disabledOption);
    QFETCH(bool, textBox);
    Watchdog watchdog;
    Balloon balloon;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->setMessage(QStringLiteral("No way out"));
    form->setTextBox(textBox);
    if (disabledOption)
        form->OptionButtons()->Add(QStringLiteral("Greyed"), 0, false);
    MessageRecorder boxes;
    balloon.ShowFormBalloon();
    QCOMPARE(boxes.texts,
             QStringList{QStringLiteral("Error [Show]: 5 A modal form balloon needs an option or a button to close it")});
    QVERIFY(!visibleTopLevel(FormWindow));
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    QCOMPARE(form->OptionButtons()->Count(), 0);

    form->setShowStyle(wpModeless);
    if (disabledOption)
        form->OptionButtons()->Add(QStringLiteral("Greyed"), 0, false);
    balloon.ShowFormBalloon();
    QVERIFY(visibleTopLevel(FormWindow));
    form->Hide();
    QCOMPARE(boxes.texts.size(), 1);
    verifyEveryKindWorks(balloon);
}

enum class FormEnd { Option, Button, Hide, CloseBalloon, WindowClosed, HostHides, ShownAgain, ControlEnd };
Q_DECLARE_METATYPE(FormEnd)

void tst_Faults::everyEndEmptiesTheCollections_data()
{
    QTest::addColumn<FormEnd>("end");
    QTest::addColumn<bool>("modal");
    const QList<std::pair<const char *, FormEnd>> ends{
        {"option", FormEnd::Option},           {"button", FormEnd::Button},
        {"Hide", FormEnd::Hide},               {"closeBalloon()", FormEnd::CloseBalloon},
        {"window closed", FormEnd::WindowClosed}, {"host hides the window", FormEnd::HostHides},
        {"another form shown", FormEnd::ShownAgain}, {"control's end", FormEnd::ControlEnd}};
    for (const auto &[name, end] : ends) {
        for (bool modal : {true, false})
            QTest::addRow("%s, %s", name, modal ? "modal" : "modeless") << end << modal;
    }
}

// However a form ends, the object starts the next one empty: a second form
// shows its own two options, not four.
void tst_Faults::everyEndEmptiesTheCollections()
{
    QFETCH(FormEnd, end);
    QFETCH(bool, modal);
    Watchdog watchdog;
    auto balloon = std::make_unique<Balloon>();
    const std::shared_ptr<clsFrmBalloon> form = balloon->FormBalloon();
    fillForm(*form, modal);
    MessageRecorder boxes;
    const auto endIt = [&](QWidget *w) {
        switch (end) {
        case FormEnd::Option:
            qobject_cast<frmFormBalloon *>(w)->OnOptionClick(1);
            break;
        case FormEnd::Button:
            clickButton(w, 0);
            break;
        case FormEnd::Hide:
            form->Hide();
            break;
        case FormEnd::CloseBalloon:
            balloon->closeBalloon();
            break;
        case FormEnd::WindowClosed:
            w->close();
            break;
        case FormEnd::HostHides:
            w->hide();
            break;
        case FormEnd::ShownAgain: {
            // Another object takes the window's place: the one it showed ends.
            const std::shared_ptr<clsFrmBalloon> other = balloon->FormBalloon();
            balloon->setFormBalloon(nullptr);
            const std::shared_ptr<clsFrmBalloon> next = balloon->FormBalloon();
            next->Buttons()->Add(QStringLiteral("Next"));
            next->setShowStyle(wpModeless);
            next->Show();
            QCOMPARE(other->OptionButtons()->Count(), 0);
            next->Hide();
            balloon->setFormBalloon(other);
            break;
        }
        case FormEnd::ControlEnd:
            balloon.reset();
            break;
        }
    };
    if (modal) {
        WhenVisible ending(FormWindow, endIt);
        balloon->ShowFormBalloon();
        QTRY_VERIFY(ending.done());
    } else {
        balloon->ShowFormBalloon();
        QWidget *w = visibleTopLevel(FormWindow);
        QVERIFY(w);
        endIt(w);
    }
    QTRY_COMPARE(form->OptionButtons()->Count(), 0);
    QCOMPARE(form->Buttons()->Count(), 0);
    QVERIFY(!visibleTopLevel(FormWindow));
    QCOMPARE(boxes.texts, QStringList());

    Balloon next;
    next.setFormBalloon(form);
    fillForm(*form, false);
    next.ShowFormBalloon();
    auto *shown = qobject_cast<frmFormBalloon *>(visibleTopLevel(FormWindow));
    QVERIFY(shown);
    QCOMPARE(shown->optionCount(), 2);
    QCOMPARE(shown->buttonCount(), 1);
    clickButton(shown, 0);
    QTRY_VERIFY(!visibleTopLevel(FormWindow));
    balloon.reset();
    verifyEveryKindWorks(next);
}

void tst_Faults::failedCallLeavesNothingAtExit_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("window");
    const QString overflow = QStringLiteral(": 6 Overflow");
    const QString noPicture = QStringLiteral("Error [Show]: 326 Resource with identifier '99' not found");
    QTest::newRow("msg") << QStringLiteral("msg") << QStringLiteral("Error [MsgBalloon()]") + overflow << MessageWindow;
    QTest::newRow("input") << QStringLiteral("input") << QStringLiteral("Error [InputBalloon()]") + overflow
                           << MessageWindow;
    // The form's failure closes its window itself.
    QTest::newRow("form") << QStringLiteral("form") << noPicture << QString();
    QTest::newRow("modeless form") << QStringLiteral("modeless form") << noPicture << QString();
    QTest::newRow("tip before it opened") << QStringLiteral("tip before it opened")
                                          << QStringLiteral("Error [TipBalloon()]: 380 Invalid property value")
                                          << TipWindow;
    QTest::newRow("tip after it opened") << QStringLiteral("tip after it opened")
                                         << QStringLiteral("Error [TipBalloon()]") + overflow << TipWindow;
    QTest::newRow("bulb") << QStringLiteral("bulb") << QStringLiteral("Error [Suggest()]") + overflow << BulbWindow;
}

// The application ends right after a failed call: the window the call made,
// left hidden for the next request, is freed with the others (the sanitizer
// build fails the row on a leak, or on a widget deleted too late).
void tst_Faults::failedCallLeavesNothingAtExit()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(QString, window);
    QProcess process;
    process.start(QStringLiteral(WISPLET_FAILED_CALL), {failure});
    QVERIFY(process.waitForFinished(WatchdogMs));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(!errors.contains(QLatin1String("Sanitizer")), qPrintable(errors));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QStringList expected{message};
    if (!window.isEmpty())
        expected << QStringLiteral("freed ") + window;
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')), expected);
}

// The host changes its palette and font while a balloon in system colours is
// up: the open one keeps what it was shown with, text apart from its ground,
// and the next one shows the new colours.
void tst_Faults::hostPaletteAndFontChangeWhileUp()
{
    QFETCH(Wait, wait);
    const QPalette hostPalette = QApplication::palette();
    const QFont hostFont = QApplication::font();
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(hostPalette);
        QApplication::setFont(hostFont);
    });
    Balloon balloon;
    balloon.setForeColor(0x80000008u);   // the system's window text
    balloon.setBackColor(0x80000005u);   // and window background
    const QColor before = hostPalette.color(QPalette::Text);
    QPalette dark = hostPalette;
    dark.setColor(QPalette::Text, QColor(Qt::white));
    dark.setColor(QPalette::Base, QColor(Qt::black));
    QFont big = hostFont;
    big.setPointSize(hostFont.pointSize() * 3);
    const auto textColourOf = [](QWidget *w) {
        const auto *label = w->findChild<QLabel *>(QStringLiteral("lblMsg"));
        return label ? label->palette().color(QPalette::WindowText) : QColor();
    };
    QColor shown;
    QColor kept;
    show(balloon, wait, [&](QWidget *w) {
        shown = textColourOf(w);
        QApplication::setPalette(dark);
        QApplication::setFont(big);
        QCoreApplication::processEvents();
        kept = textColourOf(w);
        QVERIFY(w->isVisible());
        answer(wait, w);
    });
    if (wait != Wait::Bulb) {
        QCOMPARE(shown, before);
        QCOMPARE(kept, before);
    }
    QColor next;
    show(balloon, wait, [&](QWidget *w) {
        next = textColourOf(w);
        answer(wait, w);
    });
    if (wait != Wait::Bulb)
        QCOMPARE(next, QColor(Qt::white));
    verifyEveryKindWorks(balloon);
}

QTEST_MAIN(tst_Faults)
#include "tst_faults.moc"
