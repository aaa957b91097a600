// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/CharacterSource.h"

#include <Wisplet/Error.h>

#include <exception>

namespace Wisplet::CharacterSource {

// Takes the position from the first source that is set and funnels every failure into Error.
Rect read(const Sources &sources, bool withWidth)
{
    try {
        if (sources.server) {
            std::int32_t left = 0, top = 0;
            sources.server->GetPosition(left, top);
            return {left, top, ServerCharacterWidth};
        }
        // The manual width is returned even when withWidth is false, as the server's is above.
        if (!sources.control)
            return {sources.manualLeft, sources.manualTop, sources.manualWidth};
        Rect r;
        r.left = sources.control->Left();
        r.top = sources.control->Top();
        // Here 0 means not read.
        r.width = withWidth ? sources.control->Width() : 0;
        return r;
    } catch (const Error &) {
        // Rethrown unchanged to keep its own number, such as 6 for a coordinate beyond 16 bits;
        // the handlers below would replace it with ObjectNotSet.
        throw;
    } catch (const std::exception &e) {
        throw Error::withDetail(Error::ObjectNotSet, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        throw Error(Error::ObjectNotSet);
    }
}

} // namespace Wisplet::CharacterSource
