// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "ButtonLabels.h"

#include "UsageError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct LabelsText {
    Q_DECLARE_TR_FUNCTIONS(LabelsText)
};

// Each row ties a label to its option, its word and its place in the list, so the functions below
// all work from one table.
struct Described {
    Label label;
    const char *option;
    const char *button;   // as the option's help names it, translated there
    int index;   // in the captions list: wpOK - 1, wpCancel - 1, ...
};

// Places 2 to 4 belong to Abort, Retry and Ignore, which have no option here, so Yes sits at 5 and
// No at 6. An index must stay below the seven entries of BuiltIn, because withLabels fills a short
// list only that far before it writes into it.
constexpr Described All[] = {
    {Label::Ok, "ok-label", QT_TRANSLATE_NOOP("LabelsText", "OK"), 0},
    {Label::Cancel, "cancel-label", QT_TRANSLATE_NOOP("LabelsText", "Cancel"), 1},
    {Label::Yes, "yes-label", QT_TRANSLATE_NOOP("LabelsText", "Yes"), 5},
    {Label::No, "no-label", QT_TRANSLATE_NOOP("LabelsText", "No"), 6},
};

const QString BuiltIn = QStringLiteral("&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No");
} // namespace

QList<QCommandLineOption> labelOptions(const QList<Label> &labels)
{
    QList<QCommandLineOption> options;
    // Walking the table and not the argument keeps the options in table order, and a label listed
    // twice still adds one option.
    for (const Described &d : All) {
        if (labels.contains(d.label))
            options.append(QCommandLineOption(QLatin1String(d.option),
                                              LabelsText::tr("the %1 button's caption, \"&\" before its access key "
                                                             "(default: the captions of --settings, \"&%1\")")
                                                  .arg(LabelsText::tr(d.button)),
                                              QStringLiteral("CAPTION")));
    }
    return options;
}

ButtonLabels readLabels(const QCommandLineParser &parser, const QString &command, const QList<Label> &labels)
{
    ButtonLabels read;
    for (const Described &d : All) {
        const QString option = QLatin1String(d.option);
        // The label is tested first because isSet prints a warning when asked about an option the
        // parser does not know.
        if (!labels.contains(d.label) || !parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        if (value.isEmpty())
            throw UsageError{LabelsText::tr("%1: --%2: no caption given").arg(command, option)};
        // "A;B" for OK would turn into two entries once the list is joined, and B would then stand
        // in Cancel's place.
        if (value.contains(QLatin1Char(';')))
            throw UsageError{LabelsText::tr("%1: --%2: a caption cannot hold ';'").arg(command, option)};
        switch (d.label) {
        case Label::Ok: read.ok = value; break;
        case Label::Cancel: read.cancel = value; break;
        case Label::Yes: read.yes = value; break;
        case Label::No: read.no = value; break;
        }
    }
    return read;
}

QString withLabels(const QString &captions, const ButtonLabels &labels)
{
    QStringList list = captions.split(QLatin1Char(';'));
    const QStringList builtIn = BuiltIn.split(QLatin1Char(';'));
    // The size grows with each append, so each pass takes the next built-in caption: "&Ja;&Nein"
    // is followed by "&Abort" up to "&No". A list longer than seven keeps its extra entries.
    while (list.size() < builtIn.size())
        list.append(builtIn.at(list.size()));
    for (const Described &d : All) {
        const std::optional<QString> &given = d.label == Label::Ok ? labels.ok
            : d.label == Label::Cancel                             ? labels.cancel
            : d.label == Label::Yes                                ? labels.yes
                                                                   : labels.no;
        if (given)
            list[d.index] = *given;
    }
    return list.join(QLatin1Char(';'));
}

} // namespace WispletTool
