/*
 * Builds the list of heroes a player can put into one slot and hands it to a tab-driven pop-up.
 * The handler sets up the frame, the tabs and the leadership label, then starts the tab
 * controller, whose build callback runs buildList, addList and teamChoiceEntries in turn. Mode,
 * edited team and slot are read from statics, so they must be set before the panel reaches the
 * stage. usedLeadership also refreshes the shared leadership total that the tiles' entries carry.
 * Removal ends the tabs before the base class tears down the rest.
 */
#include "com/pelvan/game/ui/panel/PanelTeamAvatar.h"

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemAvatarForTeam.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "com/pelvan/game/ui/shape/TeamHandOver.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using screen::HeroSortKey;

namespace {

// Any mode other than "team" counts as DN, including the empty string that stands before the first
// pop-up is constructed.
bool dnMode() { return PanelTeamAvatar::s_mTypeFun != PanelTeamAvatar::FUN_TYPE_TEAM; }

// Refers into the player record without copying. A negative team id is read as team 0.
const Value& editedTeam() {
    const Value& teams = GlobalData::s_userData()["team"];
    return teams[static_cast<std::size_t>(std::max(0, GlobalData::s_tempTeamID))];
}

// Builds a temporary hero just to ask for its leadership. Its card hooks are released and its data
// cleared before it goes out of scope, so the number has to be taken first.
std::int32_t heroLeadership(const std::string& id, const Value& data) {
    module::avatar::Avatar hero(id, data, false);
    const std::int32_t ls = hero.getLeadership(false);
    element::HeroCardHooks::release(hero);
    hero.clearData();
    return ls;
}

}  // namespace

// The mode is static because the static rule methods read it as well; constructing a panel
// therefore switches the mode for them too.
PanelTeamAvatar::PanelTeamAvatar(const std::string& _funType) { s_mTypeFun = _funType; }

PanelTeamAvatar::~PanelTeamAvatar() = default;

// Leaves the whole team's leadership in s_tempTeamSelectLS and returns it less the share of the
// hero in the slot. With a total of 50 and a slot hero of 12, the global holds 50 and the result
// is 38; for an empty slot both are 50.
std::int32_t PanelTeamAvatar::usedLeadership() {
    GlobalData::s_tempTeamSelectLS = GlobalFunction::getTeamLeaderShip(editedTeam());
    const shape::TeamSlotCtx slot = shape::TeamSlotCtx::current(s_mTypeFun);
    if (!slot.filled()) return static_cast<std::int32_t>(GlobalData::s_tempTeamSelectLS);
    return static_cast<std::int32_t>(GlobalData::s_tempTeamSelectLS - heroLeadership(slot.heroId(), slot.slot));
}

Value PanelTeamAvatar::teamChoiceEntries(std::int32_t tab) {
    const shape::TeamSlotCtx slot = shape::TeamSlotCtx::current(s_mTypeFun);
    const std::string current = slot.heroId();
    const std::int32_t used = usedLeadership();
    // Read after usedLeadership(), which has just recalculated it; taken earlier, it would be the
    // total of a previous call.
    const double lsAll = GlobalData::s_tempTeamSelectLS;
    const Value& team = GlobalData::s_tempTeam;
    Value main = Value::newArray();
    Value stand = Value::newArray();
    Value currentEntry = Value::null();
    const Value all = screen::heroViewEntries(tab, [&](Value& entry, const std::string& id, module::avatar::Avatar& hero) {
        // Heroes outside the team keep place 100, which sorts them behind the members' slot
        // indices. For a hero found in the team, the first matching slot counts.
        std::int32_t place = 100;
        if (team.isArray())
            for (std::size_t i = 0; i < team.length(); ++i)
                if (!team[i].isNullish() && team[i].toString() == id) {
                    place = static_cast<std::int32_t>(i);
                    break;
                }
        const auto definition = hero.avatarData();
        entry.set("lsAll", lsAll);
        entry.set("power", hero.getPower(false, -1, false));
        entry.set("t_index", place);
        entry.set("d_index", screen::PanelCenterDNTeam::checkIsInDn(id).isNullish() ? 0 : 1);
        entry.set("ls", hero.getLeadership(false));
        entry.set("lsUsed", used);
        entry.set("actionType", definition ? definition->actionType : 0);
    }, true);
    // The action type is tested first, so a standing hero joins the last group even if he is the
    // one in the slot. The current hero is held apart from the sort to go in ahead of it.
    for (std::size_t i = 0; i < all.length(); ++i) {
        const Value& entry = all[i];
        const std::string id = entry["id"].toString();
        if (entry["actionType"].toInt32() == command::avatar::AvatarData::ACTION_STAND)
            stand.push(entry);
        else if (!current.empty() && id == current)
            currentEntry = entry;
        else
            main.push(entry);
    }
    Value out = Value::newArray();
    // The empty tile is an entry whose id is "". In team mode slot key 0 gets none, while key 2
    // gets one if filled; in DN mode a filled slot gets one whatever its key.
    if (slot.filled() && (platform::ToNumber(slot.key()) != 0 || dnMode())) out.push(Value::newObject({{"id", ""}}));
    if (!currentEntry.isNullish()) out.push(currentEntry);
    // Later keys decide only between equals. Members differ by t_index already; the others tie at
    // 100, so DN members (d_index 1) come next, then power: 900 stands before 500, and equal
    // powers fall back to the id.
    const Value sorted = screen::sortHeroEntries(main, {{"t_index", HeroSortKey::Kind::NumberUp},
                                                        {"d_index", HeroSortKey::Kind::NumberDown},
                                                        {"power", HeroSortKey::Kind::NumberDown},
                                                        {"id", HeroSortKey::Kind::TextUp}});
    for (std::size_t i = 0; i < sorted.length(); ++i) out.push(sorted[i]);
    for (std::size_t i = 0; i < stand.length(); ++i) out.push(stand[i]);
    return out;
}

