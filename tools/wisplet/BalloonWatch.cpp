// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BalloonWatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace WispletTool {

namespace {
// An unmap from outside is told apart from a window manager's passing
// reshuffle (a move, a restack) by lasting this long.
constexpr int SettleMs = 300;
} // namespace

BalloonWatch::BalloonWatch(const QWidget *ignore, bool escape, QObject *parent)
    : QObject(parent)
    , m_ignore(ignore)
    , m_escape(escape)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &BalloonWatch::checkStillGone);
    qApp->installEventFilter(this);
}

BalloonWatch::~BalloonWatch()
{
    qApp->removeEventFilter(this);
}

bool BalloonWatch::isBalloon(const QWidget *widget) const
{
    return widget && widget->isWindow() && widget != m_ignore && widget->isVisible();
}

bool BalloonWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Before any control of the balloon sees it: the library gives Escape no meaning of its own.
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (m_escape && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget
            && isBalloon(widget->window())) {
            Q_EMIT escapePressed();
            return true;
        }
        break;
    }
    case QEvent::Show:
        if (isBalloon(qobject_cast<QWidget *>(watched)))
            Q_EMIT shown();
        break;
    case QEvent::Close:
        // The window manager's request comes from outside; the balloon's own close does not.
        if (event->spontaneous() && isBalloon(qobject_cast<QWidget *>(watched)))
            Q_EMIT closeRequested();
        break;
    case QEvent::Expose: {
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            break;
        // Exposed again (or hidden by the balloon itself): nothing to tell.
        if (window->isExposed() || !window->isVisible()) {
            if (m_unexposed == window)
                m_settle.stop();
            break;
        }
        const QWidget *owner = QWidget::find(window->winId());
        if (isBalloon(owner)) {
            m_unexposed = window;
            m_settle.start();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void BalloonWatch::checkStillGone()
{
    if (m_unexposed && m_unexposed->isVisible() && !m_unexposed->isExposed())
        Q_EMIT goneFromOutside();
}

} // namespace WispletTool
