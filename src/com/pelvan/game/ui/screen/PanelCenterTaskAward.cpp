/*
 * Works out the player's tasks and gifts from the user data and the configuration, and shows them
 * as a scrolling list. An update sends the task info request; its reply first stores the hero
 * score, then clears the old list and builds a new one from freshly computed rows. One rule
 * function judges progress by task type, unless an installed checker takes its place. The list and
 * the count of claimable things both ask for progress through that same entry point, so a change
 * to a rule reaches both. The hero score and the installed checker are static and outlive any
 * single panel.
 */
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/game/ui/screen/ITaskCheck.h"
#include "com/pelvan/game/ui/screen/ValueMembers.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::screen {

using global::GlobalData;
using platform::Value;
using utils::intOf;

namespace {

// A comparison of two values as numbers; false when either is missing or not a number.
double asNumber(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }
// A missing or non-numeric side becomes NaN, and a comparison with NaN is false, so a task with no
// recorded progress or no configured need never passes here.
bool atLeast(const Value& a, const Value& b) { return asNumber(a) >= asNumber(b); }
bool atMost(const Value& a, const Value& b) { return asNumber(a) <= asNumber(b); }

// The money of a recharge task as the rules compare it: tenths, rounded, with five decimals.
std::string tenthsText(const Value& money) {
    // Text that is no number counts as 0. An amount of 12.34 gives floor(123.4 + 0.5) = 123 and so
    // the text "123.00000"; both sides of a comparison must go through here to be in the same
    // unit.
    double n = platform::ToNumber(money);
    if (std::isnan(n)) n = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.5f", std::floor(n * 10 + 0.5));
    return buffer;
}

// The number after the first "_" of a stage id.
std::int32_t stageNumber(const Value& id) {
    // An id of "3_12" or "3_12_1" gives 12, since the text is cut at a second "_" if there is one.
    // An id without "_" gives 0.
    const std::string text = id.toString();
    const auto cut = text.find('_');
    if (cut == std::string::npos) return 0;
    const auto next = text.find('_', cut + 1);
    return platform::ToInt32(platform::StringToNumber(text.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1)));
}

// The shape that every branch of rule with a result returns: progress, goal and whether the goal
// is met. Callers decide on "ok" and do not compare "curr" and "need" again.
Value check(Value curr, Value need, bool ok) {
    return Value::newObject({{"curr", std::move(curr)}, {"need", std::move(need)}, {"ok", ok}});
}

// For yes-or-no tasks, where the real ids or counts are not shown as progress: the result reads 1
// of 1 when done and 0 of 1 otherwise.
Value passCheck(bool ok) { return check(Value(ok ? 1 : 0), Value(1), ok); }

}  // namespace

// An installed checker replaces the built-in rules completely; there is no fallback to them for
// types it does not know. Its non-object answers become an empty object, so taskRows, which drops
// a row on a null result, keeps the row for such an answer.
Value PanelCenterTaskAward::checkTask(const std::string& _taskType, const Value& _data, const Value& _cfgData) {
    if (s_taskCheck) {
        Value answer = s_taskCheck->checkTask(_taskType, _data, _cfgData);
        return answer.isObject() ? answer : Value::newObject();
    }
    return rule(_taskType, _data, _cfgData);
}

