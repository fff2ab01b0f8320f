/*
 * Builds the routing table on first use and answers lookups of a route by its id. The small
 * factories at the top each turn one kind of step into a Step, so a table row reads as a list of
 * actions run around making and placing a panel. find() indexes the rows that table() holds, and
 * both keep their data in function statics. Nothing here touches a panel: a row is plain data, and
 * ScreenRouter::showPanel decides when its steps run, so a wrong class name shows up only when its
 * id is asked for.
 */
#include "com/pelvan/game/ui/stage/PanelRoute.h"

#include <unordered_map>

namespace com::pelvan::game::ui::stage {

namespace {

using Layer = PanelRoute::Layer;
using Args = PanelRoute::Args;
using Step = PanelRoute::Step;
using Kind = PanelRoute::Step::Kind;

// The type must also have a row in the routing list of ScreenRouter.cpp: the single refresh
// handler looks the event up there, and a type missing from it is heard but does nothing. For
// example "update_pve_battle" ends in an update of the panel in slot mPanelCenterPVE.
Step subscribe(const char* type) { return {Kind::Subscribe, type, 0}; }
// Belongs in `before` or `after`, where the step gets the new panel. In `first` it would rename
// the old one just before it is torn down, or do nothing on an empty slot.
Step setName(const char* name) { return {Kind::SetName, name, 0}; }
// The mode is 0 to 4 and picks a GlobalData setter in ScreenRouter.cpp. In `first` it is set
// before the panel's constructor runs, in `before` only after it, so moving the step between the
// lists changes what the constructor sees.
Step fightMode(int mode) { return {Kind::FightMode, {}, mode}; }
Step noFriendOff() { return {Kind::NoFriendOff, {}, 0}; }
// The text goes to the nextGuideStep hook as the guide type. The rows use it in `after`, so the
// tutorial advances once the panel is on its layer, and not at all when the panel could not be
// made.
Step guide(const char* type = "") { return {Kind::GuideStep, type, 0}; }
Step update() { return {Kind::Update, {}, 0}; }
Step delMail() { return {Kind::DelMail, {}, 0}; }
// Calls the tool bar hook with 1, after showPanel() has called it with -1 at the start of the
// request. Only center_main has this step, so for the other ids the router's last call stays at
// -1.
Step toolBar() { return {Kind::ShowToolBar, {}, 0}; }
// Depends on the request as well as the row: the event goes out only when _isF is false and an
// event dispatcher exists. The first showing of home, from init(), passes true and so sends none.
Step teamSet() { return {Kind::TeamSet, {}, 0}; }
// Tells "center_main" from the empty id, although both lead to the same row. The step compares the
// id as it was asked for, so "center_main" advances the tutorial and "" does not.
Step guideIfNamed() { return {Kind::GuideIfNamed, {}, 0}; }

constexpr unsigned clearListFirst = PanelRoute::ClearListFirst;
// Tested in showPanel() before the slot is touched, so with this flag a request during the forced
// tutorial makes no panel and leaves one already held in the slot as it was.
constexpr unsigned skipInForcedGuide = PanelRoute::SkipInForcedGuide;

// Columns follow the member order of PanelRoute: id, slot, class, layer, args, first, before,
// after, flags. The three step lists have the same type, so a step in the wrong column compiles
// and simply runs at another time. The class of a new row must be known to PanelRegistry.
std::vector<PanelRoute> makeTable() {
    // Rows that share a class need their own slots if their panels are to be held side by side:
    // PanelPVEembattle fills five slots, told apart by fight modes 0 to 4. Where two ids name one
    // slot, as center_better and center_social_main_avatar do, opening either tears down the panel
    // of the other. Ids must be unique, because find() keeps only the first row of an id.
    return {
        {"center_main", "mPanelCenterMain", "PanelCenterMain", Layer::Centre, Args::Home, {}, {}, {update(), delMail(), toolBar(), teamSet(), guideIfNamed()}, 0},
        {"center_main_avatar", "mPanelCenterMainAvatar", "PanelCenterMainAvatar", Layer::Centre, Args::None, {}, {subscribe("update_center_avatar")}, {}, 0},
        {"panel_detail_avatar", "mPanelDetailAvatar", "PanelDetailAvatar", Layer::Pop, Args::DetailAvatar, {}, {}, {}, skipInForcedGuide},
        {"panel_team_avatar", "mPanelTeamAvatar", "PanelTeamAvatar", Layer::Pop, Args::TeamName, {}, {}, {}, 0},
        {"center_pve", "mPanelCenterPVE", "PanelCenterPVE", Layer::Centre, Args::None, {}, {setName("center_pve"), subscribe("update_pve_battle")}, {guide()}, clearListFirst},
        {"center_pve_combat_main", "mPanelPVEcombat", "PanelPVEcombat", Layer::Centre, Args::None, {}, {subscribe("update_pve_combat")}, {}, 0},
        {"center_pve_friend", "mPanelPVEfriend", "PanelPVEfriend", Layer::Pop, Args::None, {}, {subscribe("update_pve_friend")}, {}, 0},
        {"center_pve_embattle", "mPanelPVEembattle", "PanelPVEembattle", Layer::Pop, Args::None, {fightMode(0)}, {}, {}, 0},
        {"center_pvp_pay", "mPanelPVPPay", "PanelPayPop", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_social", "mPanelCenterSocial", "PanelCenterSocial", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_social_friend", "mPanelSocialFriend", "PanelSocialFriend", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_social_search", "mPanelSocialSearch", "PanelSocialSearch", Layer::Centre, Args::None, {}, {subscribe("update_social_search")}, {}, 0},
        {"center_social_request", "mPanelSocialRequest", "PanelSocialRequest", Layer::Centre, Args::None, {}, {subscribe("update_social_request")}, {}, 0},
        {"center_casino", "mPanelCenterCasino", "PanelCenterCasino", Layer::Centre, Args::None, {}, {}, {update(), guide()}, 0},
        {"center_casino_A", "mPanelCasinoA", "PanelCasinoA", Layer::Pop, Args::None, {}, {subscribe("update_casino_A"), subscribe("update_casino_free_A"), setName("center_casino_A")}, {}, 0},
        {"center_casino_B", "mPanelCasinoB", "PanelCasinoB", Layer::Pop, Args::None, {}, {subscribe("update_casino_B"), subscribe("update_casino_free_B"), setName("center_casino_B")}, {}, 0},
        {"center_casino_result", "mPanelCasinoResult", "PanelCasinoResult", Layer::Centre, Args::None, {}, {subscribe("update_casino_result")}, {}, 0},
        {"center_sell", "mPanelAvatarSell", "PanelAvatarSell", Layer::Centre, Args::None, {}, {subscribe("update_avatar_sell")}, {}, 0},
        {"center_better", "mPanelSocialMainAvatar", "PanelSocialMainAvatar", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_better_start", "mPanelBetterStart", "PanelBetterStart", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_better_select", "mPanelBetterSelect", "PanelBetterSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_starup", "mPanelAvatarStarUp", "PanelAvatarStarUp", Layer::Centre, Args::None, {}, {subscribe("update_avatar_starup")}, {}, 0},
        {"center_starup_start", "mPanelStarUpStart", "PanelStarUpStart", Layer::Pop, Args::None, {}, {subscribe("update_avatar_starup_start")}, {}, 0},
        {"center_avatar_foster", "mPanelAvatarFoster", "PanelAvatarFoster", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"center_shop", "mPanelCenterShop", "PanelCenterShop", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_shopAndVIP", "mPanelCenterShopVIP", "PanelCenterShopVIP", Layer::Centre, Args::None, {}, {subscribe("update_casino_free_A"), subscribe("update_casino_free_B")}, {guide()}, 0},
        {"center_help", "mPanelCenterHelp", "PanelCenterHelp", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_help_avatar", "mPanelHelpAvatar", "PanelHelpAvatar", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_help_setting", "mPanelHelpSetting", "PanelHelpSetting", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_GameEndAward", "mPanelGameEndAward", "PanelGameEndAward", Layer::Centre, Args::None, {}, {subscribe("update_game_end_award")}, {}, 0},
        {"center_activity", "mPanelCenterActivity", "PanelCenterActivity", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_social_mail", "mPanelSocialMail", "PanelSocialMail", Layer::Centre, Args::None, {}, {subscribe("update_social_mail")}, {}, 0},
        {"center_shop_coin", "mPanelShopCoin", "PanelShopCoin", Layer::Centre, Args::None, {}, {subscribe("update_shop_coin")}, {}, 0},
        {"center_shop_vip_info", "mPanelInfoVIP", "PanelInfoVIP", Layer::Pop, Args::None, {}, {subscribe("update_shop_vip_info")}, {}, 0},
        {"center_help_award_code", "mPanelHelpAwardCode", "PanelHelpAwardCode", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"equip_fun_change", "mPanelTeamList", "PanelTeamListInfo", Layer::Centre, Args::TeamListType, {}, {}, {guide("A")}, 0},
        {"equip_fun_change_base", "mPanelEquipBase", "PanelEquipBase", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"equip_fun_change_select", "mPanelEquipInfoSelect", "PanelEquipInfoSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"equip_fun_sell", "mPanelEquipSell", "PanelEquipSellSelect", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"equip_fun_rise", "mPanelEquipRise", "PanelEquipRise", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"equip_fun_wash", "mPanelEquipWash", "PanelEquipWash", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"equip_fun_book", "mPanelEquipBook", "PanelEquipBook", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"equip_fun_book_select", "mPanelEquipBookSelect", "PanelEquipBookSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"equip_fun_magic", "mPanelEquipMagic", "PanelEquipMagic", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp", "mPanelCenterPVP", "PanelCenterPVP", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_pvp_embattle", "mPanelPVPembattle", "PanelPVEembattle", Layer::Pop, Args::None, {fightMode(1), noFriendOff()}, {}, {}, 0},
        {"center_exchange", "mPanelExchange", "PanelExchange", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"equip_fun_change_pvp", "mPanelEquipChangePVP", "PanelTeamListInfoPVP", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_help_name", "mPanelHelpNameChange", "PanelHelpNameChange", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_shop_vip_gift", "mPanelVIPGifts", "PanelVIPGifts", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_boss", "", "", Layer::None, Args::None, {}, {}, {}, 0},
        {"center_boss_battle", "mPanelBossBattle", "PanelBossBattle", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_boss_list", "mPanelBossList", "PanelBossList", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_activity_rank_list", "mPanelActivityRankList", "PanelActivityRankList", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp_fragment", "mPanelPVPFragment", "PanelPVPFragment", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp_chip_info", "mPanelInfoChip", "PanelInfoChip", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"center_pvp_fragment_embattle", "mPanelPVPFragmentembattle", "PanelPVEembattle", Layer::Pop, Args::None, {}, {fightMode(2), noFriendOff()}, {}, 0},
        {"center_pvp_elite_select", "mPanelPVPEliteSelect", "PanelPVPEliteSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp_elite_award", "mPanelPVPEliteAward", "PanelPVPaward", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_service_change", "mPanelServiceChange", "PanelServiceChange", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp_elite_fans", "mPanelPVPFans", "PanelPVPFans", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp_elite_group_select", "mPanelPVPEliteGroupSelect", "PanelPVPEliteGroupSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp_elite_battle", "mPanelPVPExtremeBattle", "PanelPVEembattle", Layer::Pop, Args::None, {}, {fightMode(3)}, {}, 0},
        {"center_exploration_battle", "mPanelExplorationBattle", "PanelPVEembattle", Layer::Pop, Args::None, {}, {fightMode(4)}, {}, 0},
        {"center_pvp_elite_bet", "mPanelPVPExtremeBet", "PanelPVPEliteBet", Layer::Pop, Args::None, {}, {fightMode(3)}, {}, 0},
        {"center_pvp_elite_view", "mPanelPVPExtremeView", "PanelPVPEliteView", Layer::Pop, Args::None, {}, {fightMode(3)}, {}, 0},
        {"center_spend_rank_info", "mPanelActivitySpendRankInfo", "PanelActivitySpendRankInfo", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_spend_rank_list", "mPanelActivitySpendRankList", "PanelActivitySpendRankList", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_pvp_elitebet", "mPanelPVPEliteBet", "PanelPVPEliteBet", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"center_popbet", "mPanelPopBet", "PanelPopBet", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_flower", "mPanelPopFlw", "PanelPopFlower", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_social_main_avatar", "mPanelSocialMainAvatar", "PanelSocialMainAvatar", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"panel_editteam", "mPanelEditTeam", "PanelEditTeam", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"panel_maze", "mPanelMaze", "PanelMaze", Layer::Centre, Args::None, {}, {}, {}, 0},
        {"expedition_select", "mPanelActivityExpeditionSelect", "PanelActivityExpeditionSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"morph_select", "mPanelActivityMorphSelect", "PanelActivityMorphSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"morph_up", "mPanelActivityMorphUp", "PanelActivityMorphUp", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_send_mail", "mPanelSendMail", "PanelMail", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_DNTeam", "mPanelCenterDNTeam", "PanelCenterDNTeam", Layer::Centre, Args::DNTeamDefaults, {}, {}, {}, 0},
        {"panel_detailall", "mPanelDetailAll", "PanelDetailAll", Layer::Pop, Args::None, {}, {}, {guide()}, 0},
        {"panel_detailDN", "mPanelDetailDN", "PanelDetailDN", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_boss_lastaction", "mPanelDossEnd", "PanelBossEnd", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"panelequipattrs", "mPanelEquipAtt", "PanelEquipAttrs", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"panel_equipchange", "mPanelEquipChange", "PanelEquipChange", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"center_select_name", "mPanelSelectName", "PanelPopSelectName", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_PanelDestinyList", "mPanelDestinyList", "PanelDestinyList", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"center_activity_expeditionaward", "mPanelActivityExpeditionAward", "PanelActivityExpeditionAward", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"panel_pvpwingift", "mPanelPVPWinGift", "PanelPVPWinGift", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"panel_timepayinfo", "mPanelActivityTimePayInfo", "PanelActivityTimePayInfo", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"panel_fightaward", "mPanelFightAward", "PanelFightAward", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"panel_welfareinfo", "mPanelWelfareInfo", "PanelActivityWelfareInfo", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"exploration_select", "mPanelExplorationSelect", "PanelActivityExplorationSelect", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"exploration_select_game", "mPanelExplorationMap", "PanelActivityExplorationMap", Layer::Pop, Args::None, {}, {}, {}, 0},
        {"exploration_select_sure", "mPanelExplorationSure", "PanelActivityExplorationSure", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"exploration_myteam", "mPanelExplorationMyTeam", "PanelActivityExplorationMyTeam", Layer::Pop, Args::Data, {}, {}, {}, 0},
        {"panel_gold_metallurgy", "mPanelGoldMetallurgy", "PanelCenterSoul", Layer::Centre, Args::None, {}, {}, {}, 0},
    };
}

}  // namespace

// Hands out the one shared table. Its rows must not move or change after it is built, because
// find() stores their addresses.
const std::vector<PanelRoute>& PanelRoute::table() {
    static const std::vector<PanelRoute> routes = makeTable();
    return routes;
}

// Matches the whole id, case included: "center_casino_A" is found, "center_casino_a" is not. The
// empty id gives null too, since no row has it; showPanel() turns it into HOME_ID itself. The
// result points into table() and must not be freed.
const PanelRoute* PanelRoute::find(const std::string& id) {
    // Made on the first lookup and then only read. Calling table() while the map is being made
    // also finishes the table first, so at exit the map is destroyed before the rows it points to.
    static const std::unordered_map<std::string, const PanelRoute*> byId = [] {
        std::unordered_map<std::string, const PanelRoute*> map;
        // The loop variable must be a reference, as a copy would leave the map with addresses of a
        // dead local. emplace does not overwrite, so a repeated id would keep its first row.
        for (const auto& route : table()) map.emplace(route.id, &route);
        return map;
    }();
    const auto it = byId.find(id);
    // Null means an unknown id. A row that is found still needs a hasBranch() test, because
    // center_boss is in the table yet has no panel.
    return it == byId.end() ? nullptr : it->second;
}

}  // namespace com::pelvan::game::ui::stage
