/*
 * Gives the event texts shared by those who send and those who listen on the game-wide bus. The
 * class is only a namespace for constants: it holds no state and cannot be instantiated. The text
 * is what identifies an event, so both sides should use the constant instead of typing the text
 * again. The texts are all different, and a new one must stay different from the rest, or two
 * events would become one.
 */
#pragma once
// Names of the events of the game-wide bus (GlobalData::s_mEventDispatcher). Events whose names
// start with "update_" also reach the update function of the screen shown in the centre.

namespace com::pelvan::game::events {

// The constants are sorted by their C++ name, with an underscore after the letters, so
// UPDATE_AVATARSOUL_LIST stands before UPDATE_AVATAR_AWARD. Keeping that order makes a duplicate
// easy to spot.
class MainEvent {
public:
    // Deleted because there is nothing to construct. The static constexpr members are implicitly
    // inline, so they need no definition in a source file.
    MainEvent() = delete;

    // The case of a text matters: this one is "autoOff", not the lower-case form that the
    // constant's name suggests. None of the texts from here to START_PVE_DRAG begins with
    // "update_", so they are delivered on the bus alone.
    static constexpr const char* AUTOOFF = "autoOff";
    // This text is also the beginning of the next two, so listeners must compare whole texts and
    // not test for a leading part.
    static constexpr const char* CHANGE_TEAM_MEMBER = "change_team_member";
    static constexpr const char* CHANGE_TEAM_MEMBER_LOCK = "change_team_member_lock";
    static constexpr const char* CHANGE_TEAM_MEMBER_OTHER = "change_team_member_other";
    static constexpr const char* CHECK_IS_LV = "check_is_lv";
    static constexpr const char* CLOSE_PANEL_SELF = "close_panel_self";
    static constexpr const char* CLOSE_POPBLACK_SELF = "close_popblack_self";
    static constexpr const char* LOGIN_STATUS_OUT = "login_status_out";
    static constexpr const char* PANEL_DETAILALL_CLOSE = "panel_detailall_close";
    // Differs from UPDATE_EXPLORATION_SELECT_AVATAR in its first word only, but that word decides
    // the delivery: the other one also reaches the centre screen, this one does not.
    static constexpr const char* SELECT_EXPLORATION_SELECT_AVATAR = "select_exploration_select_avatar";
    static constexpr const char* SET_START_EXPLORATION_PRO_AVATAR = "set_start_exploration_pro_avatar";
    static constexpr const char* SHOW_VIP_INFO = "show_vip_info";
    static constexpr const char* STAGE_GAME = "stage_game";
    // Mixed case after "stage_". A text rebuilt by lower-casing the constant's name would not
    // match it.
    static constexpr const char* STAGE_ONCHANGEUSERDATAFORSTAGE = "stage_onChangeUserDataForStage";
    static constexpr const char* STAGE_UI = "stage_ui";
    // The start of a drag stays on the bus, while UPDATE_PVE_DRAG and UPDATE_PVE_DRAG_AVATAR carry
    // the prefix and go to the centre screen as well.
    static constexpr const char* START_PVE_DRAG = "start_pve_drag";
    // From here to the end every text begins with "update_", so sending one of these also calls
    // the centre screen's update function. Renaming a text so that it loses or gains the prefix
    // changes who receives it, even when the constant keeps its name.
    static constexpr const char* UPDATE_ACTIVITY_FUN_ROULETTE = "update_activity_fun_roulette";
    static constexpr const char* UPDATE_ACTIVITY_FUN_SPENDRANK = "update_activity_fun_SpendRank";
    static constexpr const char* UPDATE_ACTIVITY_FUN_TASK_NUM = "update_activity_fun_task_num";
    static constexpr const char* UPDATE_ACTIVITY_RANK_ID = "update_activity_rank_id";
    static constexpr const char* UPDATE_AVATARSOUL_LIST = "update_avatarsoul_list";
    static constexpr const char* UPDATE_AVATAR_AWARD = "update_avatar_award";
    static constexpr const char* UPDATE_AVATAR_AWARD_RANK_LV = "update_avatar_award_rank_lv";
    static constexpr const char* UPDATE_AVATAR_BETTER = "update_avatar_better";
    static constexpr const char* UPDATE_AVATAR_BETTER_DATA = "update_avatar_better_data";
    static constexpr const char* UPDATE_AVATAR_BETTER_START = "update_avatar_better_start";
    static constexpr const char* UPDATE_AVATAR_FOSTER = "update_avatar_foster";
    static constexpr const char* UPDATE_AVATAR_SELL = "update_avatar_sell";
    static constexpr const char* UPDATE_AVATAR_SELL_DATA = "update_avatar_sell_data";
    static constexpr const char* UPDATE_AVATAR_STARUP = "update_avatar_starup";
    static constexpr const char* UPDATE_AVATAR_STARUP_START = "update_avatar_starup_start";
    static constexpr const char* UPDATE_BOOK_LIST = "update_book_list";
    static constexpr const char* UPDATE_BOOK_SELECTED_DATA = "update_book_selected_data";
    // The final letter is upper case in the text, here and in the three constants that follow.
    static constexpr const char* UPDATE_CASINO_A = "update_casino_A";
    static constexpr const char* UPDATE_CASINO_B = "update_casino_B";
    static constexpr const char* UPDATE_CASINO_FREE_A = "update_casino_free_A";
    static constexpr const char* UPDATE_CASINO_FREE_B = "update_casino_free_B";
    static constexpr const char* UPDATE_CASINO_RESULT = "update_casino_result";
    // Spelled "casion" in both the name and the text, unlike the casino events above. Code that
    // sends or compares the literal text has to use this spelling.
    static constexpr const char* UPDATE_CASION_COIN = "update_casion_coin";
    static constexpr const char* UPDATE_CENTER_MAIN_TEAMSET = "update_center_main_teamset";
    static constexpr const char* UPDATE_COIN = "update_coin";
    static constexpr const char* UPDATE_DN_TEAM_UI = "update_dn_team_ui";
    static constexpr const char* UPDATE_EQUIPSOUL_LIST = "update_equipsoul_list";
    static constexpr const char* UPDATE_EQUIP_LIST_DATA = "update_equip_list_data";
    static constexpr const char* UPDATE_EQUIP_SELL_DATA = "update_equip_sell_data";
    static constexpr const char* UPDATE_EXPLORATION_FRESH_COUNT = "update_exploration_fresh_count";
    static constexpr const char* UPDATE_EXPLORATION_FRESH_STAGE = "update_exploration_fresh_stage";
    static constexpr const char* UPDATE_EXPLORATION_SELECT_AVATAR = "update_exploration_select_avatar";
    // The text is shorter than the name: "update_betui" has no "extreme" in it, and the next
    // constant stands for "update_timer". Search for the text as well as the constant when tracing
    // these two.
    static constexpr const char* UPDATE_EXTREME_BETUI = "update_betui";
    static constexpr const char* UPDATE_EXTREME_UPDATETIME = "update_timer";
    static constexpr const char* UPDATE_FIGHTAWARD = "update_fightaward";
    static constexpr const char* UPDATE_FRIEND_TAG = "update_friend_tag";
    static constexpr const char* UPDATE_GAME_ACTIVITY_FUN = "update_game_activity_fun";
    static constexpr const char* UPDATE_GAME_END_AWARD = "update_game_end_award";
    static constexpr const char* UPDATE_HELE_COMMENT_GIFT_FUN = "update_hele_comment_gift_fun";
    static constexpr const char* UPDATE_MAIL_TAG = "update_mail_tag";
    // The panel events mix two styles: this text and the three PVP ones keep the capitals of a
    // panel name, while "update_panelequip" is all lower case.
    static constexpr const char* UPDATE_PANELACTIVITYEXPEDITION_UI = "update_PanelActivityExpedition_ui";
    static constexpr const char* UPDATE_PANELEQUIP = "update_panelequip";
    static constexpr const char* UPDATE_PANELPVPAWARD = "update_PanelPVPAward";
    static constexpr const char* UPDATE_PANELPVPELITEBET = "update_PanelPVPEliteBet";
    static constexpr const char* UPDATE_PANELPVPFLOWER = "update_PanelPVPFlower";
    static constexpr const char* UPDATE_PANEL_EQUIPBASE_INDEX = "update_panel_equipbase_index";
    static constexpr const char* UPDATE_PANEL_WELFAREINFO = "update_panel_welfareinfo";
    static constexpr const char* UPDATE_PAY = "update_pay";
    static constexpr const char* UPDATE_PVE_COMBAT = "update_pve_combat";
    static constexpr const char* UPDATE_PVE_COMBAT_LIST = "update_pve_combat_list";
    static constexpr const char* UPDATE_PVE_DRAG = "update_pve_drag";
    static constexpr const char* UPDATE_PVE_DRAG_AVATAR = "update_pve_drag_avatar";
    static constexpr const char* UPDATE_PVE_FRIEND = "update_pve_friend";
    static constexpr const char* UPDATE_PVPELITE_UPDATEAWARD = "update_pvpelite_updateaward";
    static constexpr const char* UPDATE_SERVICE_CHANGE = "update_service_change";
    static constexpr const char* UPDATE_SHOP_COIN = "update_shop_coin";
    static constexpr const char* UPDATE_SHOP_LIST = "update_shop_list";
    // The texts of the next two events extend this one, so a test for a leading
    // "update_social_friend" would catch all three.
    static constexpr const char* UPDATE_SOCIAL_FRIEND = "update_social_friend";
    static constexpr const char* UPDATE_SOCIAL_FRIEND_DEL = "update_social_friend_del";
    static constexpr const char* UPDATE_SOCIAL_FRIEND_RECEIVE = "update_social_friend_receive";
    static constexpr const char* UPDATE_SOCIAL_MAIL = "update_social_mail";
    static constexpr const char* UPDATE_SOCIAL_REQUEST = "update_social_request";
    static constexpr const char* UPDATE_SOCIAL_SEARCH = "update_social_search";
    static constexpr const char* UPDATE_SOCIAL_SEARCH_OK = "update_social_search_ok";
    static constexpr const char* UPDATE_SOULSHOP_LIST = "update_soulshop_list";
    static constexpr const char* UPDATE_TEAM_AVATAR_LIST = "update_team_avatar_list";
    static constexpr const char* UPDATE_TEAM_DN_CHANGE = "update_team_dn_change";
    static constexpr const char* UPDATE_TEAM_ITEM_SELECTED = "update_team_item_selected";
    static constexpr const char* UPDATE_TEAM_PK_LIST = "update_team_pk_list";
    static constexpr const char* UPDATE_TEAM_POWER = "update_team_power";
    static constexpr const char* UPDATE_VIP_GIFT = "update_vip_gift";
};

}  // namespace com::pelvan::game::events
