// The boss team slot: the grey of a fallen hero, lost by an attack and kept by a cleared clip; an
// attack that restarts the running one; the pulse of the attack's frame changes.
#include <gtest/gtest.h>

#include <memory>

#include "BossTestKit.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/element/ItemBossTeam.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::element::ItemBossTeam;
using com::pelvan::game::ui::panel::BossOverlay;
using platform::Value;

// Puts one slot holding a hero on a strip and replaces the shared boss overlay with one that
// records the delays it is asked for.
struct BossSlot : screentest::ScreenFixture {
    std::shared_ptr<bosstest::RecordingOverlay> overlay = std::make_shared<bosstest::RecordingOverlay>();
    std::shared_ptr<engine::display::Sprite> strip = std::make_shared<engine::display::Sprite>();
    std::shared_ptr<ItemBossTeam> slot = std::make_shared<ItemBossTeam>();

    // The configuration comes first, because the slot's data names a template. The overlay is in
    // place before the slot is given its data.
    BossSlot() {
        useScenarioConfiguration();
        BossOverlay::set(overlay);
        gpu.root().addChild(strip);
        slot->setData(Value::newObject({{"id", "h1"}, {"aid", "A_1001_3"}, {"lv", 5}}));
        strip->addChild(slot);
    }
    // The overlay is shared state that outlives the test, so it is taken out again for the next
    // one.
    ~BossSlot() override { BossOverlay::set(nullptr); }
};

TEST_F(BossSlot, AnAttackTakesTheGreyAwayAClearedClipKeepsIt) {
    slot->setClip_del();
    EXPECT_TRUE(slot->fallen());
    slot->clearClip_fight();
    EXPECT_TRUE(slot->fallen()) << "clearing the clip leaves the fallen hero grey";
    slot->setClip_fight(200, strip.get());
    EXPECT_FALSE(slot->fallen()) << "the attack restores the colours at once";
    EXPECT_NE(slot->mClip_juggler, nullptr);
}

TEST_F(BossSlot, ASecondAttackRestartsTheFirst) {
    slot->setClip_fight(200, strip.get());
    // Half a second lets the first attack get under way, so the zero timer, the frame of -1 and
    // the empty star list below can only come from a restart.
    slot->advance(0.5);
    slot->setClip_fight(200, strip.get());
    EXPECT_EQ(slot->mTimer_fight, 0);
    EXPECT_EQ(slot->mFrame_curr, -1);
    EXPECT_TRUE(slot->mClip_fight_star.empty());
}

TEST_F(BossSlot, TheReviveSoundsGoOnTheOverlaysClock) {
    slot->setClip_del();
    slot->setClip_reLife(2);
    // Fatal, because both delays are read by index.
    ASSERT_EQ(overlay->delays.size(), 2u);
    EXPECT_DOUBLE_EQ(overlay->delays[0], 0.1);
    EXPECT_DOUBLE_EQ(overlay->delays[1], 0.7);
    // Steps of a sixtieth of a second until the clip ends, with 600 steps (ten seconds) as the
    // limit, so an endless clip fails the next check instead of hanging the test.
    for (int i = 0; i < 600 && slot->mClip_juggler; ++i) slot->advance(1.0 / 60);
    EXPECT_EQ(slot->mClip_juggler, nullptr) << "the revive ends";
    EXPECT_FALSE(slot->fallen()) << "and the hero is back in colour";
}

TEST_F(BossSlot, ThePulseAlternatesWithTheFrameChanges) {
    // The pulse depends on the number alone, so it is tested without a running clip: odd 29 rests
    // at 1, even 28 swells the card to 1.1.
    const auto odd = ItemBossTeam::pulseFor(29);
    const auto even = ItemBossTeam::pulseFor(28);
    EXPECT_EQ(odd.card, 1.0) << "the 29th change, the last before the end, leaves the card at 1";
    EXPECT_EQ(even.card, 1.1);
    EXPECT_EQ(even.beam, 0.8);
    EXPECT_EQ(even.impact, 0.9);
}

}  // namespace
