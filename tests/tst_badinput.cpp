// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Input at the edges of its type, one table per entry point. Every row ends
// with a clear result: the entry point's message box, a refusal, or a shown
// balloon that fits the screen and is answered as usual. A watchdog ends a
// row that hangs, so that it fails instead of stalling the suite.

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace Wisplet;
using WispletTest::MessageRecorder;
using WispletTest::WhenVisible;

namespace {
// Far beyond any row's honest time: only a hang reaches it.
constexpr int WatchdogMs = 120000;
// How far a placed window may reach past the screen's edges (its outline's margins and tail).
constexpr int Overhang = 40;

const QString FormWindow = QStringLiteral("frmFormBalloon");
const QString TipWindow = QStringLiteral("frmTipBalloon");
const QString BulbWindow = QStringLiteral("frmSuggest");

QString hugeText()
{
    return QStringLiteral("abcdefghij klmnopqrst uvwxyz0123 456789ABCD EFGHIJKLMN ").repeated(1024 * 1024 / 55);
}

QString manyLines()
{
    return QStringLiteral("a line\n").repeated(10000);
}

void addHostileTexts()
{
    QTest::newRow("empty") << QString();
    QTest::newRow("1 MB") << hugeText();
    QTest::newRow("10 000 lines") << manyLines();
    QTest::newRow("1 000 lines") << QStringLiteral("a line\n").repeated(1000);
    QTest::newRow("embedded NUL") << QString(QStringLiteral("before")).append(QChar(0)).append(QStringLiteral("after"));
    // A lone high surrogate, a lone low one, and a high one at the very end.
    QTest::newRow("invalid UTF-16") << QString(QStringLiteral("lone ")).append(QChar(0xD800)).append(QLatin1Char('x'))
                                            .append(QChar(0xDC00)).append(QChar(0xD801));
    QTest::newRow("right-to-left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 \u202Eevil\u202C");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F1EA\U0001F1F8");
    QTest::newRow("10 000 &") << QStringLiteral("&").repeated(10000);
}

QRect reachOf(const QWidget *window)
{
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (const QScreen *s = QGuiApplication::screenAt(window->geometry().center()))
        screen = s->availableGeometry();
    return screen.adjusted(-Overhang, -Overhang, Overhang, Overhang);
}

// Fails the row unless \a window lies on its screen (its margins aside).
void verifyFitsTheScreen(const QWidget *window)
{
    QVERIFY2(reachOf(window).contains(window->frameGeometry()),
             qPrintable(QStringLiteral("window at %1,%2 size %3x%4")
                            .arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height())));
}

// Closes every balloon window once WatchdogMs passed, failing the row.
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            fired = true;
            for (QWidget *w : QApplication::topLevelWidgets())
                w->close();
        });
        m_timer.start(WatchdogMs);
    }
    ~Watchdog()
    {
        if (fired)
            QTest::qFail("the call hung", __FILE__, __LINE__);
    }
    bool fired = false;

private:
    QTimer m_timer;
};

enum class Outcome { Shown, Box };

// A request that failed leaves its window hidden for the next one to reuse; the row ends it.
void closeFailedWindow(std::int32_t kind = wpMsgBalloonVisible)
{
    basGlobales.windows.close(kind);
}
} // namespace

Q_DECLARE_METATYPE(Outcome)

class tst_BadInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void msgBalloonPrompt_data();
    void msgBalloonPrompt();
    void msgBalloonTitle_data();
    void msgBalloonTitle();
    void msgBalloonNumbers_data();
    void msgBalloonNumbers();
    void inputBalloonKeepsAnyLength_data();
    void inputBalloonKeepsAnyLength();
    void formBalloonContent_data();
    void formBalloonContent();
    void tipBalloonText_data();
    void tipBalloonText();
    void tipBalloonNumbers_data();
    void tipBalloonNumbers();
    void suggestNumbers_data();
    void suggestNumbers();
};

void tst_BadInput::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_BadInput::msgBalloonPrompt_data()
{
    QTest::addColumn<QString>("prompt");
    addHostileTexts();
}

// Any prompt shows a balloon that fits the screen (a prompt too tall for
// it scrolls inside), and its button still answers.
void tst_BadInput::msgBalloonPrompt()
{
    QFETCH(QString, prompt);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    WhenVisible answer(WispletTest::MessageWindow, [](QWidget *w) {
        verifyFitsTheScreen(w);
        if (const auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("scrMsg")); scroll && scroll->isVisible())
            QVERIFY(!scroll->widget()->autoFillBackground());   // the prompt stays on the balloon's own background
        WispletTest::clickButton(w, 0);
    });
    QCOMPARE(balloon.MsgBalloon(prompt, wpOKOnly), std::int32_t(wpOK));
    QVERIFY(answer.done());
    QCOMPARE(boxes.texts, QStringList());
}