// Judges one task type against the user data. The goal comes from _data, while _cfgData is read
// just for the dates of "time_pay". An unknown type falls through to null, which tells taskRows to
// leave the row out; a new type in the configuration therefore needs a branch here before it shows
// up.
Value PanelCenterTaskAward::rule(const std::string& type, const Value& _data, const Value& _cfgData) {
    const Value& user = GlobalData::s_userData();
    const Value& attrs = user["attrs"];
    const Value& records = user["records"];
    const Value& need = _data["need"];
    // The common case: progress is a number that must reach the goal. With 3 of 5 the result is
    // {curr 3, need 5, ok false}; reaching exactly 5 passes.
    const auto plain = [&](const Value& curr) { return check(curr, need, atLeast(curr, need)); };

    if (type == "login_total") return plain(attrs["login_total"]);
    if (type == "login_catena") return plain(user["catena"]);
    if (type == "wager_coin") return plain(attrs["wager_coin"]);
    if (type == "wager_score") return plain(attrs["wager_score"]);
    // The comparison is strict: with a goal of "1_5" the player's id must be at "1_6" or later, as
    // "1_5" itself gives 5 > 5, which is false.
    if (type == "pass_map_main") return passCheck(stageNumber(user["cid"]) > stageNumber(need));
    if (type == "pass_map_main_hard") return passCheck(stageNumber(user["hid"]) > stageNumber(need));
    if (type == "pass_map_ploy") {
        const std::string battle = need.toString();
        // The goal names a battle. The number of entries the player has cleared in it must reach
        // the battle's "combat" number; without a cleared list or a definition the task counts as
        // not done.
        const Value& cleared = user["ploy_cids"][battle];
        const Value& definition = GlobalData::s_mConfig_battle_ploy[battle];
        if (cleared.isNullish() || definition.isNullish()) return passCheck(false);
        return passCheck(atLeast(Value(static_cast<double>(cleared.length())), definition["combat"]));
    }
    if (type == "friend_num") {
        const Value& friends = GlobalData::s_tempFriend;
        return plain(Value(static_cast<double>(friends.isArray() ? friends.length() : 0)));
    }
    if (type == "pay") return plain(attrs["pay_money"]);
    if (type == "level_up") return plain(user["lv"]);
    if (type == "time_pay") {
        const std::string curr = tenthsText(attrs["time_pay"]["money"]);
        const std::string goal = tenthsText(need);
        const Value& key = attrs["time_pay"]["time_key"];
        const double begin = _cfgData["begin_time"].dateMs();
        const double end = _cfgData["end_time"].dateMs();
        const double now = net::SendAndSelect::s_systemTimer_nowSecond * 1000;
        // The recorded amount counts only if its time key is the start of this configured period,
        // so money from an earlier period does not carry over. The period includes its first
        // moment and excludes its last. The server clock is in seconds, hence the factor 1000
        // above.
        const bool ok = key.isDate() && key.dateMs() == begin && begin <= now && now < end &&
                        intOf(Value(curr)) >= intOf(Value(goal));
        return check(Value(curr), Value(goal), ok);
    }
    if (type == "pvp_count") return plain(attrs["pvp_count"]);
    if (type == "pvp_sucess_count") return plain(attrs["pvp_sucess_count"]);
    if (type == "pvp_rank") {
        const Value& rank = attrs["pvp_rank"];
        // A lower rank is better, so the test is reversed here. A player without a rank gets
        // 99999, which fails any goal below that: rank 50 meets a goal of 100, no rank does not.
        const Value curr = rank.isNullish() ? Value(99999) : rank;
        return check(curr, need, atMost(curr, need));
    }
    if (type == "coin_wash_count") {
        const Value& count = records["coin_wash_count"];
        // An absent or empty count becomes a real 0, so the row has a number to show and the
        // comparison does not run into NaN.
        return plain(count.toBoolean() ? count : Value(0));
    }
    if (type == "time_pay_loop") {
        const std::string curr = tenthsText(attrs["time_pay_loop"]["money"]);
        const std::string goal = tenthsText(need);
        // No dates are tested here; taskRows checks the period of this type before it asks for the
        // result.
        return check(Value(curr), Value(goal), intOf(Value(curr)) >= intOf(Value(goal)));
    }
    if (type == "have_avatar") {
        const Value count = check_HAVE_AVATAR(need);
        Value result = check(count["curr"], count["need"], intOf(count["curr"]) >= intOf(count["need"]));
        // The breakdown per wanted hero travels with the result, and taskRows copies it into the
        // row under the same name.
        result.set("task_more_base", count["cfg"]);
        return result;
    }
    if (type == "hero_score") {
        const Value curr(mTaskData_need_hero_score);
        return check(curr, need, intOf(curr) >= intOf(need));
    }
    if (type == "time_login") {
        const Value& curr = attrs["time_login"]["days"];
        return check(curr, need, intOf(curr) >= intOf(need));
    }
    return Value::null();
}

