// The tutorial controller: which group starts, how steps, stories and guides advance, what is
// reported with "user.do_guide", and how groups end.
#include "com/pelvan/game/module/guide/GuideFixture.h"

#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/game/GameHooks.h"
#include "engine/events/Event.h"
#include "engine/display/Sprite.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/Game.h"

namespace {

using testing_guide::GuideTest;
using platform::Value;
using platform::Json;
using com::pelvan::game::global::GlobalFunction;

class GuideMasterTest : public GuideTest {};

// The entry is the last guide done, so checkGuide starts the one after it: 1 gives guide 2. An
// entry has to be a number; a missing one, null, the string "2" and the array [2] all give -1 and
// leave no group running. The ask dialog comes up in front of guides 1 and 2, no longer at guide
// 3.
TEST_F(GuideMasterTest, CheckGuideStartsAMainGroupFromItsRecordEntry) {
    const struct {
        const char* records;   // records.guide of the real record
        int result;
        bool asks;             // the ask dialog put up its waiting mask
        const char* running;
    } cases[] = {
        {R"({"A": 0})", 1, true, "A"},
        {R"({"A": 1})", 2, true, "A"},
        {R"({"A": 2})", 3, false, "A"},
        {R"({})", -1, false, ""},
        {R"({"A": null})", -1, false, ""},
        {R"({"A": "2"})", -1, false, ""},
        {R"({"A": [2]})", -1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        restart();
        setRecords((std::string(R"({"name": "Ann", "records": {"guide": )") + c.records + "}}").c_str());
        EXPECT_EQ(master().checkGuide("A"), c.result);
        EXPECT_EQ(GlobalData::s_currentGuide, c.running);
        const bool asked = std::count_if(calls.begin(), calls.end(), [](const auto& x) { return x.op == "wait"; }) > 0;
        EXPECT_EQ(asked, c.asks);
        if (c.result > 0) {
            ASSERT_NE(master().currentGuide(), nullptr);
            EXPECT_EQ(master().currentGuide()->id, c.result);
            EXPECT_EQ(master().currentGuide()->currentStep, 1) << "the first step shows at once";
        }
    }
}

// A player who quit in the forced tutorial comes back to it at every guide value the client
// reports: the guide begins on its own screen, asked for once the guide has set up its record,
// and its first step is shown exactly once, there, whether the screen's own tutorial step shows it
// (as the hub's and the draw screen's do) or not.
TEST_F(GuideMasterTest, AResumedTutorialBeginsEachGuideOnItsOwnScreen) {
    const struct {
        int entry;             // records.guide.A, as the client last reported it
        const char* screen;    // the screen asked for; empty: the home screen where the stage starts
        bool asks;
    } cases[] = {
        {0, "", true}, {1, "", true}, {2, "center_pve", false}, {3, "center_pve", false},
        {4, "center_shopAndVIP", false}, {5, "", false},
    };
    for (const bool screenShowsTheStep : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("A at " + std::to_string(c.entry) + (screenShowsTheStep ? ", the screen's step" : ""));
            restart();
            // The fixture's "groupA" stops at guide 4, while entries 4 and 5 lead to guides 5 and
            // 6. With a single step in each guide, one advance too many would finish the guide and
            // show up as a step of the next one.
            GlobalData::s_mConfig_guide = platform::Json::parse(R"({"groupA": {
              "id1": {"step1": {"s": "a1.1"}}, "id2": {"step1": {"s": "a2.1"}}, "id3": {"step1": {"s": "a3.1"}},
              "id4": {"step1": {"s": "a4.1"}}, "id5": {"step1": {"s": "a5.1"}}, "id6": {"step1": {"s": "a6.1"}}}})");
            std::vector<std::string> asked;
            // Takes the place of the screen change. It writes into the same list as the overlay,
            // so the order of screen and step can be compared, and in the second round it advances
            // the tutorial from inside the call, as a screen that shows its own step does.
            GuideMaster::showScreen = [&](const std::string& id) {
                asked.push_back(id);
                EXPECT_EQ(GlobalData::s_currentGuide, "A") << "the screen is made on the tutorial's record";
                calls.push_back({"screen", Value(id), ""});
                if (screenShowsTheStep) master().nextGuideStep();
            };
            setRecords((R"({"name": "Ann", "records": {"guide": {"A": )" + std::to_string(c.entry) + "}}}").c_str());
            ASSERT_EQ(master().checkGuide("A"), c.entry + 1);
            ASSERT_NE(master().currentGuide(), nullptr);
            EXPECT_EQ(master().currentGuide()->currentStep, 1);
            const std::string first = "step:a" + std::to_string(c.entry + 1) + ".1";
            // Masks and clears vary with the case and are left out. What has to hold is that the
            // screen comes before the step and that the step is there once.
            std::vector<std::string> seen;
            for (const auto& op : ops())
                if (op != "clear" && op != "wait") seen.push_back(op);
            // The first character of the name is zero for "", so this asks whether the case
            // expects a screen at all.
            if (*c.screen)
                EXPECT_EQ(seen, (std::vector<std::string>{"screen", first}));
            else
                EXPECT_EQ(seen, std::vector<std::string>{first});
            EXPECT_EQ(asked, *c.screen ? std::vector<std::string>{c.screen} : std::vector<std::string>{});
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& x) { return x.op == "wait"; }) > 0, c.asks);
        }
    }
}

