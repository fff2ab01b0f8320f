// The PVP hub: the tab locks at creation, the refusals (text and hero), the bar put back after a
// refused change, the stored tab built once; the arena's ranking rules (duplicates, the own row,
// the robot filter, the first fight), the 10-second refresh rule, the rank-up, stale replies and
// the hub's timers after it left the stage.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/data/ListCollection.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelCenterPVP;
using com::pelvan::game::ui::screen::PanelCenterPVPHooks;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// Seconds, not milliseconds. The value lies far beyond 10, so the first ranking request of a test
// is never held back by the ten-second refresh rule.
constexpr double kNow = 1'700'000'000;

// One recorded dialog: its text and the hero picture id taken from the button group, or an empty
// string when the dialog came without one.
struct Alert {
    std::string info, hero;
};

// Builds a ranking entry in the shape the server sends it, an array read by position: rank first,
// then id, then name. entry(12, "20012") is the player 20012 at rank 12.
Value entry(int rank, const char* id, const char* name = "n") {
    return Value::newArray({rank, id, name, Value::newArray(), 20});
}

// Turns the rows of rankingRows into short strings so that a whole list can be compared in one
// expectation. A title row becomes "T" plus its title number, and a player row becomes
// "id/is_enemy", so "20018/1" is player 20018 marked as an enemy.
std::vector<std::string> rowIds(const Value& rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const Value& r = rows[i];
        // The missing id is what tells a title row from a player row.
        if (r["id"].isUndefined())
            out.push_back("T" + r["status"].toString());
        else
            out.push_back(r["id"].toString() + "/" + r["is_enemy"].toString());
    }
    return out;
}

// Puts a hub on a test stage with a hand-driven clock and a transport that only records requests.
// A test sets the stored tab index and the player first, calls open(), and then delivers replies
// itself through answer(), in whatever order it wants to examine.
struct PvpHubTest : paneltest::PanelFixture {
    // Keeps each request with its result callback, so a reply can be held back until the hub has
    // changed tab or left the stage.
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::vector<Alert> alerts;
    std::shared_ptr<PanelCenterPVP> hub;
    // Counts how often the fragment tab's panel was made. A tab built twice, or built on the way
    // to another one, shows up here.
    int fragmentPanels = 0;
    int rankUps = 0;

