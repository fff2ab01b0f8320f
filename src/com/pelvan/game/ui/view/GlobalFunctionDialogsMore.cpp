// The dialogs' hand-overs to screens: the help page, the tournament's pop-ups, the fight result,
// the pop-up layer's close-all and the hero detail pop-up.
#include <memory>
#include <string>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/PanelHelpNotice.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::global {

using com::pelvan::global::MainConfig;
using platform::Value;

namespace {

// The title text of a help or notice page; 0 for an address that is none of them.
int helpTitleId(const std::string& address) {
    // The table points at the configured addresses and is rebuilt on each call, so it compares
    // with their current values. If two pages share an address, the earlier row decides the title.
    const std::pair<const std::string*, int> pages[] = {
        {&MainConfig::SERVER_ADDRESS_NOTICE, 20100},
        {&MainConfig::SERVER_ADDRESS_HELP_HELP, 20103},
        {&MainConfig::SERVER_ADDRESS_HELP_EXTREME, 90252},
        {&MainConfig::SERVER_ADDRESS_HELP_ADD_MAGIC, 90203},
        {&MainConfig::SERVER_ADDRESS_HELP_ADD_RISE, 90517},
        {&MainConfig::SERVER_ADDRESS_HELP_ADD_WASH, 90518},
        {&MainConfig::SERVER_ADDRESS_HELP_ADD_BOOK, 90519},
        {&MainConfig::SERVER_ADDRESS_HELP_ZONE_BOSS, 20356},
        {&MainConfig::SERVER_ADDRESS_HELP_DN, 25032},
        {&MainConfig::SERVER_ADDRESS_HELR_AVATAR_CULTURE, 90643},
        {&MainConfig::SERVER_ADDRESS_HELP_MYSTERY_SHOP, 97517},
        {&MainConfig::SERVER_ADDRESS_HELP_EXPLORATION, 90649},
        {&MainConfig::SERVER_ADDRESS_HELP_ADD_WELFARE, 90467},
    };
    for (const auto& [page, id] : pages) {
        if (*page == address) return id;
    }
    return 0;
}

// The selected hero's data for a list kind and the member holding its id.
struct Selection {
    // The key points at a string literal, so copying a Selection needs no care about its lifetime.
    Value data;
    const char* idKey;
};

// Fills out and returns true for a known list kind; for any other it returns false and leaves out
// untouched. The two friend lists keep the hero one level down, under "avatar", and name its id
// "aid", whereas the other lists hold the hero directly with "id". A new kind needs both the right
// source and the right key.
bool selectionOf(const std::string& type, Selection& out) {
    if (type == "type_team_formation") out = {GlobalData::s_tempTeamSelect_member, "id"};
    else if (type == "type_avatars_manage") out = {GlobalData::s_tempLockItem, "id"};
    else if (type == "type_pve_friend") out = {GlobalData::s_tempHelpAvatar["avatar"], "aid"};
    else if (type == "type_avatars_friend") out = {GlobalData::s_tempSocial_friend["avatar"], "aid"};
    else if (type == "type_avatars_better") out = {GlobalData::s_tempAvatarBetter, "id"};
    else if (type == "type_avatars_starup") out = {GlobalData::s_tempAvatarStarUp, "id"};
    else if (type == "type_avatars_morph") out = {GlobalData::s_tempMorphItem, "id"};
    else return false;
    // Undefined is turned into null, so code after this has one form of "nothing selected" to deal
    // with.
    if (out.data.isUndefined()) out.data = Value::null();
    return true;
}

}  // namespace

// An empty address opens the notice page, which then finds its own title, 20100. An address
// outside the table still opens, with the title looked up under id 0.
void GlobalFunction::popPanelHelp(const std::string& _address) {
    const std::string address = _address.empty() ? MainConfig::SERVER_ADDRESS_NOTICE : _address;
    const std::string title = GlobalLanguageStr::getLanguageStr(Value(helpTitleId(address)));
    auto game = GlobalData::s_mGameClassObject;
    if (!game) return;
    game->openPopUp(std::make_shared<ui::panel::PanelHelpNotice>(address, title), true);
}

void GlobalFunction::popPanelBet() { showPanel_Center("center_popbet", false, true, Value::null(), false); }

void GlobalFunction::popPanelFlower() { showPanel_Center("center_flower", false, true, Value::null(), false); }

// The panel is requested before the event is sent, so a listener registered while it opens can
// already receive the update. The bottom layout is hidden last, and without a game object none of
// the three steps happens.
void GlobalFunction::openGameEndAward() {
    auto game = GlobalData::s_mGameClassObject;
    if (!game) return;
    showPanel_Center("center_GameEndAward", false, false, Value::null(), false);
    if (auto bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(events::MainEvent::UPDATE_GAME_END_AWARD);
    if (game->mLayoutUIBottom) game->mLayoutUIBottom->setVisible(false);
}

void GlobalFunction::closePopAllPanel(std::function<void()> closeFun) {
    // The callback is handed over to the game object; when there is none, it is dropped without
    // being called.
    if (auto game = GlobalData::s_mGameClassObject) game->closePopForPanel(-1, std::move(closeFun));
}

// An unknown kind still opens the detail panel, with null data. For a known kind the hero is built
// from the stored selection: "type_pve_friend" takes the "avatar" member of s_tempHelpAvatar and
// reads its "aid". A missing id becomes an empty string.
void GlobalFunction::popAvatarInfo(const std::string& _type) {
    Selection selected;
    if (!selectionOf(_type, selected)) {
        setDetaiAvatar(Value::null(), false);
        return;
    }
    const Value& id = selected.data[selected.idKey];
    auto avatar = std::make_shared<module::avatar::Avatar>(id.isNullish() ? std::string() : id.toString(),
                                                           selected.data, false);
    setDetaiAvatar(Value(avatar), false);
}

// The panel receives one object with two keys, "data" and "isLock". The data is either null or an
// Avatar when the call comes from popAvatarInfo, which passes false for the lock.
void GlobalFunction::setDetaiAvatar(const Value& _data, bool _isLock) {
    showPanel_Center("panel_detail_avatar", false, true, Value::newObject({{"data", _data}, {"isLock", _isLock}}));
}

}  // namespace com::pelvan::game::global
