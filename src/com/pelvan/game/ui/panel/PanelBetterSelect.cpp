/*
 * Lets the player choose which heroes to use up for a target hero, then hands the choice over to
 * the start dialog. The choice lives in shared state (GlobalData's temporary records and
 * LimitedSelection), so it outlasts this panel and is read again by the list, the info lines and
 * the closing step. A tab change or the clear button rebuilds the list, while the selection's
 * event refreshes the info lines. Closing, going back and confirming take the same path, which may
 * first ask for confirmation with a preview of the stat points gained and lost.
 */
#include "com/pelvan/game/ui/panel/PanelBetterSelect.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelBetterStart.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/screen/SellBar.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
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
using utils::Tools;

namespace {

// A hero built just to read its numbers, cleaned up when it goes out of scope. Copying is deleted
// so that the release and clearData run once per hero. Used as a temporary, as in
// Reading(id)->getPithNum(), it lives until the end of that full expression, so take plain values
// from it, not references.
struct Reading {
    std::shared_ptr<module::avatar::Avatar> hero;
    explicit Reading(const std::string& id) : hero(std::make_shared<module::avatar::Avatar>(id)) {}
    Reading(const Reading&) = delete;
    ~Reading() {
        element::HeroCardHooks::release(*hero);
        hero->clearData();
    }
    module::avatar::Avatar* operator->() const { return hero.get(); }
};

// The kind of a hero id: the second "_" field of its template id.
std::string kindOf(const std::string& id) {
    // "a_b_c|7" gives "b" and "a_b" also gives "b"; an id without an underscore gives an empty
    // kind. With no "|" the whole id serves as the template id.
    const std::string tpl = id.substr(0, id.find('|'));
    const std::size_t a = tpl.find('_');
    if (a == std::string::npos) return "";
    const std::size_t b = tpl.find('_', a + 1);
    return tpl.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

// The food selection's bar (a name of its own: the sell screen's look() would hide it).
const screen::SellBarLook& foodBarLook() {
    static const screen::SellBarLook bar{125, 45, "UI_btn_enterGame_0_0000", 20, 25, 15, -18,
                                         &GlobalTextStyle::COLOR_0x4B2C1B};
    return bar;
}

// Empty when no target is set; addList then skips the automatic choice.
std::string targetId() {
    const Value& rec = GlobalData::s_tempAvatarBetter;
    return rec.isObject() && !rec["id"].isNullish() ? rec["id"].toString() : std::string();
}

}  // namespace

PanelBetterSelect::PanelBetterSelect() = default;
PanelBetterSelect::~PanelBetterSelect() = default;

// ---- Rules ----

std::vector<int> PanelBetterSelect::tabKinds() {
    // A tab's position is not its kind: without the building, position 3 stands for kind 4. Go
    // through this list to turn one into the other.
    if (com::pelvan::global::MainConfig::s_isHasBuilding) return {0, 1, 2, 3, 4};
    return {0, 1, 2, 4};
}

// Works out what the food would do without changing any record. A first pass over the ids adds up
// their points and the rise of the target's limit; the room under the raised limit is then shared
// among the four stats. What fits is reported as gained, the rest as left.
PanelBetterSelect::PithPreview PanelBetterSelect::pithPreview(const Value& _ids, const std::string& _targetId) {
    PithPreview out;
    const Value& culture = GlobalData::s_mConfig_simple["culture"];
    const Value& adds = culture["pith_limit_add"];
    const double maxPith = culture["max_pith"].toNumber();
    const double base = culture["max_pith_base"].toNumber();
    const Value& record = GlobalData::s_userData()["avatars"][_targetId];
    const double pithMax = record.isObject() ? record["pith_max"].toNumber() : 0;
    const bool raised = !std::isnan(pithMax) && pithMax != 0;
    // The rise never lowers the limit, even for a target raised beyond the cap already.
    const double cap = std::max(0.0, raised ? maxPith - base - pithMax : maxPith - base);
    const std::string targetKind = kindOf(_targetId);
    std::int32_t bestStar = -1;
    double rise = 0;
    for (std::size_t i = 0; _ids.isArray() && i < _ids.length(); ++i) {
        const std::string id = _ids[i].toString();
        Reading food(id);
        const std::int32_t star = food->getStar();
        // Food raises the limit only if it is of the target's kind and has more than one star. The
        // cap is applied after each addition, so the order of the ids does not matter for ordinary
        // positive entries.
        if (kindOf(id) == targetKind && star > 1) {
            rise += adds.isArray() ? adds[static_cast<std::size_t>(star)].toNumber() : 0;
            rise = std::min(rise, cap);
        }
        // The first hero is always taken, then only one with strictly more stars, so a tie keeps
        // the earlier one. Its template supplies the picture for the confirmation.
        if (out.best < 0 || star > bestStar) {
            out.best = static_cast<std::int32_t>(i);
            bestStar = star;
            const auto tpl = food->avatarData();
            out.bestTemplate = tpl ? tpl->id : id.substr(0, id.find('|'));
        }
        out.food[0] += food->hpP;
        out.food[1] += food->apP;
        out.food[2] += food->dePhP;
        out.food[3] += food->deMaP;
    }
    // A NaN from the table would survive std::min, so it is turned into 0 before the integer cast.
    out.limitRise = static_cast<std::int32_t>(std::isnan(rise) ? 0 : rise);
    out.left = out.food;
    double limit = raised ? base + pithMax : base;
    // Written as a negated comparison so that a NaN limit also falls back to max_pith.
    if (!(limit < maxPith)) limit = maxPith;
    const double current = Reading(_targetId)->getPithNum();
    // A target already above its limit skips the sharing, so the food's points count as left in
    // full.
    if (current <= limit) {
        double free = (limit - current) + out.limitRise;
        // The share is fixed before the loop. With room 10 and food 6, 1, 0, 8 it is 3: this pass
        // takes 3, 1, 0, 3 and leaves 3, 0, 0, 5 with room 3.
        const double share = std::ceil(free / 4);
        for (auto& left : out.left) {
            if (!(free > 0)) continue;
            if (left > share) {
                left -= static_cast<std::int32_t>(share);
                free -= share;
            } else {
                free -= left;
                left = 0;
            }
        }
        // Room that small stats could not use goes to the stats in order, in whole points. In the
        // example the first stat takes the remaining 3, so the gains are 6, 1, 0, 3.
        for (auto& left : out.left) {
            if (!(free >= 1)) break;
            if (free < left) {
                left -= static_cast<std::int32_t>(free);
                free = 0;
                break;
            }
            free -= left;
            left = 0;
        }
    }
    for (std::size_t s = 0; s < 4; ++s) out.gained[s] = out.food[s] - out.left[s];
    return out;
}

// Points are shown times ten, so a gain of 3 reads as 30. The stat texts follow the order in which
// pithPreview fills its arrays. The result is empty when nothing is gained, raised or left, and
// can be appended to a message as it is.
std::string PanelBetterSelect::pithText(const PithPreview& _p) {
    std::string text;
    if (std::any_of(_p.gained.begin(), _p.gained.end(), [](std::int32_t g) { return g > 0; })) text += global::text(90661);
    static const int stats[] = {90662, 90663, 90664, 90665};
    for (std::size_t s = 0; s < 4; ++s)
        if (_p.gained[s] >= 1) text += global::text(stats[s], _p.gained[s] * 10);
    if (_p.limitRise > 0) text += global::text(90676, _p.limitRise * 10);
    if (std::any_of(_p.left.begin(), _p.left.end(), [](std::int32_t l) { return l > 0; }))
        text += "{" + global::text(90666) + "}";
    return text;
}

// ---- Building ----

void PanelBetterSelect::initializeHandler(Event*) {
    // Removed first, so that another arrival on the stage does not build the panel again through
    // this listener.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(20083), static_cast<double>(GlobalData::s_center_height_curr) - 121, 640, true);
    mImg9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", 600, 110, platform::geom::Rectangle(110, 60, 30, 15));
    mImg9x9_bg->setX(std::trunc((GlobalData::s_mStageWidth - mImg9x9_bg->width()) / 2));
    // Without a background the fallback height matches the one passed to setPopPanelBg above,
    // which keeps the button bar 20 above the same bottom edge.
    const double baseY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double baseH = mImg9_baseBg ? mImg9_baseBg->height() : GlobalData::s_center_height_curr - 121.0;
    mImg9x9_bg->setY(baseY + baseH - mImg9x9_bg->height() - 20);
    addChild(mImg9x9_bg);
    screen::SellBar::addButtons(*this, foodBarLook(), mImg9x9_bg->x(), mImg9x9_bg->y(), mImg9x9_bg->width(),
                                listen(this, &PanelBetterSelect::onTRIGGERED_btns), mBtn_clear, mBtn_sell);
    mBtn_sell->setText(global::text(20021));
    // Right-aligned 25 inside the bar; the width is read after the label has been set.
    mBtn_sell->setX(mImg9x9_bg->x() + mImg9x9_bg->width() - mBtn_sell->width() - 25);
    // Registered through the subscriptions because the dispatcher is global; onREMOVED_FROM_STAGE
    // clears them.
    subscriptions().listen(GlobalData::s_mEventDispatcher, shape::LimitedSelection::HERO_FOOD_EVENT,
                           listen(this, &PanelBetterSelect::onUPDATE_AVATAR_DATA));

    const std::vector<int> kinds = tabKinds();
    // Indexed by kind, not by tab position, so leaving out kind 3 does not shift the last label.
    static const int labels[] = {20236, 20165, 20255, 20256, 20257};
    Value tabs = Value::newArray();
    for (const int kind : kinds) tabs.push(Value::newObject({{"label", global::text(labels[kind])}}));
    // The remembered index may not fit the present row of tabs; it then goes back to the first.
    if (s_tabBarSelectedIndex < 0 || s_tabBarSelectedIndex >= static_cast<std::int32_t>(kinds.size()))
        s_tabBarSelectedIndex = 0;
    mTabs = std::make_unique<shape::TabController>(*this, s_tabBarSelectedIndex, [] {});
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        shape::TabController::Tab tab;
        // The tabs share one build step; addList works out from the shown index which heroes
        // belong in the list.
        tab.build = [this](shape::TabToken) {
            if (mList) mList->stopScrolling();
            update();
        };
        mTabs->add(std::move(tab));
    }
    setSmallTabBar(tabs, mTabs->changeHandler(), mTabs->creationHandler(), 115, 55, 20);
    if (mTabBar) {
        mTabBar->setX(28);
        mTabBar->setY(90);
    }
    // Started last, once the tabs have been added and the tab bar is in place.
    mTabs->start();
}

