/*
 * Runs the tap and mark logic of two kinds of hero row that share their choices with the rest of
 * the game through GlobalData. The expedition row keeps its mark in its entry's "status" and
 * mirrors it in the shared selection list, then tells listeners by an event. The morph row works
 * out in checkLock whether it may be picked, and onTRIGGERED later acts on that stored answer, so
 * checkLock has to run again when the hero's level, morph or team changes.
 */
#include "com/pelvan/game/ui/element/ItemActivityOfferingRows.h"

#include <cmath>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {
// The row must already be owned by a shared_ptr, or shared_from_this has nothing to share.
Value selfRef(ItemBase& row) { return Value(std::static_pointer_cast<platform::Object>(row.shared_from_this())); }
}  // namespace

// ---- The expedition picker's hero ----

ItemActivityExpeditionSelect::ItemActivityExpeditionSelect() = default;
ItemActivityExpeditionSelect::~ItemActivityExpeditionSelect() = default;

// Keys are compared as text, so a numeric 12 in the list matches "12". Empty entries are skipped,
// and a selection that is not an array counts as nobody chosen.
bool ItemActivityExpeditionSelect::isChosen(const std::string& _id) {
    const Value& chosen = GlobalData::s_tempExpeditionArr;
    for (std::size_t i = 0; chosen.isArray() && i < chosen.length(); ++i)
        if (!chosen[i].isNullish() && chosen[i].toString() == _id) return true;
    return false;
}

void ItemActivityExpeditionSelect::init(const Value& _data) {
    const std::string id = HeroRows::idOf(_data);
    setAvatar(id, 3);
    if (mAvatar) addChild(mAvatar);
    setUISelect();
    Value item = data();
    // The mark is derived anew from the shared selection, so a row rebuilt for a chosen hero comes
    // back marked: -1 is chosen, 0 is free.
    if (item.isObject()) item.set("status", isChosen(id) ? -1 : 0);
    checkLock();
    checkSelect();
}

void ItemActivityExpeditionSelect::checkSelectData() {
    Value item = data();
    if (!item.isObject()) return;
    const std::string id = HeroRows::idOf(item);
    // Written as a negated test so that a status that is not a number counts as free.
    if (!(item["status"].toNumber() < 0)) {
        const Value& chosen = GlobalData::s_tempExpeditionArr;
        // The limit is tested before the status is written, so with five heroes chosen neither the
        // mark nor the list changes and no event goes out.
        if (chosen.isArray() && chosen.length() >= static_cast<std::size_t>(LIMIT)) return;
        item.set("status", -1);
        // The flag is false when the hero is being marked and true when the mark is taken off.
        GlobalFunction::changeExpeditionArray(id, false, selfRef(*this), item);
    } else {
        item.set("status", 0);
        GlobalFunction::changeExpeditionArray(id, true, selfRef(*this), item);
    }
    checkSelect();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_EXPEDITION_DATA);
}

// ---- The morph choice's hero ----

ItemActivityMorphSelect::ItemActivityMorphSelect() = default;
ItemActivityMorphSelect::~ItemActivityMorphSelect() = default;

void ItemActivityMorphSelect::layoutWH() {
    setHeight(SIZE);
    setWidth(SIZE);
}

void ItemActivityMorphSelect::init(const Value& _data) {
    layoutWH();
    setAvatar(HeroRows::idOf(_data), 3);
    if (mAvatar) addChild(mAvatar);
    visibleTeam(checkIsTeam() ? 1 : 0, -1);
    checkLock();
}

std::int32_t ItemActivityMorphSelect::teamCheck(const std::string& _id) {
    if (!GlobalFunction::checkIsTeamMember(_id)) return -1;
    // The player's leadership is also left in GlobalData as a side effect, but only when the hero
    // is a team member.
    GlobalData::s_tempUserLS = std::trunc(static_cast<double>(GlobalFunction::getLeaderShip()));
    const Value& main = GlobalData::s_userData()["team"][std::size_t{0}];
    const double used = GlobalFunction::getTeamLeaderShip(main);
    const double extra = platform::ToNumber(GlobalData::s_mConfig_ploy_system_simple["morph"]["attr"][1]);
    bool inMain = false;
    for (std::size_t i = 0; main.isArray() && i < main.length(); ++i)
        if (!main[i].isNullish() && main[i].toString() == _id) inMain = true;
    // The morph's extra cost matters only for a hero of the main team. With leadership 100, 95
    // used and 10 extra, 100 < 105 gives 0; with 5 extra the sum just fits and gives -1. An extra
    // that is not a number counts as 0.
    if (inMain && GlobalData::s_tempUserLS < used + (std::isnan(extra) ? 0 : extra)) return 0;
    return -1;
}

std::int32_t ItemActivityMorphSelect::checkOK_team() { return teamCheck(HeroRows::idOf(data())); }

void ItemActivityMorphSelect::checkLock() {
    const std::string id = HeroRows::idOf(data());
    bool ok = mAvatarData && mAvatarData->lv >= mAvatarData->getLvMax() && mAvatarData->morph == 0;
    // The team test runs only for a hero that already passes on level and morph state.
    if (ok) ok = checkOK_team() == -1;
    mTouchB = ok;
    visibleMask(!ok);
    visibleLock(GlobalFunction::checkLock(id));
}

void ItemActivityMorphSelect::onTRIGGERED(engine::events::Event*) {
    HeroRows::storeLockItem(*this);
    if (mTouchB) {
        // The pick is stored before the pop-ups close, since the confirmation opens from the close
        // callback.
        GlobalData::s_tempMorphItem = data();
        screen::PanelPopHost::close(-1, [] {
            GlobalFunction::showPanel_Center("morph_up", false, true, Value::null(), false);
        });
        return;
    }
    if (mAvatarData) {
        if (mAvatarData->morph == 0 && mAvatarData->lv >= mAvatarData->getLvMax()) {
            static const char* const letters[] = {"A", "B", "C", "D", "E"};
            const std::int32_t r = checkOK_team();
            // The result is the index into the letters, so 0 puts "A" in the message; -1 shows
            // none.
            if (r >= 0 && r < 5) GlobalFunction::popError(global::text(90218, letters[r]));
        } else if (mAvatarData->morph == 0) {
            GlobalFunction::popError(global::text(90216));
        } else {
            GlobalFunction::popError(global::text(90217));
        }
        return;
    }
    // Reached only when the row has no avatar data, as checkLock never makes such a row pickable.
    GlobalFunction::setDetaiAvatar(data(), false);
}

void ItemActivityMorphSelect::onREMOVED_FROM_STAGE(engine::events::Event*) { clear(); }

}  // namespace com::pelvan::game::ui::element
