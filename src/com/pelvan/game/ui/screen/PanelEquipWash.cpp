/*
 * Washes one item of equipment for marks or coins, shows the changes the wash proposes and lets
 * the player keep or drop them. The screen has two states, told apart by pending(): with no result
 * waiting the player chooses a price and washes, with one waiting only keeping or dropping is
 * possible. Requests start in pressButton; static apply functions write the reply into the
 * player's record, and the re_ methods then redraw from that record. setEquipUIs has to come first
 * in every redraw, since it settles mCurr_eid, and with a result waiting also the price option,
 * which the other parts read.
 */
#include "com/pelvan/game/ui/screen/PanelEquipWash.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "engine/display/Stage.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::screen {

using engine::display::Sprite;
using engine::events::Event;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {
constexpr const char* WASH = "user.equip_wash";
constexpr const char* WASH_SAVE = "user.equip_wash_save";
constexpr const char* WASH_CANCEL = "user.equip_wash_cancel";
// KEYS and LABELS share one index, 0 hit, 1 flee, 2 crit, 3 tough. The values and flags in
// setAttUIs follow the same order, so a change to one has to be made in all of them.
constexpr const char* KEYS[4] = {"hit", "flee", "crit", "tough"};
constexpr int LABELS[4] = {30021, 30022, 30023, 30024};
// Child names of the two balance lines in the price box; re_equip_wash finds the line to refresh
// by them.
constexpr const char* MARK_LINE = "_mark_txt_";
constexpr const char* COIN_LINE = "_coin_txt_";

std::shared_ptr<lattice::display::Scale9Image> boxBackground() {
    return GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 490, 140, platform::geom::Rectangle(25, 25, 15, 15));
}

// Disposes of a box's children but keeps the box, so that it can be filled again in place.
void empty(Sprite& box) { utils::EngineTools::removeChildrenClear(&box, true, true); }

// An id the player does not hold gives a value that is not an object, and callers test for that
// before they use the record.
Value userRecord(const std::string& eid) { return GlobalData::s_userData()["my_equips"][eid]; }


void clearPending() { global::EquipRecords::clearPendingWash(); }

// The option's lookup key: "mark1", "coin10" ...
std::string optionKey(const Value& option) {
    // Lets a pending wash's option be matched with the rows of mArr_priceData, which are different
    // objects. The number goes through toInt32, so 10 and "10" give the same key.
    return option["type"].toString() + std::to_string(option["num"].toInt32());
}
}  // namespace

// Null stands for "no option chosen". The coin listener is active from construction, before any
// coin line exists, which is why updataCoin tests for one.
PanelEquipWash::PanelEquipWash() {
    mCurr_selectPrice = Value::null();
    subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_COIN,
                           listen(this, &PanelEquipWash::updataCoin));
}

PanelEquipWash::~PanelEquipWash() = default;

// The wash result still to be kept or dropped, or null. Whatever is not an object counts as none,
// so callers need only one test.
Value PanelEquipWash::pending() {
    const Value forge = GlobalData::s_userData()["attrs"]["equip_forge"];
    return forge.isObject() ? forge : Value::null();
}

// Levels 0 and 1 share white; a level outside 0 to 5 gives 0, which is black.
std::uint32_t PanelEquipWash::haloLineColour(std::int32_t _haloLv) {
    switch (_haloLv) {
        case 0:
        case 1: return 0xFFFFFF;
        case 2: return 0x00AA00;
        case 3: return 0x3366FF;
        case 4: return 0xCC00CC;
        case 5: return 0xFFCC00;
        default: return 0;
    }
}

// Turns the halo's multiplier into a rounded percentage: 1.126 gives 12.6, and adding 0.5 before
// the floor makes that 13.
std::int32_t PanelEquipWash::haloPercent(const std::string& _eid, const Value& _record) {
    const module::equip::Equip item(_eid, _record);
    return static_cast<std::int32_t>(std::floor((item.getHaloUpAttrs() - 1) * 100 + 0.5));
}

void PanelEquipWash::initializeHandler(Event* _event) {
    // The base handler and the frame come before initOtherUIs, which lays its parts out by the
    // panel's height and background.
    PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(20006) + global::text(20260), 730, 640, true);
    initOtherUIs();
}

