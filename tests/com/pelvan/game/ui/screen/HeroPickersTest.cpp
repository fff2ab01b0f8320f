// The star-up and enhancement pickers: their orders key by key, the lists they fill from the
// player's heroes (kind filter, sort keys on view entries, the player record left alone), the tab
// they remember across openings and logouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "com/pelvan/game/ui/screen/PanelAvatarBetter.h"
#include "com/pelvan/game/ui/screen/PanelAvatarStarUp.h"
#include "com/pelvan/game/ui/screen/ScreenClasses.h"
#include "com/pelvan/game/ui/stage/ScreenRouterFixture.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/List.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/data/ListCollection.h"

namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::LogoutResets;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::element::ItemRowRegistry;
using com::pelvan::game::ui::screen::compareHeroEntries;
using com::pelvan::game::ui::screen::PanelAvatarBetter;
using com::pelvan::game::ui::screen::PanelAvatarStarUp;
using com::pelvan::game::ui::screen::ScreenClasses;
using platform::Value;
using routertest::GlobalData;

// Builds an entry holding just the keys given. A key left out of both entries decides nothing, so
// a case can start at the key it is about: with no starType or lvMax on either side, star or id
// settles the order.
Value entry(std::initializer_list<std::pair<const char*, Value>> keys) {
    Value out = Value::newObject();
    for (const auto& [k, v] : keys) out.set(k, v);
    return out;
}

// One ordering rule as a pair, with `what` printed when the pair comes out wrong.
struct OrderCase {
    const char* what;
    Value first;   // must come before `second`
    Value second;
};

// NaN is neither less nor greater than any number, so a star of NaN against 4 has to count as a
// tie and let the ids decide, A_1 before A_2.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The lower keys are mostly set against the expected result, so a key taken out of turn fails its
// case. In the first, starType 1 wins although level cap, stars and id all favour the other entry.
// "A_10" precedes "A_9" because the character 1 sorts before 9, even against a team weight of
// 50000. "A_1" and "a_1" tie once case is ignored, which is the only way teamNum gets to decide.
TEST(HeroPickerOrder, TheStarUpPickerOrdersKeyByKey) {
    const std::vector<OrderCase> cases = {
        {"a phase to raise first", entry({{"starType", 1}, {"lvMax", 0}, {"star", 1}, {"id", "B"}}),
         entry({{"starType", 0}, {"lvMax", 1}, {"star", 5}, {"id", "A"}})},
        {"then the level cap", entry({{"starType", 0}, {"lvMax", 1}, {"star", 1}, {"id", "B"}}),
         entry({{"starType", 0}, {"lvMax", 0}, {"star", 5}, {"id", "A"}})},
        {"then more stars", entry({{"starType", 0}, {"lvMax", 0}, {"star", 3}, {"id", "B"}}),
         entry({{"starType", 0}, {"lvMax", 0}, {"star", 2}, {"id", "A"}})},
        {"then the id as text", entry({{"star", 2}, {"id", "A_10"}, {"teamNum", 0}}),
         entry({{"star", 2}, {"id", "A_9"}, {"teamNum", 50000}})},
        {"ignoring case", entry({{"star", 2}, {"id", "a_1"}}), entry({{"star", 2}, {"id", "A_2"}})},
        {"then the team weight", entry({{"star", 2}, {"id", "A_1"}, {"teamNum", 14400}}),
         entry({{"star", 2}, {"id", "a_1"}, {"teamNum", 0}})},
        {"a NaN key leaves it to the next", entry({{"star", kNaN}, {"id", "A_1"}}),
         entry({{"star", 4}, {"id", "A_2"}})},
    };
    // Checking both directions catches a comparison that answers 0, or gives the same sign
    // whichever entry comes first; a sort needs the two answers to be opposite.
    for (const auto& c : cases) {
        EXPECT_LT(compareHeroEntries(c.first, c.second, PanelAvatarStarUp::sortKeys()), 0) << c.what;
        EXPECT_GT(compareHeroEntries(c.second, c.first, PanelAvatarStarUp::sortKeys()), 0) << c.what;
    }
}

