#pragma once
// Reward lists as rows of icons.
//
// Every reward list of the game reaches a row in one of two shapes: an AwardSet (award type ->
// amount or id map) or a list of [kind, value] pairs. `rewardPairs` turns either into pairs, and
// `classifyReward` says what a pair's kind names:
//
//   "A_..."   a hero template id        -> award type "avatar" with {kind: value}
//   "E_..."   an equipment template id  -> award type "equip" with {kind: value}
//   other     the award type of that exact name ("coin", "gold", "dust", "avatar" ...), value as is
//
// `buildAwardStrip` makes one icon per pair through GlobalFunction::getAwardByType and places the
// icons from the left edge or the right edge of the row, with a fixed step or by the icons' own
// widths; the row's `style` gives each kind its scale, offsets and advance, or leaves it out.
//
//   AwardStripLayout layout;
//   layout.from = AwardStripLayout::From::Left;
//   layout.edge = 25;
//   layout.style = [](const RewardClass& c) { return AwardStripStyle{.scale = c.isItem() ? 0.8 : -1, .y = 15,
//                                                                    .step = 80}; };
//   buildAwardStrip(*m_uiBox, rewardPairs(sets), layout);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace engine::display

namespace com::pelvan::game::ui::element {

struct RewardClass {
    enum class Kind { Hero, Equipment, AwardType };
    Kind kind = Kind::AwardType;
    // The type getAwardByType is asked for: "avatar", "equip" or the kind itself.
    std::string awardType;
    bool isItem() const noexcept { return kind != Kind::AwardType; }
    bool operator==(const RewardClass&) const = default;
};

// What a reward kind names (see above). An empty kind is the award type "".
RewardClass classifyReward(std::string_view kind);

struct RewardPair {
    std::string kind;
    platform::Value value;
};

// The rewards of an AwardSet (its members in order) or of a list of [kind, value] pairs (entries
// that are no list of two are left out); anything else gives none. With `splitItems` an AwardSet's
// "avatar" and "equip" id maps give one pair per id, each valued {id: count}.
std::vector<RewardPair> rewardPairs(const platform::Value& rewards, bool splitItems = false);

// The value getAwardByType takes for a pair of that class: {kind: value} for heroes and
// equipment, the value itself otherwise.
platform::Value awardValue(const RewardPair& pair, const RewardClass& cls);

// How one kind of icon is drawn and placed.
struct AwardStripStyle {
    double scale = -1;        // getAwardByType's scale; -1 leaves the picture as it is
    double dx = 0;            // added to the slot's x
    double y = 0;             // the icon's y
    // When set, y = (int(centreIn - icon height) >> 1) instead: centred in a row that high.
    std::optional<double> centreIn = std::nullopt;
    // The advance to the next slot: `step`, plus the icon's width times `widthFactor`, truncated.
    double step = 0;
    double widthFactor = 0;
};

struct AwardStripLayout {
    enum class From { Left, Right };
    From from = From::Left;
    // Left: slot x = edge + offset, then the offset advances. Right: the offset advances first,
    // then slot x = edge - offset.
    double edge = 0;
    double startOffset = 0;
    // The style of a kind; nullopt draws nothing for it and takes no slot.
    std::function<std::optional<AwardStripStyle>(const RewardClass&)> style;
};

struct AwardStripIcon {
    RewardPair pair;
    RewardClass cls;
    std::shared_ptr<engine::display::DisplayObject> ui;
    std::string msg;   // the award's one-line message
    double x = 0;
    double y = 0;
};

// Makes and places the icons of `pairs` into `box` (in the pairs' order) and answers them. A pair
// whose award gives no picture takes its slot but adds nothing.
std::vector<AwardStripIcon> buildAwardStrip(engine::display::DisplayObjectContainer& box,
                                            const std::vector<RewardPair>& pairs, const AwardStripLayout& layout);

// The award pop-up of every reward of the pairs, each with the message of its own award view.
void popAwards(const std::vector<RewardPair>& pairs);

}  // namespace com::pelvan::game::ui::element
