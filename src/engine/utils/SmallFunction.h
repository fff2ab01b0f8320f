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
#include <cstring>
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
            // A plain callable's copies take the whole parts it lies in: they start as zeros.
            if constexpr (plainBytesOf<D>() != 0) std::memset(mStorage, 0, plainCopyBytes(plainBytesOf<D>()));
            ::new (static_cast<void*>(mStorage)) D(std::forward<F>(f));
            mOps = &inPlaceOps<D>;
        } else {
            *reinterpret_cast<D**>(mStorage) = new D(std::forward<F>(f));
            mOps = &onHeapOps<D>;
        }
    }

    SmallFunction(const SmallFunction& other) : mOps(other.mOps) {
        if (mOps) {
            if (mOps->plainBytes) copyPlain(other.mStorage, mStorage, mOps->plainBytes);
            else mOps->copy(other.mStorage, mStorage);
        }
    }
    SmallFunction(SmallFunction&& other) noexcept : mOps(other.mOps) {
        if (mOps) {
            relocate(other.mStorage, mStorage);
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
                mOps = other.mOps;
                relocate(other.mStorage, mStorage);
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
        // Non-zero for a callable in place that is copied as its bytes and needs no destruction (a
        // closure of pointers and numbers): the bytes to copy, and copy, move and destroy are not
        // called.
        std::size_t plainBytes;
    };

    // Plain callables are copied as a whole number of 16-byte parts, the closure's bytes and what
    // follows them in the storage, so that the copy has a size known here.
    static constexpr std::size_t kPlainPart = 16;
    static constexpr std::size_t plainCopyBytes(std::size_t bytes) noexcept {
        return bytes <= kPlainPart ? kPlainPart : bytes <= 2 * kPlainPart ? 2 * kPlainPart : Capacity;
    }
    static void copyPlain(const unsigned char* from, unsigned char* to, std::size_t bytes) noexcept {
        if (bytes <= kPlainPart) {
            std::memcpy(to, from, kPlainPart);
        } else if (bytes <= 2 * kPlainPart) {
            std::memcpy(to, from, 2 * kPlainPart);
        } else {
            std::memcpy(to, from, Capacity);
        }
    }
    // Moves the callable of mOps from `from` to `to`.
    void relocate(unsigned char* from, unsigned char* to) noexcept {
        if (mOps->plainBytes) copyPlain(from, to, mOps->plainBytes);
        else mOps->move(from, to);
    }
    template <class D>
    static constexpr std::size_t plainBytesOf() {
        return std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D> ? sizeof(D) : 0;
    }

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
        plainBytesOf<D>(),
    };

    template <class D>
    static constexpr Ops onHeapOps{
        [](void* s, A&&... args) -> R { return std::invoke(**static_cast<D**>(s), std::forward<A>(args)...); },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* s) noexcept { delete *static_cast<D**>(s); },
        0,
    };

    void reset() noexcept {
        if (mOps) {
            if (!mOps->plainBytes) mOps->destroy(mStorage);
            mOps = nullptr;
        }
    }

    static_assert(Capacity >= sizeof(void*), "room for at least a pointer");
    static_assert(Capacity % kPlainPart == 0 && Capacity >= 2 * kPlainPart, "room for whole plain parts");
    alignas(std::max_align_t) unsigned char mStorage[Capacity];
    const Ops* mOps = nullptr;
};

}  // namespace engine::utils
