// The destiny team screen: the instance side of PanelCenterDNTeam (the destiny engine's statics
// are in PanelCenterDNTeam.destiny.cpp).
#include <array>
#include <cmath>
#include <tuple>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemDNavatar.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::screen {

using global::GlobalData;
using global::GlobalFunction;
using platform::ToInt32;
using platform::Value;

namespace {

// The same name creates the background and drops its texture at tear-down, so the two must stay
// equal.
constexpr const char* kBackground = "png_team_append_bg";
// Event on the global dispatcher that makes an open screen rebuild its tiles and numbers.
constexpr const char* kUpdate = "update_dn_team_ui";
// Unlocked slots after which the screen offers no further slot.
constexpr int kShownSlots = 13;


// A number or text of data as it prints; anything else "0".
std::string figure(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return platform::NumberToString(v.asDouble());
    return "0";
}

// Read afresh on each call, so the text follows the player's current amount; a missing entry shows
// as "0".
std::string stoneText() { return figure(GlobalData::s_userData()["attrs"]["dn_stone"]); }

}  // namespace

PanelCenterDNTeam::PanelCenterDNTeam(const Value& _data, bool speak) {
    // The slot positions are loaded before any tile can be built, since check_myDN looks them up.
    setConstXY();
    _speakDN = speak;
    // With null data the mOther_ fields keep their defaults; a record given here supplies the
    // team, heroes and slots of someone else's view.
    if (!_data.isNullish()) {
        mData_other = _data;
        mOther_team = _data["team"];
        mOther_avatars = _data["avatars"];
        mOther_dn = _data["dn"];
    }
}

PanelCenterDNTeam::~PanelCenterDNTeam() = default;

void PanelCenterDNTeam::setConstXY() {
    // DN_XY is static and so shared by all instances; it is emptied first so that no position from
    // an earlier load survives.
    DN_XY.clear();
    const auto& config = manager::ConfigManager::getInstance();
    for (int n = 1;; ++n) {
        const std::string name = "dn_" + std::to_string(n);
        // Names are read from dn_1 upwards until the first gap: with dn_1, dn_2 and dn_4 in the
        // configuration, only 1 and 2 are loaded. The map keys drop the prefix to match the slot
        // keys that check_myDN looks up.
        if (!config.uiPos().has(name)) break;
        const Value entry = config.getUIPos(name);
        DN_XY[std::to_string(n)] = {entry[manager::ConfigManager::POSX].toNumber(),
                                    entry[manager::ConfigManager::POSY].toNumber()};
    }
}

// ---- Build ----

void PanelCenterDNTeam::initializeHandler(engine::events::Event* _event) {
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, kUpdate,
                               engine::events::listen(this, &PanelCenterDNTeam::onUPDATE_DN_TEAM_UI));
    mImgBg = GlobalFunction::createImage(kBackground, true);
    // Centres the picture in the height left after 121 units, then lowers it by 20: a centre of
    // 850 and a picture of 600 give 64 + 20 = 84.
    mImgBg->setY(ToInt32((GlobalData::s_center_height_curr - 121 - mImgBg->height()) * 0.5) + 20);
    // Keeps the background's first y. setTxtUI later moves the picture, while the tile box and the
    // stone line stay tied to this value.
    mH_ruler = mImgBg->y();
    addChild(mImgBg);
    mBox = std::make_shared<engine::display::Sprite>();
    mBox->setY(mH_ruler);
    addChild(mBox);
    PanelBase::initializeHandler(_event);  // builds once
    // Needs both mImgBg and mBox: the texts are placed from the first, and check_myDN fills the
    // second.
    setTxtUI();
    // The animation is cleared only for a speaking screen whose hook check answers -1, and only if
    // a handler for it has been set.
    if (_speakDN && PveHubHooks::check("M13_1") == -1)
        if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
}

