/*
 * Builds a grid of flower buttons from the `extreme` table and sends the chosen flower to the
 * player held in GlobalData. The panel reads the table and the round's multiplier, then hands each
 * button its entry, kind number, multiplier and player, and the button builds itself on reaching
 * the stage. From there the button runs the purchase: gotoFlower checks and asks, sureFlower
 * sends. The reply returns to the panel's static applyFlower, which works whether or not the panel
 * still exists.
 */
#include "com/pelvan/game/ui/panel/PanelPopFlower.h"

#include <algorithm>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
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
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Point.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;
using utils::NumberRules;
namespace extreme = shape::extreme;

namespace {

using utils::textOf;

// The picture, its scale and y, and the icon of each flower kind.
struct KindLook {
    // The scale applies to both axes. The y is measured inside the flower button, so negative
    // values let the picture rise above the price button's top edge.
    const char* flower;
    double scale;
    double y;
    const char* icon;
};
// Indexed by kind number. Kinds 0 and 2 share a picture and differ in scale, 0.8 against 1, and in
// icon. FlwButton::init clamps its index to 0..3, so that clamp and this length must change
// together.
constexpr KindLook kLooks[4] = {
    {"UI_extreme_bg_0110000", 0.8, -15, "UI_magic_money_0000"},
    {"UI_extreme_bg_0090000", 1, -25, "UI_magic_money_0001"},
    {"UI_extreme_bg_0110000", 1, -20, "UI_magic_money_0002"},
    {"UI_extreme_bg_0100000", 1, -25, "UI_magic_money_0003"},
};

}  // namespace

// ---- The pop-up ----

PanelPopFlower::PanelPopFlower() = default;
PanelPopFlower::~PanelPopFlower() = default;

void PanelPopFlower::initializeHandler(Event*) {
    // Built once, on first arrival. The table is read before init because init creates the buttons
    // from it.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(GlobalLanguageStr::getLanguageStr(Value(90396)), 400, 600, true);
    getflowerCfg();
    init();
}

// A missing or mistyped list becomes an empty array, so init can ask for its length and index it;
// an empty `flower` list simply yields no buttons.
void PanelPopFlower::getflowerCfg() {
    const Value& t = extreme::table();
    _flowerCfg = t["flower"].isArray() ? t["flower"] : Value::newArray();
    _flower_times_cfg = t["flower_times"].isArray() ? t["flower_times"] : Value::newArray();
    team_arr = GlobalData::s_tempExtremeBetTeamDate;
}

void PanelPopFlower::init() {
    const double bx = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double by = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double bw = mImg9_baseBg ? mImg9_baseBg->width() : 600;
    txt_infor = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // Centring needs the drawn width, so it happens in this callback, set before the text. It
    // captures the frame numbers by value, as it can run after init has returned. A 500 wide text
    // in a 600 wide frame at 0 gets x = 50.
    txt_infor->mLayoutFun = [this, bx, by, bw](const std::vector<Value>&) {
        if (!txt_infor) return;
        txt_infor->setX(bx + (bw - txt_infor->getTextSnapshotFrame().width) / 2);
        txt_infor->setY(by + 100);
    };
    txt_infor->setText(utils::Tools::formatLineX(
        GlobalLanguageStr::getLanguageStr(Value(90285)),
        utils::ColorList(std::vector<std::uint32_t>{0xFFFFFF, 0xFFCC66, 0x000019, 0xFFFFFF, 0xFFFFFF}), 20, 25, false,
        "left"));
    addChild(txt_infor);

    // The last two entries are the popularity formula's numbers; the grid has four places.
    const std::size_t kinds = _flowerCfg.length() > 2 ? _flowerCfg.length() - 2 : 0;
    // This is the multiplier listed for the round, not the round itself. A negative round is
    // raised to 0 first, since converting -1 to an unsigned index would give a huge number.
    const std::int32_t level = NumberRules::toInt32(
        platform::ToNumber(_flower_times_cfg[static_cast<std::size_t>(std::max(GlobalData::s_tempExtremeBetLevel, 0))]));
    // Six entries give 4 kinds and 4 buttons, five give 3, and eight give 6 kinds of which 4 are
    // shown, as BTN_X and BTN_Y hold four places. The length test above keeps the unsigned
    // subtraction from wrapping for lists shorter than two.
    for (std::size_t i = 0; i < kinds && i < 4; ++i) {
        const Value& entry = _flowerCfg[i];
        auto b = std::make_shared<FlwButton>(entry.isArray() ? entry : Value::newArray(), static_cast<std::int32_t>(i),
                                             level, team_arr);
        // The places fill row by row: kind 0 goes to (60, 215), kind 1 to (342, 215) and kind 2 to
        // (60, 290), counted from the frame's corner.
        b->setX(bx + BTN_X[i]);
        b->setY(by + BTN_Y[i]);
        b->setName("btn_" + std::to_string(i));
        addChild(b);
        btnArray.push_back(b);
    }
}

