// The full hero detail pop-up: the four buttons' rules (greyed buttons still answer with their
// reason), what "panel_detailall_close" reports, the lock toggle and the row's refresh, the stat
// grid's places, a drop place without "_", DN bonuses only for a hero of the main team, and a
// content build that, done twice, leaves one content layer, one grid and one hero picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PromptRecorder.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelDetailAll.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "platform/utils/ManualClock.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/textures/SubTexture.h"
#include "platform/Boxed.h"

namespace {

using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::panel::PanelDetailAll;
using platform::Value;
using screentest::GlobalData;

// Compares with all white space taken out of both sides, so line breaks or spacing in the shown
// prompt do not matter. An empty text matches any prompt, so the expected text has to hold
// something. The lambda takes unsigned char because isspace is undefined for negative values,
// which the bytes of non-ASCII text can have.
bool says(const testing_buy::PromptRecorder::Shown& shown, const std::string& text) {
    auto squash = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }), t.end());
        return t;
    };
    return squash(shown.plain()).find(squash(text)) != std::string::npos;
}

// Fixture that replaces the pop-up host with a plain sprite. A test calls open, which leaves the
// hero's id in the global selection and asks the screen layout for the panel; the host's hook puts
// the panel into pops, where open finds it. Closing runs the other hook, which empties pops, while
// the close event adds its isGuide flag to closes.
struct DetailAll : screentest::ScreenFixture {
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::vector<bool> closes;
    // Kept as a member so that the destructor can remove the very listener the constructor added.
    engine::events::Listener onClose = engine::events::listen([this](engine::events::Event*, const Value& data) {
        closes.push_back(data["isGuide"].toBoolean());
    });

    DetailAll() {
        Avatar::installDisplay();
        useScenarioConfiguration();
        // A kind-3 hero that can rise a star, and a hero of level cap 1.
        Value tables = GlobalData::s_mConfig_avatar;
        // A clone, because a plain copy of the value would share the table entry and the edits
        // below would change A_1001_3 for the other heroes too.
        Value builder = com::pelvan::utils::Tools::clone(tables["A_1001_3"]);
        builder.set("id", "A_5001_3");
        // This refers to the clone's own list, so setAt changes the builder without putting the
        // list back.
        Value list = builder["tl"];
        list.setAt(8, Value::newArray({"A_5001_3"}));
        tables.set("A_5001_3", builder);
        // Cloned after the edit of the list, so the four-star entry carries the same change and
        // differs only in its id.
        Value next = com::pelvan::utils::Tools::clone(builder);
        next.set("id", "A_5001_4");
        tables.set("A_5001_4", next);
        Value single = com::pelvan::utils::Tools::clone(tables["A_1001_3"]);
        single.set("id", "A_1002_3");
        Value singleList = single["tl"];
        // Entry 4 is the level cap. With 1 the hero has no level left to gain, which is what greys
        // its enhance button.
        singleList.setAt(4, 1);
        tables.set("A_1002_3", single);
        // Cleared after the table edits and before any hero is opened, so nothing held from an
        // earlier state of the tables is used. Tests that add a hero of their own repeat this
        // step.
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                pops->addChild(panel);
                return 1;
            };
        // The pop-up's number is ignored: the whole layer is emptied, which is enough while a test
        // has one pop-up open at a time. The callback, if there is one, runs after the removal.
        com::pelvan::game::ui::screen::PanelPopHost::get().closePopForPanel = [this](int, auto done) {
            pops->removeChildren(0, -1, true);
            if (done) done();
        };
        // The first two heroes form the main team, the other two are owned but stand outside it.
        // Player level 30 is above the fostering level of 20, so a test that wants the button
        // greyed by level has to lower it.
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1", "A_3001_4|3"})})},
             {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 12}, {"hp", 3}})},
                                           {"A_3001_4|3", Value::newObject({{"lv", 12}})},
                                           {"A_5001_3|5", Value::newObject({{"lv", 40}})},
                                           {"A_1002_3|6", Value::newObject({{"lv", 1}})}})},
             {"attrs", Value::newObject()}}));
        GlobalData::s_mGameClassObject = std::make_shared<com::pelvan::game::Game>();
        GlobalData::s_mGameClassObject->mLayoutUICenter = screens;
        GlobalData::s_mEventDispatcher->addEventListener(PanelDetailAll::CLOSE_EVENT, onClose);
        showScreen("center_main_avatar");
        settle(2);
        // Added after the screen is shown, so the pop-ups lie above it in the root.
        gpu.root().addChild(pops);
    }
    // The listener goes first, so a close event sent while the pop-ups are taken down no longer
    // reaches closes. The pop-ups go before the game object they may still use, and the global
    // selections are set to null so the next test starts without them.
    ~DetailAll() override {
        GlobalData::s_mEventDispatcher->removeEventListener(PanelDetailAll::CLOSE_EVENT, onClose);
        pops->removeChildren(0, -1, true);
        GlobalData::s_mGameClassObject.reset();
        GlobalData::s_tempTeamSelect = Value::null();
        GlobalData::s_tempLockItem = Value::null();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
    }
    // Opens the pop-up for a hero of the player, given as the id with its number. The result is
    // the topmost child of pops, or null when nothing opened or the child is another type, which
    // is why callers assert it before use.
    std::shared_ptr<PanelDetailAll> open(const char* id, int index = 0) {
        GlobalData::s_tempTeamSelect = Value::newObject({{"id", id}, {"index", index}});
        screens->showPanel("panel_detailall", false, true);
        settle(2);
        return pops->numChildren() ? std::dynamic_pointer_cast<PanelDetailAll>(pops->getChildAt(pops->numChildren() - 1))
                                   : nullptr;
    }
    // Sends the trigger event straight to the button instead of a touch. The enabled flag is not
    // consulted on this way, so a greyed button's handler can be run as well.
    static void press(const std::shared_ptr<engine::display::DisplayObject>& b) {
        b->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    // The router keeps its last request, so this is not empty when a press opened nothing. Such a
    // test has to compare with the value from before the press.
    static std::string lastId() { return com::pelvan::game::ui::stage::ScreenRouter::lastRequest().id; }
};

