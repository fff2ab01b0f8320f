#pragma once
// What the process knows about itself: the memory it holds and the system it runs on.

#include <cstdint>
#include <string>

namespace platform {

class System {
public:
    System() = delete;

    // Bytes of memory the process holds (its resident set), capped at the largest unsigned 32-bit
    // value; 0 when the system does not tell.
    static std::uint32_t totalMemory();
    // The operating system's name ("Linux", "Windows", "Mac OS", "iOS", "Android").
    static std::string osName();
    // Tests may pretend to run on another system; an empty name ends that.
    static void setOsNameForTests(const std::string& name);
};

}  // namespace platform
