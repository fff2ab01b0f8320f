/*
 * Chooses, makes and checks a private folder, then names it in the process environment; a step
 * that fails yields an empty path and leaves the environment alone.
 */
#include "platform/ComposeTableCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/utils/UserFolders.h"

namespace platform {

namespace {

constexpr const char kFolder[] = "zav-varanta/compose";

}  // namespace

std::string composeTableCacheFolder(const char* given, unsigned uid, const char* cacheHome, const char* home) {
    if (given || uid == 0) return {};
    const std::string base = utils::xdgBaseFolder(cacheHome, home ? home : "", ".cache");
    if (base.empty()) return {};
    const std::string folder = base + "/" + kFolder;
    // A folder that already exists is no error here, so later starts go on to the same checks.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {};
    // The input method uses only a folder of the user's own that no one else may write to.
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return {};
    // Any permission for group or others counts: 0755 & 0077 leaves 0055, so the folder is
    // narrowed to 0700.
    if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
    return folder;
}

void keepComposeTableCache() {
    const std::string folder = composeTableCacheFolder(std::getenv("XCOMPOSECACHE"), ::geteuid(),
                                                       std::getenv("XDG_CACHE_HOME"), utils::userHome().c_str());
    if (!folder.empty()) ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace platform
