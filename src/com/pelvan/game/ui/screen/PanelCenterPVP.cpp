/*
 * Shows a three-tab player-versus-player screen and fills the middle, arena tab with either the
 * ranking or the list of fight reports. A TabController holds the lock rules and the build of each
 * tab; one tear-down callback clears them all. An arena build keeps its token, sends a request,
 * and the reply is stored in mPVP_list or mMailListArr before setList makes a fresh list and
 * addList turns the stored data into rows. mFun_status picks the view: true for reports, false for
 * the ranking. Replies must match the token and that flag before they touch the list.
 */
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"

#include "com/pelvan/game/ui/panel/MailFetch.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;
using shape::TabAnswer;

namespace {

using utils::intOf;

// The level a feature needs, or -1 when it is open.
int need(const char* feature) { return GlobalFunction::checkGameFunIsOpenByType(feature); }

}  // namespace

PanelCenterPVP::PanelCenterPVP() = default;
PanelCenterPVP::~PanelCenterPVP() = default;

// ---- Locks ----

bool PanelCenterPVP::tournamentSwitchOff() {
    const Value& status = GlobalData::s_mConfig_simple["extreme"]["open_status"];
    // Only a status that converts to the number 0 closes the tournament. One that converts to NaN
    // compares unequal to 0 and so leaves it open.
    return platform::ToNumber(status) == 0;
}

TabAnswer PanelCenterPVP::fragmentChange() {
    // Since need gives -1 for an open feature, the minimum admits the player as soon as either
    // feature is open. With both locked the lower level is reported: needs of 12 and 20 refuse
    // with 12, while -1 and 20 admit.
    const int level = std::min(need("center_pvp_fragment"), need("center_boss"));
    if (level < 1) return TabAnswer::admit();
    return TabAnswer::refuse(90129, level, "A_1056_5");
}

TabAnswer PanelCenterPVP::arenaChange() {
    const int level = need("center_pvp");
    if (level == -1) return TabAnswer::admit();
    return TabAnswer::refuse(90129, level, "A_1201_6");
}

TabAnswer PanelCenterPVP::tournamentChange() {
    // The switch is asked before the level, so a closed tournament gives its own text, without a
    // level, even to a player who has reached the level.
    if (tournamentSwitchOff()) return TabAnswer::refuse(90046, std::nullopt, "A_1053_6");
    const int level = need("center_pvp_embattle");
    if (level == -1) return TabAnswer::admit();
    return TabAnswer::refuse(90129, level, "A_1053_6");
}

TabAnswer PanelCenterPVP::fragmentOffTap() {
    // Unlike fragmentChange, this asks for the fragment feature alone, as does the offAtCreation
    // test in buildTabs.
    const int level = need("center_pvp_fragment");
    if (level == -1) return TabAnswer::admit();
    return TabAnswer::refuse(90129, level, "A_1056_5");
}

TabAnswer PanelCenterPVP::arenaOffTap() {
    const int level = need("center_pvp");
    if (level >= 0) return TabAnswer::refuse(90129, level, "A_1201_6");
    // Reached when no level is missing: the tap then gets neither a refusal nor an admission.
    return TabAnswer::ignore();
}

TabAnswer PanelCenterPVP::tournamentOffTap() {
    if (tournamentSwitchOff()) return TabAnswer::refuse(90046, std::nullopt, "A_1056_5");
    const int level = need("center_pvp_embattle");
    if (level >= 0) return TabAnswer::refuse(90129, level, "A_1056_5");
    return TabAnswer::ignore();
}

// ---- Frame ----

void PanelCenterPVP::initializeHandler(Event*) {
    // The listener goes first so that adding the screen to the stage again does not build a second
    // set of tabs and frames.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mImg_head = getImg_headBg(-60);
    addChild(mImg_head);
    mFun_status = false;
    // The tabs come before the information frame because the frame takes its place from the bar:
    // 20 + 55 = 75, the same y as the fallback without a bar.
    buildTabs();
    mImg3_info = getImg3_info();
    mImg3_info->setY(mTabBar ? mTabBar->y() + 55 : 75);
    mImg3_info->setHeight(38);
    addChild(mImg3_info);
    // Back from the replay of a stored fight: the arena opens on the reports it was started from.
    if (GlobalFunction::check_panelIDsort(Value::newArray({"stage_game", "center_pvp"})) &&
        module::map::GameMap::isLoadFile)
        mFun_status = true;
    // Started last, once mFun_status is settled, because an arena build reads that flag to choose
    // between reports and ranking.
    mTabs->start();
}

