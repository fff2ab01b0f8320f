// The enhancement rules without a stage: the preview's figures and bar widths, the enhance button's
// checks in their order, the result multiple, the automatic choice of food, the announcements of a
// refresh, the record part of the reply (and the reply against the local gateway), the potential
// preview of the food confirmation and the food selection's tabs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <tuple>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/PromptRecorder.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/PanelBetterSelect.h"
#include "com/pelvan/game/ui/panel/PanelBetterStart.h"
#include "com/pelvan/game/ui/screen/ScreenClasses.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::panel::PanelBetterSelect;
using com::pelvan::game::ui::panel::PanelBetterStart;
using com::pelvan::game::ui::shape::LimitedSelection;
using platform::Value;
using Press = PanelBetterStart::Press;

// The player's hero table and one record, to change in place.
Value heroes() { return GlobalData::s_userData()["avatars"]; }
// A Value holding an object is a shared handle, so a set on what this returns changes the player's
// data itself. An Avatar or a target copy made earlier should not be relied on to show the change;
// the tests edit first and build afterwards.
Value record(const std::string& id) { return heroes()[id]; }

// The four potential stats start at 0, so a hero gives or holds potential only where a test writes
// it in. Skill level 1 is the default.
Value hero(int lv, int exp = 0, int slv = 1) {
    return Value::newObject({{"lv", lv}, {"exp", exp}, {"slv", slv}, {"hp", 0}, {"ap", 0}, {"de_ph", 0}, {"de_ma", 0}});
}

// The default scenario's tables (Ember Knight "A_1001_3" with a skill, lvMax 40, experience rate
// 1; Tide Caller "A_2001_3" and Stone Warden "A_3001_4", rate 1.2, offer 800) with a flat
// experience curve: 100 a level (120 at rate 1.2), and feeding gives the offer plus half the
// experience gathered.
Value defaultReply(const std::string& command) {
    // The path starts at the source directory, so the result does not depend on where the test is
    // run. The file holds a whole reply, of which only the "data" part is handed on.
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + command + ".json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Json::parse(json)["data"];
}

// Every call parses the file anew, so changes a test made inside the tables are gone afterwards.
// The hero cache is cleared last: templates read from the former tables must not outlive them.
void useDefaultTables() {
    const Value c = defaultReply("sys.get_config")["cfg"];
    GlobalData::s_mConfig = c;
    GlobalData::s_mConfig_simple = c["system_simple"];
    GlobalData::s_mConfig_avatar = c["avatar"];
    GlobalData::s_mConfig_skill = c["skill"];
    AvatarManager::clear();
}

// The default tables and the default scenario's player as the server sends him; his heroes.
Value useDefaultPlayer() {
    // The tables go in before the player, and the recount follows once his heroes are in place.
    // These are the scenario's own figures, without the flat curve of useTables.
    useDefaultTables();
    GlobalData::s_userData(defaultReply("user.login"));
    GlobalData::s_recountAvatars();
    return GlobalData::s_userData()["avatars"];
}

// Here simple shares its contents with the global table, so the sets below reach the game code.
// Example: a level 3 hero at rate 1.2 has gathered 2 x 120 = 240, and with an offer of 800 gives
// 800 + 240 / 2 = 920. The first figure of slv_config makes 5 the top skill level. The cache is
// cleared again because the tables changed after the first clearing.
void useTables() {
    useDefaultTables();
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("avatar_exp", Value::newArray({0, 0, 100}));
    simple.set("provide_exp", Value::newArray({0.5, 0.5, 0.5, 0.5, 0.5, 0.5}));
    simple.set("slv_config", Value::newArray({5, 1}));
    simple.set("love_up", Value::newArray({10, 50, 100}));
    AvatarManager::clear();
}

// All state under test lives in globals, so the fixture builds it before each test and clears it
// after. The helpers are static and touch only those globals, which lets the gateway fixture, not
// derived from this one, use them too.
struct BetterTest : testing::Test {
    testing_buy::PromptRecorder prompts;