    // The resets come before the transport, clock and hooks are set, so that nothing set here is
    // cleared again and no static state of an earlier test remains.
    PvpHubTest() {
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_center_height = 850;
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        SendAndSelect::resetForTests();
        SendAndSelect::setTransport(transport);
        SendAndSelect::s_systemTimer_nowSecond = kNow;
        PanelCenterPVP::resetForTests();
        PanelCenterPVPHooks::resetForTests();
        // Replaces the fragment tab's panel by an empty sprite and counts the call. The lambda
        // holds this, which is why the destructor resets the hooks before the fixture goes away.
        PanelCenterPVPHooks::get().makeFragmentPanel = [this] {
            ++fragmentPanels;
            return std::make_shared<engine::display::Sprite>();
        };
        PanelCenterPVPHooks::get().openRankUpPopup = [this] { ++rankUps; };
        // The tab skins and the pictures below are registered under the names the hub asks for,
        // with fixed sizes, so the layout does not depend on real artwork.
        for (const char* name : {"UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000", "UI_tab_disabledSkin_0_0000"})
            addPicture(name, 120, 60);
        for (const char* name : {"UI_bg_0_0000", "UI_bar_info_base_0000", "UI_bg_9slice_0_0000", "UI_btn_normalFun_0000",
                                 "UI_money_mark_0_0000", "UI_bg_head_0_0000"})
            addPicture(name, 300, 100);
        lattice::core::LatticeControl::defaultTextRendererFactory = [] {
            return std::make_shared<paneltest::FormatLabel>();
        };
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"90129", "Opens at level @0"}, {"90046", "Tournament closed"}, {"20213", "Too soon"},
                 {"25054", "No reports"}, {"pvp_robot_name", "Robot"}})
            GlobalLanguageStr::setText(id, words);
        // Records each dialog instead of showing it. The null display object returned means that
        // no dialog covers the stage or has to be closed between steps.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup> group) {
            alerts.push_back({info, group && group->aid ? *group->aid : ""});
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        // Levels: arena 10, zone boss 20, fragments 15, tournament formation 18.
        Value startLv = Value::newArray();
        // Fills every slot with level 1, so a feature whose index is not overridden below is open
        // to every player used in these tests.
        for (int i = 0; i < 20; ++i) startLv.push(1);
        startLv.setAt(1, 10);
        startLv.setAt(9, 20);
        startLv.setAt(11, 15);
        startLv.setAt(16, 18);
        GlobalData::s_mConfig_simple =
            Value::newObject({{"start_lv", startLv}, {"extreme", Value::newObject({{"open_status", 1}})}});
        // Rank bands with both ends included: rank 10 still has title 1, rank 11 starts title 2,
        // and the own rank 25 of ranking() falls in title 2.
        GlobalData::s_config_pvp_title = Value::newArray(
            {Value::newObject({{"min", 1}, {"max", 10}, {"title", 1}}),
             Value::newObject({{"min", 11}, {"max", 60}, {"title", 2}}),
             Value::newObject({{"min", 61}, {"max", 160}, {"title", 3}})});
        // Level 30 is above every opening level set above, so a test starts with all three tabs
        // available unless it calls player() again.
        player(30);
    }
    // The hub leaves the stage and is released first, while the hooks, the alert factory and the
    // transport it may still use are in place. They are cleared only after that, because some of
    // them capture this fixture.
    ~PvpHubTest() override {
        if (hub) hub->removeFromParent(true);
        hub.reset();
        PanelCenterPVPHooks::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
    }
    // Replaces the whole sign-in record, including an empty "records" object, so a current_rank
    // written earlier is gone after this call. The level takes effect on the next lock check,
    // while a hub already built keeps its tabs as they were.
    void player(int lv, int pvpCount = 3) {
        GlobalData::s_userData(Value::newObject({{"uid", "10001"},
                                                 {"lv", lv},
                                                 {"mark", 120},
                                                 {"attrs", Value::newObject({{"pvp_count", pvpCount}})},
                                                 {"records", Value::newObject()}}));
    }
    // Creates the hub and puts it on the stage. The tab to start on is read from
    // s_tabBarSelectedIndex, so a test that wants another tab must set that before calling this.
    void open() {
        hub = std::make_shared<PanelCenterPVP>();
        show(hub);
        settle();
    }
    // Runs three frames after a change, so that work left to a later frame is finished before the
    // test looks at the result.
    void settle() {
        for (int i = 0; i < 3; ++i) frame();
    }
    // Selects a tab through its toggle state, the path of an accepted tap. The hub's change check
    // then runs and may put the previous tab back.
    void tap(int index) {
        hub->mTabBar->getActiveTabs(index)->setIsSelected(true);
        settle();
    }
    void tapOff(int index) {
        hub->mTabBar->getActiveTabs(index)->dispatchEventWith(engine::events::Event::TRIGGERED);
        settle();
    }
    // The method names of all requests in the order they were sent. Comparing the whole vector
    // also catches an extra request.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& c : transport->calls) out.push_back(c.envelope["method"].toString());
        return out;
    }
    // Delivers a successful reply to the request at this index. Method and params are echoed from
    // the request itself, so a late reply carries what was asked then and not what the hub shows
    // now.
    void answer(std::size_t index, const Value& data) {
        const Value& envelope = transport->calls[index].envelope;
        transport->calls[index].onResult(Value::newObject(
            {{"method", envelope["method"]}, {"params", envelope["params"]}, {"return_code", 0}, {"data", data}}));
        settle();
    }
    // Finds the newest request of a method by walking back from the end. The condition tests i
    // before lowering it, so with three calls the loop visits 2, 1 and 0 and the unsigned index is
    // never used after it wraps. Without a match the test is marked failed and 0 is returned.
    std::size_t lastOf(const std::string& method) const {
        for (std::size_t i = transport->calls.size(); i-- > 0;)
            if (transport->calls[i].envelope["method"].toString() == method) return i;
        ADD_FAILURE() << "nothing sent: " << method;
        return 0;
    }
    // Counts 0 both when there is no list and when the list has no data yet, so a test can ask
    // before the first reply.
    std::size_t rows() const {
        return hub->mList && hub->mList->dataProvider() ? hub->mList->dataProvider()->length() : 0;
    }
    // A ranking reply: the own rank 25, followed by four lists of entries. Player 20018 stands in
    // the first two lists and must appear once, which leaves three other players, two title rows
    // and the own row, six rows in all.
    static Value ranking() {
        return Value::newArray({25, Value::newArray({entry(12, "20012"), entry(18, "20018")}),
                                Value::newArray({entry(18, "20018")}), Value::newArray({entry(3, "20003")}),
                                Value::newArray()});
    }
};

