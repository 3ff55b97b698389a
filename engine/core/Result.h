#pragma once
// Result<T>: a value, or the text of an expected failure (a server that refused, a file that
// did not parse). Programmer errors assert instead; see the error tiers in the README.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    static Result Failure(std::string message) { return Result(Error{std::move(message)}); }

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { assert(Ok()); return std::get<0>(state_); }
    const T& Value() const& { assert(Ok()); return std::get<0>(state_); }
    T&& Value() && { assert(Ok()); return std::get<0>(std::move(state_)); }
    T ValueOr(T fallback) const { return Ok() ? std::get<0>(state_) : std::move(fallback); }

    // Empty for a success.
    const std::string& ErrorText() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    static Result Success() { return Result(); }
    static Result Failure(std::string message) { return Result(Error{std::move(message)}); }

    bool Ok() const { return !error_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorText() const {
        static const std::string none;
        return error_ ? error_->message : none;
    }

private:
    std::optional<Error> error_;
};

} // namespace engine
