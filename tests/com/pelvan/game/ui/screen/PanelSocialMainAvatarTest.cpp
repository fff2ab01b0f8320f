// The hero roster: each tab's sort order over a small set of heroes (teams, DN slots, locks,
// power, ids compared as text), the kind filters with and without the building edition, the kind
// remembered per tab, the fostering tab locked below its level, automatic picking for a sale
// (never a protected hero, ten at most, a negative value stops it) and the scroll to the first
// pick, opening on the selling tab with an empty selection, every tab's tiles ending above the
// hero count's bar, and a picture of the overview tab.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/display/Sprite.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelSocialMainAvatar;
using platform::Value;
using Ids = std::vector<std::string>;

Value hero(const std::string& id, int lv) { return Value::newObject({{"id", id}, {"lv", lv}, {"slv", 1}}); }

struct Roster : screentest::ScreenFixture {
    std::vector<std::string> alerts;
    Roster() {
        useScenarioConfiguration();
        PanelSocialMainAvatar::resetRemembered();
        com::pelvan::global::MainConfig::s_isHasBuilding = false;
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto) {
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~Roster() override {
        PanelSocialMainAvatar::resetRemembered();
        com::pelvan::global::MainConfig::s_isHasBuilding = false;
        GlobalData::s_tempAvatarLock = Value::null();
        GlobalData::s_tempSell = Value::newArray();
        GlobalData::s_tempSellItem = Value::newObject();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
    }
    // Six heroes: "A_1001_3|1" leads the first team, "A_2001_3|2" sits in a DN slot, "A_3001_4|3"
    // is locked; the three level-1 "A_2001_3" heroes differ only by id.
    void sixHeroes() {
        Value heroes = Value::newObject();
        for (const auto& [id, lv] : std::vector<std::pair<std::string, int>>{
                 {"A_1001_3|1", 12}, {"A_2001_3|2", 5}, {"A_3001_4|3", 5}, {"A_2001_3|9", 1}, {"A_2001_3|10", 1},
                 {"A_2001_3|11", 1}})
            heroes.set(id, hero(id, lv));
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"gold", 300},
             {"avatars", heroes},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
             {"attrs", Value::newObject({{"avatar_len", 50},
                                         {"dn", Value::newObject({{"1", Value::newArray({1, "A_2001_3|2"})}})}})}}));
        GlobalData::s_tempAvatarLock = Value::newObject({{"3", 1}});
        GlobalFunction::formateTeamToObj();
    }
    static Ids ids(const Value& rows) {
        Ids out;
        for (std::size_t i = 0; i < rows.length(); ++i) out.push_back(rows[i]["id"].toString());
        return out;
    }
    std::shared_ptr<PanelSocialMainAvatar> open() {
        showScreen("center_social_main_avatar");
        settle();
        for (int i = 0; i < screens->numChildren(); ++i)
            if (auto roster = std::dynamic_pointer_cast<PanelSocialMainAvatar>(screens->getChildAt(i))) return roster;
        return nullptr;
    }
};

TEST_F(Roster, EachTabSortsTeamsThenDnThenLocksThenPowerThenIdAsText) {
    sixHeroes();
    // Equal power among the level-1 heroes: the id decides, as text ("|10" < "|11" < "|9").
    struct Case {
        int tab;
        Ids order;
    } cases[] = {
        {0, {"A_1001_3|1", "A_2001_3|2", "A_3001_4|3", "A_2001_3|10", "A_2001_3|11", "A_2001_3|9"}},
        {1, {"A_1001_3|1", "A_2001_3|2", "A_3001_4|3", "A_2001_3|10", "A_2001_3|11", "A_2001_3|9"}},
        {2, {"A_1001_3|1", "A_2001_3|2", "A_3001_4|3", "A_2001_3|10", "A_2001_3|11", "A_2001_3|9"}},
        {3, {"A_1001_3|1", "A_2001_3|2", "A_3001_4|3", "A_2001_3|10", "A_2001_3|11", "A_2001_3|9"}},
    };
    for (const Case& c : cases) {
        const Value rows = PanelSocialMainAvatar::tabRows(c.tab, 0);
        EXPECT_EQ(ids(rows), c.order) << "tab " << c.tab;
        EXPECT_EQ(rows[std::size_t{0}]["teamNum"].toNumber() > 0, true) << "tab " << c.tab;
        EXPECT_EQ(rows[std::size_t{1}]["indn"].toNumber(), 1) << "tab " << c.tab;
        EXPECT_EQ(rows[std::size_t{2}]["lock"].toNumber(), 1) << "tab " << c.tab;
    }
    // The player's records are left as they are: the keys live on the view entries.
    EXPECT_FALSE(GlobalData::s_userData()["avatars"]["A_2001_3|9"].has("power"));
    // Tab 0 marks its rows type 1, tab 1 type 0.
    EXPECT_EQ(PanelSocialMainAvatar::tabRows(0, 0)[std::size_t{0}]["type"].toNumber(), 1);
    EXPECT_EQ(PanelSocialMainAvatar::tabRows(1, 0)[std::size_t{0}]["type"].toNumber(), 0);
}