void PanelBetterSelect::tabBar_changeHandler(Event*) {
    if (mTabs) mTabs->changed();
}

void PanelBetterSelect::onREMOVED_FROM_STAGE(Event* _event) {
    // The subscriptions go first, so a selection event raised during the teardown no longer
    // reaches this panel.
    subscriptions().clear();
    if (mTabs) mTabs->end();
    mTabs.reset();
    clearPriv(_event);
}

// ---- The list ----

void PanelBetterSelect::addList() {
    const int index = mTabs ? mTabs->shown() : s_tabBarSelectedIndex;
    // Stored so that the tab can be restored later; a negative index from the controller counts as
    // the first tab.
    s_tabBarSelectedIndex = std::max(0, index);
    const std::vector<int> kinds = tabKinds();
    const int kind = kinds[static_cast<std::size_t>(std::clamp(s_tabBarSelectedIndex, 0, int(kinds.size()) - 1))];
    if (mList && mImg9_baseBg) {
        mList->setY(mImg9_baseBg->y() + 150);
        mList->setHeight(mImg9_baseBg->y() + mImg9_baseBg->height() - 280);
    }
    const std::string target = targetId();
    mNum_select = 0;
    const Value& heroes = GlobalData::s_userData()["avatars"];
    const Value& chosen = GlobalData::s_tempBetterElements;
    // Walks the owned heroes and looks each one up among the chosen, so a chosen id that is no
    // longer owned is not counted.
    if (heroes.isObject() && chosen.isObject())
        for (const auto& [name, record] : heroes.object()->members())
            if (!chosen[name.str()].isNullish()) ++mNum_select;
    const Value entries = PanelBetterStart::foodEntries(target, kind);
    firstSelect = 0;
    // tempSelect is set by pressButton when an automatic choice is wanted and gives the largest
    // number to pick. It is reset below, so a later tab change lists heroes without choosing
    // again.
    if (tempSelect > 0 && !target.empty()) {
        Reading hero(target);
        const auto choice = PanelBetterStart::autoChoose(entries, *hero.hero, tempSelect);
        firstSelect = choice.first;
        if (choice.picked == 0) PanelBetterStart::explainNothingPicked(choice, *hero.hero);
    }
    tempSelect = 0;
    setListTimer(mList, entries, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

// ---- The info lines ----

void PanelBetterSelect::formatTxtInfo() {
    const Value& heroes = GlobalData::s_userData()["avatars"];
    const int owned = static_cast<int>(Tools::getElementNum(heroes));
    GlobalData::s_userData_avatarNum(owned);
    double total = 0;
    const Value& ids = GlobalData::s_tempAvatarBetterArr;
    // Each chosen hero is built briefly for its experience; an empty choice gives a total of 0.
    for (std::size_t i = 0; ids.isArray() && i < ids.length(); ++i) total += Reading(ids[i].toString())->getOfferExp(-1);
    setTxtInfo(Value(global::text(20086, mNum_select, shape::LimitedSelection::HERO_FOOD_LIMIT)),
               Value(global::text(20084, total)),
               Value(global::text(20075, owned, GlobalData::s_userData()["attrs"]["avatar_len"])));
    // The label follows the same test as pressButton: with something chosen the button clears,
    // otherwise it chooses automatically.
    if (mBtn_clear) mBtn_clear->setText(global::text(shape::LimitedSelection::heroFood().size() > 0 ? 20071 : 20228));
}

void PanelBetterSelect::setTxtInfo(const Value& _a, const Value& _b, const Value& _c) {
    screen::SellBar::makeInfo(*this, foodBarLook(), mBtn_clear.get(), mTxt_info);
    setTxtInfoCo(_a, _b, _c);
}

void PanelBetterSelect::setTxtInfoCo(const Value& _a, const Value& _b, const Value& _c) {
    // The total experience goes in ahead of the selected count, so the first two arguments change
    // places here.
    screen::SellBar::setInfoLines(mTxt_info.get(), foodBarLook(), _b, _a, _c);
}

void PanelBetterSelect::onUPDATE_AVATAR_DATA(Event*) {
    mNum_select = static_cast<std::int32_t>(shape::LimitedSelection::heroFood().size());
    formatTxtInfo();
}

// ---- The buttons and closing ----

void PanelBetterSelect::onTRIGGERED_btns(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (button) pressButton(button->name());
}

void PanelBetterSelect::pressButton(const std::string& _name) {
    if (_name == BTN_NAME_CLEAR) {
        // The size has to be read before clear, because it decides which of the button's two jobs
        // is meant. addList uses up tempSelect and sets firstSelect, so the scroll must follow it.
        // The announcement comes last, when the list has been rebuilt.
        auto selection = shape::LimitedSelection::heroFood();
        tempSelect = selection.size() == 0 ? shape::LimitedSelection::HERO_FOOD_LIMIT : 0;
        selection.clear();
        setList();
        addList();
        if (mList) mList->scrollToPosition(0, screen::SellBar::scrollForFirstPick(firstSelect), 0);
        selection.announce();
    } else if (_name == BTN_NAME_SELL) {
        gotoStartBetter();
    }
}

// Closing does not undo the choice: it leads to the start dialog just like the confirm button.
void PanelBetterSelect::onTRIGGERED_closePanel(Event*) { gotoStartBetter(); }

void PanelBetterSelect::onBTN_NAME_BACK() { gotoStartBetter(); }

void PanelBetterSelect::gotoStartBetter() {
    const Value ids = GlobalData::s_tempAvatarBetterArr;
    const Value warning = GlobalFunction::formateBetterItemsError(ids, true);
    // Wrapped by the guard because the alert may call it later, after the player has answered. The
    // panel closes before the start dialog is told to refresh from the shared choice.
    auto handOver = subscriptions().guard([this] {
        onCLOSE_PANEL_SELF(nullptr);
        if (GlobalData::s_mEventDispatcher)
            GlobalData::s_mEventDispatcher->dispatchEventWith(PanelBetterStart::UPDATE_AVATAR_BETTER_START);
    });
    const double stars = warning["s"].toNumber();
    // NaN needs its own test, since NaN != 0 is true. With no star count to warn about, or nothing
    // chosen, the panel hands over without asking.
    if (!(stars != 0) || std::isnan(stars) || ids.length() == 0) {
        handOver();
        return;
    }
    const PithPreview p = pithPreview(ids, targetId());
    AlertButtonGroup group;
    group.ok = handOver;
    // Declining does nothing, so the panel stays open with its choice unchanged.
    group.no = &GlobalFunction::functionNull;
    std::string message;
    const std::string name = warning["name"].isNullish() ? "" : warning["name"].toString();
    // A warning that names a hero shows that hero's picture if it carries an "aid"; otherwise the
    // message gives just the star count, with the picture of the highest-starred food.
    if (!name.empty()) {
        if (!warning["aid"].isNullish()) group.aid = warning["aid"].toString();
        message = global::text(90076, platform::ToInt32(stars), name);
    } else {
        group.aid = p.bestTemplate;
        message = global::text(90016, stars);
    }
    static const std::vector<std::uint32_t> colours{0xFFFFFF, 0xA0A0A0, 0xFFCC66, 0xD23939};
    GlobalFunction::popAlert("", Tools::formatLineX(message + pithText(p), colours, 21, 20, false, "left"),
                             std::move(group), true);
}

}  // namespace com::pelvan::game::ui::panel
