// Music and sound effects on recording sounds: loading on first use, the music track's restarts and
// loop, the switches, the voice cool-down, the fade, and requests that wait for the asset manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/MusicObj.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/assets/AssetManager.h"
#include "platform/media/RecordingSound.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::global::MainConfig;
using com::pelvan::sound::SoundManager;
using Lines = std::vector<std::string>;

struct SoundFixture : ::testing::Test {
    zavtest::ScratchDir dir{"zav-sound"};
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    std::unique_ptr<zavtest::RecordingEngine> gpu = std::make_unique<zavtest::RecordingEngine>();

    SoundFixture() {
        platform::media::Sound::setDecoderForTests(platform::media::RecordingSound::decoder(log));
        MainConfig::s_appAssetsDir = dir.path().string();
        MainConfig::s_appAssetsDirString.clear();
        GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
        for (const char* name : {"main", "battle", "click", "voice", "voice2"}) writeSound(name, 1000);
    }
    ~SoundFixture() override {
        SoundManager::resetForTests();
        GlobalData::s_assetManager.reset();
        MainConfig::s_appAssetsDir.clear();
        platform::media::Sound::setDecoderForTests(nullptr);
        platform::utils::timerQueue().clear();
    }

    void writeSound(const std::string& name, int lengthMs) {
        const auto path = dir.path() / "assets" / "audio" / (name + ".mp3");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << name << ":" << lengthMs;
    }
    SoundManager& sm() { return SoundManager::getOnlyExample(); }
    // Runs timers (1 ms steps) and frames until the asset manager is idle and nothing is waiting.
    void settle(int steps = 100) {
        for (int i = 0; i < steps; ++i) {
            gpu->host.manualClock().advance(1);
            platform::utils::runDueTimers();
            if (auto* juggler = engine::core::Engine::juggler()) juggler->advanceTime(0.001);
        }
    }
    // The channel the current track plays on.
    platform::media::RecordingSoundChannel& musicChannel() {
        return dynamic_cast<platform::media::RecordingSoundChannel&>(*SoundManager::m_music->channel);
    }
};

TEST_F(SoundFixture, MusicLoadsThenPlaysFrom45MsAndRestartsAndLoopsAt08) {
    sm().playMusic("main", 0.6);
    EXPECT_TRUE(log->empty());   // silence until the file is loaded
    settle();
    EXPECT_EQ(*log, (Lines{"play main 45 0 0.6"}));

    log->clear();
    sm().playMusic("main", 0.6);   // the current track restarts
    sm().playMusic("", 0.7);       // so does an empty name
    EXPECT_EQ(*log, (Lines{"stop main", "play main 45 0 0.6", "stop main", "play main 45 0 0.7"}));

    log->clear();
    musicChannel().finish();       // looped at 0.8 whatever the first volume
    EXPECT_EQ(*log, (Lines{"play main 45 0 0.8"}));
}

TEST_F(SoundFixture, AnEmptyNameWithoutATrackMakesASilentTrack) {
    sm().playMusic("", 0.8);
    settle();
    EXPECT_TRUE(log->empty());
    ASSERT_TRUE(SoundManager::m_music);
    EXPECT_FALSE(SoundManager::m_music->sound);
}

TEST_F(SoundFixture, MusicOffThenOnPlaysALoadedNewTrackAndStaysSilentForAnUnloadedOne) {
    sm().playMusic("main", 0.6);
    sm().playSound("battle", 0.1);   // loads battle (sound on)
    settle();
    log->clear();
    sm().setMusic(false);
    EXPECT_EQ(*log, (Lines{"stop main"}));
    log->clear();
    sm().playMusic("battle", 0.5);   // the old track stops, nothing plays
    EXPECT_TRUE(log->empty()) << log->front();
    sm().setMusic(true);
    EXPECT_EQ(*log, (Lines{"play battle 45 0 0.8"}));

    log->clear();
    sm().setMusic(false);
    sm().playMusic("never", 0.5);
    sm().setMusic(true);
    settle();
    EXPECT_EQ(*log, (Lines{"stop battle"}));
}

TEST_F(SoundFixture, EffectsPlayOnceAndNeedANameAndTheSwitch) {
    sm().playSound("", 1.0);
    sm().playSound("click", 0.4);
    settle();
    EXPECT_EQ(*log, (Lines{"play click 0 0 0.4"}));
    sm().setSound(false);
    sm().playSound("click", 0.4);
    EXPECT_EQ(log->size(), 1u);
}

