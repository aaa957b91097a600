// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace Wisplet::ButtonCaptions {

/*! Entry \a k (from 1) of a ";"-separated caption list, as the balloons look it
    up: one ";" is added at each end when missing, positions wrap through the
    start, and a lookup that finds no closing ";" yields "Error"; so does every
    entry of an empty list. */
QString entry(const QString &captions, int k);

/*! The caption without its access-key markers ("&Ok" -> "Ok", "&&" -> "&",
    a lone "&" at the end dropped), as accessible names show it. */
QString withoutMnemonic(const QString &caption);

} // namespace Wisplet::ButtonCaptions