    void SetUp() override {
        useTables();
        setPlayer(5000);
    }
    // The selection, the target, the texts, the hero data and the building switch are
    // process-wide. Whatever is left here would be seen by the next test in the same run.
    void TearDown() override {
        GlobalFunction::clearAvatarBetterItems();
        GlobalData::s_tempAvatarBetter = Value::newArray();
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
        com::pelvan::global::MainConfig::s_isHasBuilding = false;
    }
    // Replaces the whole player, so a loop that calls it per case drops the changes of the case
    // before. Two records matter most: "A_1001_3|1" stands at the maximum level 40 and is in the
    // team, and "A_1001_3|4" is level 3 with 40 experience and skill level 2. Without culture the
    // attribute is left out entirely, not stored as null.
    static void setPlayer(double gold, const Value& culture = Value::null()) {
        Value attrs = Value::newObject({{"avatar_len", 50}});
        if (!culture.isNullish()) attrs.set("avatar_culture", culture);
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"gold", gold},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
             {"avatars", Value::newObject({{"A_1001_3|1", hero(40)},
                                           {"A_1001_3|4", hero(3, 40, 2)},
                                           {"A_2001_3|5", hero(1)},
                                           {"A_2001_3|6", hero(3)},
                                           {"A_3001_4|7", hero(1)},
                                           {"A_3001_4|8", hero(2)},
                                           {"A_2001_3|9", hero(1)},
                                           {"A_3001_4|10", hero(1)}})},
             {"attrs", attrs}}));
        GlobalData::s_recountAvatars();
    }
    // Copies the members one by one because the record is a shared handle: setting "id" on it
    // directly would write into the player's data. The copy is a snapshot, so a test that edits
    // the record must do so before calling this.
    static void target(const std::string& id) {
        Value rec = GlobalData::s_userData()["avatars"][id];
        Value copy = Value::newObject();
        for (const auto& [k, v] : rec.object()->members()) copy.set(k.str(), v);
        copy.set("id", id);
        GlobalData::s_tempAvatarBetter = copy;
    }
    // Adds to the selection without emptying it, so loops clear it first and repeated calls build
    // up a larger meal. Experience and gold are both the hero's offer, which makes the cost equal
    // to the gain: a level 1 food gives 800 and costs 800.
    static void feed(const std::vector<std::string>& ids) {
        auto food = LimitedSelection::heroFood();
        for (const auto& id : ids) {
            Avatar a(id);
            const double offer = a.getOfferExp(-1);
            food.add(id, Value::null(),
                     Value::newObject({{"id", id}, {"give", Value::newObject({{"exp", offer}, {"gold", offer}})}}));
        }
    }
    // Reads the global list of chosen ids in its order, so comparing it with a vector also checks
    // the order in which the foods were picked.
    static std::vector<std::string> chosen() {
        std::vector<std::string> out;
        const Value& ids = GlobalData::s_tempAvatarBetterArr;
        for (std::size_t i = 0; i < ids.length(); ++i) out.push_back(ids[i].toString());
        return out;
    }
};

TEST_F(BetterTest, ThePreviewTellsTheFoodsGainsAndDrawsTheBarFromTheTargetsExperience) {
    struct Case {
        const char* what;
        const char* target;
        std::vector<std::string> food;
        int slv;
        double exp, gold;
        int needed;
        std::string skill;
        double current, add;
    };
    const double W = 100;
    // With a bar of 100, 40 of 100 experience gives a width of 40 + 3 = 43, an empty level 4 and a
    // full one 103. Needed is what the next level still lacks: 100 - 40 = 60, or 120 for a fresh
    // hero at rate 1.2. At the maximum level nothing is needed and the bar is full. Without food
    // the added part is 43 where there is experience, else 1.
    const std::vector<Case> cases = {
        {"no food, 40 into the level", "A_1001_3|4", {}, 2, 0, 0, 60, "0%", 43, 43},
        {"no food, nothing into the level", "A_1001_3|4", {}, 2, 0, 0, 100, "0%", 4, 1},
        {"maximum level", "A_1001_3|1", {}, 2, 0, 0, 0, "0%", 103, 1},
        {"a gain beyond the next level", "A_1001_3|4", {"A_2001_3|6"}, 2, 920, 920, 60, "0%", 43, 103},
        {"no skill", "A_2001_3|5", {"A_3001_4|7"}, 2, 800, 800, 120, "--", 4, 103},
        {"skill at the top", "A_1001_3|4", {"A_2001_3|5"}, 5, 800, 800, 60, "--", 43, 103},
    };
    for (const Case& c : cases) {
        GlobalFunction::clearAvatarBetterItems();
        // The record is edited first and copied by target() afterwards; the other way round the
        // preview would be handed the former skill level and experience.
        Value rec = GlobalData::s_userData()["avatars"][c.target];
        rec.set("slv", c.slv);
        if (std::string(c.what) == "no food, nothing into the level") rec.set("exp", 0);
        target(c.target);
        feed(c.food);
        if (std::string(c.target) == "A_2001_3|5") {
            // A hero without a skill: its template's skill taken away.
            Value tpl = GlobalData::s_mConfig_avatar["A_2001_3"]["pl"];
            tpl.setAt(10, "");
            AvatarManager::clear();
        }
        const auto p = PanelBetterStart::preview(GlobalData::s_tempAvatarBetter, W);
        EXPECT_EQ(p.exp, c.exp) << c.what;
        EXPECT_EQ(p.gold, c.gold) << c.what;
        EXPECT_EQ(p.needed, c.needed) << c.what;
        // Only "--" is compared as it stands. In the other rows the "0%" merely says that a chance
        // is shown, and the expected text is built from the preview's own chance through text
        // 2004.
        if (c.skill == "--")
            EXPECT_EQ(p.skillText, "--") << c.what;
        else
            EXPECT_EQ(p.skillText, com::pelvan::game::global::text(2004, p.skillChance)) << c.what;
        EXPECT_DOUBLE_EQ(p.currentWidth, c.current) << c.what;
        EXPECT_DOUBLE_EQ(p.addWidth, c.add) << c.what;
        // The records outlive the case, so the experience goes back to what setPlayer gave: 40 for
        // "A_1001_3|4" and 0 for the others. The skill level needs no such step, as each case sets
        // its own.
        rec.set("exp", std::string(c.target) == "A_1001_3|4" ? 40 : 0);
        useTables();
    }
}

