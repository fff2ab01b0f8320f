// Random encounters: when one runs (tries up to the limit, minutes strictly inside its lifetime, on
// the server clock) and on which combat, and its clips: the announcement half a second after the
// sprite is made (with its sound), then the idle loop; later sprites take the clips over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"
#include "platform/media/RecordingSound.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::net::SendAndSelect;
using platform::Json;
using platform::Value;

// The clock carries a quarter second, a fraction a double holds exactly, so start times worked out
// from it are not whole seconds.
constexpr double kNow = 1700000000.25;   // the server clock, seconds

// Static globals stand in for a logged-in player: the constructor sets configuration and clock,
// each test sets the user data, and the destructor clears them so nothing leaks into the next
// test.
class EncountersTest : public ::testing::Test {
protected:
    EncountersTest() {
        // The row index is the difficulty. The tests rely on the first number as the lifetime in
        // minutes and on the third as the limit on tries, so difficulty 0 has 30 minutes and a
        // limit of 5. The limit of row 1 is text on purpose.
        GlobalData::s_mConfig_simple = Json::parse(R"({"random_battle": [[30, 0, 5], [60, 0, "3"]]})");
        SendAndSelect::s_systemTimer_nowSecond = kNow;
    }
    ~EncountersTest() override {
        GlobalFunction::resetForTests();
        GlobalData::resetForTests();
        SendAndSelect::s_systemTimer_nowSecond = 0;
    }
    // A player whose encounter of difficulty 0 began `minutes` ago with `times` tries on M_3_2.
    static void encounter(double minutes, const Value& times, const char* diff = "0") {
        // The clock counts seconds but a date takes milliseconds, hence the factor 1000. Ten
        // minutes ago is (1700000000.25 - 600) * 1000 = 1699999400250.
        Value entry = Value::newObject(
            {{"start_time", Value::date((kNow - minutes * 60) * 1000)}, {"times", times}, {"cid", "M_3_2"}});
        // The difficulty is a text key here, while the functions under test take it as a number.
        // The whole user data is replaced, so an encounter set by an earlier call is gone.
        GlobalData::s_mUserData = Value::newObject({{"random_avatars", Value::newObject({{diff, entry}})}});
    }
};

TEST_F(EncountersTest, RunsWithinItsTriesAndLifetime) {
    struct Case {
        const char* why;
        double minutes;
        Value times;
        bool runs;
    };
    // Both bounds belong to difficulty 0. Tries are inclusive: 5 still runs and 6 does not. Time
    // is exclusive at both ends: 0 and 30 minutes fail, while 0.01 and 29.99 minutes, each 0.6
    // seconds inside, pass.
    const Case cases[] = {
        {"midway", 10, 0, true},
        {"tries at the limit", 10, 5, true},
        {"one try over", 10, 6, false},
        {"tries as text", 10, "5", true},
        {"at its start", 0, 0, false},
        {"just after its start", 0.01, 0, true},
        {"at its end", 30, 0, false},
        {"just before its end", 29.99, 0, true},
        {"started in the future", -1, 0, false},
    };
    for (const Case& c : cases) {
        encounter(c.minutes, c.times);
        EXPECT_EQ(GlobalFunction::hasRndAvatar(0), c.runs) << c.why;
        // A combat counts as random only if the encounter is running and its "cid" matches, so
        // M_3_2 follows the case and M_3_1 stays false throughout.
        EXPECT_EQ(GlobalFunction::isRndCombat(0, "M_3_2"), c.runs) << c.why;
        EXPECT_FALSE(GlobalFunction::isRndCombat(0, "M_3_1")) << c.why;
        EXPECT_FALSE(GlobalFunction::hasRndAvatar(1)) << c.why;   // no encounter of that difficulty
    }
}

TEST_F(EncountersTest, NoEncounter) {
    GlobalData::s_mUserData = Json::parse(R"({"lv": 3})");
    EXPECT_TRUE(GlobalFunction::getRndAvatarObj(0).isNull());
    EXPECT_FALSE(GlobalFunction::hasRndAvatar(0));
    EXPECT_FALSE(GlobalFunction::isRndCombat(0, "M_3_2"));

    // The record and the permission to run are separate: getRndAvatarObj still returns the entry,
    // but without a row there is no lifetime or limit to test it against.
    encounter(10, 0, "2");   // no "random_battle" row for difficulty 2
    EXPECT_EQ(GlobalFunction::getRndAvatarObj(2)["cid"].toString(), "M_3_2");
    EXPECT_FALSE(GlobalFunction::hasRndAvatar(2));
    EXPECT_FALSE(GlobalFunction::hasRndAvatar(-1));

    encounter(10, 0, "1");
    EXPECT_TRUE(GlobalFunction::hasRndAvatar(1));
    // The local value refers to the same object as the user data, so removing the key here changes
    // what hasRndAvatar reads next.
    Value entry = GlobalData::s_mUserData["random_avatars"]["1"];
    entry.remove("start_time");
    EXPECT_FALSE(GlobalFunction::hasRndAvatar(1));
    GlobalData::s_mUserData = Value::null();
    EXPECT_FALSE(GlobalFunction::hasRndAvatar(1));
}

