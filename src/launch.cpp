// The program `zav`: loads the client library that lies beside it (libzav_client.so, built from
// main.cpp and the game's libraries) and runs its entry point with the program's arguments.
//
// The client library comes in with a lookup scope of its own: its hundred-odd shared libraries
// (windowing, sound, text, network, storage) are searched for its own symbols only. A library
// loaded later, the GPU driver and its compiler among them, binds its tens of thousands of symbols
// against the process-wide scope first, and that scope now holds this program and the C library
// alone, as in a program that links only EGL.
//
// Before that, the program asks the C library's allocator to serve its large blocks from
// transparent huge pages, where the system hands them out on request (its setting "madvise" or
// "always"): the atlas pages decoded and the GPU driver's storage for them and for the frames then
// fault in 2 MB at a time instead of 4 KB (about half of a start's page faults, some 25 ms of a
// first start's CPU, for 2 % more resident memory). The allocator reads that setting only when a
// process starts, so the program starts itself once more with it (GLIBC_TUNABLES); the client then
// sees the environment as it was given. A GLIBC_TUNABLES that already says glibc.malloc.hugetlb
// is kept as it is.
//
// The program links nothing but the C library. Exit code 1, with a message, when the client
// library cannot be found or loaded; otherwise the client's own (engine/play/EngineRunner.h).
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char kLibrary[] = "libzav_client.so";
constexpr const char kEntryPoint[] = "zav_client_main";
constexpr const char kTunables[] = "GLIBC_TUNABLES";
constexpr const char kHugePages[] = "glibc.malloc.hugetlb=1";
// What GLIBC_TUNABLES was before the program started itself again ("-" when it was not set).
constexpr const char kGivenTunables[] = "ZAV_LAUNCH_GIVEN_TUNABLES";

// Whether the system hands out transparent huge pages to a process that asks for them.
bool hugePagesOnRequest() {
    std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!f) return false;
    char mode[128] = {};
    const bool read = std::fgets(mode, sizeof mode, f) != nullptr;
    std::fclose(f);
    return read && (std::strstr(mode, "[madvise]") || std::strstr(mode, "[always]"));
}

// Starts the program again with huge pages asked of the allocator; returns only when that cannot
// be done (the program then goes on as it is).
void restartWithHugePages(const char* program, char** argv) {
    const char* given = std::getenv(kTunables);
    if (given && std::strstr(given, "glibc.malloc.hugetlb=")) return;
    if (!hugePagesOnRequest()) return;
    char tunables[4096];
    const int n = given && *given ? std::snprintf(tunables, sizeof tunables, "%s:%s", given, kHugePages)
                                  : std::snprintf(tunables, sizeof tunables, "%s", kHugePages);
    if (n <= 0 || std::size_t(n) >= sizeof tunables) return;
    if (::setenv(kGivenTunables, given ? given : "-", 1) != 0 || ::setenv(kTunables, tunables, 1) != 0) return;
    ::execv(program, argv);
    // Not started again: the environment as it was.
    if (given) ::setenv(kTunables, given, 1);
    else ::unsetenv(kTunables);
    ::unsetenv(kGivenTunables);
}

// After the start again: GLIBC_TUNABLES as it was given, for the client and what it starts.
void restoreGivenEnvironment() {
    const char* given = std::getenv(kGivenTunables);
    if (!given) return;
    if (std::strcmp(given, "-") == 0) ::unsetenv(kTunables);
    else ::setenv(kTunables, given, 1);
    ::unsetenv(kGivenTunables);
}

}  // namespace

int main(int argc, char** argv) {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        std::fprintf(stderr, "zav: cannot find the program's own folder (/proc/self/exe): %s\n",
                     std::strerror(errno));
        return 1;
    }
    path[n] = '\0';
    if (std::getenv(kGivenTunables)) restoreGivenEnvironment();
    else restartWithHugePages(path, argv);
    char* slash = std::strrchr(path, '/');
    if (!slash || std::size_t(slash + 1 - path) + sizeof kLibrary > sizeof path) {
        std::fprintf(stderr, "zav: the program's path is too long: %s\n", path);
        return 1;
    }
    std::memcpy(slash + 1, kLibrary, sizeof kLibrary);
    void* client = ::dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (!client) {
        std::fprintf(stderr, "zav: cannot load the client library: %s\n", ::dlerror());
        return 1;
    }
    using EntryPoint = int (*)(int, char**);
    const auto run = reinterpret_cast<EntryPoint>(::dlsym(client, kEntryPoint));
    if (!run) {
        std::fprintf(stderr, "zav: the client library %s has no entry point %s\n", path, kEntryPoint);
        return 1;
    }
    return run(argc, argv);
}
