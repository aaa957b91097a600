// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/frmSuggest.h"

#include <Wisplet/Error.h>

#include "core/Conversions.h"
#include "framework/CharacterFollower.h"
#include "framework/KeyboardVisit.h"
#include "framework/TimeOutHold.h"
#include "framework/TimeOutTimer.h"
#include "framework/WindowContext.h"
#include "host/Accessibility.h"
#include "host/CharacterSource.h"
#include "host/WindowSystem.h"
#include "resources/Resources.h"
#include "windows/ContentScroll.h"
#include "windows/SuggestAccessible.h"
#include "windows/SuggestPlacement.h"
#include "windows/TransparentCtl.h"

#include <QKeyEvent>
#include <QTimer>

namespace Wisplet {

namespace {
const QSize BuiltInBulbSize(18, 27);
} // namespace

frmSuggest::frmSuggest()
    : LifecycleWindow(QStringLiteral("frmSuggest"), Kind)
    , m_tntTransparent(new TransparentCtl(this))
    , m_follower(new CharacterFollower(this))
    , m_tmrTOut(new TimeOutTimer(this))
    , m_hold(new TimeOutHold(this, m_tmrTOut))
    , m_visit(new KeyboardVisit(this, [this] { return m_tntTransparent; }))
{
    WindowSystem::setRole(this, WindowSystem::Role::Notification);
    // Created as the window stores it: the built-in bulb's size, no picture yet.
    m_tntTransparent->resize(BuiltInBulbSize);
    SuggestAccessible::install();
    setAccessibleName(accessibleBulbName());
    m_tntTransparent->setAccessibleName(accessibleBulbName());
    // Focusable only during a keyboard visit: a platform that activates the
    // bulb anyway (offscreen) finds nothing to focus.
    m_tntTransparent->installEventFilter(this);
    connect(m_visit, &KeyboardVisit::visitingChanged, this, [this](bool visiting) {
        m_tntTransparent->setFocusPolicy(visiting ? Qt::StrongFocus : Qt::NoFocus);
        m_hold->setFocusInside(visiting);
    });
    connect(m_tmrTOut, &TimeOutTimer::elapsed, this, [this] {
        InUse inUse(this);
        close();
    });
    // Whatever the button: the bulb has no other use for the mouse.
    connect(m_tntTransparent, &TransparentCtl::MouseDown, this, &frmSuggest::Click);
}

frmSuggest::~frmSuggest() = default;

QString frmSuggest::accessibleBulbName()
{
    return QStringLiteral("Suggestion");
}

QTimer *frmSuggest::positionTimer() const
{
    return m_follower->timer();
}

QPoint frmSuggest::lastSeenPosition() const
{
    return m_follower->lastSeen();
}

TimeOutTimer *frmSuggest::timeOutTimer() const
{
    return m_tmrTOut;
}

void frmSuggest::setTimeOut(float TimeOut)
{
    m_tmrTOut->setTimeOut(TimeOut);
}

void frmSuggest::InicializarForm()
{
    m_initialised = true;
    markOpened();
    const BalloonSettings g = WindowContext::current().settings();
    m_tntTransparent->setMaskColor(g.maskColor);
    // A picture bigger than the screen is scaled down to it pixel for pixel:
    // the bulb's shape is cut by its exact mask colour.
    const QPixmap picture = g.suggestPicture.isNull() ? Resources::bitmap(103) : g.suggestPicture;
    // Still, no window reaches beyond the screen's 16-bit coordinates.
    Conversions::toInt16(picture.width());
    Conversions::toInt16(picture.height());
    const QSize size = SuggestPlacement::bulbSize(picture.size(), ContentScroll::availableRoom());
    m_capped = size != picture.size();
    m_tntTransparent->setMaskPicture(size == picture.size()
                                         ? picture
                                         : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Following starts before the first placement, which a failure ends: a
    // bulb whose first placement failed stays where it stands.
    m_follower->start();
    // Placed before it is shown: unlike a balloon, it is never drawn elsewhere first.
    MoveToAgent();
    WindowSystem::showWithoutActivating(this);
    m_hold->start();
    m_visit->start();
    Accessibility::announce(this);
}

void frmSuggest::MoveToAgent()
{
    try {
        const WindowContext &context = WindowContext::current();
        const CharacterSource::Rect c = CharacterSource::read(context.character());
        m_follower->placedFor(QPoint(c.left, c.top));
        const BalloonSettings s = context.settings();
        SuggestPlacement::Input in;
        in.CL = c.left;
        in.CT = c.top;
        in.CW = c.width;
        in.DX = s.distanceX;
        in.DY = s.distanceY;
        in.FW = width();
        in.FH = height();
        // The screen the character is on; the placement counts from its origin.
        const QPoint anchor(c.left + c.width / 2, c.top);
        const QRect screen = WindowSystem::availableGeometryAt(anchor);
        // A character on no screen (its monitor went) leaves the bulb on the one it is given.
        in.keepOnScreen = m_capped || !WindowSystem::onAnyScreen(anchor);
        WindowSystem::attachToHost(this, hostWindowOf(context.character()));
        m_placedAt = SuggestPlacement::place(in, screen);
        m_moveBack.placed();
        WindowSystem::moveTo(this, *m_placedAt);
    } catch (const Error &e) {
        m_follower->placementFailed(e);
    }
}

void frmSuggest::moveOutOfSight()
{
    m_placedAt.reset();   // out of sight is no placement to go back to
    LifecycleWindow::moveOutOfSight();
}

void frmSuggest::screensChanged()
{
    // A manager that moved the bulb for the change, or moves it yet as it
    // settles, has it moved back.
    m_moveBack.screensChanged();
    if (m_placedAt && pos() != *m_placedAt && m_moveBack.take())
        move(*m_placedAt);
}

bool frmSuggest::event(QEvent *event)
{
    // Moved onto a screen of another scale, the bulb has been seen to land
    // back where it stood before, in Qt and on the X server alike (Qt 6.4,
    // which reads the position anew from the native window at the change).
    // Like a balloon, it goes back where it was placed once.
    if (event->type() == QEvent::Move && m_placedAt && pos() != *m_placedAt && m_moveBack.take())
        move(*m_placedAt);
    return LifecycleWindow::event(event);
}

void frmSuggest::ControlarPosicion()
{
    m_follower->check();
}

void frmSuggest::Click()
{
    // One press, one report: presses that arrive after the close find it closed.
    if (!isOpen())
        return;
    InUse inUse(this);
    const std::int16_t id = pIDSuggest;
    Q_EMIT answered();
    close();
    Q_EMIT clicked(id);
}

void frmSuggest::aboutToClose()
{
    m_follower->stop();
    m_tmrTOut->cancel();
    m_hold->stop();
    m_visit->stop();
}

// The bulb is pressed by Enter or Space once the keyboard is in it.
bool frmSuggest::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tntTransparent && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        if (plain && !key->isAutoRepeat()
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
            InUse inUse(this);
            Click();
            return true;
        }
    }
    return LifecycleWindow::eventFilter(watched, event);
}

} // namespace Wisplet