TEST_F(GuideMasterTest, CheckGuideWithoutRecordsStartsNothing) {
    GlobalData::s_mUserData = Value::newObject({{"name", "Ann"}});
    EXPECT_EQ(master().checkGuide("A"), -1);
    // One level further up: now there is no user object either, and the lookup of the entry still
    // has to end in -1.
    GlobalData::s_mUserData = Value::null();
    EXPECT_EQ(master().checkGuide("C"), -1);
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());
}

TEST_F(GuideMasterTest, AModuleGroupWaitsWhileAnotherGuideRuns) {
    setRecords(R"({"records": {"guide": {"A": 2}}})");
    ASSERT_EQ(master().checkGuide("A"), 3);
    // The refused check must not touch the running tutorial: both the controller's group and the
    // global one have to stay "A", since steps are advanced by group name.
    EXPECT_EQ(master().checkGuide("M3_1"), -1);
    EXPECT_EQ(master().group(), "A") << "the group checked last is kept";
    EXPECT_EQ(GlobalData::s_currentGuide, "A");
}

TEST_F(GuideMasterTest, ADoneModuleGroupStartsNothingAndAnOpenOneClearsItsBoxAndRunsItsCallbackOnceAtTheEnd) {
    // 100 is the mark of a finished module group. The same value is expected further down, once
    // the group has been played to its end.
    GuideTools::localGuide = Value::newObject({{"M3_1", 100}});
    EXPECT_EQ(master().checkGuide("M3_1"), -1);
    GuideTools::localGuide = Value::null();
    int callbacks = 0;
    // A module group that starts returns 0, where a main group returns the number of its guide; -1
    // means in both cases that nothing started.
    EXPECT_EQ(master().checkGuide("M3_1", [&] { ++callbacks; }), 0);
    EXPECT_EQ(GlobalData::s_currentGuide, "M3_1");
    master().nextGuideStep();   // step 2
    EXPECT_EQ(callbacks, 0);
    calls.clear();
    // "M3_1" has one guide of two steps. The check showed step 1 and the call above step 2, so
    // this one goes past the last step, and with no second guide the whole group ends.
    master().nextGuideStep();   // completes: the module group is done, the group ends
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());
    EXPECT_EQ(GuideTools::localGuide["M3_1"].toNumber(), 100);
    EXPECT_TRUE(doGuides().empty()) << "module progress stays on the device";
    // The story box goes and the screen's hook runs, once; the stage is not rebuilt.
    EXPECT_EQ(ops(), (std::vector<std::string>{"clear"})) << "the last step's box stays on the screen";
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(stageRebuilds, 0);
    // Another resume must not run the hook again; it is used up by the completion.
    master().resumeUI(false);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(GuideMasterTest, AnEndedModuleGroupClearsItsBoxButOnlyItsCompletionRunsTheScreensHook) {
    // Skipped (the skip button, or a guide started over it) or ended by a logout: the box goes
    // either way, and the hook, which would start the tutorial again, does not run.
    const struct {
        const char* name;
        bool quit;
        std::vector<std::string> overlay;
    } cases[] = {{"skipped", false, {"clear"}}, {"logged out", true, {"clear"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        int callbacks = 0;
        ASSERT_EQ(master().checkGuide("M3_1", [&] { ++callbacks; }), 0);
        calls.clear();
        master().skipGuide(c.quit);
        EXPECT_TRUE(GlobalData::s_currentGuide.empty());
        EXPECT_EQ(ops(), c.overlay);
        EXPECT_FALSE(GuideTools::localGuide["M3_1"].isNumber()) << "a skipped tutorial is not done";
        // The extra resume shows that the skip dropped the callback and did not merely leave it
        // waiting for the next resume.
        master().resumeUI(false);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(stageRebuilds, 0);
    }
}

TEST_F(GuideMasterTest, StartGuideWithAnEmptyGroupStartsA) {
    // Both are set to values other than the expected ones, so the checks below prove that starting
    // the tutorial put them back and not that they were never changed.
    GlobalData::s_tempTeamID = 2;
    GlobalData::s_tempPVE_type = "status_pve_hard";
    master().startGuide("", 3);
    EXPECT_EQ(GlobalData::s_currentGuide, "A");
    ASSERT_NE(master().currentGuide(), nullptr);
    EXPECT_EQ(master().currentGuide()->id, 3);
    EXPECT_EQ(GlobalData::s_tempTeamID, 0);
    EXPECT_EQ(GlobalData::s_tempPVE_type, "status_pve_normal");
    EXPECT_TRUE(GlobalData::s_isForceGuide());
}

TEST_F(GuideMasterTest, ComicModeTurnsBIntoDOnly) {
    Value groupD = GlobalData::s_mConfig_guide["groupD"];
    // groupD shares its object with the configuration, so this opens the comic group in the table
    // the controller reads. The fixture's table has it closed with "open": 0.
    groupD.set("open", 1);
    const struct {
        const char* asked;
        const char* runs;
    } cases[] = {{"B", "D"}, {"A", "A"}, {"C", "C"}, {"M3_1", "M3_1"}};
    for (const auto& c : cases) {
        master().startGuide(c.asked, 1);
        EXPECT_EQ(GlobalData::s_currentGuide, c.runs) << c.asked;
    }
    // The loop ended on "M3_1", so the comic is started once more to ask for the force flag while
    // "D" is running.
    master().startGuide("B", 1);
    EXPECT_FALSE(GlobalData::s_isForceGuide()) << "the comic intro is no forced tutorial";
}

TEST_F(GuideMasterTest, NextGuideStepAdvancesOnlyTheGroupItNames) {
    master().startGuide("M3_1", 1);
    ASSERT_EQ(master().currentGuide()->currentStep, 1);
    master().nextGuideStep("A");
    EXPECT_EQ(master().currentGuide()->currentStep, 1);
    master().nextGuideStep("M3_1");
    EXPECT_EQ(master().currentGuide()->currentStep, 2);

    // Through the slots the screens and the battle call.
    master().startGuide("A", 3);
    // A name other than the running group's is ignored, through the slot just as in the direct
    // call above.
    com::pelvan::game::ui::stage::ScreenRouterHooks::get().nextGuideStep("M3_1");
    EXPECT_EQ(master().currentGuide()->currentStep, 1);
    // An empty name stands for whichever group is running. This call and the next two advance one
    // step each, from 1 to 4, which stays within the five steps of guide 3, so the guide does not
    // complete on the way.
    com::pelvan::game::ui::stage::ScreenRouterHooks::get().nextGuideStep("");
    com::pelvan::game::global::RuleHooks::guideNext();
    com::pelvan::game::GameBattleHost::instance().nextGuideStep();
    EXPECT_EQ(master().currentGuide()->currentStep, 4);
    // Idle: nothing advances.
    master().skipGuide(true);
    master().nextGuideStep();
    EXPECT_EQ(master().currentGuide(), nullptr);
}

TEST_F(GuideMasterTest, ThreeStoryPagesShowOnePerCallAndTheFourthResumesTheBattle) {
    const Value story = Json::parse(R"([["A_1001", "one"], ["-A_2001", "two"], ["A_1001", "three"]])");
    master().initStory(story);
    // initStory draws the first page itself, so two advances are enough for three pages.
    master().nextGuideStep();
    master().nextGuideStep();
    EXPECT_EQ(ops(), (std::vector<std::string>{"story", "story", "story"}));
    EXPECT_EQ(calls[1].data[1].toString(), "two");
    calls.clear();
    master().nextGuideStep();
    EXPECT_EQ(ops(), (std::vector<std::string>{"clear"})) << "the fourth call resumes the UI";
    EXPECT_TRUE(master().storyList().isNull());
    EXPECT_EQ(stageRebuilds, 0);
    // The story plays outside a tutorial too.
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());
}

TEST_F(GuideMasterTest, TotalStepLeavesOutEndAndMissingRecordsShowNothing) {
    // Guide 3 holds six entries, "step1" to "step5" and "end". Counting the last one would give 6
    // and demand one advance too many before the guide completes.
    Guide withEnd("A", 3);
    EXPECT_EQ(withEnd.totalStep(), 5);
    Guide missing("A", 9);
    EXPECT_EQ(missing.totalStep(), 0);
    EXPECT_FALSE(missing.hasNextGuide());
    Guide last("A", 4);
    EXPECT_FALSE(last.hasNextGuide());
    EXPECT_TRUE(withEnd.hasNextGuide());
    // The number after the capital M may have more than one digit.
    EXPECT_TRUE(Guide("M12_1", 1).isModuleGuide());
    EXPECT_FALSE(Guide("m1", 1).isModuleGuide());

    // Step 2 missing: nothing at step 2, step 3 at the next advance.
    master().startGuide("Gap", 1);
    // The counter goes up by one whether or not a record exists: step 1 draws g.1, step 2 draws
    // nothing, step 3 draws g.3.
    master().nextGuideStep();
    master().nextGuideStep();
    EXPECT_EQ(ops(), (std::vector<std::string>{"step:g.1", "step:g.3"}));
    EXPECT_EQ(master().currentGuide()->currentStep, 3);

    // A missing guide record completes at its first step.
    calls.clear();
    master().startGuide("C", 7);
    EXPECT_TRUE(GlobalData::s_currentGuide.empty()) << "no steps, no next guide: the group ended";
}

TEST_F(GuideMasterTest, DoGuideReportsTheGuideOrTheEndForAAndBOnly) {
    // "A" guide 3 has a guide 4: code 3; guide 4 is the last: -1.
    master().startGuide("A", 3);
    for (int i = 0; i < 4; ++i) master().nextGuideStep();   // steps 2 to 5
    EXPECT_TRUE(doGuides().empty());
    // The report belongs to the advance past the last step. Showing step 5 has sent nothing yet.
    master().nextGuideStep();
    EXPECT_EQ(doGuides(), (std::vector<std::string>{"A 3"}));
    answer(0);   // the report is answered: the next one may go
    ASSERT_NE(master().currentGuide(), nullptr);
    EXPECT_EQ(master().currentGuide()->id, 4);
    EXPECT_EQ(master().currentGuide()->currentStep, 1);
    // Guide 4 has a single step, so one advance completes it. No guide 5 follows in the table, and
    // the code sent is -1 in place of the guide's number.
    master().nextGuideStep();
    EXPECT_EQ(doGuides(), (std::vector<std::string>{"A 3", "A -1"}));
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());

    // "C" and "D" report nothing.
    transport->calls.clear();
    master().startGuide("C", 1);
    master().nextGuideStep();
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());
    // Guide 2 of "D" has two steps: the start shows the first, the next advance the second, and
    // the one after that goes past the end.
    master().startGuide("D", 2);
    master().nextGuideStep();
    master().nextGuideStep();
    EXPECT_TRUE(doGuides().empty());
}

