/*
 * Shows a tabbed hub of chapters and, below them, the stages of the chosen chapter with a strip
 * for its star award. A tab change stores the mode in GlobalData and refills the chapter list.
 * addList_h then settles on a chapter, writes its id to s_tempPVE_battleID and calls updateList,
 * which builds the award strip and the stage list from that id, in this order, because the list is
 * placed under the strip. Claiming the award sends a request whose reply updates the coins and the
 * button. Ids left by a random hero or a maze return steer the selection.
 */
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/FormationTeam.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ItemPVEmain.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/HorizontalLayout.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::PveStageIndex;
using platform::Value;

namespace {

using global::text;

// Gives a missing field the number 0, so that rows read a number and not null. A value that is
// present passes through unchanged.
Value orZero(const Value& v) { return v.isNullish() ? Value(0) : v; }

// The entries are moved out, so the vector's elements must not be read afterwards. addList_h and
// addList clear the vector and fill it again from the returned array.
Value toArray(std::vector<Value>& entries) {
    Value out = Value::newArray();
    for (auto& entry : entries) out.push(std::move(entry));
    return out;
}

// The number after the second "_" of a stage id (its place in its chapter).
std::int32_t stageNumber(const std::string& id) {
    // For "M_003_12" the second underscore is at 5 and the text after it gives 12; a further part,
    // as in "M_003_12_1", is cut off and the result is still 12. An id with fewer than two
    // underscores gives 0.
    const auto first = id.find('_');
    if (first == std::string::npos) return 0;
    const auto second = id.find('_', first + 1);
    if (second == std::string::npos) return 0;
    const auto third = id.find('_', second + 1);
    return platform::ToInt32(Value(id.substr(second + 1, third == std::string::npos ? std::string::npos
                                                                                    : third - second - 1))
                                 .toNumber());
}

}  // namespace

PanelCenterPVE::PanelCenterPVE() { _starObj = Value::null(); }

PanelCenterPVE::~PanelCenterPVE() = default;

// Once the tab bar exists its index decides; before that the remembered mode answers. addList uses
// the result to place the list and to choose which stages it shows.
bool PanelCenterPVE::onEventTab() const {
    if (mTabBar) return mTabBar->selectedIndex() == 2;
    return GlobalData::s_tempPVE_type == STATUS_PVE_ACTIVITIES;
}

// ---- Screen build ----

void PanelCenterPVE::initializeHandler(Event*) {
    // The parent's build is not called, so its title header is not made here. The listener has to
    // go, or adding the hub to the stage again would build everything a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mImg_head = getImg_headBg(-10);
    addChild(mImg_head);

    setTabBar(Value::newArray({Value::newObject({{"label", text(20253)}, {"indexID", 0}}),
                               Value::newObject({{"label", text(20254)}, {"indexID", 1}}),
                               Value::newObject({{"label", text(20029)}, {"indexID", 2}})}),
              [this](Event* e) { tabBar_changeHandler(e); },
              [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 117, 60, nullptr);
    // The parts below take their place from the tab bar: with y 20 both frames start at 75 and,
    // being 110 high, end at 185. Moving the bar moves them all.
    mTabBar->setY(20);

    mImg3_info = getImg3_info();
    mImg3_info->setY(mTabBar->y() + 55);
    mImg3_info->setHeight(110);
    addChild(mImg3_info);

    // The second frame lies on the same spot as the first. addList_h shows one of them at a time:
    // this one on the event tab, where it grows with the number of rows, the other on the chapter
    // tabs.
    mImg9_info = getImg9_info();
    mImg9_info->setY(mTabBar->y() + 55);
    mImg9_info->setWidth(mImg3_info->width());
    mImg9_info->setHeight(110);
    mImg9_info->setVisible(false);
    addChild(mImg9_info);

    mBtn_ran = GlobalFunction::createButtonEngine("UI_btn_rndAvatar_0_0000");
    mBtn_ran->setX(mImg3_info->x() + mImg3_info->width() - mBtn_ran->width() - 10);
    mBtn_ran->setY(mImg3_info->y() + 20);
    mBtn_ran->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterPVE::onTRIGGERED_ran));
    addChild(mBtn_ran);

    mImg_right = GlobalFunction::createImage("UI_tag_right_0_0000");
    // Centres the arrow on the frame: with the frame at 75, 110 high, and an arrow 40 high, y is
    // 75 + 35 = 110.
    mImg_right->setY(std::trunc(mImg3_info->y() + (mImg3_info->height() - mImg_right->height()) * 0.5));
    mImg_left = GlobalFunction::createImage("UI_tag_right_0_0000");
    mImg_left->setY(mImg_right->y());
    // A scale of -1 mirrors the picture to the left of its x. Setting x to its width brings it
    // back to the range from 0 to that width.
    mImg_left->setScaleX(-1);
    mImg_left->setX(mImg_left->width());
    mImg_right->setX(520);
    addChild(mImg_right);
    addChild(mImg_left);

    auto caption = std::make_shared<element::ZAV_TextField>(text(20475), 150, 35, true);
    caption->setFontColor(0xFFFFFF);
    caption->setFontSize(22);
    caption->setHAlign("right");
    caption->shadowFilter(0x171717);
    caption->setX(350);
    caption->setY(mTabBar->y() + 20);
    caption->setTouchable(false);
    addChild(caption);

    // The team may have grown since a team screen last showed its power (a fight's experience, an
    // enhancement): the hub and its stage rows show the team as it stands.
    panel::FormationTeam::recordMainTeamPower();
    mTxt_teamPower = std::make_shared<element::ZAV_TextField>(utils::Tools::formateNum(GlobalData::s_tempTeamPower),
                                                              155, 35, true);
    mTxt_teamPower->setFontColor(0xFFCC00);
    mTxt_teamPower->setFontSize(20);
    mTxt_teamPower->setHAlign("left");
    mTxt_teamPower->shadowFilter(0x171717);
    mTxt_teamPower->setTouchable(false);
    mTxt_teamPower->setX(caption->x() + caption->width());
    mTxt_teamPower->setY(caption->y() + 2);
    addChild(mTxt_teamPower);

    // This event and the next one lead to the same handler, which redraws the award strip and the
    // stages but leaves the chapter list alone.
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_PVE_COMBAT_LIST,
                           listen(this, &PanelCenterPVE::onUPDATE_PVE_COMBAT_LIST));
    // The record asked for again after a refused retry (a chest the server opened already): drawn
    // again from it.
    subscriptions().listen(GlobalData::s_mEventDispatcher, global::ShownRefresh::REFRESH_SHOWN,
                           listen(this, &PanelCenterPVE::onUPDATE_PVE_COMBAT_LIST));
}