// Turns the wanted heroes into a list of {aid, need, curr} and counts the player's heroes against
// it. The wanted numbers are also summed: {"a": 2, "b": 1} gives a total need of 3. A hero is
// matched by looking for the entry's aid inside the hero's key, so the two need not be equal.
Value PanelCenterTaskAward::check_HAVE_AVATAR(const Value& _needObj) {
    Value cfg = Value::newArray();
    std::int32_t needTotal = 0;
    forEachMember(_needObj, [&](const std::string& key, const Value& wanted) {
        cfg.push(Value::newObject({{"aid", key}, {"need", wanted}, {"curr", 0}}));
        needTotal = platform::ToInt32(needTotal + platform::ToNumber(wanted));
    });
    std::int32_t count = 0;
    forEachMember(GlobalData::s_userData()["avatars"], [&](const std::string& hero, const Value&) {
        for (std::size_t i = 0; i < cfg.length(); ++i) {
            Value entry = cfg[i];
            if (hero.find(entry["aid"].asString()) == std::string::npos) continue;
            entry.set("curr", entry["curr"].toInt32() + 1);
            ++count;
        }
    });
    return Value::newObject({{"need", needTotal}, {"curr", count}, {"cfg", cfg}});
}

// Adds up what the player could collect: unclaimed daily gifts, tasks whose goal is met, VIP gifts
// still open and recharge gifts. It reads the user data and configuration afresh and stores
// nothing, so it can be called without a panel.
double PanelCenterTaskAward::checkTaskComplete() {
    const Value& user = GlobalData::s_userData();
    const Value& records = user["records"];
    double total = 0;

    const Value& daily = GlobalData::s_mConfig["everyday_gift"];
    for (std::size_t i = 0; daily.isArray() && i < daily.length(); ++i)
        if (!holdsIndex(records["everyday_gift"], static_cast<double>(i))) total += 1;

    const double lv = platform::ToNumber(user["lv"]);
    const Value& user_task = user["task"];
    forEachMember(GlobalData::s_mConfig["task"], [&](const std::string& key, const Value& section) {
        // "time_pay" gives no row in taskRows either, so it must stay out of the count as well.
        if (key == "time_pay") return;
        const Value& content = section["content"];
        const std::size_t steps = content.isArray() ? content.length() : 0;
        const Value& step = user_task[key];
        if (lv < intOf(section["need_lv"]) || step.isNullish()) return;
        const std::int32_t index = intOf(step);
        // The player's step is an index into the section's steps. With 5 steps, 0 to 4 are open; a
        // step of 5 means the task line is finished and has nothing to count.
        if (index < 0 || static_cast<std::size_t>(index) >= steps) return;
        const Value& row = content[static_cast<std::size_t>(index)];
        const Value data = Value::newObject(
            {{"id", key}, {"gift", row["gift"]}, {"need", row["need"]}, {"info", section["info"]}});
        if (checkTask(key, data, section)["ok"].toBoolean()) total += 1;
    });

    const int vipLv = global::GlobalFunction::getVipLv();
    if (vipLv != 0) {
        const Value& table = GlobalData::s_mConfig_vip;
        // The VIP table may be an array indexed by level or an object keyed by the level as text;
        // taskRows reads it in the same two ways.
        const Value& row = table.isArray() ? table[static_cast<std::size_t>(vipLv)] : table[std::to_string(vipLv)];
        const Value& gifts = row["gift"];
        if (gifts.isArray()) {
            const Value& claimed = records["vip_gift"];
            const double have = claimed.isArray() ? static_cast<double>(claimed.length()) : 0;
            // Compares list lengths, not the claimed indices: 3 gifts with 1 claimed add 2.
            total += std::fabs(static_cast<double>(gifts.length()) - have);
        }
    }

    // A recharge gift per paid amount; without a configured amount there is none to count.
    const std::int32_t paid = intOf(user["attrs"]["pay_gift"]);
    const std::int32_t unit = intOf(GlobalData::s_mConfig_simple["pay_gift"][0]);
    // Only full amounts count: 650 paid with a unit of 300 adds 2. The test for a positive unit
    // also keeps the division away from zero.
    if (unit > 0 && paid >= unit) total += std::floor(static_cast<double>(paid) / unit);
    return total;
}

