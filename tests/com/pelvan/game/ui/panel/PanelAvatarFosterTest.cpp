// The fostering pop-up: the potential cap, the change labels, the four choices in their grid, the
// refusal of a choice the player cannot pay, the opening on a waiting result of another hero, the
// cap warning in its two forms and once per pop-up, the power arrow, and the three replies against
// the local gateway: a training stores the waiting result and the holdings but not the hero, a save
// replaces the hero, a cancel drops the result, a server error changes nothing; the VIP pop-up
// shows only when the VIP level changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PromptRecorder.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelAvatarFoster.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/OverlayEffectRecorder.h"
#include "lattice/display/Scale9Image.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"
#include "support/TouchReaches.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::PanelAvatarFoster;
using platform::Value;
namespace text = com::pelvan::game::global;

// Whether the alert says the text of `id` (line breaks and spaces aside).
bool says(const testing_buy::PromptRecorder::Shown& shown, int id) {
    // Whitespace goes from both sides, so a prompt that wraps its text elsewhere still matches.
    // The search is for a part, so one prompt can be checked for several ids. The lambda takes
    // unsigned char because std::isspace is undefined for negative values, which the bytes of
    // non-ASCII text can be. The text of an id used here must not be empty, as an empty string is
    // found in every prompt.
    auto squash = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }), t.end());
        return t;
    };
    return squash(shown.plain()).find(squash(com::pelvan::game::global::text(id))) != std::string::npos;
}

// Only the potential base and the highest cap vary between tests. Prices are keyed first by
// currency and then by the number of trainings as text: one training costs 2 books or 10 coins,
// ten cost 18 books or 90 coins.
Value cultureTable(const Value& cap, const Value& most) {
    return Value::newObject({{"culture_lv", 20},
                             {"avatar_culture", Value::newArray({3, 4})},
                             {"max_pith_base", cap},
                             {"max_pith", most},
                             {"price", Value::newObject({{"coin", Value::newObject({{"1", 10}, {"10", 90}})},
                                                         {"culture_book", Value::newObject({{"1", 2}, {"10", 18}})}})}});
}

// The cap is the base plus the record's pith_max, held at the highest: 60 + 20 gives 80, and 60 +
// 90 gives 150, which is cut to 120. A missing raise and a null record both count as a raise of 0.
TEST(FosterRules, TheCapIsTheBasePlusTheHerosOwnRaiseNeverAboveTheHighest) {
    struct Case {
        const char* what;
        Value record;
        int cap;
    };
    GlobalData::s_mConfig_simple = Value::newObject({{"culture", cultureTable(60, 120)}});
    const std::vector<Case> cases = {
        {"no raise", Value::newObject(), 60},
        {"a raise of 0", Value::newObject({{"pith_max", 0}}), 60},
        {"a raise", Value::newObject({{"pith_max", 20}}), 80},
        {"reaching the highest", Value::newObject({{"pith_max", 60}}), 120},
        {"past the highest", Value::newObject({{"pith_max", 90}}), 120},
        {"no record", Value::null(), 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PanelAvatarFoster::potentialCap(c.record), c.cap) << c.what;
    }
    // The configuration is static and outlives the test, so the small table is taken out again
    // before another test reads it.
    GlobalData::s_mConfig_simple = Value::null();
}

TEST(FosterRules, AChangeShowsTenTimesItsValueGreenUpRedDownAndNothingForZero) {
    struct Case {
        Value value;
        std::string text;
        bool colour;
        std::uint32_t rgb;
    };
    // Values are shown times ten: 0.5 becomes "+5" and -1 becomes "-10". A gain gets its plus sign
    // written out. An undefined change is treated like 0 and gives an empty text without a colour.
    const std::vector<Case> cases = {
        {Value(0.5), "+5", true, 0x00FF00}, {Value(-1), "-10", true, 0xFF0000}, {Value(0), "", false, 0},
        {Value::undefined(), "", false, 0}, {Value(1.5), "+15", true, 0x00FF00},
    };
    for (const auto& c : cases) {
        const auto label = PanelAvatarFoster::changeLabel(c.value);
        EXPECT_EQ(label.text, c.text) << c.text;
        EXPECT_EQ(label.colour, c.colour) << c.text;
        // The rgb value is checked only for a coloured label; for an empty one the test leaves it
        // open.
        if (c.colour) {
            EXPECT_EQ(label.rgb, c.rgb) << c.text;
        }
    }
}

