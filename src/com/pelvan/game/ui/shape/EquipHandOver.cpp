/*
 * Writes the chosen equipment item or slot into GlobalData's statics and then opens the target
 * screen. The order matters, because that screen reads the statics.
 */
#include "com/pelvan/game/ui/shape/EquipHandOver.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;

void handOver(const EquipItemCtx& ctx) {
    GlobalData::s_tempEquipCurrSelected = ctx.itemId;
    // Without a funId the static keeps its earlier value.
    if (ctx.funId) GlobalData::s_tempEquipFunId = *ctx.funId;
}

void handOver(const EquipSlotCtx& ctx) {
    // All three are written each time, so an empty currentId replaces the id of an earlier slot.
    GlobalData::s_tempEquipIndex = ctx.position;
    GlobalData::s_tempEquipChangeIndex = ctx.slot;
    GlobalData::s_tempEquipChangeId = ctx.currentId;
}

namespace {
void open(const std::string& id) { global::GlobalFunction::showPanel_Center(id, false, true, platform::Value::null(), false); }
}  // namespace

void openWith(const EquipItemCtx& ctx, const std::string& id) {
    handOver(ctx);
    open(id);
}

void openWith(const EquipSlotCtx& ctx, const std::string& id) {
    handOver(ctx);
    open(id);
}

}  // namespace com::pelvan::game::ui::shape