// ---- Tabs ----

void PanelCenterPVE::tabBar_CREATION_COMPLETE(const Value&) {
    if (!mTabBar) return;
    auto refused = [this](int index) { tabBar_changeHandler_false(index); };
    // A negative result means the mode is open. A positive one is the number that
    // tabBar_changeHandler_false puts into its message.
    mTabBar->setChildStatus(1, GlobalFunction::checkGameFunIsOpenByType(STATUS_PVE_HARD) < 0, refused);
    mTabBar->setChildStatus(2, GlobalFunction::checkGameFunIsOpenByType(STATUS_PVE_ACTIVITIES) < 0, refused);
    // For the first tab the handler is called directly. For the others just the index is set here,
    // and the fill is left to the change handler given to setTabBar.
    if (GlobalData::s_tempPVE_type_id < 1)
        tabBar_changeHandler(nullptr);
    else
        mTabBar->setSelectedIndex(GlobalData::s_tempPVE_type_id);
    // After a maze battle its id picks the tab: an "M" anywhere in it means the normal chapters,
    // otherwise the events. The handler is called directly so that the lists are filled even if
    // that tab was already selected. The id itself is emptied later, in addList_h, once its
    // chapter is found.
    if (GlobalData::s_maze_BattleId.empty() || !mTabBar) return;
    mTabBar->setSelectedIndex(GlobalData::s_maze_BattleId.find('M') != std::string::npos ? 0 : 2);
    tabBar_changeHandler(nullptr);
}

void PanelCenterPVE::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    const int index = mTabBar->selectedIndex();
    // Index and mode are stored before the refill, because addList_h, checkGuide and the stage
    // list read the mode from there.
    GlobalData::s_tempPVE_type_id = index;
    GlobalData::s_tempPVE_type = GlobalFunction::getPveTypeById(index);
    const bool chapters = index == 0 || index == 1;
    // The arrows and the random-hero button belong to the chapter tabs. The casts give the braced
    // list one common element type.
    for (const auto& part : {std::static_pointer_cast<engine::display::DisplayObject>(mImg_left),
                             std::static_pointer_cast<engine::display::DisplayObject>(mImg_right),
                             std::static_pointer_cast<engine::display::DisplayObject>(mBtn_ran)})
        if (part) part->setVisible(chapters);
    if (chapters)
        update();
    else
        activeUpdate();
}

void PanelCenterPVE::tabBar_changeHandler_false(std::int32_t _id) {
    if (!mTabBar) return;
    // Tabs 1 and 2 are the ones that can be refused; another index has no type and ends without a
    // message.
    const char* type = _id == 2 ? STATUS_PVE_ACTIVITIES : _id == 1 ? STATUS_PVE_HARD : nullptr;
    if (!type) return;
    const int need = GlobalFunction::checkGameFunIsOpenByType(type);
    // The message needs a positive number to show, so 0 or less ends here silently.
    if (need <= 0) return;
    GlobalFunction::AlertButtonGroup buttons;
    buttons.aid = "A_1090_5";
    GlobalFunction::popAlert("", GlobalLanguageStr::getLanguageStr(Value(20184), need), buttons, true);
}

// ---- Refills ----

void PanelCenterPVE::update() {
    // The container is made new before it is filled, and addList_h goes on to rebuild the award
    // strip and the stages, so this one call refreshes the whole hub.
    checkGuide();
    setList_h();
    addList_h();
    const int d = GlobalData::s_diff();
    const bool running = GlobalFunction::hasRndAvatar(d);
    if (mBtn_ran) mBtn_ran->setEnabled(running);
    // Tutorial step M11_1 is tested just when a random hero is waiting and the mode is not the
    // hard one. A result of -1 takes the tutorial animation away.
    if (running && GlobalData::s_tempPVE_type != STATUS_PVE_HARD) {
        if (PveHubHooks::check("M11_1") == -1)
            if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
    }
}

// Follows the path of update with the tiled container and without the tutorial step. addList_h
// chooses its branch by the mode and not by the container, so the mode must be set before this
// runs.
void PanelCenterPVE::activeUpdate() {
    checkGuide();
    setList_Active();
    addList_h();
    if (mBtn_ran) mBtn_ran->setEnabled(GlobalFunction::hasRndAvatar(GlobalData::s_diff()));
}

// ---- Chapter list containers ----

void PanelCenterPVE::delList_h() { disposeList(mList_h); }

