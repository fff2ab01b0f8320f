// The arena ranking row: the button of each kind of row, the first-fight look, the medals, the
// robot notice and a robot missing from the configuration, and the fight button's energy test
// before its bag test.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemPVP.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "platform/Json.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemPVP;
using platform::Value;

// Fixture that puts the texts, pictures, configuration and player a ranking row reads into the
// globals, then shows one row at a time. Dialogs end up in `alerts` instead of on screen, so a
// test can check which one a tap opened and in what order the checks ran.
struct ItemPVPTest : paneltest::PanelFixture {
    struct Alert {
        std::string title, info;
    };
    std::vector<Alert> alerts;
    std::shared_ptr<ItemPVP> row;

    // All of this has to be in place before the first build(), because the row takes its pictures,
    // words and rank titles from these globals.
    ItemPVPTest() {
        for (const char* name : {"UI_pvp_bg_1_0000", "UI_pvp_bg_4_0000", "UI_money_mark_0_0000", "UI_btn_enterGame_0_0000",
                                 "UI_btn_smallFun_1_0000", "UI_btn_normalFun_0000"})
            addPicture(name, 120, 60);
        for (int i = 0; i < 4; ++i)
            for (const char* stem : {"UI_pvp_icon_0_000", "UI_pvp_icon_1_000", "UI_pvp_icon_2_000"})
                addPicture(stem + std::to_string(i), 40, 40);
        // Controls that ask for a default text renderer get a FormatLabel from here on, so this
        // comes before any row creates its button.
        lattice::core::LatticeControl::defaultTextRendererFactory = [] {
            return std::make_shared<paneltest::FormatLabel>();
        };
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"20289", "Fight"}, {"20290", "Revenge"}, {"20291", "Team"}, {"20209", "Refresh"},
                 {"20362", "Guardian"}, {"20098", "Energy"}, {"90103", "Unranked"}, {"90086", "Rank @0"}})
            GlobalLanguageStr::setText(id, words);
        // The factory captures this fixture, so it must not outlive it; the destructor clears it.
        // It returns an empty pointer, which means a dialog leaves a title and a text in `alerts`
        // and no display object.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>) {
            alerts.push_back({title, info});
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        // Title 1 covers ranks 1 to 10 and title 2 ranks 11 to 60. opponent() splits its ranks at
        // the same border, so a change here needs the same change there.
        GlobalData::s_config_pvp_title = Value::newArray({Value::newObject({{"min", 1}, {"max", 10}, {"title", 1}}),
                                                          Value::newObject({{"min", 11}, {"max", 60}, {"title", 2}})});
        // The empty pvp_config is enough for most rows; the test of the output line puts its own
        // array in its place.
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"capacity_config", Value::newArray({10, 10, 0, 2, 5, 10, 50})}, {"pvp_config", Value::newArray()}});
        // The default player has fought 3 times and has 5 energy and 5 heroes in a bag of 10, so
        // neither the energy nor the bag stops a fight.
        player(3, 5, 5, 10);
    }
    ~ItemPVPTest() override {
        // The row goes first, while the globals and the stage of the base fixture still exist,
        // since this destructor runs before the base's.
        if (row) row->removeFromParent(true);
        GlobalFunction::s_alertFactory = nullptr;
    }
    // `energy` points refilled (10 minutes each) since the refill started.
    void player(int pvpCount, double energy, int heroes, int bag) {
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 1'000'000;
        // The record keeps the moment the refill started, in milliseconds, while the clock is in
        // seconds. For 5 energy that is 1,000,000 - 5 * 600 = 997,000 seconds, stored as
        // 997,000,000.
        const double start = (1'000'000 - energy * 600) * 1000;
        Value avatars = Value::newObject();
        // The hero records are empty because the bag check needs just their number: 10 heroes
        // against an avatar_len of 10 make a full bag.
        for (int i = 0; i < heroes; ++i) avatars.set("A_" + std::to_string(i), Value::newObject());
        GlobalData::s_userData(Value::newObject(
            {{"uid", "10001"}, {"name", "Me"}, {"lv", 20}, {"coin", 1000}, {"avatars", avatars},
             {"attrs", Value::newObject({{"pvp_count", pvpCount}, {"fragment_energy", start}, {"avatar_len", bag}})},
             {"records", Value::newObject({{"fragment_energy_times", 0}})}}));
    }
    // Replaces the shown row by a new one for this record. The fixture owns the row, so a
    // reference returned earlier must not be used after the next call. The row is on the stage
    // before it gets its record, and the frame afterwards lets it lay itself out before sizes and
    // positions are read.
    ItemPVP& build(Value record) {
        if (row) row->removeFromParent(true);
        row = std::make_shared<ItemPVP>();
        show(row);
        row->setData(record);
        frame();
        return *row;
    }
    // Makes the record of another player or robot. Rank 10 gives numberIndex 1 and rank 11 gives
    // 2; rank 0 also falls under 1. `enemy` is 1 for someone to take revenge on, 0 for a rival to
    // fight and -1 for a player whose team can be viewed, as the cases below show.
    static Value opponent(int rank, const char* id, int enemy, int loser = 0) {
        return Value::newObject({{"status", 0}, {"numberIndex", rank <= 10 ? 1 : 2}, {"indexID_s", rank}, {"id", id},
                                 {"name", "Rival"}, {"lv", 12}, {"data_base", Value::newArray()}, {"is_enemy", enemy},
                                 {"loser", loser}});
    }
};