TEST_F(BetterTest, TheAnnouncementsComeWithTheirDelays) {
    using Word = PanelBetterStart::Word;
    struct Case {
        const char* what;
        const char* hero;
        bool lv, pith, slv, love;
        std::vector<Word> words;
    };
    // Each word waits for those before it: the maximum level holds the skill back by 0.6 seconds,
    // and potential does so by 0.8, with love 1.2 after the skill, at 2.0. A word with nothing
    // before it starts at 0. The level flag alone is not enough for an announcement; the hero must
    // also stand at his maximum.
    const std::vector<Case> cases = {
        {"a level below the maximum says nothing", "A_1001_3|4", true, false, true, false, {{"50010", 2, 0.52, 0}}},
        {"the maximum level first", "A_1001_3|1", true, false, true, false,
         {{"50005", 1, 0.64, 0}, {"50010", 2, 0.52, 0.6}}},
        {"potential alone delays", "A_1001_3|4", false, true, true, true,
         {{"50010", 2, 0.52, 0.8}, {"50012", 2, 0.44, 2.0}}},
        {"love alone", "A_1001_3|4", false, false, false, true, {{"50012", 2, 0.44, 0}}},
        {"nothing", "A_1001_3|4", false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        Avatar h(c.hero);
        const auto words = PanelBetterStart::announcements(c.lv, c.pith, c.slv, c.love, h);
        // The sizes must agree before the loop, which indexes both lists; hence a fatal check.
        ASSERT_EQ(words.size(), c.words.size()) << c.what;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].name, c.words[i].name) << c.what;
            EXPECT_EQ(words[i].type, c.words[i].type) << c.what;
            EXPECT_DOUBLE_EQ(words[i].yPer, c.words[i].yPer) << c.what;
            EXPECT_NEAR(words[i].delay, c.words[i].delay, 1e-9) << c.what;
        }
    }
    // The skill level is raised before the Avatar is built from the record. Level 5 is the top in
    // these tables, so the skill-up is announced by 50011 in place of 50010.
    record("A_1001_3|4").set("slv", 5);
    Avatar top("A_1001_3|4");
    EXPECT_EQ(PanelBetterStart::announcements(false, false, true, false, top)[0].name, "50011") << "the skill at the top";
}

TEST_F(BetterTest, TheEnhanceButtonsChecksComeInTheirOrder) {
    struct Case {
        const char* what;
        const char* target;
        Value culture;
        std::vector<std::string> food;
        double gold;
        double cost;
        int slv;
        double chance;
        Press press;
    };
    // The hero being fostered may be named under either key, and both block the button. A foster
    // entry naming some other hero does not.
    const Value underAid = Value::newObject({{"aid", "A_1001_3|4"}, {"type", "coin"}});
    const Value underEqid = Value::newObject({{"eqid", "A_1001_3|4"}, {"type", "coin"}});
    // Rows in which two conditions hold fix the order: fostering wins over missing food, and the
    // skill question over the one about the maximum level. Gold is refused only below the cost, so
    // 799 against 800 stops and 800 passes. A skill at the top asks only if the food brings a
    // chance, since only then is something lost.
    const std::vector<Case> cases = {
        {"fostering under aid, no food", "A_1001_3|4", underAid, {}, 5000, 0, 2, 0, Press::Fostering},
        {"fostering under eqid", "A_1001_3|4", underEqid, {"A_2001_3|5"}, 5000, 800, 2, 0, Press::Fostering},
        {"fostering of another hero", "A_1001_3|4", Value::newObject({{"aid", "A_1001_3|1"}}), {"A_2001_3|5"}, 5000,
         800, 2, 0, Press::Send},
        {"no food", "A_1001_3|4", Value::null(), {}, 5000, 0, 2, 0, Press::NoFood},
        {"gold one below the cost", "A_1001_3|4", Value::null(), {"A_2001_3|5"}, 799, 800, 2, 0, Press::NoGold},
        {"gold equal to the cost", "A_1001_3|4", Value::null(), {"A_2001_3|5"}, 800, 800, 2, 0, Press::Send},
        {"skill at the top with a chance", "A_1001_3|4", Value::null(), {"A_2001_3|5"}, 5000, 800, 5, 10,
         Press::ConfirmSkill},
        {"skill at the top without a chance", "A_1001_3|4", Value::null(), {"A_2001_3|5"}, 5000, 800, 5, 0, Press::Send},
        {"maximum level", "A_1001_3|1", Value::null(), {"A_2001_3|5"}, 5000, 800, 2, 0, Press::ConfirmMaxLevel},
        {"maximum level, skill at the top", "A_1001_3|1", Value::null(), {"A_2001_3|5"}, 5000, 800, 5, 10,
         Press::ConfirmSkill},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh player. The skill level is then written to his record, and only
        // after that are the target copy and the Avatar taken from it.
        setPlayer(c.gold, c.culture);
        GlobalFunction::clearAvatarBetterItems();
        record(c.target).set("slv", c.slv);
        target(c.target);
        feed(c.food);
        Avatar h(c.target);
        EXPECT_EQ(PanelBetterStart::pressOutcome(h, c.cost, c.chance), c.press) << c.what;
    }
}

