#pragma once
// Raised when the device store cannot be opened or written: the database cannot be created, the key
// file is unreadable or malformed, or a write could not be committed. A single entry that cannot be
// unsealed is never an error: it reads as missing.

#include <stdexcept>
#include <string>

namespace platform::store {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::store
