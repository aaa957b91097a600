// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "framework/PictureButtonGroup.h"
#include "host/WindowSystem.h"
#include "windows/frmBalloon.h"

#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace Wisplet;
using namespace WispletTest;

namespace {
constexpr std::uint32_t KeyW = 0x77;        // X keysyms
constexpr std::uint32_t KeyReturn = 0xff0d;

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

class tst_Activation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tipStyleShowLeavesTheFocusWithTheHost();
    void messageBalloonTakesTheFocus();

private:
    XClient m_x;
    // The host program the user works in: active, its text field focused.
    std::unique_ptr<QWidget> m_host;
    QLineEdit *m_field = nullptr;
};

void tst_Activation::init()
{
    failOnStrayWarnings();
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("host"));
    m_field = new QLineEdit(m_host.get());
    m_host->setGeometry(QRect(area().center() - QPoint(200, 100), QSize(400, 300)));
    m_host->show();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    m_field->setFocus();
    QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(m_host->winId()));
}

void tst_Activation::cleanup()
{
    m_host.reset();
    verifyNothingLeft();
}

void tst_Activation::tipStyleShowLeavesTheFocusWithTheHost()
{
    Balloon balloon;
    balloon.SetCharacterPosition(std::int16_t(area().center().x() - 50), std::int16_t(area().center().y() + 50), 100);
    const std::shared_ptr<frmBalloon> window = frmBalloon::create();
    window->psMsg = QStringLiteral("Did you know?");
    window->InicializarForm();
    window->MoveToAgent();
    WindowSystem::showWithoutActivating(window.get());
    QVERIFY(m_x.waitUntilPlaced(window.get()));
    QVERIFY(m_x.geometryOf(window.get()).intersects(m_x.geometryOf(m_host.get())));   // it covers part of the host

    // No event says that the focus did not move; the window manager's taking
    // the balloon in is where it would have moved it.
    QTRY_VERIFY(m_x.isManaged(std::uint32_t(window.get()->winId())));
    QCOMPARE(QGuiApplication::focusWindow(), m_host->windowHandle());
    QVERIFY(m_host->isActiveWindow());
    QVERIFY(m_field->hasFocus());
    QCOMPARE(m_x.inputFocus(), std::uint32_t(m_host->winId()));
    // The user goes on typing into the host.
    m_x.tapKey(KeyW);
    QTRY_COMPARE(m_field->text(), QStringLiteral("w"));
    window->close();
}

void tst_Activation::messageBalloonTakesTheFocus()
{
    Balloon balloon;
    balloon.SetCharacterPosition(std::int16_t(area().center().x() - 50), std::int16_t(area().center().y() + 50), 100);
    const std::int32_t result = whileMessageUp(balloon, [&](frmBalloon *w) {
        QTRY_COMPARE(QGuiApplication::focusWindow(), w->windowHandle());
        QTRY_COMPARE(m_x.inputFocus(), std::uint32_t(w->winId()));
        QVERIFY(!m_host->isActiveWindow());
        QTRY_VERIFY(w->buttons()->button(0)->hasFocus());
        // So the user's Enter chooses the first button, not a control of the host.
        m_x.tapKey(KeyReturn);
        QTRY_VERIFY(!w->isOpen());
    });
    QCOMPARE(result, std::int32_t(wpOK));
    QVERIFY(m_field->text().isEmpty());
}

QTEST_MAIN(tst_Activation)
#include "tst_activation.moc"