// The fragment tab needs the lower of levels 15 and 20, the arena 10, and the tournament 18
// together with its switch. Level 16 therefore opens the first two tabs, level 12 only the arena,
// and level 5 none.
TEST_F(PvpHubTest, TabsWhoseFeatureIsClosedAreSwitchedOffAtCreation) {
    struct Case {
        int lv;
        int tournamentSwitch;
        bool on[3];
    } cases[] = {
        {30, 1, {true, true, true}},
        {16, 1, {true, true, false}},
        {12, 1, {false, true, false}},
        {30, 0, {true, true, false}},
        {5, 1, {false, false, false}},
    };
    for (const auto& c : cases) {
        // The hub of the previous case has to leave the stage before open() replaces the pointer,
        // or two hubs would stand on it at once.
        if (hub) hub->removeFromParent(true);
        player(c.lv);
        // Replaces only the tournament part of the configuration; the opening levels set by the
        // fixture stay.
        GlobalData::s_mConfig_simple.set("extreme", Value::newObject({{"open_status", c.tournamentSwitch}}));
        // The index is static and outlives a hub, so each case sets it back and starts from the
        // same tab.
        PanelCenterPVP::s_tabBarSelectedIndex = 0;
        alerts.clear();
        open();
        // A tab that is switched off is one that does not toggle: a tap triggers it but cannot
        // select it.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hub->mTabBar->getActiveTabs(i)->isToggle(), c.on[i]) << "lv " << c.lv << " tab " << i;
    }
}

// Refusals are checked in two ways: through a tap on a live hub, where bar, content and stored
// index must agree afterwards, and through the static lock checks, which read only the player and
// the configuration.
TEST_F(PvpHubTest, EachRefusalShowsItsTextAndHeroAndLeavesThePreviousTabSelectedAndShown) {
    player(30);
    open();   // tab 0, every tab on
    ASSERT_EQ(fragmentPanels, 1);
    // Moving to the arena first matters: the refused change must return to the previous tab, and
    // with tab 0 selected that could not be told from a return to the default.
    tap(1);
    ASSERT_EQ(hub->tabs()->shown(), 1);
    // The tournament switch turned off since the hub was built.
    GlobalData::s_mConfig_simple.set("extreme", Value::newObject({{"open_status", 0}}));
    // The tab was on when the hub was built and locks are set only then, so this tap still gets
    // through to the change check, which reads the switch as it is now.
    tap(2);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].hero, "A_1053_6");
    // Searches for the words instead of comparing the whole text, so anything the dialog wraps
    // around them does not matter.
    EXPECT_NE(alerts[0].info.find("Tournament closed"), std::string::npos) << alerts[0].info;
    // Bar, shown tab and stored index must all name tab 1. If only the bar were put back, the next
    // hub would open on the refused tab.
    EXPECT_EQ(hub->mTabBar->selectedIndex(), 1);
    EXPECT_EQ(hub->tabs()->shown(), 1);
    EXPECT_EQ(PanelCenterPVP::s_tabBarSelectedIndex, 1);
    EXPECT_TRUE(hub->switchButton()) << "the arena stays built";

    // The refusals of the lock checks, by the player's level.
    player(12);
    // Level 12 is below both levels that open this tab, 15 and 20. The refusal names the lower
    // one, since that is the first at which the player gets in.
    const auto fragment = PanelCenterPVP::fragmentChange();
    EXPECT_EQ(fragment.kind, com::pelvan::game::ui::shape::TabAnswer::Refuse);
    EXPECT_EQ(fragment.refusal.level, 15) << "the lower of the fragment and zone-boss levels";
    EXPECT_EQ(fragment.refusal.hero, "A_1056_5");
    player(5);
    EXPECT_EQ(PanelCenterPVP::arenaChange().refusal.level, 10);
    EXPECT_EQ(PanelCenterPVP::arenaChange().refusal.hero, "A_1201_6");
    EXPECT_EQ(PanelCenterPVP::arenaOffTap().refusal.hero, "A_1201_6");
    // The switch is turned on again so that the level, 5 against 18, is the reason for the
    // tournament's refusal and not the closed event.
    GlobalData::s_mConfig_simple.set("extreme", Value::newObject({{"open_status", 1}}));
    EXPECT_EQ(PanelCenterPVP::tournamentChange().refusal.level, 18);
    EXPECT_EQ(PanelCenterPVP::tournamentOffTap().refusal.hero, "A_1056_5");
    player(30);
    // With every condition met a tap on an off tab has nothing to explain, so the answer is to
    // ignore it.
    EXPECT_EQ(PanelCenterPVP::arenaOffTap().kind, com::pelvan::game::ui::shape::TabAnswer::Ignore);
}