void PanelCenterPVP::buildTabs() {
    // The controller must exist before setTabBar below, which takes its change and creation
    // handlers from it.
    mTabs = std::make_unique<shape::TabController>(*this, s_tabBarSelectedIndex, [this] { tearDownTabs(); });
    shape::TabController::Tab fragment;
    fragment.offAtCreation = [] { return need("center_pvp_fragment") >= 0; };
    fragment.onChange = &PanelCenterPVP::fragmentChange;
    fragment.onOffTap = &PanelCenterPVP::fragmentOffTap;
    fragment.build = [this](shape::TabToken) { setPVP_fragment(); };
    // The order of the add calls has to match the indexID values given to the bar: fragment 0,
    // arena 1, tournament 2. setList also relies on the arena being index 1.
    mTabs->add(std::move(fragment));

    shape::TabController::Tab arena;
    arena.offAtCreation = [] { return need("center_pvp") >= 0; };
    arena.onChange = &PanelCenterPVP::arenaChange;
    arena.onOffTap = &PanelCenterPVP::arenaOffTap;
    arena.build = [this](shape::TabToken token) { setPVPList(token); };
    mTabs->add(std::move(arena));

    shape::TabController::Tab tournament;
    // The tournament has two reasons to start switched off, a missing level or the configuration
    // switch; tournamentChange and tournamentOffTap test the same two.
    tournament.offAtCreation = [] { return need("center_pvp_embattle") >= 0 || tournamentSwitchOff(); };
    tournament.onChange = &PanelCenterPVP::tournamentChange;
    tournament.onOffTap = &PanelCenterPVP::tournamentOffTap;
    tournament.build = [this](shape::TabToken token) { setTournament(token); };
    mTabs->add(std::move(tournament));

    setTabBar(Value::newArray({Value::newObject({{"label", text(20347)}, {"indexID", 0}}),
                               Value::newObject({{"label", text(20277)}, {"indexID", 1}}),
                               Value::newObject({{"label", text(20278)}, {"indexID", 2}})}),
              mTabs->changeHandler(), mTabs->creationHandler(), 135, 55, nullptr);
    mTabBar->setY(20);
}

void PanelCenterPVP::update() {
    if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(false);
    if (mTabs) mTabs->rebuild();
}

// Clears the content of every tab without asking which one is shown, so each of these deletes has
// to cope with a tab that was never built.
void PanelCenterPVP::tearDownTabs() {
    delPVPList();
    delPVP_fragment();
    delPVP_elite();
    delTimer_Extreme();
}