// Walks through the kinds of row twice over: with 3 fights behind the player and with none. Before
// the first fight the ordinary rival and the own row lose their button, while the robot marked as
// loser gets a visible Fight button; after it, a loser's button is hidden.
TEST_F(ItemPVPTest, TheButtonOfEachRow) {
    struct Case {
        const char* what;
        int pvpCount;
        Value record;
        bool visible;
        // The label is compared for hidden buttons too, so a row that hides its button must still
        // have set the expected text.
        std::string label;
    } cases[] = {
        {"an enemy", 3, opponent(20, "20020", 1), true, "Revenge"},
        {"a rival above", 3, opponent(20, "20020", 0), true, "Fight"},
        {"a player to view", 3, opponent(20, "20020", -1), true, "Team"},
        {"a loser after the first fight", 3, opponent(30, "20030", -1, 1), false, "Team"},
        {"the first fight's robot", 0, opponent(24, "r999999999_6_0", -1, 1), true, "Fight"},
        {"a rival before the first fight", 0, opponent(20, "20020", 0), false, "Fight"},
        {"the own row", 3, Value::newObject({{"status", -1}, {"numberIndex", 2}, {"indexID_s", 25}, {"id", "10001"}, {"is_enemy", 0}}),
         true, "Refresh"},
        {"the own row before the first fight", 0,
         Value::newObject({{"status", -1}, {"numberIndex", 2}, {"indexID_s", 25}, {"id", "10001"}, {"is_enemy", 0}}), false,
         "Fight"},
    };
    for (const auto& c : cases) {
        // The fight count must be set before the row is built, because the same record gives
        // another button at 0 than at 3: the rival at rank 20 shows Fight at 3 and hides it at 0.
        player(c.pvpCount, 5, 5, 10);
        ItemPVP& r = build(c.record);
        ASSERT_TRUE(r.button()) << c.what;
        EXPECT_EQ(r.button()->visible(), c.visible) << c.what;
        EXPECT_EQ(r.button()->text(), c.label) << c.what;
        EXPECT_FALSE(r.isNoticeRow()) << c.what;
    }
    // `row` is still the one of the last case, whose record came without an isRobot field, so a
    // boolean found here was put there by the row.
    EXPECT_TRUE(row->data()["isRobot"].isBool());
}

// A robot at rank 1 with nothing to fight or view becomes a notice. Its button is half transparent
// yet still answers a tap, with an explanation instead of a fight.
TEST_F(ItemPVPTest, TheTopRobotIsANoticeWhoseTapExplainsItself) {
    ItemPVP& r = build(opponent(1, "r1_1_0", -1));
    EXPECT_TRUE(r.isNoticeRow());
    EXPECT_DOUBLE_EQ(r.button()->alpha(), 0.5);
    // The event is sent straight to the button, so the test depends on neither its position nor
    // touch handling.
    r.button()->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 1u);
    // "Guardian" is searched for within the text, which may hold more words around it.
    EXPECT_NE(alerts[0].info.find("Guardian"), std::string::npos);
    EXPECT_TRUE(GlobalData::s_pvp_rival.isNullish()) << "a notice stores no rival";
}

// Covers both sides of the medal border, rank 3 and rank 4, and rank 0, which has no medal
// although its button sits as if it had one.
TEST_F(ItemPVPTest, MedalsForRanksOneToThreeAndALoweredButtonWithoutOneAtRankZero) {
    struct Case {
        int rank;
        bool medal;
        bool lowered;
    } cases[] = {{1, true, true}, {3, true, true}, {4, false, false}, {0, false, true}};
    for (const auto& c : cases) {
        ItemPVP& r = build(opponent(c.rank, "20005", 0));
        EXPECT_EQ(r.hasMedal(), c.medal) << c.rank;
        // The centred position comes from the row's and the button's real heights, so the check
        // holds for other pictures. Any other y counts as lowered.
        const double centred = (r.height() - r.button()->height()) / 2;
        EXPECT_EQ(r.button()->y() != centred, c.lowered) << c.rank;
    }
}

