// The sound start-up: the stored music and sound switches (or the default, stored on a first start)
// applied to the sound manager, then the main track, or the loading theme when the start-up
// document enables it. Sounds are recording fakes loaded through the asset queue.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/support/RecordingEngine.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"
#include "platform/media/RecordingSound.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::MainConfig;
using com::pelvan::sound::SoundManager;
using platform::Value;
using Lines = std::vector<std::string>;

// Runs the sound start-up once per table row and compares the switches, the track played and the
// settings left in the store. A row gives the stored JSON and the two flags that choose the track;
// the fixture supplies a scratch store, scratch audio files and a decoder that writes to a shared
// log. Because the tracks load through timers and frames, settle has to run before the log is
// read.
struct Case {
    const char* name;
    const char* stored;   // JSON of the stored settings; null: nothing stored
    // Passed to setGameSoundInit. True asks for the loading theme, which then also needs the theme
    // flag; false gives the main track whatever that flag says.
    bool loading;
    bool theme;           // MainConfig::s_isPlayMusicTheme
    bool music;           // the switches afterwards
    bool sound;
    const char* played;   // the line the track plays with; null: nothing plays
    // Compared as exact text, so a value that changed type on the way, such as "1" becoming 1,
    // would fail.
    const char* storedAfter;
};

class SoundStartUp : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(storeDir.path()));
        // Has to be in place before a sound loads, since the files written below hold plain text
        // and not real audio.
        platform::media::Sound::setDecoderForTests(platform::media::RecordingSound::decoder(log));
        MainConfig::s_appAssetsDir = dir.path().string();
        MainConfig::s_appAssetsDirString.clear();
        GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
        SoundManager::SOUND_MAIN = "main_theme";
        SoundManager::SOUND_LOADING = "loading_theme";
        for (const char* name : {"main_theme", "loading_theme"}) {
            const auto path = dir.path() / "assets" / "audio" / (std::string(name) + ".mp3");
            std::filesystem::create_directories(path.parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the loader opens it.
            std::ofstream(path) << name << ":1000";
        }
    }
    void TearDown() override {
        // These are static settings that outlive the fixture; left alone, they would carry one
        // row's switches and track into the next.
        SoundManager::resetForTests();
        GlobalData::resetForTests();
        MainConfig::s_appAssetsDir.clear();
        MainConfig::s_isPlayMusicTheme = false;
        platform::media::Sound::setDecoderForTests(nullptr);
        platform::store::EncryptedLocalStore::resetForTests();
        platform::utils::timerQueue().clear();
    }
    // Timers and frames until the loads are done.
    void settle() {
        // One hundred steps of 1 ms. Each moves the clock, runs the timers that are due and then
        // gives the juggler the same 0.001 s, so a load that needs both timers and frames can go
        // on.
        for (int i = 0; i < 100; ++i) {
            gpu.host.manualClock().advance(1);
            platform::utils::runDueTimers();
            // There may be no juggler, hence the null check.
            if (auto* juggler = engine::core::Engine::juggler()) juggler->advanceTime(0.001);
        }
    }

    testing_store::TestStoreDir storeDir;
    zavtest::ScratchDir dir{"zav-sound-startup"};
    zavtest::RecordingEngine gpu;
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

TEST_P(SoundStartUp, AppliesTheStoredSwitchesAndStartsItsTrack) {
    const Case& c = GetParam();
    // Skipped for a null row, which leaves the store empty as on a first start.
    if (c.stored) GlobalLocalStore::setCurrMusic(platform::Json::parse(c.stored));
    MainConfig::s_isPlayMusicTheme = c.theme;
    GlobalFunction::setGameSoundInit(c.loading);
    settle();
    EXPECT_EQ(SoundManager::isMusicPlay, c.music);
    EXPECT_EQ(SoundManager::isSoundPlay, c.sound);
    EXPECT_EQ(GlobalFunction::getSYS_music(), c.music);
    EXPECT_EQ(GlobalFunction::getSYS_sound(), c.sound);
    Lines plays;
    // Takes just the lines that begin with "play "; the log may hold other lines about the sounds,
    // and those are not compared.
    for (const auto& line : *log)
        if (line.rfind("play ", 0) == 0) plays.push_back(line);
    // Compares the whole list, so a second track started by mistake fails as well as a wrong one.
    EXPECT_EQ(plays, c.played ? Lines{c.played} : Lines{});
    EXPECT_EQ(platform::Json::stringify(GlobalLocalStore::getCurrMusic()), c.storedAfter);
}

// The rows cover the track choice: loading with the theme flag plays loading_theme, loading
// without it plays nothing, and no loading plays main_theme. A switch is on for 1 or "1"; 2 and a
// missing member count as off, so {"music":"1"} gives music on and sound off. Stored settings are
// never rewritten, and the default is stored only where nothing was.
const Case kCases[] = {
    {"FirstStartStoresTheDefault", nullptr, true, true, true, true, "play loading_theme 45 0 0.8",
     R"({"music":1,"sound":1})"},
    {"SoundOffMusicOn", R"({"music":1,"sound":0})", true, true, true, false, "play loading_theme 45 0 0.8",
     R"({"music":1,"sound":0})"},
    {"TextOneCountsAsOn", R"({"music":"1"})", false, true, true, false, "play main_theme 45 0 0.8", R"({"music":"1"})"},
    {"MusicOffPlaysNothing", R"({"music":0,"sound":1})", true, true, false, true, nullptr, R"({"music":0,"sound":1})"},
    {"TwoIsNotOn", R"({"music":2,"sound":2})", false, true, false, false, nullptr, R"({"music":2,"sound":2})"},
    {"NoThemeChangesTheSwitchesOnly", R"({"music":1,"sound":0})", true, false, true, false, nullptr,
     R"({"music":1,"sound":0})"},
    {"WithoutTheLoadingFlagTheMainTrack", nullptr, false, false, true, true, "play main_theme 45 0 0.8",
     R"({"music":1,"sound":1})"},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, SoundStartUp, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
