#pragma once
// The channel table: one row per channel code and platform with the game server's address letter,
// the language, the flags and the extension slots that start-up fills (by qualified class name),
// and the account kind and store flags that the channel predicates answer from.
//
// The twelve server addresses (letters A to L) and the qualified names that each build of the
// channel sets (the Korean edition's extensions, the tracking and event classes) are settings
// (ChannelSettings); address C is the configured server (ZAV_SERVER_ADDRESS).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::global {

enum class ChannelPlatform { None, IOS, Android };

// Which accounts the player signs in with.
enum class AccountKind {
    Own,        // the game's own accounts
    OwnOnIOS,   // own accounts on iOS (and in the Linux build of "tvun"), else as Config
    Sdk,        // the store's sign-in, never own accounts
    SdkOnIOS,   // the store's sign-in on iOS, else as Config
    Config,     // own accounts only when the client configuration sets "self_login"
};

// How a slot is filled from its class.
enum class SlotFill {
    Class,          // the class itself
    Object,         // an object made from the class
    ObjectOfMain,   // an object made from the main class just looked up (no look-up of its own)
    ObjectDoInit,   // an object made from the class, then doInit("development") on it
};

struct ChannelSlot {
    platform::Value* slot;
    // The qualified name ("package::Class"), or, when `setting` is true, the key of the name in
    // ChannelSettings::classNames.
    const char* name;
    SlotFill fill = SlotFill::Class;
    bool setting = false;
};

struct ChannelRow {
    std::string_view code;
    ChannelPlatform platform = ChannelPlatform::None;
    char address = 0;   // 'A'..'L'; 0: none
    bool tw = false;    // language "tw"
    bool gameSpecial = false;
    // "before": the art folder becomes the documents folder before the slots, "after": after them.
    enum class Documents { No, Before, After } documents = Documents::No;
    AccountKind account = AccountKind::Config;
    bool applePay = false;           // App Store channel
    bool pushToken = false;          // registers for push notifications
    bool publisherServers = false;   // the publisher keeps the server list and credentials
    std::vector<ChannelSlot> slots;
};

struct ChannelSettings {
    // Server address by letter ("A" .. "L"); C falls back to the configured server when unset.
    std::map<std::string, std::string> addresses;
    // Qualified class names by key ("qvPlatform", "qvKt", "qvTstore", "qvNaver", "adbrix",
    // "qvUserEvent", "talk", "inmobile", "pzEvent", "vqmEvent", "twEvent", "twIosAd",
    // "googleObb", "googleObbEvent").
    std::map<std::string, std::string> classNames;

    // Addresses from ZAV_SERVER_ADDRESS_<letter> (C also from ZAV_SERVER_ADDRESS), the class names
    // this client registers for its stand-ins.
    static ChannelSettings defaults();
    static const ChannelSettings& current();
    static void configure(ChannelSettings settings);
    static void resetForTests();

    // The address of the letter, "" when unset.
    std::string address(char letter) const;
    // The name of a slot: its own or the setting's ("" when the setting is unset).
    std::string className(const ChannelSlot& slot) const;
};

class ChannelTable {
public:
    ChannelTable() = delete;

    // Every row: the iOS rows in the order start-up tries them, then the Android rows, then the
    // codes without a platform entry.
    static const std::vector<ChannelRow>& rows();
    // The row of the code for the platform (None: the first row of the code on any platform), or
    // null.
    static const ChannelRow* find(std::string_view code, ChannelPlatform platform);
    // The row of the running build's channel (s_currentCode) for the predicates (its own platform's when it has
    // one there, else its first row), or null for an unknown code.
    static const ChannelRow* current();
    // The running build's channel code (memory only: the start-up and the channel sign-in set it;
    // the game's store names it GlobalLocalStore::s_pf_type_curr).
    static inline std::string s_currentCode = "local";
    // True when the chains' iOS branch applies to this code: on iOS, and in the Linux build for
    // "tvun" (the Linux row is the iOS row of "tvun").
    static bool iosBranch(std::string_view code);
    // True when neither phone platform is set.
    static bool onLinux();
};

}  // namespace com::pelvan::global
