// The claim button of the task row and the answer of its four claim commands.
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/ui/element/ItemTaskAward.h"
#include "com/pelvan/game/ui/element/TaskRowHooks.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/controls/List.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using net::SendServiceRPCFun;
using platform::Value;
using utils::Tools;

namespace {

using global::text;

const Value& user() { return GlobalData::s_userData(); }

// Without a dispatcher the announcement is dropped silently.
void announce(const char* type) {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(type, false);
}

// ---- The screens a task leads to ----

void goStore() {
    // Set before the panel is opened, as in the helpers below: showPanel_Center() is given no tab,
    // so the choice travels through a static.
    panel::PanelCenterShopVIP::s_selectType = 1;
    GlobalFunction::showPanel_Center("center_pvp_pay", false, true);
}

void goWagerscore() {
    panel::PanelCenterShopVIP::s_selectType = 0;
    GlobalFunction::showPanel_Center("center_shopAndVIP");
    // Sent after the panel has been asked for. A wager time above 0 gives the ordinary event, 0 or
    // less the free one.
    announce(GlobalFunction::checkWagerTime(0) > 0 ? "update_casino_A" : "update_casino_free_A");
}

void goFriendsearch() {
    panel::PanelCenterSocial::s_tabIndex = 1;
    GlobalFunction::showPanel_Center("center_social");
}

void washcount() {
    GlobalData::s_tempEquipFunId = 1;
    GlobalFunction::showPanel_Center("equip_fun_change_base");
}

void pvprunk() {
    screen::PanelCenterPVP::s_tabBarSelectedIndex = 1;
    GlobalFunction::showPanel_Center("center_pvp");
}

// The mode selects the stage list: goTo() passes 0 for the main stages, 1 for the hard ones and 2
// for the ploy stages.
void pveMode(int mode) {
    GlobalData::s_tempPVE_type_id = mode;
    GlobalFunction::showPanel_Center("center_pve");
}

// The prompt of a task not done yet, with the way to its screen.
void promptGoTo(const std::string& message, void (*action)()) {
    // The confirm button runs the action and the other one does nothing. As the action is a plain
    // function pointer, it can carry no data of the row, so the prompt does not depend on the row
    // still being there.
    GlobalFunction::AlertButtonGroup buttons;
    buttons.ok = action;
    buttons.no = &GlobalFunction::functionNull;
    buttons.aid = "A_2009_5";
    GlobalFunction::popAlert("",
                             Tools::formatLineX(message, global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             std::move(buttons), true, nullptr);
}

// ---- Bags ----

// True when the hero bag has room; otherwise the full-bag dialog.
bool heroBagHasRoom() {
    // A bag that has just reached its limit counts as full: with avatar_len 50, 49 heroes pass and
    // 50 bring up the dialog. The function shows that dialog itself, so callers simply return on
    // false.
    if (GlobalData::s_userData_avatarNum() >= platform::ToNumber(user()["attrs"]["avatar_len"])) {
        GlobalFunction::popAvatarLen();
        return false;
    }
    return true;
}

bool equipBagHasRoom() {
    // Unlike the hero bag, whose limit is the player's own attribute, this limit comes from the
    // shared configuration. Reaching it counts as full here too.
    if (Tools::getElementNum(user()["my_equips"]) >= platform::ToNumber(GlobalData::s_mConfig_simple["equip_config"][0])) {
        GlobalFunction::popEquipFull();
        return false;
    }
    return true;
}

// ---- The answer ----

void showAward(const std::string& type, const std::string& msg, const Value& item) {
    global::AwardHooks::showAward(type, msg, item, true, Value::null());
}

// One award pop-up with the message of the award's own view.
void showAwardOf(const std::string& type, const Value& item) {
    global::AwardView view = GlobalFunction::getAwardByType(type, item, false, Value::null(), "", true, -1, nullptr);
    // The view is built just for its message; its picture is put on no parent, so it has to be
    // disposed here.
    if (view.ui) view.ui->dispose();
    showAward(type, view.msg, item);
}

// One pop-up per award of a granted gift; dust in a list of amounts by kind gives one per kind.
void showGift(const Value& gift, bool dustByKind) {
    // A gift that is not an object shows nothing.
    if (!gift.isObject()) return;
    for (const auto& [key, value] : gift.object()->members()) {
        if (dustByKind && key == "dust") {
            // The position in the list is the kind of dust, and kinds with amount 0 are passed
            // over: [0, 5, 0, 2] gives two pop-ups, kind 1 with 5 and kind 3 with 2.
            for (std::size_t i = 0; i < value.length() && value.isArray(); ++i) {
                if (platform::ToNumber(value[i]) == 0) continue;
                showAwardOf("dust", Value::newObject({{"indexID_s", static_cast<int>(i)}, {"numberIndex", value[i]}}));
            }
            continue;
        }
        showAwardOf(key.str(), value);
    }
}

}  // namespace

void ItemTaskAward::onTRIGGERED_btn(engine::events::Event*) {
    // A tap that lands while the list is scrolling is ignored, before any sound or claim.
    if (auto* list = getOwner(); list && list->isScrolling()) return;
    soundTriggered(false);
    const TaskRowRecord row = record();
    // The record is read at the moment of the tap, and it alone decides between claiming and
    // leading the player to the task's screen.
    if (row.claimable())
        claim(row.id(), row.giftType());
    else
        goTo(row.id());
}

// Tests run from the general to the particular, and each refusal returns after its own dialog
// without sending anything. The id's mark then selects the command: everyday, paid gift, VIP,
// comment, and the plain task for the rest. The order matters for an id that holds more than one
// mark, and answer() tests the first three in the same order.
void ItemTaskAward::claim(const std::string& id, const std::string& awardType) {
    const TaskRowRecord row = record();
    // Refused once the score has reached the configured limit, whatever kind of task gives it.
    if (awardType == "score" &&
        platform::ToNumber(user()["score"]) >= platform::ToNumber(GlobalData::s_mConfig_simple["score_config"][2])) {
        GlobalFunction::popCasion_A();
        return;
    }
    // The pay task also needs a player level: with lvMax 10, level 9 is refused with a message and
    // level 10 goes on.
    if (id == "pay" && platform::ToNumber(user()["lv"]) < platform::ToNumber(row.lvMax())) {
        GlobalFunction::popError(text(90124, row.lvMax()), true, "");
        return;
    }
    if (TaskRowRecord::holds(id, TaskRowRecord::MARK_EVERYDAY)) {
        if (awardType == "energy") {
            const GlobalFunction::EnergyState energy = GlobalFunction::getEnergy();
            // Energy has three outcomes. With a maximum of 120, a player at 120 is refused, one at
            // 7 to 119 is asked first, and one at 6 or less sends the claim at once.
            if (energy.energy >= energy.max) {
                GlobalFunction::popError(text(90003), false, "");
                return;
            }
            if (energy.energy > 6) {
                // The player confirms first; the claim goes with what this tap saw.
                GlobalFunction::AlertButtonGroup buttons;
                // The values are captured by copy and the row itself is not, because the player
                // may answer after the row has been removed or refilled. This relies on
                // sendClaim() needing no row.
                buttons.ok = [id, awardType, item = mAwardItem, msg = mMsg] {
                    // The task code can be null here, since sendClaim() puts it into the plain
                    // task command alone.
                    sendClaim(SendServiceRPCFun::ACTION_0026, id, awardType, item, Value::null(), msg);
                };
                buttons.no = &GlobalFunction::functionNull;
                GlobalFunction::popAlert("", text(90183), std::move(buttons), true, nullptr);
                return;
            }
        } else if (awardType == "avatar") {
            if (!heroBagHasRoom()) return;
        }
        sendClaim(SendServiceRPCFun::ACTION_0026, id, awardType, mAwardItem, row.taskcode(), mMsg);
        // These words appear as soon as the claim has been sent, without waiting for the answer.
        if (awardType == "avatar_soul") TaskRowHooks::showWords(text(90672), 2, 0.62, 0);
        if (awardType == "equip_soul") TaskRowHooks::showWords(text(90673), 2, 0.62, 0);
    } else if (TaskRowRecord::holds(id, TaskRowRecord::MARK_PAYGIFT)) {
        // Tested whatever the reward type says, because answer() may show a whole gift with
        // several rewards for this mark.
        if (heroBagHasRoom()) sendClaim(SendServiceRPCFun::ACTION_0049, id, awardType, mAwardItem, row.taskcode(), mMsg);
    } else if (TaskRowRecord::holds(id, TaskRowRecord::MARK_VIP)) {
        sendClaim(SendServiceRPCFun::ACTION_0042, id, awardType, mAwardItem, row.taskcode(), mMsg);
    } else if (TaskRowRecord::holds(id, TaskRowRecord::MARK_COMMENT)) {
        // This mark sends no claim from here; it opens the rating prompt instead.
        TaskRowHooks::showRatingPrompt(false);
    } else {
        // An equipment reward is tested against the equipment bag alone. Otherwise the hero bag is
        // tested for the first three ids when the reward is a hero, but for time_pay_loop and
        // friend_num with any other reward type. A time_login reward of coins, for instance,
        // passes untested.
        if (awardType == "equip") {
            if (!equipBagHasRoom()) return;
        } else if (((id == "login_catena" || id == "time_login" || id == "level_up") && awardType == "avatar") ||
                   id == "time_pay_loop" || id == "friend_num") {
            if (!heroBagHasRoom()) return;
        }
        sendClaim(SendServiceRPCFun::ACTION_0027, id, awardType, mAwardItem, row.taskcode(), mMsg);
    }
}

void ItemTaskAward::sendClaim(const std::string& command, const std::string& id, const std::string& awardType,
                              const Value& awardItem, const Value& taskcode, const std::string& msg) {
    // The reply keeps its own copy of the message and no pointer to the row, so it can still be
    // handled after the row is gone.
    const auto reply = [msg](const Value& re) { answer(re, msg); };
    if (command == SendServiceRPCFun::ACTION_0027) {
        // The plain task command names the task twice, as task_key and as type. answer() looks up
        // type, giftType and awardItem under params, so both payloads must keep these three keys.
        SendServiceRPCFun::send_user_task_done(reply, Value::newObject({{"task_key", id},
                                                                        {"type", id},
                                                                        {"giftType", awardType},
                                                                        {"awardItem", awardItem},
                                                                        {"task_code", taskcode}}));
        return;
    }
    const Value data = Value::newObject(
        {{"gnum", TaskRowRecord::giftNumber(id)}, {"type", id}, {"giftType", awardType}, {"awardItem", awardItem}});
    // Any command other than the everyday, VIP and plain task ones goes out as a paid gift, so a
    // new command needs its own branch before the last one.
    if (command == SendServiceRPCFun::ACTION_0026)
        SendServiceRPCFun::send_user_everyday_gift(reply, data);
    else if (command == SendServiceRPCFun::ACTION_0042)
        SendServiceRPCFun::send_user_vip_gift(reply, data);
    else
        SendServiceRPCFun::send_user_get_pay_gift(reply, data);
}

void ItemTaskAward::goTo(const std::string& id) {
    const TaskRowRecord row = record();
    const Value& need = row.need();
    // Payment tasks are stored at a tenth of the amount shown: a need of 6 reads as 60 in the
    // prompt. The other tasks use the need as it stands.
    const Value needTimesTen(platform::NumberToString(platform::ToNumber(need) * 10));
    if (id == "pay" || id == TaskRowRecord::MARK_PAYGIFT || id == "time_pay_loop" || id == "time_pay")
        promptGoTo(text(90219, needTimesTen), &goStore);
    else if (id == "wager_coin")
        GlobalFunction::popCasion_B(text(90223, need));
    else if (id == "wager_score")
        promptGoTo(text(90229, need), &goWagerscore);
    else if (id == "friend_num")
        promptGoTo(text(90222, need), &goFriendsearch);
    else if (id == "coin_wash_count")
        promptGoTo(text(90230, need), &washcount);
    else if (id == "pvp_count")
        promptGoTo(text(90232, need), &pvprunk);
    else if (id == "pvp_sucess_count")
        promptGoTo(text(90233, need), &pvprunk);
    else if (id == "pvp_rank")
        promptGoTo(text(90234, need), &pvprunk);
    else if (id == "pass_map_main")
        promptGoTo(text(90235, GlobalFunction::getBattleNameById(need.toString(), false)), [] { pveMode(0); });
    else if (id == "pass_map_main_hard")
        promptGoTo(text(90236, GlobalFunction::getBattleNameById(need.toString(), false)), [] { pveMode(1); });
    else if (id == "pass_map_ploy")
        promptGoTo(text(90237, GlobalFunction::getBattleNameById(need.toString(), true)), [] { pveMode(2); });
    else
        GlobalFunction::popAlert("", text(20216), std::nullopt, true, nullptr);
}

// Uses the message the row holds now, whereas a claim sent through sendClaim() brings the message
// it had when it was sent.
void ItemTaskAward::reFun(const Value& _re) { answer(_re, mMsg); }

void ItemTaskAward::answer(const Value& _re, const std::string& msg) {
    // An answer that is not an object changes nothing and shows no reward, but the two
    // announcements at the end still go out.
    if (_re.isObject()) {
        sound::SoundManager::getOnlyExample().playSound("sound03", -1);
        // The guide's hook is optional and may be unset.
        if (auto& wait = GlobalFunction::s_guidePromptHooks.guideWait) wait();
        const Value& params = _re["params"];
        const Value& data = _re["data"];
        // A missing type or gift type becomes empty text, which matches none of the names compared
        // below.
        const std::string type = params["type"].isNullish() ? std::string() : params["type"].toString();
        const std::string awardType = params["giftType"].isNullish() ? std::string() : params["giftType"].toString();
        const Value& awardItem = params["awardItem"];

        const bool everyday = TaskRowRecord::holds(type, TaskRowRecord::MARK_EVERYDAY);
        const bool paid = TaskRowRecord::holds(type, TaskRowRecord::MARK_PAYGIFT);
        const bool vip = !everyday && !paid && TaskRowRecord::holds(type, TaskRowRecord::MARK_VIP);
        // The claim is recorded before any pop-up, so pay_gift_count below is read after it. An
        // everyday or VIP claim passes its list name and gift number, a plain task sets the last
        // flag, and a paid gift passes null, 0 and false.
        global::RewardRecords::taskClaim(data, everyday ? "everyday_gift" : vip ? "vip_gift" : nullptr,
                                         everyday || vip ? TaskRowRecord::giftNumber(type) : 0, !everyday && !paid && !vip);

        const Value& gift = data["gift"];
        if (TaskRowRecord::holds(type, TaskRowRecord::MARK_PAYGIFT)) {
            // With a count above 0 the granted gift is shown reward by reward; otherwise there is
            // one pop-up with the reward the claim was sent with. setUI() uses the same test to
            // choose the picture.
            if (platform::ToNumber(user()["attrs"]["pay_gift_count"]) > 0)
                showGift(gift, false);
            else
                showAward(awardType, msg, awardItem);
        } else if (type.find("time_pay_loop") != std::string::npos) {
            showGift(gift, true);
        } else if (awardType == "avatar_soul" || awardType == "equip_soul") {
            // The row shows a random soul, so the real one is known only from the answer; an empty
            // gift gives a short notice in place of a pop-up.
            if (gift.isObject() && gift.length() > 0)
                showAwardOf(awardType, gift);
            else
                TaskRowHooks::showWords(text(20377), 2, 0.5, 0);
        } else {
            showAward(awardType, msg, awardItem);
        }
    }
    announce(UPDATE_AVATAR_AWARD);
    announce(UPDATE_TASK_NUM);
}

}  // namespace com::pelvan::game::ui::element
