// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet tip TEXT: a tip balloon, closed by a click on it or its OK button.

#include "Command.h"
#include "Numbers.h"
#include "ReaderBridge.h"
#include "Session.h"
#include "UsageError.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Enums.h>

#include <QCommandLineParser>
#include <QJsonObject>
#include <limits>

namespace WispletTool {

namespace {
const QString Id = QStringLiteral("id");
const QString Ok = QStringLiteral("ok");
const QString CheckBox = QStringLiteral("checkbox");
const QString Width = QStringLiteral("width");
} // namespace

Command tipCommand()
{
    Command command;
    command.name = QStringLiteral("tip");
    command.synopsis = QStringLiteral("TEXT");
    command.summary = QStringLiteral("a tip, closed by a click on it; prints whether its check box was checked");
    command.texts = 1;
    command.options = {
        QCommandLineOption(Id, QStringLiteral("the number the answer reports, -32768 to 32767 (default: 0)"),
                           QStringLiteral("N")),
        QCommandLineOption(Ok, QStringLiteral("add an OK button (default: none)")),
        QCommandLineOption(CheckBox, QStringLiteral("add a check box with this caption (default: none)"),
                           QStringLiteral("CAPTION")),
        QCommandLineOption(Width, QStringLiteral("the inner width in pixels, 1 to 32767 (default: the balloon width of "
                                                 "--settings, 200)"),
                           QStringLiteral("PX")),
    };
    command.prepare = [](const QCommandLineParser &parser, const QStringList &texts) -> Command::Run {
        const QString tip = texts.value(0);
        const std::int16_t id = readBalloonId(parser, QStringLiteral("tip"));
        const bool okButton = parser.isSet(Ok);
        const QString checkBox = parser.value(CheckBox);
        if (parser.isSet(CheckBox) && checkBox.isEmpty())
            throw UsageError{QStringLiteral("tip: --checkbox: no caption given")};
        std::int16_t width = 0;   // the balloon width
        if (parser.isSet(Width)) {
            const QString value = parser.value(Width);
            const std::optional<int> pixels = parseInteger(value, 1, std::numeric_limits<std::int16_t>::max());
            if (!pixels)
                throw UsageError{QStringLiteral("tip: --width: '%1' is not a width in pixels from 1 to 32767").arg(value)};
            width = std::int16_t(*pixels);
        }
        return [=](Session &session) -> std::optional<Answer> {
            Wisplet::Balloon &balloon = session.balloon();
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
            // The tip's own time-out stays off: --timeout ends every kind the same way.
            waitForScreenReaderBridge();   // so that the reader hears it appear
            balloon.TipBalloon(tip, id, okButton, checkBox, 0, width, session.character());
            return session.waitForAnswer();
        };
    };
    return command;
}

} // namespace WispletTool
