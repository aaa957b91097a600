// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "EventLog.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include <QMetaEnum>
#include <QTime>

namespace {

using Wisplet::Balloon;

// Enough lines for a long session; the pane stays fast.
constexpr int MaximumLines = 2000;

// valueToKey() returns null for a number that has no enumerator; the number itself is then logged.
QString visibleBalloonName(std::int32_t kind)
{
    const char *name = QMetaEnum::fromType<Wisplet::VisibleBalloon>().valueToKey(kind);
    return name ? QString::fromLatin1(name) : QString::number(kind);
}

// Reads the form's properties at the moment of the call, so a log line can set them beside the
// event's own arguments. The typed text is filled in last, so a "%1" in it is not taken for a
// marker.
QString formOutcome(Balloon *balloon)
{
    const auto form = balloon->FormBalloon();
    return QStringLiteral("ButtonPressed %1, OptionPressed %2, TBoxText \"%3\"")
        .arg(form->ButtonPressed())
        .arg(form->OptionPressed())
        .arg(form->TBoxText());
}

} // namespace

EventLog::EventLog(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("eventLog"));
    setReadOnly(true);
    setMaximumBlockCount(MaximumLines);
    setPlaceholderText(tr("Events and answers appear here."));
}

// Call once for each balloon, as a second call would log every event twice. The connections end
// when either object is destroyed, so the captured balloon pointer is not used after it.
void EventLog::watch(Balloon *balloon)
{
    connect(balloon, &Balloon::OnFrmBlnOptionClick, this, [this, balloon](std::int16_t index, const QString &text) {
        // The index fills %1 first, then one call fills %2 and %3 together, so a "%3" typed by the
        // user stays as it is.
        add(QStringLiteral("OnFrmBlnOptionClick(Index %1, TBoxText \"%2\"); %3").arg(index).arg(text, formOutcome(balloon)));
    });
    connect(balloon, &Balloon::OnFrmBlnButtonClick, this, [this, balloon](std::int16_t index, const QString &text) {
        add(QStringLiteral("OnFrmBlnButtonClick(Index %1, TBoxText \"%2\"); %3").arg(index).arg(text, formOutcome(balloon)));
    });
    connect(balloon, &Balloon::OnTipClose, this, [this](std::int16_t id, std::int16_t checkBox) {
        // Any value other than wpChecked is logged as wpUnchecked.
        add(QStringLiteral("OnTipClose(IDTip %1, CheckBoxValue %2)")
                .arg(id)
                .arg(checkBox == Wisplet::wpChecked ? QStringLiteral("wpChecked") : QStringLiteral("wpUnchecked")));
    });
    connect(balloon, &Balloon::OnSuggestClick, this,
            [this](std::int16_t id) { add(QStringLiteral("OnSuggestClick(IDSuggest %1)").arg(id)); });
    connect(balloon, &Balloon::closedWithoutAnswer, this,
            [this](std::int32_t kind) { add(QStringLiteral("closedWithoutAnswer(%1)").arg(visibleBalloonName(kind))); });
    connect(balloon, &Balloon::propertyChanged, this,
            [this](const QString &key) { add(QStringLiteral("propertyChanged(%1)").arg(key)); });
}

// Once the block limit is reached, the oldest lines drop out. Text with line breaks takes several
// blocks, but only its first line carries the time.
void EventLog::add(const QString &line)
{
    appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz  ")) + line);
}