// Button sounds and hero voices pass -1, the normal volume: it must not reach the mixer as a
// silent 0, neither when the sound is loaded already nor when it is played after its load.
TEST_F(SoundFixture, ANegativeVolumeIsTheNormalVolume) {
    sm().playSound("click");
    settle();
    sm().playSound("click", -1);
    EXPECT_EQ(*log, (Lines{"play click 0 0 1", "play click 0 0 1"}));
    log->clear();
    sm().playAvatar("voice", -1);
    settle();
    EXPECT_EQ(*log, (Lines{"play voice 0 0 1"})) << "a voice at the normal volume (1.5 clamped to 1)";
}

TEST_F(SoundFixture, VoicesKeepACoolDownOnTheMonotonicClock) {
    sm().playAvatar("voice", 0.5);   // loaded first, then played subject to the cool-down
    settle();
    EXPECT_EQ(*log, (Lines{"play voice 0 0 0.75"}));
    EXPECT_EQ(sm().avatarSoundCd, 850);
    sm().playAvatar("voice", 0.5);   // within 85 % of its length: dropped, not queued
    // The wall clock set back an hour changes nothing: the cool-down runs on the monotonic clock.
    platform::utils::setDateSourceForTests([] { return 0.0; });
    gpu->host.manualClock().advance(700);
    sm().playAvatar("voice", 0.5);
    EXPECT_EQ(log->size(), 1u);
    gpu->host.manualClock().advance(60);
    sm().playAvatar("voice", 0.9);
    platform::utils::setDateSourceForTests(nullptr);
    EXPECT_EQ(log->back(), "play voice 0 0 1");   // 1.35 clamped to the mixer's range
}

TEST_F(SoundFixture, FadeRunsOnTheSceneJugglerAndStopRemovesIt) {
    sm().playMusic("main", 1.0);
    settle();
    log->clear();
    sm().fadeMusic();
    SoundManager::sceneJuggler()->advanceTime(0.5);
    EXPECT_EQ(*log, (Lines{"volume main 0.5"}));
    // A fading track is not looped: nobody listens for its end any more.
    EXPECT_FALSE(musicChannel().hasEventListener(platform::media::SoundChannel::SOUND_COMPLETE));
    sm().stopMusic(false);
    EXPECT_EQ(log->back(), "stop main");
    log->clear();
    SoundManager::sceneJuggler()->advanceTime(0.5);
    EXPECT_TRUE(log->empty());
}

TEST_F(SoundFixture, NamesThatAreNoPlainWordsAreLoggedOnceAndStaySilent) {
    zavtest::TraceCapture trace;
    for (const char* name : {"../secret", "a b", "x/y", "dot.mp3", "caf\xc3\xa9"}) {
        sm().playSound(name, 1.0);
        sm().playSound(name, 1.0);
    }
    settle();
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(GlobalData::s_assetManager->numQueuedAssets(), 0);
    EXPECT_EQ(trace.lines.size(), 5u);
    EXPECT_TRUE(SoundManager::isValidName("E_9020-a"));
}

TEST_F(SoundFixture, ARequestWhileTheManagerIsBusyStartsOnTheFirstIdleFrame) {
    // A load of the game's own keeps the manager busy, as the start-up load does.
    writeSound("other", 10);
    GlobalData::s_assetManager->enqueue(platform::Value((dir.path() / "assets/audio/other.mp3").string()));
    GlobalData::s_assetManager->loadQueue();
    sm().playMusic("main", 0.8);
    ASSERT_TRUE(SoundManager::m_loadwait.has("main"));
    settle();   // nobody asks for another sound: the waiting track starts by itself
    EXPECT_EQ(*log, (Lines{"play main 45 0 0.8"}));
}

TEST_F(SoundFixture, ALoadWithoutAnEngineWaitsForTheNextRequest) {
    gpu.reset();   // no engine: loadQueue cannot start
    zavtest::TraceCapture trace;
    EXPECT_NO_THROW(sm().playSound("click", 0.3));
    EXPECT_EQ(trace.lines.size(), 1u);
    EXPECT_TRUE(SoundManager::m_loadwait.has("click"));
    gpu = std::make_unique<zavtest::RecordingEngine>();
    sm().playSound("voice", 0.2);
    settle();
    EXPECT_EQ(*log, (Lines{"play click 0 0 0.3", "play voice 0 0 0.2"}));
}

TEST_F(SoundFixture, SaveReportsAChangeOfTheSwitches) {
    EXPECT_TRUE(sm().save());    // 3 after the initial 0
    EXPECT_FALSE(sm().save());
    sm().autoSoundAndMusic();
    EXPECT_FALSE(SoundManager::isSoundPlay);
    EXPECT_FALSE(SoundManager::isMusicPlay);
    EXPECT_TRUE(sm().save());
}

}  // namespace