// Both kinds of chapter list live in mList_h, so one clean-up serves both tabs.
void PanelCenterPVE::delList_Active() { delList_h(); }

void PanelCenterPVE::setList_h() {
    delList_h();
    // A new list is built just when the field was emptied above; otherwise a second list would lie
    // over the first.
    if (mList_h) return;
    auto layout = std::make_shared<lattice::layout::HorizontalLayout>();
    layout->setGap(8);
    layout->setPadding(0);
    layout->setHorizontalAlign(lattice::layout::HorizontalLayout::HORIZONTAL_ALIGN_LEFT);
    layout->setVerticalAlign(lattice::layout::HorizontalLayout::VERTICAL_ALIGN_MIDDLE);
    layout->setHasVariableItemDimensions(false);
    mList_h = std::make_shared<lattice::controls::List>();
    mList_h->setWidth(490);
    mList_h->setHeight(90);
    mList_h->setLayout(layout);
    mList_h->setSnapScrollPositionsToPixels(true);
    addChild(mList_h);
    mList_h->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
}

void PanelCenterPVE::setList_Active() {
    delList_Active();
    if (mList_h) return;
    // Three tiles up to 180 wide fit in a row: 3 x 180 + 2 x 30 = 600, the list's width. The row
    // count in addList_h is worked out for three tiles too, so width, gap and that count must
    // change together.
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setGap(0);
    layout->setPadding(0);
    layout->setPaddingTop(8);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_LEFT);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setHorizontalGap(30);
    layout->setVerticalGap(5);
    mList_h = std::make_shared<lattice::controls::List>();
    mList_h->setWidth(600);
    // No height is set here: addList_h sets it along with the frame's, once the number of rows is
    // known.
    mList_h->setLayout(layout);
    mList_h->setSnapScrollPositionsToPixels(true);
    // The list is made high enough for its rows, so it has no need to scroll vertically.
    mList_h->setVerticalScrollPolicy("off");
    addChild(mList_h);
    mList_h->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
}

// ---- Chapters ----

