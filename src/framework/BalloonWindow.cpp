// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/BalloonWindow.h"

#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>

#include "framework/Countdown.h"
#include "framework/PictureButtonGroup.h"
#include "framework/Placement.h"
#include "framework/WindowContext.h"
#include "host/CharacterSource.h"
#include "host/WindowSystem.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace Wisplet {

namespace {
// How far a placed window may reach past the screen's edges: the outline's
// margin beside the body and the tail's length.
constexpr int OutlineOverhang = 40;
// The countdown bar: this far above the body's lower edge (Outline::points():
// at H + 28), this thick, and redrawn at this pace (a 200-pixel bar of a
// 5-second time-out loses a pixel every 25 ms).
constexpr int BodyBottomBelowH = 28;
constexpr int CountdownLift = 3;
constexpr int CountdownThickness = 2;
constexpr int CountdownTickMs = 40;

// What a host hears beside the box's text: the source's own reason, and that
// the balloon no longer follows (it stays where it is, still answerable).
} // namespace

BalloonWindow::BalloonWindow(const QString &objectName, std::int32_t kind)
    : LifecycleWindow(objectName, kind)
    , m_follower(new CharacterFollower(this))
    , m_tmrCountdown(new QTimer(this))
{
    m_tmrCountdown->setObjectName(QStringLiteral("tmrCountdown"));
    m_tmrCountdown->setInterval(CountdownTickMs);
    connect(m_tmrCountdown, &QTimer::timeout, this, [this] {
        if (m_countdownLeft() <= 0)
            m_tmrCountdown->stop();
        update(countdownRect());
    });
}

BalloonWindow::~BalloonWindow()
{
    if (m_keyPreview)
        qApp->removeEventFilter(this);
}

BalloonSettings BalloonWindow::openAfresh(PictureButtonGroup &buttons)
{
    markOpened();
    // The host's direction as it is now: a window is made once and shown many times.
    setLayoutDirection(QGuiApplication::layoutDirection());
    BalloonSettings settings = WindowContext::current().settings();
    buttons.resetState();
    buttons.setStrip(settings.buttonPicture.isNull() ? Resources::bitmap(101) : settings.buttonPicture);
    return settings;
}

void BalloonWindow::setOutlineSize(int W, int H)
{
    m_W = W;
    m_H = H;
    WindowSystem::setSize(this, Outline::minimumWindowSize(outlineParams()));
}

void BalloonWindow::setColours(const QColor &background, const QColor &border)
{
    m_background = background;
    m_border = border;
    update();
}

void BalloonWindow::startFollowingIfWanted()
{
    m_follower->start();
}

void BalloonWindow::keepPositionFailuresQuiet()
{
    m_follower->setReportsCheckFailures(false);
}

QTimer *BalloonWindow::positionTimer() const
{
    return m_follower->timer();
}

QPoint BalloonWindow::lastSeenPosition() const
{
    return m_follower->lastSeen();
}

void BalloonWindow::addDragSurface(QWidget *widget)
{
    m_dragSurfaces.append(widget);
}

Outline::Params BalloonWindow::outlineParams() const
{
    return {m_W, m_H, miIndicePos, A, F};
}

void BalloonWindow::DibujarBalloon()
{
    // A placement that keeps corner, tails and size keeps the shape: the
    // window system is not asked to set it again.
    const Outline::Params params = outlineParams();
    if (m_shapedFor != params) {
        WindowSystem::setShape(this, Outline::region(params));
        m_shapedFor = params;
    }
    update();
}

