// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>
#include <Wisplet/clsOptButton.h>

#include <QList>
#include <QString>
#include <cstdint>
#include <iterator>
#include <memory>

namespace Wisplet {

class cclsOptButtonsPrivate;

/*! \brief The option links of the form balloon (clsFrmBalloon::OptionButtons()).

    Items keep the order of addition; positions count from 1 and close up
    when an item is removed. A key is unique in the collection, letter case
    ignored. The collection is callable, \c (*options)(2) being Item(2), and
    iterable with range-for. */
class WISPLET_EXPORT cclsOptButtons
{
public:
    ~cclsOptButtons();
    cclsOptButtons(const cclsOptButtons &) = delete;
    cclsOptButtons &operator=(const cclsOptButtons &) = delete;

    /*! \brief Appends an option and returns it; nullptr while a message, input or form balloon is up.

        A key already in use (letter case ignored) adds nothing, shows
        "[AddOption] 457 ..." and returns nullptr. */
    std::shared_ptr<clsOptButton> Add(const QString &Caption, std::uint32_t TextColor = 0, bool Enabled = true,
                                      const QString &sKey = QString());
    /*! \brief The option at \a vIndexKey, from 1; throws Wisplet::Error (9) out of range. */
    std::shared_ptr<clsOptButton> Item(std::int32_t vIndexKey) const;
    /*! \brief The option with key \a vIndexKey, letter case ignored; throws Wisplet::Error (5) for an unknown key. */
    std::shared_ptr<clsOptButton> Item(const QString &vIndexKey) const;
    /*! \brief Item(), the collection's default member. */
    std::shared_ptr<clsOptButton> operator()(std::int32_t vIndexKey) const { return Item(vIndexKey); }
    /*! \brief Item() by key, the collection's default member. */
    std::shared_ptr<clsOptButton> operator()(const QString &vIndexKey) const { return Item(vIndexKey); }
    /*! \brief Number of options; 0 for a new collection. */
    std::int32_t Count() const;
    /*! \brief Removes the option at \a vIndexKey; throws as Item() does. */
    void Remove(std::int32_t vIndexKey);
    /*! \brief Removes the option with key \a vIndexKey; throws as Item() does. */
    void Remove(const QString &vIndexKey);
    /*! \brief The options in order, as they are now. */
    QList<std::shared_ptr<clsOptButton>> NewEnum() const;

    /*! \brief Walks the live collection by position: an option removed on the
        way shortens the walk, never invalidates it. */
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;   //!< One pass, forward.
        using value_type = std::shared_ptr<clsOptButton>;     //!< An option.
        using difference_type = std::ptrdiff_t;               //!< Distance between positions.
        using pointer = void;                                 //!< No pointer: items come by value.
        using reference = value_type;                         //!< Items come by value.

        /*! \brief The option at the current position. */
        value_type operator*() const { return m_collection->Item(m_position); }
        /*! \brief Moves to the next position. */
        const_iterator &operator++()
        {
            ++m_position;
            return *this;
        }
        /*! \brief Equal when both are past the end, or at the same position. */
        bool operator==(const const_iterator &other) const
        {
            return atEnd() == other.atEnd() && (atEnd() || m_position == other.m_position);
        }
        /*! \brief The opposite of operator==(). */
        bool operator!=(const const_iterator &other) const { return !(*this == other); }

    private:
        friend class cclsOptButtons;
        const_iterator(const cclsOptButtons *collection, std::int32_t position)
            : m_collection(collection)
            , m_position(position)
        {
        }
        bool atEnd() const { return !m_collection || m_position > m_collection->Count(); }

        const cclsOptButtons *m_collection;
        std::int32_t m_position;
    };

    /*! \brief The first option, for range-for. */
    const_iterator begin() const { return const_iterator(this, 1); }
    /*! \brief Past the last option, for range-for. */
    const_iterator end() const { return const_iterator(nullptr, 0); }

private:
    friend class clsFrmBalloon;
    cclsOptButtons();
    std::unique_ptr<cclsOptButtonsPrivate> const d;
};

} // namespace Wisplet