// This order is a contract for the other tests: index 0 is one training for books, 1 is one for
// coins, 2 is ten for books and 3 is ten for coins. They pick radios and compare selections by
// these positions.
TEST(FosterRules, TheChoicesAreBooksAndCoinsForOneAndTen) {
    GlobalData::s_mConfig_simple = Value::newObject({{"culture", cultureTable(60, 120)}});
    const Value choices = PanelAvatarFoster::priceChoices();
    ASSERT_EQ(choices.length(), 4u);
    const char* types[] = {"culture_book", "coin", "culture_book", "coin"};
    const char* nums[] = {"1", "1", "10", "10"};
    const double prices[] = {2, 10, 18, 90};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(choices[i]["type"].toString(), types[i]) << i;
        // The count must stay the text key of the price table, even though it looks like a number.
        EXPECT_TRUE(choices[i]["num"].isString()) << "kept as text: " << i;
        EXPECT_EQ(choices[i]["num"].toString(), nums[i]) << i;
        EXPECT_EQ(choices[i]["price"].toNumber(), prices[i]) << i;
    }
    GlobalData::s_mConfig_simple = Value::null();
}

// The pop-up on the stage, with the scenario's pictures and tables and a player of two heroes.
struct FosterScreen : screentest::ScreenFixture {
    // Stands in for the pop-up layer. The fixture owns it, and open() puts it on the stage root.
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::vector<std::string> words;

    FosterScreen() {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        useScenarioConfiguration();
        // Panels that the host opens as pop-ups land in pops, so the newest one is the last child,
        // which is where open() looks for it.
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                pops->addChild(panel);
                return 1;
            };
        // Banner texts are collected in words instead of being drawn; the empty picture tells the
        // caller that nothing was put on the stage.
        com::pelvan::game::ui::stage::OverlayHooks::get().popWords = [this](const std::string& s, double, double, double) {
            words.push_back(s);
            return com::pelvan::game::ui::stage::OverlayHooks::Picture();
        };
        // The holdings are chosen around the prices: 15 coins pay for one training at 10 but not
        // for ten at 90, and 5 books fall short of the 18 for ten. The first hero has 2 trained
        // points in hp, the second has none, so a mix-up between the two shows.
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"coin", 15},
             {"vip_lv", 0},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
             {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 12}, {"hp", 2}})},
                                           {"A_2001_3|2", Value::newObject({{"lv", 12}})}})},
             {"attrs", Value::newObject({{"culture_book", 5}})}}));
    }
    ~FosterScreen() override {
        // The pop-ups are disposed while the overlay and card hooks are still installed; the hooks
        // are reset after that.
        pops->removeChildren(0, -1, true);
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
    }
    // The main avatar screen is shown first and given two frames, then pops is added to the root
    // and the fostering panel is requested. The result is null when no pop-up opened or when the
    // last child is another kind of panel, so callers assert on it before use.
    std::shared_ptr<PanelAvatarFoster> open(const char* id = "A_1001_3|1") {
        showScreen("center_main_avatar");
        settle(2);
        gpu.root().addChild(pops);
        screens->showPanel("center_avatar_foster", false, true, Value::newObject({{"id", id}, {"index", 0}}));
        settle(2);
        return pops->numChildren() ? std::dynamic_pointer_cast<PanelAvatarFoster>(pops->getChildAt(pops->numChildren() - 1))
                                   : nullptr;
    }
    // A Value holding an object is a handle to it, so setting a key through the local attrs
    // changes the player's own record. Call this before open() when the pop-up should start with
    // the result; null clears it.
    static void setPending(const Value& result) {
        Value attrs = GlobalData::s_userData()["attrs"];
        attrs.set("avatar_culture", result);
    }
    // Gives the index of the current choice in the price list, or -1 when nothing is selected.
    // Type and count are compared as text because a choice may come from a server result whose
    // count is the number 10, while the list holds "10".
    static int selected(const PanelAvatarFoster& p) {
        for (std::size_t i = 0; i < p.mPriceArr.length(); ++i)
            if (p.mCurr_selectPrice.isObject() && p.mCurr_selectPrice["type"].toString() == p.mPriceArr[i]["type"].toString() &&
                p.mCurr_selectPrice["num"].toString() == p.mPriceArr[i]["num"].toString())
                return static_cast<int>(i);
        return -1;
    }
    // A press as the button reports it (greyed buttons report too).
    static void press(const std::shared_ptr<engine::display::DisplayObject>& button, PanelAvatarFoster&, bool) {
        button->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
};

