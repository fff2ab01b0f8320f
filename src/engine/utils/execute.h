#pragma once
// execute(func, args...) calls func with as many of the arguments as it declares parameters:
// missing ones are filled with null (nullptr, an empty value, platform::Value null), extra ones
// are dropped. A null func (null function pointer, empty std::function, empty Callback) is not
// called.
//
// For plain C++ callables the parameter count is read from the callable's type at compile time:
// function pointers, function references, std::function and lambdas or functors with a single,
// non-template call operator. A callback whose parameter count is only known at run time (kept
// with a list of Values, as tweens and delayed calls do) is a Callback; see Callback.h.

#include <array>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/utils/CallableTraits.h"
#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace engine::utils {

namespace detail {

// The value a missing argument of type P gets.
template <class P>
std::remove_cvref_t<P> nullFor() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, platform::Value>) {
        return platform::Value::null();
    } else {
        return D{};
    }
}

template <std::size_t I, class P, class Given>
decltype(auto) argumentAt(Given& given) {
    if constexpr (I < std::tuple_size_v<Given>) {
        return std::get<I>(std::move(given));
    } else {
        return nullFor<P>();
    }
}

template <class Params, class F, class Given, std::size_t... I>
void callPrefix(F& func, Given& given, std::index_sequence<I...>) {
    std::invoke(func, argumentAt<I, std::tuple_element_t<I, Params>>(given)...);
}

}  // namespace detail

template <class F, class... A>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback>)
void execute(F&& func, A&&... args) {
    using D = std::remove_cvref_t<F>;
    if constexpr (std::is_pointer_v<D> || detail::IsStdFunction<D>::value) {
        if (!func) return;
    }
    using Params = typename detail::CallableTraits<D>::Params;
    auto given = std::forward_as_tuple(std::forward<A>(args)...);
    detail::callPrefix<Params>(func, given, std::make_index_sequence<std::tuple_size_v<Params>>());
}

// The same for a Callback: the arguments become Values.
template <class... A>
void execute(const Callback& func, A&&... args) {
    if (!func) return;
    const std::array<platform::Value, sizeof...(A)> given{platform::Value(std::forward<A>(args))...};
    func.call(given.data(), given.size());
}

}  // namespace engine::utils
