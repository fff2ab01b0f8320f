// The start-up loader of the root screen: the libraries of initLoader in document order, one at a
// time, with the scale rule; a missing library is logged and skipped; the first screen is asked
// for once, after both the loading and the configuration reply.

#include "com/pelvan/game/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/AssetManager.h"
#include "platform/Xml.h"
#include "support/ScratchDir.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::global::GlobalStaticConst;
using platform::Value;
using testing_game::GameTest;

class GameLoaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MainConfig::s_appAssetsDir = dir.path().string();
        for (const char* name : {"font", "lib_a", "lib_b", "one_x", "two_x"}) {
            std::ofstream(dir / (std::string(name) + ".xml"))
                << "<library name=\"" << name << "\"><symbol name=\"Sym\" kind=\"font\" family=\"DejaVu Sans\"/></library>";
        }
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
        GlobalStaticConst::resetForTests();
        GameTest::TearDown();
    }

    // The libraries in the order the loader takes them, one per turn of the timers.
    std::vector<std::string> runLoader() {
        std::vector<std::string> order;
        game->loadFun_step2();
        for (int turn = 0; turn < 20 && !game->loadingDone(); ++turn) {
            order.push_back(game->currentLibrary());
            platform::utils::runDueTimers();
        }
        return order;
    }

    Value configReply() const {
        return Value::newObject({{"method", "sys.get_config"}, {"data", Value::newObject({{"cfg_version", "1"}})}});
    }

    zavtest::ScratchDir dir{"zav-loader"};
};

TEST_F(GameLoaderTest, LoadsTheEntriesOfItsScaleInOrderOneAtATime) {
    zavtest::TraceCapture trace;
    GlobalStaticConst::s_scaleFactor = 1;
    EXPECT_EQ(runLoader(), (std::vector<std::string>{"font.xml", "lib_a.xml", "one_x.xml", "missing.xml", "lib_b.xml"}));
    EXPECT_TRUE(game->loadingDone());
    EXPECT_EQ(std::count_if(trace.lines.begin(), trace.lines.end(),
                            [](const std::string& l) { return l.find("missing.xml") != std::string::npos; }),
              1);
}

TEST_F(GameLoaderTest, TheOtherScaleTakesItsOwnBitmaps) {
    GlobalStaticConst::s_scaleFactor = 2;
    EXPECT_EQ(runLoader(), (std::vector<std::string>{"font.xml", "lib_a.xml", "missing.xml", "two_x.xml", "lib_b.xml"}));
}

TEST_F(GameLoaderTest, AFontMissingFromItsLibraryIsLoggedAndLoadingGoesOn) {
    zavtest::TraceCapture trace;
    std::ofstream(dir / "font.xml") << "<library name=\"font\"/>";
    runLoader();
    EXPECT_TRUE(game->loadingDone());
    EXPECT_TRUE(std::any_of(trace.lines.begin(), trace.lines.end(),
                            [](const std::string& l) { return l.find("font Sym") != std::string::npos; }));
}

TEST_F(GameLoaderTest, FirstScreenOnceAfterLoadingAndConfigurationInEitherOrder) {
    for (const bool configFirst : {false, true}) {
        SCOPED_TRACE(configFirst ? "configuration first" : "loading first");
        calls.clear();
        game = std::make_shared<Game>();
        if (configFirst) game->re_configSet(configReply());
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
    com::pelvan::game::global::GlobalLocalStore::setLoadingInfo(7);
    game->startLoading();
    auto* screen = game->loadingScreen();
    ASSERT_NE(screen, nullptr);
    const auto& tips = com::pelvan::game::manager::ConfigManager::getInstance().loadingTips;
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(screen->tipText(), tips[7 % tips.size()]);
    EXPECT_EQ(com::pelvan::game::global::GlobalLocalStore::getLoadingInfo(), 8);
    EXPECT_EQ(screen->percentText(), "Loading 0%");
    platform::utils::runDueTimers();
    platform::utils::runDueTimers();
    EXPECT_GT(screen->percent(), 0);
    EXPECT_LT(screen->percent(), 100);
    for (int i = 0; i < 10; ++i) platform::utils::runDueTimers();
    EXPECT_EQ(screen->percentText(), "Loading 100%");
}

}  // namespace

TEST_F(GameLoaderTest, ArtFoldersWithoutAReadyEngineAreLoggedAndTheStartGoesOn) {
    zavtest::TraceCapture trace;
    GlobalStaticConst::s_scaleFactor = 1;
    std::filesystem::create_directories(dir / "assets/textures/1x");
    std::ofstream(dir / "assets/textures/1x/atlas_data.json") << R"({"frames": 3})";
    GlobalData::s_assetManager = std::make_shared<engine::utils::AssetManager>(1, false);
    runLoader();
    EXPECT_TRUE(game->loadingDone());
    EXPECT_EQ(GlobalData::s_assetManager->numQueuedAssets(), 0);
    auto logged = [&](const std::string& text) {
        return std::count_if(trace.lines.begin(), trace.lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(logged("art folders not loaded"), 1);
    EXPECT_EQ(logged("art folder assets/fonts/1x not found"), 1);
    GlobalData::s_assetManager.reset();
}
