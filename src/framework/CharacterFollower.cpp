// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/CharacterFollower.h"

#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>

#include "framework/LifecycleWindow.h"
#include "framework/PlacementFailure.h"
#include "framework/ScreenLayoutWatch.h"
#include "framework/WindowContext.h"
#include "host/CharacterSource.h"
#include "host/CharacterWatch.h"
#include "host/WindowSystem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace Wisplet {

namespace {
// How often a held drag looks whether the button was let go: the window
// manager that drags the window tells the application nothing.
constexpr int DragPollMs = 50;

const QEvent::Type CheckEvent = QEvent::Type(QEvent::registerEventType());
} // namespace

CharacterFollower::CharacterFollower(LifecycleWindow *window)
    : QObject(window)
    , m_window(window)
    , m_tmrPos(new QTimer(window))
    , m_still(new QTimer(this))
    , m_dragPoll(new QTimer(this))
{
    m_tmrPos->setObjectName(QStringLiteral("tmrPos"));
    m_tmrPos->setInterval(PositionPollMs);
    connect(m_tmrPos, &QTimer::timeout, this, [this] {
        LifecycleWindow::InUse inUse(m_window);   // a failure shows a box, whose loop may close the window
        check();
    });
    m_still->setSingleShot(true);
    m_still->setInterval(StillMs);
    connect(m_still, &QTimer::timeout, this, [this] {
        LifecycleWindow::InUse inUse(m_window);
        m_window->MoveToAgent();
    });
    m_dragPoll->setInterval(DragPollMs);
    connect(m_dragPoll, &QTimer::timeout, this, &CharacterFollower::pollDrag);
    connect(new ScreenLayoutWatch(this), &ScreenLayoutWatch::changed, this, &CharacterFollower::screensChanged);
    window->installEventFilter(this);
}

CharacterFollower::~CharacterFollower() = default;

void CharacterFollower::start()
{
    end();
    const WindowContext &context = WindowContext::current();
    m_moveStyle = context.settings().moveStyle;
    if (m_moveStyle != wpMoveFollowing && m_moveStyle != wpMoveHiding)
        return;
    m_watch = CharacterWatch::create(context.character());
    // The hiding style is the host's work, unless no host can do it.
    if (m_moveStyle == wpMoveHiding && !(m_watch && m_watch->belongsToAnotherProgram())) {
        m_watch.reset();
        return;
    }
    m_active = true;
    if (m_watch) {
        connect(m_watch.get(), &CharacterWatch::moved, this, &CharacterFollower::characterChanged);
        connect(m_watch.get(), &CharacterWatch::lost, this, &CharacterFollower::characterChanged);
    }
    if (m_moveStyle == wpMoveFollowing && m_shown)
        m_tmrPos->start();
}

void CharacterFollower::stop()
{
    end();
}

void CharacterFollower::end()
{
    m_active = false;
    m_tmrPos->stop();
    m_still->stop();
    m_dragPoll->stop();
    m_dragging = false;
    m_watch.reset();
}

bool CharacterFollower::isHiding() const
{
    return m_still->isActive();
}

void CharacterFollower::characterChanged()
{
    // One look per turn of the event loop, however many events came in it.
    if (!m_active || m_checkPosted)
        return;
    m_checkPosted = true;
    QCoreApplication::postEvent(this, new QEvent(CheckEvent));
}

void CharacterFollower::screensChanged(const QList<QRect> &before, const QList<QRect> &after)
{
    // Out of sight on purpose (hidden to move, the hiding style) is no loss;
    // a drag that is held places the window itself.
    if (!m_window->isVisible() || !m_window->isOpen() || m_dragging || isHiding())
        return;
    LifecycleWindow::InUse inUse(m_window);
    if (ScreenLayoutWatch::strands(m_window->geometry(), before, after))
        m_window->MoveToAgent();
    else
        m_window->screensChanged();
}

bool CharacterFollower::event(QEvent *event)
{
    if (event->type() != CheckEvent)
        return QObject::event(event);
    m_checkPosted = false;
    if (m_active && m_shown) {
        LifecycleWindow::InUse inUse(m_window);
        check();
    }
    return true;
}

bool CharacterFollower::eventFilter(QObject *, QEvent *event)
{
    // Installed on the window alone: a hidden window follows nothing, and
    // looks once when it is shown again.
    if (event->type() == QEvent::Hide) {
        m_shown = false;
        m_tmrPos->stop();
    } else if (event->type() == QEvent::Show) {
        m_shown = true;
        if (m_active && m_moveStyle == wpMoveFollowing && !m_tmrPos->isActive())
            m_tmrPos->start();
        if (m_watch)
            characterChanged();
    }
    return false;
}

void CharacterFollower::check()
{
    if (!m_active || m_dragging)
        return;
    try {
        const CharacterSource::Rect c = CharacterSource::read(WindowContext::current().character(), false);
        if (QPoint(c.left, c.top) == m_lastSeen)
            return;
        if (m_moveStyle == wpMoveHiding) {
            // Out of sight while it moves; every move starts the wait again.
            if (!m_still->isActive())
                m_window->moveOutOfSight();
            m_still->start();
            return;
        }
        m_window->MoveToAgent();
    } catch (const Error &e) {
        checkFailed(e);
    }
}

void CharacterFollower::checkFailed(const Error &error)
{
    // Stopped before the box: its own event loop would deliver more ticks.
    const bool wasActive = m_active;
    end();
    if (m_reportsCheckFailures)
        reportPlacementFailure(QStringLiteral("Error [ControlarPosicion()]: "), error, wasActive);
}

void CharacterFollower::placementFailed(const Error &error)
{
    const bool wasActive = m_active;
    end();
    reportPlacementFailure(QStringLiteral("Error [MoveToAgent()]: "), error, wasActive);
}

void CharacterFollower::dragStarted()
{
    if (!m_active)
        return;
    m_dragging = true;
    m_dragPoll->start();
}

void CharacterFollower::pollDrag()
{
    if (!WindowSystem::pointerButtonHeld())
        dragEnded();
}

void CharacterFollower::dragEnded()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dragPoll->stop();
    // Dropped where the user wants it: where the character went meanwhile
    // counts as seen, and only its next move brings the balloon back.
    LifecycleWindow::InUse inUse(m_window);
    try {
        const CharacterSource::Rect c = CharacterSource::read(WindowContext::current().character(), false);
        m_lastSeen = QPoint(c.left, c.top);
    } catch (const Error &e) {
        checkFailed(e);
    }
}

} // namespace Wisplet