// Builds the whole panel. The card comes first, because it decides which item the rest describes;
// the checks that depend on several parts, checkBtns, checkGuide and setHaloExp, come once those
// parts exist.
void PanelEquipWash::initOtherUIs() {
    mCurr_selectPrice = Value::null();
    mBox_equip = std::make_shared<Sprite>();
    mBox_equip->setX(78);
    mBox_equip->setY(100);
    addChild(mBox_equip);
    setEquipUIs(*mBox_equip, false);
    // Without an item the panel stops at the empty card. The price box, the attribute box and the
    // buttons then stay null, so the other methods test them before use.
    if (!checkIsWash()) {
        setChangeStatusUI();
        return;
    }
    setExpBarUIs();
    mBox_data = std::make_shared<Sprite>();
    mBox_data->setTouchable(false);
    mBox_data->setX(125);
    mBox_equip->addChild(mBox_data);
    setTxt_lv_pote(*mBox_data, false);
    mBox_exp->setX(mBox_equip->x());
    mBox_exp->setY(mBox_equip->y() + 115);

    mBox_price = std::make_shared<Sprite>();
    addChild(mBox_price);
    // An option may already be selected in here, before the buttons are made; checkBtns further
    // down sets their state from it.
    setFun_price(*mBox_price, false);

    mBox_att = std::make_shared<Sprite>();
    mBox_att->addEventListener(TouchEvent::TOUCH, listen(this, &PanelEquipWash::onTOUCH_att));
    auto background = boxBackground();
    mBox_att->addChild(background);
    addChild(mBox_att);

    // The name given here is what pressButton later goes by.
    auto button = [](int textId, const char* name) {
        auto b = std::make_shared<element::ZAV_Scale9Button>(global::text(textId), 150, 70,
                                                             element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
        b->setName(name);
        return b;
    };
    mBtn_wash = button(20260, BTN_NAME_WASH);
    mBtn_back = button(20270, BTN_NAME_BACK);
    mBtn_save = button(20271, BTN_NAME_SAVE);
    addChild(mBtn_wash);
    addChild(mBtn_back);
    addChild(mBtn_save);

    // A height that is not a number has not been set, and 730 takes its place.
    const double height = std::isnan(_height) ? 730 : _height;
    const double W = GlobalData::s_mStageWidth;
    const double y = height - mBtn_wash->height() - 35;
    // Centres a row of three. With a stage 640 wide and buttons 150 wide, R is (640 - 480) / 2 =
    // 80, which puts them at 90, 255 and 420.
    const double R = std::trunc((W - (3 * mBtn_wash->width() + 30)) / 2);
    mBtn_back->setX(R + 10);
    mBtn_wash->setX(mBtn_back->x() + mBtn_back->width() + 15);
    mBtn_save->setX(mBtn_wash->x() + mBtn_wash->width() + 15);
    // The outer two move 30 points inwards, in the example to 120 and 390, so they overlap the
    // wash button by 15 on either side. That does no harm because checkBtns shows either the wash
    // button or the other two, never all three.
    mBtn_back->setX(mBtn_back->x() + 30);
    mBtn_save->setX(mBtn_save->x() - 30);
    for (auto* b : {mBtn_wash.get(), mBtn_back.get(), mBtn_save.get()}) b->setY(y);
    mBox_att->setX(std::trunc((W - background->width()) / 2));
    mBox_att->setY(mBox_equip->y() + 155);
    mBox_price->setX(mBox_att->x());
    mBox_price->setY(mBtn_wash->y() - background->height() - 100);

    for (auto* b : {mBtn_wash.get(), mBtn_back.get(), mBtn_save.get()})
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelEquipWash::onTRIGGERED_fun));
    // The box already holds its background here, so setAttUIs is told not to empty it and is given
    // the width to lay out by.
    setAttUIs(*mBox_att, background->width(), false);
    checkBtns();
    checkGuide();
    setHaloExp();
    _spRule = shape::addHelpLink(*this, 90518, com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_ADD_WASH);
}

// Replaces the card and settles which item the panel is about. An update first clears and removes
// the old card, so that two do not lie on top of each other.
void PanelEquipWash::setEquipUIs(Sprite& _box, bool _update) {
    if (_update && mCurrEquip) {
        utils::EngineTools::removeChildrenClear(mCurrEquip.get(), true, true);
        mCurrEquip->clear();
        mCurrEquip->removeFromParent(true);
    }
    mCurrEquip.reset();
    const Value forge = pending();
    // A waiting result takes precedence over the item selected elsewhere, and its option becomes
    // the chosen one: a ttype of "coin" with num 10 gives {type: "coin", num: 10}. With nothing
    // waiting the option is left alone, so after a result is kept or dropped the player can wash
    // again at the same price.
    if (!forge.isNull()) {
        mCurr_eid = forge["eqid"].isNullish() ? std::string() : forge["eqid"].toString();
        mCurr_selectPrice = Value::newObject({{"type", forge["ttype"]}, {"num", forge["num"]}});
    } else {
        mCurr_eid = GlobalData::s_tempEquipCurrSelected;
    }
    // The card reads a view entry (status -1, score, id); the player's record is left as it is.
    mEntry = shape::readFunItem(mCurr_eid).entry;
    mCurrEquip = shape::makeFunCard(mEntry, _box);
    // No card may come back; setHaloExp, checkGuide and the effects therefore test mCurrEquip.
    if (mCurrEquip) {
        mCurrEquip->setX(0);
        mCurrEquip->setY(0);
    }
}

// Settles mCurr_eid by the same rule as setEquipUIs and tells whether the player really holds that
// item. An empty or outdated id gives false.
bool PanelEquipWash::checkIsWash() {
    const Value forge = pending();
    if (!forge.isNull()) mCurr_eid = forge["eqid"].isNullish() ? std::string() : forge["eqid"].toString();
    else mCurr_eid = GlobalData::s_tempEquipCurrSelected;
    return userRecord(mCurr_eid).isObject();
}

// Fills the box beside the card with three lines, 34 points apart: the name, the level and the
// halo in the colour of its level.
void PanelEquipWash::setTxt_lv_pote(Sprite& _box, bool _update) {
    if (_update) empty(_box);
    const Value record = userRecord(mCurr_eid);
    const int width = static_cast<int>(0.8 * GlobalData::s_mStageWidth);
    auto line = [&](const std::string& text, std::uint32_t colour, double y) {
        auto field = GlobalTextStyle::getTextField(text, 20, colour, "left", width, 46);
        field->setY(y);
        _box.addChild(field);
        return field;
    };
    // A missing record leaves one line, text 90081, in place of the three.
    if (!record.isObject()) {
        line(global::text(90081), 0xFFFFFF, 0);
        return;
    }
    const module::equip::Equip item(mCurr_eid, record);
    // An item type without a definition gets an empty name; the lines below keep their places.
    const auto definition = item.equipData();
    auto name = line(definition ? definition->name : std::string(), 0xFFFFFF, 0);
    auto level = line(global::text(20079, item.lv), 0xFFFFFF, name->y() + 34);
    line(global::text(20320, item.haloLv, haloPercent(mCurr_eid, record)), haloLineColour(item.haloLv), level->y() + 34);
}

