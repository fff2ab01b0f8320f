// The program `zav`: loads the client library that lies beside it (libzav_client.so, built from
// main.cpp and the game's libraries) and runs its entry point with the program's arguments.
//
// The client library comes in with a lookup scope of its own: its hundred-odd shared libraries
// (windowing, sound, text, network, storage) are searched for its own symbols only. A library
// loaded later, the GPU driver and its compiler among them, binds its tens of thousands of symbols
// against the process-wide scope first, and that scope now holds this program and the C library
// alone, as in a program that links only EGL.
//
// The program links nothing but the C library. Exit code 1, with a message, when the client
// library cannot be found or loaded; otherwise the client's own (engine/play/EngineRunner.h).
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char kLibrary[] = "libzav_client.so";
constexpr const char kEntryPoint[] = "zav_client_main";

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
