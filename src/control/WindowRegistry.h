// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/LifecycleWindow.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Wisplet {

/*! The balloon windows of the process, at most one of each kind, keyed by
    the VisibleBalloon value the kind stands for. A window is made on first
    use and dropped by its close handler, so the next request gets a fresh
    one; a caller holding its own reference may still read the closed window.
    The registry keeps the visible-balloon state in step with the windows:
    a window that starts to initialise becomes the visible balloon, and its
    close sets the state back to none. A window that closes without having
    emitted answered() is reported to the host (Balloon::closedWithoutAnswer). */
class WindowRegistry
{
public:
    /*! The window of kind \a W (W::Kind), made when there is none; \a setUp
        runs once on a new window, before anything else uses it. */
    template<typename W>
    std::shared_ptr<W> ensure(const std::function<void(W *)> &setUp = {})
    {
        std::shared_ptr<LifecycleWindow> &slot = m_windows[W::Kind];
        if (!slot) {
            std::shared_ptr<W> window = LifecycleWindow::create<W>();
            if (setUp)
                setUp(window.get());
            track(window.get());
            slot = window;
        }
        // The slot of W::Kind only ever holds a W.
        return std::static_pointer_cast<W>(slot);
    }

    /*! The kinds that have a window now. */
    std::vector<std::int32_t> kinds() const;

    /*! The live window of \a kind, or nullptr. */
    LifecycleWindow *find(std::int32_t kind) const;

    /*! Closes the window of \a kind; its close handler resets the state. A
        state that names no live window is reset here. */
    void close(std::int32_t kind);

    /*! Closes every window and lets go of it: run as the application ends,
        while widgets may still be deleted, so that a window nothing closed
        (one a failed request left hidden for the next) is freed too. */
    void releaseAll();

private:
    void track(LifecycleWindow *window);
    void releaseAtApplicationEnd();

    std::map<std::int32_t, std::shared_ptr<LifecycleWindow>> m_windows;
    bool m_releaseAtEnd = false;   // the application's end will call releaseAll()
};

} // namespace Wisplet