class EncounterClipsTest : public EncountersTest {
protected:
    EncounterClipsTest() {
        GlobalData::s_assetManager = assets;
        // The engine belongs to gpu, so this second shared_ptr gets a deleter that does nothing;
        // the default one would free the engine twice.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        // Three textures make the announcement and two the idle loop. The first number is checked
        // later through numFrames.
        for (const char* name : {"rndAvatar10000", "rndAvatar10001", "rndAvatar10002", "rndAvatar20000", "rndAvatar20001"})
            assets->addTexture(name, engine::textures::Texture::fromColor(20, 10, 0xFF336699));
        // Each play is written to the shared log, so the tests count announcements by the size of
        // sounds.
        assets->addSound("rndAvatar", std::make_shared<platform::media::RecordingSound>("rndAvatar", 500, sounds));
    }
    ~EncounterClipsTest() override {
        // A destructor body runs before the members go, so gpu is still alive here. The base
        // destructor resets the globals afterwards.
        gpu.engine->instanceJuggler()->purge();
        com::pelvan::sound::SoundManager::resetForTests();
    }
    // Splits the time into equal steps, which lets a clip pass through its frames one by one
    // instead of in a single jump.
    void advance(double seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) gpu.engine->instanceJuggler()->advanceTime(seconds / steps);
    }

    // Members are initialised before the constructor body that uses them, and gpu, declared first,
    // is destroyed last.
    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<platform::media::RecordingSound::Log> sounds = std::make_shared<platform::media::RecordingSound::Log>();
};

TEST_F(EncounterClipsTest, AnnouncementThenIdleLoop) {
    const auto first = GlobalFunction::getRndSpr();
    EXPECT_FALSE(first->touchable());
    // The clip is already made and attached at this point, but hidden; only the delay makes it
    // visible and starts it.
    const auto announce = GlobalFunction::s_rndMC1;
    ASSERT_TRUE(announce);
    EXPECT_EQ(announce->numFrames(), 3);
    EXPECT_EQ(announce->scaleX(), 2);
    EXPECT_EQ(announce->scaleY(), 2);
    EXPECT_FALSE(announce->loop());
    ASSERT_EQ(first->numChildren(), 1);
    EXPECT_EQ(first->getChildAt(0), announce);
    EXPECT_FALSE(announce->visible());

    advance(0.49);
    EXPECT_FALSE(announce->visible());
    EXPECT_TRUE(sounds->empty());
    // Brings the total to 0.5 seconds, the moment at which the clip appears, plays its sound and
    // still stands on frame 0.
    advance(0.01);
    EXPECT_TRUE(announce->visible());
    EXPECT_TRUE(announce->isPlaying());
    EXPECT_EQ(announce->currentFrame(), 0);
    EXPECT_EQ(sounds->size(), 1u);
    EXPECT_FALSE(GlobalFunction::s_rndMCShow);

    // Four steps of 0.07 make 0.28 seconds, short of the 0.3 that three frames take. The next 0.03
    // brings it to 0.31 and the change to the idle clip happens.
    advance(0.28, 4);   // three frames at ten a second: not yet through
    EXPECT_FALSE(GlobalFunction::s_rndMCShow);
    advance(0.03);
    const auto idle = GlobalFunction::s_rndMC2;
    ASSERT_TRUE(idle);
    EXPECT_TRUE(GlobalFunction::s_rndMCShow);
    ASSERT_EQ(first->numChildren(), 1);
    EXPECT_EQ(first->getChildAt(0), idle);
    EXPECT_EQ(announce->parent(), nullptr);
    EXPECT_FALSE(announce->isPlaying());
    EXPECT_TRUE(idle->loop());
    EXPECT_TRUE(idle->isPlaying());
    advance(1, 10);
    EXPECT_TRUE(idle->isPlaying());

    // Shown once: the next sprite takes the idle clip over at once, with no second announcement.
    const auto second = GlobalFunction::getRndSpr();
    // A display object has one parent at a time, so giving the idle clip to the second sprite
    // empties the first.
    EXPECT_EQ(first->numChildren(), 0);
    ASSERT_EQ(second->numChildren(), 1);
    EXPECT_EQ(second->getChildAt(0), idle);
    EXPECT_EQ(GlobalFunction::s_rndMC1, announce);
    EXPECT_EQ(GlobalFunction::s_rndMC2, idle);
    advance(1, 10);
    EXPECT_EQ(sounds->size(), 1u);
    EXPECT_EQ(announce->parent(), nullptr);

    GlobalFunction::stopRndSpr();
    EXPECT_FALSE(idle->isPlaying());
}

// Here the second sprite comes before the delay is over, so it is the hidden announcement that
// moves. The rest of the sequence must then play out in the second sprite.
TEST_F(EncounterClipsTest, ALaterSpriteTakesTheAnnouncementOver) {
    const auto first = GlobalFunction::getRndSpr();
    const auto second = GlobalFunction::getRndSpr();
    EXPECT_EQ(first->numChildren(), 0);
    ASSERT_EQ(second->numChildren(), 1);
    EXPECT_EQ(second->getChildAt(0), GlobalFunction::s_rndMC1);
    advance(0.5);
    // Six steps add 0.31 seconds after the start, just past the three frames.
    advance(0.31, 6);
    ASSERT_EQ(second->numChildren(), 1);
    EXPECT_EQ(second->getChildAt(0), GlobalFunction::s_rndMC2);
    EXPECT_EQ(first->numChildren(), 0);
}

TEST_F(EncounterClipsTest, WithoutItsArtTheSpriteStaysEmpty) {
    // An empty asset manager replaces the fixture's, so neither textures nor the sound can be
    // found.
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    const auto holder = GlobalFunction::getRndSpr();
    EXPECT_EQ(holder->numChildren(), 0);
    advance(1);
    // Called by hand with no clip made: both this and the stop must cope with that.
    GlobalFunction::completeRndMc();
    GlobalFunction::stopRndSpr();
    EXPECT_TRUE(sounds->empty());
}

}  // namespace
