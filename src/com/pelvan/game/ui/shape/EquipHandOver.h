#pragma once
// The hand-over of an equipment item or slot to the screen opened next. The equipment screens
// read what they work on from GlobalData's statics (the item: s_tempEquipCurrSelected; a slot:
// s_tempEquipIndex, s_tempEquipChangeIndex, s_tempEquipChangeId; the function of a frame tab:
// s_tempEquipFunId), never from the router's data. One call writes the whole context and then
// opens the screen (not forced, not in the history, no data, other pop-ups left open), so no
// screen ever sees half of one hand-over and half of another.
//
//   shape::openWith(shape::EquipItemCtx{id}, "equip_fun_rise");
//   shape::openWith(shape::EquipSlotCtx{position, slot, currentId}, "equip_fun_change_select");

#include <cstdint>
#include <optional>
#include <string>

namespace com::pelvan::game::ui::shape {

// The item a function screen works on, and the function (1 rise, 2 wash, 3 book, 4 magic) when
// the opener names one.
struct EquipItemCtx {
    std::string itemId;
    std::optional<std::int32_t> funId;
};

// One equipment slot of one main-team position; `currentId` is the item worn there ("" when the
// slot is empty).
struct EquipSlotCtx {
    std::int32_t position = 0;
    std::int32_t slot = 0;
    std::string currentId;
};

// Writes the context into GlobalData (the statics are its facade).
void handOver(const EquipItemCtx& ctx);
void handOver(const EquipSlotCtx& ctx);

// Writes the context, then opens the screen `id`.
void openWith(const EquipItemCtx& ctx, const std::string& id);
void openWith(const EquipSlotCtx& ctx, const std::string& id);

}  // namespace com::pelvan::game::ui::shape
