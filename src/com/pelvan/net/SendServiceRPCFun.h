/*
 * Turns one macro list into the client's whole table of server commands. The class body expands
 * the list into string constants and sender declarations, then into a count of its entries; below
 * the class it becomes the rows of `commands`, and the source file expands it into the sender
 * bodies. As all four come from the same entries they stay in step, and a new command is one more
 * X line. A call runs from a sender straight into the dispatcher; the senders keep no state and
 * return nothing, so an answer reaches the caller only through the reply function it passed.
 */
#pragma once
// The table of the server's commands: one named constant and one sender per command. Static only.
//
// Every sender has the same form, send_xxx(reply function, request data), and only forwards its
// command to SendAndSelect::sendAndSelectService(command, data, reply function, no value, "") (so
// the dispatcher makes a new action id). Every difference in handling lies in the dispatcher:
// quiet commands (ignoreList); "sys.get_config" and "user.do_guide" always reach the server, also
// during the forced tutorial. Three senders have no caller in the client: send_if_music,
// send_user_buy_pvp_count and send_tvky_pay; they stay as named commands.
//
// All constants, senders and the `commands` table are made from the one list below:
// X(constant, sender, command). Most senders are "send_" + the command with "." as "_"; the rest
// keep the names the game has always used for them.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Value.h"