TEST_F(BetterTest, TheEnhanceButtonShowsTheRefusalsAndConfirmations) {
    // The panel is never put on a stage; its handler needs only the hero and the cost, set by hand
    // here, and the global selection. The recorder keeps every prompt, so the count shows that
    // each press brought exactly one.
    auto screen = std::make_shared<PanelBetterStart>();
    target("A_1001_3|1");
    screen->mAvatar = std::make_shared<Avatar>("A_1001_3|1");
    screen->onTRIGGERED_btn(nullptr);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.last().plain().find(com::pelvan::game::global::text(90034)), std::string::npos) << "no food";
    feed({"A_2001_3|5"});
    screen->mCost_gold = 800;
    screen->onTRIGGERED_btn(nullptr);
    ASSERT_EQ(prompts.shown.size(), 2u);
    ASSERT_TRUE(prompts.last().group);
    EXPECT_EQ(prompts.last().group->aid.value_or(""), "A_1001_3") << "the maximum level shows the target's picture";
    EXPECT_TRUE(prompts.last().buttons());
    // The player owns 5000, so a cost of 6000 is refused. The target is still at his maximum
    // level, which shows that gold is checked before that question is asked.
    screen->mCost_gold = 6000;
    screen->onTRIGGERED_btn(nullptr);
    EXPECT_EQ(prompts.last().group->aid.value_or(""), "A_6999_3");
    screen->mAvatar->clearData();
}

TEST(BetterMultiple, TheRealGainAgainstThePreviewIsRoundedHalfUpWithinOneToThree) {
    struct Case {
        double s;
        int multiple;
    };
    // Halves go up, so 1.49 gives 1 and 1.5 gives 2, and 7 is held at 3. The lower end has two
    // sides: 0, a negative value and NaN (0.0 / 0.0) fall back to 1, while 0.4 is rounded like the
    // others and gives 0.
    for (const Case& c : std::vector<Case>{{0.4, 0}, {1.49, 1}, {1.5, 2}, {2.5, 3}, {7, 3}, {0.0 / 0.0, 1}, {-2, 1}, {0, 1}})
        EXPECT_EQ(PanelBetterStart::resultMultiple(c.s), c.multiple) << c.s;
}

TEST_F(BetterTest, TheAutomaticChoiceTakesTheBestFoodItMayEatAndCanPay) {
    // Builds rows like those of foodEntries, cut down to the three members set here. They are not
    // sorted, because the choice walks them in the order given and the cases depend on that.
    auto ranked = [](std::vector<std::tuple<std::string, double, bool>> rows) {
        Value out = Value::newArray();
        for (const auto& [id, value, lock] : rows) out.push(Value::newObject({{"id", id}, {"sort_1", value}, {"lock", lock}}));
        return out;
    };
    target("A_1001_3|4");
    Avatar h("A_1001_3|4");
    struct Case {
        const char* what;
        double gold;
        Value rows;
        std::vector<std::string> picked;
        int first;
    };
    // A locked row is passed over, but a negative value ends the walk, so the 7 after the -1 is
    // not reached. With 1700 gold the first food costs 800 and the second 920, together 1720: the
    // walk stops, though the third at 800 would have fitted. Among the six rows, the first four
    // give 800 + 920 + 800 + 860 = 3380, short of 3660, so a fifth is still taken.
    const std::vector<Case> cases = {
        {"in order, the locked one passed over", 5000,
         ranked({{"A_2001_3|5", 9, false}, {"A_2001_3|6", 8, true}, {"A_3001_4|7", 7, false}}),
         {"A_2001_3|5", "A_3001_4|7"}, 0},
        {"a negative value ends the walk", 5000,
         ranked({{"A_2001_3|6", 9, true}, {"A_2001_3|5", -1, false}, {"A_3001_4|7", 7, false}}), {}, 0},
        {"the gold ends it, cheaper ones after are not tried", 1700,
         ranked({{"A_2001_3|5", 9, false}, {"A_2001_3|6", 8, false}, {"A_3001_4|7", 7, false}}), {"A_2001_3|5"}, 0},
        {"never more than five", 1e9,
         ranked({{"A_2001_3|5", 9, false}, {"A_2001_3|6", 8, false}, {"A_3001_4|7", 7, false}, {"A_3001_4|8", 6, false},
                 {"A_2001_3|9", 5, false}, {"A_3001_4|10", 4, false}}),
         {"A_2001_3|5", "A_2001_3|6", "A_3001_4|7", "A_3001_4|8", "A_2001_3|9"}, 0},
        {"the target never eats itself", 5000, ranked({{"A_1001_3|4", 9, false}, {"A_2001_3|5", 8, false}}),
         {"A_2001_3|5"}, 1},
    };
    for (const Case& c : cases) {
        setPlayer(c.gold);
        GlobalFunction::clearAvatarBetterItems();
        const auto choice = PanelBetterStart::autoChoose(c.rows, h, 5);
        EXPECT_EQ(chosen(), c.picked) << c.what;
        EXPECT_EQ(choice.first, c.first) << c.what;
        // Each pick must bring its own experience figure into the selection, since the preview
        // adds those up. The figure belongs on the selection's entry; written onto the player's
        // record it would stay there after the choice.
        for (const auto& id : c.picked)
            EXPECT_FALSE(GlobalData::s_tempBetterElements[id]["give"]["exp"].isNullish()) << c.what << ": " << id;
        EXPECT_FALSE(GlobalData::s_userData()["avatars"]["A_2001_3|5"].has("give")) << "the player's records stay";
    }
    // Enough experience ends the walk: the target lacks (40 - 3) x 100 - 40 = 3660, each food gives 800.
    setPlayer(1e9);
    // At level 38 with 50 experience the target lacks 2 x 100 - 50 = 150. The gold is ample and
    // the rows are those of the five-food case, so only the covered need can stop the walk after
    // the first food of 800.
    GlobalFunction::clearAvatarBetterItems();
    Value rec = GlobalData::s_userData()["avatars"]["A_1001_3|4"];
    rec.set("lv", 38);
    rec.set("exp", 50);
    Avatar near("A_1001_3|4");
    const auto choice = PanelBetterStart::autoChoose(cases[3].rows, near, 5);
    EXPECT_EQ(choice.need, 150);
    EXPECT_EQ(chosen(), std::vector<std::string>{"A_2001_3|5"}) << "one food covers what is missing";
}

