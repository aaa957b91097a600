// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <functional>

class QObject;

// What assistive technology hears from the balloons beyond what the widgets
// tell it themselves.
namespace Wisplet::Accessibility {

/*! Posts an Alert for \a window: a tip or the bulb that appears without
    taking the focus asks for the user's attention this way. */
void announce(QObject *window);

using Observer = std::function<void(QObject *object, QAccessible::Event event)>;

/*! Hands every event posted here to \a observer as well, whether or not a
    screen reader listens (without one Qt drops the events, so tests could not
    see them); an empty observer ends it. Returns the previous observer. */
Observer setObserver(Observer observer);

} // namespace Wisplet::Accessibility