// clang-format off
#define ZAV_SERVER_COMMANDS(X) \
    X(ACTION_0001, send_get_config, "sys.get_config") \
    X(ACTION_000101, send_get_token, "sys.get_token") \
    X(ACTION_000102, send_if_music, "sys.if_music") \
    X(ACTION_0002, send_user_login, "user.login") \
    X(ACTION_0003, send_user_get, "user.get") \
    X(ACTION_0004, send_user_get_friends, "user.get_friends") \
    X(ACTION_0005, send_user_full_energy, "user.full_energy") \
    X(ACTION_0006, send_user_expand_avatar_num, "user.expand_avatar_len") \
    X(ACTION_0007, send_user_init_user, "user.init_user") \
    X(ACTION_0008, send_user_wager_avatar, "user.wager_avatar") \
    X(ACTION_0009, send_user_fix_team, "user.fix_team") \
    X(ACTION_0010, send_user_apply_friend, "user.apply_friend") \
    X(ACTION_0011, send_user_add_friend, "user.add_friend") \
    X(ACTION_0012, send_user_del_friend, "user.del_friend") \
    X(ACTION_0013, send_user_online_user, "user.online_user") \
    X(ACTION_0014, send_user_sell_avatar, "user.sell_avatars") \
    X(ACTION_0015, send_user_swallow_avatar, "user.swallow_avatar") \
    X(ACTION_0016, send_user_star_up, "user.star_up") \
    X(ACTION_0017, send_user_expand_friend_len, "user.expand_friend_len") \
    X(ACTION_0018, send_user_pk_combat_main, "user.pk_combat") \
    X(ACTION_0019, send_user_pk_combat_errlog, "user.pk_combat_errlog") \
    X(ACTION_0020, send_user_do_guide, "user.do_guide") \
    X(ACTION_0025, send_user_get_avatar_store, "user.get_avatar_store") \
    X(ACTION_0026, send_user_everyday_gift, "user.everyday_gift") \
    X(ACTION_0027, send_user_task_done, "user.task_done") \
    X(ACTION_0028, send_user_get_msg, "user.get_msg") \
    X(ACTION_0029, send_user_send_msg, "user.send_msg") \
    X(ACTION_0030, send_user_del_msg, "user.del_msg") \
    X(ACTION_0031, send_user_unapply_friend, "user.unapply_friend") \
    X(ACTION_0032, send_user_get_radio, "user.get_radio") \
    X(ACTION_0033, send_user_send_radio, "user.send_bugle_radio") \
    X(ACTION_0040, send_user_pay, "user.appstore_pay") \
    X(ACTION_0041, send_user_get_coin, "user.get_coin") \
    X(ACTION_0042, send_user_vip_gift, "user.vip_gift") \
    X(ACTION_0043, send_user_get_reward_by_code, "user.get_reward_by_code") \
    X(ACTION_0044, send_user_register, "user.register") \
    X(ACTION_0045, send_user_llogin, "user.llogin") \
    X(ACTION_0046, send_user_default_register, "user.default_register") \
    X(ACTION_0047, send_user_bind, "user.bind") \
    X(ACTION_0048, send_user_get_uname, "user.get_uname") \
    X(ACTION_0049, send_user_get_pay_gift, "user.get_pay_gift") \
    X(ACTION_0050, send_user_phase_up, "user.phase_up") \
    X(ACTION_0051, send_user_get_pass_battle_gift, "user.get_pass_battle_gift") \
    X(ACTION_0052, send_user_get_my_extreme, "user.my_extreme") \
    X(ACTION_0053, send_user_get_extreme_signup, "user.extreme_signup") \
    X(ACTION_0054, send_user_get_battle_users, "user.get_battle_users") \
    X(ACTION_0055, send_user_get_extreme_grant, "user.extreme_grant") \
    X(ACTION_0056, send_user_get_extreme_change_team, "user.extreme_change_team") \
    X(ACTION_0057, send_user_get_extreme_gamble, "user.extreme_gamble") \
    X(ACTION_0058, send_user_get_extreme_flower, "user.extreme_flower") \
    X(ACTION_0059, send_user_get_fans, "user.extreme_get_fans") \
    X(ACTION_0060, send_user_get_reports, "user.extreme_reports") \
    X(ACTION_0061, send_user_get_gifts, "user.extreme_gifts") \
    X(ACTION_0062, send_user_local_pay_test, "user.local_pay_test") \
    X(ACTION_0063, send_user_extreme_get_gift, "user.extreme_get_gift") \
    X(ACTION_0064, send_user_task_info, "user.task_info") \
    X(ACTION_0065, send_user_dn_unlock, "user.dn_unlock") \
    X(ACTION_0066, send_user_dn_lvup, "user.dn_lvup") \
    X(ACTION_0067, send_user_sign_reward, "user.sign_reward") \
    X(ACTION_0068, send_user_full_fragment_energy, "user.full_fragment_energy") \
    X(ACTION_0069, send_user_get_user_zone, "sys.get_user_zone") \
    X(ACTION_0070, send_user_exploration_start, "user.exploration_start") \
    X(ACTION_0071, send_user_exploration_make_army, "user.exploration_make_army") \
    X(ACTION_0072, send_user_exploration_refresh, "user.exploration_refresh") \
    X(ACTION_0073, send_user_exploration_relive, "user.exploration_relive") \
    X(ACTION_0074, send_user_mystery_shop_info, "user.mystery_shop_info") \
    X(ACTION_0075, send_user_mystery_shop_buy, "user.mystery_shop_buy") \
    X(ACTION_0076, send_user_mystery_shop_refresh_by_coin, "user.mystery_shop_refresh_by_coin") \
    X(ACTION_0077, send_user_exploration_combat, "user.exploration_combat") \
    X(ACTION_0078, send_user_exploration_opponent, "user.exploration_opponent") \
    X(ACTION_0079, send_user_exploration_get_reward, "user.exploration_get_reward") \
    X(ACTION_0080, send_user_exploration_buy_mode, "user.exploration_buy_mode") \
    X(ACTION_1000, send_zfb_pay, "user.zfb_pay") \
    X(ACTION_1001, send_tvky_pay, "user.tvky_pay") \
    X(ACTION_5000, send_user_equip_dress, "user.equip_dress") \
    X(ACTION_5001, send_user_equip_rise, "user.equip_rise") \
    X(ACTION_5002, send_user_equip_wash, "user.equip_wash") \
    X(ACTION_5003, send_user_equip_wash_save, "user.equip_wash_save") \
    X(ACTION_5004, send_user_equip_wash_cancel, "user.equip_wash_cancel") \
    X(ACTION_5005, send_user_equip_sell, "user.equip_sell") \
    X(ACTION_5006, send_user_get_rank_list, "user.get_rank_list") \
    X(ACTION_5007, send_user_buy_pvp_count, "user.buy_pvp_count") \
    X(ACTION_5008, send_user_pk_combat_pvp, "user.pk_combat_pvp") \
    X(ACTION_5009, send_user_medal_exchange, "user.medal_exchange") \
    X(ACTION_5010, send_user_change_name, "user.change_name") \
    X(ACTION_5011, send_user_get_combat_errlog, "user.get_combat_errlog") \
    X(ACTION_5012, send_user_vip_gift_buy, "user.vip_gift_buy") \
    X(ACTION_5013, send_user_read_msg, "user.read_msg") \
    X(ACTION_5014, send_user_get_zoneboss, "user.get_zoneboss") \
    X(ACTION_5015, send_user_attack_zoneboss, "user.attack_zoneboss") \
    X(ACTION_5016, send_user_reborn, "user.reborn") \
    X(ACTION_5017, send_user_super_reborn, "user.super_reborn") \
    X(ACTION_5018, send_user_get_gift_msg, "user.get_gift_msg") \
    X(ACTION_5019, send_user_get_newzone_ranks, "user.get_newzone_ranks") \
    X(ACTION_5020, send_user_sign_in, "user.sign_in") \
    X(ACTION_5021, send_user_gamble, "user.gamble") \
    X(ACTION_5022, send_user_get_gamble_reports, "user.get_gamble_reports") \
    X(ACTION_5023, send_user_swallow_skillbook, "user.swallow_skillbook") \
    X(ACTION_5024, send_user_rank_lv, "user.rank_lv") \
    X(ACTION_5025, send_user_roulette, "user.roulette") \
    X(ACTION_5026, send_user_roulette_lottery, "user.roulette_lottery") \
    X(ACTION_5027, send_user_get_my_fragments, "user.get_my_fragments") \
    X(ACTION_5028, send_user_compose_fragment, "user.compose_fragment") \
    X(ACTION_5029, send_user_get_fragment_uids, "user.get_fragment_users") \
    X(ACTION_5030, send_user_pk_combat_fragment, "user.pk_combat_fragment") \
    X(ACTION_5031, send_user_get_box_key, "user.get_box_key") \
    X(ACTION_5032, send_user_box_key_gift, "user.box_key_gift") \
    X(ACTION_5033, send_user_fund, "user.fund") \
    X(ACTION_5034, send_user_comment_gift, "user.comment_gift") \
    X(ACTION_5035, send_user_change_password, "user.change_password") \
    X(ACTION_5036, send_user_enter_zoneboss, "user.enter_zoneboss") \
    X(ACTION_5037, send_user_add_magic, "user.add_magic") \
    X(ACTION_5038, send_user_box_key_exchange, "user.box_key_exchange") \
    X(ACTION_5039, send_user_expedition, "user.expedition") \
    X(ACTION_5040, send_user_morph, "user.morph") \
    X(ACTION_5041, send_user_get_combat_playback, "user.get_combat_playback") \
    X(ACTION_5042, send_user_get_consume_ranks, "user.get_consume_ranks") \
    X(ACTION_5043, send_user_get_spend_fixed_gift, "user.get_spend_fixed_gift") \
    X(ACTION_5044, send_user_box_gift_record, "user.box_gift_record") \
    X(ACTION_5045, send_user_welfare_reward_info, "user.welfare_reward_info") \
    X(ACTION_5046, send_user_welfare_buy_dust, "user.welfare_buy_dust") \
    X(ACTION_5047, send_user_welfare_get_reward, "user.welfare_get_reward") \
    X(ACTION_5048, send_user_avatar_culture, "user.avatar_culture") \
    X(ACTION_5049, send_user_avatar_culture_save, "user.avatar_culture_save") \
    X(ACTION_5050, send_user_avatar_culture_cancel, "user.avatar_culture_cancel") \
    X(ACTION_7001, send_user_kt_pay, "user.kt_pay") \
    X(ACTION_7002, send_user_tstore_pay, "user.tstore_pay") \
    X(ACTION_7003, send_user_naver_pay, "user.naver_pay") \
    X(ACTION_7004, send_user_google_pay, "user.google_pay") \
    X(ACTION_7005, send_user_avatar_soul, "user.soul_exchange_avatar") \
    X(ACTION_7006, send_user_equip_soul, "user.soul_exchange_equip")