// The output line gives the rank's marks per hour in full, however large.
TEST_F(ItemPVPTest, TheOutputLineGivesTheMarksPerHourInFull) {
    GlobalLanguageStr::setText("20483", "1000_K");
    struct Case {
        double c8;  // the output's base per minute
        const char* shown;
    } cases[] = {{2000, "120060"}, {20, "1260"}};
    for (const auto& c : cases) {
        // A Value holding an object is a handle on it, so set() on this local changes the global
        // configuration that the row reads.
        Value config = GlobalData::s_mConfig_simple;
        config.set("pvp_config", Value::newArray({0, 0, 0, 0, 0, 0, 1, 0, c.c8, 1}));
        ItemPVP& r = build(opponent(1, "20005", 0));
        std::string shown;
        // The row has no accessor for this line, so it is looked up among the children by type. If
        // there is none, `shown` stays empty and the comparison fails.
        for (int i = 0; i < r.numChildren(); ++i)
            if (auto* line = dynamic_cast<com::pelvan::game::ui::element::ZAV_MutilTextFieldIcon*>(r.getChildAt(i).get()))
                shown = line->textField2()->text();
        EXPECT_EQ(shown, c.shown);
    }
}

// An id such as r2_2_0 names group 2 and index 0. The table holds one robot in group "2", with
// level 33 and a team of one hero, and the four bad ids each miss it in another way.
TEST_F(ItemPVPTest, ARobotMissingFromTheConfigurationKeepsItsLevelAndShowsNoHeroes) {
    GlobalData::s_mConfig_pvp_robot = Value::newObject(
        {{"2", Value::newObject({{"robot", Value::newArray({Value::newArray({33, Value::newArray({"A_1", 33, 2})})})}})}});
    EXPECT_EQ(ItemPVP::robotEntry("r2_2_0")->level, 33);
    EXPECT_EQ(ItemPVP::robotEntry("r2_2_0")->team.length(), 1u);
    // In order: a group the table lacks, an index past its single robot, an index that is no
    // number, and an id with too few parts. None of them may stop the row from being built.
    for (const char* id : {"r9_9_0", "r2_2_5", "r2_2_x", "r2"}) {
        EXPECT_FALSE(ItemPVP::robotEntry(id)) << id;
        ItemPVP& r = build(opponent(20, id, -1));
        EXPECT_EQ(r.heroCount(), 0u) << id;
        EXPECT_TRUE(r.data()["data_base"].isArray()) << "the record keeps its own team: " << id;
    }
}

// The hub's first-fight robot is read from the default world's robot table by its id's group and
// index: it has a level and heroes to show, and its group is the title of the place it stands at
// (one above a new account's, the arena's last).
TEST_F(ItemPVPTest, TheFirstFightsRobotIsInTheDefaultWorldsTableInItsOwnTitle) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GlobalData::s_mConfig_pvp_robot = platform::Json::parse(json)["data"]["cfg"]["pvp_robot"];
    namespace rules = com::pelvan::game::global::ContestRules;
    // The titles are derived from the robot table itself rather than from this fixture's own title
    // list, so the check follows the world's data.
    const Value titles = rules::arenaTitles(rules::arenaTiers(GlobalData::s_mConfig_pvp_robot));
    ASSERT_GT(titles.length(), 0u);
    // One place above the last rank of the last title: if that title ended at 60, the place would
    // be 59.
    const int place = titles[titles.length() - 1]["max"].toInt32() - 1;
    const std::string id = com::pelvan::game::ui::screen::PanelCenterPVP::ROBOT_ID;
    const auto entry = ItemPVP::robotEntry(id);
    ASSERT_TRUE(entry) << id << " names no robot of the world's table";
    EXPECT_GT(entry->level, 0);
    EXPECT_GT(entry->team.length(), 0u);
    // Cuts out the part between the first and the last underscore. In r999999999_6_0 these stand
    // at 10 and 12, so one character is taken from position 11, the group "6".
    EXPECT_EQ(std::to_string(rules::arenaTitle(titles, place)), id.substr(id.find('_') + 1, id.rfind('_') - id.find('_') - 1))
        << "the robot's group is the title of its place " << place;
    ItemPVP& r = build(opponent(place, id.c_str(), -1, 1));
    EXPECT_GT(r.heroCount(), 0u) << "the robot's row shows its heroes";
}

// Sets up a player who fails both checks, then one who fails the bag check alone. A single dialog
// in each half shows that the first failed check ends the tap.
TEST_F(ItemPVPTest, AFightTestsTheEnergyBeforeTheBag) {
    player(3, 1, 10, 10);   // energy 1 of the 2 needed, and a full bag
    ItemPVP& r = build(opponent(20, "20020", 0));
    r.button()->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Energy") << "the refill, not the bag";
    // The rival is stored even though the energy check stopped the fight.
    EXPECT_EQ(GlobalData::s_pvp_rival["id"].toString(), "20020");

    alerts.clear();
    // Now 5 energy is enough and the bag still holds 10 of 10, so the tap gets past the energy
    // check and stops at the bag.
    player(3, 5, 10, 10);
    build(opponent(20, "20020", 0)).button()->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].title, "Energy") << "the bag dialog";
}

}  // namespace
