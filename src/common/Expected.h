#pragma once

#include <utility>
#include <variant>

namespace belmora {

// A value or the error that kept it from being made; the core reports failures this way
// instead of throwing across its boundary.
template <class E> struct Unexpected {
    E error;
};

template <class E> Unexpected<E> unexpected(E error)
{
    return Unexpected<E>{std::move(error)};
}

template <class T, class E> class Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool hasValue() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return hasValue(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const E& error() const { return std::get<1>(state_); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::variant<T, E> state_;
};

} // namespace belmora
