/*
 * Offers two stakes on the player held in GlobalData and sends the chosen one. On reaching the
 * stage the panel draws its frame, reads stakes and player, then builds its children in that
 * order, since the children show what was read. A click passes its button's name to clickNamed,
 * which fills send_date and calls gotoBet; the confirmation's ok leads to sureBet, which posts
 * send_date. The success reply goes through the static applyBet, which writes shared records
 * before it announces changes.
 */
#include "com/pelvan/game/ui/panel/PanelPopBet.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;
using utils::NumberRules;
namespace extreme = shape::extreme;

PanelPopBet::PanelPopBet() = default;
PanelPopBet::~PanelPopBet() = default;

// Both the labels and the confirmation get their amounts here, so the figure shown and the figure
// asked about follow one rule.
std::int32_t PanelPopBet::stake(const Value& gambling, std::int32_t round, std::int32_t level) {
    return global::ContestRules::betStake(gambling, round, level);
}

void PanelPopBet::initializeHandler(Event*) {
    // The build belongs to the first arrival on the stage; a second run would add another set of
    // children over the first.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(GlobalLanguageStr::getLanguageStr(Value(90395)), 400, 600, true);
    getgameblingCfg();
    init();
}

// Must run before init, which prints level1 and level2, and before a click, which reads team_arr.
// The round comes from s_tempExtremeBetLevel; despite its name it is not the stake level, which is
// the 1 or 2 passed beside it.
void PanelPopBet::getgameblingCfg() {
    const Value& g = extreme::table()["gambling"];
    level1 = stake(g, GlobalData::s_tempExtremeBetLevel, 1);
    level2 = stake(g, GlobalData::s_tempExtremeBetLevel, 2);
    team_arr = GlobalData::s_tempExtremeBetTeamDate;
}

void PanelPopBet::init() {
    // The frame's position and size anchor everything below. Without a frame the layout falls back
    // to a 600 x 400 area at the origin.
    const double bx = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double by = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double bw = mImg9_baseBg ? mImg9_baseBg->width() : 600;
    const double bh = mImg9_baseBg ? mImg9_baseBg->height() : 400;

    txt_infor = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // The text's width is known once it has been drawn, so centring waits for this callback. It is
    // set before setText so that it is in place for the first drawing. The frame numbers are
    // captured by value because init has returned by then. A 400 wide text in a 600 wide frame at
    // 0 gets x = 100.
    txt_infor->mLayoutFun = [this, bx, by, bw](const std::vector<Value>&) {
        if (!txt_infor) return;
        txt_infor->setX(bx + (bw - txt_infor->getTextSnapshotFrame().width) * 0.5);
        txt_infor->setY(by + 110);
    };
    txt_infor->setText(utils::Tools::formatLineX(
        GlobalLanguageStr::getLanguageStr(Value(90282)),
        utils::ColorList(std::vector<std::uint32_t>{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFFFFF}), 23, 20, false, "left"));
    addChild(txt_infor);

    const std::string label = GlobalLanguageStr::getStr(Value(90275), "");
    // Both buttons carry the same caption and handler; the name is what tells the stakes apart in
    // clickNamed.
    auto stakeButton = [&](const char* name) {
        auto b = std::make_shared<element::ZAV_Scale9Button>(label, 150, 70, "UI_btn_normalFun_0000", true, true);
        b->setName(name);
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelPopBet::btnClickHandler));
        return b;
    };
    bet1_btn = stakeButton(BET1_BTN);
    bet1_btn->setX(bx + 130);
    // Half the height is rounded down to keep the button on a whole pixel: a frame 400 high gives
    // 200 + 35 = 235, one 401 high gives the same.
    bet1_btn->setY(std::floor(NumberRules::toInt32(bh) / 2.0) + 35);
    addChild(bet1_btn);
    LB1_bg = GlobalFunction::createImage("UI_money_gold_0_0000");
    LB1_bg->setX(bet1_btn->x() + 20);
    LB1_bg->setY(bet1_btn->y() + bet1_btn->height());
    addChild(LB1_bg);
    LB1_txt = GlobalFunction::createTextField(150, 40, "", "", 20, 0xFFFFFF, false);
    LB1_txt->setHAlign("left");
    LB1_txt->setX(LB1_bg->x() + LB1_bg->width() + 5);
    LB1_txt->setY(LB1_bg->y() - 2);
    addChild(LB1_txt);

    bet2_btn = stakeButton(BET2_BTN);
    // Mirrors the first button's margin of 130 from the right edge. With a frame 600 wide at 0 and
    // a button 150 wide, x is 600 - 150 - 130 = 320.
    bet2_btn->setX(bx + bw - bet2_btn->width() - 130);
    bet2_btn->setY(bet1_btn->y());
    addChild(bet2_btn);
    LB2_bg = GlobalFunction::createImage("UI_money_gold_0_0000");
    LB2_bg->setX(bet2_btn->x() + 20);
    LB2_bg->setY(bet2_btn->y() + bet2_btn->height());
    addChild(LB2_bg);
    LB2_txt = GlobalFunction::createTextField(150, 40, "", "", 20, 0xFFFFFF, false);
    LB2_txt->setHAlign("left");
    LB2_txt->setX(LB2_bg->x() + LB2_bg->width() + 5);
    LB2_txt->setY(LB2_bg->y());
    addChild(LB2_txt);

    LB1_txt->setText(utils::Tools::formateNum(level1));
    LB2_txt->setText(utils::Tools::formateNum(level2));
}