// Builds the halo bar with a ratio of 0; setHaloExp later sets its real ratio and decides whether
// it is seen at all. The box is positioned by initOtherUIs.
void PanelEquipWash::setExpBarUIs() {
    mBox_exp = std::make_shared<Sprite>();
    mBox_exp->addEventListener(TouchEvent::TOUCH, listen(this, &PanelEquipWash::onTouchEvent_bar));
    if (auto track = GlobalFunction::createScale3Image("UI_bar_exp_8_0000", 10, 10, 485)) {
        track->setY(2);
        mBox_exp->addChild(track);
    }
    auto bar = std::make_shared<com::pelvan::display::ProgressBar>(
        GlobalFunction::getTexture("UI_bar_exp_8_0000"), GlobalFunction::getTexture("UI_equip_bar_1_0000"),
        Value::newObject({{"f", 10}, {"s", 10}, {"x", 3}, {"y", 3}, {"gapX", 3}}));
    // The bar's own background is hidden because the stretched track added above is drawn in its
    // stead.
    if (const auto& own = bar->background()) {
        own->setVisible(false);
        own->setWidth(480);
        own->setHeight(22);
    }
    bar->setName(BAR_NAME_PROGRESS);
    bar->setRatio(0);
    mBox_exp->addChild(bar);
    addChild(mBox_exp);
}

// Lays out four cells, top left, top right, bottom left, bottom right. The left two show the
// item's own attributes, the top right its potential and the bottom right the sum of the
// attributes it does not have as its own. Beside each cell is a field for the change a waiting
// wash proposes.
void PanelEquipWash::setAttUIs(Sprite& _box, double _rulerW, bool _update) {
    // An update empties the box, background included, and measures the new background; this is why
    // the redraw methods can pass 0 as the width.
    if (_update) {
        empty(_box);
        auto background = boxBackground();
        _box.addChild(background);
        _rulerW = background->width();
    }
    // Dropped before the record is tested, so that an early return leaves no pointer to a field
    // that was just disposed of.
    for (auto& cell : mCell) cell.reset();
    for (auto& cell : mChange) cell.reset();
    const Value record = userRecord(mCurr_eid);
    if (!record.isObject()) return;
    const Value forge = pending();
    const module::equip::Equip item(mCurr_eid, record);
    const std::int32_t lv = item.lv;
    const std::int32_t potential = item.getPoteNow();
    const int width = static_cast<int>(_rulerW / 2);
    auto field = [&](const std::string& text, std::uint32_t colour) {
        return GlobalTextStyle::getTextField(text, 20, colour, "left", width, 46);
    };
    const double xs[4] = {60, _rulerW / 2 + 50, 60, _rulerW / 2 + 50};
    const double ys[4] = {30, 30, 69, 69};
    // Every cell starts with a placeholder, so an item with fewer than two attributes of its own
    // still has text in each place.
    for (int i = 0; i < 4; ++i) {
        mCell[i] = field(global::text(20321) + " +0", 0xFFFFFF);
        mCell[i]->setX(xs[i]);
        mCell[i]->setY(ys[i]);
        _box.addChild(mCell[i]);
    }
    const std::int32_t values[4] = {item.getHit(lv, false), item.getFlee(lv, false), item.getCrit(lv, false),
                                    item.getTough(lv, false)};
    const bool has[4] = {item.hasHit(), item.hasFlee(), item.hasCrit(), item.hasTough()};
    int own[2] = {-1, -1};
    std::int32_t otherSum = 0;
    // Own attributes fill cells 0 and 2 in key order, and the rest are summed. With values 10, 3,
    // 8, 2 and hit and crit as the item's own, cell 0 shows 10, cell 2 shows 8, own becomes {0, 2}
    // and otherSum is 3 + 2 = 5.
    for (int k = 0, placed = 0; k < 4; ++k) {
        if (!has[k]) {
            otherSum += values[k];
            continue;
        }
        // own has two slots and there are two cells for them, so nothing is placed beyond the
        // second.
        if (placed >= 2) continue;
        own[placed] = k;
        mCell[placed == 0 ? 0 : 2]->setText(global::text(LABELS[k]) + " +" + std::to_string(values[k]));
        ++placed;
    }
    mCell[1]->setText(global::text(20273) + "：" + std::to_string(potential));
    mCell[3]->setText(global::text(20321) + "：" + std::to_string(otherSum));

    // a, b, c, d: beside A, B, C, D.
    const std::uint32_t changeColours[4] = {GAIN_COLOUR, 0xFFFFFF, GAIN_COLOUR, 0xFFFFFF};
    // Comes after the cells have their final text, since each change is placed 10 points behind
    // the measured end of its cell's text.
    for (int i = 0; i < 4; ++i) {
        mChange[i] = field("", changeColours[i]);
        mChange[i]->setX(mCell[i]->x() + mCell[i]->textBounds().width + 10);
        mChange[i]->setY(ys[i]);
        _box.addChild(mChange[i]);
    }
    // Without a waiting result the change fields stay empty, which is how they look again once a
    // wash has been kept or dropped.
    if (forge.isNull() || !forge["save_status"].isObject()) return;
    const Value status = forge["save_status"];
    // Writes the proposed change of one own attribute. A key of -1 means the item has no such
    // attribute, and a value that is not a number is passed over. A gain needs its plus sign
    // added, a negative number brings its own minus, and 0 shows nothing.
    auto own_change = [&](engine::text::TextField& cell, int key) {
        if (key < 0) return;
        const Value v = status[KEYS[key]];
        if (!v.isNumber()) return;
        const std::int32_t n = v.toInt32();
        if (n >= 1) {
            cell.setText("+" + std::to_string(n));
            cell.setColor(GAIN_COLOUR);
        } else {
            cell.setText(n == 0 ? std::string() : std::to_string(n));
            cell.setColor(LOSS_COLOUR);
        }
    };
    own_change(*mChange[0], own[0]);
    own_change(*mChange[2], own[1]);
    // spent is the sum of the four changes, others the part outside the two own attributes. With
    // hit and crit as own and changes of 3, 1, 2 and 0, spent is 6 and others is 1.
    std::int32_t spent = 0;
    std::int32_t others = 0;
    for (int k = 0; k < 4; ++k) {
        const Value v = status[KEYS[k]];
        spent += v.isNumber() ? v.toInt32() : 0;
        if (k != own[0] && k != own[1] && v.isNumber()) others += v.toInt32();
    }
    // The points gained are taken from the potential, so the sum of 6 appears beside it as "-6". A
    // sum of 0 or less shows nothing.
    if (spent > 0) {
        mChange[1]->setText("-" + std::to_string(spent));
        mChange[1]->setColor(LOSS_COLOUR);
    }
    // The colours are turned round here: points that go to attributes other than the item's own
    // are drawn as a loss, and points taken from them as a gain.
    if (others >= 1) {
        mChange[3]->setText("+" + std::to_string(others));
        mChange[3]->setColor(LOSS_COLOUR);
    } else if (others < 0) {
        mChange[3]->setText(std::to_string(others));
        mChange[3]->setColor(GAIN_COLOUR);
    }
}

