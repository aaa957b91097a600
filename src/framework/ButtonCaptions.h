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

/*! The written default list: "&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No". */
QString defaultList();

/*! The list as the balloons show it. The default list is shown in the
    application's language where its translator knows the words Qt's own
    message box uses (Qt's translations, loaded by the host), each with an
    access key; an entry it has no word for, and any other list, is shown as
    written. */
QString shown(const QString &captions);

} // namespace Wisplet::ButtonCaptions
