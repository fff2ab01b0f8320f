/*
 * Runs the choice of an exploration army from the first tap to the request that sends it. A tapped
 * row tests the pick against the static totals of PanelActivityExplorationSelect, flips its
 * entry's "status" and dispatches UPDATE_EXPLORATION_SELECT_AVATAR; the pick panel hears that
 * event, updates its chosen array and recounts the totals that the next tap is tested against. Its
 * button hands the array and totals to the confirmation, which builds a list of its own that does
 * not react to taps. Confirming sends the hero ids, and a stored reply closes the pop-ups and then
 * opens the map.
 */
#include "com/pelvan/game/ui/panel/ExplorationArmy.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/TiledRowsLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using module::avatar::Avatar;
using platform::Value;

namespace {

const std::vector<std::uint32_t> kCountColours{0xFFFFFF, 0xFFCC66, 0xD23939, 0xFFFFFF};
const std::vector<std::uint32_t> kSureColours{0xFFFFFF, 0x62CD62, 0xD23939, 0xFFFFFF};

// Goes through unsigned char because std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool inDn(const std::string& id) {
    return !module::avatar::DestinyAndDNRules::dnEntryOf(id).isNull();
}

// Both panels build their list here and differ just in the height they pass, so a change to gaps
// or padding moves the pick and the confirmation together.
std::shared_ptr<lattice::controls::List> pickList(screen::PanelBase& owner, double height, double y) {
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    using L = lattice::layout::TiledRowsLayout;
    layout->setUseSquareTiles(false);
    layout->setHorizontalGap(20);
    layout->setVerticalGap(20);
    layout->setPaging(L::PAGING_NONE);
    layout->setPaddingTop(10);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(20);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(L::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(L::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(L::TILE_HORIZONTAL_ALIGN_LEFT);
    layout->setTileVerticalAlign(L::TILE_VERTICAL_ALIGN_TOP);
    auto list = screen::addStageWideList(owner, layout, height, y);
    list->setClipContent(true);
    return list;
}

// Takes a text id, not a text, which lets the refusal codes of ExplorationRules::pickRefusal() be
// passed straight in.
void banner(int text) { stage::OverlayHooks::words(global::text(text), 2, 0.5, 0); }

// The cost comes from a temporary Avatar built around the entry, which has its UI and data cleared
// before it is released. The entry must carry "id". This runs for each chosen hero on a recount,
// so it is not a cheap lookup.
int leadershipOf(const Value& entry) {
    const std::string id = entry["id"].toString();
    auto hero = std::make_shared<Avatar>(id, entry, false);
    const int cost = hero->getLeadership(false);
    hero->clearUI();
    hero->clearData();
    return cost;
}

}  // namespace

// Brings both input shapes to pairs of id and record first, so the loop below need not know which
// it got. For a keyed table the key is the id, even if the record holds another. Input that is
// neither object nor array gives an empty list.
Value explorationPickEntries(const Value& heroes, bool choice) {
    std::vector<std::pair<std::string, Value>> found;
    if (heroes.isObject()) {
        for (const auto& [key, record] : heroes.object()->members()) found.emplace_back(key.str(), record);
    } else if (heroes.isArray()) {
        for (std::size_t i = 0; i < heroes.length(); ++i) found.emplace_back(heroes[i]["id"].toString(), heroes[i]);
    }
    Value entries = Value::newArray();
    for (const auto& [id, record] : found) {
        if (!GlobalFunction::checkSearchTypeByType(id, 1)) continue;
        Value entry = screen::viewEntry(record);
        // A keyed table holds the id in its key, while the sort, the rows and confirm() read it
        // from the entry, so it has to be written in.
        entry.set("id", id);
        auto hero = std::make_shared<Avatar>(id, entry, false);
        entry.set("lv", hero->lv);
        entry.set("star", hero->getStar());
        entry.set("indn", inDn(id) ? 1 : 0);
        entry.set("teamNum", GlobalFunction::getTeamMemberNum(id));
        entry.set("power", hero->getPower(true, -1, false));
        // Entries start unselected. The confirmation passes in heroes whose "status" is already
        // true, and this reset is what keeps the selection tag off its cards.
        entry.set("status", false);
        // Decides whether the row reacts to a tap: ItemExplorationSelect::onTRIGGERED() returns at
        // once when this is false.
        entry.set("choice", choice);
        hero->clearUI();
        hero->clearData();
        entries.push(entry);
    }
    sortArmyEntries(entries);
    return entries;
}

// Needs an array, since its items are reached without a check. Entries that tie on the three keys
// and on the lower-cased id keep their incoming order, because the sort is stable.
void sortArmyEntries(Value& entries) {
    auto& items = entries.array()->items;
    const std::vector<shape::EntryKey> keys = {{"power", shape::Down}, {"star", shape::Down}, {"lv", shape::Down}};
    std::stable_sort(items.begin(), items.end(), [&keys](const Value& a, const Value& b) {
        // Asking in both directions separates "comes later" from "equal"; the id counts only on a
        // full tie. With equal power, stars and level, "a1" comes before "B2", whereas a plain
        // byte comparison would put the capital first.
        if (shape::entryBefore(a, b, keys)) return true;
        if (shape::entryBefore(b, a, keys)) return false;
        return lower(a["id"].toString()) < lower(b["id"].toString());
    });
}

// ---- The pick ----

PanelActivityExplorationSelect::PanelActivityExplorationSelect() : cfg(ExplorationRules::config()) {}
PanelActivityExplorationSelect::~PanelActivityExplorationSelect() = default;

// Static, so that a row can ask for the limit without holding a pointer to the panel.
int PanelActivityExplorationSelect::limit() {
    return ExplorationRules::leadershipLimit(GlobalData::s_tempUserLS, ExplorationRules::config()["leadership_max"]);
}

// The order matters: the background must exist before setUI() places the button and texts against
// it, and setList() must precede addList(), which does nothing without a list. The static totals
// are not reset here; onREMOVED_FROM_STAGE() zeroes them when a showing ends.
void PanelActivityExplorationSelect::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    mSelectAvatarArr = Value::newArray();
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_EXPLORATION_SELECT_AVATAR,
                               listen(this, &PanelActivityExplorationSelect::onUPDATE_AVATAR_DATA));
    setPopPanelBg(global::text(90550), GlobalData::s_center_height + 100, 640, true);
    setList();
    addList();
    setUI();
}

