#pragma once
// The pixel words of a bitmap: a vector of 32-bit words that leaves the words it grows by unset,
// rather than clearing them first. A decoder writes every word of the picture it makes, so
// clearing them before would be one more pass over the picture's memory (and for a fresh block,
// the pass that first touches its pages).

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform::display {

// std::allocator, but a value made with no arguments is default-initialised (left unset).
template <typename T>
struct UnsetOnGrowth : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <typename U>
    struct rebind {
        using other = UnsetOnGrowth<U>;
    };
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelWords = std::vector<std::uint32_t, UnsetOnGrowth<std::uint32_t>>;

}  // namespace platform::display
