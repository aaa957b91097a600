// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <optional>

class QCommandLineParser;

namespace WispletTool {

/*! The standard buttons whose captions a command lets the script name. */
enum class Label { Ok, Cancel, Yes, No };

/*! --ok-label and the others, one for each of \a labels. */
QList<QCommandLineOption> labelOptions(const QList<Label> &labels);

/*! The labels given, checked: not empty, no ";" (the captions list's
    separator); throws UsageError naming \a command. */
struct ButtonLabels {
    std::optional<QString> ok, cancel, yes, no;
    bool any() const { return ok || cancel || yes || no; }
};
ButtonLabels readLabels(const QCommandLineParser &parser, const QString &command, const QList<Label> &labels);

/*! \a captions (the control's ";"-separated ButtonsCaptions, in
    MsgBalloonResult order) with the given labels in their places; a
    short list is filled up with the built-in captions first. */
QString withLabels(const QString &captions, const ButtonLabels &labels);

} // namespace WispletTool
