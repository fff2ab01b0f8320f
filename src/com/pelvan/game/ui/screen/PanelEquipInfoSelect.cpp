/*
 * Lists the items that can go into one equipment slot, in a fixed order, and steers the tutorial
 * arrow over them. Once on the stage the screen builds its frame and a hidden text for the empty
 * case, then runs setList, addList and checkGuide in that order: the list must exist before it is
 * filled, and the guide reads the row count that the fill leaves in mRowCount. Slot and current
 * piece come from GlobalData's hand-over fields, so those must be set before the screen is shown.
 * changeEntries is static and needs neither a list nor a screen.
 */
#include "com/pelvan/game/ui/screen/PanelEquipInfoSelect.h"

#include <climits>
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/panel/PanelTeamListInfo.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/EquipIcon.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// The "_"-separated part `n` of a template id, or "".
std::string idPart(const std::string& eid, int n) {
    std::size_t start = 0;
    // Skips n separators, then cuts up to the next one or the end: in "a_3_5" part 1 is "3" and
    // part 2 is "5", while part 3 runs out of separators and gives "".
    for (int i = 0; i < n; ++i) {
        const std::size_t bar = eid.find('_', start);
        if (bar == std::string::npos) return {};
        start = bar + 1;
    }
    const std::size_t end = eid.find('_', start);
    return eid.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

PanelEquipInfoSelect::PanelEquipInfoSelect() = default;

PanelEquipInfoSelect::~PanelEquipInfoSelect() = default;

// Slots 0 and 1 share one name; a number outside 0 to 4, negatives included, falls to 90410.
int PanelEquipInfoSelect::slotNameText(std::int32_t _slot) {
    switch (_slot) {
        case 0:
        case 1: return 20263;
        case 2: return 20264;
        case 3: return 20265;
        case 4: return 20266;
        default: return 90410;
    }
}

Value PanelEquipInfoSelect::changeEntries(std::int32_t _slot, const std::string& _currentId) {
    using shape::Down;
    using shape::Up;
    const std::string type = GlobalFunction::checkEquipType(_slot);
    const Value& records = GlobalData::s_userData()["my_equips"];
    const shape::WearerIndex wearers = shape::WearerIndex::ofPlayer();
    Value items = Value::newArray();
    // An empty type has to be refused here: find("") succeeds at position 0 of every string, so
    // the test below would let every item in.
    if (records.isObject() && !type.empty()) {
        for (const auto& [key, record] : records.object()->members()) {
            const std::string eid = record["eid"].isNullish() ? std::string() : record["eid"].toString();
            if (eid.find(type) == std::string::npos) continue;
            const std::string id = key.str();
            const bool worn = wearers.slotCode(id) >= 0;
            const bool book = GlobalFunction::checkEquipIsBook(eid);
            Value entry = viewEntry(record);
            entry.set("id", id);
            // Leads the second sort: 0 lifts the piece now in the slot above the others, which
            // carry 2.
            entry.set("isHad", id == _currentId ? 0 : 2);
            const std::int32_t slv = record["slv"].toInt32();
            // A book is numbered by its skill level, with 0 raised to 1; gear is numbered by its
            // level.
            entry.set("index", book ? (slv == 0 ? 1 : slv) : record["lv"].toInt32());
            entry.set("sort_1", idPart(eid, 2));
            // One key serves both sorts: downward, INT_MAX puts the free pieces first; upward, 0
            // puts the worn ones first.
            entry.set("sort_2", worn ? 0 : INT_MAX);
            entry.set("sort_3", worn ? 0 : 1);
            // Packs two id parts into one number: "a_3_5" gives 5 + 100 * 3 = 305.
            entry.set("sort_4", Value(idPart(eid, 2)).toInt32() + 100 * Value(idPart(eid, 1)).toInt32());
            entry.set("tag", 1);
            items.push(std::move(entry));
        }
    }
    if (items.length() <= 1) return items;
    Value best = shape::sortEntries(items, {{"sort_2", Down}, {"sort_1", Down}, {"slv", Down}, {"lv", Down}});
    // The top row is a free piece whenever there is one, as "sort_2" is compared before the
    // qualities.
    const Value recommended = best[std::size_t{0}];
    Value rest = Value::newArray();
    for (std::size_t i = 1; i < best.length(); ++i) rest.push(best[i]);
    rest = shape::sortEntries(rest, {{"isHad", Up}, {"sort_2", Up}, {"sort_1", Down}, {"slv", Down}, {"lv", Down}});
    Value out = Value::newArray();
    std::size_t from = 0;
    // With A in the slot, B worn elsewhere and C and D free, C the better: C is recommended, the
    // rest sorts to A, B, D, and the result is A, C, B, D. With an empty slot the recommended
    // piece leads instead.
    if (!_currentId.empty() && rest.length() > 0) {
        out.push(rest[std::size_t{0}]);
        from = 1;
    }
    out.push(recommended);
    for (std::size_t i = from; i < rest.length(); ++i) out.push(rest[i]);
    return out;
}

void PanelEquipInfoSelect::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const std::string title = global::text(25025) + global::text(slotNameText(GlobalData::s_tempEquipChangeIndex));
    setPopPanelBg(title, GlobalData::s_center_height, 640, true);
    _text = std::make_shared<element::ZAV_TextField>(global::text(10128), 330, 100, true);
    _text->style("", 25, 0xFFFFFF, "center");
    // _width and _height are NaN until someone sets them, and NaN would spread into the text's
    // position; at the default width x is (640 - 330) / 2 = 155.
    const double frameW = std::isnan(_width) ? 640 : _width;
    const double frameH = std::isnan(_height) ? GlobalData::s_center_height : _height;
    _text->setX((frameW - 330) / 2);
    _text->setY((frameH - 100) / 2);
    _text->setVisible(false);
    addChild(_text);
    setList();
    addList();
    checkGuide();
}

