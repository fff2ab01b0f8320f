#pragma once
// A callback over Values that knows how many parameters it declares, for callers that keep a
// callback with a list of arguments and call it later (tweens, delayed calls, deferred calls).
// Calling it passes exactly that many arguments: missing ones are null, extra ones are dropped.
//
//   Callback done([](const Value& target) { ... });     // declares one parameter
//   done.call(args);                                     // args: std::vector<Value>
//   execute(done, 1, "two");                             // the callback receives 1 only
//
// A callable's parameters must be constructible from a Value (Value itself or const Value&).
// Callbacks compare by nothing; keep the object itself to identify it. A callable of up to 128 bytes
// lives inside the callback (no allocation).

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/utils/CallableTraits.h"
#include "engine/utils/SmallFunction.h"
#include "platform/Value.h"

namespace engine::utils {

class Callback {
public:
    // Callables of up to 128 bytes (a closure of a few references, a weak pointer, a string and a
    // nested step) are kept in place: making, copying and calling a callback allocates nothing.
    using Body = SmallFunction<void(const platform::Value* args), 128>;

    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}
    // A callable with a fixed parameter list; the count is taken from its type.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
                 detail::HasFixedParameters<F>)
    Callback(F&& func);
    // A body that receives exactly `length` arguments.
    Callback(std::size_t length, Body body) : mBody(std::move(body)), mLength(mBody ? length : 0) {}

    Callback& operator=(std::nullptr_t) noexcept {
        mBody = nullptr;
        mLength = 0;
        return *this;
    }

    // The number of parameters the callback declares.
    std::size_t length() const noexcept { return mLength; }
    explicit operator bool() const noexcept { return static_cast<bool>(mBody); }

    // Calls with the first length() of the `count` arguments, padding with null. An empty
    // callback does nothing (an empty one declares no parameters).
    void call(const platform::Value* args, std::size_t count) const {
        if (count >= mLength) [[likely]] {
            if (mBody) mBody(args);
            return;
        }
        callPadded(args, count);
    }
    void call(const std::vector<platform::Value>& args) const { call(args.data(), args.size()); }

private:
    // The body of a callable with a fixed parameter list (empty for a null function).
    template <class F>
    static Body bodyOf(F&& func);
    // call() with fewer arguments than the callback declares.
    void callPadded(const platform::Value* args, std::size_t count) const;

    Body mBody;
    std::size_t mLength = 0;
};

template <class F>
Callback::Body Callback::bodyOf(F&& func) {
    using D = std::decay_t<F>;  // functions are kept as pointers
    using Params = typename detail::CallableTraits<D>::Params;
    if constexpr (std::is_pointer_v<D> || detail::IsStdFunction<D>::value) {
        if (!func) return Body();
    }
    return [f = D(std::forward<F>(func))](const platform::Value* args) mutable {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(f, args[I]...);
        }(std::make_index_sequence<std::tuple_size_v<Params>>());
    };
}

// The body is made in place, with no wrapper moved into it.
template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
             detail::HasFixedParameters<F>)
Callback::Callback(F&& func) : mBody(bodyOf(std::forward<F>(func))) {
    using Params = typename detail::CallableTraits<std::decay_t<F>>::Params;
    mLength = mBody ? std::tuple_size_v<Params> : 0;
}

}  // namespace engine::utils