void BalloonWindow::MoveToAgent()
{
    try {
        const WindowContext &context = WindowContext::current();
        const CharacterSource::Rect c = CharacterSource::read(context.character());
        m_follower->placedFor(QPoint(c.left, c.top));
        // The screen the character is on; placement counts from its origin.
        const QRect screen = WindowSystem::availableGeometryAt(QPoint(c.left + c.width / 2, c.top));
        Placement::Input in;
        in.CL = c.left;
        in.CT = c.top;
        in.CW = c.width;
        const BalloonSettings settings = context.settings();
        in.DX = settings.distanceX;
        in.DY = settings.distanceY;
        in.FW = width();
        in.FH = height();
        in.H = m_H;
        Placement::Result r = Placement::placeOnScreen(in, screen);
        QPoint at(r.left, r.top);
        // A balloon that waits for an answer is never put where no one can
        // click it (a window larger than the screen, extreme distances): it
        // is moved onto the screen, which its outline's margins may overhang.
        if (kind() > 0) {
            const QRect reach = screen.adjusted(-OutlineOverhang, -OutlineOverhang, OutlineOverhang, OutlineOverhang);
            if (!reach.contains(QRect(at, size()))) {
                at.setX(std::clamp(at.x(), reach.left(), std::max(reach.left(), reach.right() + 1 - width())));
                at.setY(std::clamp(at.y(), reach.top(), std::max(reach.top(), reach.bottom() + 1 - height())));
            }
        }
        r.left = at.x();
        r.top = at.y();
        miIndicePos = r.corner;
        if (r.A)
            A = std::int16_t(*r.A);
        if (r.F)
            F = std::int16_t(*r.F);
        DibujarBalloon();
        WindowSystem::attachToHost(this, hostWindowOf(context.character()));
        m_placedAt = at;
        m_placedFor = in;
        m_placed = r;
        m_moveBack.placed();
        // Qt reports the move before the window system made it: the check
        // waits for the window system's own report, or the first exposure.
        m_moving = true;
        WindowSystem::moveTo(this, at);
        m_moving = false;
        redrawFocusMarks();
    } catch (const Error &e) {
        m_follower->placementFailed(e);
    }
}

void BalloonWindow::aim(const Placement::Result &r)
{
    const Outline::Params before = outlineParams();
    miIndicePos = r.corner;
    if (r.A)
        A = std::int16_t(*r.A);
    if (r.F)
        F = std::int16_t(*r.F);
    if (outlineParams() == before)
        return;
    DibujarBalloon();
    redrawFocusMarks();
}

void BalloonWindow::checkRealPosition()
{
    if (!m_placed || !isVisible())
        return;
    const std::optional<QPoint> real = WindowSystem::positionOnScreen(this);
    if (!real)
        return;
    const QPoint placedAt(m_placed->left, m_placed->top);
    // Each check starts from the placement: a window manager that moves the
    // window back where it was placed gets the placed tail back.
    if (*real == placedAt) {
        aim(*m_placed);
        // Qt 6.4 may read the position of a window that went onto a screen
        // of another scale back through the old screen's scale: where the
        // window system has it right, Qt is told once more.
        if (pos() != placedAt) {
            m_moving = true;
            move(placedAt);
            m_moving = false;
        }
    } else if (const std::optional<Placement::Result> aimed = Placement::aimFrom(*m_placedFor, *m_placed, *real)) {
        aim(*aimed);
    } else if (m_moveBack.take()) {
        aim(*m_placed);
        m_moving = true;
        move(placedAt);
        m_moving = false;
    }
}

void BalloonWindow::moveOutOfSight()
{
    // Out of sight is no placement: no check of where the window system put
    // it (a manager may keep a sliver on the screen) moves it back.
    m_placed.reset();
    m_moving = true;
    WindowSystem::moveOffScreen(this);
    m_moving = false;
}

void BalloonWindow::screensChanged()
{
    // A manager may have moved the window for the change already, or move it
    // yet, more than once as it settles (kwin moves every window in proportion
    // when the mode changes): each of its moves for a while is moved back.
    m_moveBack.screensChanged();
    checkRealPosition();
}

void BalloonWindow::ControlarPosicion()
{
    m_follower->check();
}

void BalloonWindow::showActivated()
{
    // Shown, then activated: it takes the focus from the host. A window
    // manager need not give a tool window the focus on its own (openbox does not).
    show();
    activateWindow();
}

bool BalloonWindow::showAndWait(bool modal)
{
    // Modal or not, the wait is a loop of its own, so that the application's
    // quit ends it as it ends every loop: after quit() a loop returns at once.
    if (modal)
        WindowSystem::makeModal(this);
    QEventLoop loop;
    connect(this, &LifecycleWindow::closed, &loop, &QEventLoop::quit);
    showActivated();
    if (isOpen() && !endedByButton())
        loop.exec(modal ? QEventLoop::DialogExec : QEventLoop::AllEvents);
    // The loop ended without a close: the application quits. The balloon ends
    // unanswered, or it would stay up and keep every later one away.
    if (isOpen() && !endedByButton())
        close();
    return endedByButton();
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Where the window has an alpha channel, what lies outside the shape stays transparent.
    if (!mask().isEmpty())
        painter.setClipRegion(mask());
    painter.fillRect(rect(), m_background);
    Outline::drawBorder(painter, outlineParams(), m_border);
    if (const QRect full = countdownRect(); !full.isEmpty()) {
        // Drains from the trailing end: what is left stands at the leading edge.
        QRect left = full;
        left.setWidth(Countdown::barWidth(full.width(), m_countdownLeft(), m_countdownTotal));
        if (layoutDirection() == Qt::RightToLeft)
            left.moveRight(full.right());
        painter.fillRect(left, m_countdownColour);
    }
}

void BalloonWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_confirmPosition = true;
    m_moveBack.placed();   // a map is a move of its own
    // Key preview: the window sees key presses before the focused control.
    if (!m_keyPreview) {
        qApp->installEventFilter(this);
        m_keyPreview = true;
    }
}

void BalloonWindow::hideEvent(QHideEvent *event)
{
    // A hidden window does not drag (nor follow: CharacterFollower sees the hide too).
    endDrag();
    if (m_keyPreview) {
        qApp->removeEventFilter(this);
        m_keyPreview = false;
    }
    QWidget::hideEvent(event);
}

void BalloonWindow::aboutToClose()
{
    m_follower->stop();
    endDrag();
    hideCountdown();
}

void BalloonWindow::showCountdown(std::function<int()> timeLeftMs, int totalMs, const QColor &colour, int contentLeft)
{
    m_countdownLeft = std::move(timeLeftMs);
    m_countdownX = contentLeft;
    m_countdownTotal = totalMs;
    m_countdownColour = colour;
    m_tmrCountdown->start();
    update(countdownRect());
}

void BalloonWindow::hideCountdown()
{
    const QRect was = countdownRect();
    m_tmrCountdown->stop();
    m_countdownLeft = nullptr;
    m_countdownTotal = 0;
    update(was);
}

QRect BalloonWindow::countdownRect() const
{
    if (!m_countdownLeft || m_countdownTotal <= 0)
        return QRect();
    const Outline::Params p = outlineParams();
    return QRect(m_countdownX, p.H + BodyBottomBelowH - CountdownLift - CountdownThickness, p.W,
                 CountdownThickness);
}

bool BalloonWindow::event(QEvent *event)
{
    // Nothing the window paints itself depends on the activation (Qt repaints
    // the controls whose palette does): only the focus moves.
    if (event->type() == QEvent::WindowActivate)
        giveInitialFocus();
    // Qt hears of every move the window system makes, ours or a window manager's.
    if (event->type() == QEvent::Move && !m_moving)
        checkRealPosition();
    return LifecycleWindow::event(event);
}

bool BalloonWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the application while the window is shown: key preview and
    // the drag see events of every control of the window first.
    InUse inUse(this);
    switch (event->type()) {
    case QEvent::Expose:
        // Under openbox, Qt sometimes records a newly mapped frameless window
        // at (0, 0): it asks while the window manager's frame still sits there,
        // and no later event corrects it. Every mapping to the screen is then
        // off, and a drag starts from the wrong point (the window jumps).
        // Telling Qt the placed position once more brings the two in step.
        if (watched == windowHandle() && m_confirmPosition) {
            m_confirmPosition = false;
            if (m_placedAt && windowHandle()->position() != *m_placedAt)
                windowHandle()->setPosition(*m_placedAt);
            checkRealPosition();
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this)
            m_altHeld = event->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(event)->modifiers() == Qt::AltModifier;
        return false;
    }
    case QEvent::MouseButtonPress:
        if (watched == this || m_dragSurfaces.contains(watched)) {
            if (WindowContext::current().settings().userMove)
                beginDrag(static_cast<QMouseEvent *>(event)->globalPosition());
            return true;
        }
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != this)
            return false;
        if (event->type() == QEvent::MouseMove)
            move(m_dragStartPos + (static_cast<QMouseEvent *>(event)->globalPosition() - m_dragStartGlobal).toPoint());
        else
            endDrag();
        return true;
    }
    default:
        return false;
    }
}

void BalloonWindow::beginDrag(const QPointF &globalPos)
{
    m_follower->dragStarted();
    // The user puts the window where it is dropped: no check moves it back.
    m_placed.reset();
    if (WindowSystem::startSystemMove(this))
        return;
    m_dragging = true;
    m_dragStartGlobal = globalPos;
    m_dragStartPos = pos();
}

void BalloonWindow::endDrag()
{
    if (m_dragging)
        m_follower->dragEnded();
    m_dragging = false;
}

} // namespace Wisplet
