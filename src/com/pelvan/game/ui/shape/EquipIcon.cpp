/*
 * Works out colours, sums, wearers and background names for equipment icons from plain values,
 * without drawing anything. WearerIndex walks the sets once in its constructor, so later questions
 * are single map lookups and changes to the sets need a new index.
 */
#include "com/pelvan/game/ui/shape/EquipIcon.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/equip/Equip.h"

namespace com::pelvan::game::ui::shape {

using platform::Value;

std::optional<std::uint32_t> haloGlowColor(std::int32_t haloLv) {
    switch (haloLv) {
        case 1: return 0xFFFFFF;
        case 2: return 0x00AA00;
        case 3: return 0x3366FF;
        case 4: return 0xCC00CC;
        case 5: return 0xFFFF66;
        default: return std::nullopt;
    }
}

// Level 0 gives 0.5 and level 5 gives 1.0.
double haloGlowAlpha(std::int32_t haloLv) { return haloLv * 0.1 + 0.5; }

std::uint32_t haloTextColor(std::int32_t haloLv) {
    return haloLv > 0 ? module::equip::Equip::getHaloColor(haloLv - 1) : 0xFFFFFF;
}

MagicBox magicBox(const Value& magic) {
    MagicBox box;
    if (!magic.isArray()) return box;
    for (std::size_t i = 0; i < magic.length(); ++i) {
        const std::int32_t v = magic[i].toInt32();
        if (v <= 0) continue;
        // The row comes from the place in the array, so skipped entries do not shift later ones.
        // Values [5, 0, 3, 2] give icons 0, 2 and 3 and the sums 8 and 2.
        const auto row = static_cast<std::int32_t>(i % 2);
        box.icons.push_back({static_cast<std::int32_t>(i), row});
        box.sums[row] += v;
        box.rowUsed[row] = true;
    }
    return box;
}

WearerIndex::WearerIndex(const Value& asEquips) {
    if (!asEquips.isArray()) return;
    for (std::size_t position = 0; position < asEquips.length(); ++position) {
        const Value& set = asEquips[position];
        if (!set.isArray()) continue;
        for (std::size_t slot = 0; slot < set.length(); ++slot) {
            const Value& id = set[slot];
            if (!id.isString()) continue;
            // try_emplace keeps the first place found for an id. Position 2, slot 3 becomes 23,
            // and position() gets 2 back by dividing by 10, which holds while a set has at most
            // ten slots.
            mCodes.try_emplace(id.asString(), static_cast<std::int32_t>(position * 10 + slot));
        }
    }
}

WearerIndex WearerIndex::ofPlayer() { return WearerIndex(global::GlobalData::s_userData()["as_equips"]); }

std::int32_t WearerIndex::slotCode(const std::string& id) const {
    const auto it = mCodes.find(id);
    return it == mCodes.end() ? -1 : it->second;
}

std::int32_t WearerIndex::position(const std::string& id) const {
    const std::int32_t code = slotCode(id);
    // The test is needed because -1 / 10 is 0 in C++, which would report an unworn item as worn at
    // position 0.
    return code < 0 ? -1 : code / 10;
}

std::string slotBackground(const Value& data) {
    // The lock wins over any index, and the loose comparison also accepts the text "1".
    if (platform::LooseEquals(data["lock"], Value(1))) return "UI_equip_bg_3_0006";
    const Value& index = data["indexID_s"];
    if (index.isNullish()) return "UI_equip_bg_3_0000";
    return "UI_equip_bg_3_000" + index.toString();
}

}  // namespace com::pelvan::game::ui::shape
