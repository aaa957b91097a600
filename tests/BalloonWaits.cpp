// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BalloonWaits.h"

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"
#include "model/cclsButtons.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Wisplet;

namespace WispletTest {

namespace {
const QString FormWindow = QStringLiteral("frmFormBalloon");
const QString TipWindow = QStringLiteral("frmTipBalloon");
const QString BulbWindow = QStringLiteral("frmSuggest");
// Counted from the window's top left. The built-in bulb is 18 by 27 pixels, so x = 9 is its middle
// column; a bulb with another picture or size may need another point.
const QPoint BulbGlass(9, 8);   // a point of the built-in bulb inside its mask

// The tip and the bulb close on the press alone, so the release then reaches a window that has
// already closed.
void press(QWidget *target, QPoint at)
{
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

// Filled by hand: a wait left out here gets no row from addWaits(). The list is static, so the
// returned reference stays valid.
const QList<Wait> &everyWait()
{
    static const QList<Wait> waits{Wait::ModalMessage, Wait::WaitingMessage, Wait::ModalInput, Wait::WaitingInput,
                                   Wait::ModalForm,    Wait::ModelessForm,   Wait::Tip,        Wait::Bulb};
    return waits;
}

const char *nameOf(Wait wait)
{
    switch (wait) {
    case Wait::ModalMessage:
        return "ModalMessage";
    case Wait::WaitingMessage:
        return "WaitingMessage";
    case Wait::ModalInput:
        return "ModalInput";
    case Wait::WaitingInput:
        return "WaitingInput";
    case Wait::ModalForm:
        return "ModalForm";
    case Wait::ModelessForm:
        return "ModelessForm";
    case Wait::Tip:
        return "Tip";
    case Wait::Bulb:
        return "Bulb";
    }
    return "";
}

// Message and input waits share one window name, so the name alone does not tell which of the four
// is up.
QString windowOf(Wait wait)
{
    switch (wait) {
    case Wait::ModalMessage:
    case Wait::WaitingMessage:
    case Wait::ModalInput:
    case Wait::WaitingInput:
        return MessageWindow;
    case Wait::ModalForm:
    case Wait::ModelessForm:
        return FormWindow;
    case Wait::Tip:
        return TipWindow;
    case Wait::Bulb:
        return BulbWindow;
    }
    return QString();
}

// show() decides by this whether whileUp is set up before the balloon call or run after it.
bool returnsAtOnce(Wait wait)
{
    return wait == Wait::ModelessForm || wait == Wait::Tip || wait == Wait::Bulb;
}

void answer(Wait wait, QWidget *window)
{
    switch (wait) {
    case Wait::Tip: {
        auto *text = window->findChild<QLabel *>(QStringLiteral("lblMsg"));
        // On failure this leaves answer() only; the caller carries on with the tip still open.
        QVERIFY(text);
        press(text, text->rect().center());
        break;
    }
    case Wait::Bulb: {
        // The point is in window coordinates, so it is mapped into the child found there. With no
        // child at that point, the window itself takes the press.
        QWidget *target = window->childAt(BulbGlass);
        press(target ? target : window, target ? target->mapFrom(window, BulbGlass) : BulbGlass);
        break;
    }
    default:
        clickButton(window, 0);
    }
}

// Returns the message's answer as decimal text or the input's text; forms, tips and bulbs give an
// empty string. For a wait that blocks, whileUp has to end the balloon.
QString show(Balloon &balloon, Wait wait, const std::function<void(QWidget *)> &whileUp,
             std::shared_ptr<IAgentCtlCharacter> character)
{
    const bool modal = wait == Wait::ModalMessage || wait == Wait::ModalInput || wait == Wait::ModalForm;
    balloon.setStyle(modal ? wpModal : wpNoFullModal);
    std::unique_ptr<WhenVisible> inWait;
    // Has to exist before the switch below: a blocking call comes back only once its balloon has
    // ended, too late to run whileUp.
    if (!returnsAtOnce(wait))
        inWait = std::make_unique<WhenVisible>(windowOf(wait), whileUp);
    QString result;
    switch (wait) {
    case Wait::ModalMessage:
    case Wait::WaitingMessage:
        result = QString::number(balloon.MsgBalloon(QStringLiteral("Message"), wpOKCancel, QString(), character));
        break;
    case Wait::ModalInput:
    case Wait::WaitingInput:
        result = balloon.InputBalloon(QStringLiteral("Input"), QString(), QStringLiteral("typed"), character);
        break;
    case Wait::ModalForm:
    case Wait::ModelessForm: {
        const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
        form->setMessage(QStringLiteral("Form"));
        // Gives answer() its button 0 to click.
        form->Buttons()->Add(QStringLiteral("Go"));
        form->setShowStyle(wait == Wait::ModalForm ? wpModalForm : wpModeless);
        balloon.ShowFormBalloon(character);
        break;
    }
    case Wait::Tip:
        balloon.TipBalloon(QStringLiteral("Tip"), 1, false, QString(), 0, 0, character);
        break;
    case Wait::Bulb:
        balloon.Suggest(1, 0, character);
        break;
    }
    if (inWait) {
        if (!inWait->done())
            QTest::qFail("the balloon never showed", __FILE__, __LINE__);
    } else {
        // The call has returned with its window still up, so whileUp runs here directly.
        QWidget *window = visibleTopLevel(windowOf(wait));
        if (!window)
            QTest::qFail("the balloon never showed", __FILE__, __LINE__);
        else
            whileUp(window);
    }
    return result;
}

// Shows and answers one wait of each sort in turn, each starting after the one before has closed.
// The spies start empty, so one click or close gives a count of exactly 1. A failed comparison
// returns at once and skips the style reset at the end.
void verifyEveryKindWorks(Balloon &balloon)
{
    QSignalSpy tipCloses(&balloon, &Balloon::OnTipClose);
    QSignalSpy bulbClicks(&balloon, &Balloon::OnSuggestClick);
    QSignalSpy formClicks(&balloon, &Balloon::OnFrmBlnButtonClick);
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // Captures the wait by value, since the inner lambda outlives the call that makes it.
    const auto answering = [](Wait wait) { return [wait](QWidget *window) { answer(wait, window); }; };
    QCOMPARE(show(balloon, Wait::ModalMessage, answering(Wait::ModalMessage)), QString::number(wpOK));
    QCOMPARE(show(balloon, Wait::WaitingInput, answering(Wait::WaitingInput)), QStringLiteral("typed"));
    show(balloon, Wait::ModalForm, answering(Wait::ModalForm));
    QCOMPARE(formClicks.size(), 1);
    show(balloon, Wait::Tip, answering(Wait::Tip));
    QCOMPARE(tipCloses.size(), 1);
    show(balloon, Wait::Bulb, answering(Wait::Bulb));
    QCOMPARE(bulbClicks.size(), 1);
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // show() left wpNoFullModal behind from the bulb.
    balloon.setStyle(wpModal);
}

// For a test's data function: one row per wait, read back through the column "wait".
void addWaits()
{
    QTest::addColumn<Wait>("wait");
    for (Wait wait : everyWait())
        QTest::newRow(nameOf(wait)) << wait;
}

} // namespace WispletTest