// A stored tab is treated differently from a tapped one: it is built and stays selected even
// though the event is closed, and the dialog appears on top of it once.
TEST_F(PvpHubTest, AStoredTournamentTabWithTheSwitchOffIsBuiltOnceAndShowsItsDialog) {
    GlobalData::s_mConfig_simple.set("extreme", Value::newObject({{"open_status", 0}}));
    PanelCenterPVP::s_tabBarSelectedIndex = 2;
    open();
    EXPECT_EQ(hub->tabs()->shown(), 2);
    EXPECT_EQ(hub->mTabBar->selectedIndex(), 2);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("Tournament closed"), std::string::npos);
    // Zero shows that the hub went straight to the stored tab and did not build the first one on
    // the way.
    EXPECT_EQ(fragmentPanels, 0);
    // Built once: one request for the tournament record.
    EXPECT_EQ(sent(), std::vector<std::string>{"user.my_extreme"});
}

TEST_F(PvpHubTest, TheStoredArenaTabIsBuiltOnceAndAsksForTheRankingOnce) {
    // Setting the bar's index and showing the stored tab both happen while the hub opens. A second
    // request here would mean that the tab had been built for each of them.
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    open();
    EXPECT_EQ(sent(), std::vector<std::string>{"user.get_rank_list"});
}

// Every object of the tree under `root` of type T, in drawing order.
template <class T>
void collect(engine::display::DisplayObject& root, std::vector<T*>& out) {
    // Tests the object itself before its children, which gives drawing order. The two casts are
    // independent because an object of type T may also be a container with further matches inside.
    // The pointers are borrowed and hold only while the tree does.
    if (auto* t = dynamic_cast<T*>(&root)) out.push_back(t);
    if (auto* c = dynamic_cast<engine::display::DisplayObjectContainer*>(&root))
        for (int i = 0; i < c->numChildren(); ++i) collect(*c->getChildAt(i), out);
}

TEST_F(PvpHubTest, TheArenaHintIsHalfTheListWideAndItsWordsEndBeforeTheMarks) {
    // The words of the game's language table.
    const std::string words = "Beat higher ranks.";
    // The words are set before the hub is built, and the hint is later recognised among all text
    // fields by this exact text.
    GlobalLanguageStr::setText("90657", words);
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    open();
    std::vector<com::pelvan::game::ui::element::ZAV_TextField*> fields;
    std::vector<com::pelvan::game::ui::element::ZAV_MutilTextFieldIcon*> marks;
    collect(*hub, fields);
    collect(*hub, marks);
    com::pelvan::game::ui::element::ZAV_TextField* hint = nullptr;
    for (auto* f : fields)
        if (f->text() == words) hint = f;
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(marks.size(), 1u);
    // The list is 618 wide: the hint takes its left half and the marks stand over the hint's last
    // 55 points; the game's words end before them.
    EXPECT_DOUBLE_EQ(hint->width(), 309);
    // With the hint at x, the marks start at x + 254. The words must end at x + 249 or earlier,
    // which keeps a gap of 5 points between the two.
    EXPECT_DOUBLE_EQ(marks[0]->x(), hint->x() + 309 - 55);
    EXPECT_LE(hint->x() + hint->textBounds().width, marks[0]->x() - 5);
}

