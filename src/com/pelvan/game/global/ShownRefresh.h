#pragma once
// What the game does when a request the retry sent again is refused ("resent_refused", see
// net/SendAndSelect.h). Its first answer was lost, so the server may have done it: a gift claimed,
// a chest opened, a purchase paid. The player is told no failure; instead the game asks the
// server again for what it shows. Static only.
//
//   1. The player record: the sign-in is sent again with the request data of the last sign-in
//      (GlobalLocalStore::s_login_SendData, without its loading flags) and its record is laid over
//      the one held, member by member (the record object stays the one screens hold); the main
//      team's index, the hero count and the status bar follow it. A record of another player
//      (another uid) is not taken. Without a sign-in to repeat (none made yet) this step is left
//      out.
//   2. REFRESH_SHOWN on the game's event bus (GlobalData::s_mEventDispatcher), with {"method": the
//      refused command}, once the record is in: each screen that shows what the server keeps
//      apart from the record (the mailbox's list) asks for it again, and the screens drawn from
//      the record draw themselves again.
//
// The same two steps follow the late answer of a request that timed out ("answered_late"): the
// screens that waited for it were closed under the retry dialog, so what the server did is read
// again rather than left unshown. A sign-in or configuration command's late answer is its own
// record already: nothing is asked again for it.
//
// They follow as well an answer that came whole and cannot be decoded ("answered_unreadable"): the
// server did what it was asked, and its answer is lost to the client. A command whose answer could
// not be read again, with no readable answer of it in between, is only told: the screens it asks
// again do not ask it for good.
//
// A sign-in asked again whose own answer cannot be read (undecodable, or its record not taken)
// leaves the record from before: isRefreshAnswer() tells it, and the game offers to ask again
// (askAgain with refreshedFor()) or to go back to the title screen.
//
// install() listens to the dispatcher in use (again after the dispatcher was replaced); the game
// calls it when it starts listening to the protocol.

#include <set>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::global {

class ShownRefresh {
public:
    ShownRefresh() = delete;

    static constexpr const char* REFRESH_SHOWN = "refresh_shown";

    static void install();
    // Steps 1 and 2 for the refused (or late) command `method`.
    static void askAgain(const std::string& method);
    // Step 1's laying over of a sign-in's record: false when it was not taken.
    static bool takeRecord(const platform::Value& data);
    // Whether `reply` (an answer, or what the request layer tells of one) answers the sign-in
    // askAgain sent last; the command it was asked again for.
    static bool isRefreshAnswer(const platform::Value& reply);
    static const std::string& refreshedFor();
    // Whether the whole answer of `method` that cannot be read, told now, is followed by asking
    // again (not for a sign-in, nor for a command whose answer could not be read again).
    static bool asksAgainAfterUnreadable(const std::string& method);
    static void resetForTests();
};

}  // namespace com::pelvan::game::global
