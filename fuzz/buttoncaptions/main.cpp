// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// ButtonsCaptions comes from the host or a stored document: any UTF-16,
// valid or not, looked up at any position.

#include "../FuzzInput.h"

#include "framework/ButtonCaptions.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace Wisplet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    // The balloons ask for 1 to 7; a byte covers those, 0 and the negatives too.
    const int k = input.take<int8_t>();
    // The code units as they come, lone surrogates included.
    const QString captions(reinterpret_cast<const QChar *>(input.rest()), qsizetype(input.restSize() / 2));

    const QString caption = ButtonCaptions::entry(captions, k);
    // An entry lies between two separators, or the lookup says "Error".
    if (caption.contains(QLatin1Char(';')))
        std::abort();
    if (caption != QLatin1String("Error") && !captions.contains(caption))
        std::abort();

    const QString plain = ButtonCaptions::withoutMnemonic(captions);
    if (plain.size() > captions.size())
        std::abort();
    if (!captions.contains(QLatin1Char('&')) && plain != captions)
        std::abort();
    // Each "&&" leaves one "&", each other "&" is dropped: what is left has as
    // many as there were pairs.
    qsizetype pairs = 0;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (captions.at(i) == QLatin1Char('&') && i + 1 < captions.size() && captions.at(i + 1) == QLatin1Char('&')) {
            ++pairs;
            ++i;
        }
    }
    if (plain.count(QLatin1Char('&')) != pairs)
        std::abort();
    return 0;
}