TEST_F(GuideMasterTest, ComicGuidesShowPagesAndHandTheEndToTheComicPlayer) {
    master().startGuide("D", 2);
    master().nextGuideStep();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back().op, "cartoon");
    EXPECT_EQ(calls.back().res, "cartoon1_2");
    // The end is taken from the guide's record, where "end": 1400 stands beside the steps, and not
    // from the step that is drawn.
    EXPECT_EQ(calls.back().end, 1400);
    // Step 2 was the last, so this advance goes past the end. The request to the comic player has
    // to be the last overlay call, with no clear after it.
    master().nextGuideStep();
    EXPECT_EQ(calls.back().op, "nextPage");
    EXPECT_EQ(calls.back().data.toNumber(), 2);

    // A page whose guide has no end never scrolls: its end is 0, not the unlimited default.
    GlobalData::s_mConfig_guide.set("groupD", platform::Json::parse(R"({"id2": {"step1": {"t": 1}}})"));
    master().startGuide("D", 2);
    ASSERT_EQ(calls.back().op, "cartoon");
    EXPECT_EQ(calls.back().end, 0);
}

TEST_F(GuideMasterTest, EndingAGroupDropsItsEntryFromTheRealRecord) {
    setRecords(R"({"records": {"guide": {"A": 2, "C": 0}}, "avatars": {"x|1": {}, "y|2": {}}})");
    master().startGuide("C", 1);
    master().nextGuideStep();
    EXPECT_FALSE(GlobalData::s_mUserData["records"]["guide"].has("C"));
    EXPECT_TRUE(GlobalData::s_mUserData["records"]["guide"].has("A"));
    // The two entries of "avatars" are still counted, so dropping the guide entry left the rest of
    // the record alone.
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);

    master().startGuide("A", 3);
    // An abandoned main group loses its entry just as a finished one does.
    master().skipGuide(true);
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());
    EXPECT_FALSE(GlobalData::s_mUserData["records"]["guide"].has("A"));
}