// The totals are written first, then the rewards are shown if the reply has any; a reply without
// rewards skips that window. The match is fetched again in both cases.
void PanelPopFlower::applyFlower(const Value& reply) {
    const Value& data = reply[net::SendAndSelect::DATA];
    global::TournamentRecords::extremeFlower(data);
    const utils::ReplyFields fields(data, "user.extreme_flower");
    if (const Value* rewards = fields.object("rewards", utils::ReplyFields::Optional))
        GlobalFunction::showReward2(Value::newObject({{"info", GlobalLanguageStr::getLanguageStr(Value(90375))}}), *rewards);
    extreme::refetchMatch(events::MainEvent::UPDATE_PANELPVPFLOWER);
}

void PanelPopFlower::onREMOVED_FROM_STAGE(Event* _event) {
    // Cut off first, because the callback holds a bare `this` and could otherwise still be called
    // by a late drawing.
    if (txt_infor) txt_infor->mLayoutFun = nullptr;
    screen::removeAndDispose(txt_infor);
    for (auto& b : btnArray)
        if (b) b->removeFromParent(false);
    btnArray.clear();
    // With both lists null, getflowerCfg has to run again before init could be used another time.
    _flowerCfg = Value::null();
    _flower_times_cfg = Value::null();
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

// ---- A flower kind's button ----

FlwButton::FlwButton(const Value& _arr, std::int32_t _num, std::int32_t _level, const Value& _team)
    : btn_data(_arr), btn_data_num(_num), btn_data_level(_level) {
    // The "level" sent is the kind number, not the multiplier kept in btn_data_level. The request
    // is fixed here, so a later change of the chosen player does not redirect this button; the
    // name also serves the confirmation text.
    send_date = Value::newObject({{"uid", _team["uid"]}, {"zone", _team["zone"]}, {"level", _num}, {"name", _team["name"]}});
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &FlwButton::initializeHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &FlwButton::onREMOVED_FROM_STAGE));
}

FlwButton::~FlwButton() = default;

void FlwButton::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &FlwButton::initializeHandler));
    init();
}

void FlwButton::init() {
    // An entry is read by position: currency, price, base value. A currency other than "gold" or
    // "coin" leaves the caption empty, and gotoFlower does nothing for it.
    const std::string currency = textOf(btn_data[std::size_t{0}]);
    const double price = platform::ToNumber(btn_data[std::size_t{1}]);
    if (currency == "gold") mLabel = utils::Tools::formateNum(price) + " " + GlobalLanguageStr::getLanguageStr(Value(20162));
    else if (currency == "coin") mLabel = utils::Tools::formateNum(price) + " " + GlobalLanguageStr::getLanguageStr(Value(20149));
    auto button = std::make_shared<element::ZAV_Scale9Button>(mLabel, 205, 70, "UI_btn_normalFun_0000", true, true);
    button->addEventListener(Event::TRIGGERED, listen(this, &FlwButton::clickHandler));
    button->setTextPoint(platform::geom::Point(25, 0));
    button->setX(-20);
    addChild(button);
    flw_btn = button;

    // Out of range kinds borrow the nearest look: -1 uses the first and 5 the last.
    const KindLook& look = kLooks[std::min<std::int32_t>(std::max(btn_data_num, 0), 3)];
    auto flower = GlobalFunction::createImage(look.flower);
    flower->setScaleX(look.scale);
    flower->setScaleY(look.scale);
    flower->setY(look.y);
    flower->setX(button->x());
    // The picture lies over the price button, so it must let touches through or it would swallow
    // taps meant for the button.
    flower->setTouchable(false);
    addChild(flower);
    flw_bg = flower;

    auto plate = GlobalFunction::createImage("UI_extreme_bg_0150000");
    // The plate overlaps the button's right edge by 25. For a button 205 wide at x = -20 that is
    // -20 + 205 - 25 = 160, and the icon follows at 165.
    plate->setX(button->x() + button->width() - 25);
    plate->setY(button->y() + 10);
    addChild(plate);
    gift_bottom_bg = plate;
    auto icon = GlobalFunction::createImage(look.icon);
    icon->setX(plate->x() + 5);
    icon->setY(plate->y() + 5);
    icon->setScaleX(0.7);
    icon->setScaleY(0.7);
    addChild(icon);
    gift_bg = icon;

    // The value at the match's level, in its shortest decimal form (3 x 2 shows 6). The mark's
    // words may begin with a space, for the captions that join it to an amount before it; the
    // value begins with the mark itself, so that it keeps clear of the price beside it.
    const double value = btn_data_level * platform::ToNumber(btn_data[std::size_t{2}]);
    std::string mark = GlobalLanguageStr::getStr(Value(20193), "");
    // If the words are empty or consist of spaces, the search returns npos, which the minimum
    // turns into the text's size, so the whole text is erased. With two leading spaces the search
    // returns 2 and just those go.
    mark.erase(0, std::min(mark.size(), mark.find_first_not_of(' ')));
    mValue = mark + platform::ToString(Value(value));
    auto num = std::make_shared<element::ZAV_TextField>(mValue, 100, 30, true);
    num->setFontColor(0xFFFFFF);
    num->setX(flower->x() + 20);
    num->shadowFilter(0x171717);
    num->setHAlign("left");
    num->setY(25);
    num->setTouchable(false);
    addChild(num);
    num_txt = num;
}