// The pop-up is asked for the first hero, but the waiting result belongs to the second and wins,
// as it must be saved or cancelled first.
TEST_F(FosterScreen, AWaitingResultOfAnotherHeroOpensOnThatHeroWithItsChoiceAnd10183) {
    setPending(Value::newObject({{"aid", "A_2001_3|2"},
                                 {"type", "culture_book"},
                                 {"num", 10},
                                 {"save_status", Value::newObject({{"ap", 0.5}, {"hp", -1}})}}));
    // The recorder has to exist before open(), since the prompt appears while the pop-up is
    // opening.
    testing_buy::PromptRecorder prompts;
    auto foster = open("A_1001_3|1");
    ASSERT_TRUE(foster);
    EXPECT_EQ(foster->mCurrentId, "A_2001_3|2");
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_TRUE(says(prompts.shown.front(), 10183));
    EXPECT_EQ(selected(*foster), 2) << "books for ten: the number 10 is the choice's \"10\"";
    // While a result waits, the training button gives way to save and cancel, so no second
    // training can be started over it.
    EXPECT_FALSE(foster->mBtn_foster->visible());
    EXPECT_TRUE(foster->mBtn_save->visible());
    EXPECT_TRUE(foster->mBtn_cancel->visible());
    // The stored 0.5 for ap reads "+5" and the -1 for hp reads "-10"; a stat missing from
    // save_status leaves its label empty.
    EXPECT_EQ(foster->mTxt_damage_up->text(), "+5");
    EXPECT_EQ(foster->mTxt_hp_up->text(), "-10");
    EXPECT_EQ(foster->mTxt_deph_up->text(), "");
}

