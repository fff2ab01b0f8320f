#pragma once
// Folders the test process really cannot write. A folder's mode alone does not stop root, whose
// file access overrides modes (as tests run in CI), so while a ReadOnlyFolder stands this thread
// also puts away the capabilities that override them (effective set only: they come back after),
// and withoutAccessOverrides() takes them from a child for good before it runs another program.
// The device store is used from the thread that makes the folder read-only.

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_store {

namespace detail {

inline std::uint32_t accessOverrides() { return (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH); }

// This thread's capabilities: false when the system gives none (then there is nothing to put away).
inline bool capabilities(__user_cap_header_struct& header, __user_cap_data_struct (&data)[2]) {
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

inline void setEffectiveOverrides(bool on) {
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!capabilities(header, data)) return;
    if (on) data[0].effective |= data[0].permitted & accessOverrides();
    else data[0].effective &= ~accessOverrides();
    ::syscall(SYS_capset, &header, data);
}

}  // namespace detail

// In a child before exec: the new program runs without the access overrides, even as root (they
// leave the bounding and the inheritable sets, which an exec'd program's capabilities come from).
inline void withoutAccessOverrides() {
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!detail::capabilities(header, data)) return;
    data[0].inheritable &= ~detail::accessOverrides();
    data[0].effective &= ~detail::accessOverrides();
    ::syscall(SYS_capset, &header, data);
}

// Whether this thread can make a file in `dir` (a check that a read-only folder really is one).
inline bool canWriteIn(const std::string& dir) {
    const std::string probe = dir + "/.probe";
    if (::access(dir.c_str(), W_OK) != 0) return false;
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
        std::filesystem::create_directories(path_);
        ::chmod(path_.c_str(), 0555);
        detail::setEffectiveOverrides(false);
    }
    ~ReadOnlyFolder() {
        detail::setEffectiveOverrides(true);
        ::chmod(path_.c_str(), 0700);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string path_;
};

}  // namespace testing_store
