// The start-up loader of the root screen: the libraries of initLoader in document order, one at a
// time, with the scale rule; a missing library is logged and skipped; the first screen is asked
// for once, after both the loading and the configuration reply.

#include "com/pelvan/game/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/assets/AssetManager.h"
#include "platform/media/RecordingSound.h"
#include "platform/text/TextField.h"
#include "platform/Xml.h"
#include "support/ScratchDir.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::global::GlobalStaticConst;
using platform::Value;
using testing_game::GameTest;

// Gives the loader a scratch folder of small libraries and a list that names them, then lets a
// test turn the timers by hand and see which library is being taken.
class GameLoaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Symbols are registered process-wide, so those of an earlier test are dropped before this
        // folder's libraries are read.
        art::SymbolRegistry::resetForTests();
        MainConfig::s_appAssetsDir = dir.path().string();
        // No file is written for "missing.xml", which the list below names on purpose.
        for (const char* name : {"font", "lib_a", "lib_b", "one_x", "two_x"}) {
            std::ofstream(dir / (std::string(name) + ".xml"))
                << "<library name=\"" << name << "\"><symbol name=\"Sym\" kind=\"font\" family=\"DejaVu Sans\"/></library>";
        }
        // Entries with id 0 are taken at either scale, those with id 1 or 2 only when the scale
        // factor is that number. The missing file stands between the two bitmaps, so the tests
        // also see that the entries after it are still taken.
        GlobalData::s_mConfigInitLoader = Value(std::make_shared<platform::XmlNode>(platform::XmlNode::parse(R"(
            <initLoader>
              <item type="font" id="0" src="font.xml" className="Sym"/>
              <item type="lib" id="0" src="lib_a.xml"/>
              <item type="bitmap" id="1" src="one_x.xml"/>
              <item type="lib" id="0" src="missing.xml"/>
              <item type="bitmap" id="2" src="two_x.xml"/>
              <item type="lib" id="0" src="lib_b.xml"/>
            </initLoader>)")));
    }
    void TearDown() override {
        art::SymbolRegistry::resetForTests();
        GlobalStaticConst::resetForTests();
        GameTest::TearDown();
    }

    // The libraries in the order the loader takes them, one per turn of the timers.
    std::vector<std::string> runLoader() {
        // The name is read before the timers run, because the turn that follows finishes that
        // library and moves on to the next. The limit of 20 turns ends the loop if loading never
        // completes, so a caller that depends on completion checks loadingDone() itself.
        std::vector<std::string> order;
        game->loadFun_step2();
        for (int turn = 0; turn < 20 && !game->loadingDone(); ++turn) {
            order.push_back(game->currentLibrary());
            platform::utils::runDueTimers();
        }
        return order;
    }

    // The smallest reply these tests need: a version and no tables.
    Value configReply() const {
        return Value::newObject({{"method", "sys.get_config"}, {"data", Value::newObject({{"cfg_version", "1"}})}});
    }

    // Lives as long as the fixture, so a test can overwrite a library after SetUp and before
    // runLoader() reads it.
    zavtest::ScratchDir dir{"zav-loader"};
};

TEST_F(GameLoaderTest, LoadsTheEntriesOfItsScaleInOrderOneAtATime) {
    zavtest::TraceCapture trace;
    GlobalStaticConst::s_scaleFactor = 1;
    // "two_x.xml" is left out because its id is 2 and the scale is 1. "missing.xml" is in the list
    // because the loader takes the entry before it finds that there is no file.
    EXPECT_EQ(runLoader(), (std::vector<std::string>{"font.xml", "lib_a.xml", "one_x.xml", "missing.xml", "lib_b.xml"}));
    EXPECT_TRUE(game->loadingDone());
    EXPECT_EQ(std::count_if(trace.lines.begin(), trace.lines.end(),
                            [](const std::string& l) { return l.find("missing.xml") != std::string::npos; }),
              1);
}

TEST_F(GameLoaderTest, TheOtherScaleTakesItsOwnBitmaps) {
    GlobalStaticConst::s_scaleFactor = 2;
    // "two_x.xml" keeps its own place in the document, after the missing entry, and does not move
    // into the place of "one_x.xml".
    EXPECT_EQ(runLoader(), (std::vector<std::string>{"font.xml", "lib_a.xml", "missing.xml", "two_x.xml", "lib_b.xml"}));
}

TEST_F(GameLoaderTest, AFontMissingFromItsLibraryIsLoggedAndLoadingGoesOn) {
    zavtest::TraceCapture trace;
    // Replaces the file from SetUp with a library that can be read but has no symbols, so the
    // failure lies in looking up "Sym" and not in opening the file.
    std::ofstream(dir / "font.xml") << "<library name=\"font\"/>";
    runLoader();
    EXPECT_TRUE(game->loadingDone());
    EXPECT_TRUE(std::any_of(trace.lines.begin(), trace.lines.end(),
                            [](const std::string& l) { return l.find("font Sym") != std::string::npos; }));
}

