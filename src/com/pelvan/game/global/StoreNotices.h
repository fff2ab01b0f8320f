#pragma once
// Tells the player of the device store's faults: a full device or a folder that cannot be written
// (what was saved still reads), a store that cannot be used, and each start afresh with its reason:
// a damaged key file or database set aside, an empty database file, a missing key, a database that
// does not match its key, damaged entries dropped. Each fault the store reports
// becomes one notice dialog (title text 90010, button text 20021) through the root's dialog queue;
// faults met before the root can show dialogs (the store opens at the very start, the pop-up layer
// comes with the sign-in stage) wait for it.
// The game goes on either way: the store keeps the session's values in memory when it cannot write.

#include <string>

#include "platform/store/StoreFault.h"

namespace com::pelvan::game::global {

class StoreNotices {
public:
    StoreNotices() = delete;

    // Becomes the store's fault handler; forgets notices of an earlier run.
    static void install();
    // Shows the waiting notices when the root can show dialogs; else they keep waiting.
    static void showWaiting();
    // The words of a fault's notice (texts 99201 to 99209): the folder that is full or cannot be
    // written, the database file, or the name a file set aside is kept under, as the argument ("~"
    // for the home folder).
    static std::string textOf(const platform::store::StoreFault& fault);
    // `words` broken into lines of at most `lineUnits` (in the units of the alert's line breaker, so
    // that it keeps these breaks): between words, and a folder path too long for its line after one
    // of its '/'. No word is broken otherwise, and a word keeps its stop with it.
    static std::string brokenAtWords(const std::string& words, std::size_t lineUnits = kLineUnits);
    // Within the alert's line of 42 units, with room to spare for wide letters.
    static constexpr std::size_t kLineUnits = 38;
    // Notices not shown yet.
    static std::size_t waiting();
    static void resetForTests();
};

}  // namespace com::pelvan::game::global
