#pragma once
// Compile-time parameter lists of callables, used by execute and Callback: function pointers,
// function references, std::function and lambdas or functors with a single, non-template call
// operator.

#include <functional>
#include <tuple>
#include <type_traits>

namespace engine::utils {

namespace detail {

template <class Sig>
struct Signature;
template <class R, class... P>
struct Signature<R(P...)> {
    using Params = std::tuple<P...>;
};

template <class F, class = void>
struct CallableTraits;
template <class R, class... P>
struct CallableTraits<R(P...)> : Signature<R(P...)> {};
template <class R, class... P>
struct CallableTraits<R(P...) noexcept> : Signature<R(P...)> {};
template <class R, class... P>
struct CallableTraits<R (*)(P...)> : Signature<R(P...)> {};
template <class R, class... P>
struct CallableTraits<R (*)(P...) noexcept> : Signature<R(P...)> {};

template <class M>
struct CallOperator;
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...)> : Signature<R(P...)> {};
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...) const> : Signature<R(P...)> {};
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...) noexcept> : Signature<R(P...)> {};
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...) const noexcept> : Signature<R(P...)> {};

// Lambdas, functors and std::function: the parameters of their call operator.
template <class F>
struct CallableTraits<F, std::void_t<decltype(&F::operator())>> : CallOperator<decltype(&F::operator())> {};

template <class T>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};

// A callable whose parameter list is known from its type.
template <class F>
concept HasFixedParameters = requires { typename CallableTraits<std::decay_t<F>>::Params; };

}  // namespace detail

}  // namespace engine::utils