// The two flags run in opposite directions: a sort_1 of 0 goes before 1, while a sort_2 of 1 goes
// before 0. Each winner is given a lower level or a later id, for example level 1 in a team ahead
// of level 90 outside one, so the flag or weight alone must decide.
TEST(HeroPickerOrder, TheEnhancementPickerPutsTeamsFirst) {
    const std::vector<OrderCase> cases = {
        {"a team member before a higher level", entry({{"teamNum", 10500}, {"lv", 1}, {"id", "Z"}}),
         entry({{"teamNum", 0}, {"lv", 90}, {"id", "A"}})},
        {"the heavier team weight first", entry({{"teamNum", 24400}, {"id", "Z"}}),
         entry({{"teamNum", 14400}, {"id", "A"}})},
        {"standing heroes after the others", entry({{"sort_1", 0}, {"lv", 1}, {"id", "Z"}}),
         entry({{"sort_1", 1}, {"lv", 90}, {"id", "A"}})},
        {"kind A_1 before the others", entry({{"sort_2", 1}, {"lv", 1}, {"id", "Z"}}),
         entry({{"sort_2", 0}, {"lv", 90}, {"id", "A"}})},
        {"then the level", entry({{"lv", 30}, {"star", 1}, {"id", "Z"}}), entry({{"lv", 20}, {"star", 5}, {"id", "A"}})},
        {"then the stars", entry({{"lv", 20}, {"star", 5}, {"id", "Z"}}), entry({{"lv", 20}, {"star", 1}, {"id", "A"}})},
        {"then the id as text", entry({{"lv", 20}, {"id", "A_10"}}), entry({{"lv", 20}, {"id", "A_9"}})},
    };
    for (const auto& c : cases) {
        EXPECT_LT(compareHeroEntries(c.first, c.second, PanelAvatarBetter::sortKeys()), 0) << c.what;
        EXPECT_GT(compareHeroEntries(c.second, c.first, PanelAvatarBetter::sortKeys()), 0) << c.what;
    }
}

// Holds the definitions and pictures the pickers need and a player with five heroes. Tests call
// players() themselves before asking for a list.
struct HeroPickersTest : routertest::ScreenRouterFixture {
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();