void PanelCenterPVE::addList_h() {
    GlobalData::s_setPVE();
    if (mList_h && mImg3_info) {
        mList_h->setX(mImg3_info->x() + 25);
        mList_h->setY(mImg3_info->y() + 10);
    }
    const std::string mode = GlobalData::s_tempPVE_type;
    const Value table = GlobalFunction::getPveBattleCfg(mode);
    const Value& player = GlobalData::s_userData();
    const double lv = player["lv"].toNumber();
    std::vector<Value> records;
    // Index of the chosen chapter in the sorted records; -1 means none chosen yet.
    std::int32_t k = -1;

    if (mode == STATUS_PVE_NORMAL || mode == STATUS_PVE_HARD) {
        const bool hard = mode == STATUS_PVE_HARD;
        const int d = hard ? 1 : 0;
        std::string& remembered = hard ? GlobalData::s_tempPVE_battleID_hard : GlobalData::s_tempPVE_battleID_normal;
        if (const auto& rows = table.object()) {
            for (const auto& [name, row] : rows->members()) {
                const std::string id = name.str();
                const int p = GlobalFunction::check_pass_battle_main(id, d);
                // Chapters with a result of 0 or less are not listed. The others keep the result
                // as "status" for their row.
                if (p <= 0) continue;
                Value entry = row;   // the table's own chapter object, marked up in place
                entry.set("id", id);
                entry.set("diff", d);
                entry.set("status", p);
                entry.set("choice", 0);
                entry.set("tab_index", mode);
                entry.set("status_activity", orZero(row["status_activity"]));
                records.push_back(std::move(entry));
            }
        }
        // The highest indexID_s comes first; equal ones are ordered by id as text. The index k
        // chosen below refers to this order, so the sort has to come first.
        std::stable_sort(records.begin(), records.end(), [](const Value& a, const Value& b) {
            const double ia = a["indexID_s"].toNumber(), ib = b["indexID_s"].toNumber();
            if (ia != ib) return ia > ib;
            return a["id"].toString() < b["id"].toString();
        });
        const auto count = static_cast<std::int32_t>(records.size());
        if (count > 0) {
            // A random-hero stage selects the chapter it belongs to (exactly, never by substring).
            if (!rndCid.empty()) {
                // If no chapter is known for the stage, or it is not among the records, k stays -1
                // and the rules below choose.
                const std::string chapter = PveStageIndex::chapterOf(rndCid);
                for (std::int32_t i = 0; i < count && !chapter.empty(); ++i)
                    if (records[i]["id"].toString() == chapter) {
                        k = i;
                        break;
                    }
            }
            if (k < 0) {
                // The chapter remembered for this mode is taken up again just when an id is stored
                // and its result is exactly 1. After a first win it is passed over once: the flag
                // is reset here, so the next fill honours the remembered chapter again.
                bool counts = !utils::Tools::strIsNull(Value(remembered)) &&
                              GlobalFunction::check_pass_battle_main(remembered, d) == 1;
                if (GlobalData::s_tempPVE_battleID_isFirstWin) {
                    counts = false;
                    GlobalData::s_tempPVE_battleID_isFirstWin = false;
                }
                if (counts) {
                    // Starts one past the end on purpose. If the remembered id is not in the list,
                    // the limit below turns this into the last record: with 4 records, 4 becomes
                    // 3.
                    k = count;
                    for (std::int32_t i = 0; i < count; ++i)
                        if (records[i]["id"].toString() == remembered) {
                            k = i;
                            break;
                        }
                } else {
                    k = -1;
                    // Takes the record before the first one whose required level is above the
                    // player's. With levels 1, 10 and 20 in list order and a player of level 15,
                    // the third record stops the loop and index 1 is chosen.
                    for (std::int32_t i = 0; i < count; ++i)
                        if (records[i]["ulv"].toNumber() > lv) {
                            k = std::max(i - 1, 0);
                            break;
                        }
                    if (k < 0) {
                        // With no record above the player's level the last one is taken. In hard
                        // mode that holds just if the player's cid compares as 1 with it;
                        // otherwise the one before is used, so 5 records give 3 and not 4. A
                        // single record stays at 0.
                        k = count - 1;
                        if (hard && GlobalFunction::compareCid(player["cid"].toString(),
                                                               records.back()["id"].toString()) != 1)
                            k = std::max(count - 2, 0);
                    }
                }
            }
            k = std::min(k, count - 1);
            records[k].set("choice", 1);
        }
        const Value list = toArray(records);
        if (mList_h && k >= 0) {
            mList_h->setSelectedIndex(k);
            mList_h->scrollToDisplayIndex(k, 0);
        }
        setListHData(mList_h, list, element::ItemPVEmain::rowType(), false, k);
        // toArray moved the entries out, so the vector is filled again from the array. The code
        // below still needs their ids and their number.
        records.clear();
        for (std::size_t i = 0; i < list.length(); ++i) records.push_back(list[i]);
    } else if (mode == STATUS_PVE_ACTIVITIES) {
        if (const auto& rows = table.object()) {
            for (const auto& [name, row] : rows->members()) {
                const std::string id = name.str();
                // An event is announced some levels early: if PLOY_SHOW_LEVEL_D were 5, one that
                // requires level 30 would be listed from level 25 on.
                if (lv + PLOY_SHOW_LEVEL_D < row["ulv"].toNumber()) continue;
                const Value w = GlobalFunction::check_battle_ploy(id);
                const double now = w["now"].toNumber(), s = w["s"].toNumber(), e = w["e"].toNumber();
                const double rulerS = w["rulerS"].toNumber(), startS = w["startS"].toNumber();
                const double endS = w["endS"].toNumber();
                // The event is listed from rulerS before its start until just before its end: with
                // s 1000, e 2000 and rulerS 300, that is from 700 up to but not including 2000. In
                // addition the start must lie within rulerS, or endS must be above 0.
                if (!((rulerS >= startS || endS > 0) && now >= s - rulerS && now < e)) continue;
                Value entry = row;   // the table's own chapter object, marked up in place
                entry.set("id", id);
                entry.set("status", 0);
                // 1 marks an event that is running now, 0 one that is just announced. The sort
                // puts running events first, and the selection below looks for a running one.
                entry.set("indexID_s", endS > 0 && now >= s && now < e ? 1 : 0);
                entry.set("diff", 0);
                entry.set("choice", 0);
                entry.set("state", orZero(row["state"]));
                entry.set("status_activity", orZero(row["status_activity"]));
                entry.set("tab_index", mode);
                records.push_back(std::move(entry));
            }
        }
        std::stable_sort(records.begin(), records.end(), [](const Value& a, const Value& b) {
            const double ia = a["indexID_s"].toNumber(), ib = b["indexID_s"].toNumber();
            if (ia != ib) return ia > ib;
            return a["index"].toNumber() < b["index"].toNumber();
        });
        if (!records.empty()) {
            const std::string& remembered = GlobalData::s_tempPVE_battleID_ACTIVITIES;
            // The first record is the fallback. It is replaced by the remembered event if that is
            // running or, with none remembered, by the first running one.
            k = 0;
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i]["indexID_s"].toNumber() == 1 &&
                    (remembered.empty() || records[i]["id"].toString() == remembered)) {
                    k = static_cast<std::int32_t>(i);
                    break;
                }
            records[k].set("choice", 1);
        }
        const Value list = toArray(records);
        // The event list is not scrolled to the choice and gets -1 as its index; the chosen event
        // is marked by its "choice" field.
        setListHData(mList_h, list, element::ItemPVEmain::rowType(), false, -1);
        records.clear();
        for (std::size_t i = 0; i < list.length(); ++i) records.push_back(list[i]);
    }

    // Remember the choice; with no chapter to choose, nothing is listed and the mode's remembered
    // chapter stays for the next visit.
    auto remember = [&mode](const std::string& id) {
        // The award strip and the stage list read this shared id. The copy kept for each mode lets
        // a later visit to the tab find its chapter again.
        GlobalData::s_tempPVE_battleID = id;
        if (mode == STATUS_PVE_NORMAL)
            GlobalData::s_tempPVE_battleID_normal = id;
        else if (mode == STATUS_PVE_HARD)
            GlobalData::s_tempPVE_battleID_hard = id;
        else
            GlobalData::s_tempPVE_battleID_ACTIVITIES = id;
    };
    if (k >= 0)
        remember(records[k]["id"].toString());
    else
        GlobalData::s_tempPVE_battleID.clear();

    if (mTabBar && mTabBar->selectedIndex() == 2) {
        if (mImg3_info) mImg3_info->setVisible(false);
        if (mImg9_info) {
            mImg9_info->setVisible(true);
            // Rounds up to whole rows of three, with at least one row, so rows - 1 cannot wrap
            // below zero. Four events give 2 rows and a height of 2 x 80 + 5 + 20 = 185; none
            // gives 1 row and 100.
            const auto rows = std::max<std::size_t>(1, (records.size() + 2) / 3);
            const double height = static_cast<double>(rows) * 80 + static_cast<double>(rows - 1) * 5 + 20;
            mImg9_info->setHeight(height);
            if (mList_h) mList_h->setHeight(height);
        }
    } else {
        if (mImg3_info) mImg3_info->setVisible(true);
        if (mImg9_info) mImg9_info->setVisible(false);
    }
    // A hard or event tab with no chapter to list says why its frame is empty.
    if (mTxt_noChapter) {
        // The old text goes before a new one may be made, so refills do not stack texts on each
        // other.
        mTxt_noChapter->removeFromParent(true);
        mTxt_noChapter = nullptr;
    }
    const auto& frame = mTabBar && mTabBar->selectedIndex() == 2
                            ? std::static_pointer_cast<engine::display::DisplayObject>(mImg9_info)
                            : std::static_pointer_cast<engine::display::DisplayObject>(mImg3_info);
    if (records.empty() && frame && (mode == STATUS_PVE_HARD || mode == STATUS_PVE_ACTIVITIES)) {
        mTxt_noChapter = std::make_shared<element::ZAV_TextField>(text(mode == STATUS_PVE_HARD ? 99704 : 99705),
                                                                  int(frame->width() - 40), 30, true);
        mTxt_noChapter->setFontColor(0xFFFFFF);
        mTxt_noChapter->setFontSize(20);
        mTxt_noChapter->setHAlign("center");
        mTxt_noChapter->setTouchable(false);
        mTxt_noChapter->setX(frame->x() + 20);
        // Centres the text, which is 30 high, in the frame: an empty event frame at 75, 100 high,
        // gives 75 + 35 = 110. The frame's height has to be set before this.
        mTxt_noChapter->setY(std::trunc(frame->y() + (frame->height() - 30) / 2));
        addChild(mTxt_noChapter);
    }

    Value all = Value::newArray();
    for (const auto& r : records) all.push(r);
    // The chapter of a maze return overrules the choice made above. -1 means there is no such id
    // or it is not listed, and the choice stands.
    const std::int32_t m = checkBattle(all);
    if (m != -1) {
        // The marks are rewritten on the records before the list is told to update its items, so
        // that the rows redraw with the new choice.
        for (std::size_t i = 0; i < records.size(); ++i) records[i].set("choice", static_cast<std::int32_t>(i) == m ? 1 : 0);
        if (mList_h) {
            mList_h->setSelectedIndex(m);
            mList_h->scrollToDisplayIndex(m, 0);
            if (const auto& collection = mList_h->dataProvider())
                for (int i = 0; i < collection->length(); ++i) collection->updateItemAt(i);
        }
        // Emptied once used, so that the next refill does not jump back to this chapter. The
        // stored choice has to be replaced as well, because updateList reads it.
        GlobalData::s_maze_BattleId.clear();
        remember(records[m]["id"].toString());
    }
    // Comes last: the stages and the award depend on the chapter id, which is settled just now.
    updateList();
}

