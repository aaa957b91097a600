// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QScreen;

namespace Wisplet {

/*! Tells when the screens change under a window that is up: a monitor
    comes or goes, a screen changes its size or its place. All the changes of
    one turn of the event loop make one report, with the screens' geometries
    before and after them. */
class ScreenLayoutWatch : public QObject
{
    Q_OBJECT
public:
    explicit ScreenLayoutWatch(QObject *parent);

    /*! The geometries of the application's screens, in its order. */
    static QList<QRect> currentLayout();

    /*! Whether \a window (global) loses sight when the screens go from
        \a before to \a after: some of it that one of \a before showed is
        on none of \a after. A window that showed on none of \a before
        (moved out of sight on purpose) loses nothing. */
    static bool strands(const QRect &window, const QList<QRect> &before, const QList<QRect> &after);

Q_SIGNALS:
    void changed(const QList<QRect> &before, const QList<QRect> &after);

private:
    void watch(QScreen *screen);
    void layoutMayHaveChanged();
    void report();

    QList<QRect> m_layout;
    bool m_reportPending = false;
};

} // namespace Wisplet
