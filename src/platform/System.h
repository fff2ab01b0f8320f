#pragma once
// What the process knows about itself: the memory it holds.

#include <cstdint>

namespace platform {

class System {
public:
    System() = delete;

    // Bytes of memory the process holds (its resident set), capped at the largest unsigned 32-bit
    // value; 0 when the system does not tell.
    static std::uint32_t totalMemory();
};

}  // namespace platform