std::string FlwButton::label() const { return mLabel; }
std::string FlwButton::valueLine() const { return mValue; }

void FlwButton::clickHandler(Event*) { gotoFlower(); }

void FlwButton::gotoFlower() {
    // Shown in place of the confirmation when the bet and flower window is closed.
    auto closed = [] { GlobalFunction::popAlert("", GlobalLanguageStr::getLanguageStr(Value(90374)), std::nullopt, true); };
    if (!extreme::windowOpenNow(extreme::Window::BetAndFlower)) return closed();
    // Another player's name and zone go into the markup: escaped.
    const std::string receiver = extreme::asTyped(textOf(send_date["name"]));
    const std::string zone = extreme::asTyped(extreme::zoneName(send_date["zone"]));
    // The entry is read again from the table rather than from btn_data, so the check and the
    // question use the table's price at the time of the click.
    const Value entry = extreme::table()["flower"][static_cast<std::size_t>(std::max(btn_data_num, 0))];
    const std::string currency = textOf(entry[std::size_t{0}]);
    const std::int32_t price = NumberRules::toInt32(platform::ToNumber(entry[std::size_t{1}]));
    std::string priceText;
    if (currency == "coin") {
        // With a price of 500, a balance of 499 opens the coin notice and ends here, while 500
        // goes on to the confirmation.
        if (platform::ToNumber(GlobalData::s_userData()["coin"]) < price) {
            GlobalFunction::popErrorCoin(price, {}, "");
            return;
        }
        priceText = std::to_string(price) + " " + GlobalLanguageStr::getLanguageStr(Value(20149));
    } else if (currency == "gold") {
        priceText = std::to_string(price) + " " + GlobalLanguageStr::getLanguageStr(Value(20162));
    } else {
        return;
    }
    const std::string message = utils::Tools::formatLineX(
        GlobalLanguageStr::getLanguageStr(Value(90373),
                                          GlobalLanguageStr::Args{Value(receiver), Value(zone), Value(priceText)}),
        utils::ColorList(global::GlobalTextStyle::COLOR_W_Y_Y_G), 21, 20, false, "left");
    AlertButtonGroup group;
    // The dialog may outlast this button. A weak pointer neither keeps the button alive nor leaves
    // a dangling one: if the button is gone, ok does nothing. shared_from_this requires the button
    // to be owned by a shared_ptr, as the panel's make_shared ensures.
    std::weak_ptr<engine::display::DisplayObject> self = shared_from_this();
    group.ok = [self] {
        if (auto me = std::dynamic_pointer_cast<FlwButton>(self.lock())) me->sureFlower();
    };
    group.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert("", message, group, true);
}

void FlwButton::sureFlower() {
    // The parent is looked up when ok is pressed. If the button has left the panel by then, the
    // cast gives null and the request goes out by the second path.
    auto* panel = dynamic_cast<PanelPopFlower*>(parent());
    // Captures nothing, so it can run after the button or the panel has been destroyed.
    auto record = [](const Value& re) { PanelPopFlower::applyFlower(re); };
    if (panel) {
        // The empty failure handler leaves records and screen as they are.
        net::SendServiceRPCFun::send_user_get_extreme_flower(screen::guardedReply(*panel, record, [](const Value&) {}),
                                                             send_date);
        return;
    }
    net::SendServiceRPCFun::send_user_get_extreme_flower(
        [record](const Value& re) {
            // Without a panel there is no guardedReply around the call, so a missing answer is
            // filtered out here before applyFlower reads its data.
            if (!screen::isNoAnswer(re)) record(re);
        },
        send_date);
}

// The build listener was removed on first arrival, so putting the same button back on the stage
// does not rebuild it; a new FlwButton is needed.
void FlwButton::onREMOVED_FROM_STAGE(Event*) {
    screen::removeAndDispose(flw_bg, gift_bg, gift_bottom_bg, num_txt);
    if (flw_btn) flw_btn->removeFromParent(false);
    flw_btn = nullptr;
}

}  // namespace com::pelvan::game::ui::panel