TEST_F(DetailAll, TheButtonsOfAFighterAllAnswerWithTheirReasons) {
    auto detail = open("A_3001_4|3");
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->_foster->enabled());
    EXPECT_TRUE(detail->_rise->enabled());
    // Created after the pop-up is open, so it holds only the prompts of the presses that follow.
    testing_buy::PromptRecorder prompts;
    press(detail->_rise);
    press(detail->_up);
    press(detail->_foster);
    // Asserted and not just expected, because the next lines index the list. The prompts stand in
    // the order of the presses: enhance, star-up, foster.
    ASSERT_EQ(prompts.shown.size(), 3u);
    EXPECT_TRUE(says(prompts.shown[0], com::pelvan::game::global::text(90644)));
    EXPECT_TRUE(says(prompts.shown[1], com::pelvan::game::global::text(10071)));
    EXPECT_TRUE(says(prompts.shown[2], com::pelvan::game::global::text(90645)));
    EXPECT_TRUE(closes.empty()) << "the pop-up stays";
}

TEST_F(DetailAll, TheTypeTipIsTheCardsAlsoForAKindTheTableDoesNotKnow) {
    // A damage kind (5) that has no line of its own: the tip keeps an empty line for it.
    Value tables = GlobalData::s_mConfig_avatar;
    Value odd = com::pelvan::utils::Tools::clone(tables["A_1001_3"]);
    odd.set("id", "A_1003_3");
    Value list = odd["tl"];
    // Entry 2 of the list is the damage kind the tip is worded from.
    list.setAt(2, 5);
    tables.set("A_1003_3", odd);
    com::pelvan::game::command::avatar::AvatarManager::clear();
    Value avatars = GlobalData::s_userData()["avatars"];
    avatars.set("A_1003_3|7", Value::newObject({{"lv", 12}}));
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    gpu.engine->start();   // touches are processed
    auto detail = open("A_1003_3|7");
    ASSERT_TRUE(detail && detail->_quadType && detail->_avatar);
    testing_buy::PromptRecorder prompts;
    // The bounds are taken in the root's space, so the half scale of the layer is already in them
    // and the point lands on the type picture.
    const auto area = detail->_quadType->getBounds(&gpu.root());
    // Press and release at the same point make one tap. Each gets its own 16 ms frame, so the
    // engine handles them as two separate steps.
    for (int step : {0, 1}) {
        if (step == 0)
            gpu.host.injectMouseDown(area.x + 20, area.y + area.height / 2);
        else
            gpu.host.injectMouseUp(area.x + 20, area.y + area.height / 2);
        gpu.host.manualClock().advance(16);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(0.016);
    }
    // The same tip asked for directly from the card. Comparing the two prompts, not a fixed text,
    // ties the tap on the pop-up to the card's own wording.
    com::pelvan::game::ui::element::ZAV_DetailAvatar::popTypeInfo(*detail->_avatar);
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].info, prompts.shown[1].info);
    EXPECT_EQ(prompts.shown[0].title, prompts.shown[1].title);
}