void PanelCenterPVP::onREMOVED_FROM_STAGE(Event* _event) {
    // The tabs are ended before the base class tears down the rest. The pointer is null when the
    // screen leaves before initializeHandler has run.
    if (mTabs) mTabs->end();
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

void PanelCenterPVP::checkGuide() {
    PveHubHooks::check("M5_1");
    // The arrow and the clearing exclude each other: while the guide points at this screen nothing
    // is cleared, even if no arrow hook is installed.
    if (stage::GuideTools::checkShouldPVP()) {
        if (const auto& add = global::RuleHooks::get().addArrowhead) add(539, 674, 100);
    } else if (const auto& clear = global::RuleHooks::get().clearAnimation) {
        clear(true);
    }
}

// ---- Fragment tab ----

void PanelCenterPVP::setPVP_fragment() {
    _panelChip = PanelCenterPVPHooks::fragmentPanel();
    // The hook may supply no panel; the tab then stays empty, and delPVP_fragment accepts that
    // state.
    if (!_panelChip) return;
    _panelChip->setY(-80);
    // Index 0 puts the panel behind everything the screen already holds, such as the header
    // picture and the tab bar.
    addChildAt(_panelChip, 0);
}

void PanelCenterPVP::delPVP_fragment() {
    if (_panelChip) removeAndDispose(_panelChip);
    _panelChip = nullptr;
}

// ---- Arena tab ----

void PanelCenterPVP::setPVPList(shape::TabToken token) {
    // Kept for the later requests: selectList and selectMsg make their "is this build still shown"
    // test from it, also when the view button sends them long after the build.
    mArenaToken = token;
    mBox_info = std::make_shared<engine::display::Sprite>();
    const double stageW = GlobalData::s_mStageWidth;
    const double stageH = GlobalData::s_mStageHeight;
    // The frame starts at y 193 and is 231 less than the stage in height, so it ends 38 points
    // above the stage's lower edge. On a stage 960 high it is 729 high and ends at 922.
    mBg_list = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 618, static_cast<int>(stageH - 110 - 121),
                                                 platform::geom::Rectangle(110, 55, 70, 20));
    mBg_list->setX(std::trunc((stageW - mBg_list->width()) / 2));
    mBg_list->setY(193);
    addChild(mBg_list);
    addChild(mBox_info);

    // The hint is half the list wide and the marks stand over its last 55 points, so its words end
    // before them.
    const double halfW = std::trunc(mBg_list->width() / 2);
    mTxt_pkTimes = std::make_shared<element::ZAV_TextField>(text(90657), static_cast<int>(halfW), 35, true);
    mTxt_pkTimes->setFontColor(0xFFFFFF);
    mTxt_pkTimes->setFontSize(20);
    mTxt_pkTimes->setHAlign("left");
    mTxt_pkTimes->setX(10);
    mTxt_pkTimes->setY(mBg_list->y() - 60 + 3);
    mBox_info->addChild(mTxt_pkTimes);

    _txt_coin = std::make_shared<element::ZAV_MutilTextFieldIcon>(
        text(90443), element::ZAV_MutilTextFieldIcon::amountOf(GlobalData::s_userData()["mark"]), "UI_money_mark_0_0000",
        0xFFFFFF, 0xFFFFFF, 20);
    _txt_coin->setX(mTxt_pkTimes->x() + mTxt_pkTimes->width() - MARKS_BACK);
    _txt_coin->setY(mTxt_pkTimes->y());
    addChild(_txt_coin);

    // The label belongs to the view on show: 20304 with the reports, 20303 with the ranking.
    // onTRIGGERED_btns keeps the same pairing when it flips the flag.
    mBtn_re = std::make_shared<element::ZAV_Scale9Button>(text(mFun_status ? 20304 : 20303), 135, 70,
                                                          "UI_btn_normalFun_0000");
    mBtn_re->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterPVP::onTRIGGERED_btns));
    if (com::pelvan::global::MainConfig::s_isEnglish) mBtn_re->setFontSize(19);
    mBtn_re->setX(mBg_list->x() + mBg_list->width() - mBtn_re->width() - 3);
    // The button is asked for at a height of 70 and stands 70 above the frame's top, so it fills
    // the strip directly over the list.
    mBtn_re->setY(mBg_list->y() - 50 - 20);
    mBtn_re->setVisible(!GlobalFunction::checkIsFirstPVP());
    addChild(mBtn_re);
    // Flattened only after the hint is inside, because a flattened sprite draws from a stored
    // picture and would not show later changes to its children. delPVPList undoes this before it
    // empties the box.
    mBox_info->flatten();

    if (mFun_status)
        selectMsg();
    else
        selectList(true);
    checkGuide();
}

void PanelCenterPVP::delPVPList() {
    // May run with no arena built, or twice in a row: the box is tested here and set to null
    // below.
    if (mBox_info) {
        if (mBox_info->isFlattened()) mBox_info->unflatten();
        mBox_info->removeChildren(0, -1, true);
        removeAndDispose(mBox_info);
    }
    removeAndDispose(_txt_coin, mBtn_re, mBg_list);
    // The hint was a child of mBox_info and has been disposed with the box's children, so its
    // pointer is only dropped here and not disposed again.
    forget(mTxt_pkTimes);
    mBox_info = nullptr;
    // The ranking is dropped with the tab, so the next build waits for a new reply. mMailListArr
    // stays, but it is replaced by the reply before the reports are drawn.
    mPVP_list = Value::null();
    delList();
}

void PanelCenterPVP::onTRIGGERED_btns(Event*) {
    const bool wasReports = mFun_status;
    // The flag flips before the request goes out, so a reply still on its way for the other view
    // fails its mFun_status test and cannot draw over the new one.
    mFun_status = !mFun_status;
    if (wasReports) {
        if (mBtn_re) mBtn_re->setText(text(20303));
        selectList(true);
    } else {
        if (mBtn_re) mBtn_re->setText(text(20304));
        selectMsg();
    }
}

