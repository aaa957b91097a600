// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <QString>
#include <memory>

namespace Wisplet {

class clsButtonPrivate;

/*! \brief One button of the form balloon, made by cclsButtons::Add(). */
class WISPLET_EXPORT clsButton
{
public:
    ~clsButton();
    clsButton(const clsButton &) = delete;
    clsButton &operator=(const clsButton &) = delete;

    /*! \brief The button's text; "&" marks its access key; set by Add(). */
    QString Caption() const;
    /*! \brief Sets Caption. */
    void setCaption(const QString &value);

private:
    friend class cclsButtons;
    clsButton();
    std::unique_ptr<clsButtonPrivate> const d;
};

} // namespace Wisplet