// Marks the empty card place as having no item; the guide is checked as well, because initOtherUIs
// returns before its own call.
void PanelEquipWash::setChangeStatusUI() {
    if (!mBox_equip) return;
    mGlow = shape::showNoItem(*mBox_equip, 0x66FFFF);
    checkGuide();
}

// Builds the price box: the two balances and the four options, one or ten washes for marks or
// coins.
void PanelEquipWash::setFun_price(Sprite& _box, bool _update) {
    if (_update) empty(_box);
    const Value simple = GlobalData::s_mConfig_simple;
    const Value config = simple["equip_config"];
    // The configured prices are the fallback for an id without a record; the item's own prices
    // replace them further down.
    std::int32_t mark = static_cast<std::int32_t>(config[std::size_t{7}].toNumber());
    std::int32_t coin = static_cast<std::int32_t>(config[std::size_t{8}].toNumber() + config[std::size_t{9}].toNumber());
    auto background = boxBackground();
    // The offset follows the height of the panel's background: at 730 it is 0.07 * 730 + 15 =
    // 66.1.
    const double baseH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    background->setY(0.07 * baseH + 15);
    _box.addChild(background);
    // Without an item the box keeps its bare background, with no options to choose.
    if (mCurr_eid.empty()) return;
    auto title = GlobalTextStyle::getTextField(global::text(20313), 20, 0xFFCC66, "left",
                                               static_cast<int>(GlobalData::s_mStageWidth * 0.5), 46);
    title->setX(background->x());
    title->setY(background->y() - 34);
    _box.addChild(title);
    const Value user = GlobalData::s_userData();
    using element::ZAV_MutilTextFieldIcon;
    auto marks = std::make_shared<ZAV_MutilTextFieldIcon>(
        global::text(90443), ZAV_MutilTextFieldIcon::amountOf(user["mark"]), "UI_money_mark_0_0000", 0xFFFFFF, 0xFFFFFF, 20);
    marks->setName(MARK_LINE);
    marks->setX(background->x() + 5);
    marks->setY(background->y() + background->height());
    _box.addChild(marks);
    // Kept as a member as well as by name, because updataCoin refreshes it whenever the coins
    // change.
    _coinT = std::make_shared<ZAV_MutilTextFieldIcon>(
        global::text(90671), ZAV_MutilTextFieldIcon::amountOf(user["coin"]), "UI_money_coin_0_0000", 0xFFFFFF, 0xFFFFFF, 20);
    _coinT->setName(COIN_LINE);
    _coinT->setX(marks->x() + 250);
    _coinT->setY(marks->y());
    _box.addChild(_coinT);
    const Value record = userRecord(mCurr_eid);
    if (record.isObject()) {
        const module::equip::Equip item(mCurr_eid, record);
        // The price of a single wash; the labels for ten multiply it.
        mark = item.getWashMark(-1, 1);
        coin = item.getWashCoin(-1, 1);
    }
    // The option data, the labels and the buttons in mArr_price share one index: mark 1, coin 1,
    // mark 10, coin 10. A new order has to be applied to the data and the labels together.
    mArr_priceData = Value::newArray({Value::newObject({{"type", "mark"}, {"num", 1}}),
                                      Value::newObject({{"type", "coin"}, {"num", 1}}),
                                      Value::newObject({{"type", "mark"}, {"num", 10}}),
                                      Value::newObject({{"type", "coin"}, {"num", 10}})});
    const std::string labels[OPTIONS] = {
        std::to_string(mark) + " " + global::text(20272) + global::text(90563),
        std::to_string(coin) + " " + global::text(20149) + global::text(90563),
        std::to_string(mark * 10) + " " + global::text(20272) + global::text(90564),
        std::to_string(coin * 10) + " " + global::text(20149) + global::text(90564)};
    mArr_price.clear();
    mShownOption = -1;
    // Each option is the radio picture, which reaches under its label: the mark at its left end,
    // the label from 30 points in. The columns stand the picture's width less 20 apart, the rows 5
    // apart. A label stops where the next column's mark begins; a longer one is drawn smaller. The
    // label takes touches as the picture does: a tap on an option's words picks it.
    for (int i = 0; i < OPTIONS; ++i) {
        auto option = std::make_shared<element::ZAV_Button>(labels[i], "UI_equip_radio_0_0001", true, true);
        option->setFontSize(24);
        option->setFontColor(0xFFFFFF);
        if (const auto& label = option->label()) {
            label->setHAlign("left");
            label->textfield()->setWidth(option->width() - 50);
            label->setX(30);
            label->setY(-3);
            label->setTouchable(true);
        }
        // The name is the option's index as text, which onTRIGGERED_radio turns back into a
        // number.
        option->setName(std::to_string(i));
        // i % 2 is the column and i / 2 the row, so option 3 stands in the second column of the
        // second row, and the mark options share the left column.
        option->setX(background->x() + 10 + (i % 2) * (option->width() - 20) + 20);
        option->setY(background->y() + 5 + (i / 2) * (option->height() + 5) + 20);
        option->addEventListener(Event::TRIGGERED, listen(this, &PanelEquipWash::onTRIGGERED_radio));
        _box.addChild(option);
        mArr_price.push_back(option);
    }
    // Draws an option already chosen as selected, which needs all four buttons to exist. With
    // false as the second argument the refusal meant for taps is passed over. For a waiting result
    // selectRadio still reaches checkIsPay, so text 10061 is shown when the screen opens.
    if (!mCurr_selectPrice.isNullish()) {
        const std::string key = optionKey(mCurr_selectPrice);
        for (int i = 0; i < OPTIONS; ++i)
            if (optionKey(mArr_priceData[static_cast<std::size_t>(i)]) == key) selectRadio(i, false);
    }
    if (GlobalFunction::checkIsSale(PANEL_ID))
        if (auto badge = GlobalFunction::createImage("UI_sale_bg_2_0000")) {
            badge->setX(background->x() + background->width() - badge->width() / 2 + 10);
            badge->setY(background->y());
            _box.addChild(badge);
        }
}