// Counts the members of the gift object's sections for which looselyZero holds. An empty _type
// takes in every section of the table below; a missing gift object gives 0.
double PanelCenterTaskAward::checkExtremeAward(const Value& _gift_obj, const std::string& _type) {
    if (_gift_obj.isNullish()) return 0;
    struct Section {
        const char* name;
        const char* type;
    };
    // The first name is the member of the gift object, the second the filter it answers to. The
    // two differ for "gamble", so asking for "fans" counts the members of both "gamble" and
    // "fans".
    static constexpr Section sections[] = {
        {"audition", "audition"}, {"battle", "battle"}, {"gamble", "fans"}, {"fans", "fans"}};
    double total = 0;
    for (const Section& section : sections) {
        if (!_gift_obj.has(section.name) || !(_type.empty() || _type == section.type)) continue;
        forEachMember(_gift_obj[section.name], [&](const std::string&, const Value& value) {
            if (looselyZero(value)) total += 1;
        });
    }
    return total;
}

namespace {
// The member of a task section that names its description text.
constexpr std::string_view TASK_TEXT = "info";
}  // namespace

// Builds the rows in display order without touching the panel. Gifts, tasks and the two payment
// rows are gathered separately first, because their final order depends on whether a guide is
// running. "taskResult" is 1 for a row that can be collected and 0 otherwise.
Value PanelCenterTaskAward::taskRows() {
    using global::GlobalLanguageStr;
    const Value& user = GlobalData::s_userData();
    const Value& records = user["records"];
    const double lv = platform::ToNumber(user["lv"]);
    const bool tutorial = !GlobalData::s_currentGuide.empty();
    std::vector<Value> gifts, tasks;
    Value payRow, rechargeRow;

    const int vipLv = global::GlobalFunction::getVipLv();
    if (vipLv != 0) {
        const Value& table = GlobalData::s_mConfig_vip;
        const Value& list = (table.isArray() ? table[static_cast<std::size_t>(vipLv)] : table[std::to_string(vipLv)])["gift"];
        std::string info = GlobalLanguageStr::getLanguageStr(Value(70002));
        if (global::GlobalFunction::checkIOSvip())
            info = "(" + GlobalLanguageStr::getLanguageStr(Value(20186)) + std::to_string(vipLv) + "  )" + info;
        for (std::size_t i = 0; list.isArray() && i < list.length(); ++i) {
            // Claimed gifts are skipped, but the id keeps the position in the configured list:
            // with gift 0 claimed, the first row is "_$vip$_1". Numbering the shown rows instead
            // would make an id point to another gift.
            if (holdsIndex(records["vip_gift"], static_cast<double>(i))) continue;
            const Value kv = utils::Tools::getObjectKeyValue(list[i]);
            Value gift = Value::newObject();
            gift.set(kv[std::size_t{0}].toString(), kv[std::size_t{1}]);
            gifts.push_back(Value::newObject({{"id", "_$vip$_" + std::to_string(i)}, {"gift", gift}, {"need", 0}, {"info", info}, {"taskResult", 1}}));
        }
    }
    const Value& daily = GlobalData::s_mConfig["everyday_gift"];
    const Value& startLv = GlobalData::s_mConfig_simple["everyday_gifts"]["start_lv"];
    for (std::size_t j = 0; daily.isArray() && j < daily.length(); ++j) {
        if (holdsIndex(records["everyday_gift"], static_cast<double>(j))) continue;
        const Value kv = utils::Tools::getObjectKeyValue(daily[j]);
        const std::string key = kv[std::size_t{0}].toString();
        // These three kinds of daily gift are held back until the player reaches the start level
        // configured for each; other kinds show at any level.
        if ((key == "avatar_soul" || key == "equip_soul" || key == "culture_book") && lv < platform::ToNumber(startLv[key]))
            continue;
        Value gift = Value::newObject();
        gift.set(key, kv[std::size_t{1}]);
        gifts.push_back(Value::newObject({{"id", "_$everyday$_" + std::to_string(j)}, {"gift", gift}, {"need", 0},
                                          {"info", GlobalLanguageStr::getLanguageStr(Value(20155))}, {"taskResult", 1}}));
    }
    const double now = net::SendAndSelect::s_systemTimer_nowSecond;
    forEachMember(GlobalData::s_mConfig["task"], [&](const std::string& type, const Value& section) {
        const Value& content = section["content"];
        const std::size_t steps = content.isArray() ? content.length() : 0;
        const std::int32_t needLv = intOf(section["need_lv"]);
        // The "pay" task ignores its level limit here; "lvMax" in the row still carries the
        // configured level.
        if (lv < needLv && type != "pay") return;
        const Value& own = user["task"][type];
        if (own.isNullish() && type != "time_pay_loop") return;
        // "time_pay_loop" has no step of its own: it is shown even if the player has no record of
        // it, and it uses the first configured step every time.
        const std::int32_t step = type == "time_pay_loop" ? 0 : intOf(own);
        if (step < 0 || static_cast<std::size_t>(step) >= steps) return;
        if (type == "time_pay") return;
        if (type == "time_pay_loop" || type == "have_avatar" || type == "time_login") {
            // These types exist only within their period, in seconds here to match the server
            // clock. The start is included and the end excluded, so two periods that meet at one
            // moment never both show.
            const double begin = section["begin_time"].dateMs() * 0.001, end = section["end_time"].dateMs() * 0.001;
            if (now < begin || now >= end) return;
        }
        const Value& stepRow = content[static_cast<std::size_t>(step)];
        Value row = Value::newObject({{"id", type}, {"gift", stepRow["gift"]}, {"need", stepRow["need"]}, {"taskcode", step},
                                      {"info", GlobalLanguageStr::getLanguageStr(section[TASK_TEXT])}, {"index", section["index"]},
                                      {"data_base", section}, {"lvMax", needLv}});
        // During a guide the two login tasks get negative indices, which puts them ahead of tasks
        // with an index of 0 or more, "login_total" first. The sort looks at the result before the
        // index, so a collectable task still comes before a login task that is not done.
        if (tutorial && type == "login_total") row.set("index", -2);
        if (tutorial && type == "login_catena") row.set("index", -1);
        const Value result = checkTask(type, row, section);
        // Null means that no rule knows the type. This must be tested before "ok" is read, or the
        // row would appear as a task that is merely not done.
        if (result.isNullish()) return;
        if (type == "have_avatar") row.set("task_more_base", result["task_more_base"]);
        row.set("taskResult", result["ok"].toBoolean() ? 1 : 0);
        if (type == "pay") payRow = row;
        else tasks.push_back(row);
    });
    // Collectable tasks come first, then lower indices. Results and indices of (0, 1), (1, 7), (1,
    // 3) end up as (1, 3), (1, 7), (0, 1). The stable sort keeps tasks with equal keys in the
    // order of the configuration.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Value& a, const Value& b) {
        const double ra = platform::ToNumber(a["taskResult"]), rb = platform::ToNumber(b["taskResult"]);
        if (ra != rb) return ra > rb;
        return platform::ToNumber(a["index"]) < platform::ToNumber(b["index"]);
    });
    const Value& payGift = GlobalData::s_mConfig_simple["pay_gift"];
    if (payGift.isArray() && payGift.length() > 1) {
        const std::int32_t n = intOf(user["attrs"]["pay_gift_count"]);
        // Element 1 of the configuration is the gift; the goal is element 0 before the first such
        // gift and element 2 from then on. The text changes at the same point, since n < 1 and n >
        // 0 split whole numbers alike. The row is never marked as collectable here.
        rechargeRow = Value::newObject({{"id", "_$paygift$_"}, {"gift", payGift[std::size_t{1}]},
                                        {"need", n < 1 ? payGift[std::size_t{0}] : payGift[std::size_t{2}]},
                                        {"info", GlobalLanguageStr::getLanguageStr(Value(n > 0 ? 20428 : 20252))},
                                        {"taskResult", 0}});
    }
    Value rows = Value::newArray();
    // While a guide runs, the recharge and pay rows are left out and the first two sorted tasks
    // stand above the gifts.
    if (tutorial) {
        for (std::size_t i = 0; i < std::min<std::size_t>(2, tasks.size()); ++i) rows.push(tasks[i]);
        for (const Value& gift : gifts) rows.push(gift);
        for (std::size_t i = 2; i + 1 < tasks.size(); ++i) rows.push(tasks[i]);
        return rows;
    }
    // Outside a guide the order is recharge, pay, gifts, then sorted tasks. Either payment row may
    // be missing, for instance when the configuration has no section for it.
    if (!rechargeRow.isNullish()) rows.push(rechargeRow);
    if (!payRow.isNullish()) rows.push(payRow);
    for (const Value& gift : gifts) rows.push(gift);
    for (const Value& task : tasks) rows.push(task);
    return rows;
}

