/*
 * Picks a folder from several sources in turn, taking only a path that begins with a slash; an
 * unset, empty or relative value falls through to the next source and in the end to an empty
 * string.
 */
#include "platform/utils/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::utils {

namespace {

bool absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string userHome() {
    if (const char* home = std::getenv("HOME"); absolute(home)) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && absolute(pw->pw_dir)) return pw->pw_dir;
    return {};
}

std::string xdgBaseFolder(const char* value, const std::string& home, const char* fallbackBelowHome) {
    if (absolute(value)) return value;
    if (absolute(home.c_str())) return home + "/" + fallbackBelowHome;
    return {};
}

}  // namespace platform::utils