// ---- Award strip, stage list ----

void PanelCenterPVE::updateList() {
    // The strip is rebuilt first, because addList places the stage list by whether there is a
    // strip and how high it is.
    check_passAward();
    panel::FormationTeam::recordMainTeamPower();
    setList();
    addList();
    // The stage rows just built show the team's power as it is now: so does the line beside the
    // tabs. The tutorial changes the team while the hub stays open (its next guide starts over it).
    if (mTxt_teamPower) mTxt_teamPower->setText(utils::Tools::formateNum(GlobalData::s_tempTeamPower));
}

void PanelCenterPVE::onUPDATE_PVE_COMBAT_LIST(Event*) { updateList(); }

void PanelCenterPVE::setList() {
    shape::markListBusy(*this);
    delList();
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(35);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setGap(5);
    // Stage rows may differ in height, so the layout is told not to count on one size.
    layout->setHasVariableItemDimensions(true);
    // Starting values: addList sets the list's height and y anew once it knows what stands above
    // it.
    mListH = static_cast<double>(GlobalData::s_center_height) - 230;
    mListY = 110;
    mList = screen::addStageWideList(*this, layout, mListH, mListY);
}

void PanelCenterPVE::addList() {
    const bool eventTab = onEventTab();
    // The y at which the stage list starts. On the chapter tabs it is 290 with an award strip and
    // 230 without. On the event tab it follows the frame: without a strip, a frame at 75 with
    // height 185 gives 75 + 185 + 45 = 305.
    double d = 0;
    if (_awardSprite) {
        if (eventTab && mImg9_info) {
            _awardSprite->setY(mImg9_info->y() + mImg9_info->height());
            d = _awardSprite->y() + 35 + _awardSprite->height();
        } else {
            if (mImg3_info) _awardSprite->setY(mImg3_info->y() + mImg3_info->height());
            d = 290;
        }
    } else {
        d = eventTab && mImg9_info ? mImg9_info->y() + mImg9_info->height() + 45 : 230;
    }
    // With a y of 230 and a centre height of 960, the list becomes 960 - 121 - 180 = 659 high.
    setListHeight(d - 50);
    mListY = d;
    if (mList) mList->setY(d);

    const std::string& mode = GlobalData::s_tempPVE_type;
    const Value combats = GlobalFunction::getPveCombatCfg(mode);
    const Value battles = GlobalFunction::getPveBattleCfg(mode);
    const std::string chapter = GlobalData::s_tempPVE_battleID;
    const int diff = GlobalData::s_diff();
    const Value& chapterRow = battles[chapter];
    // Each stage row carries the activity status of its chapter; a chapter that is not in the
    // table counts as 0.
    const Value statusActivity = chapterRow.isObject() ? orZero(chapterRow["status_activity"]) : Value(0);

    std::vector<Value> records;
    auto maps = command::map::GameMapManager::getOnlyExample();
    for (const std::string& id : PveStageIndex::stagesOf(combats, chapter)) {
        if (id == "M_000_0") continue;
        // The rows are the combat table's own stage objects, marked up in place: every stage of the
        // chapter gets its fields, also one not listed.
        Value entry = combats[id];
        if (entry.isObject()) {
            entry.set("id", id);
            entry.set("status", 0);
            entry.set("indexID_s", stageNumber(id));
            entry.set("diff", diff);
            entry.set("status_activity", statusActivity);
        }
        // The chapter tabs list just stages with a result above 0. The event tab does not apply
        // this test.
        if (!eventTab && GlobalFunction::check_pass_combat_main(id, diff) <= 0) continue;
        // A stage row shows its stage's definition: a stage without one is left out.
        if (!maps->getData(id) || !entry.isObject()) {
            platform::utils::trace("PVE hub: stage \"" + id + "\" has no definition; not listed");
            continue;
        }
        records.push_back(std::move(entry));
    }

    if (!records.empty()) {
        // The comparison is by number, so stage 10 follows stage 9; as text it would come before
        // stage 2.
        std::stable_sort(records.begin(), records.end(), [](const Value& a, const Value& b) {
            return a["indexID_s"].toNumber() < b["indexID_s"].toNumber();
        });
        // A list with rows stands 20 higher than worked out above; mListY keeps the value without
        // this shift.
        if (mList) mList->setY(mListY - 20);
        const auto count = static_cast<std::int32_t>(records.size());
        // If no tap on the random-hero button has set a stage, a waiting random hero supplies it
        // here. A cid that is not text leaves the id empty, which means no stage to look for.
        if (rndCid.empty() && GlobalFunction::hasRndAvatar(diff)) {
            const Value& cid = GlobalFunction::getRndAvatarObj(diff)["cid"];
            rndCid = cid.isString() ? cid.toString() : std::string();
        }
        std::int32_t n = -1;
        bool found = false;
        if (!rndCid.empty()) {
            for (std::int32_t i = 0; i < count; ++i)
                if (records[i]["id"].toString() == rndCid) {
                    n = i;
                    found = true;
                    if (mList) mList->scrollToDisplayIndex(n, 0.5);
                    break;
                }
        }
        // Without a random-hero stage in the list, the last played stage is tried, provided that
        // the remembered chapter has the result 1. Failing that, the last stage is taken, or the
        // first on the event tab.
        if (!found) {
            bool counts = false;
            if (!eventTab) {
                const bool hard = mode == STATUS_PVE_HARD;
                const std::string& remembered =
                    hard ? GlobalData::s_tempPVE_battleID_hard : GlobalData::s_tempPVE_battleID_normal;
                counts = GlobalFunction::check_pass_battle_main(remembered, hard ? 1 : 0) == 1;
            }
            if (counts && !utils::Tools::strIsNull(Value(GlobalData::s_tempPVE_combatID))) {
                // Past the end on purpose, as for the chapters: an id that is not listed ends up
                // as the last stage.
                n = count;
                for (std::int32_t i = 0; i < count; ++i)
                    if (records[i]["id"].toString() == GlobalData::s_tempPVE_combatID) {
                        n = i;
                        break;
                    }
            } else {
                n = eventTab ? -1 : count - 1;
            }
        }
        // Brings both special values into range: with 8 stages, -1 becomes 0 and 8 becomes 7.
        // There is at least one record here, so the upper limit is not below the lower one.
        n = std::clamp(n, 0, count - 1);
        // Marks the chosen row; on the event tab no row is marked at this point.
        if (!eventTab) records[n].set("status", 1);
        const Value list = toArray(records);
        if (mList) {
            mList->setSelectedIndex(n);
            mList->scrollToDisplayIndex(n, 0);
        }
        setListTimer(mList, list, element::ItemRowRegistry::type(STAGE_ROW_CLASS), false, n);
        records.clear();
        for (std::size_t i = 0; i < list.length(); ++i) records.push_back(list[i]);
        // Both ids are used up by this fill, so that a later one does not select by them again. If
        // the chapter had no stage to list, this is not reached and they are kept.
        rndCid.clear();
        GlobalData::s_tempPVE_combatID.clear();
    }

    Value all = Value::newArray();
    for (const auto& r : records) all.push(r);
    // A maze return names its stage as well, and this overrules the row chosen above. Here a row
    // is marked on the event tab too.
    const std::int32_t v = checkCombat(all);
    if (v != -1) {
        for (std::size_t i = 0; i < records.size(); ++i) records[i].set("status", static_cast<std::int32_t>(i) == v ? 1 : 0);
        if (mList) {
            mList->setSelectedIndex(v);
            mList->scrollToDisplayIndex(v, 0);
            if (const auto& collection = mList->dataProvider())
                for (int i = 0; i < collection->length(); ++i) collection->updateItemAt(i);
        }
        // Emptied just when the stage was found; otherwise the id waits for a later fill.
        GlobalData::s_maze_CombatId.clear();
    }
}