void tst_BadInput::msgBalloonTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("empty") << QString() << Outcome::Shown;
    QTest::newRow("embedded NUL") << QString(QStringLiteral("a")).append(QChar(0)).append(QLatin1Char('b')) << Outcome::Shown;
    QTest::newRow("right-to-left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u202Eevil") << Outcome::Shown;
    QTest::newRow("emoji") << QStringLiteral("\U0001F600\U0001F469\u200D\U0001F467") << Outcome::Shown;
    QTest::newRow("10 000 &") << QStringLiteral("&").repeated(10000) << Outcome::Shown;
    // A title beyond what 16 bits can shape is the call's failure.
    QTest::newRow("10 000 lines") << manyLines() << Outcome::Box;
}

void tst_BadInput::msgBalloonTitle()
{
    QFETCH(QString, title);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    WhenVisible answer(WispletTest::MessageWindow, [](QWidget *w) { WispletTest::clickButton(w, 0); });
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Prompt"), wpOKOnly, title);
    if (outcome == Outcome::Shown) {
        QCOMPARE(result, std::int32_t(wpOK));
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QCOMPARE(result, 0);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error [MsgBalloon()]: 6 Overflow")});
    }
    closeFailedWindow();
}

void tst_BadInput::msgBalloonNumbers_data()
{
    QTest::addColumn<std::int32_t>("buttons");
    QTest::addColumn<std::int32_t>("width");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("characterLeft");
    QTest::addColumn<Outcome>("outcome");
    constexpr std::int32_t i32min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t i32max = std::numeric_limits<std::int32_t>::max();
    constexpr int i16min = std::numeric_limits<std::int16_t>::min();
    constexpr int i16max = std::numeric_limits<std::int16_t>::max();
    QTest::newRow("buttons int32 min") << i32min << 200 << 0 << 300 << Outcome::Box;
    QTest::newRow("buttons int32 max") << i32max << 200 << 0 << 300 << Outcome::Box;
    QTest::newRow("buttons int16 min") << std::int32_t(i16min) << 200 << 0 << 300 << Outcome::Shown;
    QTest::newRow("buttons int16 max") << std::int32_t(i16max) << 200 << 0 << 300 << Outcome::Shown;
    QTest::newRow("buttons wpYesNoCancel + wpCritical") << std::int32_t(wpYesNoCancel + wpCritical) << 200 << 0 << 300 << Outcome::Shown;
    QTest::newRow("width int32 min") << std::int32_t(wpOKOnly) << i32min << 0 << 300 << Outcome::Shown;
    QTest::newRow("width 0") << std::int32_t(wpOKOnly) << 0 << 0 << 300 << Outcome::Shown;
    QTest::newRow("width 32000") << std::int32_t(wpOKOnly) << 32000 << 0 << 300 << Outcome::Shown;
    QTest::newRow("width int32 max") << std::int32_t(wpOKOnly) << i32max << 0 << 300 << Outcome::Shown;
    QTest::newRow("distance int16 max") << std::int32_t(wpOKOnly) << 200 << i16max << 300 << Outcome::Shown;
    QTest::newRow("distance int16 min") << std::int32_t(wpOKOnly) << 200 << i16min << 300 << Outcome::Shown;
    QTest::newRow("character int16 max") << std::int32_t(wpOKOnly) << 200 << 0 << i16max << Outcome::Shown;
    QTest::newRow("character int16 min") << std::int32_t(wpOKOnly) << 200 << 0 << i16min << Outcome::Shown;
}

// Numbers at the edges of their types: a style beyond 16 bits is the call's
// overflow; every other value shows a balloon on the screen, within reach.
void tst_BadInput::msgBalloonNumbers()
{
    QFETCH(std::int32_t, buttons);
    QFETCH(std::int32_t, width);
    QFETCH(int, distance);
    QFETCH(int, characterLeft);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.setBalloonWidth(width);
    balloon.setBalloonDistanceX(std::int16_t(distance));
    balloon.setBalloonDistanceY(std::int16_t(distance));
    balloon.SetCharacterPosition(std::int16_t(characterLeft), std::int16_t(characterLeft), 128);
    bool shown = false;
    WhenVisible answer(WispletTest::MessageWindow, [&](QWidget *w) {
        shown = true;
        verifyFitsTheScreen(w);
        WispletTest::clickButton(w, 0);
    });
    const std::int32_t result = balloon.MsgBalloon(QStringLiteral("Numbers at their edges"), buttons);
    if (outcome == Outcome::Shown) {
        QVERIFY(shown);
        QVERIFY(result >= 0);
    } else {
        QCOMPARE(result, 0);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error [MsgBalloon()]: 6 Overflow")});
    }
    closeFailedWindow();
    balloon.ResetProperties();
}