// A "font" entry registers the family of its library's font symbol for embedded text, under the
// family's own name; a family that is not installed, or a symbol of another kind, is logged and
// loading goes on.
TEST_F(GameLoaderTest, AFontEntryRegistersItsSymbolsFamilyByName) {
    // `logged` is a part of the expected trace line, or null where no particular line is expected.
    struct Case {
        const char* symbol;
        const char* family;
        bool registered;
        const char* logged;
    };
    // None of these families is the "DejaVu Sans" that SetUp writes, so the answer for a case
    // cannot come from those libraries.
    const Case cases[] = {
        {R"(<symbol name="Sym" kind="font" family="DejaVu Serif"/>)", "DejaVu Serif", true, nullptr},
        {R"(<symbol name="Sym" kind="font" family="Not Installed Face"/>)", "Not Installed Face", false,
         "font Sym: no installed font of the family Not Installed Face"},
        {R"(<symbol name="Sym" kind="bitmap" family="DejaVu Sans Mono" width="2" height="2" file="a.png"/>)",
         "DejaVu Sans Mono", false, "font Sym is not in font.xml"},
        {R"(<symbol name="Other" kind="font" family="DejaVu Sans Mono"/>)", "DejaVu Sans Mono", false,
         "font Sym is not in font.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        zavtest::TraceCapture trace;
        std::ofstream(dir / "font.xml") << "<library name=\"font\">" << c.symbol << "</library>";
        // Without this the "Sym" of the previous case could still be found under the same library
        // name. The new Game is needed as well, since the previous one has already finished
        // loading.
        art::SymbolRegistry::resetForTests();
        game = std::make_shared<Game>();
        runLoader();
        EXPECT_TRUE(game->loadingDone());
        EXPECT_EQ(platform::text::TextField::isEmbeddedFamily(c.family), c.registered);
        // With a null `logged` the && stops before the search, and the check below compares false
        // with false.
        const bool logged = c.logged && std::any_of(trace.lines.begin(), trace.lines.end(), [&](const std::string& l) {
                                return l.find(c.logged) != std::string::npos;
                            });
        EXPECT_EQ(logged, c.logged != nullptr);
    }
}

TEST_F(GameLoaderTest, FirstScreenOnceAfterLoadingAndConfigurationInEitherOrder) {
    for (const bool configFirst : {false, true}) {
        SCOPED_TRACE(configFirst ? "configuration first" : "loading first");
        // Drops what the start in SetUp and the previous round recorded, so the exact comparisons
        // below see this round alone.
        calls.clear();
        game = std::make_shared<Game>();
        if (configFirst) game->re_configSet(configReply());
        // Holds in both rounds: a configuration reply alone does not ask for the first screen.
        EXPECT_TRUE(calls.empty());
        runLoader();
        if (!configFirst) {
            EXPECT_TRUE(calls.empty());
            game->re_configSet(configReply());
        }
        EXPECT_EQ(calls, std::vector<std::string>{"initUILayout"});
        // A later configuration reply (a stale configuration fetched again) asks for nothing.
        game->re_configSet(configReply());
        EXPECT_EQ(calls, std::vector<std::string>{"initUILayout"});
    }
}

TEST_F(GameLoaderTest, LoadingScreenShowsTheProgressAndTheNextTip) {
    // The stored number picks the tip and is then moved on by one.
    com::pelvan::game::global::GlobalLocalStore::setLoadingInfo(7);
    game->startLoading();
    auto* screen = game->loadingScreen();
    ASSERT_NE(screen, nullptr);
    const auto& tips = com::pelvan::game::manager::ConfigManager::getInstance().loadingTips;
    ASSERT_FALSE(tips.empty());
    // The remainder keeps the index inside the list: with five tips, 7 would give index 2. The
    // stored number itself is not wrapped, so it becomes 8 whatever the length of the list.
    EXPECT_EQ(screen->tipText(), tips[7 % tips.size()]);
    EXPECT_EQ(com::pelvan::game::global::GlobalLocalStore::getLoadingInfo(), 8);
    EXPECT_EQ(screen->percentText(), "Loading 0%");
    // Two turns take some of the libraries but not all of them, so the percentage must lie
    // strictly between the ends.
    platform::utils::runDueTimers();
    platform::utils::runDueTimers();
    EXPECT_GT(screen->percent(), 0);
    EXPECT_LT(screen->percent(), 100);
    for (int i = 0; i < 10; ++i) platform::utils::runDueTimers();
    // The art is loaded; the configuration's share stays open until it is there.
    EXPECT_EQ(screen->percentText(), "Loading 90%");
}

}  // namespace