TEST_F(DetailAll, AMissingSkillsNameIsTheTextOfItsId) {
    // The server's message table words the texts before the embedded table does.
    const Value kept = GlobalData::s_mConfig_msg;
    // The table is replaced by a new object and not edited, so kept still holds the old one
    // unchanged for the end of the test.
    GlobalData::s_mConfig_msg = Value::newObject({{"90021", "No skill yet"}});
    Value tables = GlobalData::s_mConfig_avatar;
    Value plain = com::pelvan::utils::Tools::clone(tables["A_1001_3"]);
    plain.set("id", "A_1004_3");
    plain.set("info", Value::null());   // no drop place: the skill texts stay
    Value list = plain["pl"];
    // Entries 10 and 11 name the two skills. With both empty the hero has neither skill0 nor
    // skill1, and each name falls back to text 90021.
    list.setAt(10, "");
    list.setAt(11, "");
    tables.set("A_1004_3", plain);
    com::pelvan::game::command::avatar::AvatarManager::clear();
    Value avatars = GlobalData::s_userData()["avatars"];
    avatars.set("A_1004_3|8", Value::newObject({{"lv", 12}}));
    auto detail = open("A_1004_3|8");
    ASSERT_TRUE(detail && detail->_avatar && detail->_uiMain);
    EXPECT_FALSE(detail->_avatar->skill0);
    EXPECT_FALSE(detail->_avatar->skill1);
    // The fields are found by their text, since the test has no names for them. Children that are
    // not text fields are skipped by the cast.
    int named = 0;
    for (int i = 0; i < detail->_uiMain->numChildren(); ++i) {
        auto field = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ZAV_TextField>(detail->_uiMain->getChildAt(i));
        if (field && field->text() == "No skill yet") ++named;
    }
    EXPECT_EQ(named, 2) << "both skill names";
    GlobalData::s_mConfig_msg = kept;
}

TEST_F(DetailAll, ABuilderEnhancesAndRisesButIsNotFostered) {
    struct Case {
        const char* button;
        std::string opened;
    };
    // Both buttons lead to another screen, each to its own: rise to center_better_start, up to
    // center_starup_start.
    for (const Case& c : {Case{"rise", "center_better_start"}, Case{"up", "center_starup_start"}}) {
        // Emptied for each round, so exactly one entry is expected: the false of this round's
        // hand-over.
        closes.clear();
        auto detail = open("A_5001_3|5");
        ASSERT_TRUE(detail) << c.button;
        EXPECT_TRUE(detail->_up->enabled()) << c.button;
        press(std::string(c.button) == "rise" ? detail->_rise : detail->_up);
        EXPECT_EQ(lastId(), c.opened) << c.button;
        EXPECT_EQ(closes, std::vector<bool>{false}) << c.button << ": handing over is no plain close";
        pops->removeChildren(0, -1, true);
    }
    // Left by the second round, in which the star-up button handed its hero to the next screen
    // through this global.
    EXPECT_EQ(GlobalData::s_tempAvatarStarUp["id"].toString(), "A_5001_3|5");
    auto detail = open("A_5001_3|5");
    ASSERT_TRUE(detail);
    testing_buy::PromptRecorder prompts;
    press(detail->_foster);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(says(prompts.last(), com::pelvan::game::global::text(90645)));
}

