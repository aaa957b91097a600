// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Balloon.h>
#include <Wisplet/Character.h>

#include <QWidget>
#include <memory>

namespace WispletBench {

/*! What a host application brings to a balloon: its character window, shown
    and exposed, and the control. The character stands low enough on both the
    offscreen screen (800 x 800) and the Xvfb one (1280 x 800) for a message
    balloon to fit above it, the usual placement. */
class BenchHost
{
public:
    BenchHost();
    ~BenchHost();

    std::shared_ptr<Wisplet::WidgetCharacter> agent();

    QWidget character;
    Wisplet::Balloon control;
};

} // namespace WispletBench
