/*
 * Turns the player's hero table into sorted view rows, shows them in the inherited list and keeps
 * the count line and the bar's two buttons in step with the selection. The selection is read from
 * GlobalData whenever it is needed; the picker holds just a count of it. update() is the full
 * rebuild of rows, list and line, while a mark changed on a row reaches only formatTxtInfo. The
 * confirm, close and back actions all end in gotoExpedition, and leaving the stage tells the
 * expedition panel as well.
 */
#include "com/pelvan/game/ui/panel/PanelActivityExpeditionSelect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AdventureRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemActivityOfferingRows.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelActivityExpedition.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/screen/SellBar.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

// One look shared by the making of the buttons, the making of the info line and the writing of its
// texts, so the three always work from the same numbers.
const screen::SellBarLook& barLook() {
    static const screen::SellBarLook bar{125, 45, "UI_btn_enterGame_0_0000", 20, 33, 80, -23,
                                         &GlobalTextStyle::COLOR_0x4B2C1B};
    return bar;
}

// Taking the character as unsigned char matters: std::tolower is undefined for the negative values
// a plain char can hold, which a byte above 127 may give.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

PanelActivityExpeditionSelect::PanelActivityExpeditionSelect() = default;
PanelActivityExpeditionSelect::~PanelActivityExpeditionSelect() = default;

Value PanelActivityExpeditionSelect::expeditionEntries() {
    std::vector<Value> rows;
    const Value& heroes = GlobalData::s_userData()["avatars"];
    if (heroes.isObject())
        for (const auto& [name, record] : heroes.object()->members()) {
            const std::string key = name.str();
            // Tested by id alone, before an Avatar is built, so heroes that are not listed cost no
            // hero object.
            if (!global::AdventureRules::expeditionHero(key)) continue;
            module::avatar::Avatar hero(key);
            Value entry = screen::viewEntry(record);
            entry.set("id", key);
            // A snapshot taken while the rows are built: emptying the selection later does not
            // change rows that already exist, so the list has to be built again.
            entry.set("status", element::ItemActivityExpeditionSelect::isChosen(key) ? -1 : 0);
            entry.set("star", hero.getStar());
            entry.set("lv", hero.lv);
            entry.set("sort_1", GlobalFunction::checkIsTeamMember(key) ? 1 : 0);
            entry.set("sort_2", GlobalFunction::checkLock(key) ? 1 : 0);
            // The hero exists only to work out star and level, so both are copied into the entry
            // before it is released and cleared here.
            element::HeroCardHooks::release(hero);
            hero.clearData();
            rows.push_back(std::move(entry));
        }
    // The id decides last: ordered by it first, the stable numeric sort keeps that order in ties.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Value& a, const Value& b) { return lower(a["id"].toString()) < lower(b["id"].toString()); });
    Value entries = Value::newArray();
    for (auto& row : rows) entries.push(std::move(row));
    // Keys are compared in this order, smaller first. A hero outside the team with five stars
    // (sort_1 0) comes before a team member with four (sort_1 1), since stars count only when both
    // sort keys are equal.
    return shape::sortEntries(entries, {{"sort_1", shape::Up}, {"sort_2", shape::Up}, {"star", shape::Up}, {"lv", shape::Up}});
}

void PanelActivityExpeditionSelect::initializeHandler(Event*) {
    // The base initializer is not called here, so this method takes the listener off itself;
    // otherwise being added to the stage again would lay a second set of widgets.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // Comes first because the bar and the list are placed from the background this sets up;
    // without one they fall back to y 0 and height 730.
    setPopPanelBg(global::text(20466), 730, 640, true);
    mImg9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", 580, 110, platform::geom::Rectangle(110, 60, 30, 15));
    mImg9x9_bg->setX(std::trunc((GlobalData::s_mStageWidth - mImg9x9_bg->width()) * 0.5));
    const double baseY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double baseH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    // Keeps 25 px below the bar. With the fallback size its top lies at 0 + 730 - 110 - 25 = 595.
    mImg9x9_bg->setY(baseY + baseH - mImg9x9_bg->height() - 25);
    addChild(mImg9x9_bg);
    // Fills mBtn_clear and mBtn_sell, so it must run before their texts and the final x are set.
    screen::SellBar::addButtons(*this, barLook(), mImg9x9_bg->x(), mImg9x9_bg->y(), mImg9x9_bg->width(),
                                listen(this, &PanelActivityExpeditionSelect::onTRIGGERED_btns), mBtn_clear, mBtn_sell);
    mBtn_clear->setText(global::text(20071));
    mBtn_sell->setText(global::text(20021));
    mBtn_sell->setX(mImg9x9_bg->x() + mImg9x9_bg->width() - mBtn_sell->width() - 25);
    subscriptions().listen(GlobalData::s_mEventDispatcher, element::ItemActivityExpeditionSelect::UPDATE_EXPEDITION_DATA,
                           listen(this, &PanelActivityExpeditionSelect::onUPDATE_AVATAR_DATA));
    // Last, because the list height needs the bar and formatTxtInfo switches the buttons.
    update();
}