// The target's name is the option index set in setFun_price; true marks the choice as the player's
// own tap.
void PanelEquipWash::onTRIGGERED_radio(Event* _event) {
    auto* target = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    if (!target) return;
    selectRadio(Value(target->name()).toInt32(), true);
}

void PanelEquipWash::selectRadio(int _index, bool _re) {
    if (mCurr_eid.empty()) return;
    // While a result waits, the option it was washed with must stay, so a tap is refused with text
    // 90113.
    if (_re && !pending().isNull()) {
        GlobalFunction::popError(global::text(90113), false, "");
        return;
    }
    if (_index < 0 || _index >= OPTIONS) return;
    // checkIsPay reads the current option, so the new one is set before the check and the former
    // put back if the balance is too low. A player who can pay for one wash but taps ten keeps the
    // option for one.
    const Value previous = mCurr_selectPrice;
    mCurr_selectPrice = mArr_priceData[static_cast<std::size_t>(_index)];
    if (!checkIsPay()) {
        mCurr_selectPrice = previous;
        return;
    }
    if (_re) checkBtns();
    // Every option is drawn as unselected before the chosen one gets its mark, so two are never
    // marked at once.
    for (auto& option : mArr_price) option->setTexture(GlobalFunction::getTexture("UI_equip_radio_0_0001"));
    if (static_cast<std::size_t>(_index) < mArr_price.size())
        mArr_price[static_cast<std::size_t>(_index)]->setTexture(GlobalFunction::getTexture("UI_equip_radio_0_0000"));
    mShownOption = _index;
    // The chosen option is one of the things guideArrow goes by, so the arrow may have to move on.
    checkGuide();
}

// False means one thing, that the balance does not cover the chosen option, and it has then told
// the player so. True also covers a waiting result, a missing item and a missing option, so it is
// no proof that a wash can be paid for.
bool PanelEquipWash::checkIsPay() {
    if (!pending().isNull()) {
        GlobalFunction::popAlert("", global::text(10061), std::nullopt, true, nullptr);
        return true;
    }
    if (mCurr_eid.empty()) return true;
    if (mCurr_selectPrice.isNullish()) {
        GlobalFunction::popError(global::text(90082), false, "");
        return true;
    }
    const Value record = userRecord(mCurr_eid);
    // A missing record is replaced by an empty object, so that the prices can still be asked for.
    const module::equip::Equip item(mCurr_eid, record.isObject() ? record : Value::newObject());
    const Value user = GlobalData::s_userData();
    const std::string type = mCurr_selectPrice["type"].toString();
    const std::int32_t num = mCurr_selectPrice["num"].toInt32();
    // The price is asked for with the option's number of washes, and a balance equal to it is
    // enough.
    if (type == "mark" && user["mark"].toNumber() < item.getWashMark(-1, num)) {
        GlobalFunction::popError(global::text(90080), false, "");
        return false;
    }
    if (type == "coin" && user["coin"].toNumber() < item.getWashCoin(-1, num)) {
        GlobalFunction::popErrorCoin(item.getWashCoin(-1, num), nullptr, "");
        return false;
    }
    return true;
}