TEST_F(Roster, PowerOrdersHeroesAfterTheProtectedOnes) {
    sixHeroes();
    Value heroes = GlobalData::s_userData()["avatars"];
    heroes.set("A_2001_3|9", hero("A_2001_3|9", 40));
    const Value rows = PanelSocialMainAvatar::tabRows(0, 0);
    ASSERT_EQ(rows.length(), 6u);
    EXPECT_EQ(rows[std::size_t{3}]["id"].toString(), "A_2001_3|9") << "the strongest free hero comes first";
    EXPECT_GT(rows[std::size_t{3}]["power"].toNumber(), rows[std::size_t{4}]["power"].toNumber());
}

TEST_F(Roster, TheFourthKindButtonFiltersA6WithoutTheBuildingEdition) {
    struct Case {
        bool building;
        int button;
        int kind;
    } cases[] = {{false, 0, 0}, {false, 1, 1}, {false, 2, 2}, {false, 3, 4}, {true, 3, 3}, {true, 4, 4}};
    for (const Case& c : cases) {
        com::pelvan::global::MainConfig::s_isHasBuilding = c.building;
        PanelSocialMainAvatar::s_radioBarObj.set("2", c.button);
        EXPECT_EQ(PanelSocialMainAvatar::filterKindOf(2), c.kind) << c.building << " " << c.button;
        EXPECT_EQ(PanelSocialMainAvatar::filterKindOf(1), 0) << "another tab keeps its own kind";
    }
}

TEST_F(Roster, TheKindChosenInATabComesBackWithTheTab) {
    sixHeroes();
    auto roster = open();
    ASSERT_TRUE(roster && roster->mTabBar && roster->mRadioBar);
    EXPECT_EQ(roster->mTabBar->selectedIndex(), 0);
    roster->mTabBar->setSelectedIndex(1);
    settle(2);
    roster->mRadioBar->setSelectedIndex(1);
    settle(2);
    EXPECT_EQ(PanelSocialMainAvatar::s_radioBarObj["1"].toNumber(), 1);
    EXPECT_EQ(roster->mList->dataProvider()->length(), 1) << "kind 1: the one A_1 hero";
    roster->mTabBar->setSelectedIndex(2);
    settle(2);
    EXPECT_EQ(roster->mRadioBar->selectedIndex(), 0);
    EXPECT_EQ(roster->mList->dataProvider()->length(), 6);
    roster->mTabBar->setSelectedIndex(1);
    settle(2);
    EXPECT_EQ(roster->mRadioBar->selectedIndex(), 1);
    EXPECT_EQ(PanelSocialMainAvatar::s_tabBarSelectedIndex, 1);
}

TEST_F(Roster, FosteringIsLockedBelowItsLevelAndExplainsIt) {
    sixHeroes();
    GlobalData::s_mConfig_simple.set("culture", Value::newObject({{"culture_lv", 40}}));
    auto roster = open();
    ASSERT_TRUE(roster && roster->mTabBar);
    roster->tabBar_changeHandler_false(3);
    roster->tabBar_changeHandler_false(2);
    ASSERT_EQ(alerts.size(), 1u) << "only the fostering tab explains itself";
    EXPECT_NE(alerts[0].find("40"), std::string::npos) << alerts[0];
}

