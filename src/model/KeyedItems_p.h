// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Error.h>

#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

/*! The ordered store behind both form collections: items in the order they
    were added, positions from 1 that close up on removal, and an optional
    key per item, unique regardless of letter case. Failures throw the
    collection errors: 9 for a position out of range, 5 for an unknown key,
    457 for a key already in use. */
template<typename T>
class KeyedItems
{
public:
    std::int32_t count() const { return std::int32_t(m_entries.size()); }

    /*! Appends \a item; an empty \a key adds it without one. */
    void add(std::shared_ptr<T> item, const QString &key)
    {
        const QString folded = key.toCaseFolded();
        if (!key.isEmpty()) {
            if (m_keys.contains(folded))
                throw Error(Error::KeyAlreadyAssociated);
            m_keys.insert(folded);
        }
        m_entries.append({key.isEmpty() ? QString() : folded, std::move(item)});
    }

    std::shared_ptr<T> at(std::int32_t position) const { return m_entries.at(indexOf(position)).item; }
    std::shared_ptr<T> find(const QString &key) const { return m_entries.at(indexOf(key)).item; }

    void removeAt(std::int32_t position) { removeIndex(indexOf(position)); }
    void remove(const QString &key) { removeIndex(indexOf(key)); }

    QList<std::shared_ptr<T>> items() const
    {
        QList<std::shared_ptr<T>> list;
        list.reserve(m_entries.size());
        for (const Entry &e : m_entries)
            list.append(e.item);
        return list;
    }

private:
    struct Entry {
        QString key;   // case-folded; empty: no key
        std::shared_ptr<T> item;
    };

    qsizetype indexOf(std::int32_t position) const
    {
        if (position < 1 || position > count())
            throw Error(Error::SubscriptOutOfRange);
        return position - 1;
    }

    qsizetype indexOf(const QString &key) const
    {
        const QString folded = key.toCaseFolded();
        if (!key.isEmpty() && m_keys.contains(folded)) {
            for (qsizetype i = 0; i < m_entries.size(); ++i) {
                if (m_entries.at(i).key == folded)
                    return i;
            }
        }
        throw Error(Error::InvalidProcedureCall);
    }

    void removeIndex(qsizetype index)
    {
        if (!m_entries.at(index).key.isEmpty())
            m_keys.remove(m_entries.at(index).key);
        m_entries.removeAt(index);
    }

    QList<Entry> m_entries;
    QSet<QString> m_keys;   // case-folded, for the uniqueness check of add()
};

} // namespace Wisplet