TEST_F(BetterTest, AnAutomaticChoiceOfNothingSaysWhy) {
    target("A_1001_3|4");
    struct Case {
        const char* what;
        const char* target;
        double gold;
        double sort;
        std::string picture;
    };
    // Each row leaves just one reason. With 100 gold the food at 800 is too dear; a value of -1
    // means there is nothing to eat; at the maximum level both gold and food would do, but no
    // experience is needed. The empty picture stands for the hero's own, filled in at the
    // comparison.
    for (const Case& c : std::vector<Case>{{"the gold", "A_1001_3|4", 100, 9, "A_6999_3"},
                                           {"nothing to eat", "A_1001_3|4", 5000, -1, "A_3001_1"},
                                           {"at the maximum level", "A_1001_3|1", 5000, 9, ""}}) {
        setPlayer(c.gold);
        GlobalFunction::clearAvatarBetterItems();
        target(c.target);
        Avatar h(c.target);
        const Value rows = Value::newArray({Value::newObject({{"id", "A_2001_3|5"}, {"sort_1", c.sort}, {"lock", false}})});
        const auto choice = PanelBetterStart::autoChoose(rows, h, 5);
        // The explanation is meant for a choice that picked nothing, so that is confirmed first.
        // Then last() gives the newest prompt, as earlier cases have left theirs in the recorder.
        EXPECT_EQ(choice.picked, 0) << c.what;
        PanelBetterStart::explainNothingPicked(choice, h);
        ASSERT_TRUE(prompts.last().group) << c.what;
        EXPECT_EQ(prompts.last().group->aid.value_or(""), c.picture.empty() ? h.resId() : c.picture) << c.what;
    }
}

// The default scenario's player as the server sends him: each hero below its level cap still
// needs experience to reach it and to reach its next level, and each gives some when eaten.
TEST_F(BetterTest, TheDefaultPlayersHeroesBelowTheirCapNeedExperienceAndGiveSome) {
    const Value avatars = useDefaultPlayer();
    ASSERT_TRUE(avatars.isObject());
    // Counts the heroes really checked: if the scenario's player had none below the cap, the loop
    // would pass without testing anything, and the final check catches that.
    int below = 0;
    for (const auto& [key, record] : avatars.object()->members()) {
        Avatar h(key.str());
        if (h.lv >= h.getLvMax()) continue;
        ++below;
        // The need depends on the hero alone, so null rows are enough to read it. His offer must
        // lie above the template's base figure, because the levels he has gained add their share.
        EXPECT_GT(PanelBetterStart::autoChoose(Value::null(), h, 5).need, 0) << key.str();
        EXPECT_GT(h.getNextExp(-1), 0) << key.str();
        EXPECT_GT(h.getOfferExp(-1), h.avatarDataPtr()->offerExp) << key.str();
    }
    EXPECT_GT(below, 0);
}

// The default player's heroes come without an "exp" member (none gathered yet): the enhancement
// tells the whole next level as still needed and starts the bar empty, not full at "0 to go".
TEST_F(BetterTest, AHeroWithoutExperienceOnRecordNeedsItsWholeNextLevel) {
    const Value avatars = useDefaultPlayer();
    ASSERT_TRUE(avatars.isObject());
    int below = 0;
    for (const auto& [key, record] : avatars.object()->members()) {
        const std::string id = key.str();
        Avatar h(id);
        if (h.lv >= h.getLvMax()) continue;
        // The case rests on "exp" being absent from the scenario's records. Should the scenario
        // ever gain that member, this stops the test instead of letting it pass for another
        // reason.
        ASSERT_TRUE(record["exp"].isNullish()) << id;
        ++below;
        GlobalFunction::clearAvatarBetterItems();
        target(id);
        const double width = 100;
        const auto p = PanelBetterStart::preview(GlobalData::s_tempAvatarBetter, width);
        // A missing figure has to count as 0 gathered, which leaves the full step to the next
        // level. If it turned into NaN or a finished level, the bar would come out full.
        EXPECT_EQ(p.needed, h.getNextExp(-1)) << id;
        EXPECT_LT(p.currentWidth, width) << id;
    }
    EXPECT_GT(below, 0);
}