// ---- Award strip and claim ----

void PanelCenterPVE::check_passAward() {
    _starObj = GlobalFunction::passBattleInfo(GlobalData::s_tempPVE_battleID);
    const bool isPass = _starObj["isPass"].toBoolean();
    const bool getGift = _starObj["getGift"].toBoolean();
    // The strip is no longer needed once the chapter is passed and its gift is taken.
    const bool show = !(isPass && getGift);
    if (_awardSprite) {
        utils::EngineTools::removeChildrenClear(_awardSprite.get(), true, true);
        _awardSprite->removeFromParent(true);
    }
    // The fields are cleared even if no new strip follows: addList takes an empty _awardSprite to
    // mean that nothing stands between the frame and the stage list.
    _awardSprite = nullptr;
    _imgStar = nullptr;
    _txtStar = nullptr;
    _getAward = nullptr;
    // With no chapter chosen there is no award to show.
    if (!show || GlobalData::s_isForceGuide() || GlobalData::s_tempPVE_battleID.empty()) return;

    _awardSprite = std::make_shared<engine::display::Sprite>();
    addChild(_awardSprite);
    _imgStar = GlobalFunction::createImage("UI_icon_avatarStar_0_0000");
    _imgStar->setScaleY(0.5);
    _imgStar->setScaleX(0.5);
    _imgStar->setX(GlobalData::s_mEngineStageWidth * 0.3);
    _imgStar->setY(20);
    _awardSprite->addChild(_imgStar);

    _txtStar = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    const std::string stars = GlobalFunction::getBattleStarById(GlobalData::s_tempPVE_battleID, GlobalData::s_tempPVE_type);
    _txtStar->setText(stars);
    _txtStar->setX(_imgStar->x() + _imgStar->width() + 2);
    _txtStar->setY(_imgStar->y() + 10);
    _awardSprite->addChild(_txtStar);

    // The button is enabled when "isAll" is set and the gift has not been taken.
    const bool canClaim = _starObj["isAll"].toBoolean() && !getGift;
    // Kept for a tap on the disabled button, where claimTapped needs to know which of the two
    // reasons to explain.
    _awardClaimed = getGift;
    _getAward = GlobalFunction::createButton_normal(text(getGift ? 20377 : 90239), 0x171717, 25);
    _getAward->setEnabled(canClaim);
    // 10 units for each character of the star text (UTF-16 units, as every length of the game's texts).
    const std::size_t characters = utils::Utf16View(utils::Tools::clearHtmlTag(stars)).length();
    // Markup is taken out first because it is not drawn: a star text that reads "12/30" has 5
    // characters, which puts the button 20 + 50 = 70 to the right of the text's x.
    _getAward->setX(_txtStar->x() + 20 + 10 * static_cast<double>(characters));
    _getAward->setY(10);
    _getAward->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterPVE::onTRIGGERED_btn));
    _awardSprite->addChild(_getAward);
}

