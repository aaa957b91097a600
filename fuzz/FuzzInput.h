// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

// Reads a fuzz input front to back; past its end every value reads as 0, so
// a short input is still a whole case.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    template<typename T>
    T take()
    {
        T value {};
        const size_t n = m_pos < m_size ? std::min(sizeof(T), m_size - m_pos) : 0;
        if (n > 0)
            std::memcpy(&value, m_data + m_pos, n);
        m_pos += n;
        return value;
    }

    const uint8_t *rest() const { return m_data + m_pos; }
    size_t restSize() const { return m_size - m_pos; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
