#pragma once
// The data of one row of the task and gift list: the object the task list screen puts into its
// list for each task, daily gift, VIP gift, recharge gift or rating gift. It refers to the list's
// own object (a copy of a TaskRowRecord is the same record). The row reads what the screen filled
// and writes two keys back: `giftType` (the reward's type) and `taskResult` (1 when the row may be
// claimed); the claim reads them when the button is tapped.
//
// Keys filled by the screen: "id" (the task's code, or an identifier holding one of the gift
// markers below; daily and VIP gift identifiers end with "_" and the gift's number), "gift" (the
// reward, keyed by award type), "info" (the description, whose first placeholder takes the goal),
// "need" (the goal), "data_base" (the task's configuration record), "task_more_base" (required
// heroes of a hero-collection task), "lvMax" (the level a recharge task's claim needs) and
// "taskcode" (the task's code for the server).

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::element {

class TaskRowRecord {
public:
    static constexpr const char* MARK_EVERYDAY = "_$everyday$_";
    static constexpr const char* MARK_VIP = "_$vip$_";
    static constexpr const char* MARK_PAYGIFT = "_$paygift$_";
    static constexpr const char* MARK_COMMENT = "_$pf_comment_gift$_";
    static constexpr const char* MARK_PVP_RANK = "pvp_rank";

    // The kind of a row, from its identifier (the first marker that matches).
    enum class Kind { DailyOrVipGift, RatingGift, RechargeGift, ArenaRank, Task };

    explicit TaskRowRecord(platform::Value record = platform::Value::newObject());

    const platform::Value& value() const noexcept { return mRecord; }

    std::string id() const;
    const platform::Value& gift() const { return mRecord["gift"]; }
    std::string info() const;
    const platform::Value& need() const { return mRecord["need"]; }
    const platform::Value& dataBase() const { return mRecord["data_base"]; }
    const platform::Value& taskMoreBase() const { return mRecord["task_more_base"]; }
    const platform::Value& lvMax() const { return mRecord["lvMax"]; }
    const platform::Value& taskcode() const { return mRecord["taskcode"]; }

    // Written by the row at each layout, read by the claim.
    std::string giftType() const;
    void setGiftType(const std::string& type);
    bool claimable() const;
    void setTaskResult(int result);

    Kind kind() const { return kindOf(id()); }
    static Kind kindOf(const std::string& id);
    // The number a daily, VIP or recharge gift is claimed with: the identifier's last "_" part as an
    // integer (0 when it is empty or not a number).
    static std::int32_t giftNumber(const std::string& id);
    static bool holds(const std::string& id, const char* marker) { return id.find(marker) != std::string::npos; }

private:
    platform::Value mRecord;
};

}  // namespace com::pelvan::game::ui::element
