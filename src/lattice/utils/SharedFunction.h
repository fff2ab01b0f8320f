#pragma once
// A function value with an identity, for properties whose setters compare functions: wrapping a
// callable makes a new identity, copies share it, and two values are equal when they are copies of
// one wrapping (or both empty). Keep the value to assign "the same function" again.
//
//   SharedFunction<std::string(const Value&)> toText = [](const Value& v) { return v.toString(); };
//   renderer->setLabelFunction(toText);   // a second call with toText changes nothing
//
// Calling an empty value is a fault of the caller (check it with operator bool first).

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace lattice::utils {

template <class Signature>
class SharedFunction;

template <class R, class... A>
class SharedFunction<R(A...)> {
public:
    using Function = std::function<R(A...)>;

    SharedFunction() noexcept = default;
    SharedFunction(std::nullptr_t) noexcept {}   // NOLINT: implicit, so null can be assigned
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, SharedFunction> && std::is_invocable_r_v<R, D&, A...>>>
    SharedFunction(F&& callable) {   // NOLINT: implicit on purpose, so a lambda can be passed directly
        Function function(std::forward<F>(callable));
        if (function) mFunction = std::make_shared<const Function>(std::move(function));
    }

    explicit operator bool() const noexcept { return mFunction != nullptr; }
    R operator()(A... args) const { return (*mFunction)(std::forward<A>(args)...); }

    bool operator==(const SharedFunction& other) const noexcept { return mFunction == other.mFunction; }
    bool operator!=(const SharedFunction& other) const noexcept { return mFunction != other.mFunction; }

private:
    std::shared_ptr<const Function> mFunction;
};

}  // namespace lattice::utils