TEST_F(GuideMasterTest, OverGuideWithNoGuideNullsTheRealGuideObject) {
    setRecords(R"({"records": {"guide": {"A": 2}}})");
    // With no group running there is no single entry to drop, so the whole "guide" value becomes
    // null. The key itself stays, which the second check tells apart from a removed one.
    master().overGuide(false);
    EXPECT_TRUE(GlobalData::s_mUserData["records"]["guide"].isNull());
    EXPECT_TRUE(GlobalData::s_mUserData["records"].has("guide"));
}

// The intro skipped while its battle is shown: the root's screens go, the battle scene's root is
// only taken off. It lives on with the scene, whose clock runs on its frames; disposed, it heard
// no frame again, and every later battle stood still behind its closed doors.
TEST_F(GuideMasterTest, SkippingTheIntroOverItsBattleKeepsTheBattleScenesRootAlive) {
    using engine::display::Sprite;
    auto game = std::make_shared<com::pelvan::game::Game>();
    GlobalData::s_mGameClassObject = game;
    auto* scene = com::pelvan::game::ui::map::GameMapLayer::getOnlyExample();
    while (game->numChildren() < 2) game->addChild(std::make_shared<Sprite>());
    auto screen = std::make_shared<Sprite>();
    // The root has two children by now, so the battle scene and the screen lie above them. Ending
    // the group takes off what is above those two, hence the count of 2 below.
    game->addChild(scene->mapStage);
    game->addChild(screen);
    // Asked beforehand as well, so that the same check at the end means the listener survived and
    // was not put on in between.
    ASSERT_TRUE(scene->mapStage->hasEventListener(engine::events::Event::ENTER_FRAME));
    master().startGuide("B", 1);
    ASSERT_EQ(GlobalData::s_currentGuide, "B");
    master().overGuide(true);
    EXPECT_EQ(game->numChildren(), 2);
    EXPECT_EQ(scene->mapStage->parent(), nullptr);
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_TRUE(scene->mapStage->hasEventListener(engine::events::Event::ENTER_FRAME));
    // This static is not among those resetGuide names, so the test takes its own root away before
    // the next one runs.
    GlobalData::s_mGameClassObject = nullptr;
}