// Shows the wash button or the pair for dropping and keeping, according to whether a result waits.
// Washing also needs an item and a chosen option before the button is enabled.
void PanelEquipWash::checkBtns() {
    const bool waiting = !pending().isNull();
    if (mBtn_wash) {
        mBtn_wash->setVisible(!waiting);
        mBtn_wash->setEnabled(!waiting && !mCurr_eid.empty() && !mCurr_selectPrice.isNullish());
    }
    if (mBtn_back) mBtn_back->setVisible(waiting);
    if (mBtn_save) mBtn_save->setVisible(waiting);
}

void PanelEquipWash::onTRIGGERED_fun(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    pressButton(button->name(), button->enabled());
}

// Carries out a button by its name. The dropping and keeping buttons do nothing when disabled,
// whereas a disabled wash button explains what is missing.
void PanelEquipWash::pressButton(const std::string& _name, bool _enabled) {
    if (_name == BTN_NAME_WASH) {
        if (!_enabled) {
            // checkIsPay itself reports a missing option. For a missing item it returns true
            // without a word, so text 90081 is added here.
            if (checkIsPay() && mCurr_eid.empty()) GlobalFunction::popError(global::text(90081), false, "");
            return;
        }
        const Value record = userRecord(mCurr_eid);
        if (!record.isObject()) return;
        const module::equip::Equip item(mCurr_eid, record);
        // With no potential left this check is passed over; the balance is compared below in
        // either case.
        if (item.getPoteNow(-1) > 0 && !checkIsPay()) return;
        // The send step: the balance once more, then the request.
        const std::string type = mCurr_selectPrice["type"].toString();
        // The option can be read without a test, because checkBtns does not enable the button
        // while none is chosen.
        const std::int32_t num = mCurr_selectPrice["num"].toInt32();
        const Value user = GlobalData::s_userData();
        if (type == "coin") {
            const std::int32_t price = item.getWashCoin(-1, num);
            if (user["coin"].toNumber() < price) {
                GlobalFunction::popErrorCoin(price, nullptr, "");
                return;
            }
        } else if (user["mark"].toNumber() < item.getWashMark(-1, num)) {
            GlobalFunction::popError(global::text(90080), false, "");
            return;
        }
        // Nothing is taken from the balance here; applyWash does that from the reply. The panel is
        // redrawn only if the reply could be used, that is, if washed holds a value.
        net::SendServiceRPCFun::send_user_equip_wash(
            guardedReply(*this, [](const Value& re) { return applyWash(re); },
                         [this](const Value&, const std::optional<Washed>& washed) {
                             if (washed) re_equip_wash(*washed);
                         }),
            Value::newObject({{"eqid", mCurr_eid}, {"ttype", mCurr_selectPrice["type"]}, {"num", num}}));
    } else if (_name == BTN_NAME_BACK && _enabled) {
        // This request names no item, and neither does the one for keeping: when the reply comes,
        // the item is read from the waiting result.
        net::SendServiceRPCFun::send_user_equip_wash_cancel(
            guardedReply(*this, [](const Value& re) { return applyWashCancel(re); },
                         [this](const Value&, const std::optional<std::string>& id) {
                             if (id) re_equip_wash_cancel();
                         }),
            Value::null());
    } else if (_name == BTN_NAME_SAVE && _enabled) {
        net::SendServiceRPCFun::send_user_equip_wash_save(
            guardedReply(*this, [](const Value& re) { return applyWashSave(re); },
                         [this](const Value&, const std::optional<std::string>& id) {
                             if (id) re_equip_wash_save();
                         }),
            Value::null());
    }
}

// Turns the reply into a waiting result. All fields are tested before the first write, so an
// incomplete reply returns nothing and leaves the record as it was.
std::optional<PanelEquipWash::Washed> PanelEquipWash::applyWash(const Value& _re) {
    const utils::ReplyFields reply(_re, WASH);
    const Value* data = reply.list("data");
    // The data is a pair: the balance left of the currency paid with, and the object of proposed
    // attribute changes.
    if (!data || data->length() < 2) return std::nullopt;
    const Value& balance = (*data)[std::size_t{0}];
    const Value& status = (*data)[std::size_t{1}];
    if (!balance.isNumber() || !status.isObject()) return std::nullopt;
    // The item, number and currency are taken from the reply's params, not from the panel, because
    // the function is static and has no view of what the screen shows.
    const utils::ReplyFields params = reply.fields("params");
    const auto eqid = params.value("eqid");
    const auto num = params.int32("num");
    const auto ttype = params.string("ttype");
    if (!eqid || eqid->isNullish() || !num || !ttype) return std::nullopt;
    Washed washed{eqid->toString(), *ttype == "coin"};
    const Value& user = GlobalData::s_userData();
    const Value forge = Value::newObject({{"eqid", washed.eqid}, {"num", *num}, {"save_status", status}, {"ttype", *ttype}});
    Value halo = Value::null();
    if (const Value& record = user["my_equips"][washed.eqid]; record.isObject()) {
        // The halo the washes add; an item the record lacks gets none.
        module::equip::Equip item(washed.eqid, record);
        // wash runs on this local item to work out the new halo level and experience, which are
        // then handed to the record on their own.
        item.wash(*num, washed.coin);
        halo = Value::newObject({{"lv", item.haloLv}, {"exp", item.haloExp}});
    }
    // The last argument depends on the currency: for marks it is the new balance, for coins the
    // new count of coin washes. A count of 4 and ten washes give 14.
    global::EquipRecords::equipWash(forge, washed.eqid, halo, washed.coin,
                                     washed.coin ? Value(user["records"]["coin_wash_count"].toNumber() + *num) : balance);
    if (washed.coin) {
        // The record still holds the coins from before the wash, because equipWash was not given
        // the coin balance. The difference is what was spent: 500 held and 380 left make 120,
        // which payCoinVip then books.
        const auto spent = static_cast<int>(std::trunc(user["coin"].toNumber() - balance.toNumber()));
        GlobalFunction::payCoinVip(spent, false, 0);
    }
    return washed;
}

