/*
 * Reads the resident memory afresh on each call, and takes the system name from the build target
 * unless a test has stored another.
 */
#include "platform/System.h"

#include <unistd.h>

#include <cstdio>
#include <limits>

namespace platform {

std::uint32_t System::totalMemory() {
    // /proc/self/statm: total and resident size in pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    const int n = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    // Both numbers must be read, as the resident size is the second.
    if (n != 2) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return 0;
    const unsigned long long bytes = resident * static_cast<unsigned long long>(page);
    constexpr unsigned long long cap = std::numeric_limits<std::uint32_t>::max();
    // With 4096-byte pages, 25600 resident pages give 104857600; 5 GiB would wrap to 1 GiB in 32
    // bits, so it is held at 4294967295.
    return static_cast<std::uint32_t>(bytes > cap ? cap : bytes);
}

namespace {
std::string& osNameOverride() {
    static std::string name;
    return name;
}
}  // namespace

void System::setOsNameForTests(const std::string& name) { osNameOverride() = name; }

std::string System::osName() {
    if (!osNameOverride().empty()) return osNameOverride();
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "Mac OS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

}  // namespace platform