TEST_F(FosterScreen, TheTutorialHookAsksForTheFosteringGroupOnlyForAHeroWithNothingWaiting) {
    struct Case {
        const char* what;
        const char* id;
        bool waiting;
        bool asked;     // "M15_1" asked for, the running tutorial ended first
        bool cleared;   // the overlay cleared instead
    };
    for (const Case& c : {Case{"a hero", "A_1001_3|1", false, true, false},
                          Case{"a waiting result", "A_1001_3|1", true, false, false},
                          Case{"no hero", "", false, false, true}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto& rules = com::pelvan::game::global::RuleHooks::get();
        // The hooks write to one shared log, so their order can be checked as well as whether they
        // ran.
        rules.checkGuide = [&log](const std::string& group, std::function<void()>) {
            log.push_back("guide " + group);
            return -1;
        };
        rules.clearAnimation = [&log](bool check) { log.push_back(check ? "cleared" : "cleared without check"); };
        com::pelvan::game::GameHooks::get().skipGuide = [&log](bool all) { log.push_back(all ? "skip all" : "skip"); };
        // The waiting result belongs to the same hero that is opened, so the pop-up does not
        // switch heroes and only the waiting state differs from the first case.
        setPending(c.waiting ? Value::newObject({{"aid", "A_1001_3|1"}, {"type", "coin"}, {"num", "1"},
                                                 {"save_status", Value::newObject({{"hp", 1}})}})
                             : Value::null());
        auto pop = open(c.id);
        ASSERT_TRUE(pop);
        const auto has = [&log](const std::string& entry) { return std::find(log.begin(), log.end(), entry) != log.end(); };
        EXPECT_EQ(has("guide M15_1"), c.asked);
        if (c.asked) {
            // The running tutorial must be ended before the new group is asked for, hence the
            // comparison of positions. The entry has to be the plain "skip"; a call with true
            // would have logged "skip all" and would not be found.
            const auto skip = std::find(log.begin(), log.end(), "skip");
            ASSERT_NE(skip, log.end());
            EXPECT_LT(skip - log.begin(), std::find(log.begin(), log.end(), "guide M15_1") - log.begin());
        }
        // Only a clearing with its check flag set counts, because the other form is logged under
        // different words.
        EXPECT_EQ(has("cleared"), c.cleared);
        pops->removeChildren(0, -1, true);
        // The installed hooks hold a reference to log, which lives for one round of the loop. They
        // must be reset before the round ends, after the pop-up that could call them is gone.
        com::pelvan::game::global::RuleHooks::resetForTests();
        com::pelvan::game::GameHooks::resetForTests();
    }
    setPending(Value::null());
}

// Y grows downward, so the smaller y of the first radio means the choices for one stand above
// those for ten. Books share the left x and coins the right one.
TEST_F(FosterScreen, TheRadioGridHasBooksLeftCoinsRightOneAboveTen) {
    auto foster = open();
    ASSERT_TRUE(foster);
    ASSERT_EQ(foster->mArr_price.size(), 4u);
    const auto& r = foster->mArr_price;
    EXPECT_LT(r[0]->x(), r[1]->x());
    EXPECT_EQ(r[0]->x(), r[2]->x());
    EXPECT_EQ(r[1]->x(), r[3]->x());
    EXPECT_LT(r[0]->y(), r[2]->y());
    EXPECT_EQ(r[0]->y(), r[1]->y());
    // Each radio's name is its index as text, matching its place in the price list.
    EXPECT_EQ(r[0]->name(), "0");
    EXPECT_EQ(r[3]->name(), "3");
    // A tap on a choice's words picks it as a tap on its picture does.
    for (const auto& radio : r) EXPECT_TRUE(zavtest::touchReaches(gpu.root(), *radio, 0.7, 0.5)) << radio->name();
}

TEST_F(FosterScreen, AChoiceThePlayerCannotPayKeepsThePreviousOne) {
    auto foster = open();
    ASSERT_TRUE(foster);
    testing_buy::PromptRecorder prompts;
    press(foster->mArr_price[1], *foster, true);   // ten coins of fifteen: affordable
    EXPECT_EQ(selected(*foster), 1);
    EXPECT_TRUE(foster->mBtn_foster->enabled());
    // The press is reported although the choice costs 18 books and the player has 5. The selection
    // must go back to the coins chosen before rather than to nothing, and a prompt explains the
    // refusal.
    press(foster->mArr_price[2], *foster, true);   // eighteen books of five
    EXPECT_EQ(selected(*foster), 1) << "the books for ten are refused";
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_TRUE(says(prompts.last(), 90575));
    press(foster->mArr_price[3], *foster, true);   // ninety coins of fifteen
    EXPECT_EQ(selected(*foster), 1);
}

// With a base of 2 and a highest cap of 4, the hero's 4 points reach the cap either way. Without a
// raise the cap is 2 and can still grow, so the extra line appears. A raise of 60 gives 62, cut to
// 4, which is the highest, so the line is left out.
TEST_F(FosterScreen, TheCapWarningHasTwoFormsAndShowsOncePerPopUp) {
    struct Case {
        const char* what;
        Value pithMax;
        bool extraLine;
    };
    for (const Case& c : {Case{"the cap below the highest", Value(), true}, Case{"the cap at the highest", Value(60), false}}) {
        Value table = GlobalData::s_mConfig_simple;
        table.set("culture", cultureTable(2, 4));
        // This is the player's own record, changed in place and kept for the next round. The case
        // without pith_max therefore has to run first, because the second one leaves the key set.
        Value record = GlobalData::s_userData()["avatars"]["A_1001_3|1"];
        record.set("hp", 4);
        if (!c.pithMax.isUndefined()) record.set("pith_max", c.pithMax);
        auto foster = open();
        ASSERT_TRUE(foster) << c.what;
        press(foster->mArr_price[0], *foster, true);
        // Recording starts after the choice is made, so the count of one covers only what the
        // training button shows.
        testing_buy::PromptRecorder prompts;
        press(foster->mBtn_foster, *foster, false);
        ASSERT_EQ(prompts.shown.size(), 1u) << c.what;
        EXPECT_TRUE(prompts.last().buttons()) << c.what;
        EXPECT_TRUE(says(prompts.last(), 90678)) << c.what;
        EXPECT_EQ(says(prompts.last(), 90677), c.extraLine) << c.what;
        // The prompt gets the hero id without the part from "|" on.
        EXPECT_EQ(prompts.last().group->aid.value_or(""), "A_1001_3") << c.what;
        press(foster->mBtn_foster, *foster, false);
        EXPECT_EQ(prompts.shown.size(), 1u) << c.what << ": the second press sends without a warning";
        // Leaving the panel and removing the pop-up makes the next round build a new one, whose
        // warning has not been used up.
        screens->showPanel("center_main_avatar");
        pops->removeChildren(0, -1, true);
    }
}

// With 2 trained points, a cap of 4 gives 2 / 4 = 0.5 and the figures 20/40, ten times the stored
// values. A cap of 1 limits both the ratio and the first figure, so it reads 10/10 and not 20/10.
// A cap of 0 must give a ratio of 0 instead of dividing by it.
TEST_F(FosterScreen, ThePotentialBarIsFullAboveTheCapAndEmptyForACapOfZero) {
    struct Case {
        const char* what;
        int cap;
        double ratio;
        std::string figures;
    };
    // The hero has 2 trained points.
    for (const Case& c : {Case{"above the cap", 1, 1, "10/10"}, Case{"below it", 4, 0.5, "20/40"},
                          Case{"a cap of 0", 0, 0, "0/0"}}) {
        Value table = GlobalData::s_mConfig_simple;
        table.set("culture", cultureTable(c.cap, 120));
        auto foster = open();
        ASSERT_TRUE(foster && foster->mBar && foster->mTxt_progress) << c.what;
        auto bar = std::dynamic_pointer_cast<com::pelvan::display::ProgressBar>(foster->mBar);
        ASSERT_TRUE(bar);
        EXPECT_DOUBLE_EQ(bar->ratio(), c.ratio) << c.what;
        EXPECT_EQ(foster->mTxt_progress->text(), c.figures) << c.what;
        screens->showPanel("center_main_avatar");
        pops->removeChildren(0, -1, true);
    }
}

// One picture serves both directions: a gain is a quarter turn one way with no filter, a loss a
// quarter turn the other way with the filter that tints it. Going from gain to loss on the same
// pop-up checks that the earlier state does not linger. Rotation is in radians.
TEST_F(FosterScreen, ThePowerArrowTurnsDownAndIsTintedForALoss) {
    auto foster = open();
    ASSERT_TRUE(foster);
    foster->checkUp(true);
    ASSERT_TRUE(foster->_upIcon);
    EXPECT_NEAR(foster->_upIcon->rotation(), -M_PI / 2, 1e-9);
    EXPECT_FALSE(foster->_upIcon->filter());
    foster->checkUp(false);
    EXPECT_NEAR(foster->_upIcon->rotation(), M_PI / 2, 1e-9);
    EXPECT_TRUE(foster->_upIcon->filter());
    foster->removeUpIcon();
    EXPECT_FALSE(foster->_upIcon);
}

TEST_F(FosterScreen, ASaveShinesWhereATrainingGlowsAndACancelShowsNoEffect) {
    overlaytest::OverlayEffectRecorder effects;
    auto foster = open();
    ASSERT_TRUE(foster);
    ASSERT_TRUE(foster->mImg9_baseBg);
    // The height changes after the pop-up has opened, so the expected position holds only if the
    // effect uses the stage height of the moment it plays.
    GlobalData::s_mStageHeight = 1137;
    // For a frame 800 high this would be (1137 - 800) * 0.5 + 140 = 308.5, cut to 308. Truncation
    // is needed because the effect is compared exactly.
    const double y = std::trunc((1137 - foster->mImg9_baseBg->height()) * 0.5 + 140);
    struct Case {
        const char* what;
        bool save;
        std::vector<overlaytest::PlayedEffect> played;
    };
    for (const Case& c : {Case{"save", true, {overlaytest::PlayedEffect{"strong_mc", 130, y, 1.2, -1, 1, 0}}},
                          Case{"cancel", false, {}}}) {
        SCOPED_TRACE(c.what);
        effects.played.clear();
        if (c.save)
            foster->re_avatar_culture_save(Value::newObject({{"data", Value::newObject({{"lv", 12}})}}));
        else
            foster->re_avatar_culture_cancel(Value::newObject());
        EXPECT_EQ(effects.played, c.played);
    }
    // The stage height is static as well, so it goes back to 960 for the tests that follow.
    GlobalData::s_mStageHeight = 960;
}

// checkPower takes the power from before the save and shows the present power minus that: now -
// (now - 7) gives +7, and now - (now + 3) gives -3. The third call passes an equal power and must
// add no words.
TEST_F(FosterScreen, TheSaveBannerShowsThePowerChangeWithItsSign) {
    auto foster = open();
    ASSERT_TRUE(foster);
    const double now = PanelAvatarFoster::powerOf("A_1001_3|1", GlobalData::s_userData()["avatars"]["A_1001_3|1"], true);
    foster->checkPower(now - 7);
    foster->checkPower(now + 3);
    foster->checkPower(now);
    ASSERT_EQ(words.size(), 2u) << "no banner for an equal power";
    EXPECT_EQ(words[0], text::text(10133) + "+7");
    EXPECT_EQ(words[1], text::text(10133) + "-3");
}

TEST_F(FosterScreen, ATrainingShowsItsChangesAndTheVipPopUpOnlyOnALevelChange) {
    std::vector<std::string> awards;
    // The hook holds a reference to the local awards list, so it is reset at the end of the test
    // before the list goes away.
    com::pelvan::game::global::AwardHooks::get().popAward = [&](const std::string& type, const std::string&,
                                                                 const Value& item, bool, const Value&) {
        awards.push_back(type + " " + item.toString());
    };
    auto foster = open();
    ASSERT_TRUE(foster);
    // The reply as the gateway answers it: the record part first, then the screen part.
    auto reply = [](double vip) {
        return Value::newObject(
            {{"params", Value::newObject({{"aid", "A_1001_3|1"}, {"type", "coin"}, {"num", "1"}})},
             {"data", Value::newObject({{"coin", 5},
                                        {"vip_lv", vip},
                                        {"avatar_culture", Value::newObject({{"aid", "A_1001_3|1"},
                                                                              {"save_status", Value::newObject({{"ap", 3}})}})}})}});
    };
    const Value same = reply(0);
    // The order matters: applyCulture writes the new VIP level into the player's record and
    // returns the level from before, which the screen part needs to tell whether it changed. Here
    // 0 stays 0, so no award pops up.
    foster->re_avatar_culture(same, PanelAvatarFoster::applyCulture(same));
    EXPECT_TRUE(awards.empty()) << "the VIP level stayed";
    EXPECT_EQ(foster->mTxt_damage_up->text(), "+30");
    EXPECT_FALSE(foster->mBtn_foster->visible()) << "the result waits";
    EXPECT_TRUE(foster->mBtn_save->visible());
    // The level goes from 0 to 1, and the single award carries the new level. Comparing the whole
    // list also proves that the first reply added none.
    const Value raised = reply(1);
    foster->re_avatar_culture(raised, PanelAvatarFoster::applyCulture(raised));
    EXPECT_EQ(awards, std::vector<std::string>{"_$vip$_ 1"});
    com::pelvan::game::global::AwardHooks::resetForTests();
}

// Each training glows over the hero: at x 130, 140 below the middle of the space the frame leaves
// on the stage (whole units).
TEST_F(FosterScreen, ATrainingGlowsOverTheHeroBelowTheFramesMiddle) {
    overlaytest::OverlayEffectRecorder effects;
    auto foster = open();
    ASSERT_TRUE(foster);
    ASSERT_TRUE(foster->mImg9_baseBg);
    const Value reply = Value::newObject(
        {{"params", Value::newObject({{"aid", "A_1001_3|1"}, {"type", "coin"}, {"num", "1"}})},
         {"data", Value::newObject({{"coin", 5},
                                    {"vip_lv", 0},
                                    {"avatar_culture", Value::newObject({{"aid", "A_1001_3|1"},
                                                                          {"save_status", Value::newObject({{"hp", 2}})}})}})}});
    // Two heights on the same open pop-up show that the position is worked out anew for each
    // reply. The played list is cleared each round so that exactly one effect per training can be
    // asserted.
    for (const double stageHeight : {960.0, 1137.0}) {
        SCOPED_TRACE(stageHeight);
        GlobalData::s_mStageHeight = stageHeight;
        effects.played.clear();
        foster->re_avatar_culture(reply, PanelAvatarFoster::applyCulture(reply));
        ASSERT_EQ(effects.played.size(), 1u);
        const double y = std::trunc((stageHeight - foster->mImg9_baseBg->height()) * 0.5 + 140);
        EXPECT_EQ(effects.played[0], (overlaytest::PlayedEffect{"E_4005", 130, y, 1.2, -1, 1, 0}));
    }
}

// Answers each request with the default scenario's reply for its method, when asked to.
class CannedTransport : public com::pelvan::net::RpcTransport {
public:
    // A request is only queued here, which lets a test close the pop-up before the reply arrives.
    // The second handler is ignored, since this transport answers with successes only.
    void callService(const Value& rpcData, Handler reFun, Handler) override { calls.push_back({rpcData, std::move(reFun)}); }
    void answerAll() {
        while (!calls.empty()) {
            // The call is copied and taken out of the list before it is answered. Its reply may
            // send another request, which grows the vector and would invalidate a reference into
            // it; such a request is answered by the same loop.
            auto call = calls.front();
            calls.erase(calls.begin());
            const std::string method = call.envelope["method"].toString();
            // The parameters are copied into a new object, so a handler that changes the reply
            // does not change the recorded request. The envelope must hold an object here.
            Value params = Value::newObject();
            for (const auto& [key, value] : call.envelope["params"].object()->members()) params.set(key, value);
            call.reply(Value::newObject({{"method", call.envelope["method"]},
                                         {"params", params},
                                         {"return_code", 0},
                                         {"data", platform::Json::parse(testing_net::defaultReply(method))["data"]}}));
        }
    }
    struct Call {
        Value envelope;
        Handler reply;
    };
    std::vector<Call> calls;
};

// The pop-up closes (or goes) while its training is on the way: the reply still writes the
// waiting result and the holdings, and touches nothing of the pop-up.
TEST_F(FosterScreen, AReplyAfterThePopUpClosedWritesTheRecordOnly) {
    auto transport = std::make_shared<CannedTransport>();
    com::pelvan::net::SendAndSelect::resetForTests();   // no request of an earlier case is pending
    com::pelvan::net::SendAndSelect::setTransport(transport);
    for (bool destroyed : {false, true}) {
        // The first round's reply has already written a result and 16 books, so both are put back;
        // otherwise the second round would start with a waiting result.
        Value attrs = GlobalData::s_userData()["attrs"];
        attrs.set("avatar_culture", Value::null());
        attrs.set("culture_book", 5);
        auto foster = open();
        ASSERT_TRUE(foster) << destroyed;
        press(foster->mArr_price[0], *foster, true);
        press(foster->mBtn_foster, *foster, false);
        // Other requests may be queued too, so only trainings are counted. Exactly one must be
        // under way before the pop-up goes.
        const auto trainings = std::count_if(transport->calls.begin(), transport->calls.end(), [](const auto& c) {
            return c.envelope["method"].toString() == "user.avatar_culture";
        });
        ASSERT_EQ(trainings, 1) << destroyed;
        // The first round disposes the pop-up while the test still holds it. The second removes it
        // without disposing and then drops the test's own pointer, so the reply can arrive after
        // the object itself is gone.
        pops->removeChildren(0, -1, !destroyed);
        if (destroyed) foster.reset();
        settle(1);
        transport->answerAll();
        // The id sent as aid is stored under eqid in the waiting result.
        EXPECT_EQ(GlobalData::s_userData()["attrs"]["avatar_culture"]["eqid"].toString(), "A_1001_3|1") << destroyed;
        // The 16 comes straight from the reply. It is more than the 5 books at the start, so
        // holdings are replaced by the server's totals and not reduced by a price.
        EXPECT_EQ(GlobalData::s_userData()["attrs"]["culture_book"].toNumber(), 16) << destroyed;
        com::pelvan::net::SendAndSelect::resetForTests();
        // The transport is set again after the reset so that the second round also goes to the
        // canned one.
        com::pelvan::net::SendAndSelect::setTransport(transport);
    }
    com::pelvan::net::SendAndSelect::resetForTests();
}

// Exercises the static apply functions on replies from the local gateway with no pop-up on a
// stage, so the checks concern the player's record alone.
class FosterGatewayTest : public testing_net::GatewayTest {
protected:

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.avatar_culture", "user.avatar_culture_save", "user.avatar_culture_cancel"});
        // The same object is kept in the member and in the player's record, so a test can tell an
        // untouched hero from an equal copy.
        hero = Value::newObject({{"lv", 12}, {"hp", 1}});
        GlobalData::s_userData(Value::newObject({{"coin", 100},
                                                 {"vip_lv", 0},
                                                 {"vip_exp", 0},
                                                 {"avatars", Value::newObject({{"A_1001_3|1", hero}})},
                                                 {"attrs", Value::newObject({{"culture_book", 20}})}}));
    }
    void TearDown() override {
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    template <class Send, class Apply>
    void call(Send send, Apply apply, const Value& params) {
        // Old events are cleared first, or a reply to an earlier call would end the wait at once.
        // A service or broadcast error ends it as well, which lets the error test use the same
        // helper; apply then need not have run.
        events.clear();
        send([apply](const Value& re) { apply(re); }, params);
        ASSERT_TRUE(zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        }));
    }
    void train() {
        call(SendServiceRPCFun::send_user_avatar_culture, [this](const Value& re) { oldVip = PanelAvatarFoster::applyCulture(re); },
             Value::newObject({{"aid", "A_1001_3|1"}, {"type", "culture_book"}, {"num", "1"}}));
    }
    const Value& user() { return GlobalData::s_userData(); }
    Value hero;
    // Starts at a value that differs from the player's level 0, so a later 0 proves that the
    // callback ran and returned the former level.
    double oldVip = -2;
};

