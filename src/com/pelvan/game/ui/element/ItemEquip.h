#pragma once
// The equipment slot icon, in the small form the hero card needs until the equipment screens bring
// the full one: a dark square slot, the item's picture when the slot record names an item, the
// lock picture over a slot not open yet. The record is the card's slot record ("id",
// "indexID_s", "status", "lock", "lockdesc" ... plus the item record's own keys, "eid" among them).

#include <memory>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element {

class ItemEquip : public engine::display::Sprite {
public:
    static constexpr double SIDE = 100;
    static constexpr const char* UI_LOCK = "UI_icon_lock_1_0000";

    // `_clipSympOneTimes` is kept for the full icon's set glow; the stand-in shows no glow.
    explicit ItemEquip(bool _clipSympOneTimes = false);
    ~ItemEquip() override;

    const platform::Value& data() const noexcept { return _data; }
    // Draws the slot anew from the record.
    void setData(const platform::Value& value);

    // True when the last record put an item's picture in the slot.
    bool showsItem() const noexcept { return _showsItem; }
    bool showsLock() const noexcept { return _showsLock; }

private:
    platform::Value _data;
    bool _clipSympOneTimes = false;
    bool _showsItem = false;
    bool _showsLock = false;
};

}  // namespace com::pelvan::game::ui::element
