#pragma once
// The reply function of a server command a screen (or a list row, or any control) sends, in two
// parts:
//
//   SendServiceRPCFun::send_user_get_pass_battle_gift(
//       guardedReply(*this,
//                    [](const Value& re) { return applyPassBattleGift(re["data"]); },   // the record
//                    [this](const Value& re, std::int32_t gain) { showGain(gain); }),   // the screen
//       params);
//
// - The record part always runs: it writes the player record (through PlayerRecordPatch) and
//   reads nothing of the screen, so a reply that comes after the screen closed is not lost.
// - The screen part runs after it only while the owner is shown and not disposed or destroyed
//   (it is guarded by the owner's subscriptions, which end then). It gets the reply and, when the
//   record part answers a value, that value.
// - A reply that is no answer (null or false) runs neither part.
// - A reply the record part found unreadable (an essential field missing, a total of the wrong
//   kind: utils::ReplyFields) does not reach the screen part: the request layer tells the player
//   in the error dialog instead of the screen showing a success.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Value.h"

namespace lattice::core { class LatticeControl; }

namespace com::pelvan::game::ui::screen {

// The flag that is true while `owner` may still be touched by a reply (see above).
std::weak_ptr<bool> replyLife(lattice::core::LatticeControl& owner);

// True for a reply that carries no answer (null, undefined or false).
inline bool isNoAnswer(const platform::Value& reply) {
    return reply.isNullish() || (reply.isBool() && !reply.asBool());
}

template <class Record, class Screen>
std::function<void(const platform::Value&)> guardedReply(lattice::core::LatticeControl& owner, Record record,
                                                         Screen screen) {
    return [life = replyLife(owner), record = std::move(record),
            screen = std::move(screen)](const platform::Value& reply) mutable {
        if (isNoAnswer(reply)) return;
        auto shown = [&life] {
            const auto flag = life.lock();
            return flag && *flag;
        };
        if constexpr (std::is_void_v<std::invoke_result_t<Record&, const platform::Value&>>) {
            record(reply);
            if (shown() && !::com::pelvan::utils::ReplyFields::unreadableSoFar()) screen(reply);
        } else {
            auto result = record(reply);
            if (shown() && !::com::pelvan::utils::ReplyFields::unreadableSoFar()) screen(reply, result);
        }
    };
}

}  // namespace com::pelvan::game::ui::screen
