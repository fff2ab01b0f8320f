/*
 * Stateless functions turn the draw's reply, times and counts into phases, captions, banners and
 * positions. Captions are chosen first, and bannerFor then works from the caption id.
 */
#include "com/pelvan/game/ui/panel/WelfareRules.h"

#include <cmath>

#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel::welfare {

using platform::Value;
using utils::ReplyFields;

Phase phaseOf(const Value& info, const Window& window, double now) {
    const ReplyFields fields(info, "user.welfare_reward_info");
    const auto drawnNumber = fields.int32("number", ReplyFields::Optional);
    // A number of -1 means none is drawn. A drawn number whose had_play is neither 0 nor 1 falls
    // through to the time check.
    if (drawnNumber && *drawnNumber != -1) {
        const auto played = fields.int32("had_play", ReplyFields::Optional);
        if (played && *played == 0) return Phase::DrawnNotShown;
        if (played && *played == 1) return Phase::DrawnShown;
    }
    return buyingClosed(window, now) ? Phase::BuyingClosed : Phase::Buying;
}

BuyCaption buyCaption(bool freeLeft, std::int32_t freeCount, double price) {
    if (freeLeft) return {global::text(90545, freeCount), false};
    return {"    " + utils::Tools::formateNum(price), true};
}

bool asksPayment(bool isActive, std::int32_t coinTimes, bool freeLeft, int row, int firstCoinRow) {
    return !isActive && coinTimes < 1 && !freeLeft && row >= firstCoinRow;
}

int captionOf(RowResult result) {
    switch (result) {
        case RowResult::Claimable: return TEXT_CLAIM;
        case RowResult::Claimed: return TEXT_CLAIMED;
        case RowResult::NotHit: break;
    }
    return TEXT_NOT_HIT;
}

// Working from the caption lets closed buying, which is no RowResult, share this lookup.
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
    // Height beyond 960 is shared out over five parts: 1160 gives a pitch of 150, so row 2 lies at
    // 420.
    const double pitch = stageHeight <= 960 ? 110 : (stageHeight - 960) / 5 + 110;
    return row * pitch + 120;
}

bool validTarget(std::int32_t target, std::int32_t columns, std::int32_t scanned) {
    // Both limits matter: with 5 columns and 3 scanned, target 3 would be passed but never framed,
    // and the roll would not end.
    return target >= 0 && target < columns && target < scanned;
}

}  // namespace com::pelvan::game::ui::panel::welfare