TEST_F(DetailAll, BelowTheFosteringLevelFosterIsGreyedAndNamesTheLevel) {
    Value user = GlobalData::s_userData();
    // One below the fostering level of 20, the nearest level that is still refused. The user value
    // refers to the global data, so the pop-up sees the change.
    user.set("lv", 19);
    auto detail = open("A_1001_3|1");
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->_foster->enabled());
    testing_buy::PromptRecorder prompts;
    press(detail->_foster);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(says(prompts.last(), com::pelvan::game::global::text(90129, 20)));
    user.set("lv", 30);
    pops->removeChildren(0, -1, true);
    closes.clear();
    // Opened anew after the level went back to 30, because the buttons of the first pop-up were
    // set up for level 19.
    detail = open("A_1001_3|1");
    press(detail->_foster);
    EXPECT_EQ(lastId(), "center_avatar_foster");
    EXPECT_EQ(closes, std::vector<bool>{false});
}

TEST_F(DetailAll, AGreyedEnhanceStillAnswers) {
    auto detail = open("A_1002_3|6");
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->_rise->enabled()) << "a level cap of 1";
    testing_buy::PromptRecorder prompts;
    press(detail->_rise);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(says(prompts.last(), com::pelvan::game::global::text(90644)));
}

TEST_F(DetailAll, TheCloseButtonAndAMemberChangeReportATutorialCheck) {
    auto detail = open("A_1001_3|1");
    ASSERT_TRUE(detail);
    // Called without an event, so this handler must not read its argument.
    detail->onTRIGGERED_closePanel(nullptr);
    open("A_1001_3|1");
    // The second way to close: a pop-up that is still open answers the team change by itself. Both
    // ways report true, unlike the false of a hand-over to another screen.
    GlobalData::s_mEventDispatcher->dispatchEventWith("change_team_member", false, GlobalData::s_tempTeamSelect);
    EXPECT_EQ(closes, (std::vector<bool>{true, true}));
    EXPECT_EQ(pops->numChildren(), 0);
}

TEST_F(DetailAll, TwoLockTogglesRestoreTheIconAndTheRowsRefreshRunsOnce) {
    auto detail = open("A_1001_3|1");
    ASSERT_TRUE(detail && detail->_lockImg);
    // A lock picture by the part of the atlas it shows.
    auto picture = [&] {
        auto sub = std::dynamic_pointer_cast<engine::textures::SubTexture>(detail->_lockImg->texture());
        const auto r = sub ? sub->clipping() : platform::geom::Rectangle();
        return std::to_string(r.x) + "," + std::to_string(r.y);
    };
    const std::string first = picture();
    int refreshed = 0;
    Value row = Value::newObject({{"id", "A_1001_3|1"}});
    // The refresh function travels inside the row as a boxed std::function, under the key the
    // pop-up looks for.
    row.set("fun", Value(std::make_shared<platform::Boxed<std::function<void()>>>([&] { ++refreshed; })));
    GlobalData::s_tempLockItem = row;
    press(detail->_lockImg);
    EXPECT_TRUE(detail->_lock);
    EXPECT_NE(picture(), first);
    // The first toggle uses up the handed-over row. The second finds none, so the counter below
    // stays at 1 although the lock changed twice.
    EXPECT_TRUE(GlobalData::s_tempLockItem.isNull());
    press(detail->_lockImg);
    EXPECT_FALSE(detail->_lock);
    EXPECT_EQ(picture(), first);
    EXPECT_EQ(refreshed, 1);
    // Checks the stored lock as well as the pop-up's own flag: after an even number of toggles the
    // hero is unlocked in both.
    EXPECT_FALSE(com::pelvan::game::global::GlobalFunction::checkLock("A_1001_3|1"));
}

