#pragma once
// The device store's sealing key: 32 random bytes made at first run and kept in a file that only
// the user can read (mode 0600, in a directory of mode 0700 when we create it). The key is never
// part of the program and never logged.

#include <array>
#include <string>

namespace platform::store {

class KeyFile {
public:
    static constexpr std::size_t kKeySize = 32;
    using Key = std::array<unsigned char, kKeySize>;

    // Reads the key at `path`, or makes a new random key and writes it there when no file exists.
    // Creation is atomic: the key is written to a private temporary file, flushed and then linked
    // into place without replacing anything, so two processes starting at once agree on one key and
    // a crash never leaves a short key file. Throws StoreError when the file cannot be made, and
    // DamagedKeyFile when it is there but holds anything but exactly 32 readable bytes (it is never
    // replaced here: the caller decides).
    // `made`, when given, is set to whether the key was made now (no key file was there).
    static Key loadOrCreate(const std::string& path, bool* made = nullptr);
    // Reads the key at `path` and never writes: throws StoreError when there is no key file, and
    // DamagedKeyFile as above.
    static Key load(const std::string& path);
};

}  // namespace platform::store
