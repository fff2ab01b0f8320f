#pragma once
// Raised when the device store cannot be opened or written: the database cannot be created, the key
// file cannot be made, or a write could not be committed. A single entry that cannot be unsealed is
// never an error: it reads as missing. The reason says whether the device had no room or the files
// could not be written at all, as far as the system told; `path` names the file or folder.

#include <cerrno>
#include <stdexcept>
#include <string>

namespace platform::store {

class StoreError : public std::runtime_error {
public:
    enum class Reason {
        Other,
        NoSpace,    // the device, the user's quota or the file's size limit is full
        ReadOnly,   // the folder or the file cannot be written (permissions, a read-only device)
    };

    explicit StoreError(const std::string& message, Reason reason = Reason::Other, std::string path = {})
        : std::runtime_error(message), reason_(reason), path_(std::move(path)) {}

    Reason reason() const { return reason_; }
    const std::string& path() const { return path_; }

    // The reason a failed system call's error number gives.
    static Reason reasonOf(int error) {
        switch (error) {
            case ENOSPC: case EDQUOT: case EFBIG: return Reason::NoSpace;
            case EROFS: case EACCES: case EPERM: return Reason::ReadOnly;
            default: return Reason::Other;
        }
    }

private:
    Reason reason_;
    std::string path_;
};

// The key file is there but does not hold a key: empty, short, long, not a plain file, or not
// readable. Its entries cannot be unsealed without it, so the store sets it aside and makes another.
class DamagedKeyFile : public StoreError {
public:
    DamagedKeyFile(const std::string& message, std::string path) : StoreError(message, Reason::Other, std::move(path)) {}
};

}  // namespace platform::store
