#include "com/pelvan/game/ui/screen/ScreenClasses.h"

#include <algorithm>
#include <memory>

#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"
#include "com/pelvan/game/ui/element/ItemEquipAward.h"
#include "com/pelvan/game/ui/element/ItemInitAvatar.h"
#include "com/pelvan/game/ui/element/ItemService.h"
#include "com/pelvan/game/ui/panel/FightAwardClasses.h"
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteGroupSelect.h"
#include "com/pelvan/game/ui/panel/PanelPopSelectName.h"
#include "com/pelvan/game/ui/panel/PveStageScreens.h"
#include "com/pelvan/game/ui/panel/HeroGrowthScreens.h"
#include "com/pelvan/game/ui/panel/WelfareScreens.h"
#include "com/pelvan/game/ui/panel/CoinEventScreens.h"
#include "com/pelvan/game/ui/panel/TournamentGiftScreens.h"
#include "com/pelvan/game/ui/panel/TournamentMatchScreens.h"
#include "com/pelvan/game/ui/panel/DrawScreens.h"
#include "com/pelvan/game/ui/panel/SocialShopScreens.h"
#include "com/pelvan/game/ui/panel/ShopVipScreens.h"
#include "com/pelvan/game/ui/panel/ShopCoinScreens.h"
#include "com/pelvan/game/ui/panel/FriendScreens.h"
#include "com/pelvan/game/ui/panel/HelpScreens.h"
#include "com/pelvan/game/ui/panel/ZoneBossScreens.h"
#include "com/pelvan/game/ui/panel/AdventureDailyScreens.h"
#include "com/pelvan/game/ui/panel/ExplorationScreens.h"
#include "com/pelvan/game/ui/panel/RankingScreens.h"
#include "com/pelvan/game/ui/panel/HeroOfferingScreens.h"
#include "com/pelvan/game/ui/panel/FormationClasses.h"
#include "com/pelvan/game/ui/panel/TeamScreens.h"
#include "com/pelvan/game/ui/screen/HomeScreens.h"
#include "com/pelvan/game/ui/screen/PanelAvatarBetter.h"
#include "com/pelvan/game/ui/panel/PanelBetterSelect.h"
#include "com/pelvan/game/ui/panel/PanelBetterStart.h"
#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"
#include "com/pelvan/game/ui/screen/PanelAvatarStarUp.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/element/ItemPVP.h"
#include "com/pelvan/game/ui/element/ItemFragment.h"
#include "com/pelvan/game/ui/element/ItemPVPMsg.h"
#include "com/pelvan/game/ui/panel/PanelChip.h"
#include "com/pelvan/game/ui/panel/PanelInfoChip.h"
#include "com/pelvan/game/ui/panel/PanelPVPFragment.h"
#include "com/pelvan/game/ui/element/ItemPVPFragment.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "com/pelvan/game/ui/panel/PanelPopPVPup.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/screen/PanelEquipBase.h"
#include "com/pelvan/game/ui/screen/EquipScreens.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/PanelServiceChange.h"
#include "com/pelvan/game/ui/screen/PanelServiceMain.h"
#include "com/pelvan/game/ui/screen/PanelServiceMasterName.h"
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"
#include "com/pelvan/game/ui/screen/SoulScreens.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