// ---- The hub ----

PanelCenterTaskAward::PanelCenterTaskAward() {
    // Without a dispatcher at construction the panel never hears of coin changes. The handler
    // keeps a plain pointer to the panel, so the subscription must not outlive it.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, "update_shop_coin",
                               engine::events::listen([this](engine::events::Event*) { update(); }));
}

PanelCenterTaskAward::~PanelCenterTaskAward() = default;

void PanelCenterTaskAward::initializeHandler(engine::events::Event* _event) { PanelBase::initializeHandler(_event); }

// Nothing is redrawn at once: the old list stays until the reply arrives and setList replaces it.
void PanelCenterTaskAward::update() { sendService(); }

// Static, so a reply can be stored without using a panel. If the reply holds no number under
// "hero_score", the earlier score stays in force.
void PanelCenterTaskAward::applyTaskInfo(const Value& _re) {
    const utils::ReplyFields fields(_re["data"], "user.task_info");
    if (const auto score = fields.number("hero_score")) mTaskData_need_hero_score = *score;
}

// The first callback uses static state alone, while the second works on this panel. The score has
// to be stored before the rows are built, because the "hero_score" rule reads it.
void PanelCenterTaskAward::sendService() {
    net::SendServiceRPCFun::send_user_task_info(
        guardedReply(*this, [](const Value& re) { applyTaskInfo(re); },
                     [this](const Value&) {
                         setList();
                         addList();
                         // The guide moves on after the list is built, so its next step can refer
                         // to the rows. The hook may be unset.
                         if (const auto& next = global::RuleHooks::get().nextGuideStep) next();
                         global::GlobalFunction::s_rndMCShow = false;
                         // Read after the hook has run, so a guide step that it starts or ends is
                         // taken into account.
                         if (!GlobalData::s_currentGuide.empty() && mList) mList->setVerticalScrollPolicy("off");
                     }),
        Value::null());
}