// Keeps the waiting result by replacing the item's record with the one in the reply. It needs both
// an object in the reply and a waiting result, which alone tells the item; otherwise nothing is
// written.
std::optional<std::string> PanelEquipWash::applyWashSave(const Value& _re) {
    const utils::ReplyFields reply(_re, WASH_SAVE);
    const Value* data = reply.object("data");
    const Value forge = pending();
    if (!data || forge.isNull() || forge["eqid"].isNullish()) return std::nullopt;
    const std::string eqid = forge["eqid"].toString();
    // The item's whole record, only by an object.
    global::EquipRecords::equipWashSave(eqid, *data);
    clearPending();
    // With the result cleared, setEquipUIs goes by this selection, so the panel stays on the item
    // just washed.
    GlobalData::s_tempEquipCurrSelected = eqid;
    return eqid;
}

std::optional<std::string> PanelEquipWash::applyWashCancel(const Value&) {
    // The reply's content is not needed: dropping a result only clears it, and the item's
    // attributes were never changed. Nothing is returned when no result waits.
    const Value forge = pending();
    if (forge.isNull()) return std::nullopt;
    const std::string eqid = forge["eqid"].isNullish() ? std::string() : forge["eqid"].toString();
    clearPending();
    // An empty id does not replace the selection, but it is still returned, so the panel redraws.
    if (!eqid.empty()) GlobalData::s_tempEquipCurrSelected = eqid;
    return eqid;
}

// Redraws after a wash. The price box is not rebuilt; just the balance line of the currency paid
// with gets a new amount.
void PanelEquipWash::re_equip_wash(const Washed& _washed) {
    if (mBox_price) {
        const char* line = _washed.coin ? COIN_LINE : MARK_LINE;
        if (auto* shown = dynamic_cast<element::ZAV_MutilTextFieldIcon*>(mBox_price->getChildByName(line).get()))
            shown->setTxt2(
                element::ZAV_MutilTextFieldIcon::amountOf(GlobalData::s_userData()[_washed.coin ? "coin" : "mark"]));
    }
    // First, because it sets the item and the option that the calls below read.
    if (mBox_equip) setEquipUIs(*mBox_equip, true);
    if (mBox_data) setTxt_lv_pote(*mBox_data, true);
    if (mBox_att) setAttUIs(*mBox_att, 0, true);
    checkBtns();
    // The wash has just added to the item's halo, so the bar has to move as well.
    setHaloExp();
    sound::SoundManager::getOnlyExample().playSound("skill1", -1);
    stage::GuideTools::doModuleGuide("6", 25);
    checkGuide();
    // The wash glows over the card.
    if (stage() && mCurrEquip) {
        const platform::geom::Rectangle b = mCurrEquip->getBounds(stage());
        stage::OverlayHooks::effect("E_4005", std::trunc(b.x + 51), std::trunc(b.y + 51), 1.2, -1, 1, 0);
    }
}

// Redraws after a result is kept. It is no longer waiting, so the cells show the new record, the
// change fields stay empty and checkBtns brings the wash button back.
void PanelEquipWash::re_equip_wash_save() {
    if (mBox_equip) setEquipUIs(*mBox_equip, true);
    if (mBox_data) setTxt_lv_pote(*mBox_data, true);
    if (mBox_att) setAttUIs(*mBox_att, 0, true);
    checkBtns();
    sound::SoundManager::getOnlyExample().playSound("E_9011", -1);
    checkGuide();
    // The kept result shines over the card.
    if (stage() && mCurrEquip) {
        const platform::geom::Rectangle b = mCurrEquip->getBounds(stage());
        stage::OverlayHooks::effect("strong_mc", std::trunc(b.x + 51), std::trunc(b.y + 41), 1.2, -1, 1, 0);
    }
}

// Redraws after a result is dropped: the proposed changes disappear and the cells show the same
// values as before the wash.
void PanelEquipWash::re_equip_wash_cancel() {
    if (mBox_equip) setEquipUIs(*mBox_equip, true);
    if (mBox_data) setTxt_lv_pote(*mBox_data, true);
    if (mBox_att) setAttUIs(*mBox_att, 0, true);
    checkBtns();
    sound::SoundManager::getOnlyExample().playSound("E_8002", -1);
    checkGuide();
}