TEST_F(FosterGatewayTest, ATrainingStoresTheResultAndTheHoldingsButNotTheHero) {
    train();
    const Value request = platform::Json::parse(gateway.get("/__log"))[0]["envelope"];
    EXPECT_EQ(request["params"]["aid"].toString(), "A_1001_3|1");
    EXPECT_EQ(user()["coin"].toNumber(), 90);
    EXPECT_EQ(user()["attrs"]["culture_book"].toNumber(), 16);
    EXPECT_EQ(user()["vip_exp"].toNumber(), 10);
    EXPECT_EQ(oldVip, 0);
    const Value& waiting = user()["attrs"]["avatar_culture"];
    EXPECT_EQ(waiting["eqid"].toString(), "A_1001_3|1");
    EXPECT_EQ(waiting["num"].toString(), "1");
    EXPECT_EQ(waiting["type"].toString(), "culture_book");
    EXPECT_EQ(waiting["save_status"]["ap"].toNumber(), 0.5);
    // Identity alone would miss a change made inside the object, so the next check makes sure that
    // no ap was written into it.
    EXPECT_TRUE(user()["avatars"]["A_1001_3|1"].identical(hero)) << "the stored hero record is the same object";
    EXPECT_EQ(user()["avatars"]["A_1001_3|1"]["ap"].isUndefined(), true);
}