// A record without marks, or with null in their place, must show "0" and not an empty field or the
// word for a missing value.
TEST_F(PvpHubTest, TheMarksLineShowsTheMarksAndNoneAsZero) {
    GlobalLanguageStr::setText("90443", "Marks:");
    const struct {
        const char* what;
        Value mark;
        const char* shown;
    } cases[] = {{"120 marks", 120, "120"}, {"a sign-in without marks", Value(), "0"}, {"a null", Value::null(), "0"}};
    for (const auto& c : cases) {
        // This value refers to the same object as the stored record, so removing or setting the
        // key here changes what the next hub reads without storing it back.
        Value record = GlobalData::s_userData();
        if (c.mark.isUndefined()) record.remove("mark");
        else record.set("mark", c.mark);
        PanelCenterPVP::s_tabBarSelectedIndex = 1;
        open();
        std::vector<com::pelvan::game::ui::element::ZAV_MutilTextFieldIcon*> marks;
        collect(*hub, marks);
        ASSERT_EQ(marks.size(), 1u) << c.what;
        ASSERT_TRUE(marks[0]->textField2()) << c.what;
        EXPECT_EQ(marks[0]->textField2()->text(), c.shown) << c.what;
        // The hub is taken down inside the loop so that the next case builds its marks line anew
        // from the changed record.
        hub->removeFromParent(true);
        hub.reset();
    }
}

// Checks the list building alone, without a hub. In the first case 20012 keeps the 0 of list 1
// although list 3 repeats it, 20018 becomes an enemy through list 2, and both entries with the own
// uid give way to one own row placed by rank 25, between 18 and 30.
TEST(PvpRanking, ListRulesTitlesAndTheRowToScrollTo) {
    // There is no fixture here, so the test clears the global data itself before and after its
    // run.
    GlobalData::resetForTests();
    GlobalData::s_config_pvp_title = Value::newArray(
        {Value::newObject({{"min", 1}, {"max", 10}, {"title", 1}}),
         Value::newObject({{"min", 11}, {"max", 60}, {"title", 2}})});
    GlobalLanguageStr::setText("pvp_robot_name", "Robot");
    struct Case {
        const char* what;
        Value data;
        bool first;
        std::vector<std::string> ids;
        // The index of the own row in the finished list, title rows counted, or -1 when the list
        // should not scroll. Rank 2 gives -1 even though the own row stands at index 2.
        int self;
    } cases[] = {
        {"in lists 1 and 2: once, an enemy; list 3 repeats and the own uid dropped",
         Value::newArray({25, Value::newArray({entry(12, "20012"), entry(18, "20018"), entry(25, "10001")}),
                          Value::newArray({entry(18, "20018"), entry(40, "20040")}),
                          Value::newArray({entry(3, "20003"), entry(12, "20012"), entry(20, "10001")}),
                          Value::newArray({entry(30, "20030")})}),
         false,
         {"T1", "20003/-1", "T2", "20012/0", "20018/1", "10001/0", "20030/-1", "20040/1"},
         5},
        {"title-1 robots not at rank 1 are left out, their title row stays",
         Value::newArray({15, Value::newArray(), Value::newArray(),
                          Value::newArray({entry(1, "r1_1_0"), entry(2, "r1_1_1"), entry(4, "r1_1_3")}),
                          Value::newArray({entry(20, "r2_1_0")})}),
         false,
         {"T1", "r1_1_0/-1", "T2", "10001/0", "r2_1_0/-1"},
         3},
        {"ranks 1 to 3 are not scrolled",
         Value::newArray({2, Value::newArray({entry(1, "20001")}), Value::newArray(), Value::newArray(), Value::newArray()}),
         false,
         {"T1", "20001/0", "10001/0"},
         -1},
        {"first fight: one robot above the player, the last row",
         Value::newArray({40, Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray({entry(50, "20050")})}),
         true,
         {"T2", "r999999999_6_0/-1", "10001/0"},
         2},
        {"an empty ranking: the title row and the own row",
         Value::newArray({40, Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray()}),
         false,
         {"T2", "10001/0"},
         1},
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so a call that failed to write its out parameter
        // would be noticed.
        std::int32_t self = 99;
        const Value rows = PanelCenterPVP::rankingRows(c.data, "10001", c.first, self);
        EXPECT_EQ(rowIds(rows), c.ids) << c.what;
        EXPECT_EQ(self, c.self) << c.what;
    }
    // Takes row 1, the one after the title row. In a first fight it is the robot placed just above
    // the player: own rank 40 gives the robot rank 39.
    const Value robot = [] {
        std::int32_t self = 0;
        return PanelCenterPVP::rankingRows(
            Value::newArray({40, Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray()}), "10001",
            true, self)[1];
    }();
    EXPECT_EQ(robot["indexID_s"].toNumber(), 39);
    EXPECT_EQ(robot["loser"].toNumber(), 1);
    EXPECT_EQ(robot["name"].toString(), "Robot");
    EXPECT_EQ(robot["lv"].toNumber(), 1) << "no level: 1";
    GlobalData::resetForTests();
}