TEST_F(GuideMasterTest, TheAskDialogsAnswersStartAOrFinishItAndStartC) {
    setRecords(R"({"records": {"guide": {"A": 0}}})");
    // The ask dialog reaches the controller through these slots, so the test calls them as the
    // dialog's buttons would.
    auto& prompts = GlobalFunction::s_guidePromptHooks;
    prompts.startGuide("A", 2);
    EXPECT_EQ(master().currentGuide()->id, 2);
    // The given code goes out as it is and at once, although guide 2 is still at its first step.
    prompts.finishGuide("A", -1);
    EXPECT_EQ(doGuides(), (std::vector<std::string>{"A -1"}));
    prompts.startGuide("C", 1);
    EXPECT_EQ(GlobalData::s_currentGuide, "C");
}

// Three things have to meet: one of the two channels, group "A", and a code that is the number -1.
// The string "-1" and a missing code do not count.
TEST_F(GuideMasterTest, ReCompleteRaisesTheShareOnlyForTheEndOfAOnTheTwoChannels) {
    using com::pelvan::game::global::GlobalLocalStore;
    const struct {
        const char* channel;
        const char* params;
        bool share;
    } cases[] = {
        {"vqmios", R"({"gid": "A", "code": -1})", true},
        {"vqmad", R"({"gid": "A", "code": -1})", true},
        {"vqmios", R"({"gid": "B", "code": -1})", false},
        {"vqmios", R"({"gid": "A", "code": 3})", false},
        {"vqmios", R"({"gid": "A", "code": "-1"})", false},
        {"vqmios", R"({"gid": "A"})", false},
        {"local", R"({"gid": "A", "code": -1})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + c.params);
        GlobalLocalStore::s_pf_type_curr = c.channel;
        // Lowered before each case, since a true left by the one before would hide that the call
        // changed nothing.
        GlobalData::isShow_ShareBtn = false;
        Guide::reComplete(Value::newObject({{"params", Json::parse(c.params)}}));
        EXPECT_EQ(GlobalData::isShow_ShareBtn, c.share);
    }
    // The channel is static and would carry over into later tests; "local" raises nothing, as the
    // last case shows.
    GlobalLocalStore::s_pf_type_curr = "local";
}

TEST_F(GuideMasterTest, TheStepDataSlotGivesTheRunningStep) {
    using com::pelvan::game::module::avatar::Avatar;
    // With no guide running the slot gives a nullish value, so a caller can ask at any time
    // without checking for a tutorial first.
    EXPECT_TRUE(Avatar::guideStepData().isNullish());
    master().startGuide("A", 2);
    EXPECT_EQ(Avatar::guideStepData()["s"].toString(), "a2.1");
}

TEST_F(GuideMasterTest, HasGuideAReadsTheRealRecordAlsoDuringTheTutorial) {
    setRecords(R"({"records": {"guide": {"A": 2}}})");
    EXPECT_TRUE(master().hasGuideA());
    EXPECT_TRUE(master().hasGuide());
    master().startGuide("A", 3);
    EXPECT_TRUE(master().hasGuideA());
    // The answer depends on which guide of "A" is running: false at guide 3, true at guide 2.
    EXPECT_FALSE(master().isNeverFight());
    master().startGuide("A", 2);
    EXPECT_TRUE(master().isNeverFight());
    EXPECT_TRUE(master().hasNext());
}

TEST_F(GuideMasterTest, ATallStageMovesTheStepsByTheYTable) {
    // 1136 pixels: (1136 - 960) x 0.01 = 1.76 per unit of "y".
    const Value def = Json::parse(R"({"groupA": {"id1": {"step1": {"x": 100, "y": 400, "s": "t"}}}})");
    const Value y = Json::parse(R"({"groupA": {"id1": {"step1": {"y": 50}}}})");
    // coverObj adds the second table's value times the factor to the first: 400 + 50 x 1.76 = 488.
    // "x" has no entry in the second table and stays 100.
    GlobalData::s_mConfig_guide = com::pelvan::utils::Tools::coverObj(def, y, false, (1136 - 960) * 0.01);
    master().startGuide("A", 1);
    ASSERT_FALSE(calls.empty());
    EXPECT_DOUBLE_EQ(calls.back().data["y"].toNumber(), 488);
    EXPECT_DOUBLE_EQ(calls.back().data["x"].toNumber(), 100);
}

TEST_F(GuideMasterTest, TheRootsSlotsStartTheIntroAndTheMainTutorial) {
    auto& game = com::pelvan::game::GameHooks::get();
    game.startGuide("B", 1);   // the new player's first screen
    EXPECT_EQ(GlobalData::s_currentGuide, "B");
    EXPECT_EQ(ops().back(), "step:b1.1") << "behind the fade (at once without an engine)";
    // The intro is ended first, so that "A" below starts with no other group running.
    master().skipGuide(true);

    // The game stage is built: "A" starts from its record entry.
    setRecords(R"({"records": {"guide": {"A": 2}}})");
    game.stageBuilt();
    EXPECT_EQ(GlobalData::s_currentGuide, "A");
    EXPECT_EQ(master().currentGuide()->id, 3);
    master().skipGuide(true);
    // A test build starts "A" at guide 1 whatever the record says.
    GuideMaster::isTestGuide = true;
    // The skip above has dropped "A" from the record, so guide 1 starts here even without an entry
    // to read.
    game.stageBuilt();
    EXPECT_EQ(master().currentGuide()->id, 1);
    // Without an entry nothing starts.
    master().skipGuide(true);
    // Has to go off before the next call, or guide 1 would start in spite of the empty record.
    GuideMaster::isTestGuide = false;
    setRecords(R"({"records": {"guide": {}}})");
    game.stageBuilt();
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());
}

TEST_F(GuideMasterTest, TheHubsSlotsAskTheRulesAndTheController) {
    using com::pelvan::game::ui::screen::PveHubHooks;
    setRecords(R"({"lv": 3, "cid": "M_002_1", "records": {"guide": {}}})");
    GlobalData::s_mConfig_simple = Json::parse(R"({"start_lv": [1, 8, 12, 15, 20, 10, 14, 16, 18]})");
    // No guide is running yet, so the refusal of "M1_1" that follows comes from the player's
    // progress and not from another tutorial.
    EXPECT_EQ(PveHubHooks::dueGuide(), "1");
    EXPECT_EQ(PveHubHooks::check("M1_1"), -1) << "the battle M_001_3 is passed";
    // The check also starts the group, with 0 as in the controller's own checkGuide, and that is
    // why the due guide turns to "0" right after it.
    EXPECT_EQ(PveHubHooks::check("M3_1"), 0);
    EXPECT_EQ(PveHubHooks::dueGuide(), "0") << "a guide runs";
}
}  // namespace