TEST_F(FosterGatewayTest, SaveReplacesTheHeroAndCancelDropsTheResult) {
    train();
    // The request carries no parameters, so the hero to replace is handed to applyCultureSave
    // separately.
    call(SendServiceRPCFun::send_user_avatar_culture_save,
         [](const Value& re) { PanelAvatarFoster::applyCultureSave(re, "A_1001_3|1"); }, Value::null());
    EXPECT_TRUE(user()["attrs"]["avatar_culture"].isNull());
    EXPECT_EQ(user()["avatars"]["A_1001_3|1"]["ap"].toNumber(), 3.5) << "the saved record";
    // The save has used up the first result, so a second training provides one for the cancel to
    // drop. The hero keeps the 3.5 from the save reply.
    train();
    call(SendServiceRPCFun::send_user_avatar_culture_cancel, [](const Value& re) { PanelAvatarFoster::applyCultureCancel(re); },
         Value::null());
    EXPECT_TRUE(user()["attrs"]["avatar_culture"].isNull());
    EXPECT_EQ(user()["avatars"]["A_1001_3|1"]["ap"].toNumber(), 3.5) << "a cancel leaves the hero";
}

TEST_F(FosterGatewayTest, AServerErrorOrAResultWithoutChangesWritesNothing) {
    // The first reply reports an error code. The second looks like a success but has no
    // save_status, and then not even its coin value of 1 may be stored: the player keeps 100. As
    // neither reply writes anything, the second case starts from the same record.
    for (const char* reply : {R"({"return_code": 7, "data": 0})", R"({"data": {"coin": 1, "avatar_culture": {"aid": "x"}}})"}) {
        gateway.scenario("user.avatar_culture", reply);
        train();
        EXPECT_EQ(user()["coin"].toNumber(), 100) << reply;
        EXPECT_TRUE(user()["attrs"]["avatar_culture"].isNullish()) << reply;
    }
}

}  // namespace
