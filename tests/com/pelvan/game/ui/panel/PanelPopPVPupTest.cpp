// The rank-up pop-up: the title comes from the record when it opens, the timeline ends on the
// large emblem with turning glows, and a pop-up closed early runs none of the steps still due.
#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/ui/panel/PanelPopPVPup.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "engine/display/Image.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::PanelPopPVPup;
using platform::Value;

// Art of known sizes and a fixed rank table let the tests compute scales and the title exactly.
// Both are set in the constructor, ahead of open(), because the pop-up takes its title from the
// record as it opens.
struct RankUpTest : paneltest::PanelFixture {
    std::shared_ptr<PanelPopPVPup> pop;
    RankUpTest() {
        addPicture("combatGlow10000", 256, 256);
        addPicture("combatGlow20000", 256, 256);
        addPicture("UI_pvp_clips_txt_0_0000", 200, 60);
        for (int i = 0; i < 4; ++i) addPicture("UI_pvp_icon_0_000" + std::to_string(i), 100, 100);
        GlobalData::s_mStageHeight = 960;
        // The current rank of 40 set below falls in the 11 to 60 range, the second entry: index 1,
        // title 2.
        GlobalData::s_config_pvp_title = Value::newArray({Value::newObject({{"min", 1}, {"max", 10}, {"title", 1}}),
                                                          Value::newObject({{"min", 11}, {"max", 60}, {"title", 2}}),
                                                          Value::newObject({{"min", 61}, {"max", 160}, {"title", 3}})});
        GlobalData::s_userData(Value::newObject({{"records", Value::newObject({{"current_rank", 40}})}}));
    }
    ~RankUpTest() override {
        if (pop) pop->removeFromParent(true);
    }
    void open() {
        pop = std::make_shared<PanelPopPVPup>();
        show(pop);
    }
    // Runs one frame more than the whole 16 ms steps in s, so the time asked for is passed and not
    // just reached: 1.0 gives 62 + 1 = 63 frames, 1.6 gives 100 + 1 = 101.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 1000 / 16) + 1; ++i) frame();
    }
};

TEST_F(RankUpTest, TheTimelineEndsOnTheLargeEmblemWithTurningGlows) {
    open();
    EXPECT_EQ(pop->titleIndex(), 1) << "rank 40 is title 2";
    EXPECT_DOUBLE_EQ(pop->newEmblem()->scaleX(), 3) << "it starts large and hidden";
    EXPECT_DOUBLE_EQ(pop->newEmblem()->alpha(), 0);
    seconds(1.0);
    EXPECT_FALSE(pop->spinning());
    seconds(1.6);   // 2.6 s: the last step (from 1.7 s, 0.8 s long) is over
    EXPECT_TRUE(pop->spinning());
    EXPECT_NEAR(pop->newEmblem()->scaleX(), 3.4, 1e-6);
    EXPECT_NEAR(pop->glow1()->scaleX(), 512 / (256 * 0.7), 1e-6) << "512 over the glow's width at 0.7";
    const double turned = pop->glow1()->rotation();
    frame();
    // The remainder drops whole turns, so the check holds even if the angle wraps between the two
    // readings. One frame turns the glow by 3 degrees.
    EXPECT_NEAR(std::remainder(pop->glow1()->rotation() - turned, 2 * M_PI), M_PI / 60, 1e-9);
}

TEST_F(RankUpTest, APopUpClosedEarlyRunsNoStepStillDue) {
    open();
    seconds(1.0);
    // Held separately so its scale can still be read once the pop-up has dropped its children.
    auto emblem = pop->newEmblem();
    pop->removeFromParent();
    EXPECT_EQ(pop->numChildren(), 0);
    const double left = emblem->scaleX();
    // With the second already run this makes 3 s, past the 2.5 s at which the timeline would have
    // ended and the glows begun to turn.
    seconds(2.0);
    EXPECT_FALSE(pop->spinning());
    EXPECT_DOUBLE_EQ(emblem->scaleX(), left) << "no tween moved it after the close";
}

}  // namespace
