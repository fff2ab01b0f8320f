/*
 * Marks heroes against the edited team and puts the tapped one into the slot being filled. markOf
 * derives the mark from the entry, the team and the current slot; init draws it, and choose
 * computes it afresh, so a tap is judged by the state at that moment and not by what was drawn. An
 * accepted change goes out on the event bus. The team or DN mode comes from PanelTeamAvatar's
 * shared function type, which must be set before either runs.
 */
#include "com/pelvan/game/ui/element/ItemAvatarForTeam.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/PanelTeamAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/TeamHandOver.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using panel::PanelTeamAvatar;

using platform::Value;

namespace {

std::string idText(const Value& id) { return id.isNullish() ? std::string() : id.toString(); }

// Ids are compared as text, and blank places are skipped but still counted: in a team of "7",
// null, "9" the hero "9" has place 2. Place 0 is the leader.
std::int32_t placeInTeam(const std::string& id) {
    const Value& team = GlobalData::s_tempTeam;
    if (!team.isArray() || id.empty()) return -1;
    for (std::size_t i = 0; i < team.length(); ++i)
        if (!team[i].isNullish() && team[i].toString() == id) return static_cast<std::int32_t>(i);
    return -1;
}

// Every function type other than the team one counts as DN mode.
bool dnMode() { return PanelTeamAvatar::s_mTypeFun != PanelTeamAvatar::FUN_TYPE_TEAM; }

// Without a dispatcher the event is dropped silently.
void dispatch(const char* type, const Value& data) {
    if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(type, false, data);
}

}  // namespace

ItemAvatarForTeam::ItemAvatarForTeam(std::int32_t _status) { mStatus = _status; }

ItemAvatarForTeam::~ItemAvatarForTeam() = default;

lattice::controls::renderers::ItemRendererType ItemAvatarForTeam::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemAvatarForTeam>(); });
}

bool ItemAvatarForTeam::isEmptyEntry(const Value& entry) { return idText(entry["id"]).empty(); }

ItemAvatarForTeam::Mark ItemAvatarForTeam::markOf(const Value& entry) {
    Mark mark;
    // With no hero or no team to compare, the default mark stands: type 0, no mask, place -1.
    if (isEmptyEntry(entry) || !GlobalData::s_tempTeam.isArray()) return mark;
    const shape::TeamSlotCtx slot = shape::TeamSlotCtx::current(PanelTeamAvatar::s_mTypeFun);
    mark.place = placeInTeam(idText(entry["id"]));
    // A member returns before leadership is added up, so its mark keeps leadership 0; init tests
    // the place before using that value.
    if (mark.place >= 0) {
        mark.type = 1;
        mark.mask = mark.place == 0 && !slot.filled();
        return mark;
    }
    // The edited team's leadership without the hero in the slot, with this one.
    mark.leadership = entry["lsUsed"].toInt32() + entry["ls"].toInt32();
    // The order of these tests picks the mark: a hero of action type 3 that also passes the limit
    // gets 3, not 2. The limit itself is allowed: with 40 used and a hero of 15, a limit of 55
    // passes and 54 gives mark 2. DN mode skips both tests, leaving only mark 5.
    if (entry["actionType"].toInt32() == 3 && !dnMode()) {
        mark.type = 3;
        mark.mask = true;
    } else if (static_cast<std::int32_t>(GlobalData::s_tempUserLS) < mark.leadership && !dnMode()) {
        mark.type = 2;
        mark.mask = true;
    } else if (entry["d_index"].toInt32() == 1) {
        mark.type = 5;
    }
    return mark;
}

void ItemAvatarForTeam::init(const Value& _data) {
    // Reset first, so a tile given an empty entry keeps no values from an earlier hero.
    mTLS = 0;
    _type = 0;
    if (isEmptyEntry(_data)) {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0000");
        addChild(mBg);
        return;
    }
    mTLS = static_cast<std::int32_t>(GlobalData::s_tempTeamSelectLS);
    setAvatar(idText(_data["id"]), 3, Value::null(), false, false, false);
    addChild(mAvatar);
    visibleMask(false);
    visibleTeam(0, -1);
    // Marks and lock are drawn only for the default status -1; any other status shows the plain
    // card.
    if (!GlobalData::s_tempTeam.isArray() || mStatus != -1) return;
    const Mark mark = markOf(_data);
    _type = mark.type;
    // A hero outside the team shows the total it would lead to; a member keeps the selected team's
    // leadership set above.
    if (mark.place < 0) mTLS = mark.leadership;
    visibleMask(mark.mask);
    visibleTeam(_type, mark.place);
    checkLock();
}

void ItemAvatarForTeam::checkLock() {
    // The empty tile has no card, so there is no lock to draw.
    if (!mAvatar) return;
    visibleLock(GlobalFunction::checkLock(idText(data()["id"])));
}

void ItemAvatarForTeam::layoutWH() {
    setWidth(W_H_MAX);
    setHeight(W_H_MAX);
}

bool ItemAvatarForTeam::choose(const Value& entry) {
    const shape::TeamSlotCtx slot = shape::TeamSlotCtx::current(PanelTeamAvatar::s_mTypeFun);
    const bool empty = isEmptyEntry(entry);
    const std::string id = idText(entry["id"]);
    // An empty entry skips the refusals, since it clears the slot instead of placing a hero.
    if (!empty) {
        const Mark mark = markOf(entry);
        if (mark.type == 3) {
            GlobalFunction::popError(global::text(90511));
            return false;
        }
        const Value& slotId = slot.slot["id"];
        if (placeInTeam(id) == 0 && slotId.isNullish()) {
            GlobalFunction::popAlert("", global::text(10132), std::nullopt, true);
            return false;
        }
        if (mark.type == 2) {
            GlobalFunction::popAlert("", global::text(10015), std::nullopt, true);
            return false;
        }
    }
    GlobalData::s_isUpdateMazeTeam = true;
    GlobalData::s_isUpdateTeamInfo = true;
    // The same key is used in three forms: as it stands in the events, as an integer for
    // changeTeam and as text for changeDNteam.
    const Value key = slot.key();
    const std::int32_t index = platform::ToInt32(platform::ToNumber(key));
    // The slot object of the member just placed: the chosen hero's entry, keyed by the slot.
    Value placed = empty ? Value::newObject({{"id", ""}}) : screen::viewEntry(entry);
    placed.set("indexID_s", key);
    if (!dnMode()) {
        placed.set("index", index);
        placed.set("type", "show_type_team");
        // A refusal returns before either event, so listeners hear only of accepted changes.
        if (!GlobalFunction::changeTeam(slot.teamIndex, index, id, true)) return false;
        dispatch("update_team_dn_change_only",
                 Value::newObject({{"index", key}, {"type", "show_type_team"}, {"data", placed}}));
        dispatch("change_team_member", placed);
        return true;
    }
    // A null or absent key reaches changeDNteam as an empty string.
    const std::string dnKey = key.isNullish() ? std::string() : key.toString();
    if (!GlobalFunction::changeDNteam(dnKey, id, true)) return false;
    dispatch("change_team_member", placed);
    return true;
}

void ItemAvatarForTeam::onTRIGGERED(engine::events::Event*) {
    const Value entry = data();
    if (!entry.isObject()) return;
    choose(entry);
}

void ItemAvatarForTeam::onREMOVED_FROM_STAGE(engine::events::Event*) {
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
}

}  // namespace com::pelvan::game::ui::element
