// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet tip TEXT: a tip balloon, closed by a click on it or its OK button.

#include "ButtonLabels.h"
#include "Command.h"
#include "Numbers.h"
#include "ReaderBridge.h"
#include "Session.h"
#include "UsageError.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Enums.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>
#include <limits>

namespace WispletTool {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct TipText {
    Q_DECLARE_TR_FUNCTIONS(TipText)
};

const QString Id = QStringLiteral("id");
const QString Ok = QStringLiteral("ok");
const QString CheckBox = QStringLiteral("checkbox");
// The widest tip the window system can shape with the built-in font.
constexpr int MaxWidth = 32712;
const QList<Label> Labels{Label::Ok};
} // namespace

Command tipCommand()
{
    Command command;
    command.name = QStringLiteral("tip");
    command.synopsis = QStringLiteral("TEXT");
    command.summary = TipText::tr("a tip, closed by a click on it; prints whether its check box was checked");
    command.texts = 1;
    command.options = {
        QCommandLineOption(Id, TipText::tr("the number the answer reports, -32768 to 32767 (default: 0)"),
                           QStringLiteral("N")),
        QCommandLineOption(Ok, TipText::tr("add an OK button (default: none)")),
        QCommandLineOption(CheckBox, TipText::tr("add a check box with this caption (default: none)"),
                           QStringLiteral("CAPTION")),
        widthOption(MaxWidth),
    };
    command.options += labelOptions(Labels);
    command.prepare = [](const QCommandLineParser &parser, const QStringList &texts) -> Command::Run {
        const QString tip = texts.value(0);
        const std::int16_t id = readBalloonId(parser, QStringLiteral("tip"));
        const bool okButton = parser.isSet(Ok);
        const QString checkBox = parser.value(CheckBox);
        if (parser.isSet(CheckBox) && checkBox.isEmpty())
            throw UsageError{TipText::tr("tip: --checkbox: no caption given")};
        // 0: the balloon width
        const std::int16_t width = std::int16_t(readWidth(parser, QStringLiteral("tip"), MaxWidth).value_or(0));
        const ButtonLabels labels = readLabels(parser, QStringLiteral("tip"), Labels);
        return [=](Session &session) -> std::optional<Answer> {
            const float timeOut = session.lightBalloonTimeOut();   // before anything can wait
            Wisplet::Balloon &balloon = session.balloon();
            if (labels.any())
                balloon.setButtonsCaptions(withLabels(balloon.ButtonsCaptions(), labels));
            const bool hasCheckBox = !checkBox.isEmpty();
            QObject::connect(&balloon, &Wisplet::Balloon::OnTipClose, &session,
                             [&session, hasCheckBox](std::int16_t shownId, std::int16_t value) {
                                 const bool checked = value == Wisplet::wpChecked;
                                 Answer answer;
                                 answer.end = Answer::Accepted;
                                 if (hasCheckBox)
                                     answer.lines = QStringList{checked ? QStringLiteral("checked") : QStringLiteral("unchecked")};
                                 answer.fields = QJsonObject{{QStringLiteral("id"), shownId},
                                                             {QStringLiteral("checkbox"), checked ? 1 : 0}};
                                 session.answer(answer);
                             });
            balloon.setTimeOutIndicator(session.timeoutIndicator());
            waitForScreenReaderBridge();   // so that the reader hears it appear
            // The tip's own time-out: it waits while the user reads or visits the tip, and draws the bar.
            balloon.TipBalloon(tip, id, okButton, checkBox, timeOut, width, session.character());
            return session.waitForAnswer();
        };
    };
    return command;
}

} // namespace WispletTool
