#include "com/pelvan/game/ui/panel/WelfareRules.h"

#include <cmath>
#include <limits>

#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel::welfare {

using platform::Value;
using utils::ReplyFields;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Whole seconds of a date (its milliseconds x 0.001, cut toward zero).
double seconds(const Value& date) {
    if (date.isDate()) return std::trunc(date.dateMs() * 0.001);
    return NaN;
}

double number(const Value& v) { return v.isNumber() ? v.asDouble() : NaN; }

}  // namespace

Window Window::of(const Value& config) {
    if (!config.isObject()) return {NaN, NaN, NaN, NaN};
    return {seconds(config["start_time"]), std::trunc(number(config["duration"]) * 60), seconds(config["end_time"]),
            std::trunc(number(config["buy_offset"])) * 60};
}

bool buyingClosed(const Window& window, double now) {
    const double left = window.buyingEnd() - now;
    if (std::isnan(left) || std::isnan(window.buyOffset)) return true;
    return left <= window.buyOffset;
}

Phase phaseOf(const Value& info, const Window& window, double now) {
    const ReplyFields fields(info, "user.welfare_reward_info");
    const auto drawnNumber = fields.int32("number", ReplyFields::Optional);
    if (drawnNumber && *drawnNumber != -1) {
        const auto played = fields.int32("had_play", ReplyFields::Optional);
        if (played && *played == 0) return Phase::DrawnNotShown;
        if (played && *played == 1) return Phase::DrawnShown;
    }
    return buyingClosed(window, now) ? Phase::BuyingClosed : Phase::Buying;
}

std::int32_t intAt(const Value& list, std::size_t index, std::int32_t fallback) {
    if (!list.isArray() || index >= list.length()) return fallback;
    const Value& item = list[index];
    return ReplyFields::isInt32(item) ? ReplyFields::toInt32(item) : fallback;
}

bool freeBuyLeft(std::int32_t bought, const Value& freeConfig, std::size_t row) {
    return bought < intAt(freeConfig, row, 0);
}

BuyCaption buyCaption(bool freeLeft, std::int32_t freeCount, double price) {
    if (freeLeft) return {global::text(90545, freeCount), false};
    return {"    " + utils::Tools::formateNum(price), true};
}

bool asksPayment(bool isActive, std::int32_t coinTimes, bool freeLeft, int row, int firstCoinRow) {
    return !isActive && coinTimes < 1 && !freeLeft && row >= firstCoinRow;
}

RowResult resultAfterDraw(std::int32_t hadReward, std::int32_t tags) {
    if (hadReward == 0 && tags > 0) return RowResult::Claimable;
    return tags >= 1 ? RowResult::Claimed : RowResult::NotHit;
}

RowResult resultAfterClaim(std::int32_t hadReward, std::int32_t tags) {
    if (hadReward == 0 && tags > 0) return RowResult::Claimable;
    return hadReward == 1 && tags > 0 ? RowResult::Claimed : RowResult::NotHit;
}

int captionOf(RowResult result) {
    switch (result) {
        case RowResult::Claimable: return TEXT_CLAIM;
        case RowResult::Claimed: return TEXT_CLAIMED;
        case RowResult::NotHit: break;
    }
    return TEXT_NOT_HIT;
}

int bannerFor(int captionId) {
    switch (captionId) {
        case TEXT_BUYING_CLOSED: return 97014;
        case TEXT_NOT_HIT: return 97016;
        case TEXT_CLAIMED: return 97015;
        default: return 0;
    }
}

std::string tileCaption(std::int32_t count) { return count < 1 ? std::string() : "x " + std::to_string(count); }

double rowY(int row, double stageHeight) {
    const double pitch = stageHeight <= 960 ? 110 : (stageHeight - 960) / 5 + 110;
    return row * pitch + 120;
}

bool validTarget(std::int32_t target, std::int32_t columns, std::int32_t scanned) {
    return target >= 0 && target < columns && target < scanned;
}

}  // namespace com::pelvan::game::ui::panel::welfare
