// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <QString>
#include <stdexcept>

namespace Wisplet {

/*! \brief A failure with its classic automation number and description.

    Entry methods catch it and show "<prefix><number> <description>"; property
    accessors, loading and saving pass it to the host. */
class WISPLET_EXPORT Error : public std::runtime_error
{
public:
    /*! \brief The numbers the library throws, named by their classic descriptions. */
    enum Number : int {
        InvalidProcedureCall = 5,
        Overflow = 6,
        SubscriptOutOfRange = 9,
        FileNotFound = 53,
        PathFileAccessError = 75,
        ObjectNotSet = 91,
        ResourceNotFound = 326,
        ControlArrayElementMissing = 340,
        InvalidPropertyValue = 380,
        KeyAlreadyAssociated = 457,
        InvalidPicture = 481,
    };

    /*! \brief An error \a number with its standard description and no detail. */
    explicit Error(int number);
    /*! \brief An error \a number with its own \a description; \a detail defaults to none. */
    Error(int number, const QString &description, const QString &detail = QString());
    /*! \brief An error \a number with its standard description and \a detail saying what exactly went wrong. */
    static Error withDetail(int number, const QString &detail);

    /*! \brief The classic number (53 for a missing file). */
    int number() const noexcept { return m_number; }
    /*! \brief The text shown after the number; empty for a number without a standard one. */
    QString description() const { return m_description; }
    /*! \brief What went wrong beyond the standard text, for logs and tools; may be empty. */
    QString detail() const { return m_detail; }
    /*! \brief The text an entry method shows: \a prefix, the number, one space, the description. */
    QString message(const QString &prefix) const;

    /*! \brief The classic description of \a number ("Overflow" for 6), or an empty string. */
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QString m_detail;
};

} // namespace Wisplet
