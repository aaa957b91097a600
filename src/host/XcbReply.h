// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdlib>
#include <memory>

namespace Wisplet {

/*! An xcb reply, freed as xcb asks (with free()) when it goes out of scope. */
struct FreeXcbReply {
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using XcbReply = std::unique_ptr<T, FreeXcbReply>;

} // namespace Wisplet