void PanelEquipInfoSelect::setList() {
    shape::markListBusy(*this);
    delList();
    // A list that survives delList is kept, so a second one is never laid over it.
    if (mList) return;
    auto layout = topRowsLayout();
    mListY = 120;
    mListH = static_cast<double>(GlobalData::s_center_height_curr) - 121 - mListY;
    mList = addStageWideList(*this, layout, mListH, mListY);
}

void PanelEquipInfoSelect::addList() {
    const Value items = changeEntries(GlobalData::s_tempEquipChangeIndex, GlobalData::s_tempEquipChangeId);
    // Stored ahead of the early return below, so that checkGuide also sees a count of 0.
    mRowCount = items.length();
    if (mList) {
        mList->setY(80);
        mListH = static_cast<double>(GlobalData::s_center_height) - 110;
        mList->setHeight(mListH);
    }
    if (items.length() == 0) {
        if (_text) _text->setVisible(true);
        return;
    }
    setListTimer(mList, items, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

void PanelEquipInfoSelect::checkGuide() {
    if (stage::GuideTools::checkGuideType(true) != stage::GuideTools::EQUIP_GUIDE_TYPE) return;
    // Only an empty slot of the position the rows dress (the team pager's member; the hand-over's
    // position is not renewed by the pager and may name another member).
    const std::int32_t position = element::ZAV_TeamSet::s_mCurrIndex;
    const std::int32_t slot = GlobalData::s_tempEquipChangeIndex;
    // A negative number must not reach the casts, where it would turn into a huge index; it skips
    // the empty-slot test and goes on to the arrow.
    if (position >= 0 && slot >= 0) {
        const Value& set = GlobalData::s_userData()["as_equips"][static_cast<std::size_t>(position)];
        if (!set[static_cast<std::size_t>(slot)].isNullish()) return;
    }
    const auto& hooks = global::RuleHooks::get();
    if (mRowCount == 0) {
        if (hooks.clearAnimation) hooks.clearAnimation(true);
    } else if (hooks.addArrowhead) {
        hooks.addArrowhead(ARROW_X, ARROW_Y, 0);
    }
}

void PanelEquipInfoSelect::onREMOVED_FROM_STAGE(Event* _event) {
    _text = nullptr;
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
    // The team screen beneath points the tutorial on.
    if (!panel::PanelTeamListInfo::isTeamListInfo()) return;
    // The cast gives null for an empty router slot or another kind of screen, and then nothing is
    // pointed at.
    if (auto* router = stage::ScreenRouter::current())
        if (auto* team = dynamic_cast<panel::PanelTeamListInfo*>(router->slot(TEAM_SCREEN_SLOT).get())) team->checkGuide();
}

}  // namespace com::pelvan::game::ui::screen
