// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/clsOptButton.h>

namespace Wisplet {

// Holds one option's caption, colour and enabled flag, which cclsOptButtons::Add() fills in and
// contentOf() copies when the form balloon is shown. Changes made after that copy do not reach the
// open window.
class clsOptButtonPrivate
{
public:
    QString caption;
    std::uint32_t textColor = 0;
    // Starts as true in the same -1 form that setEnabled() stores.
    std::int16_t enabled = -1;
};

clsOptButton::clsOptButton()
    : d(std::make_unique<clsOptButtonPrivate>())
{
}

clsOptButton::~clsOptButton() = default;

QString clsOptButton::Caption() const { return d->caption; }
void clsOptButton::setCaption(const QString &value) { d->caption = value; }
std::uint32_t clsOptButton::TextColor() const { return d->textColor; }
void clsOptButton::setTextColor(std::uint32_t value) { d->textColor = value; }
std::int16_t clsOptButton::Enabled() const { return d->enabled; }

void clsOptButton::setEnabled(std::int16_t value)
{
    // Stored as the published boolean: true is -1.
    d->enabled = value != 0 ? -1 : 0;
}

} // namespace Wisplet