// Unlike the next test, this one creates no RecordingEngine. The textures folder exists and the
// fonts folder does not, so two different messages are expected, each once.
TEST_F(GameLoaderTest, ArtFoldersWithoutAReadyEngineAreLoggedAndTheStartGoesOn) {
    zavtest::TraceCapture trace;
    GlobalStaticConst::s_scaleFactor = 1;
    std::filesystem::create_directories(dir / "assets/textures/1x");
    std::ofstream(dir / "assets/textures/1x/atlas_data.json") << R"({"frames": 3})";
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(1, false);
    runLoader();
    EXPECT_TRUE(game->loadingDone());
    // The queue must end up empty although nothing was loaded from it.
    EXPECT_EQ(GlobalData::s_assetManager->numQueuedAssets(), 0);
    auto logged = [&](const std::string& text) {
        return std::count_if(trace.lines.begin(), trace.lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(logged("art folders not loaded"), 1);
    EXPECT_EQ(logged("art folder assets/fonts/1x not found"), 1);
    // The manager is a static field and would otherwise stay set after the test.
    GlobalData::s_assetManager.reset();
}

// The loading theme starts a run of the asset queue before the libraries load. When the libraries
// are done first, the art folders wait for that run to end (it is never broken off), then load in a
// run of their own whose progress is theirs.
TEST_F(GameLoaderTest, ALoadingThemeStillLoadingDelaysTheArtFoldersAndNeverStopsThem) {
    using com::pelvan::sound::SoundManager;
    zavtest::TraceCapture trace;
    // Provides the manual clock and the juggler that the loop below moves, so it has to live until
    // the end of the test.
    auto gpu = std::make_unique<zavtest::RecordingEngine>();
    auto soundLog = std::make_shared<std::vector<std::string>>();
    platform::media::Sound::setDecoderForTests(platform::media::RecordingSound::decoder(soundLog));
    GlobalStaticConst::s_scaleFactor = 1;
    // The flag and the theme's name must be set before startLoading(), which starts the theme's
    // run.
    MainConfig::s_isPlayMusicTheme = true;
    SoundManager::SOUND_LOADING = "loading_theme";
    auto write = [&](const std::string& relative, const std::string& content) {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << content;
    };
    write("assets/audio/loading_theme.mp3", "loading_theme:1000");
    write("assets/textures/1x/atlas_data.json", R"({"frames": 3})");
    write("assets/fonts/1x/font_sizes.json", "[12, 18]");
    // Also needed before startLoading(). `assets` refers to this object, so it may not be used
    // after the reset at the end.
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(1, false);
    auto& assets = *GlobalData::s_assetManager;

    game->startLoading();
    ASSERT_TRUE(assets.isLoading()) << "the theme's own run";
    // The libraries answer from timers due at once; the theme's run steps after 1 ms.
    for (int i = 0; i < 20; ++i) platform::utils::runDueTimers();
    EXPECT_TRUE(game->librariesDone());
    EXPECT_FALSE(game->loadingDone());
    EXPECT_TRUE(assets.isLoading());
    EXPECT_EQ(assets.numQueuedAssets(), 1) << "the theme alone: the folders do not join its run";
    // The art counts for 90 in all: the finished libraries give 45, and the folders, not yet
    // begun, hold the other 45.
    EXPECT_EQ(game->loadingScreen()->percent(), 45) << "half the art's share, no configuration yet";

    std::vector<int> percents;
    bool playedBeforeFolders = false;
    // Each pass moves the clock by 1 ms and the juggler by the same 0.001 s, so timers and
    // animations stay in step. The bound of 1000 passes ends the test if loading never completes.
    for (int ms = 0; ms < 1000 && !game->loadingDone(); ++ms) {
        gpu->host.manualClock().advance(1);
        platform::utils::runDueTimers();
        if (auto* juggler = engine::core::Engine::juggler()) juggler->advanceTime(0.001);
        percents.push_back(game->loadingScreen()->percent());
        // Looked at after every millisecond: true once the theme has played while the atlas data
        // is still absent, which proves the order of the two runs.
        if (!soundLog->empty() && assets.getObject("atlas_data").isNullish()) playedBeforeFolders = true;
    }
    EXPECT_TRUE(game->loadingDone());
    EXPECT_EQ(*soundLog, (std::vector<std::string>{"play loading_theme 45 0 0.8"}));
    EXPECT_TRUE(playedBeforeFolders);
    EXPECT_EQ(assets.getObject("atlas_data")["frames"].asInt(), 3);
    EXPECT_EQ(assets.getObject("font_sizes")[1].asInt(), 18);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // A jump straight from 45 to 90 would pass the sorted check above but fail here.
    EXPECT_GT(std::count_if(percents.begin(), percents.end(), [](int p) { return p > 45 && p < 90; }), 0)
        << "the folders report their own progress";
    EXPECT_EQ(percents.back(), 90) << "all of the art, no configuration yet";
    for (const auto& line : trace.lines) {
        EXPECT_EQ(line.find("already being processed"), std::string::npos) << line;
        EXPECT_EQ(line.find("art folders not loaded"), std::string::npos) << line;
    }

    // The Game goes first, then the sound and asset state it worked with. The decoder and the
    // music flag are static, so they are put back for the tests that follow.
    game.reset();
    SoundManager::resetForTests();
    GlobalData::s_assetManager.reset();
    platform::media::Sound::setDecoderForTests(nullptr);
    MainConfig::s_isPlayMusicTheme = false;
}
