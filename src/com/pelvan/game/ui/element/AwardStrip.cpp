/*
 * Turns reward data into pairs, asks for one award view per pair and either lays the pictures out
 * in a row or raises pop-ups. The path is rewardPairs, then buildAwardStrip or popAwards, and both
 * of these classify each pair and wrap its value with the same two helpers, so a row and its
 * pop-ups agree on the award type. No state is kept between calls; the running offset lives inside
 * one buildAwardStrip call.
 */
#include "com/pelvan/game/ui/element/AwardStrip.h"

#include <cmath>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;
using platform::Value;

// The prefixes are case-sensitive and include the underscore, so the plain kinds "avatar" and
// "equip" fall through to AwardType and their id maps are passed on unwrapped.
RewardClass classifyReward(std::string_view kind) {
    if (kind.starts_with("A_")) return {RewardClass::Kind::Hero, "avatar"};
    if (kind.starts_with("E_")) return {RewardClass::Kind::Equipment, "equip"};
    return {RewardClass::Kind::AwardType, std::string(kind)};
}

std::vector<RewardPair> rewardPairs(const Value& rewards, bool splitItems) {
    std::vector<RewardPair> pairs;
    if (rewards.isArray()) {
        for (std::size_t i = 0; i < rewards.length(); ++i) {
            const Value& entry = rewards[i];
            // Entries longer than two are accepted and their extra elements ignored.
            if (!entry.isArray() || entry.length() < 2 || entry[0].isNullish()) continue;
            pairs.push_back({entry[0].toString(), entry[1]});
        }
        return pairs;
    }
    if (!rewards.isObject()) return pairs;
    for (const auto& [key, value] : rewards.object()->members()) {
        const std::string type = key.str();
        // {"equip": {"E_1": 2, "E_2": 1}} gives ("equip", {"E_1": 2}) and ("equip", {"E_2": 1}).
        // An empty map gives no pair, and a value that is no object is kept whole below.
        if (splitItems && (type == "equip" || type == "avatar") && value.isObject()) {
            for (const auto& [id, count] : value.object()->members())
                pairs.push_back({type, Value::newObject({{id.str(), count}})});
            continue;
        }
        pairs.push_back({type, value});
    }
    return pairs;
}

Value awardValue(const RewardPair& pair, const RewardClass& cls) {
    // The pair ("A_5", 3) becomes {"A_5": 3}, the same id map shape that an "avatar" member has.
    if (cls.isItem()) return Value::newObject({{pair.kind, pair.value}});
    return pair.value;
}

std::vector<AwardStripIcon> buildAwardStrip(engine::display::DisplayObjectContainer& box,
                                            const std::vector<RewardPair>& pairs, const AwardStripLayout& layout) {
    std::vector<AwardStripIcon> icons;
    double offset = layout.startOffset;
    for (const RewardPair& pair : pairs) {
        const RewardClass cls = classifyReward(pair.kind);
        // Without a style function the default style applies; its step and width factor are 0, so
        // all icons share one slot.
        const std::optional<AwardStripStyle> style = layout.style ? layout.style(cls) : AwardStripStyle{};
        if (!style) continue;
        global::AwardView view = GlobalFunction::getAwardByType(cls.awardType, awardValue(pair, cls), false, Value::null(),
                                                                "", true, style->scale, nullptr);
        // Measured after the view was made with the style's scale, so width-based steps and
        // centring follow the picture as returned.
        const double w = view.ui ? view.ui->width() : 0;
        const double h = view.ui ? view.ui->height() : 0;
        // Step 10, width 55 and factor 0.5 give int(37.5) = 37.
        const double advance = std::trunc(style->step + w * style->widthFactor);
        double x = 0;
        if (layout.from == AwardStripLayout::From::Left) {
            x = layout.edge + offset + style->dx;
            offset += advance;
        } else {
            // The icon's own advance is taken first, so its left side lies inside the edge: with
            // edge 400 and step 80 the icons stand at 320, then 240.
            offset = std::trunc(offset + advance);
            x = layout.edge - offset + style->dx;
        }
        // The shift rounds down, also below zero: a height of 61 in 100 gives 39 >> 1 = 19, a
        // height of 105 gives -5 >> 1 = -3.
        const double y = style->centreIn ? static_cast<double>(static_cast<int>(*style->centreIn - h) >> 1) : style->y;
        if (view.ui) {
            view.ui->setX(x);
            view.ui->setY(y);
            box.addChild(view.ui);
        }
        icons.push_back({pair, cls, view.ui, view.msg, x, y});
    }
    return icons;
}

void popAwards(const std::vector<RewardPair>& pairs) {
    for (const RewardPair& pair : pairs) {
        const RewardClass cls = classifyReward(pair.kind);
        const Value item = awardValue(pair, cls);
        global::AwardView view = GlobalFunction::getAwardByType(cls.awardType, item, false, Value::null(), "", true, -1,
                                                                nullptr);
        // The view is made for its message only, so its picture is disposed at once and not added
        // anywhere.
        if (view.ui) view.ui->dispose();
        global::AwardHooks::showAward(cls.awardType, view.msg, item, true, Value::null());
    }
}

}  // namespace com::pelvan::game::ui::element