namespace com::pelvan::game::ui::screen {

void ScreenClasses::register_() {
    PanelRegistry::register_("PanelCenterMainAvatar",
                             [](const platform::Value&) { return std::make_shared<PanelCenterMainAvatar>(); });
    PanelRegistry::register_("PanelSocialMainAvatar",
                             [](const platform::Value&) { return std::make_shared<PanelSocialMainAvatar>(); });
    global::GlobalFunction::s_guidePromptHooks.setRosterTab = [](int index) {
        PanelSocialMainAvatar::s_tabBarSelectedIndex = index;
    };
    PanelRegistry::register_("PanelCenterPVE",
                             [](const platform::Value&) { return std::make_shared<PanelCenterPVE>(); });
    PanelRegistry::register_("PanelCenterPVP",
                             [](const platform::Value&) { return std::make_shared<PanelCenterPVP>(); });
    // The tournament's bracket, opened from the hub's tournament tab.
    PanelRegistry::register_(panel::PanelPVPEliteGroupSelect::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<panel::PanelPVPEliteGroupSelect>(); });
    element::ItemPVP::registerRow();
    element::ItemPVPMsg::registerRow();
    element::ItemFragment::registerRow();
    // The fragment set's pop-up and the holders list of the hunt.
    PanelRegistry::register_(panel::PanelInfoChip::CLASS_NAME, [](const platform::Value& args) {
        return std::make_shared<panel::PanelInfoChip>(args[std::size_t{0}]);
    });
    PanelRegistry::register_(panel::PanelPVPFragment::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<panel::PanelPVPFragment>(); });
    element::ItemPVPFragment::registerRow();
    global::LogoutResets::register_("fragment hunt", [] { shape::resetHunt(); });
    PanelCenterPVPHooks::get().makeFragmentPanel = [] { return std::make_shared<panel::PanelChip>(); };
    PanelCenterPVPHooks::get().openRankUpPopup = [] {
        if (const auto& game = global::GlobalData::s_mGameClassObject)
            game->openPopUp(std::make_shared<panel::PanelPopPVPup>(), true);
    };
    // The destiny team screen: [another player's data or null, the tutorial hook].
    PanelRegistry::register_("PanelCenterDNTeam", [](const platform::Value& args) {
        const platform::Value& speak = args[1];
        return std::make_shared<PanelCenterDNTeam>(args[0], speak.isNullish() || speak.toBoolean());
    });
    PanelRegistry::register_(PanelAvatarStarUp::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelAvatarStarUp>(); });
    PanelRegistry::register_(PanelAvatarBetter::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelAvatarBetter>(); });
    PanelRegistry::register_(PanelAvatarSell::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelAvatarSell>(); });
    // The pickers open on their first tab after a new login.
    global::LogoutResets::register_("PanelAvatarSell tab", [] { PanelAvatarSell::s_tabBarSelectedIndex = 0; });
    global::LogoutResets::register_("PanelAvatarStarUp tab", [] { PanelAvatarStarUp::s_tabBarSelectedIndex = 0; });
    global::LogoutResets::register_("PanelAvatarBetter tab", [] { PanelAvatarBetter::s_tabBarSelectedIndex = 0; });
    PanelRegistry::register_(panel::PanelBetterStart::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<panel::PanelBetterStart>(); });
    PanelRegistry::register_(panel::PanelBetterSelect::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<panel::PanelBetterSelect>(); });
    global::LogoutResets::register_("PanelBetterSelect tab", [] { panel::PanelBetterSelect::s_tabBarSelectedIndex = 0; });
    PanelRegistry::register_(PanelEquipBase::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipBase>(); });
    // The equipment hub, the attribute pop-up, the change list, the sell screen and their rows.
    EquipScreens::register_();
    PanelRegistry::register_("PanelServiceChange",
                             [](const platform::Value&) { return std::make_shared<PanelServiceChange>(); });
    PanelRegistry::register_("PanelPopSelectName",
                             [](const platform::Value&) { return std::make_shared<panel::PanelPopSelectName>(); });
    // The fight result screen.
    PanelRegistry::register_(panel::PanelGameEndAward::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<panel::PanelGameEndAward>(); });
    element::ItemAvatarAward::registerRow();
    element::ItemEquipAward::registerRow();
    element::ItemService::rowType();
    element::ItemInitAvatar::rowType();
    // The DN slot detail, the destiny list and the soul screen.
    SoulScreens::register_();
    // The hero tiles of the roster, the pickers and the star-up materials.
    element::HeroRows::register_();
    // The sign-in layer's title screen, and the root's login after a lost session.
    stage::LayerPanels::get().makeServiceMain = [] { return std::make_shared<PanelServiceMain>(); };
    if (!GameHooks::get().sendLoginService) GameHooks::get().sendLoginService = [] { PanelServiceMain::sendLoginService(); };
    // The sign-in layer's new-character screen, and its refresh ("update_PanelServiceMasterName").
    stage::LayerPanels::get().makeServiceMasterName = [] { return std::make_shared<PanelServiceMasterName>(); };
    stage::LayerPanels::get().updatePanel = [](engine::display::Sprite& panel, engine::events::Event*) {
        if (auto* screen = dynamic_cast<PanelBase*>(&panel)) screen->update();
    };
    panel::PveStageScreens::register_();
    // The hero growth screens: star-up, fostering, the hero details and the handbook.
    panel::HeroGrowthScreens::register_();
    // The formation screen and its tiles.
    panel::FormationClasses::register_();
    // The card-flip bonus after arena fights and fragment hunts.
    panel::FightAwardClasses::register_();
    // The team pager, the hero choice for a slot, the team editor and another player's team.
    panel::TeamScreens::register_();
    // The home screen, the event hub and the help hub.
    HomeScreens::register_();
    panel::WelfareScreens::register_();
    // The coin events: the timed recharge with its tier list, the coin fund and the coin gamble.
    panel::CoinEventScreens::register_();
    // The tournament's gifts screen, win-gift table, fans screen and their rows.
    panel::TournamentGiftScreens::register_();
    panel::TournamentMatchScreens::register_();
    // The hero draw: the hub, the two pools and the result screen.
    panel::DrawScreens::register_();
    // The social frame, the shop entry list and the medal exchange.
    panel::SocialShopScreens::register_();
    // The shop-and-VIP screen.
    panel::ShopVipScreens::register_();
    panel::ShopCoinScreens::register_();
    // The friend and request lists, the player search and the mailbox.
    panel::FriendScreens::register_();
    // The help hub's rows, pages and pop-ups, and the player's own servers.
    panel::HelpScreens::register_();
    // The wild-area hub and the zone boss.
    panel::ZoneBossScreens::register_();
    // The wild-area hub's sign-in garden and box-and-key treasure.
    panel::AdventureDailyScreens::register_();
    // The ranking events: the hub's contest and level pages, a contest's standings, the spending
    // ranking's reward table and ranking list, and their rows.
    panel::RankingScreens::register_();
    // The expedition's panel, picker and reward pop-up; the morph event's page, choice and confirmation.
    panel::HeroOfferingScreens::register_();
    // The exploration: its entry page, map, army pick and confirmation, team screen and rows.
    panel::ExplorationScreens::register_();
    // The hub's list is cleaned up before the router tears the hub down.
    stage::ScreenRouterHooks::get().clearList = [](PanelBase& panel) {
        if (auto* list = dynamic_cast<PanelCenterMainAvatar*>(&panel)) list->clearList();
    };
}

const std::vector<std::string>& ScreenClasses::idsWithoutClass() {
    static const std::vector<std::string> ids = {"center_boss"};
    return ids;
}

}  // namespace com::pelvan::game::ui::screen