void PanelCenterDNTeam::setTxtUI() {
    mStr_HpMax = global::text(25028);
    mStr_Damage = global::text(25029);
    mStr_DePh = global::text(25030);
    mStr_DeMa = global::text(25031);
    mStr_dnStone = global::text(25033);
    const bool own = isOwn();
    const double width = GlobalData::s_mStageWidth;
    const double bgY = mImgBg->y(), bgH = mImgBg->height();
    double x = 55, y = ToInt32(bgY + bgH - (own ? 155 : 105));
    // The other layout moves the 140-wide lines to the middle, shifted by 20: x is 270 on a stage
    // of 640. They also start higher, at 454 or 509 with the same background.
    if (com::pelvan::global::MainConfig::s_idCenter_DN) {
        x = ToInt32((width - 140) * 0.5) + 20;
        y = ToInt32(bgY + bgH - (own ? 230 : 175));
    }
    // Each field is paired with its label by pointer, so the loop can fill the members themselves.
    // The fields hold the bare label until updateTxt adds the total.
    std::array<std::pair<std::shared_ptr<engine::text::TextField>*, const std::string*>, 4> lines{{
        {&mTxt_HpMax, &mStr_HpMax}, {&mTxt_Damage, &mStr_Damage}, {&mTxt_DePh, &mStr_DePh}, {&mTxt_DeMa, &mStr_DeMa}}};
    for (auto& [field, label] : lines) {
        *field = global::GlobalTextStyle::getTextField(*label, 16, 0x171717, "left", 140, 35);
        (*field)->setX(x);
        (*field)->setY(y);
        addChild(*field);
        y += 25;
    }
    // On another player's screen the list button and the stone line stay null, so code that
    // touches them later has to test for that.
    if (own) {
        mBtn_list = GlobalFunction::createButton_5(global::text(25041), "UI_btn_enterGame_0_0000", true, false, 25);
        mBtn_list->setX(ToInt32((width - mBtn_list->width()) * 0.5));
        mBtn_list->setY(ToInt32(bgY + bgH - 70 - mBtn_list->height()));
        mBtn_list->addEventListener(engine::events::Event::TRIGGERED,
                                    engine::events::listen(this, &PanelCenterDNTeam::onTRIGGERED_list));
        addChild(mBtn_list);
        _txt_coin = std::make_shared<element::ZAV_MutilTextFieldIcon>(mStr_dnStone, stoneText(), "UI_dn_icon_stone_0000",
                                                                      0x990000, 0x990000, 19);
        _txt_coin->setX(27);
        _txt_coin->setY(mH_ruler + 63);
        addChild(_txt_coin);
    }
    // Trims 10 units off the top and bottom, 84 and 600 becoming 94 and 580. This comes after the
    // lines and the button were placed from bgY and bgH; the help text below is placed from the
    // trimmed picture.
    mImgBg->setY(mImgBg->y() + 10);
    mImgBg->setHeight(mImgBg->height() - 20);
    mTxt_help = global::GlobalTextStyle::getTextField(global::text(25052), 25, 0x990000, "center", 100, 35);
    mTxt_help->setTouchable(true);
    mTxt_help->setUnderline(true);
    mTxt_help->setX(mImgBg->x() + mImgBg->width() - 130);
    mTxt_help->setY(mImgBg->y() + 50);
    mTxt_help->addEventListener(engine::events::TouchEvent::TOUCH,
                                engine::events::listen(this, &PanelCenterDNTeam::onTOUCH_help));
    addChild(mTxt_help);
    check_myDN();
    // Besides writing the texts, this stores the totals that the first update event will be
    // compared with.
    updateTxt();
}

// ---- Slot tiles ----

void PanelCenterDNTeam::check_myDN() {
    if (!mBox) return;
    // The tiles are rebuilt from nothing each time, so the old ones must go first or the new ones
    // would be stacked over them.
    utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    const bool own = isOwn();
    const Value& dn = own ? GlobalData::s_userData()["attrs"]["dn"] : mOther_dn;
    const Value& config = GlobalData::s_mConfig_simple["dn"];
    mDN_data = Value::newObject();
    auto position = [](const std::string& slot) {
        const auto at = DN_XY.find(slot);
        // A slot without a loaded position is still shown, at 0, 0 of the box.
        return at == DN_XY.end() ? std::pair<double, double>{0, 0} : at->second;
    };
    auto add = [this, &position](const std::string& slot, Value tile) {
        const auto [x, y] = position(slot);
        tile.set("x", x);
        tile.set("y", y);
        auto item = std::make_shared<element::ItemDNavatar>(this);
        item->setData(tile);
        mBox->addChild(item);
    };
    // Record for a slot that is not open: lock 1, level 0 and null hero ids, so the tile reads the
    // same keys as for an open slot.
    auto locked = [&config, own](const std::string& slot) {
        return Value::newObject({{"indexID_s", slot}, {"data_base", config[slot]}, {"lock", 1}, {"dnlv", 0},
                                 {"aid", Value::null()}, {"id", Value::null()}, {"dn_self", own}});
    };
    // A team without any open slot shows slot 1 alone, as locked.
    if (!dn.isObject() || dn.object()->members().empty()) {
        add("1", locked("1"));
        return;
    }
    int count = kShownSlots;
    if (config.isObject()) {
        const Value& avatars = own ? GlobalData::s_userData()["avatars"] : mOther_avatars;
        for (const auto& [key, row] : config.object()->members()) {
            const std::string slot(key.view());
            if (dn.has(slot)) {
                const Value& entry = dn[slot];
                const Value& hero = entry[1];
                // Element 0 of an entry is the slot's level and element 1 its hero. A null hero
                // means the slot is open but empty; the tile then carries null ids and gets no
                // "give" value.
                const bool occupied = !hero.isNullish();
                // The tile's record: a copy of the hero's record, so the screen's keys stay out of it.
                Value tile = occupied && avatars[hero.toString()].isObject() ? viewEntry(avatars[hero.toString()])
                                                                             : Value::newObject();
                tile.set("indexID_s", slot);
                tile.set("data_base", row);
                tile.set("lock", 0);
                tile.set("dnlv", entry[0].toNumber());
                tile.set("aid", occupied ? hero : Value::null());
                tile.set("id", occupied ? hero : Value::null());
                tile.set("dn_self", own);
                if (occupied) tile.set("give", getBettrGiveOther(hero.toString()));
                add(slot, tile);
                --count;
            } else if (own && dn.has(row[1].toString())) {
                // On the player's own screen a closed slot appears once the slot named in its
                // row's element 1 is open. With only slot 1 open, a row naming 1 is shown as
                // locked, while a row naming 2 stays hidden.
                add(slot, locked(slot));
            }
        }
    }
    if (count == 0) add("2", locked("2"));
}

