#include "platform/ComposeTableCache.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

constexpr const char kFolder[] = "zav-varanta/compose";

bool absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string composeTableCacheFolder(const char* given, unsigned uid, const char* cacheHome, const char* home) {
    if (given || uid == 0) return {};
    std::string base;
    if (absolute(cacheHome)) base = cacheHome;
    else if (absolute(home)) base = std::string(home) + "/.cache";
    else return {};
    const std::string folder = base + "/" + kFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {};
    // The input method uses only a folder of the user's own that no one else may write to.
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return {};
    if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
    return folder;
}

void keepComposeTableCache() {
    const char* home = std::getenv("HOME");
    std::string fromPasswd;
    if (!absolute(home))
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && absolute(pw->pw_dir)) fromPasswd = pw->pw_dir;
    const std::string folder = composeTableCacheFolder(std::getenv("XCOMPOSECACHE"), ::geteuid(),
                                                       std::getenv("XDG_CACHE_HOME"),
                                                       fromPasswd.empty() ? home : fromPasswd.c_str());
    if (!folder.empty()) ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace platform