// Removes the old list and sets up an empty one; addList must follow to fill it. isReady is false
// during the change and becomes true once the new list exists.
void PanelCenterTaskAward::setList() {
    isReady = false;
    delList();
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setGap(5);
    layout->setHasVariableItemDimensions(true);
    mList = addStageWideList(*this, layout, 0, 0);   // addList gives its height and place
    isReady = true;
}

void PanelCenterTaskAward::addList() {
    const Value rows = taskRows();
    // The home screen's award icon is refreshed before the early return, so it is also updated
    // when there are no rows left to show.
    if (auto* home = PanelCenterMain::current()) home->awardIcon();
    if (!mList || rows.length() == 0) return;
    mList->setY(0);
    // The list takes the height of the centre area less 121 and 145: a height of 960 leaves 694.
    mList->setHeight(static_cast<double>(GlobalData::s_center_height_curr) - 121 - 145);
    setListTimer(mList, rows, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

// The list goes before the base class does its own removal work, while the panel's state is still
// as the list left it.
void PanelCenterTaskAward::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    delList();
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

// Passing null brings the built-in rules back. The checker is shared, so it applies to every
// caller of checkTask from then on.
void PanelCenterTaskAward::setTaskCheck(std::shared_ptr<ITaskCheck> check) { s_taskCheck = std::move(check); }

// Clears the two pieces of static state that would otherwise carry over from one test to the next.
void PanelCenterTaskAward::resetForTests() {
    s_taskCheck.reset();
    mTaskData_need_hero_score = 0;
}

}  // namespace com::pelvan::game::ui::screen
