// Result<T>: a value or an error message, the error convention of the core's file readers
// and database access. Messages are UTF-8 for people; they never carry raw CP932 bytes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tavel::base {

struct Error {
    std::string message;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Error error) : m_data(std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(m_data); }
    const T& value() const { return std::get<0>(m_data); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const std::string& error() const { return std::get<1>(m_data).message; }

private:
    std::variant<T, Error> m_data;
};

// Result of an operation without a value.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_error->message; }

private:
    std::optional<Error> m_error;
};

using Status = Result<void>;

inline Error fail(std::string message) { return Error{std::move(message)}; }

} // namespace tavel::base
