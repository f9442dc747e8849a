#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// What went wrong, as the student or teacher should read it: the file as the
// content names it (otbor\vopr9.txt) and the reason in Ukrainian. The core
// returns these as values; the windows turn them into one message box.
struct Failure {
    QString file;
    QString reason;

    QString text() const
    {
        if (file.isEmpty())
            return reason;
        return QStringLiteral("Файл «%1»: %2").arg(file, reason);
    }
};

template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_value(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return std::get<T>(m_value); }
    T &value() & { return std::get<T>(m_value); }
    T &&value() && { return std::get<T>(std::move(m_value)); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    const Failure &failure() const { return std::get<Failure>(m_value); }

private:
    std::variant<T, Failure> m_value;
};

// The result of an operation that yields nothing but success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }
    const Failure &failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};
