// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "control/WindowRegistry.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"

#include <QCoreApplication>

namespace Wisplet {

std::vector<std::int32_t> WindowRegistry::kinds() const
{
    std::vector<std::int32_t> result;
    for (const auto &[kind, window] : m_windows) {
        if (window)
            result.push_back(kind);
    }
    return result;
}

LifecycleWindow *WindowRegistry::find(std::int32_t kind) const
{
    const auto it = m_windows.find(kind);
    return it == m_windows.end() ? nullptr : it->second.get();
}

void WindowRegistry::close(std::int32_t kind)
{
    const auto it = m_windows.find(kind);
    if (it != m_windows.end() && it->second) {
        // Held while it closes: its close handler drops the registry's reference.
        const std::shared_ptr<LifecycleWindow> window = it->second;
        window->close();
    } else if (basGlobales.gVisibleBalloon == kind) {
        basGlobales.gVisibleBalloon = wpNoneVisible;
    }
}

void WindowRegistry::releaseAll()
{
    m_releaseAtEnd = false;
    for (std::int32_t kind : kinds())
        close(kind);
    m_windows.clear();
}

void WindowRegistry::releaseAtApplicationEnd()
{
    // The shared state outlives the application, and past its end no widget
    // may be deleted: the windows go when it starts to end.
    if (m_releaseAtEnd)
        return;
    m_releaseAtEnd = true;
    qAddPostRoutine([] { basGlobales.windows.releaseAll(); });
}

void WindowRegistry::track(LifecycleWindow *window)
{
    releaseAtApplicationEnd();
    QObject::connect(window, &LifecycleWindow::opened, window, [window] {
        basGlobales.gVisibleBalloon = window->kind();
    });
    QObject::connect(window, &LifecycleWindow::closed, window, [this, window] {
        const std::int32_t kind = window->kind();
        const bool answered = window->wasAnswered();
        // A window that never opened (its request failed first) is not the
        // visible balloon: closing it must not free another balloon's state.
        const bool wasVisible = basGlobales.gVisibleBalloon == kind;
        if (wasVisible)
            basGlobales.gVisibleBalloon = wpNoneVisible;
        const auto it = m_windows.find(kind);
        if (it != m_windows.end() && it->second.get() == window)
            m_windows.erase(it);
        // Told once the window is gone from the state, as the events are: the
        // host's handler may start the next balloon.
        if (wasVisible && !answered) {
            if (Balloon *control = basGlobales.gBalloonControl)
                Q_EMIT control->closedWithoutAnswer(kind);
        }
    });
}

} // namespace Wisplet