// clang-format on

namespace com::pelvan::net {

// Callers can reach a command in two ways: by name, as in send_user_get(...), or through a row of
// `commands` when it is picked at run time. The strings in `ignoreList` are written out separately
// and are not tied to the macro list: if "user.get_radio" were renamed in its X entry alone, the
// old name would stay in `ignoreList` and no longer match the command, without a compile error.
// The array's size, 3, is also written by hand and has to grow with a fourth entry.
class SendServiceRPCFun {
public:
    using ReplyFunction = std::function<void(const platform::Value&)>;
    using Sender = void (*)(ReplyFunction, platform::Value);

    // No object is ever needed, since the functions and data members are all static; deleting the
    // constructor turns an attempt to create one into a compile error.
    SendServiceRPCFun() = delete;

// Makes two members from one entry. For X(ACTION_0005, send_user_full_energy, "user.full_energy")
// they are the constant ACTION_0005, holding "user.full_energy", and the static function
// send_user_full_energy. Both parameters have defaults, so send_user_full_energy() alone is a
// valid call: it passes an empty reply function and a default Value. The constants are plain
// character pointers, so comparing two with == compares addresses; compare them as std::string or
// std::string_view.
#define ZAV_DECLARE_COMMAND(constant, sender, command)                                      \
    static constexpr const char* constant = command;                                        \
    static void sender(ReplyFunction _reFun = nullptr, platform::Value _send_data = platform::Value());
    // There is no semicolon because each expansion already ends in one. A constant or sender name
    // used twice in the list fails to compile here as a repeated member. The list macro itself
    // stays defined after this header, as the source file expands it again, so its name is taken
    // in every file that includes this one.
    ZAV_SERVER_COMMANDS(ZAV_DECLARE_COMMAND)
#undef ZAV_DECLARE_COMMAND

#define ZAV_COUNT_COMMAND(constant, sender, command) +1
    static constexpr std::size_t COMMAND_COUNT = 0 ZAV_SERVER_COMMANDS(ZAV_COUNT_COMMAND);
#undef ZAV_COUNT_COMMAND

