// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/clsButton.h>

namespace Wisplet {

// Holds a button's caption behind a private pointer; cclsButtons creates the object and sets the
// text, which stays changeable afterwards.
class clsButtonPrivate
{
public:
    QString caption;
};

clsButton::clsButton()
    : d(std::make_unique<clsButtonPrivate>())
{
}

clsButton::~clsButton() = default;

QString clsButton::Caption() const { return d->caption; }
void clsButton::setCaption(const QString &value) { d->caption = value; }

} // namespace Wisplet
