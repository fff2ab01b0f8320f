#pragma once
// A copyable function wrapper like std::function that keeps callables of up to `Capacity` bytes in
// place instead of on the heap (std::function keeps only about two pointers' worth), so a closure
// that holds a few references, a weak pointer and a string is made and copied without an
// allocation. Larger callables go to the heap as with std::function.
//
//   SmallFunction<void(int), 48> f = [name, weak](int n) { ... };
//   if (f) f(3);
//
// Calling an empty one raises std::bad_function_call.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::utils {

template <class Signature, std::size_t Capacity = 64>
class SmallFunction;

template <class R, class... A, std::size_t Capacity>
class SmallFunction<R(A...), Capacity> {
public:
    SmallFunction() noexcept {}
    SmallFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, A...> &&
                 std::is_copy_constructible_v<D>)
    SmallFunction(F&& f) {   // NOLINT: implicit on purpose, as std::function's
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
            if (!f) return;
        }
        if constexpr (fitsInPlace<D>()) {
            ::new (static_cast<void*>(mStorage)) D(std::forward<F>(f));
            mOps = &inPlaceOps<D>;
        } else {
            *reinterpret_cast<D**>(mStorage) = new D(std::forward<F>(f));
            mOps = &onHeapOps<D>;
        }
    }

    SmallFunction(const SmallFunction& other) : mOps(other.mOps) {
        if (mOps) mOps->copy(other.mStorage, mStorage);
    }
    SmallFunction(SmallFunction&& other) noexcept : mOps(other.mOps) {
        if (mOps) {
            mOps->move(other.mStorage, mStorage);
            other.mOps = nullptr;
        }
    }
    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) {
            SmallFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            reset();
            if (other.mOps) {
                other.mOps->move(other.mStorage, mStorage);
                mOps = other.mOps;
                other.mOps = nullptr;
            }
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~SmallFunction() { reset(); }

    explicit operator bool() const noexcept { return mOps != nullptr; }

    R operator()(A... args) const {
        if (!mOps) throw std::bad_function_call();
        return mOps->call(const_cast<unsigned char*>(mStorage), std::forward<A>(args)...);
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*call)(void* storage, A&&... args);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;   // leaves `from` empty of the callable
        void (*destroy)(void* storage) noexcept;
    };

    // A closure whose captures cannot be moved without a copy (a captured const string) still
    // lives in place; such a copy failing for want of memory while the wrapper moves ends the
    // program, as any allocation failure inside a noexcept move would.
    template <class D>
    static constexpr bool fitsInPlace() {
        return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) && std::is_move_constructible_v<D>;
    }

    template <class D>
    static constexpr Ops inPlaceOps{
        [](void* s, A&&... args) -> R { return std::invoke(*static_cast<D*>(s), std::forward<A>(args)...); },
        [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* s) noexcept { static_cast<D*>(s)->~D(); },
    };

    template <class D>
    static constexpr Ops onHeapOps{
        [](void* s, A&&... args) -> R { return std::invoke(**static_cast<D**>(s), std::forward<A>(args)...); },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* s) noexcept { delete *static_cast<D**>(s); },
    };

    void reset() noexcept {
        if (mOps) {
            mOps->destroy(mStorage);
            mOps = nullptr;
        }
    }

    static_assert(Capacity >= sizeof(void*), "room for at least a pointer");
    alignas(std::max_align_t) unsigned char mStorage[Capacity];
    const Ops* mOps = nullptr;
};

}  // namespace engine::utils