// A new list is built only when delList() has left mList empty, so a second call cannot put two
// lists on the panel.
void PanelActivityExplorationSelect::setList() {
    delList();
    if (mList) return;
    mList = pickList(*this, GlobalData::s_center_height - 103, 90);
}

void PanelActivityExplorationSelect::addList() {
    const Value entries = explorationPickEntries(GlobalData::s_userData()["avatars"], true);
    if (mList)
        setListTimer(mList, entries, element::ItemRowRegistry::type(rows::ItemExplorationSelect::CLASS_NAME), false, -1);
}

// The button is anchored to the lower right corner of the background, 40 in and 30 up: on a
// background 640 wide at x 0, a button 150 wide lands at x 450. It is made first because both text
// lines take their height from it, and the power line takes its x from the number line.
void PanelActivityExplorationSelect::setUI() {
    mOk_btn = std::make_shared<element::ZAV_Scale9Button>(global::text(90554), 150, 70);
    mOk_btn->setName(_BTN_OK);
    if (mImg9_baseBg) {
        mOk_btn->setX(mImg9_baseBg->x() + mImg9_baseBg->width() - mOk_btn->width() - 40);
        mOk_btn->setY(mImg9_baseBg->y() + mImg9_baseBg->height() - mOk_btn->height() - 30);
    }
    mOk_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExplorationSelect::onTRIGGERED_btn));
    addChild(mOk_btn);
    mNum_txt = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mNum_txt->setX((mImg9_baseBg ? mImg9_baseBg->x() : 0) + 40);
    mNum_txt->setY(mOk_btn->y() + 18);
    addChild(mNum_txt);
    mPower_txt = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mPower_txt->setX(mNum_txt->x() + 180);
    mPower_txt->setY(mNum_txt->y());
    addChild(mPower_txt);
    writeLines();
}