void PanelEquipWash::setHaloExp() {
    if (!mCurrEquip || !mBox_exp) return;
    auto* bar = dynamic_cast<com::pelvan::display::ProgressBar*>(mBox_exp->getChildByName(BAR_NAME_PROGRESS).get());
    // Hidden until an item is found, so every early return below leaves no bar for a card without
    // one.
    mBox_exp->setVisible(false);
    if (!bar) return;
    const Value& data = mCurrEquip->data();
    if (data["id"].isNullish() || data["id"].toString().empty()) return;
    const Value record = userRecord(data["id"].toString());
    if (!record.isObject()) return;
    mBox_exp->setVisible(true);
    const module::equip::Equip item(data["id"].toString(), record);
    // A negative need stands for a halo with no further level, drawn as a full bar. Otherwise 30
    // of 120 gives a ratio of 0.25.
    const std::int32_t need = item.getHaloExpMax();
    bar->setRatio(need < 0 ? 1.0 : static_cast<double>(item.haloExp) / need);
}

// Can be called before the price box is built or when there is no item, and then has no line to
// change.
void PanelEquipWash::updataCoin(Event*) {
    if (_coinT) _coinT->setTxt2(GlobalData::s_userData()["coin"].toString());
}

// The order of the tests is the order of precedence: no item, then a waiting result, then no
// option chosen, and last the point for starting the wash. A waiting result comes before the
// option because nothing else can be done until it is settled.
std::pair<int, int> PanelEquipWash::guideArrow(bool _itemShown, bool _pending, bool _optionChosen) {
    if (!_itemShown) return {320, 450};
    if (_pending) return {463, 774};
    if (!_optionChosen) return {119, 588};
    return {325, 774};
}

// Called after every change of item, option or waiting result, since the arrow's place depends on
// all three.
void PanelEquipWash::checkGuide() {
    const std::string due = stage::GuideTools::checkGuideType(true);
    // The card must carry an id and the player must hold the record; a card without a record
    // counts as no item.
    const bool shown = mCurrEquip && !mCurrEquip->data()["id"].isNullish() && !mCurrEquip->data()["id"].toString().empty() &&
                       userRecord(mCurr_eid).isObject();
    const bool waiting = !pending().isNull();
    // This guide group is for an item ready to be washed. Its callback runs this method again, so
    // that the arrow is placed anew.
    if (shown && !waiting) global::RuleHooks::guideCheck("M6_1", subscriptions().guard([this] { checkGuide(); }));
    auto& hooks = global::RuleHooks::get();
    if (due == "6") {
        const auto [x, y] = guideArrow(shown, waiting, !mCurr_selectPrice.isNullish());
        // Both hooks are optional. The arrow is set while tutorial "6" is due; at any other time
        // an animation left over is cleared.
        if (hooks.addArrowhead) hooks.addArrowhead(x, y, 50);
    } else if (hooks.clearAnimation) {
        hooks.clearAnimation(true);
    }
}

void PanelEquipWash::onTOUCH_att(TouchEvent* _event) {
    // Reacts when the finger is lifted, not when it goes down, and stays quiet while another popup
    // is open.
    if (!mBox_att || !_event || !_event->getTouch(mBox_att.get(), TouchPhase::ENDED)) return;
    if (const auto game = GlobalData::s_mGameClassObject; game && game->isPopUp_Open()) return;
    Value lines = Value::newArray();
    const int ids[6] = {90109, 90110, 90111, 90112, 90522, 90523};
    // A blank line goes between the texts but not before the first, so six texts make eleven
    // lines.
    for (int i = 0; i < 6; ++i) {
        if (i > 0) lines.push("");
        lines.push(utils::Tools::formatLineX(global::text(ids[i]), GlobalTextStyle::COLOR_W_W_Y_G, 20, 20, false, "left"));
    }
    GlobalFunction::popAlert("", utils::Tools::formatHtmlTextBr(lines, "center"), std::nullopt, true, nullptr);
}

void PanelEquipWash::onTouchEvent_bar(TouchEvent* _event) {
    if (!mBox_exp || !_event || !_event->getTouch(mBox_exp.get(), TouchPhase::ENDED) || !mCurrEquip) return;
    const Value& data = mCurrEquip->data();
    if (data["id"].isNullish() || data["id"].toString().empty()) return;
    const std::string id = data["id"].toString();
    const Value record = userRecord(id);
    // Without a record the percentage is worked out from the card's own entry.
    GlobalFunction::popAlert("", global::text(90108, haloPercent(id, record.isObject() ? record : data)), std::nullopt,
                             true, nullptr);
}

void PanelEquipWash::onTRIGGERED_closePanel(Event*) { shape::closeFunPopup(*this); }

void PanelEquipWash::onREMOVED_FROM_STAGE(Event* _event) {
    // The card is cleared while it still has its children; emptying mBox_equip below takes it away
    // with the rest.
    if (mCurrEquip) mCurrEquip->clear();
    if (mBox_price) empty(*mBox_price);
    if (mBox_exp) empty(*mBox_exp);
    if (mBox_att) empty(*mBox_att);
    if (mBox_equip) empty(*mBox_equip);
    // The cells, the changes and the option buttons were children of the boxes just emptied, so
    // only the pointers are left to drop.
    for (auto& cell : mCell) cell.reset();
    for (auto& cell : mChange) cell.reset();
    mArr_price.clear();
    mArr_priceData = Value::null();
    removeAndDispose(mBox_equip, mCurrEquip, mBox_exp, mBox_att, mBox_price, mBtn_wash, mBtn_back, mBtn_save, _spRule);
    // mBox_data and _coinT lay inside mBox_equip and mBox_price and went with them; they are
    // forgotten here instead of being disposed of a second time.
    forget(mGlow, mBox_data, _coinT);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    mCurr_selectPrice = Value::null();
    mCurr_eid.clear();
}

}  // namespace com::pelvan::game::ui::screen
