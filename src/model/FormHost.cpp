// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "model/FormHost.h"

#include <QtGlobal>

namespace Wisplet {

namespace {
FormHost *installed = nullptr;
} // namespace

FormHost::~FormHost() = default;

FormHost &FormHost::current()
{
    Q_ASSERT_X(installed, "FormHost::current", "a form object was used before the control installed its host");
    return *installed;
}

void FormHost::install(FormHost *host)
{
    installed = host;
}

} // namespace Wisplet
