#pragma once
// The text ids that the code asks for without writing them in the lookup call itself: ids held in
// tables and constants, composed from a prefix, or named by server data. The language-table test
// reads this list together with the ids it finds in the lookup calls, so that each of them has a
// text in assets/config/language_tw.xml. A new table or composition adds its ids here.

#include <string_view>

namespace com::pelvan::game::global {

inline constexpr std::string_view kTextIdsNotInLookups[] = {
    // The gift mails of the test gateway's mailbox: their messages (info_type of the server's gifts).
    "98101", "98102",
    // The arenas and fragment hunts of the test gateway's configuration: their names (element 0
    // of the "pvp_line" and "frag_line" rows), the title of their battles.
    "90704", "90705", "90706", "90707",
    // The tutorial: the step texts of the server's guide table and the texts of its canned records.
    "41100", "41101", "41102", "41103", "41104", "41110", "41111", "41112", "41113", "41114", "41115",
    "41116", "41117", "41118", "41119", "41120", "41121", "41122", "41123", "41124", "41125", "41130",
    "41131", "41132", "41133", "41126", "41127", "41128", "41129",
    // The soul screen: the mystery shop's kind titles (PanelCenterSoul::KIND_TITLES), the
    // shopkeepers' words of the "mystery_shop" table and the level-up banner of a DN slot.
    "90579", "90580", "90581", "90589", "90590", "90591", "50006",
    // The welfare draw (welfare::TEXT_* and the colour names 90478 + the row).
    "20146", "90545", "97017", "20377", "20173", "90478", "90479", "90480", "90481", "97014", "97015", "97016",
    // The coin gamble's report lines (the text "gamble" filled with a report entry).
    "gamble",
    // ItemPVPFlowerGift: the fans prize labels, CONTENT_ID + the entry's position.
    "90324", "90325", "90326", "90327",
    // The PVP hub's tournament tab: the entry button's labels, the champion's label, the window
    // lines and the matches of the phase line.
    "90251", "90255", "90369", "90312", "90313", "90300", "90301", "90302", "90339", "90340", "90342",
    "90343", "90355",
    // The tournament's audition rows: the row texts by outcome (ItemPVPEliteSelect::textId).
    "extreme_aud_bye", "extreme_aud_victory", "extreme_aud_fail", "extreme_aud_aud", "extreme_aud_before",
    // The tournament's bracket: the tab labels, the count-downs' texts and round names.
    "90390", "90391", "90392", "90393", "90394", "90341", "90344", "90345", "90346", "90347", "90349", "90350",
    // The zone boss: the report lines named by the entries' type, the killing-blow banner.
    "zb_attack", "zb_kill", "50017",
    // ItemHelp::LEAVE_GAME_TEXT: the help menu's button that leaves the game.
    "20250",
    // PanelPop: the captions of the OK and Cancel buttons when the group names none.
    "20021", "20104",
    // ZAV_MagicButton::TXT_STR: the four element names.
    "90193", "90194", "90195", "90196",
    // Equip: the set names by set symbol (no set first).
    "31020", "31021", "31022", "31023", "31024",
    // ItemBase: the marks of a hero card, by the mark's type.
    "25046", "25047", "25048", "25049", "25050",
    // Avatar (combat): the counter and avenge words.
    "30060", "30061",
    // SkillSet: the effect descriptions of the skill kinds.
    "25000", "25001", "25002", "25003", "25004", "25005", "25006", "25007", "25008", "25009", "25010",
    "25011", "25012", "25013", "25014", "25017", "25018", "25019", "25020", "20285", "20286",
    // GlobalFunction awards: the award names and the tip ids of the award pictures.
    "20149", "20162", "20163", "20164", "20272", "20311", "20379", "25055", "90186", "90187", "90466",
    "90562", "90593", "show_coin", "show_dn_stone", "show_mark", "show_medal", "show_gold", "show_score",
    "show_energy", "show_fragmentenergy", "show_exp", "show_box", "show_key", "show_avatarsoul_random",
    "show_equipsoul_random", "show_vip", "show_dust",
    // GlobalFunction::getStage_Mode: the lane targets and attributes of a stage mode.
    "90626", "90627", "90628", "90629", "90630", "90631", "90632", "90633", "90634", "90635", "90636",
    "90637", "90638", "90639",
    // GlobalFunction help pages: the title of each page.
    "20100", "20103", "90252", "90203", "90517", "90518", "90519", "20356", "25032", "90643", "97517",
    "90649", "90467",
    // PanelServiceChange: the label of a zone tile, normal zone or another state.
    "20153", "20154",
    // Fragment::FRAG_NAME_LIST: the names of the pieces of an item.
    "31010", "31011", "31012", "31013", "31014", "31015",
    // PanelTopMain: the full-energy notice picks one of five texts at random.
    "96001", "96002", "96003", "96004",
    // PanelPVEembattle: the button labels (made by one helper) and the start check's refusals.
    "20041", "20042", "20018", "20070", "90286", "90257", "31000", "31001",
    // GameMap: the replay that does not match the server's battle.
    "fight_differs",
    // The loading tips (LayoutUILoading) and the battle's help tips (UiLayer) rotate through a range
    // that ends at its first id without a text; the first of each range is required.
    "46000", "46100",
    // ZAV_DetailAvatar: the stat lines of the hero card, from its tables of line ids.
    "20079", "20090", "20088", "20089", "20024", "20025", "20026", "20027", "20034", "20232", "20233",
    "20234",
    // PanelCenterPVP: the tab refusals, the report/ranking switch and the robot's name; ItemPVP: the
    // button labels, picked by the row's kind.
    "90129", "90046", "20303", "20304", "pvp_robot_name", "20289", "20290", "20291", "20209",
    // ItemPVPMsg: a report is worded by the text its "mtype" names (the test gateway's two).
    "25161", "25162",
    // The social frame's tab captions (PanelCenterSocial) and the shop entries' captions, which the
    // entry rows look up (PanelCenterShop::shopEntries).
    "20045", "20046", "20047", "20094", "20224", "20058", "20095", "20096", "20097", "20098",
    // The soul exchange rows: the collect line of each kind (ItemSoulExchange::AVATAR and EQUIP).
    "97511", "97516",
    // The request layer's own return code for a reply it cannot read
    // (SendAndSelect::REPLY_UNREADABLE), shown by the error dialog as a server's codes are.
    "99010",
};

}  // namespace com::pelvan::game::global