    HeroPickersTest() {
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_center_height_curr = 900;
        GlobalData::s_assetManager = assets;
        // Every name gets the same flat 100 by 40 picture, as these tests look at lists and tab
        // indexes, not at what is drawn.
        for (const char* name : {"UI_bg_title_0_0000", "UI_selectService_bg_back_0000", "UI_tag_warn_0_0000",
                                 "UI_bg_time_bar_0000", "UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000",
                                 "UI_tab_disabledSkin_0_0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(100, 40, 0xFF808080));
        // tl: sign, action, damage, leadership, level cap, ...
        auto definition = [](int action, int lvMax) {
            // Only the action and the level cap differ between definitions; the other numbers are
            // shared, so they cannot cause a difference in order.
            return Value::newObject(
                {{"tl", Value::newArray({1, action, 1, 5, lvMax, 1, 300, 500, Value::newArray(), 1, 1.5})},
                 {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
        };
        GlobalData::s_mConfig_simple = Value::newObject({{"avatar_exp", Value::newArray({2, 3, 5})}});
        // A_1003_3 alone has action 3, which makes it the standing hero of the enhancement list.
        // A_2001_1 alone has a cap of 1, for the case of a hero who is at level 1 of 1.
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1002_2", definition(1, 40)},
                                                         {"A_1003_3", definition(3, 40)},
                                                         {"A_2001_1", definition(1, 1)},
                                                         {"A_5001_1", definition(1, 40)}});
        ScreenClasses::register_();
        ItemRowRegistry::resetForTests();   // placeholder rows: the tiles are tested on their own
    }
    // The tab indexes and registries are static and outlive the fixture. Without these resets a
    // tab chosen in one test would be the opening tab in the next, which expects 0.
    ~HeroPickersTest() override {
        PanelAvatarStarUp::s_tabBarSelectedIndex = 0;
        PanelAvatarBetter::s_tabBarSelectedIndex = 0;
        ItemRowRegistry::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
    }
    static Value hero(int lv) { return Value::newObject({{"lv", lv}, {"exp", 0}}); }
    // The part of the key before the bar names the definition, so two heroes share A_1002_2:
    // number 9 stands at its cap of 40 and number 10 at level 5. No team is given.
    static void players() {
        GlobalData::s_userData(Value::newObject(
            {{"avatars", Value::newObject({{"A_1002_2|9", hero(40)},
                                           {"A_1002_2|10", hero(5)},
                                           {"A_1003_3|1", hero(7)},
                                           {"A_2001_1|4", hero(1)},
                                           {"A_5001_1|2", hero(3)}})},
             {"attrs", Value::newObject({{"avatar_len", 60}})}}));
    }
    // Keeps the order of the entries, so comparing the result checks order, membership and count
    // at once.
    static std::vector<std::string> ids(const Value& entries) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < entries.length(); ++i) out.push_back(entries[i]["id"].toString());
        return out;
    }
};

TEST_F(HeroPickersTest, TheStarUpListFiltersByKindAndItsRowsAreThePlayersOwnHeroRecords) {
    players();
    // Kind 0 applies no filter, so all five heroes come back.
    const Value all = PanelAvatarStarUp::starUpEntries(0);
    // At its level cap first; then more stars; the rest by id as text ("|10" before "|9").
    EXPECT_EQ(ids(all), (std::vector<std::string>{"A_1002_2|9", "A_1003_3|1", "A_1002_2|10", "A_2001_1|4",
                                                 "A_5001_1|2"}));
    // lvMax in an entry is a flag of 0 or 1, not the cap of 40 from the definition.
    EXPECT_EQ(all[0]["lvMax"].toNumber(), 1);
    EXPECT_EQ(all[3]["lvMax"].toNumber(), 0);   // level 1 of 1 is no cap reached
    EXPECT_EQ(all[0]["lv"].toNumber(), 40);     // the record's own fields come along
    // The number is the tab's position rather than the digit in the id: 1 gives the A_1 heroes and
    // 2 the A_2 one, but 3 gives A_5001_1. Kind 4 matches nobody here and yields an empty list.
    EXPECT_EQ(ids(PanelAvatarStarUp::starUpEntries(1)),
              (std::vector<std::string>{"A_1002_2|9", "A_1003_3|1", "A_1002_2|10"}));
    EXPECT_EQ(ids(PanelAvatarStarUp::starUpEntries(2)), (std::vector<std::string>{"A_2001_1|4"}));
    EXPECT_EQ(ids(PanelAvatarStarUp::starUpEntries(3)), (std::vector<std::string>{"A_5001_1|2"}));
    EXPECT_EQ(PanelAvatarStarUp::starUpEntries(4).length(), 0u);
    // The sort keys stay on the records themselves.
    const Value own = GlobalData::s_userData()["avatars"]["A_1002_2|9"];
    // The entry and the player's record are one object, so whatever the list writes on an entry
    // shows up in the player's data.
    EXPECT_TRUE(all[0].identical(own));
    // hero() sets only lv and exp; the id was filled in from the record's key while the list was
    // built.
    EXPECT_EQ(own["id"].toString(), "A_1002_2|9");
    EXPECT_EQ(own["lvMax"].toNumber(), 1);
    EXPECT_FALSE(own["starType"].isUndefined());
    EXPECT_FALSE(own["teamNum"].isUndefined());
}

// A_1003_3 is of kind A_1 and at level 7 would stand between the level 40 and level 5 heroes, but
// sort_1 is compared before sort_2 and level and sends it to the end. Of the two heroes outside
// kind A_1, level 3 goes before level 1.
TEST_F(HeroPickersTest, TheEnhancementListMarksStandingHeroesAndKindOne) {
    players();
    const Value all = PanelAvatarBetter::betterEntries(0);
    // No team: kind A_1 first, then by level; the standing A_1003 after every other hero.
    EXPECT_EQ(ids(all), (std::vector<std::string>{"A_1002_2|9", "A_1002_2|10", "A_5001_1|2", "A_2001_1|4",
                                                 "A_1003_3|1"}));
    EXPECT_EQ(all[4]["sort_1"].toNumber(), 1);
    EXPECT_EQ(all[4]["sort_2"].toNumber(), 1);
    EXPECT_EQ(all[2]["sort_2"].toNumber(), 0);
    const Value own = GlobalData::s_userData()["avatars"]["A_1003_3|1"];
    EXPECT_TRUE(all[4].identical(own)) << "the rows are the player's own hero records";
    EXPECT_EQ(own["sort_1"].toNumber(), 1);
}

// The index has to travel from the tab bar to the class's static, from there into a newly made
// panel, and back to 0 at logout.
TEST_F(HeroPickersTest, EachPickerRemembersItsTabUntilTheNextLogin) {
    players();
    showPanel("center_starup");
    auto picker = std::dynamic_pointer_cast<PanelAvatarStarUp>(router()->slot("mPanelAvatarStarUp"));
    ASSERT_TRUE(picker);
    frame();
    ASSERT_TRUE(picker->mTabBar);
    EXPECT_EQ(picker->mTabBar->selectedIndex(), 0);
    picker->mTabBar->getActiveTabs(1)->setIsSelected(true);   // the change rebuilds the list
    frame();
    ASSERT_TRUE(picker->mList);
    // Three of the five heroes are of kind A_1, so this length shows that the list was filled
    // again for tab 1.
    EXPECT_EQ(picker->mList->dataProvider()->length(), 3);
    EXPECT_EQ(PanelAvatarStarUp::s_tabBarSelectedIndex, 1);
    EXPECT_EQ(PanelAvatarBetter::s_tabBarSelectedIndex, 0);   // each class its own

    picker->removeFromParent();
    // A second instance, added to the layer without the router, can know about tab 1 only through
    // the static.
    auto again = std::make_shared<PanelAvatarStarUp>();
    layer->addChild(again);
    frame();
    ASSERT_TRUE(again->mTabBar);
    EXPECT_EQ(again->mTabBar->selectedIndex(), 1);
    again->removeFromParent();

    // Set by hand, with no enhancement picker opened, so that both indexes are nonzero before the
    // logout resets run and the zeros below prove something for each class.
    PanelAvatarBetter::s_tabBarSelectedIndex = 3;
    LogoutResets::runAll();
    EXPECT_EQ(PanelAvatarStarUp::s_tabBarSelectedIndex, 0);
    EXPECT_EQ(PanelAvatarBetter::s_tabBarSelectedIndex, 0);
}

}  // namespace