TEST_F(Roster, AutomaticPickingSkipsProtectedHeroesStopsAtTenAndAtANegativeValue) {
    auto row = [](const std::string& id, double value, int lock) {
        return Value::newObject({{"id", id}, {"sort_1", value}, {"lock", lock}});
    };
    Value twelve = Value::newArray();
    for (int i = 0; i < 12; ++i) twelve.push(row("F_" + std::to_string(i), 5, 0));
    struct Case {
        const char* what;
        Value rows;
        std::int32_t count;
        std::size_t picked;
        std::int32_t first;
    } cases[] = {
        {"protected rows are skipped", Value::newArray({row("T", 9, 1), row("L", 8, 1), row("a", 7, 0), row("b", 1, 0)}), 10, 2, 2},
        {"ten at most", twelve, 10, 10, 0},
        {"a negative value stops", Value::newArray({row("a", 3, 0), row("n", -1, 0), row("c", 5, 0)}), 10, 1, 0},
        {"nothing without a count", Value::newArray({row("a", 3, 0)}), 0, 0, -1},
        {"none free", Value::newArray({row("T", 3, 1)}), 10, 0, -1},
    };
    for (const Case& c : cases) {
        GlobalData::s_tempSell = Value::newArray();
        EXPECT_EQ(PanelSocialMainAvatar::autoPick(c.rows, c.count), c.first) << c.what;
        EXPECT_EQ(GlobalData::s_tempSell.length(), c.picked) << c.what;
    }
    struct Scroll {
        std::int32_t first;
        double y;
    } scrolls[] = {{0, 0}, {4, 0}, {7, 62}, {12, 186}};
    for (const Scroll& s : scrolls) EXPECT_EQ(PanelSocialMainAvatar::scrollForFirstPick(s.first), s.y) << s.first;
}

TEST_F(Roster, SellRowsProtectTheTeamLockedAndDnHeroes) {
    sixHeroes();
    const Value rows = PanelSocialMainAvatar::tabRows(4, 0);
    ASSERT_EQ(rows.length(), 6u);
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const std::string id = rows[i]["id"].toString();
        const bool guarded = id == "A_1001_3|1" || id == "A_2001_3|2" || id == "A_3001_4|3";
        EXPECT_EQ(rows[i]["lock"].toNumber(), guarded ? 1 : 0) << id;
        if (i < 3) {
            EXPECT_EQ(rows[i]["lock"].toNumber(), 0) << "free heroes sort first";
        }
    }
    // Heroes of kind 1 and skill materials are worth keeping: their sell value is negative. The
    // Tide Callers are worth selling (the one in the DN slot is protected all the same).
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const std::string id = rows[i]["id"].toString();
        const bool spare = id.rfind("A_2001_3|", 0) == 0;
        EXPECT_EQ(rows[i]["sort_1"].toNumber() >= 0, spare) << id;
    }
}

TEST_F(Roster, TheBagFullSellButtonOpensTheSellTabWithAnEmptySelection) {
    sixHeroes();
    // The three heroes worth selling are locked too: nothing is free to sell.
    GlobalData::s_tempAvatarLock = Value::newObject({{"3", 1}, {"9", 1}, {"10", 1}, {"11", 1}});
    GlobalData::s_tempSell = Value::newArray({"A_2001_3|9"});
    PanelSocialMainAvatar::s_tabBarSelectedIndex = 4;
    auto roster = open();
    ASSERT_TRUE(roster && roster->mTabBar);
    EXPECT_EQ(roster->mTabBar->selectedIndex(), 4);
    EXPECT_EQ(GlobalData::s_tempSell.length(), 0u);
    ASSERT_TRUE(roster->mBtn_clear && roster->mBtn_sell);
    EXPECT_FALSE(roster->mBtn_sell->enabled());

    // Nothing free to sell with a value of 0 or more: 90115, and the selection stays empty.
    roster->pressSellBarButton(PanelSocialMainAvatar::BTN_NAME_CLEAR);
    settle(2);
    EXPECT_EQ(GlobalData::s_tempSell.length(), 0u);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(text(90115).substr(0, 10)), std::string::npos) << alerts[0];
    EXPECT_EQ(roster->mBtn_clear->text(), text(20228));

    // With a hero picked the same button only clears, and says so.
    GlobalData::s_tempSell = Value::newArray({"A_2001_3|9"});
    roster->formatTxtInfo();
    EXPECT_TRUE(roster->mBtn_sell->enabled());
    EXPECT_EQ(roster->mBtn_clear->text(), text(20071));
    roster->pressSellBarButton(PanelSocialMainAvatar::BTN_NAME_CLEAR);
    settle(2);
    EXPECT_EQ(GlobalData::s_tempSell.length(), 0u);
    EXPECT_EQ(alerts.size(), 1u) << "clearing picks nothing";
    EXPECT_FALSE(roster->mBtn_sell->enabled());

    // Selling with nothing picked asks for a pick and sends nothing.
    roster->pressSellBarButton(PanelSocialMainAvatar::BTN_NAME_SELL);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].find(text(90009).substr(0, 10)), std::string::npos) << alerts[1];

    // Leaving the tab takes the sell bar away.
    roster->mTabBar->setSelectedIndex(0);
    settle(2);
    EXPECT_FALSE(roster->mBtn_clear || roster->mBtn_sell);
}

