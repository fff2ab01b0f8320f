#pragma once
// The game's only gateway to the device's encrypted key-value store. Two value kinds: strings
// (stored as their UTF-8 bytes) and objects (one binary-object value per key, plain data only).
// It knows no key names; GlobalLocalStore names them. Static only.
//
// A missing key reads as "" or null. A stored object that fails to decode reads as null like a
// missing one: the entry is deleted and only its key name is logged, so one damaged entry never
// blocks the start-up. (The store itself treats values that fail to unseal the same way.)

#include <functional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::utils {

class LocalStore {
public:
    static void setItemStr(const std::string& _key, const std::string& _str);
    static std::string getItemStr(const std::string& _key);
    // A value the binary object format cannot carry (an empty member name, say) is not written:
    // the entry keeps what it held, a warning names the key, and the result is false.
    static bool setItemObj(const std::string& _key, const platform::Value& _obj);
    static platform::Value getItemObj(const std::string& _key);
    static void removeItem(const std::string& _key);
    static void clearAll();

    // This installation's random 128-bit id (32 hex digits), made once and kept sealed in the store;
    // clearAll does not change it. It is the device id the game logs in with as a guest, in place
    // of any hardware id. A secret: never log or show it.
    static std::string installId();

    // Called with the key before each write (tests make a write fail by throwing from it); an
    // empty function removes it.
    static void setWriteHookForTests(std::function<void(const std::string& key)> hook);
};

}  // namespace com::pelvan::utils
