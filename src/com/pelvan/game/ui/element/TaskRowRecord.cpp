/*
 * Wraps a task row's record with typed reads and two guarded writes, and works out the row's kind
 * and gift number from its identifier.
 */
#include "com/pelvan/game/ui/element/TaskRowRecord.h"

#include <utility>

namespace com::pelvan::game::ui::element {

using platform::Value;

TaskRowRecord::TaskRowRecord(Value record) : mRecord(std::move(record)) {}

std::string TaskRowRecord::id() const {
    const Value& v = mRecord["id"];
    // A missing id becomes an empty string, which matches no marker and so makes the row a plain
    // Task.
    return v.isNullish() ? std::string() : v.toString();
}

std::string TaskRowRecord::info() const {
    const Value& v = mRecord["info"];
    return v.isNullish() ? std::string() : v.toString();
}

std::string TaskRowRecord::giftType() const {
    const Value& v = mRecord["giftType"];
    return v.isNullish() ? std::string() : v.toString();
}

void TaskRowRecord::setGiftType(const std::string& type) {
    if (mRecord.isObject()) mRecord.set("giftType", type);
}

// The comparison is loose, so a result of "1" held as text also counts as claimable.
bool TaskRowRecord::claimable() const { return platform::LooseEquals(mRecord["taskResult"], Value(1)); }

void TaskRowRecord::setTaskResult(int result) {
    if (mRecord.isObject()) mRecord.set("taskResult", result);
}

TaskRowRecord::Kind TaskRowRecord::kindOf(const std::string& id) {
    // Checked in this order, so an identifier with both a VIP and a recharge marker counts as
    // DailyOrVipGift.
    if (holds(id, MARK_EVERYDAY) || holds(id, MARK_VIP)) return Kind::DailyOrVipGift;
    if (holds(id, MARK_COMMENT)) return Kind::RatingGift;
    if (holds(id, MARK_PAYGIFT)) return Kind::RechargeGift;
    if (holds(id, MARK_PVP_RANK)) return Kind::ArenaRank;
    return Kind::Task;
}

std::int32_t TaskRowRecord::giftNumber(const std::string& id) {
    // "_$vip$_3" is cut after its last "_" and gives 3; an identifier without "_" is converted
    // whole.
    const std::size_t cut = id.rfind('_');
    const std::string last = cut == std::string::npos ? id : id.substr(cut + 1);
    return platform::ToInt32(platform::StringToNumber(last));
}

}  // namespace com::pelvan::game::ui::element
