#pragma once
// What the cards need of the equipment list row until the equipment screens bring it: the item's
// magic attribute lines (a stand-in: an empty sprite, so the cards keep their layout) and the
// filling of an equipment icon with an item.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::display { class Sprite; }

namespace com::pelvan::game::ui::element {

class ItemEquip;

class ItemEquipSelect {
public:
    ItemEquipSelect() = delete;

    // The magic lines of an item of sympathy `_symp` with the magic values `_magic`, in the minimal
    // or the full layout, scaled by `_number`.
    static std::shared_ptr<engine::display::Sprite> getMagicUIs(std::int32_t _symp, const platform::Value& _magic,
                                                                bool _min = true, double _number = 1);
    // Shows the item `_id` (an owned item's or a template id) with its record `_data` in the icon;
    // the picture's place (`_x`, `_y`) and the level of a skill book wait for the full icon.
    static void setEquip(ItemEquip& icon, const std::string& _id, const platform::Value& _data = platform::Value::null(),
                         double _x = 8, double _y = 7, std::int32_t _lv = -1);
};

}  // namespace com::pelvan::game::ui::element
