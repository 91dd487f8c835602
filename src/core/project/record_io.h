// Field walkers for fixed-layout records: one function lists a record's fields with their
// offsets once, and is run with a FieldReader to load it or a FieldWriter to store it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/bytes.h"

namespace tavel::project {

using base::Byte;

// Reads fields from the bytes of one record.
class FieldReader {
public:
    explicit FieldReader(const Byte* record) : m_p(record) {}
    void text(std::size_t offset, std::size_t capacity, std::string& value) const {
        value = base::getString(m_p + offset, capacity);
    }
    void int32(std::size_t offset, std::int32_t& value) const {
        value = base::getInt32(m_p + offset);
    }
    template <std::size_t N> void raw(std::size_t offset, std::array<Byte, N>& value) const {
        std::memcpy(value.data(), m_p + offset, N);
    }
    template <std::size_t N>
    void int32s(std::size_t offset, std::array<std::int32_t, N>& values) const {
        for (std::size_t i = 0; i < N; ++i)
            values[i] = base::getInt32(m_p + offset + 4 * i);
    }
    FieldReader at(std::size_t offset) const { return FieldReader(m_p + offset); }

private:
    const Byte* m_p;
};

// Writes fields into the bytes of one record.
class FieldWriter {
public:
    explicit FieldWriter(Byte* record) : m_p(record) {}
    void text(std::size_t offset, std::size_t capacity, const std::string& value) const {
        base::putString(m_p + offset, capacity, value);
    }
    void int32(std::size_t offset, std::int32_t value) const {
        base::putInt32(m_p + offset, value);
    }
    template <std::size_t N> void raw(std::size_t offset, const std::array<Byte, N>& value) const {
        std::memcpy(m_p + offset, value.data(), N);
    }
    template <std::size_t N>
    void int32s(std::size_t offset, const std::array<std::int32_t, N>& values) const {
        for (std::size_t i = 0; i < N; ++i)
            base::putInt32(m_p + offset + 4 * i, values[i]);
    }
    FieldWriter at(std::size_t offset) const { return FieldWriter(m_p + offset); }

private:
    Byte* m_p;
};

} // namespace tavel::project
