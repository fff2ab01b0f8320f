/*
 * Asks for the boss record once and stacks the reply into a pop-up: summary text, an optional box
 * for the killing blow, then the ranking list. A running bottom edge places each part below the
 * one before, so the list moves up when there was no kill. summaryText and rowsOf work only on the
 * record they are given, and small helpers turn missing fields into harmless values. Closing shuts
 * the pop-ups and, for a list opened after the fight, goes on to the hub.
 */
#include "com/pelvan/game/ui/panel/PanelBossList.h"

#include <cmath>
#include <utility>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "com/pelvan/game/ui/element/ItemBossRank.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

using utils::textOf;
// A missing value becomes NaN, and 0 < NaN is false. An absent count or health therefore reads as
// no attack or as a boss that is over.
double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }
// Returns by value; the callers bind the result to a const reference, which keeps it alive to the
// end of their scope. A record that is not an object gives undefined, so lookups can be chained.
Value part(const Value& record, const char* key) { return record.isObject() ? record[key] : Value::undefined(); }

}  // namespace

std::string PanelBossList::summaryText(const Value& record) {
    const Value& log = part(record, "attack_log");
    const Value& boss = part(record, "boss");
    const bool attacked = log.isObject() && 0 < numberOf(log["attack_num"]);
    const bool alive = boss.isObject() && 0 < numberOf(boss["current_hp"]);
    // Without an attack, 500 health left picks 20398 and 0 picks 20383.
    if (!attacked) return global::text(alive ? 20398 : 20383);
    const Value& gifts = log["gifts"];
    // Missing gifts count as 0, and fractions are cut off: 12.7 gold shows as 12.
    const std::int32_t gold = gifts.toBoolean() ? platform::ToInt32(platform::ToNumber(gifts["gold"])) : 0;
    const std::int32_t mark = gifts.toBoolean() ? platform::ToInt32(platform::ToNumber(gifts["mark"])) : 0;
    return global::text(alive ? 20399 : 20365, log["attack_num"], log["attack_hp"], part(record, "my_rank"), gold, mark);
}

Value PanelBossList::rowsOf(const Value& record) {
    Value rows = Value::newArray();
    const Value& ranks = part(record, "rank_list");
    // The result is an array in each case, so addList can ask for its length without a check.
    if (!ranks.isArray()) return rows;
    const Value& boss = part(record, "boss");
    const Value& kill = boss.isObject() ? boss["kill_log"] : Value::undefined();
    const std::string killer = kill.toBoolean() ? textOf(kill["uid"]) : std::string();
    for (std::size_t i = 0; i < ranks.length(); ++i) {
        Value row = screen::recordRow(ranks[i]);
        row.set("status", 1);
        // Counted from 0: the first entry of rank_list gets 0. The order is the server's; nothing
        // is sorted here.
        row.set("indexID_s", static_cast<std::int32_t>(i));
        // Despite its name this field carries the uid of the killer, and numberIndex below carries
        // the boss's remaining health. Both are the same on each row.
        row.set("isRobot", killer);
        row.set("numberIndex", boss.isObject() ? boss["current_hp"] : Value::undefined());
        rows.push(row);
    }
    return rows;
}

PanelBossList::PanelBossList() = default;
PanelBossList::~PanelBossList() = default;

bool PanelBossList::s_afterTheEnd = false;

void PanelBossList::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    // Read and cleared in one step, so the flag applies to this opening only and a list opened
    // later from elsewhere starts with false.
    mAfterTheEnd = std::exchange(s_afterTheEnd, false);
    // The frame is made before the request, because the reply centres the killer's box on it.
    setPopPanelBg(global::text(20357), GlobalData::s_center_height, 640, true);
    sendEnter([this](const Value& re) { reService_list(re); });
    subscriptions().listen(GlobalData::s_mEventDispatcher, "close_panel_self", listen(this, &PanelBossList::CLOSE_PANEL_SELF));
}

void PanelBossList::sendEnter(std::function<void(const Value&)> _re) {
    net::SendServiceRPCFun::send_user_enter_zoneboss(
        screen::guardedReply(*this, [](const Value&) {}, [re = std::move(_re)](const Value& reply) { re(reply); }));
}

void PanelBossList::CLOSE_PANEL_SELF(Event* e) { onCLOSE_PANEL_SELF(e); }