void tst_BadInput::inputBalloonKeepsAnyLength_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("32 767") << 32767;
    QTest::newRow("32 768") << 32768;
    QTest::newRow("1 000 000") << 1000000;
}

// The default and the answer keep every character, beyond the line's own cap.
void tst_BadInput::inputBalloonKeepsAnyLength()
{
    QFETCH(int, length);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    const QString initial = QStringLiteral("d").repeated(length);
    int shownLength = -1;
    WhenVisible answer(WispletTest::MessageWindow, [&](QWidget *w) {
        QLineEdit *line = WispletTest::inputLine(w);
        QVERIFY(line);
        shownLength = int(line->text().size());
        line->end(false);
        QTest::keyClick(line, Qt::Key_X);
        WispletTest::clickButton(w, 0);
    });
    const QString typed = balloon.InputBalloon(QStringLiteral("Long answer"), QString(), initial);
    QCOMPARE(shownLength, length);
    QCOMPARE(typed.size(), qsizetype(length) + 1);
    QVERIFY(typed.endsWith(QLatin1Char('x')));
}

void tst_BadInput::formBalloonContent_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("options");
    const QString longCaption = QStringLiteral("a long option caption that wraps ").repeated(40);
    QTest::newRow("1 000 options") << QStringLiteral("Pick one") << QStringLiteral("&Option") << 1000;
    QTest::newRow("long captions") << QStringLiteral("Pick one") << longCaption << 20;
    QTest::newRow("1 000-line message") << QStringLiteral("a line\n").repeated(1000) << QStringLiteral("&Option") << 3;
    QTest::newRow("1 000-line message, 300 options") << QStringLiteral("a line\n").repeated(1000)
                                                     << QStringLiteral("&Option") << 300;
}

// A form taller than the screen, within 16 bits, fits the screen: its
// content scrolls, Tab reaches the last option and the scroller follows it,
// and a click where it shows chooses it.
void tst_BadInput::formBalloonContent()
{
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(int, options);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    const auto form = balloon.FormBalloon();
    form->setMessage(message);
    for (int i = 0; i < options; ++i)
        form->OptionButtons()->Add(caption);
    form->Buttons()->Add(QStringLiteral("&Cancel"));
    WhenVisible answer(FormWindow, [&](QWidget *w) {
        verifyFitsTheScreen(w);
        QWidget *last = w->findChild<QWidget *>(QStringLiteral("pctOptPicture_%1").arg(options - 1));
        QVERIFY(last);
        // The content scrolls on the balloon's own background.
        const auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("scrContent"));
        QVERIFY(scroll && scroll->isVisible() && !scroll->widget()->autoFillBackground());
        QTRY_VERIFY(w->isActiveWindow());
        w->findChild<QWidget *>(QStringLiteral("pctOptPicture_0"))->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < options; ++i) {
            QVERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), last);
        const QPoint centre = last->mapTo(w, last->rect().center());
        QCOMPARE(w->childAt(centre), last);
        QTest::mouseMove(w->windowHandle(), centre);
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, centre);
    });
    balloon.ShowFormBalloon();
    QVERIFY(answer.done());
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(form->OptionPressed(), std::int16_t(options));
}

void tst_BadInput::tipBalloonText_data()
{
    QTest::addColumn<QString>("text");
    addHostileTexts();
}

// Any text shows a tip that fits the screen (a text too tall for it scrolls
// inside), with its check box and OK button on the tip, and OK still closes it.
void tst_BadInput::tipBalloonText()
{
    QFETCH(QString, text);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    QSignalSpy closes(&balloon, &Balloon::OnTipClose);
    balloon.SetCharacterPosition(300, 400, 128);
    balloon.TipBalloon(text, 7, true, QStringLiteral("Again"));
    QCOMPARE(boxes.texts, QStringList());
    QWidget *tip = WispletTest::visibleTopLevel(TipWindow);
    QVERIFY(tip);
    verifyFitsTheScreen(tip);
    if (const auto *scroll = tip->findChild<QScrollArea *>(QStringLiteral("scrMsg")); scroll && scroll->isVisible())
        QVERIFY(!scroll->widget()->autoFillBackground());   // the text stays on the tip's own background
    QWidget *ok = WispletTest::button(tip, 0);
    QVERIFY(ok && ok->isVisible());
    QVERIFY(tip->rect().contains(ok->geometry()));
    const auto *check = tip->findChild<QWidget *>(QStringLiteral("chkCheckBox"));
    QVERIFY(check && check->isVisible() && tip->rect().contains(check->geometry()));
    WispletTest::clickButton(tip, 0);
    QCOMPARE(closes.size(), 1);
    QCOMPARE(closes.first().at(0).value<std::int16_t>(), std::int16_t(7));
}

