// Count badges (picture and number by count) and the zone-boss prompt arrow, which points only
// while the bottom bar is on the stage, the zone boss is switched on and the level has unlocked it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::Game;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::RuleHooks;
using com::pelvan::game::ui::element::ZAV_TextField;
using platform::Json;
using platform::Value;

// Supplies the badge picture for both groups of tests here. Members are built in order and
// destroyed in reverse, so the recording engine exists before the texture is made and outlives the
// asset manager.
class BadgesTest : public ::testing::Test {
protected:
    BadgesTest() {
        GlobalData::s_assetManager = assets;
        // The fractional size makes the cut visible: the label below must be 31 by 24, where
        // rounding would give 32 by 25.
        assets->addTexture("UI_tag_6_0000", engine::textures::Texture::fromColor(31.6, 24.9, 0xFFCC0000));
    }
    ~BadgesTest() override {
        // The destructor body runs before the members are destroyed, so the statics are reset
        // while the engine and the assets still exist.
        GlobalFunction::resetForTests();
        GlobalData::resetForTests();
        RuleHooks::resetForTests();
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
};

TEST_F(BadgesTest, PictureAndNumberByCount) {
    struct Case {
        int count;
        bool showNum;
        bool tagShown;
        bool numberShown;
        const char* text;
    };
    // Zero and below hide picture and number, 1 to 9 show the digit, and from 10 on the text is
    // "N". With showNum off the picture stays and the number is hidden, but its text is still set,
    // here "3".
    for (const Case& c : {Case{0, true, false, false, "0"}, Case{-3, true, false, false, "-3"},
                          Case{1, true, true, true, "1"}, Case{9, true, true, true, "9"},
                          Case{10, true, true, true, "N"}, Case{250, true, true, true, "N"},
                          Case{3, false, true, false, "3"}}) {
        const auto badge = GlobalFunction::getTagPopTip(c.count, c.showNum);
        SCOPED_TRACE(c.count);
        EXPECT_FALSE(badge->touchable());
        ASSERT_EQ(badge->numChildren(), 2);
        const auto tag = std::dynamic_pointer_cast<engine::display::Image>(badge->getChildAt(0));
        const auto label = std::dynamic_pointer_cast<ZAV_TextField>(badge->getChildAt(1));
        // Both casts have to succeed before the checks below dereference the results.
        ASSERT_TRUE(tag && label);
        EXPECT_EQ(tag->visible(), c.tagShown);
        EXPECT_EQ(label->visible(), c.numberShown);
        EXPECT_EQ(label->text(), c.text);
        // The label covers the picture, cut to whole units, in white, size 15, centred.
        EXPECT_EQ(label->textfield()->width(), 31);
        EXPECT_EQ(label->textfield()->height(), 24);
        EXPECT_EQ(label->textfield()->color(), 0xFFFFFFu);
        EXPECT_EQ(label->textfield()->fontSize(), 15);
        EXPECT_EQ(label->textfield()->hAlign(), "center");
        EXPECT_EQ(badge->x(), 0);
        EXPECT_EQ(badge->y(), 0);
    }
}

class PromptTest : public BadgesTest {
public:
    // Starts each prompt test with the arrow allowed and turns both hooks into log entries, so a
    // test can compare the calls, their arguments and their order.
    PromptTest() {
        arm();
        RuleHooks::get().addArrowhead = [this](int x, int y, int yOffset) {
            calls.push_back("arrow " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(yOffset));
        };
        RuleHooks::get().clearAnimation = [this](bool checkGuide) {
            calls.push_back(std::string("clear ") + (checkGuide ? "true" : "false"));
        };
    }
    // Every condition holds: the bar on the stage, the zone boss on, level 10 of 10.
    void arm() {
        // Puts in a new bar and parses both records afresh, so calling it again undoes whatever
        // the previous case changed, including a dropped root or bar.
        GlobalData::s_mGameClassObject = game;
        game->mLayoutUIBottom = std::make_shared<com::pelvan::game::ui::stage::LayoutUIBottom>();
        // Setting the member is not enough: the bar must also be a child of the game, as the "off
        // the stage" case shows by removing it.
        game->addChild(game->mLayoutUIBottom);
        GlobalData::s_mConfig_simple = Json::parse(R"({"zone_boss": {"open_status": 1},
                                                       "start_lv": [0, 0, 0, 0, 0, 0, 0, 0, 0, 10]})");
        // Exactly the 10 in the last place of start_lv, so the unlock level itself counts as
        // unlocked and 9 is the highest level that fails.
        GlobalData::s_mUserData = Json::parse(R"({"lv": 10})");
    }

    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::vector<std::string> calls;
};

TEST_F(PromptTest, ArrowAndClearOnlyWhileTheZoneBossCanBeEntered) {
    // Without coordinates the arrow goes to 370, 900 with offset 100. "status_pvp" leaves no
    // entry, since only the boss status asks for the arrow here.
    GlobalFunction::openPrompt("status_boss");
    GlobalFunction::openPrompt("status_boss", 100, 200, 5);
    GlobalFunction::openPrompt("status_pvp");
    GlobalFunction::clearPromptAnimation();
    EXPECT_EQ(calls, (std::vector<std::string>{"arrow 370 900 100", "arrow 100 200 5", "clear false"}));

    struct Case {
        const char* why;
        std::function<void(PromptTest&)> change;
    };
    for (const Case& c : {
             Case{"bottom bar off the stage", [](PromptTest& t) { t.game->mLayoutUIBottom->removeFromParent(); }},
             Case{"no bottom bar", [](PromptTest& t) { t.game->mLayoutUIBottom.reset(); }},
             Case{"no root", [](PromptTest&) { GlobalData::s_mGameClassObject.reset(); }},
             Case{"switched off", [](PromptTest&) { GlobalData::s_mConfig_simple.set("zone_boss", Json::parse(R"({"open_status": "0"})")); }},
             Case{"no zone boss settings", [](PromptTest&) { GlobalData::s_mConfig_simple.remove("zone_boss"); }},
             Case{"level below the unlock", [](PromptTest&) { GlobalData::s_mUserData.set("lv", 9); }},
         }) {
        // Each case then breaks one condition out of a state where all of them hold, so a silent
        // log can be blamed on that condition alone.
        arm();
        calls.clear();
        c.change(*this);
        GlobalFunction::openPrompt("status_boss");
        // Clearing is held to the same conditions as drawing, so it too must leave the log empty.
        GlobalFunction::clearPromptAnimation();
        EXPECT_TRUE(calls.empty()) << c.why;
    }
}

}  // namespace