TEST_F(DetailAll, TheStatGridStandsInThreeColumns) {
    EXPECT_EQ(PanelDetailAll::statPlace(0).x, -5);
    EXPECT_EQ(PanelDetailAll::statPlace(0).y, 0);
    // The grid fills column by column, four places each. Place 5 is column 1, row 1, so y is 25;
    // place 11 is column 2, row 3, so y is 75. The columns start at -5, 207 and 389, steps of 212
    // and 182, so x cannot be worked out from one fixed width.
    EXPECT_EQ(PanelDetailAll::statPlace(5).x, 207);
    EXPECT_EQ(PanelDetailAll::statPlace(5).y, 25);
    EXPECT_EQ(PanelDetailAll::statPlace(11).x, 389);
    EXPECT_EQ(PanelDetailAll::statPlace(11).y, 75);
    auto detail = open("A_1001_3|1");
    ASSERT_TRUE(detail && detail->mBox_P);
    ASSERT_EQ(detail->mBox_P->numChildren(), 12);
    EXPECT_EQ(detail->mBox_P->getChildAt(5)->x(), 207);
    EXPECT_EQ(detail->mBox_P->getChildAt(11)->y(), 75);
}

TEST_F(DetailAll, ADropPlaceWithoutUnderscoreOpensNothing) {
    // The id is split at the underscore. Without one the first part is empty and the whole text
    // stays in the second, which is how a caller can tell that there is no place to open.
    const auto ids = PanelDetailAll::originIds("C_12");
    EXPECT_EQ(ids.first, "C");
    const auto bare = PanelDetailAll::originIds("C12");
    EXPECT_EQ(bare.first, "");
    EXPECT_EQ(bare.second, "C12");
    auto detail = open("A_1001_3|1");
    ASSERT_TRUE(detail);
    GlobalData::s_maze_BattleId = "";
    // The touch handler takes the drop place from these globals and not from its event, hence the
    // null argument below.
    GlobalData::s_maze_CombatId = "C12";
    const std::string before = lastId();
    detail->maze_Touch(nullptr);
    EXPECT_EQ(lastId(), before);
    GlobalData::s_maze_CombatId.clear();
}

TEST_F(DetailAll, DnBonusesCountOnlyForAHeroOfTheMainTeam) {
    auto detail = open("A_5001_3|5");
    ASSERT_TRUE(detail && detail->_avatar);
    // Bonuses are put on the card by hand, so there is something to drop. The rebuild then has to
    // clear them for hero 5, who is owned but not in the team list.
    detail->_avatar->mDNdata = Value::newObject({{"hp", 5}});
    detail->updateContent();
    EXPECT_TRUE(detail->_avatar->mDNdata.isNullish()) << "not in the main team";
}

TEST_F(DetailAll, TwoBuildsLeaveOneContentLayerOneGridAndOnePicture) {
    auto detail = open("A_1001_3|1");
    ASSERT_TRUE(detail);
    // Counted after the build done on opening. The two further builds must end at the same
    // numbers; a layer or picture left behind would raise them.
    const int children = detail->numChildren();
    const int window = detail->_bg1Spr->numChildren();
    EXPECT_EQ(window, 2) << "the background and the hero";
    // The foster event brings a fresh Avatar for the same hero, and the direct call below asks for
    // the content once more.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_foster", false,
                                                      Value::newObject({{"data", Value(std::make_shared<Avatar>("A_1001_3|1"))}}));
    detail->updateContent();
    EXPECT_EQ(detail->numChildren(), children);
    EXPECT_EQ(detail->_bg1Spr->numChildren(), window);
    ASSERT_TRUE(detail->mBox_P);
    EXPECT_EQ(detail->mBox_P->numChildren(), 12);
    EXPECT_EQ(detail->mBox_P->parent(), detail->_uiMain.get());
}

}  // namespace