// The times are given as 1000, 3000, 2000, so neither leaving the order alone nor simply reversing
// it would pass. Sorted, the types are 2, 3, 1 and places count from 1.
TEST(PvpReports, NewestFirstWithTheirPlaceAndTime) {
    const Value reports = Value::newArray({Value::newObject({{"time", platform::Value::date(1000)}, {"mtype", 1}}),
                                           Value::newObject({{"time", platform::Value::date(3000)}, {"mtype", 2}}),
                                           Value::newObject({{"time", platform::Value::date(2000)}, {"mtype", 3}})});
    const Value rows = PanelCenterPVP::reportRows(reports);
    ASSERT_EQ(rows.length(), 3u);
    EXPECT_EQ(rows[0]["mtype"].toNumber(), 2);
    EXPECT_EQ(rows[0]["indexID_s"].toNumber(), 1);
    EXPECT_EQ(rows[0]["numberIndex"].toNumber(), 3000);
    EXPECT_EQ(rows[2]["mtype"].toNumber(), 1);
    EXPECT_TRUE(reports[0]["numberIndex"].isUndefined()) << "the reply's reports are not marked up";
}

TEST_F(PvpHubTest, TheListSwitchTakesFont19InTheEnglishEditionAndTheHintsBoxIsFlattened) {
    const std::string words = "Beat higher ranks.";
    GlobalLanguageStr::setText("90657", words);
    {
        // The edition is set before the hub is built, because the label's size is checked without
        // any later redraw. The flag is static and goes back to false at the end, or later tests
        // would run in the English edition.
        com::pelvan::global::MainConfig::s_isEnglish = true;
        PanelCenterPVP::s_tabBarSelectedIndex = 1;
        open();
        ASSERT_TRUE(hub->switchButton() && hub->switchButton()->label() && hub->switchButton()->label()->textfield());
        // The expected size goes through getPF_Size as well, so the check holds whatever that
        // function makes of 19 on the platform.
        EXPECT_EQ(hub->switchButton()->label()->textfield()->fontSize(), GlobalFunction::getPF_Size(19));
        std::vector<com::pelvan::game::ui::element::ZAV_TextField*> fields;
        collect(*hub, fields);
        com::pelvan::game::ui::element::ZAV_TextField* hint = nullptr;
        for (auto* f : fields)
            if (f->text() == words) hint = f;
        ASSERT_TRUE(hint && hint->parent());
        auto* box = dynamic_cast<engine::display::Sprite*>(hint->parent());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isFlattened());
    }
    com::pelvan::global::MainConfig::s_isEnglish = false;
}

