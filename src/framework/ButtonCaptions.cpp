// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonCaptions.h"

#include <QCoreApplication>
#include <array>

namespace Wisplet::ButtonCaptions {

namespace {
// 1-based position of the first ';' at or after 1-based position start; 0 when none.
qsizetype findSeparator(const QString &s, qsizetype start)
{
    if (start < 1 || start > s.size())
        return 0;
    return s.indexOf(QLatin1Char(';'), start - 1) + 1;
}
} // namespace

QString entry(const QString &captions, int k)
{
    // No setting at all names no button: every caption says so, rather than
    // the search leaving every second button blank.
    if (captions.isEmpty())
        return QStringLiteral("Error");
    QString s = captions;
    if (!s.startsWith(QLatin1Char(';')))
        s.prepend(QLatin1Char(';'));
    if (!s.endsWith(QLatin1Char(';')))
        s.append(QLatin1Char(';'));

    qsizetype p = 0;
    for (int i = 0; i < k; ++i)
        p = findSeparator(s, p + 1);
    const qsizetype q = findSeparator(s, p + 1);
    const qsizetype length = q - p - 1;
    if (length < 0)
        return QStringLiteral("Error");
    return s.mid(p, length);
}

QString withoutMnemonic(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            plain.append(caption.at(i));
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            plain.append(caption.at(++i));
    }
    return plain;
}

QString defaultList()
{
    return QStringLiteral("&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No");
}

QString shown(const QString &captions)
{
    if (captions != defaultList())
        return captions;
    // The words of Qt's message box buttons, in the default list's order
    // (OK, Cancel, Abort, Retry, Ignore, Yes, No).
    static constexpr std::array<const char *, 7> QtWords{"OK", "Cancel", "Abort", "Retry", "Ignore", "&Yes", "&No"};
    QStringList shownEntries;
    for (int k = 1; k <= int(QtWords.size()); ++k) {
        const QString source = QString::fromLatin1(QtWords[k - 1]);
        QString word = QCoreApplication::translate("QPlatformTheme", QtWords[k - 1]);
        if (word == source || word.isEmpty())
            word = entry(captions, k);
        else if (!word.contains(QLatin1Char('&')))
            word.prepend(QLatin1Char('&'));
        shownEntries << word;
    }
    return shownEntries.join(QLatin1Char(';'));
}

} // namespace Wisplet::ButtonCaptions
