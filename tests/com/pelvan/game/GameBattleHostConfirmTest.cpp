// The battle's confirmation through the game's host: the common alert through the root's queue,
// with the default title, the text in the game's palette, the hero picture and two buttons, of
// which only the confirming one runs the action.

#include "com/pelvan/game/GameFixture.h"

#include <optional>

#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/utils/Tools.h"

namespace {

using com::pelvan::game::GameBattleHost;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using testing_game::GameTest;

// One captured call of the alert factory. The tests read the texts from it and press the buttons
// by calling the group's functions themselves; group stays empty when the caller passes none.
struct Alert {
    std::string title;
    std::string info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
};

class GameBattleHostConfirmTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        // Records the request instead of building an alert and returns an empty sprite, so the
        // caller still gets a display object. The lambda captures this, so TearDown has to clear
        // the factory while the fixture is alive.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        game = std::make_shared<Game>();
        game->initFirstData();
        game->start();
        // confirm reaches the alert through this published root, which the second test shows by
        // taking it away.
        GlobalData::s_mGameClassObject = game;
    }
    void TearDown() override {
        GlobalData::s_mGameClassObject.reset();
        GlobalFunction::s_alertFactory = nullptr;
        GameTest::TearDown();
    }
    std::vector<Alert> alerts;
};

TEST_F(GameBattleHostConfirmTest, TwoButtonsAndOnlyTheConfirmingOneRunsTheAction) {
    int confirmed = 0;
    GameBattleHost::instance().confirm("Sign up with this team?", "A_2009_5", [&] { ++confirmed; });
    // Must stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(alerts.size(), 1u);
    const Alert& alert = alerts.front();
    EXPECT_EQ(alert.title, "");   // the alert's default title
    // The expected text comes from the same formatter, so the check is that the alert contains its
    // result, not how the markup is spelled.
    const std::string formatted = com::pelvan::utils::Tools::formatLineX(
        "Sign up with this team?", com::pelvan::game::global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
    EXPECT_NE(alert.info.find(formatted), std::string::npos) << alert.info;
    EXPECT_NE(alert.info.find("ALIGN=\"center\""), std::string::npos) << alert.info;
    ASSERT_TRUE(alert.group);
    const auto& group = *alert.group;
    EXPECT_TRUE(group.ok);
    EXPECT_TRUE(group.no);
    EXPECT_FALSE(group.append);
    EXPECT_EQ(group.aid, "A_2009_5");
    EXPECT_FALSE(group.close);
    EXPECT_EQ(group.elementNum(), 3);   // ok, no and the picture: nothing else

    // The refusing button goes first, while the count is still 0. A counter rather than a flag
    // also shows that ok runs the action exactly once.
    group.no();
    EXPECT_EQ(confirmed, 0);
    group.ok();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(GameBattleHostConfirmTest, WithoutARootScreenNothingIsShown) {
    GlobalData::s_mGameClassObject.reset();
    bool confirmed = false;
    GameBattleHost::instance().confirm("Change the team?", "A_2009_5", [&] { confirmed = true; });
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(confirmed);
}

}  // namespace