void PanelCenterPVE::onTRIGGERED_btn(Event* _event) {
    if (claimTapped(_event, _awardClaimed)) send_pass_battle_gift();
}

bool PanelCenterPVE::claimTapped(Event* _event, bool _claimed) {
    // The sound comes before the checks, so a tap on a disabled button is heard as well.
    element::ItemBase::soundTriggered(false);
    auto* button = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (!button) return false;
    // True tells the caller to send the claim. A disabled button gets an explanation in its place,
    // and nothing is sent.
    if (button->enabled()) return true;
    explainDisabledClaim(_claimed);
    return false;
}

void PanelCenterPVE::explainDisabledClaim(bool _claimed) {
    GlobalFunction::popAlert("", text(_claimed ? 90244 : 90245), std::nullopt, true);
}

void PanelCenterPVE::send_pass_battle_gift() {
    const std::string& mode = GlobalData::s_tempPVE_type;
    // The server is given 0 for normal, 1 for hard and -1 for another mode.
    const int diff = mode == STATUS_PVE_NORMAL ? 0 : mode == STATUS_PVE_HARD ? 1 : -1;
    // The reply is handled in two steps. The first function captures nothing of the panel and
    // writes the player's record; the second uses the panel and just shows the result.
    net::SendServiceRPCFun::send_user_get_pass_battle_gift(
        guardedReply(
            *this, [](const Value& re) { return applyPassBattleGift(re[net::SendAndSelect::DATA]); },
            [this](const Value&, std::int32_t gain) { showPassBattleGift(gain); }),
        Value::newObject({{"bid", GlobalData::s_tempPVE_battleID}, {"diff", diff}}));
}

std::int32_t PanelCenterPVE::applyPassBattleGift(const Value& data) {
    // The reply holds the new coin total: the gain is its difference to the record's, and a reply
    // without a total writes no coins.
    const utils::ReplyFields fields(data, "user.get_pass_battle_gift");
    const auto total = fields.int32("coin");
    // Has to be read before the new total is written below, or the gain would come out as 0. A
    // total of 1500 over a record of 1200 gives 300; a missing total or a record that is not a
    // finite number gives 0.
    const double before = platform::ToNumber(GlobalData::s_userData()["coin"]);
    const std::int32_t gain = total && std::isfinite(before) ? platform::ToInt32(std::trunc(*total - before)) : 0;
    Value change = Value::newObject();
    if (total) change.set("coin", *total);
    // Copied just when the reply has it, so that a reply without scores adds no such entry to the
    // change.
    if (const Value* score = fields.object("combat_score", utils::ReplyFields::Optional)) change.set("combat_score", *score);
    global::ExchangeRecords::passBattleGift(change);
    return gain;
}

void PanelCenterPVE::reFun(const Value& _re) {
    // An empty answer changes neither the record nor the button. Otherwise the same two steps run
    // as in send_pass_battle_gift, one directly after the other.
    if (isNoAnswer(_re)) return;
    showPassBattleGift(applyPassBattleGift(_re[net::SendAndSelect::DATA]));
}