// The default player's heroes with a skill below its top level read a skill-up chance, not "--",
// and a food hero with skill points raises it above 0.
TEST_F(BetterTest, TheDefaultPlayersSkilledHeroesReadASkillUpChance) {
    const Value avatars = useDefaultPlayer();
    ASSERT_TRUE(avatars.isObject());
    int skilled = 0;
    for (const auto& [key, record] : avatars.object()->members()) {
        const std::string id = key.str();
        Avatar h(id);
        // Heroes without a skill read "--", which the preview test covers, so they are passed over
        // here; the counter makes sure that some remain.
        if (!h.skill0) continue;
        ++skilled;
        GlobalFunction::clearAvatarBetterItems();
        target(id);
        // The selection is cleared once per target and then grows with each feed call. Only heroes
        // with skill points are added, since others would leave the chance at 0, and the target is
        // left out of his own food.
        for (const auto& [other, unused] : avatars.object()->members())
            if (other.str() != id && Avatar(other.str()).avatarDataPtr()->skillExp > 0) feed({other.str()});
        const auto p = PanelBetterStart::preview(GlobalData::s_tempAvatarBetter, 100);
        EXPECT_GT(p.skillChance, 0) << id;
        EXPECT_EQ(p.skillText, com::pelvan::game::global::text(2004, p.skillChance)) << id;
    }
    EXPECT_GT(skilled, 0);
}

TEST_F(BetterTest, TheFoodCandidatesAreViewEntriesRankedByTheirWorth) {
    target("A_1001_3|4");
    feed({"A_3001_4|7"});
    // All eight heroes of setPlayer come back, with ranks that never rise; equal ones may follow
    // each other. The one already fed is marked by status -1 and the rest by 0, so a list can show
    // what is chosen.
    const Value entries = PanelBetterStart::foodEntries("A_1001_3|4", 0);
    ASSERT_EQ(entries.length(), 8u) << "every hero, the target too (its row masks it)";
    double previous = 1e300;
    for (std::size_t i = 0; i < entries.length(); ++i) {
        const Value& e = entries[i];
        EXPECT_LE(e["sort_1"].toNumber(), previous);
        previous = e["sort_1"].toNumber();
        EXPECT_EQ(e["status"].toNumber(), e["id"].toString() == "A_3001_4|7" ? -1 : 0) << e["id"].toString();
        EXPECT_TRUE(e.has("lock"));
        EXPECT_EQ(e["canBetter"].toNumber(), 0);
    }
    // The added members belong to the entries alone. If the function wrote them into the shared
    // records, they would stay in the player's data and reach whatever reads it next.
    for (const auto& [id, rec] : GlobalData::s_userData()["avatars"].object()->members())
        for (const char* key : {"sort_1", "status", "lock", "canBetter", "id"})
            EXPECT_FALSE(rec.has(key)) << id.str() << " got " << key;
}

TEST_F(BetterTest, TheReplyReplacesTheTargetRemovesTheEatenHeroesAndStoresTheGold) {
    target("A_1001_3|4");
    feed({"A_2001_3|5", "A_3001_4|7"});
    struct Case {
        const char* what;
        const char* reply;
        bool applied;
        double lv;
        std::vector<std::string> gone;
        double gold;
    };
    // Which heroes vanish is decided by the ids in the reply's params, not by the selection: two
    // are fed each time, yet in the second case only the one named goes. A hero part that is no
    // object and gold that is no number are passed over one by one while the rest is applied.
    // Without a target id nothing is applied at all.
    const std::vector<Case> cases = {
        {"the whole reply",
         R"({"params": {"aid": "A_1001_3|4", "aids": ["A_2001_3|5", "A_3001_4|7"], "gold": 1600},
             "data": {"avatar": {"lv": 19, "exp": 10, "slv": 2}, "gold": 3400}})",
         true, 19, {"A_2001_3|5", "A_3001_4|7"}, 3400},
        {"no hero record keeps the target", R"({"params": {"aid": "A_1001_3|4", "aids": ["A_2001_3|5"]}, "data": {"gold": 3400}})",
         true, 3, {"A_2001_3|5"}, 3400},
        {"a record of the wrong kind keeps the target",
         R"({"params": {"aid": "A_1001_3|4", "aids": []}, "data": {"avatar": 7, "gold": "lots"}})", true, 3, {}, 5000},
        {"no target id changes nothing", R"({"params": {"aids": ["A_2001_3|5"]}, "data": {"avatar": {"lv": 19}}})", false, 3,
         {}, 5000},
    };
    for (const Case& c : cases) {
        // Player, target and selection are set anew, as an applied reply removes heroes and
        // empties the selection. Adding the same two foods each time lets every case start alike.
        setPlayer(5000);
        target("A_1001_3|4");
        feed({"A_2001_3|5", "A_3001_4|7"});
        const auto done = PanelBetterStart::applySwallow(platform::Json::parse(c.reply));
        EXPECT_EQ(bool(done), c.applied) << c.what;
        const Value& heroes = GlobalData::s_userData()["avatars"];
        EXPECT_EQ(heroes["A_1001_3|4"]["lv"].toNumber(), c.lv) << c.what;
        for (const char* id : {"A_2001_3|5", "A_3001_4|7"}) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), id) != c.gone.end();
            EXPECT_EQ(heroes[id].isNullish(), gone) << c.what << ": " << id;
        }
        EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), c.gold) << c.what;
        // The target copy must follow the record, or the panel would go on showing the former
        // level. The record in the reply carries no "id", so it has to be put back on the copy.
        EXPECT_EQ(GlobalData::s_tempAvatarBetter["lv"].toNumber(), c.lv) << c.what;
        EXPECT_EQ(GlobalData::s_tempAvatarBetter["id"].toString(), "A_1001_3|4") << c.what;
        EXPECT_EQ(chosen().empty(), c.applied) << c.what << ": the selection empties with an applied reply";
    }
}