// Called from setUI() and again after each recount. The fields are tested because the update event
// is subscribed to before setUI() creates them. A missing "team_max" is shown as "0", which agrees
// with pickRefusal() refusing picks in that case.
void PanelActivityExplorationSelect::writeLines() {
    const std::string teamMax = cfg["team_max"].isNullish() ? std::string("0") : cfg["team_max"].toString();
    if (mNum_txt)
        mNum_txt->setText(utils::Tools::formatLineX(global::text(90552, _selectNum, teamMax), kCountColours, 20, 20, false, "left"));
    if (mPower_txt)
        mPower_txt->setText(utils::Tools::formatLineX(global::text(20170, global::text(20401, _powerAll, limit())),
                                                      kCountColours, 20, 20, false, "left"));
}

// A selection is appended without looking for its id, so a row has to send select and deselect by
// turns, as changeStatus() does. A deselection rebuilds the array without the entries of that id,
// leaving the others in the order they were picked.
void PanelActivityExplorationSelect::onUPDATE_AVATAR_DATA(Event* _event) {
    if (!_event || !_event->data().isObject()) return;
    const Value& entry = _event->data()["data"];
    const bool isSelect = _event->data()["isSelect"].toBoolean();
    if (isSelect) {
        mSelectAvatarArr.push(entry);
    } else {
        Value kept = Value::newArray();
        const std::string id = entry["id"].toString();
        for (std::size_t i = 0; i < mSelectAvatarArr.length(); ++i)
            if (mSelectAvatarArr[i]["id"].toString() != id) kept.push(mSelectAvatarArr[i]);
        mSelectAvatarArr = kept;
    }
    reCountPowerAndNum();
}

// Sums from scratch instead of adding and subtracting, so the totals cannot drift from the array.
// _powerAll holds leadership cost, not battle power: three heroes costing 10, 12 and 8 give
// _powerAll 30 and _selectNum 3.
void PanelActivityExplorationSelect::reCountPowerAndNum() {
    int sum = 0;
    for (std::size_t i = 0; i < mSelectAvatarArr.length(); ++i) sum += leadershipOf(mSelectAvatarArr[i]);
    _powerAll = sum;
    _selectNum = static_cast<int>(mSelectAvatarArr.length());
    writeLines();
}

// An army needs at least three heroes: with two chosen the banner 90573 appears and the pick stays
// as it is.
void PanelActivityExplorationSelect::onTRIGGERED_btn(Event*) {
    if (_selectNum > 2) {
        GlobalFunction::showPanel_Center(
            "exploration_select_sure", false, true,
            Value::newObject({{"arr", mSelectAvatarArr}, {"power", _powerAll}, {"num", _selectNum}}));
        return;
    }
    banner(90573);
}

// The totals are static and outlive the panel. Left as they were, they would count against the
// first taps of the next showing and could refuse heroes with nothing chosen.
void PanelActivityExplorationSelect::onREMOVED_FROM_STAGE(Event* _event) {
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    _powerAll = 0;
    _selectNum = 0;
    delList();
    screen::removeAndDispose(mNum_txt, mPower_txt, mOk_btn);
    mSelectAvatarArr = Value::newArray();
}

// ---- The confirmation ----

PanelActivityExplorationSure::PanelActivityExplorationSure(const Value& data) : selectData(utils::Tools::clone(data)) {}
PanelActivityExplorationSure::~PanelActivityExplorationSure() = default;

// The row count is worked out first because the height of the background depends on it, and
// setUI() later sizes the backdrop of the cards with the same number.
void PanelActivityExplorationSure::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    const double num = platform::ToNumber(selectData["num"]);
    row = ExplorationRules::confirmationRows(platform::ToInt32(num));
    setPopPanelBg(global::text(90555), ExplorationRules::confirmationHeight(row), 640, true);
    setList();
    addList();
    setUI();
}

void PanelActivityExplorationSure::setList() {
    delList();
    if (mList) return;
    mList = pickList(*this, GlobalData::s_center_height - 203, 90);
}

