// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

namespace Wisplet::SizeLimit {

/*! The largest side a window's outline can have: its coordinates are 16-bit. */
constexpr qint64 Largest = 32767;

/*! \a value with its thousands apart, as a failure's detail writes them: "41 230". */
QString grouped(qint64 value);

/*! Throws Error(6) when \a height passes Largest, its detail naming \a what
    ("the form") and by how much: "the form would be 41 230 pixels tall; at most 32 767". */
void checkHeight(qint64 height, const QString &what);
/*! The same for \a width: "... pixels wide; ...". */
void checkWidth(qint64 width, const QString &what);
/*! checkWidth() and checkHeight() of \a window. */
void check(const QSize &window, const QString &what);

} // namespace Wisplet::SizeLimit