void PanelBossList::reService_list(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    // Anything but an object is stored as null, which then takes the branch for an empty ranking
    // below.
    mBoss_data = data.isObject() ? data : Value::null();
    const double CH = GlobalData::s_center_height;
    const double W = GlobalData::s_mStageWidth;
    const Value& ranks = part(mBoss_data, "rank_list");
    // Without rows neither summary nor killer is built; the tip stands alone, centred and lowered
    // by 15. In a height of 800, a tip 40 tall lands at y 395.
    if (!ranks.isArray() || ranks.length() == 0) {
        setTips(global::text(90132));
        if (mTips) mTips->setY(std::trunc((CH - mTips->height()) / 2 + 15));
        return;
    }
    screen::removeAndDispose(mTxt_summary);
    mTxt_summary = GlobalTextStyle::getTextField(summaryText(mBoss_data), 20, 0xFFFFFF, "left", 560, 95);
    mTxt_summary->setTouchable(false);
    mTxt_summary->setX(40);
    mTxt_summary->setY(95);
    addChild(mTxt_summary);
    // Bottom edge of what has been placed so far. With a summary 95 tall it is 190: the killer's
    // box then starts at 196 and the list at 376, or the list starts at 196 without a kill.
    double B = mTxt_summary->y() + mTxt_summary->height();

    const Value& boss = part(mBoss_data, "boss");
    const Value& killer = boss.isObject() ? boss["kill_log"] : Value::undefined();
    if (boss.toBoolean() && killer.toBoolean()) {
        mBox_a = std::make_shared<engine::display::Sprite>();
        auto bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 560, 180, platform::geom::Rectangle(110, 55, 70, 20));
        mBox_a->addChild(bg);
        auto picture = GlobalFunction::createImage("UI_boss_bg_9_0000");
        picture->setX(10);
        picture->setY(8);
        mBox_a->addChild(picture);
        auto name = GlobalTextStyle::getTextField(textOf(killer["name"]), 20, 0x111111, "left", 170, 35);
        name->setX(bg->x() + 120);
        name->setY(bg->y() + 20);
        mBox_a->addChild(name);
        // The badge needs both the platform check and an image; without either the box simply has
        // no badge.
        if (GlobalFunction::checkIOSvip())
            if (auto badge = GlobalFunction::getVipImg(platform::ToInt32(platform::ToNumber(killer["vip_lv"])), textOf(killer["uid"]))) {
                badge->setPivotX(0);
                badge->setX(name->x());
                badge->setY(name->y() + name->height() + 13);
                mBox_a->addChild(badge);
            }
        auto lv = GlobalTextStyle::getTextField(global::text(20004, killer["lv"]), 20, 0x4B2C1B, "center", 100, 35);
        lv->setX(name->x() + name->width() + 10);
        lv->setY(name->y());
        mBox_a->addChild(lv);
        auto caption = GlobalFunction::createTextField(110, 30, global::GlobalLanguageStr::getStr(20376, ""), "", 20, 0x4B2C1B,
                                                       false);
        caption->setX(bg->x() + 40);
        caption->setY(bg->y() + 125);
        mBox_a->addChild(caption);
        auto row = std::make_shared<engine::display::Sprite>();
        element::AwardStripLayout layout;
        layout.style = [](const element::RewardClass&) { return element::AwardStripStyle{.step = 80}; };
        element::buildAwardStrip(*row, element::rewardPairs(GlobalData::s_mConfig_simple["zone_boss"]["kill_gifts"]), layout);
        // The strip is built at full size and shrunk as a whole, so its step of 80 comes out as 72
        // on the page.
        row->setX(145);
        row->setY(90);
        row->setScaleX(0.9);
        row->setScaleY(0.9);
        mBox_a->addChild(row);
        // Centred in the frame when there is one, otherwise on the stage.
        mBox_a->setX((mImg9_baseBg ? mImg9_baseBg->x() + (mImg9_baseBg->width() - 560) / 2 : (W - 560) / 2));
        mBox_a->setY(B + 6);
        addChild(mBox_a);
        mBox_a->flatten();
        B += bg->height();
    }

    // The former list goes before mList is given a new one.
    delList();
    auto layout = screen::topRowsLayout();
    mList = screen::addStageWideList(*this, layout, CH - 121 - 276, B + 6);
    mListH = CH - 121 - 276;
    mListY = B + 6;
    // Called last, since addList does nothing until mList is set.
    addList();
}

void PanelBossList::addList() {
    const Value rows = rowsOf(mBoss_data);
    delTips();
    if (mList && rows.length() > 0) setListTimer(mList, rows, element::ItemBossRank::registerRow(), false, -1);
}

void PanelBossList::onTRIGGERED_closePanel(Event*) {
    // Copied before the close, which may take this panel down; no member is read after it.
    const bool toHub = mAfterTheEnd;
    screen::PanelPopHost::close(-1);
    // Set before the hub is shown so that the choice is already there when it opens. It is also
    // set when no hub is opened from here.
    GlobalData::s_tempMazeSelect = "zone_boss";
    if (toHub) GlobalFunction::showPanel_Center("panel_maze");
}

void PanelBossList::onREMOVED_FROM_STAGE(Event* _event) {
    if (mBox_a) {
        // Disposes the box with what it holds; the base class clean-up runs after the panel's own
        // parts are gone.
        mBox_a->removeFromParent(true);
        mBox_a = nullptr;
    }
    screen::removeAndDispose(mTxt_summary);
    mBoss_data = Value::null();
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