// Level 1 reads the first label and any other number the second; a label that does not exist gives
// an empty string.
std::string PanelPopBet::stakeText(int level) const {
    const auto& t = level == 1 ? LB1_txt : LB2_txt;
    return t ? t->text() : std::string();
}

void PanelPopBet::btnClickHandler(Event* _event) {
    // The current target is the object the listener was added to, the stake button, and not a
    // child of it that was touched. A null event or a target that is no display object is ignored.
    auto* target = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    if (target) clickNamed(target->name());
}

// An unknown name returns before send_date is touched. "bet2_btn" gives level 2 and a request with
// the player's uid, zone and level 2.
void PanelPopBet::clickNamed(const std::string& name) {
    std::int32_t level = 0;
    if (name == BET1_BTN) level = 1;
    else if (name == BET2_BTN) level = 2;
    else return;
    // Filled before gotoBet, because the confirmation carries no data of its own: sureBet sends
    // whatever send_date holds when ok is pressed. Calling gotoBet directly would leave the
    // request at its earlier value.
    send_date = Value::newObject({{"uid", team_arr["uid"]}, {"zone", team_arr["zone"]}, {"level", level}});
    gotoBet(level);
}

void PanelPopBet::gotoBet(std::int32_t _level) {
    auto closed = [] {
        GlobalFunction::popAlert("", GlobalLanguageStr::getLanguageStr(Value(90371)), std::nullopt, true);
    };
    // The window is tested first, so a closed window shows its notice and no confirmation.
    if (!extreme::windowOpenNow(extreme::Window::BetAndFlower)) return closed();
    const std::int32_t cost = stake(extreme::table()["gambling"], GlobalData::s_tempExtremeBetLevel, _level);
    // Another player's name and zone go into the markup: escaped.
    const std::string name = extreme::asTyped(team_arr["name"].isNullish() ? "" : team_arr["name"].toString());
    const std::string zone = extreme::asTyped(extreme::zoneName(team_arr["zone"]));
    const std::string message = utils::Tools::formatLineX(
        GlobalLanguageStr::getLanguageStr(Value(90370), GlobalLanguageStr::Args{Value(name), Value(zone), Value(cost)}),
        utils::ColorList(global::GlobalTextStyle::COLOR_W_Y_Y_G), 21, 20, false, "left");
    AlertButtonGroup group;
    // The callback uses a bare `this` and runs later from another dialog, so it is registered
    // through the panel's guard and not handed over directly.
    group.ok = std::function<void()>(subscriptions().guard([this] { sureBet(); }));
    group.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert("", message, group, true);
}

// Static, so it needs no live panel. If the reply has no attr_extreme_gamble, or the stored record
// is not an object, the gamble part is left as it was and the remaining steps still run.
void PanelPopBet::applyBet(const Value& reply) {
    const Value& data = reply[net::SendAndSelect::DATA];
    const utils::ReplyFields fields(data, "user.extreme_gamble");
    if (const Value* gamble = fields.value("attr_extreme_gamble")) {
        Value record = GlobalData::s_useExtreme();
        if (record.isObject()) record.set("gamble", *gamble);
    }
    // The records are updated before the two announcements, so that listeners redrawing from them
    // find the new state.
    global::TournamentRecords::extremeGamble(data);
    extreme::announce(events::MainEvent::UPDATE_EXTREME_UPDATETIME);
    extreme::announce(events::MainEvent::UPDATE_EXTREME_BETUI);
}

void PanelPopBet::sureBet() {
    net::SendServiceRPCFun::send_user_get_extreme_gamble(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                applyBet(re);
                // The match is fetched again whether or not the pop-up is still shown.
                extreme::refetchMatch(events::MainEvent::UPDATE_PANELPVPFLOWER);
            },
            [](const Value&) {
                // The failure path reports text 90372 and closes the pop-up; it does not call
                // applyBet, so the stored bet and gold stay unchanged.
                GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(90372)), false, "");
                screen::PanelPopHost::close(1);
            }),
        send_date);
}

void PanelPopBet::onREMOVED_FROM_STAGE(Event* _event) {
    // The layout callback holds a bare `this`, so it is cut off before the renderer is released; a
    // late drawing then has nothing to call.
    if (txt_infor) txt_infor->mLayoutFun = nullptr;
    screen::removeAndDispose(txt_infor, bet1_btn, bet2_btn, LB1_bg, LB2_bg, LB1_txt, LB2_txt);
    level1 = 0;
    level2 = 0;
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