void PanelCenterPVP::selectList(bool _mast) {
    const double now = net::SendAndSelect::s_systemTimer_nowSecond;
    // An unforced request needs more than 10 seconds since the last admitted one. After one at
    // second 100, a call at 105 only shows text 20213 and a call at 111 is sent. With _mast true
    // the call at 105 is sent too, but the mark stays at 100, so forced calls do not prolong the
    // wait.
    const bool admitted = now - mRefresh_s > 10;
    if (admitted) mRefresh_s = now;
    if (!admitted && !_mast) {
        GlobalFunction::popAlert("", text(20213), std::nullopt, true);
        return;
    }
    auto current = mTabs->currentTest(mArenaToken);
    net::SendServiceRPCFun::send_user_get_rank_list(
        guardedReply(
            *this,
            [](const Value& re) {
                // This first step captures nothing of the screen: it updates the shared battle
                // records and passes the data on. The second step holds all that touches the
                // screen.
                applyRank(re[net::SendAndSelect::DATA]);
                return re[net::SendAndSelect::DATA];
            },
            [this, current](const Value&, const Value& data) {
                if (!data.isArray()) return;
                // Stored even when the reports are on show or the build has gone; only the redraw
                // depends on those tests.
                mPVP_list = data;
                // Rebuilds the ranking only while the build that asked is shown and shows it.
                if (current() && !mFun_status) re_get_rank_list(data);
            }),
        Value::null());
}

void PanelCenterPVP::selectMsg() {
    auto current = mTabs->currentTest(mArenaToken);
    panel::MailFetch::send(
        guardedReply(
            *this,
            [](const Value& re) {
                const utils::ReplyFields fields(re[net::SendAndSelect::DATA], "user.get_msg");
                // Both reply fields are optional. Without "new_num" the old count of new messages
                // stays; without "pvp_msg" an empty array goes on, and addList shows text 25054
                // for it.
                if (const auto count = fields.int32("new_num", utils::ReplyFields::Optional))
                    GlobalData::s_msg_new_num = *count;
                const Value* list = fields.list("pvp_msg", utils::ReplyFields::Optional);
                return list ? *list : Value::newArray();
            },
            [this, current](const Value&, const Value& reports) {
                mMailListArr = reports;
                if (current() && mFun_status) reServiceMsg(reports);
            }));
}

void PanelCenterPVP::applyRank(const Value& data) {
    // An empty or malformed reply leaves the shared records as they were.
    if (!data.isArray() || data.length() == 0) return;
    global::BattleRecords::rankList(data);
}

// The argument is not read: addList works from mPVP_list, which must therefore be set before this
// call. reServiceMsg depends on mMailListArr in the same way.
void PanelCenterPVP::re_get_rank_list(const Value&) {
    setList();
    addList();
}

void PanelCenterPVP::reServiceMsg(const Value&) {
    setList();
    addList();
}

void PanelCenterPVP::setList() {
    delList();
    // The old list is removed in any case, but a new one is made only on the arena tab; without
    // it, a call while another tab is selected would lay the arena's list over that tab.
    if (!mTabBar || mTabBar->selectedIndex() != 1) return;
    shape::markListBusy(*this);
    setPVPList_listData();
}

void PanelCenterPVP::setPVPList_listData() {
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingTop(10);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(40);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    // Reports are set 10 points apart, while ranking rows touch. The gap is fixed at creation,
    // which is one reason a change of view needs a new list and not just new rows.
    layout->setGap(mFun_status ? 10 : 0);
    // Ranking data mixes tier headings with player rows, so the layout must not assume that all
    // rows share the height of the first.
    layout->setHasVariableItemDimensions(true);
    mListH = static_cast<double>(GlobalData::s_center_height) - 175;
    mListY = 210;
    mList = addStageWideList(*this, layout, mListH, mListY);
    // The list ends where the navigation bar begins, so its last rows scroll into sight instead of
    // staying under the bar.
    endListAt(*mList, navigationBarTop());
    // Read back because endListAt may have changed the height asked for above.
    mListH = mList->height();
}