Value PanelCenterDNTeam::getBettrGiveOther(const std::string& _aid) {
    // A temporary hero is built just to work out this value; the result is taken before clearData
    // empties the hero.
    auto hero = std::make_shared<module::avatar::Avatar>(_aid);
    const Value give = hero->getFeedGive();
    hero->clearData();
    return give;
}

// ---- Numbers ----

Value PanelCenterDNTeam::dnTotals() const {
    // Null asks for the totals of the player's own team; otherwise the other player's slots are
    // passed in.
    return panel::PanelDetailDN::getDNAttrsAllValue(isOwn() ? Value::null() : mOther_dn);
}

void PanelCenterDNTeam::updateTxt() {
    // Overwrites the totals of the last refresh, so whoever needs the old figures must copy them
    // before calling this.
    mDnDataPrev = dnTotals();
    const std::array<std::tuple<std::shared_ptr<engine::text::TextField>*, const std::string*, const char*>, 4> lines{{
        {&mTxt_HpMax, &mStr_HpMax, "hp"}, {&mTxt_Damage, &mStr_Damage, "ap"},
        {&mTxt_DePh, &mStr_DePh, "de_ph"}, {&mTxt_DeMa, &mStr_DeMa, "de_ma"}}};
    for (const auto& [field, label, key] : lines)
        if (*field) (*field)->setText(*label + " +" + figure(mDnDataPrev[key]));
    if (_txt_coin) _txt_coin->setTxt2(stoneText());
}

void PanelCenterDNTeam::onUPDATE_DN_TEAM_UI(engine::events::Event*) {
    static constexpr std::array<const char*, 4> kStats{"hp", "ap", "de_ph", "de_ma"};
    // Changes are announced only on the player's own screen and only once earlier totals exist.
    const bool compare = isOwn() && mDnDataPrev.isObject();
    std::array<double, 4> old{};
    // The old figures are copied before updateTxt below replaces mDnDataPrev; after that call
    // every difference would be 0.
    if (compare)
        for (std::size_t i = 0; i < kStats.size(); ++i) old[i] = mDnDataPrev[kStats[i]].toNumber();
    check_myDN();
    updateTxt();
    if (!compare) return;
    const std::array<const std::string*, 4> labels{&mStr_HpMax, &mStr_Damage, &mStr_DePh, &mStr_DeMa};
    int shown = 0;
    for (std::size_t i = 0; i < kStats.size(); ++i) {
        const double d = mDnDataPrev[kStats[i]].toNumber() - old[i];
        // Unchanged values are passed over, and so is a NaN, which a total missing before or after
        // would give.
        if (d == 0 || !std::isfinite(d)) continue;
        // A rise from 120 to 150 reads "[ +30]" after its label, a fall back to 120 reads "{
        // -30}". The minus is written by hand, so the number is negated first.
        const std::string text = *labels[i] + (d > 0 ? "[ +" + platform::NumberToString(d) + "]"
                                                     : "{ -" + platform::NumberToString(-d) + "}");
        // Place and delay step with the lines really shown, not with the index, so a skipped value
        // leaves no gap: the first gets 0.45 and 0, the second 0.5 and 0.2.
        stage::OverlayHooks::words(text, 2, 0.45 + 0.05 * shown, 0.2 * shown);
        ++shown;
    }
}

// ---- Handlers ----

void PanelCenterDNTeam::onTOUCH_help(engine::events::TouchEvent* _event) {
    // Reacts only when a touch ends on the label, so its start and its moves do not open the help
    // as well.
    if (_event && mTxt_help && _event->getTouch(mTxt_help.get(), engine::events::TouchPhase::ENDED))
        GlobalFunction::popPanelHelp(com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_DN);
}

void PanelCenterDNTeam::onTRIGGERED_list(engine::events::Event*) {
    GlobalFunction::showPanel_Center("center_PanelDestinyList", false, true, Value::null(), false);
}

// ---- Tear-down ----

void PanelCenterDNTeam::onREMOVED_FROM_STAGE(engine::events::Event*) {
    // The bus listener is a subscription: it ends as the screen leaves the stage.
    if (mBox) utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    // mBox goes only after its tiles were cleared through it, and the background goes before its
    // texture is deleted on the next line, so no image on the screen still draws from it.
    removeAndDispose(mBox, mTxt_help, mTxt_HpMax, mTxt_Damage, mTxt_DePh, mTxt_DeMa, mBtn_list, _txt_coin, mImgBg);
    GlobalFunction::delTextureByBD(kBackground);
}

}  // namespace com::pelvan::game::ui::screen