// addList does nothing while mList is null, so setList has to come before it.
void PanelActivityExpeditionSelect::update() {
    setList();
    addList();
    formatTxtInfo();
}

void PanelActivityExpeditionSelect::addList() {
    if (!mList) return;
    const double baseY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double baseH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    mList->setY(84);
    // The list ends exactly where the bar begins: with the fallback size it is 0 + 730 - 110 - 109
    // = 511 high and runs from 84 to 595. The 109 is the 84 above plus the 25 below the bar, so
    // change them together.
    mList->setHeight(baseY + baseH - (mImg9x9_bg ? mImg9x9_bg->height() : 110) - 109);
    setListTimer(mList, expeditionEntries(), element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

// Runs after a rebuild and after a change of a mark. A selection that is not an array counts as
// none chosen, which disables both buttons.
void PanelActivityExpeditionSelect::formatTxtInfo() {
    const Value& chosen = GlobalData::s_tempExpeditionArr;
    mNum_select = chosen.isArray() ? static_cast<std::int32_t>(chosen.length()) : 0;
    // A side effect beyond the picker: the game-wide hero count is refreshed from the hero table
    // here too.
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(GlobalData::s_userData()["avatars"]));
    setTxtInfo(Value(global::text(20086, mNum_select, element::ItemActivityExpeditionSelect::LIMIT)), Value(""), Value(""));
    const bool any = mNum_select > 0;
    if (mBtn_sell) mBtn_sell->setEnabled(any);
    if (mBtn_clear) mBtn_clear->setEnabled(any);
}

void PanelActivityExpeditionSelect::setTxtInfo(const Value& _a, const Value& _b, const Value& _c) {
    // Must come before the texts are written, as setTxtInfoCo writes into mTxt_info.
    screen::SellBar::makeInfo(*this, barLook(), mBtn_clear.get(), mTxt_info);
    setTxtInfoCo(_a, _b, _c);
}

void PanelActivityExpeditionSelect::setTxtInfoCo(const Value& _a, const Value& _b, const Value& _c) {
    // The first two texts change places on the way: the count, passed by formatTxtInfo as _a,
    // arrives as the second of the three lines.
    screen::SellBar::setInfoLines(mTxt_info.get(), barLook(), _b, _a, _c);
}

// The row list is left standing, so marking a hero neither rebuilds nor reorders it.
void PanelActivityExpeditionSelect::onUPDATE_AVATAR_DATA(Event*) { formatTxtInfo(); }

void PanelActivityExpeditionSelect::onTRIGGERED_btns(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    // The bar's buttons say "triggered" while disabled too.
    if (button && button->enabled()) pressButton(button->name());
}

void PanelActivityExpeditionSelect::pressButton(const std::string& _name) {
    if (_name == BTN_NAME_CLEAR) {
        GlobalFunction::clearExpeditionItems();
        // A full update rather than formatTxtInfo alone, because the rows still carry the status
        // they were built with.
        update();
    } else if (_name == BTN_NAME_SELL) {
        gotoExpedition();
    }
}

// Closing and going back do the same as confirming: no earlier selection is kept that a cancel
// could restore.
void PanelActivityExpeditionSelect::onTRIGGERED_closePanel(Event*) { gotoExpedition(); }
void PanelActivityExpeditionSelect::onBTN_NAME_BACK() { gotoExpedition(); }
void PanelActivityExpeditionSelect::gotoStartBetter() { gotoExpedition(); }

// Only global state is touched after the close, so nothing here relies on the panel still being in
// place. The removal handler sends the same event, so its listener must bear being run more than
// once for one closing.
void PanelActivityExpeditionSelect::gotoExpedition() {
    onCLOSE_PANEL_SELF(nullptr);
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(PanelActivityExpedition::UPDATE_UI);
}

void PanelActivityExpeditionSelect::onREMOVED_FROM_STAGE(Event* _event) {
    const Value& chosen = GlobalData::s_tempExpeditionArr;
    // Only an empty array is cleared again; a selection with heroes must survive, since the
    // expedition panel builds its slots from it.
    if (chosen.isArray() && chosen.length() == 0) GlobalFunction::clearExpeditionItems();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(PanelActivityExpedition::UPDATE_UI);
    PanelBetterSelect::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