// Passing false for "choice" makes the cards display only. The list is sorted again by power,
// stars and level, while confirm() reads selectData, so the ids are sent in the order of picking
// and not in the order seen here.
void PanelActivityExplorationSure::addList() {
    const Value entries = explorationPickEntries(utils::Tools::clone(selectData["arr"]), false);
    if (mList)
        setListTimer(mList, entries, element::ItemRowRegistry::type(rows::ItemExplorationSelect::CLASS_NAME), false, -1);
}

// Lays the parts out from the top down, each placed from the one before, so the order of the
// blocks has to stay. Without a background it falls back to a width of 640 at 0, 0. The backdrop
// is 574 wide and centred, which leaves (640 - 574) / 2 = 33 on either side, and two rows make it
// 280 high.
void PanelActivityExplorationSure::setUI() {
    const double bx = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double by = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double bw = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    mInfo_bg = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 574, row * AVT_HEIGHT,
                                                 platform::geom::Rectangle(50, 40, 20, 20));
    mInfo_bg->setX(bx + (bw - mInfo_bg->width()) * 0.5);
    mInfo_bg->setY(by + 85);
    mInfo_bg->setTouchable(false);
    // Goes in at the list's own index, which puts the backdrop directly beneath the cards; added
    // at the end it would cover them.
    addChildAt(mInfo_bg, mList ? getChildIndex(mList.get()) : numChildren());
    mInfo = std::make_shared<element::ZAV_IconText>(global::text(90603), 0xD23939, 20);
    mInfo->setBgVisible(false);
    mInfo->setX(mInfo_bg->x() + 115);
    mInfo->setY(mInfo_bg->y() + mInfo_bg->height() + 10);
    addChild(mInfo);
    mInfo_txt = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mInfo_txt->setText(utils::Tools::formatLineX(global::text(90602, selectData["num"].toString()), kSureColours, 20, 20,
                                                 false, "left"));
    mInfo_txt->setX(mInfo_bg->x() + 170);
    mInfo_txt->setY(mInfo->y() + mInfo->height());
    addChild(mInfo_txt);
    mBack_btn = std::make_shared<element::ZAV_Scale9Button>(global::text(20070), 150, 70);
    mBack_btn->setName(_BTN_BACK);
    // The two buttons stand 20 either side of the backdrop's middle. Measured from its left edge,
    // the middle is 287, so with buttons 150 wide this one starts at 117 and the other at 307.
    mBack_btn->setX(mInfo_bg->x() + mInfo_bg->width() * 0.5 - mBack_btn->width() - 20);
    mBack_btn->setY(mInfo_txt->y() + 40);
    mBack_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExplorationSure::onTRIGGERED_btn));
    addChild(mBack_btn);
    mOk_btn = std::make_shared<element::ZAV_Scale9Button>(global::text(20021), 150, 70);
    mOk_btn->setName(_BTN_OK);
    mOk_btn->setX(mInfo_bg->x() + mInfo_bg->width() * 0.5 + 20);
    mOk_btn->setY(mBack_btn->y());
    mOk_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExplorationSure::onTRIGGERED_btn));
    addChild(mOk_btn);
}

// Serves both buttons and tells them apart by the names given in setUI(), so a renamed button
// would stop responding.
void PanelActivityExplorationSure::onTRIGGERED_btn(Event* _event) {
    auto* target = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!target) return;
    if (target->name() == _BTN_OK) confirm();
    else if (target->name() == _BTN_BACK) screen::PanelPopHost::close(mPop_currID);
}

// Sends just the ids, and an empty list if "arr" is not an array. The first function stores the
// army from the reply, and its result decides whether the second goes on to the map.
void PanelActivityExplorationSure::confirm() {
    Value aids = Value::newArray();
    const Value& arr = selectData["arr"];
    for (std::size_t i = 0; arr.isArray() && i < arr.length(); ++i) aids.push(arr[i]["id"]);
    net::SendServiceRPCFun::send_user_exploration_make_army(
        screen::guardedReply(
            *this, [](const Value& re) { return ExplorationRecord::applyArmy(re[net::SendAndSelect::DATA]); },
            [](const Value&, bool stored) {
                if (!stored) return;   // a reply without the army leaves the pop-up open
                // The map opens 0.1 s after every pop-up, this one included, has closed.
                screen::PanelPopHost::close(-1, [] {
                    // Neither of these inner callbacks captures the panel, because it has been
                    // closed by the time they run. Without a juggler the pop-ups close and the map
                    // is not opened.
                    if (auto* juggler = global::gameJuggler())
                        juggler->delayCall(engine::utils::Callback(std::function<void()>(
                                               [] { GlobalFunction::showPanel_Center("exploration_select_game", false, true); })),
                                           0.1);
                });
            }),
        Value::newObject({{"aids", aids}}));
}