// Runs the request through the real network path against the local gateway. Its base is the
// gateway fixture, so it borrows the static helpers of BetterTest and looks after the global state
// itself.
class BetterGatewayTest : public testing_net::GatewayTest {
protected:

    // The gateway comes up first and is given its canned reply; then the tables, the player, the
    // target and the food follow, each built on the one before.
    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.swallow_avatar"});
        useTables();
        BetterTest::setPlayer(5000);
        BetterTest::target("A_1001_3|4");
        BetterTest::feed({"A_2001_3|5", "A_3001_4|7"});
    }
    void TearDown() override {
        GlobalFunction::clearAvatarBetterItems();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
        AvatarManager::clear();
    }
    void send() {
        auto screen = std::make_shared<PanelBetterStart>();
        // The cost is set by hand because no preview has been drawn: two foods at 800 each make
        // 1600.
        screen->mCost_gold = 1600;
        screen->service_swallow();
        screen.reset();  // the answer comes after the pop-up went
        // Waits for a success or either kind of error, so an unexpected failure ends the wait at
        // once instead of running into the time limit. A fatal check inside a helper leaves only
        // the helper; the calling test still goes on to its own checks.
        ASSERT_TRUE(zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        }));
    }
};

TEST_F(BetterGatewayTest, TheRequestCarriesTargetFoodAndGoldAndTheReplyIsStored) {
    send();
    const Value request = platform::Json::parse(gateway.get("/__log"))[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.swallow_avatar");
    EXPECT_EQ(request["params"]["aid"].toString(), "A_1001_3|4");
    ASSERT_EQ(request["params"]["aids"].length(), 2u);
    EXPECT_EQ(request["params"]["aids"][std::size_t{1}].toString(), "A_3001_4|7");
    EXPECT_EQ(request["params"]["gold"].toNumber(), 1600);
    // The stored figures are compared with the canned reply itself, not with numbers written here,
    // so the scenario can change without touching this test. The gateway's log shows what was
    // really sent, with the food in the order it was added.
    const Value reply = platform::Json::parse(testing_net::defaultReply("user.swallow_avatar"))["data"];
    const Value& heroes = GlobalData::s_userData()["avatars"];
    EXPECT_EQ(heroes["A_1001_3|4"]["lv"].toNumber(), reply["avatar"]["lv"].toNumber());
    EXPECT_TRUE(heroes["A_2001_3|5"].isNullish());
    EXPECT_TRUE(heroes["A_3001_4|7"].isNullish());
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), reply["gold"].toNumber());
    EXPECT_EQ(GlobalData::s_tempAvatarBetterArr.length(), 0u);
}

TEST_F(BetterGatewayTest, AnErrorCodeKeepsEverything) {
    // The reply carries a complete data part beside its error code, so a handler that looked only
    // at the data would store level 30 and 1 gold. The selection keeps its two foods, so the
    // player can try again.
    gateway.scenario("user.swallow_avatar", R"({"return_code": 10023, "data": {"avatar": {"lv": 30}, "gold": 1}})");
    send();
    const Value& heroes = GlobalData::s_userData()["avatars"];
    EXPECT_EQ(heroes["A_1001_3|4"]["lv"].toNumber(), 3);
    EXPECT_FALSE(heroes["A_2001_3|5"].isNullish());
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 5000);
    EXPECT_EQ(GlobalData::s_tempAvatarBetterArr.length(), 2u);
}

