#pragma once
// What every equipment row, card and reward icon decides before it draws: the halo glow's tint
// and alpha, the magic box's icons and sums, the wearer of an item and the slot background. The
// drawing itself is element::ItemEquipSelect's (setEquip, getMagicUIs, setUsedStatusUI).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

// The glow clip's colour for a halo level (1 to 5); other levels keep the clip's own colour.
std::optional<std::uint32_t> haloGlowColor(std::int32_t haloLv);
// The glow clip's alpha: haloLv x 0.1 + 0.5.
double haloGlowAlpha(std::int32_t haloLv);
// The base attributes' text colour: Equip's halo colour of level haloLv - 1, white at level 0.
std::uint32_t haloTextColor(std::int32_t haloLv);

// The magic box of an item's magic values: the icon of each positive entry i (row i mod 2; a
// later entry of a row covers an earlier one) and the whole-number sums of the two rows.
struct MagicBox {
    struct Icon {
        std::int32_t index = 0;
        std::int32_t row = 0;
    };
    std::vector<Icon> icons;
    std::int32_t sums[2] = {0, 0};
    bool rowUsed[2] = {false, false};
};
MagicBox magicBox(const platform::Value& magic);

// Where items are worn: built once from the main team's equipment sets ("as_equips"), then asked
// per item. slotCode is position x 10 + slot of the first position (and its first slot) that
// holds the id, or -1; position is the position, or -1.
class WearerIndex {
public:
    explicit WearerIndex(const platform::Value& asEquips);
    // The player record's sets.
    static WearerIndex ofPlayer();
    std::int32_t slotCode(const std::string& id) const;
    std::int32_t position(const std::string& id) const;

private:
    std::unordered_map<std::string, std::int32_t> mCodes;
};

// The slot background of an equipment icon: "UI_equip_bg_3_0006" for a locked slot, else
// "UI_equip_bg_3_000" + indexID_s ("UI_equip_bg_3_0000" without one).
std::string slotBackground(const platform::Value& data);

}  // namespace com::pelvan::game::ui::shape