void tst_BadInput::tipBalloonNumbers_data()
{
    QTest::addColumn<float>("timeOut");
    QTest::addColumn<int>("tipWidth");
    QTest::addColumn<int>("id");
    QTest::addColumn<Outcome>("outcome");
    constexpr int i16min = std::numeric_limits<std::int16_t>::min();
    constexpr int i16max = std::numeric_limits<std::int16_t>::max();
    QTest::newRow("time-out NaN") << std::numeric_limits<float>::quiet_NaN() << 0 << 1 << Outcome::Box;
    QTest::newRow("time-out +inf") << std::numeric_limits<float>::infinity() << 0 << 1 << Outcome::Shown;
    QTest::newRow("time-out -inf") << -std::numeric_limits<float>::infinity() << 0 << 1 << Outcome::Box;
    QTest::newRow("time-out -1") << -1.0f << 0 << 1 << Outcome::Box;
    QTest::newRow("time-out float max") << std::numeric_limits<float>::max() << 0 << 1 << Outcome::Shown;
    QTest::newRow("time-out denormal") << std::numeric_limits<float>::denorm_min() << 0 << 1 << Outcome::Shown;
    QTest::newRow("width int16 min") << 0.0f << i16min << 1 << Outcome::Shown;
    // Wider than 16 bits can shape once the outline's room is added.
    QTest::newRow("width int16 max") << 0.0f << i16max << 1 << Outcome::Box;
    QTest::newRow("id int16 min") << 0.0f << 0 << i16min << Outcome::Shown;
    QTest::newRow("id int16 max") << 0.0f << 0 << i16max << Outcome::Shown;
}

void tst_BadInput::tipBalloonNumbers()
{
    QFETCH(float, timeOut);
    QFETCH(int, tipWidth);
    QFETCH(int, id);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    balloon.TipBalloon(QStringLiteral("A tip at the edges"), std::int16_t(id), true, QStringLiteral("Again"), timeOut,
                       std::int16_t(tipWidth));
    QWidget *tip = WispletTest::visibleTopLevel(TipWindow);
    if (outcome == Outcome::Shown) {
        QVERIFY(tip);
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QVERIFY(!tip);
        QVERIFY2(boxes.texts.size() == 1 && boxes.texts.first().startsWith(QLatin1String("Error [TipBalloon()]: ")),
                 qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }
    balloon.HideTipBalloon();
}

void tst_BadInput::suggestNumbers_data()
{
    QTest::addColumn<float>("timeOut");
    QTest::addColumn<int>("id");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("time-out NaN") << std::numeric_limits<float>::quiet_NaN() << 1 << Outcome::Box;
    QTest::newRow("time-out +inf") << std::numeric_limits<float>::infinity() << 1 << Outcome::Shown;
    QTest::newRow("time-out -inf") << -std::numeric_limits<float>::infinity() << 1 << Outcome::Box;
    QTest::newRow("id int16 min") << 0.0f << int(std::numeric_limits<std::int16_t>::min()) << Outcome::Shown;
    QTest::newRow("id int16 max") << 0.0f << int(std::numeric_limits<std::int16_t>::max()) << Outcome::Shown;
}

void tst_BadInput::suggestNumbers()
{
    QFETCH(float, timeOut);
    QFETCH(int, id);
    QFETCH(Outcome, outcome);
    MessageRecorder boxes;
    Watchdog watchdog;
    Balloon balloon;
    balloon.SetCharacterPosition(300, 400, 128);
    balloon.Suggest(std::int16_t(id), timeOut);
    QWidget *bulb = WispletTest::visibleTopLevel(BulbWindow);
    if (outcome == Outcome::Shown) {
        QVERIFY(bulb);
        verifyFitsTheScreen(bulb);
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QVERIFY(!bulb);
        QVERIFY2(boxes.texts.size() == 1 && boxes.texts.first().startsWith(QLatin1String("Error [Suggest()]: ")),
                 qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }
    balloon.HideSuggest();
    closeFailedWindow(wpSuggestVisible);
}

QTEST_MAIN(tst_BadInput)
#include "tst_badinput.moc"