TEST_F(Roster, EveryTabsTilesEndAboveTheHeroCountsBar) {
    sixHeroes();
    auto roster = open();
    ASSERT_TRUE(roster && roster->mTabBar);
    for (int tab : {0, 1, 2, 3, 0}) {
        roster->mTabBar->setSelectedIndex(tab);
        settle(2);
        ASSERT_TRUE(roster->mList && roster->mPageNum) << tab;
        EXPECT_LE(roster->mList->y() + roster->mList->height(), roster->mPageNum->y()) << "tab " << tab;
        EXPECT_GT(roster->mList->height(), 400) << "tab " << tab;
    }
}

TEST_F(Roster, TheOverviewDrawsTheHeroesUnderTheTabs) {
    sixHeroes();
    // Four rows: the picture's frame ends above the list's fifth row.
    GlobalFunction::changeUserDataAvatars("A_2001_3|10");
    GlobalFunction::changeUserDataAvatars("A_2001_3|11");
    com::pelvan::game::module::avatar::Avatar::installDisplay();   // the cards' pictures
    auto roster = open();
    ASSERT_TRUE(roster);
    settle();
    compareFrame("com/roster-overview.png");
}

}  // namespace

namespace rostertutorial {

using com::pelvan::game::global::RuleHooks;

struct Asked {
    std::vector<std::string> groups;
    std::vector<std::function<void()>> next;
};

// The fostering tab asks for its tutorial from level 30; its continuation looks for a hero of
// kind 1 with enough stars to foster and asks for the group that shows it, or for the one that
// says none is there.
TEST_F(Roster, TheFosteringTabAsksForItsTutorialFromLevelThirty) {
    struct Case {
        int lv;
        double starsNeeded;
        std::vector<std::string> expected;  // the groups asked, the continuation of the first run
    };
    for (const Case& c : std::vector<Case>{{29, 3, {}}, {30, 3, {"M15_2", "M15_4"}}, {30, 9, {"M15_2", "M15_3"}}}) {
        SCOPED_TRACE("level " + std::to_string(c.lv) + ", stars needed " + std::to_string(c.starsNeeded));
        sixHeroes();
        Value user = GlobalData::s_userData();
        user.set("lv", c.lv);
        GlobalData::s_userData(user);
        Value culture = GlobalData::s_mConfig_simple["culture"];
        culture.set("avatar_culture", Value::newArray({c.starsNeeded}));
        GlobalData::s_mConfig_simple.set("culture", culture);
        auto asked = std::make_shared<Asked>();
        RuleHooks::get().checkGuide = [asked](const std::string& group, std::function<void()> next) {
            asked->groups.push_back(group);
            asked->next.push_back(std::move(next));
            return -1;
        };
        auto roster = open();
        ASSERT_TRUE(roster && roster->mTabBar);
        roster->mTabBar->setSelectedIndex(3);
        settle(2);
        if (c.expected.empty()) {
            EXPECT_TRUE(asked->groups.empty());
        } else {
            ASSERT_EQ(asked->groups, std::vector<std::string>{"M15_2"});
            ASSERT_TRUE(asked->next[0]);
            asked->next[0]();  // the group ended
            settle(2);
            ASSERT_GE(asked->groups.size(), 2u);
            EXPECT_EQ(asked->groups.back(), c.expected[1]);
            if (c.expected[1] == "M15_4") {
                ASSERT_TRUE(roster->mList);
                EXPECT_EQ(roster->mList->verticalScrollPolicy(), "off");
                EXPECT_TRUE(asked->next.back()) << "the hero shown closes the overlay when the group ends";
            }
        }
        // A continuation that comes after the roster is gone does nothing.
        std::function<void()> late = asked->next.empty() ? nullptr : asked->next.front();
        screens->removeChildren(0, -1, true);
        roster.reset();
        if (late) late();
        RuleHooks::get().checkGuide = nullptr;
    }
}

}  // namespace rostertutorial
