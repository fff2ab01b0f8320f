/*
 * Passes strings and encoded objects to the encrypted store and turns the outcome of a read into a
 * plain value. Writes first call the test hook, then prepare the bytes and hand them over; reads
 * map a missing entry to an empty result. Only object entries can fail to encode or decode, and
 * both failures end here with a warning instead of reaching the caller.
 */
#include "com/pelvan/utils/LocalStore.h"

#include "platform/net/BinaryObject.h"
#include "platform/net/EncodeError.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/SealedStore.h"

using platform::store::EncryptedLocalStore;

namespace com::pelvan::utils {

namespace {
// The function-local static is built on first use, so the hook can be reached at any point of the
// program's start.
std::function<void(const std::string&)>& writeHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
}  // namespace

void LocalStore::setWriteHookForTests(std::function<void(const std::string& key)> hook) { writeHook() = std::move(hook); }

void LocalStore::setItemStr(const std::string& _key, const std::string& _str) {
    // Called before the store is touched, so a hook that throws leaves the old entry in place.
    if (writeHook()) writeHook()(_key);
    EncryptedLocalStore::setItem(_key, EncryptedLocalStore::Bytes(_str.begin(), _str.end()));
}

std::string LocalStore::getItemStr(const std::string& _key) {
    auto bytes = EncryptedLocalStore::getItem(_key);
    // A missing key and a stored empty string give the same result, so callers cannot tell them
    // apart.
    if (!bytes) return std::string();
    return std::string(bytes->begin(), bytes->end());
}

bool LocalStore::setItemObj(const std::string& _key, const platform::Value& _obj) {
    if (writeHook()) writeHook()(_key);
    EncryptedLocalStore::Bytes bytes;
    try {
        // The whole value is encoded before the store is called, so a failure part way cannot
        // leave a half-written entry.
        bytes = platform::net::encodeValue(_obj);
    } catch (const platform::net::EncodeError& e) {
        // The entry keeps what it held; the warning names the key and the format's reason only.
        EncryptedLocalStore::warn(std::string("did not save an entry whose value cannot be stored (") + e.what() +
                                  "): " + platform::store::SealedStore::printableName(_key));
        return false;
    }
    EncryptedLocalStore::setItem(_key, bytes);
    return true;
}

platform::Value LocalStore::getItemObj(const std::string& _key) {
    auto bytes = EncryptedLocalStore::getItem(_key);
    if (!bytes) return platform::Value::null();
    platform::Value value;
    try {
        value = platform::net::decodeValue(*bytes);
    } catch (const platform::net::DecodeError&) {
        // Removing the entry means the next read finds the key missing and does not fail on the
        // same bytes again.
        EncryptedLocalStore::removeItem(_key);
        EncryptedLocalStore::warnDroppedEntry("does not decode", _key);
        return platform::Value::null();
    }
    return value.isUndefined() ? platform::Value::null() : value;
}

void LocalStore::removeItem(const std::string& _key) { EncryptedLocalStore::removeItem(_key); }

void LocalStore::clearAll() { EncryptedLocalStore::reset(); }

std::string LocalStore::installId() { return EncryptedLocalStore::installId(); }

}  // namespace com::pelvan::utils