// Turns the reports into rows with the newest first. Times 100, unreadable and 300 come out as
// 300, 100, unreadable, with indexID_s 2, 0, 1.
Value PanelCenterPVP::reportRows(const Value& reports) {
    Value rows = Value::newArray();
    if (!reports.isArray()) return rows;
    for (std::size_t i = 0; i < reports.length(); ++i) {
        Value row = viewEntry(reports[i]);
        if (!row.isObject()) continue;
        const Value& time = reports[i]["time"];
        row.set("numberIndex", time.isDate() ? Value(time.dateMs()) : Value(platform::ToNumber(time)));
        // The position in the reply is recorded before sorting, so a row still leads back to its
        // report in mMailListArr. Entries skipped above leave gaps in these numbers.
        row.set("indexID_s", static_cast<double>(i));
        rows.push(row);
    }
    std::vector<Value> sorted;
    for (std::size_t i = 0; i < rows.length(); ++i) sorted.push_back(rows[i]);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
        const double x = platform::ToNumber(a["numberIndex"]);
        const double y = platform::ToNumber(b["numberIndex"]);
        // NaN needs its own rule: plain comparisons with it are all false, which would make it
        // equal to every time and break the ordering std::stable_sort requires. Here unreadable
        // times go last and keep their order among themselves.
        if (std::isnan(x)) return false;
        if (std::isnan(y)) return true;
        return x > y;
    });
    Value out = Value::newArray();
    for (auto& row : sorted) out.push(row);
    return out;
}