void PanelCenterPVE::showPassBattleGift(std::int32_t gain) {
    // From now on a tap on the disabled button explains that the award was taken.
    _awardClaimed = true;
    showClaimed(_getAward.get(), gain);
}

void PanelCenterPVE::showClaimed(element::ZAV_Button* button, std::int32_t gain) {
    const std::string msg = GlobalFunction::getAwardByType("coin", Value(gain), false, Value::null(), "", true, -1).msg;
    // The button may be gone by now; the sound and the award are shown all the same.
    if (button) {
        button->setText(text(20377));
        button->setEnabled(false);
    }
    sound::SoundManager::getOnlyExample().playSound("sound03", -1);
    global::AwardHooks::showAward("coin", GlobalLanguageStr::getLanguageStr(Value(90033), msg), Value(gain), false,
                                  Value::null());
}

// ---- Random hero ----

void PanelCenterPVE::onTRIGGERED_ran(Event*) {
    const int d = GlobalData::s_diff();
    if (GlobalFunction::hasRndAvatar(d)) {
        // The id is set before update, which uses it twice: addList_h selects the chapter it
        // belongs to, and addList selects the stage and then empties it.
        const Value& cid = GlobalFunction::getRndAvatarObj(d)["cid"];
        rndCid = cid.isString() ? cid.toString() : std::string();
        update();
        global::RuleHooks::guideNext();
        return;
    }
    // With d 0 or 1 the first text is the label of the normal or the hard tab, since those use
    // 20253 and 20254.
    GlobalFunction::popError(
        GlobalLanguageStr::getLanguageStr(Value(90404), text(20253 + d) + text(20028)));
    rndCid.clear();
}

// ---- Tutorial ----

void PanelCenterPVE::checkGuide() {
    // Guides "2" and "7" lead to a tab: until its mode is set an arrow points the way, and after
    // that their step is checked. The others just show an arrow, "5" once the team has at least 3
    // members. Another value shows nothing. The mode must be up to date before this runs, as it is
    // after a tab change.
    const std::string t = PveHubHooks::dueGuide();
    const std::string& mode = GlobalData::s_tempPVE_type;
    auto arrow = [](int x, int y, int offset) {
        if (const auto& add = global::RuleHooks::get().addArrowhead) add(x, y, offset);
    };
    auto step = [](const char* id) {
        if (PveHubHooks::check(id) == -1)
            if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
    };
    if (t == "2") {
        if (mode == STATUS_PVE_HARD)
            step("M2_1");
        else
            arrow(177, 154, 0);
    } else if (t == "3" || t == "4") {
        arrow(58, 890, 100);
    } else if (t == "5") {
        if (stage::GuideTools::getTeamNowNum() >= 3) arrow(269, 890, 100);
    } else if (t == "6") {
        arrow(59, 890, 100);
    } else if (t == "7") {
        if (mode == STATUS_PVE_ACTIVITIES)
            step("M7_1");
        else
            arrow(292, 154, 0);
    }
}

// ---- Maze return ----

namespace {

std::int32_t indexOfId(const Value& data, const std::string& id) {
    // An empty id means no maze return and must not match an entry without an id. Ids are compared
    // whole, and the first match counts.
    if (id.empty()) return -1;
    for (std::size_t i = 0; i < data.length(); ++i)
        if (data[i]["id"].toString() == id) return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace

std::int32_t PanelCenterPVE::checkBattle(const Value& data) { return indexOfId(data, GlobalData::s_maze_BattleId); }

std::int32_t PanelCenterPVE::checkCombat(const Value& data) { return indexOfId(data, GlobalData::s_maze_CombatId); }

// ---- Tear-down ----

void PanelCenterPVE::clearAvatar() {
    // Each part is tested and then emptied, so this can run on a hub that never had a random hero,
    // and more than once. The hero is released from the card hooks before its data is cleared.
    if (rndAvatar) {
        element::HeroCardHooks::release(*rndAvatar);
        rndAvatar->clearData();
        rndAvatar = nullptr;
    }
    if (rndBox) {
        utils::EngineTools::removeChildrenClear(rndBox.get(), true, true);
        rndBox->removeFromParent(true);
        rndBox = nullptr;
    }
    if (m_mapTf) {
        m_mapTf->dispose();
        m_mapTf = nullptr;
    }
    rndCid.clear();
    // The loop goes over the addresses of the fields, so that it empties the fields themselves and
    // not copies.
    for (auto* clip : {&_mc1, &_mc2}) {
        if (!*clip) continue;
        (*clip)->removeFromParent(true);
        *clip = nullptr;
    }
}

void PanelCenterPVE::onREMOVED_FROM_STAGE(Event* _event) {
    // Tweens on the panel are stopped first, so that none runs on while its parts are taken down.
    // shared_from_this needs the panel to be held by a shared pointer at this moment.
    if (auto* juggler = global::gameJuggler()) juggler->removeTweens(Value(shared_from_this()));
    clearAvatar();
    clearTabBarBaseFun();
    delList_h();
    // The hub's own parts are gone by now: the parent's tear-down clears the remaining children
    // and disposes the screen, so it has to follow them.
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    // Children of the tree just disposed.
    forget(mImg_head, mImg_right, mImg_left, mImg3_info, mImg9_info, mBtn_ran, _awardSprite, _imgStar, _txtStar,
           _getAward, mTabBar, mTxt_teamPower, mTxt_noChapter);
    s_currData = Value::null();
}

}  // namespace com::pelvan::game::ui::screen