TEST_F(BetterTest, TheConfirmationPreviewsThePotentialTheTargetTakesOver) {
    // Worked examples: the target's points against its limit, the food's points per stat.
    struct Case {
        const char* what;
        int limitLessCurrent;
        int rise;
        std::array<int, 4> food, gained, left;
    };
    Value simple = GlobalData::s_mConfig_simple;
    // What is left is the food's points less those gained, stat by stat: 10 - 5 = 5 and 10 - 2 = 8
    // in the second row. There 1 + 0 + 5 + 2 = 8 fills the free points exactly, with the first two
    // stats having little or nothing to give. In the third the target is full, and the raised
    // limit alone makes room for 3.
    const std::vector<Case> cases = {
        {"five free", 5, 0, {10, 10, 10, 10}, {2, 2, 2, 0}, {8, 8, 8, 10}},
        {"eight free", 8, 0, {1, 0, 10, 10}, {1, 0, 5, 2}, {0, 0, 5, 8}},
        {"only the rise", 0, 3, {0, 6, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}},
    };
    // The set on simple reaches the global table, as the two share their contents. The rise sits
    // at index 3, the place for a 3-star food. The food of the target's own kind is eaten only
    // where a rise is wanted, since it is what lifts the limit.
    for (const Case& c : cases) {
        // Limit 60; the target holds 60 - free points; a same-kind 3-star food raises by `rise`.
        simple.set("culture", Value::newObject({{"max_pith_base", 60},
                                                {"max_pith", 120},
                                                {"pith_limit_add", Value::newArray({0, 0, 0, c.rise})}}));
        Value avatars = GlobalData::s_userData()["avatars"];
        avatars.set("A_1001_3|4", Value::newObject({{"lv", 3}, {"hp", 60 - c.limitLessCurrent}}));
        avatars.set("A_2001_3|5", Value::newObject({{"lv", 1}, {"hp", c.food[0]}, {"ap", c.food[1]}, {"de_ph", c.food[2]},
                                                    {"de_ma", c.food[3]}}));
        avatars.set("A_1001_3|11", Value::newObject({{"lv", 1}}));
        const Value ids = c.rise ? Value::newArray({"A_2001_3|5", "A_1001_3|11"}) : Value::newArray({"A_2001_3|5"});
        const auto p = PanelBetterSelect::pithPreview(ids, "A_1001_3|4");
        EXPECT_EQ(p.limitRise, c.rise) << c.what;
        EXPECT_EQ((std::array<int, 4>{p.gained[0], p.gained[1], p.gained[2], p.gained[3]}), c.gained) << c.what;
        EXPECT_EQ((std::array<int, 4>{p.left[0], p.left[1], p.left[2], p.left[3]}), c.left) << c.what;
    }
    // A target whose limit was raised beyond the cap: no rise, never a negative one.
    simple.set("culture", Value::newObject({{"max_pith_base", 60}, {"max_pith", 120},
                                            {"pith_limit_add", Value::newArray({0, 0, 0, 5})}}));
    // Here pith_max counts what earlier foods have added to the base. Raises may come to 120 - 60
    // = 60 in all, and two foods at 5 each offer 10. At 70 nothing is left, and the result stops
    // at 0; at 52 only 8 of the 10 fit; at 40 the whole 10 does.
    heroes().set("A_1001_3|4", Value::newObject({{"lv", 3}, {"hp", 10}, {"pith_max", 70}}));
    const auto raised = PanelBetterSelect::pithPreview(Value::newArray({"A_1001_3|11", "A_1001_3|1"}), "A_1001_3|4");
    EXPECT_EQ(raised.limitRise, 0);
    // Two same-kind 3-star foods raise twice as much, within the cap.
    heroes().set("A_1001_3|4", Value::newObject({{"lv", 3}, {"hp", 10}, {"pith_max", 52}}));
    EXPECT_EQ(PanelBetterSelect::pithPreview(Value::newArray({"A_1001_3|11", "A_1001_3|1"}), "A_1001_3|4").limitRise, 8);
    heroes().set("A_1001_3|4", Value::newObject({{"lv", 3}, {"hp", 10}, {"pith_max", 40}}));
    EXPECT_EQ(PanelBetterSelect::pithPreview(Value::newArray({"A_1001_3|11", "A_1001_3|1"}), "A_1001_3|4").limitRise, 10);
}

TEST_F(BetterTest, TheFoodSelectionHasFourTabsOrFiveWithBuildingsAndForgetsItsTabAtALogout) {
    com::pelvan::global::MainConfig::s_isHasBuilding = false;
    // Kind 3 is there only with buildings, so a tab's index and its kind are not the same thing:
    // without them index 3 holds kind 4. Code that works with the selected index has to go through
    // this list.
    EXPECT_EQ(PanelBetterSelect::tabKinds(), (std::vector<int>{0, 1, 2, 4}));
    com::pelvan::global::MainConfig::s_isHasBuilding = true;
    EXPECT_EQ(PanelBetterSelect::tabKinds(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The list of resets is emptied and filled again by the screen registration alone, so the test
    // shows that this registration brings the panel's reset with it. The index is set to 3 first,
    // as 0 would pass without any reset.
    com::pelvan::game::global::LogoutResets::resetForTests();
    com::pelvan::game::ui::screen::ScreenClasses::register_();
    PanelBetterSelect::s_tabBarSelectedIndex = 3;
    com::pelvan::game::global::LogoutResets::runAll();
    EXPECT_EQ(PanelBetterSelect::s_tabBarSelectedIndex, 0);
}

}  // namespace