namespace {

// An entry is an array of rank, id, name, data and level. The last two may be absent, as in the
// robot entry made by rankingRows; the row then gets null and level 1. Status 0 marks another
// player, as against -1 for the player's own row and a tier number for a heading.
Value playerRow(const Value& entry, int enemy, int loser) {
    const Value& lv = entry[4];
    return Value::newObject({{"loser", loser},
                             {"status", 0},
                             {"numberIndex", GlobalFunction::check_pvp_list_title(intOf(entry[0]))},
                             {"indexID_s", entry[0]},
                             {"id", entry[1]},
                             {"name", entry[2]},
                             {"data_base", entry[3].isUndefined() ? Value::null() : entry[3]},
                             {"lv", lv.isNullish() ? Value(1) : lv},
                             {"is_enemy", enemy}});
}

// Removes the first entry of `enemies` with the rank and id of `entry`; true when there was one.
bool takeEnemy(std::vector<Value>& enemies, const Value& entry) {
    for (auto it = enemies.begin(); it != enemies.end(); ++it) {
        // Loose equality lets a rank or id sent as text match the same value sent as a number.
        if (platform::LooseEquals((*it)[0], entry[0]) && platform::LooseEquals((*it)[1], entry[1])) {
            enemies.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<Value> entriesOf(const Value& list) {
    std::vector<Value> out;
    if (!list.isArray()) return out;
    // Entries that are not arrays are dropped here, so the code that follows can index into each
    // one without testing it.
    for (std::size_t i = 0; i < list.length(); ++i)
        if (list[i].isArray()) out.push_back(list[i]);
    return out;
}

}  // namespace

// Merges the four lists of the reply into one ranking with tier headings, and reports the index of
// the player's own row through selfId. The first element of the reply is the player's rank.
Value PanelCenterPVP::rankingRows(const Value& rankList, const std::string& uid, bool firstPvp, std::int32_t& selfId) {
    const int rank = intOf(rankList[0]);
    std::vector<Value> list1 = entriesOf(rankList[1]);
    std::vector<Value> list2 = entriesOf(rankList[2]);
    std::vector<Value> list3 = entriesOf(rankList[3]);
    std::vector<Value> list4 = entriesOf(rankList[4]);
    std::vector<Value> rows;
    for (const Value& e : list1) {
        if (e[1].toString() == uid) continue;
        // A player found in both lists gets one row, marked as an enemy, and is taken out of list2
        // so that the next loop adds only the enemies still left.
        rows.push_back(playerRow(e, takeEnemy(list2, e) ? 1 : 0, 0));
    }
    for (const Value& e : list2) rows.push_back(playerRow(e, 1, 0));
    for (const Value& e : list3) {
        const std::string id = e[1].toString();
        if (id == uid) continue;
        // The third list only fills in players who have no row yet, compared by id alone. Its rows
        // carry is_enemy -1, which the robot test below relies on.
        const bool shown = std::any_of(rows.begin(), rows.end(), [&](const Value& r) { return r["id"].toString() == id; });
        if (!shown) rows.push_back(playerRow(e, -1, 0));
    }
    // The player's own row is built from rank and uid here; this is why the loops over list1 and
    // list3 skip that uid.
    rows.push_back(Value::newObject({{"status", -1},
                                     {"numberIndex", GlobalFunction::check_pvp_list_title(rank)},
                                     {"indexID_s", rank},
                                     {"id", uid},
                                     {"is_enemy", 0}}));
    // Before the first fight the fourth list is replaced by a single robot one rank better than
    // the player: at rank 500 it stands at 499, directly above.
    if (firstPvp) list4 = {Value::newArray({rank - 1, ROBOT_ID, global::GlobalLanguageStr::getLanguageStr(Value("pvp_robot_name"))})};
    for (const Value& e : list4) rows.push_back(playerRow(e, -1, 1));
    // The sort is stable, so equal ranks keep the order of insertion: list1, remaining enemies,
    // list3, own row, list4.
    std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) {
        return platform::ToNumber(a["indexID_s"]) < platform::ToNumber(b["indexID_s"]);
    });

    Value shown = Value::newArray();
    int lastTier = 0;
    selfId = 0;
    for (const Value& row : rows) {
        const int tier = intOf(row["numberIndex"]);
        // A heading goes in wherever the tier differs from the row before. This works only on rows
        // sorted by rank; unsorted, a tier could get several headings. Tier 0 equals the starting
        // value and gets none.
        if (tier != lastTier) {
            lastTier = tier;
            shown.push(Value::newObject({{"status", tier}}));
        }
        const bool robot = row["id"].toString().find('r') != std::string::npos;
        // Hides robots in tier 1 unless they hold rank 1 or come from the first two lists. A list3
        // robot at rank 2 of that tier is dropped, the same robot at rank 1 stays. The player's
        // own row has is_enemy 0 and is never dropped here.
        if (robot && tier == 1 && intOf(row["indexID_s"]) != 1 && intOf(row["is_enemy"]) == -1) continue;
        shown.push(row);
        // The index counts headings and leaves out hidden robots, as it must fit the finished
        // list. A heading, one player and then the own row give 2.
        if (platform::ToNumber(row["status"]) < 0) selfId = static_cast<std::int32_t>(shown.length() - 1);
    }
    if (rank <= 3) selfId = -1;
    // Comes after the rank test so that it wins: before the first fight the index is that of the
    // last row, whatever the rank.
    if (firstPvp) selfId = static_cast<std::int32_t>(shown.length()) - 1;
    return shown;
}

void PanelCenterPVP::addList() {
    // Remembered in static state, which buildTabs hands to the next screen's tab controller.
    if (mTabBar) s_tabBarSelectedIndex = mTabBar->selectedIndex();
    delTips();
    if (mFun_status) {
        if (!mMailListArr.isArray() || mMailListArr.length() == 0) {
            setTips(text(25054));
            return;
        }
        setListTimer(mList, reportRows(mMailListArr), element::ItemRowRegistry::type(ROW_REPORT), false, -1);
        return;
    }
    if (!mPVP_list.isArray()) return;
    applyRank(mPVP_list);
    const bool first = GlobalFunction::checkIsFirstPVP();
    const Value rows = rankingRows(mPVP_list, GlobalData::s_userData()["uid"].toString(), first, mSelfID);
    if (mList) mList->setVerticalScrollPolicy(first ? "off" : "on");
    delTips();
    // Only an index above 0 is passed on. The -1 that rankingRows sets for ranks up to 3 and a
    // plain 0 both become -1.
    setListTimer(mList, rows, element::ItemRowRegistry::type(ROW_RANK), false, mSelfID > 0 ? mSelfID : -1);
    if (GlobalData::s_PVPupClip) {
        // Cleared before the pop-up opens, so one rise in rank is announced once and not again at
        // the next refill.
        GlobalData::s_PVPupClip = false;
        openRankUp();
    }
}

void PanelCenterPVP::openRankUp() {
    PanelCenterPVPHooks::openRankUp();
    sound::SoundManager::getOnlyExample().playSound("E_9006", -1);
    // The tween is given no property to change and serves as a one-second timer between the two
    // sounds. Its callback goes through the screen's subscription guard.
    auto tween = std::make_shared<engine::animation::Tween>(Value(shared_from_this()), 1.0);
    tween->setOnComplete(engine::utils::Callback(std::function<void()>(subscriptions().guard(
        [] { sound::SoundManager::getOnlyExample().playSound("levelUp", -1); }))));
    global::gameJuggler()->add(tween);
}

}  // namespace com::pelvan::game::ui::screen
