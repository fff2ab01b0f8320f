#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/Xml.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::manager::ConfigManager;
using com::pelvan::game::manager::EmbeddedDocuments;
using com::pelvan::global::MainConfig;

namespace {

class ConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigManager::setDocumentSourceForTests([this](const std::string& name, std::string& bytes) {
            if (auto it = documents.find(name); it != documents.end()) {
                if (it->second == "(missing)") return false;
                bytes = it->second;
                return true;
            }
            return EmbeddedDocuments::find(name, bytes);
        });
    }
    void TearDown() override {
        ConfigManager::resetForTests();
        MainConfig::resetForTests();
        GlobalData::resetForTests();
        GlobalLanguageStr::resetForTests();
    }
    std::map<std::string, std::string> documents;
};

TEST_F(ConfigManagerTest, EmbeddedDocumentsFillTheSettings) {
    auto& config = ConfigManager::getInstance();
    config.init();

    EXPECT_EQ(MainConfig::VERSION_CURR, "1.0.0");
    EXPECT_EQ(MainConfig::VERSION_CLEAR, "0.9.0");
    EXPECT_EQ(MainConfig::SERVER_ADDRESS_GATEWAY, "/gateway/");
    EXPECT_FALSE(MainConfig::s_font.empty());
    ASSERT_EQ(config.soundCombat.size(), 6u);
    for (const auto& track : config.soundCombat) EXPECT_FALSE(track.empty());
    EXPECT_FALSE(config.soundMain.empty());
    EXPECT_FALSE(config.soundLoading.empty());
    EXPECT_FALSE(com::pelvan::game::module::guide::GuideData::MONSTER_PHYSICAL.empty());
    EXPECT_FALSE(com::pelvan::game::module::guide::GuideData::MONSTER_MAGIC.empty());
    EXPECT_FALSE(config.loadingTips.empty());

    const auto dn = config.getUIPos("dn_1");
    ASSERT_TRUE(dn.isObject());
    EXPECT_TRUE(dn.get(ConfigManager::POSX).isNumber());
    EXPECT_TRUE(dn.get(ConfigManager::POSY).isNumber());
    EXPECT_TRUE(config.getUIPos("explor_1").get(ConfigManager::UI).isString());
    EXPECT_TRUE(config.getUIPos("explor_2").get(ConfigManager::UI).isUndefined());
    for (const char* name : {"logo", "center_casino", "center_equip", "center_main_avatar", "center_scence",
                             "center_nofun", "explor_14"}) {
        EXPECT_TRUE(config.getUIPos(name).isObject()) << name;
    }
    EXPECT_TRUE(config.getUIPos("no_such_entry").isNull());
    EXPECT_TRUE(config.uiPos().get("dn_1").isObject());

    // The loader's document: the eight libraries, the four bitmap ones at two scales, each of them
    // a manifest of the stand-in art tree.
    ASSERT_TRUE(GlobalData::s_mConfigInitLoader.isXml());
    const auto entries = GlobalData::s_mConfigInitLoader.xml()->children();
    EXPECT_EQ(entries.size(), 12u);
    int bitmaps = 0, fonts = 0;
    const std::string tree = zavtest::binaryDir() + "/standin-art/";
    for (const auto& e : entries) {
        EXPECT_FALSE(e.attribute("src").empty());
        if (std::filesystem::exists(tree + "assets/libs")) {
            EXPECT_TRUE(std::filesystem::exists(tree + e.attribute("src"))) << e.attribute("src");
        }
        bitmaps += e.attribute("type") == "bitmap";
        fonts += e.attribute("type") == "font" && !e.attribute("className").empty();
    }
    EXPECT_EQ(bitmaps, 8);
    EXPECT_EQ(fonts, 1);

    EXPECT_EQ(GlobalLanguageStr::getLanguageStr(90010), "Notice");
    EXPECT_GT(GlobalLanguageStr::languageTableSize(), 10u);
}

TEST_F(ConfigManagerTest, AMissingElementReadsAsEmpty) {
    documents["initWord"] = R"(<initWord><version_curr str="2.0"/><SOUND_COMBAT_3 str="drums"/></initWord>)";
    auto& config = ConfigManager::getInstance();
    config.init();
    EXPECT_EQ(MainConfig::VERSION_CURR, "2.0");
    EXPECT_EQ(MainConfig::VERSION_CLEAR, "");
    EXPECT_EQ(MainConfig::s_font, "");
    EXPECT_EQ(config.soundCombat[3], "drums");
    EXPECT_EQ(config.soundCombat[0], "");
    EXPECT_EQ(config.soundMain, "");
    EXPECT_TRUE(config.loadingTips.empty());
}

TEST_F(ConfigManagerTest, ABadDocumentIsNamedAndChangesNothing) {
    const struct { const char* name; const char* bytes; const char* says; } cases[] = {
        {"initWord", "<initWord><version_curr str=\"2.0\"></initWord>", "initWord"},
        {"uiPosition", "", "uiPosition"},
        {"initLoader", "<initLoader><item type=font/></initLoader>", "initLoader"},
        {"language_tw", "(missing)", "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        documents.clear();
        documents[c.name] = c.bytes;
        MainConfig::resetForTests();
        try {
            ConfigManager::getInstance().init();
            ADD_FAILURE() << "no error";
        } catch (const ConfigManager::DocumentError& e) {
            EXPECT_EQ(e.document(), c.name);
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(MainConfig::VERSION_CURR, "");
        EXPECT_FALSE(ConfigManager::getInstance().initialized());
    }
}

TEST_F(ConfigManagerTest, TestSwitchIsHonouredOnlyInDebugBuilds) {
    MainConfig::setDebugBuildForTests(false);
    ConfigManager::getInstance().init();
    EXPECT_FALSE(MainConfig::s_isTest);
    MainConfig::setDebugBuildForTests(true);
    ConfigManager::getInstance().init();
    EXPECT_TRUE(MainConfig::s_isTest);   // the embedded document says "1"
}

}  // namespace
