// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

class clsOptButtonPrivate;

/*! \brief One option link of the form balloon, made by cclsOptButtons::Add(). */
class WISPLET_EXPORT clsOptButton
{
public:
    ~clsOptButton();
    clsOptButton(const clsOptButton &) = delete;
    clsOptButton &operator=(const clsOptButton &) = delete;

    /*! \brief The link's text; "&" marks its access key; set by Add(). */
    QString Caption() const;
    /*! \brief Sets Caption. */
    void setCaption(const QString &value);
    /*! \brief Colour of the caption, 0x00BBGGRR (top bit set: a system colour); Add() defaults it to 0, black. */
    std::uint32_t TextColor() const;
    /*! \brief Sets TextColor. */
    void setTextColor(std::uint32_t value);
    /*! \brief -1 when the option can be chosen, 0 when it is greyed; any non-zero value
        set reads back as -1. Add() defaults it to -1. */
    std::int16_t Enabled() const;
    /*! \brief Sets Enabled, normalised to -1 or 0. */
    void setEnabled(std::int16_t value);

private:
    friend class cclsOptButtons;
    clsOptButton();
    std::unique_ptr<clsOptButtonPrivate> const d;
};

} // namespace Wisplet
