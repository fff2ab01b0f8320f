/*
 * Passes context to the next tournament screen through shared static slots: three kinds go to
 * GlobalData, the fight report to a static kept here. Each handOver() overwrites its slot, so it
 * has to run before the screen that reads it opens.
 */
#include "com/pelvan/game/ui/shape/ExtremeHandOver.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;
using platform::Value;

namespace {
Value& report() {
    static Value s_report = Value::null();
    return s_report;
}
}  // namespace

void handOver(const ExtremeMatchCtx& ctx) {
    GlobalData::s_tempExtremeBetLevel = ctx.level;
    GlobalData::s_tempExtremeBetUser = ctx.pair;
}

void handOver(const ExtremeTeamCtx& ctx) {
    // Anything but a list is stored as null, which also clears the previous match's teams.
    GlobalData::s_tempExtremeBetTeam = ctx.matchRecord.isArray() ? ctx.matchRecord : Value::null();
}

void handOver(const ExtremeFanCtx& ctx) {
    GlobalData::s_tempExtremeBetTeamDate = Value::newObject({{"uid", ctx.uid}, {"zone", ctx.zone}});
}

void handOver(const ExtremeReportCtx& ctx) { report() = ctx.reply; }

const Value& viewReport() { return report(); }

void openExtremeScreen(const std::string& id) {
    global::GlobalFunction::showPanel_Center(id, false, true, Value::null(), false);
}

}  // namespace com::pelvan::game::ui::shape
