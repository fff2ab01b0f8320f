#include "platform/store/KeyFile.h"

#include "platform/store/StoreError.h"
#include "platform/store/TempFiles.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store {

namespace {

std::string errnoText() { return std::strerror(errno); }

// A failure of the last system call on `path`, with the reason its error number gives.
[[noreturn]] void fail(const std::string& what, const std::string& path) {
    const int error = errno;
    throw StoreError(what + ": " + std::strerror(error), StoreError::reasonOf(error), path);
}

// Creates the missing directories of `dir`; the ones we create are private to the user.
void makePrivateDirs(const std::filesystem::path& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return;
    makePrivateDirs(dir.parent_path());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        fail("cannot create the store key directory " + dir.string(), dir.string());
}

bool readKey(const std::string& path, KeyFile::Key& key) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        // Out of descriptors or memory says nothing of the file.
        if (errno == EMFILE || errno == ENFILE || errno == ENOMEM || errno == EINTR)
            fail("cannot open the store key file " + path, path);
        throw DamagedKeyFile("cannot open the store key file " + path + ": " + errnoText(), path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size != static_cast<off_t>(KeyFile::kKeySize)) {
        const bool empty = S_ISREG(st.st_mode) && st.st_size == 0;
        ::close(fd);
        throw DamagedKeyFile("the store key file " + path + (empty ? " is empty" : " is not a 32-byte file"), path);
    }
    std::size_t got = 0;
    while (got < key.size()) {
        ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            sodium_memzero(key.data(), key.size());
            throw DamagedKeyFile("cannot read the store key file " + path, path);
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

void writeAll(int fd, const unsigned char* data, std::size_t size, const std::string& path) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) fail("cannot write the store key file " + path, path);
        done += static_cast<std::size_t>(n);
    }
}

void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

KeyFile::Key KeyFile::load(const std::string& path) {
    if (sodium_init() < 0) throw StoreError("the cipher library failed to initialise");
    Key key{};
    if (!readKey(path, key)) throw StoreError("there is no store key file " + path, StoreError::Reason::Other, path);
    return key;
}

KeyFile::Key KeyFile::loadOrCreate(const std::string& path, bool* made) {
    if (sodium_init() < 0) throw StoreError("the cipher library failed to initialise");
    if (made) *made = false;
    // What a start killed while making the key left beside it.
    TempFiles::removeLeftovers(path + ".", {""});
    Key key{};
    if (readKey(path, key)) return key;

    const std::filesystem::path target(path);
    makePrivateDirs(target.parent_path());

    // A fresh key in a private temporary file next to the target, held (locked) until it is gone,
    // so that no other start takes it for a leftover.
    std::string temp = path + ".XXXXXX";
    int fd = TempFiles::makeLocked(temp);
    if (fd < 0) fail("cannot create the store key file " + path, path);
    TempFiles::reachStep("key made");
    try {
        if (::fchmod(fd, 0600) != 0) fail("cannot protect the store key file " + path, path);
        randombytes_buf(key.data(), key.size());
        writeAll(fd, key.data(), key.size(), path);
        if (::fsync(fd) != 0) fail("cannot flush the store key file " + path, path);
        TempFiles::reachStep("key written");
    } catch (...) {
        ::unlink(temp.c_str());
        ::close(fd);
        sodium_memzero(key.data(), key.size());
        throw;
    }
    // link() never replaces an existing file: when another process won the race, use its key.
    int linked = ::link(temp.c_str(), path.c_str());
    int linkErrno = errno;
    TempFiles::reachStep("key linked");
    ::unlink(temp.c_str());
    ::close(fd);
    if (linked != 0) {
        sodium_memzero(key.data(), key.size());
        if (linkErrno == EEXIST && readKey(path, key)) return key;
        errno = linkErrno;
        fail("cannot create the store key file " + path, path);
    }
    syncDirectory(target.parent_path());
    if (made) *made = true;
    return key;
}

}  // namespace platform::store