    // One row per command, in the order of declaration.
    struct Command {
        // The three texts of a row are views of string literals, which live as long as the
        // program, so a row can be copied and kept freely.
        std::string_view constant;   // "ACTION_0005"
        // Not a reliable way to work out the command: send_user_pay sends "user.appstore_pay", and
        // send_user_get_user_zone sends "sys.get_user_zone". Read the `command` field instead.
        std::string_view sender;     // "send_user_full_energy"
        // The text that goes to the server, and the name under which the dispatcher tells requests
        // apart. Nothing at compile time rejects two entries with the same command text; they
        // would build as two rows and two senders, yet count as one command for the dispatcher's
        // limit of one request in flight.
        std::string_view command;    // "user.full_energy"
        // Default arguments do not carry over to a function pointer, so a call through this field
        // must pass both: row.send(nullptr, platform::Value()) does what the sender does when
        // called by name with no arguments.
        Sender send;                 // &send_user_full_energy
    };
    // A row's position is not the number in its constant. Rows 0 to 3 are ACTION_0001,
    // ACTION_000101, ACTION_000102 and ACTION_0002, and the numbering has gaps, such as from
    // ACTION_0020 to ACTION_0025. Find a row by comparing its fields, not by computing an index.
    // This line only declares the table; its contents follow below the class, and COMMAND_COUNT
    // has to stand above it because it is part of the type.
    static const std::array<Command, COMMAND_COUNT> commands;

    // The quiet commands: no time-out, dropped instead of re-sent, no busy indicator or error
    // dialog.
    static constexpr std::array<std::string_view, 3> ignoreList = {
        "user.get_radio", "user.get_zoneboss", "user.pk_combat_errlog"};

    // Declared with the table; the protocol does not use them.
    static constexpr const char* ID_ADMIN = "adminID";
    static inline std::string s_adminID;
    // Separate storage from SendAndSelect::s_sessionid, despite the shared name: setting one
    // leaves the other unchanged.
    static inline std::string s_sessionid;
};

// The # operator turns the first two names into text, so a row can hold "ACTION_0005" beside the
// pointer to the sender of the same entry. The command is already a string literal and is used as
// it stands. The comma closing each row also follows the last one, which an initializer list
// allows.
#define ZAV_COMMAND_ROW(constant, sender, command) \
    SendServiceRPCFun::Command{#constant, #sender, command, &SendServiceRPCFun::sender},
// `inline` lets every source file that includes this header carry the definition while the program
// keeps a single table. `constexpr` has it built at compile time, so code that runs during static
// initialization in another file can already read it. The outer braces belong to std::array and
// the inner ones to the array it wraps; with one pair, the first row's braces would be taken for
// the whole array. The row count always equals COMMAND_COUNT, both being made from the same list,
// so no row is left with a null `send`.
inline constexpr std::array<SendServiceRPCFun::Command, SendServiceRPCFun::COMMAND_COUNT>
    SendServiceRPCFun::commands = {{ZAV_SERVER_COMMANDS(ZAV_COMMAND_ROW)}};
#undef ZAV_COMMAND_ROW

}  // namespace com::pelvan::net