void PanelActivityExplorationSure::onREMOVED_FROM_STAGE(Event* _event) {
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    delList();
    screen::removeAndDispose(mInfo_bg, mInfo_txt, mOk_btn, mBack_btn, mInfo);
}

// ---- The row ----

namespace rows {

ItemExplorationSelect::ItemExplorationSelect() = default;
ItemExplorationSelect::~ItemExplorationSelect() = default;

// Files the factory under CLASS_NAME, the same name by which both addList() methods ask the
// registry for their row type.
lattice::controls::renderers::ItemRendererType ItemExplorationSelect::registerRow() {
    return element::ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemExplorationSelect>(); });
}

void sizeArmyCell(element::ItemBase& cell) {
    cell.setWidth(94);
    cell.setHeight(114);
}

// The tag is placed from the icon's size, reaching 5 past its right edge and 10 past its bottom.
// It is added after the portrait so that it is drawn on top, and it takes no touches, so a tap on
// it still counts for the card.
void showArmyCell(element::ItemBase& cell, const Value& data) {
    cell.setAvatar(data["id"].toString(), 3, Value::null(), false, true, false);
    if (cell.mAvatar) cell.addChild(cell.mAvatar);
    cell.visibleTeam(0, -1);
    cell.mUI_select = GlobalFunction::createImage("UI_tag_2_0000");
    cell.mUI_select->setTouchable(false);
    cell.mUI_select->setX(GlobalData::s_iconRec.width - cell.mUI_select->width() + 5);
    cell.mUI_select->setY(GlobalData::s_iconRec.height - cell.mUI_select->height() + 10);
    cell.mUI_select->setVisible(data["status"].toBoolean());
    cell.addChild(cell.mUI_select);
}

void ItemExplorationSelect::layoutWH() { sizeArmyCell(*this); }

void ItemExplorationSelect::init(const Value& _data) { showArmyCell(*this, _data); }

// Nothing changes until the rules agree; a refusal is itself the id of the text to show. With a
// limit of 100, 80 already spent and a hero costing 25, the sum is 105, so the leadership banner
// appears. A chosen hero passes whatever the totals are. The cost is worked out from the entry
// when the row has no avatar data.
void ItemExplorationSelect::onTRIGGERED(Event*) {
    Value entry = data();
    if (!entry.isObject() || !entry["choice"].toBoolean()) return;
    const int cost = mAvatarData ? mAvatarData->getLeadership(false) : leadershipOf(entry);
    const int refusal = ExplorationRules::pickRefusal(entry["status"].toBoolean(), ExplorationRules::config()["team_max"],
                                                      PanelActivityExplorationSelect::_selectNum,
                                                      PanelActivityExplorationSelect::limit(),
                                                      PanelActivityExplorationSelect::_powerAll, cost);
    if (refusal == 0) changeStatus();
    else banner(refusal);
}

// The new status goes into the entry as well as the tag, because the next tap and showArmyCell()
// read it from there. It is set before the event is sent, so the panel receives the state after
// the tap.
void ItemExplorationSelect::changeStatus() {
    Value entry = data();
    if (!entry.isObject()) return;
    const bool status = !entry["status"].toBoolean();
    entry.set("status", status);
    if (mUI_select) mUI_select->setVisible(status);
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::UPDATE_EXPLORATION_SELECT_AVATAR, false,
                                                          Value::newObject({{"data", entry}, {"isSelect", status}}));
}

}  // namespace rows

}  // namespace com::pelvan::game::ui::panel