TEST_F(PvpHubTest, AnUnforcedRefreshTenSecondsApartIsRefusedElevenIsSent) {
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    open();
    ASSERT_EQ(sent().size(), 1u);   // forced by the build; the clock is far past 10
    answer(0, ranking());
    // A difference of exactly 10 seconds is still refused; the limit must be exceeded. The refusal
    // sends nothing and shows its text, and one second later the same call goes out.
    SendAndSelect::s_systemTimer_nowSecond = kNow + 10;
    hub->selectList(false);
    EXPECT_EQ(sent().size(), 1u);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("Too soon"), std::string::npos);
    SendAndSelect::s_systemTimer_nowSecond = kNow + 11;
    hub->selectList(false);
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(PvpHubTest, TheRankingFillsTheListWritesTheRankAndOpensTheRankUpOnce) {
    // The flag is raised before the reply arrives, since it is the reply that opens the rank-up
    // and lowers the flag again.
    GlobalData::s_PVPupClip = true;
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    open();
    answer(lastOf("user.get_rank_list"), ranking());
    EXPECT_EQ(rows(), 6u);   // T1, 20003, T2, 20012, 20018, own
    EXPECT_EQ(GlobalData::s_userData()["records"]["current_rank"].toNumber(), 25);
    EXPECT_EQ(rankUps, 1);
    EXPECT_FALSE(GlobalData::s_PVPupClip);
    // The clock has not moved since the first request, so only a forced refresh gets past the
    // ten-second rule. The second reply brings the same ranking but finds the flag down, which
    // keeps the count at 1.
    hub->selectList(true);
    answer(lastOf("user.get_rank_list"), ranking());
    EXPECT_EQ(rankUps, 1);
}

TEST_F(PvpHubTest, AWronglyTypedRankChangesNothing) {
    // Refers to the live record, so the 40 set here is what applyRank would overwrite and what the
    // last line reads back.
    Value records = GlobalData::s_userData()["records"];
    records.set("current_rank", 40);
    // Neither text in the place of the rank nor an object in place of the whole list may reach the
    // record.
    PanelCenterPVP::applyRank(Value::newArray({"top", Value::newArray()}));
    PanelCenterPVP::applyRank(Value::newObject());
    // A place is a whole count: a huge, negative or broken one is none.
    for (const double rank : {1e15, -25.0, 25.5}) PanelCenterPVP::applyRank(Value::newArray({rank, Value::newArray()}));
    EXPECT_EQ(GlobalData::s_userData()["records"]["current_rank"].toNumber(), 40);
}

TEST_F(PvpHubTest, StaleRepliesLeaveTheListsAlone) {
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    open();
    // The ranking request stays unanswered and its index is kept, so that its reply can be
    // delivered after the hub has switched to the reports.
    const std::size_t rankCall = lastOf("user.get_rank_list");
    hub->onTRIGGERED_btns(nullptr);   // to the reports
    answer(lastOf("user.get_msg"), Value::newObject({{"new_num", 2},
                                                     {"pvp_msg", Value::newArray({Value::newObject(
                                                                     {{"time", Value::date(5)}, {"data", Value::newObject()}})})}}));
    ASSERT_EQ(rows(), 1u);
    EXPECT_EQ(GlobalData::s_msg_new_num, 2);
    // The reply still counts as data: rank 25 goes into the record. Only the drawing is skipped,
    // because the list now shows something else, and six ranking rows would otherwise replace the
    // one report.
    answer(rankCall, ranking());
    EXPECT_EQ(rows(), 1u) << "the ranking reply left the report list as it was";
    EXPECT_EQ(GlobalData::s_userData()["records"]["current_rank"].toNumber(), 25) << "its record part ran";

    // A reply for the arena after the player left the tab: its data only.
    hub->onTRIGGERED_btns(nullptr);   // back to the ranking
    const std::size_t again = lastOf("user.get_rank_list");
    tap(0);
    ASSERT_EQ(hub->tabs()->shown(), 0);
    answer(again, ranking());
    // The list went with the arena tab, so a reply that tried to fill it would have no list to
    // work on.
    EXPECT_EQ(hub->mList, nullptr);
}

TEST_F(PvpHubTest, NoTimerOfTheHubFiresAfterItLeftTheStage) {
    GlobalData::s_PVPupClip = true;
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    open();
    answer(lastOf("user.get_rank_list"), ranking());
    ASSERT_EQ(rankUps, 1);
    // The hub is removed but still held by the fixture, so a timer that survived would find a live
    // object and show its effect instead of going unnoticed.
    hub->removeFromParent();
    // The count is taken after the removal, so that any request sent during the following frames
    // raises it.
    const std::size_t calls = transport->calls.size();
    for (int i = 0; i < 120; ++i) frame();   // past the 0.4 s and 1 s tweens on the manual clock
    EXPECT_EQ(transport->calls.size(), calls);
    EXPECT_FALSE(hub->isReady) << "the list-ready tween was dropped with the hub";
}

}  // namespace
