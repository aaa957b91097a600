// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>
#include <Wisplet/clsButton.h>

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

class cclsButtonsPrivate;

/*! \brief The buttons of the form balloon (clsFrmBalloon::Buttons()), at most four.

    Items keep the order of addition; positions count from 1 and close up
    when an item is removed. A key is unique in the collection, letter case
    ignored. */
class WISPLET_EXPORT cclsButtons
{
public:
    /*! \brief The most buttons a form balloon has. */
    static constexpr std::int32_t MaxButtons = 4;

    ~cclsButtons();
    cclsButtons(const cclsButtons &) = delete;
    cclsButtons &operator=(const cclsButtons &) = delete;

    /*! \brief Appends a button and returns it; nullptr while a message, input or form balloon is up.

        A fifth button is refused with the message "FormBalloon cannot add
        more than 4 buttons."; a key already in use (letter case ignored)
        adds nothing and shows "[AddButton] 457 ...". Both return nullptr. */
    std::shared_ptr<clsButton> Add(const QString &Caption, const QString &sKey = QString());
    /*! \brief The button at \a vIndexKey, from 1; throws Wisplet::Error (9) out of range. */
    std::shared_ptr<clsButton> Item(std::int32_t vIndexKey) const;
    /*! \brief The button with key \a vIndexKey, letter case ignored; throws Wisplet::Error (5) for an unknown key. */
    std::shared_ptr<clsButton> Item(const QString &vIndexKey) const;
    /*! \brief Number of buttons; 0 for a new collection. */
    std::int32_t Count() const;
    /*! \brief Removes the button at \a vIndexKey; throws as Item() does. */
    void Remove(std::int32_t vIndexKey);
    /*! \brief Removes the button with key \a vIndexKey; throws as Item() does. */
    void Remove(const QString &vIndexKey);
    /*! \brief The buttons in order, as they are now. */
    QList<std::shared_ptr<clsButton>> NewEnum() const;

private:
    friend class clsFrmBalloon;
    cclsButtons();
    std::unique_ptr<cclsButtonsPrivate> const d;
};

} // namespace Wisplet
