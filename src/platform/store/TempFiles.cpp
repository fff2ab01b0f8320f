#include "platform/store/TempFiles.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store::TempFiles {

namespace {
std::function<void(const char* step)>& stepHook() {
    static std::function<void(const char* step)> hook;
    return hook;
}
}  // namespace

void setStepHookForTests(std::function<void(const char* step)> hook) { stepHook() = std::move(hook); }

void reachStep(const char* step) {
    if (stepHook()) stepHook()(step);
}

int makeLocked(std::string& pattern) {
    const std::string blank = pattern;
    for (;;) {
        pattern = blank;
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        ::fchmod(fd, 0600);
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(pattern.c_str());
            errno = error;
            return -1;
        }
        // Another start may have taken it for a leftover between its making and the lock: the name
        // must still be this file.
        struct stat mine {}, named {};
        if (::fstat(fd, &mine) == 0 && ::stat(pattern.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
            mine.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
}

void removeLeftovers(const std::string& prefix, std::initializer_list<const char*> suffixes) {
    namespace fs = std::filesystem;
    const fs::path start(prefix);
    const fs::path dir = start.has_parent_path() ? start.parent_path() : fs::path(".");
    const std::string lead = start.filename().string();
    // Each temporary name's files, by its six characters.
    std::map<std::string, std::set<std::string>> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < lead.size() + 6 || name.compare(0, lead.size(), lead) != 0) continue;
        const std::string stem = name.substr(lead.size(), 6);
        bool temporary = true;
        for (const char c : stem) temporary = temporary && std::isalnum(static_cast<unsigned char>(c));
        const std::string suffix = name.substr(lead.size() + 6);
        bool known = false;
        for (const char* s : suffixes) known = known || suffix == s;
        if (temporary && known) found[stem].insert(name);
    }
    for (const auto& [stem, names] : found) {
        const std::string base = (dir / (lead + stem)).string();
        // The temporary file itself held by the start making it: all of it stays.
        const int fd = ::open(base.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        for (const std::string& name : names)
            if ((dir / name).string() != base) ::unlink((dir / name).c_str());
        ::unlink(base.c_str());
        if (fd >= 0) ::close(fd);
    }
}

}  // namespace platform::store::TempFiles