void PanelTeamAvatar::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    element::ItemAvatarForTeam::registerRow();
    const double frameH = static_cast<double>(GlobalData::s_center_height_curr) - 121;
    setPopPanelBg(GlobalData::s_tempChangeAvatarTitle, frameH, 640, true);
    // Must precede the controller's construction, which takes the starting tab from this static.
    // It also overwrites the remembered tab, so the next opening in team mode starts on tab 1.
    if (dnMode()) s_tabBarSelectedIndex = 1;
    mTabs = std::make_unique<shape::TabController>(*this, s_tabBarSelectedIndex, [this] { delList(); });
    for (int i = 0; i < 5; ++i) {
        mTabs->add({.offAtCreation = [i] { return dnMode() && i != 1; },
                    // A switched-off tab is not shown, whatever selects it.
                    .onChange = [i] { return dnMode() && i != 1 ? shape::TabAnswer::ignore() : shape::TabAnswer::admit(); },
                    .onOffTap = nullptr,
                    .build = [this](shape::TabToken) { buildList(); }});
    }
    setSmallTabBar(screen::heroKindTabs(), mTabs->changeHandler(), mTabs->creationHandler(), 115, 55, 20);
    if (mTabBar) {
        mTabBar->setX(30);
        mTabBar->setY((mImg9_baseBg ? mImg9_baseBg->y() : 0) + 85);
    }
    // Called before the label text is put together; the label shows this figure against
    // s_tempUserLS, such as "38/60".
    const std::int32_t used = usedLeadership();
    _iconText = std::make_shared<element::ZAV_IconText>(
        global::text(20170, std::to_string(used) + "/" + platform::NumberToString(GlobalData::s_tempUserLS)), 0xFFFFFF,
        20);
    _iconText->setX(28);
    _iconText->setY(static_cast<double>(GlobalData::s_center_height_curr) - 181);
    addChild(_iconText);
    if (const auto& bus = GlobalData::s_mEventDispatcher)
        subscriptions().listen(bus, "change_team_member", listen(this, &PanelTeamAvatar::CHANGE_TEAM_MEMBER));
    // The router's refresh of this pop-up.
    if (const auto& bus = GlobalData::s_mEventDispatcher)
        subscriptions().listen(bus, "update_team_avatar_list", listen([this](Event*) { update(); }));
    // Started last, once the background, label and subscriptions are in place, because the build
    // callback lays the list out against the background.
    mTabs->start();
}

// Does nothing before the tabs exist or after removal, when mTabs has been reset.
void PanelTeamAvatar::update() {
    if (mTabs) mTabs->rebuild();
}

void PanelTeamAvatar::buildList() {
    setList();
    addList();
}

void PanelTeamAvatar::addList() {
    if (!mList) return;
    // Takes the tab from the controller and stores it for the next opening; without a controller
    // the stored tab is used.
    const std::int32_t tab = mTabs ? mTabs->shown() : s_tabBarSelectedIndex;
    s_tabBarSelectedIndex = tab;
    const Value entries = teamChoiceEntries(tab);
    const double top = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double height = mImg9_baseBg ? mImg9_baseBg->height() : static_cast<double>(GlobalData::s_center_height_curr) - 121;
    // The list starts 145 below the background's top and is 205 shorter than it: a background 900
    // high gives a list of 695, which ends 60 above the background's lower edge.
    mList->setY(top + 145);
    mList->setHeight(height - 205);
    setListTimer(mList, entries, element::ItemAvatarForTeam::registerRow(), false, -1);
}

void PanelTeamAvatar::CHANGE_TEAM_MEMBER(Event*) { onCLOSE_PANEL_SELF(nullptr); }

void PanelTeamAvatar::onREMOVED_FROM_STAGE(Event* _event) {
    // The controller is ended before it is destroyed, and the bus subscriptions go before the base
    // handler runs, so no refresh reaches a panel whose parts are being removed.
    if (mTabs) mTabs->end();
    mTabs.reset();
    subscriptions().clear();
    screen::removeAndDispose(_iconText);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
