// The arena tab against the local test gateway: its ranking request goes without params, the
// default scenario's reply fills the ranking (title rows, rivals, the own row) and writes the
// player's rank into the record; the report list comes from the mail reply, newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/List.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelCenterPVP;
using com::pelvan::game::ui::screen::PanelCenterPVPHooks;
using platform::Value;

// Drives a real hub panel on a recording engine's stage while its requests travel to the local
// gateway. SetUp fills the global tables and player record that the panel reads, then builds it on
// the arena tab, so the first ranking request is already on its way when a test body starts. Tests
// wait for answers by count, then compare the gateway's log, the list's rows and the global
// record. Much of this state is static, so TearDown has to put it back for the next test.
class ArenaGatewayTest : public testing_net::GatewayTest {
protected:
    zavtest::RecordingEngine rec;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<PanelCenterPVP> hub;
    // Captured when the fixture is constructed, before SetUp replaces the static factory, so
    // TearDown can restore the earlier value.
    lattice::core::LatticeControl::TextRendererFactory previousFactory =
        lattice::core::LatticeControl::defaultTextRendererFactory;

    void SetUp() override {
        GatewayTest::SetUp();
        rec.engine->start();
        lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<paneltest::FormatLabel>(); };
        // The replies must be registered before the hub reaches the stage below, because the
        // ranking request is sent during SetUp.
        for (const char* method : {"user.get_rank_list", "user.get_msg"})
            gateway.scenario(method, testing_net::defaultReply(method));
        SendAndSelect::s_systemTimer_nowSecond = 1'772'400'000;

        // The deleter does nothing because rec keeps ownership of the engine; an ordinary
        // shared_ptr here would delete it a second time.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_assetManager = assets;
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        for (const char* name : {"UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000", "UI_tab_disabledSkin_0_0000",
                                 "UI_bg_0_0000", "UI_bar_info_base_0000", "UI_bg_9slice_0_0000", "UI_btn_normalFun_0000",
                                 "UI_money_mark_0_0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(120, 60, 0xFF808080));
        GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", Value::newArray({1, 1, 1})}});
        // Each title covers an inclusive band of ranks: 1 to 10, 11 to 60 and 61 to 160. The
        // scenario's own rank of 25 therefore falls under title 2.
        GlobalData::s_config_pvp_title = Value::newArray({Value::newObject({{"min", 1}, {"max", 10}, {"title", 1}}),
                                                          Value::newObject({{"min", 11}, {"max", 60}, {"title", 2}}),
                                                          Value::newObject({{"min", 61}, {"max", 160}, {"title", 3}})});
        GlobalData::s_mUserData = Value::newObject({{"uid", "10001"}, {"lv", 30}, {"mark", 100},
                                                    {"attrs", Value::newObject({{"pvp_count", 4}})},
                                                    {"records", Value::newObject()}});
        PanelCenterPVP::resetForTests();
        // Chosen before the hub is constructed, so that it opens on the arena tab and asks for the
        // ranking without a simulated tap.
        PanelCenterPVP::s_tabBarSelectedIndex = 1;
        hub = std::make_shared<PanelCenterPVP>();
        rec.stage->addChild(hub);
        rec.engine->advanceTime(0.016);
    }
    void TearDown() override {
        // The hub leaves the stage and is released while the globals it uses are still set; the
        // resets follow, and the base fixture goes last.
        if (hub) hub->removeFromParent();
        hub.reset();
        PanelCenterPVP::resetForTests();
        PanelCenterPVPHooks::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        lattice::core::LatticeControl::defaultTextRendererFactory = previousFactory;
        GlobalFunction::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        GatewayTest::TearDown();
    }
    // The count is cumulative over the test, not per call: 1 covers the ranking reply, and 2 means
    // the mail reply has come as well.
    bool waitForAnswers(int n) {
        return zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) >= n; });
    }
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
    // Turns the rows into short strings after one more frame. A row with no id field is a title
    // row, so status 2 gives "T2"; an id that is present but null gives "report"; otherwise the id
    // itself is used. With no list or no data provider the result is empty.
    std::vector<std::string> listed() {
        rec.engine->advanceTime(0.016);
        std::vector<std::string> out;
        const auto& dp = hub->mList ? hub->mList->dataProvider() : nullptr;
        for (int i = 0; dp && i < dp->length(); ++i) {
            const Value row = dp->getItemAt(i);
            out.push_back(row["id"].isUndefined() ? "T" + row["status"].toString()
                                                  : row["id"].isNullish() ? "report" : row["id"].toString());
        }
        return out;
    }

};

TEST_F(ArenaGatewayTest, TheRankingOfTheScenarioAndItsReports) {
    ASSERT_TRUE(waitForAnswers(1));
    const Value request = log()[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.get_rank_list");
    // No data of its own: the params hold only the envelope's action id.
    ASSERT_TRUE(request["params"].isObject());
    for (const auto& [key, value] : request["params"].object()->members()) EXPECT_EQ(key, "actionID");
    EXPECT_EQ(listed(), (std::vector<std::string>{"T1", "r1_1_0", "20003", "T2", "20012", "20018", "10001", "20030",
                                                  "20040"}))
        << "20018 once from lists 1 and 2; the title-1 robot at rank 2 left out";
    // The record started with an empty records object, so this 25 can only have been written while
    // the reply was handled.
    EXPECT_EQ(GlobalData::s_userData()["records"]["current_rank"].toNumber(), 25);
    const double barTop = static_cast<double>(GlobalData::s_center_height_curr) - 121;
    EXPECT_LE(hub->mList->y() + hub->mList->height(), barTop) << "the ranking ends where the navigation bar begins";

    // Calls the button's handler directly with a null event, which switches the list to the
    // reports and sends the second request.
    hub->onTRIGGERED_btns(nullptr);
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(log()[1]["envelope"]["method"].toString(), "user.get_msg");
    const auto& dp = hub->mList->dataProvider();
    rec.engine->advanceTime(0.016);
    // Asserted rather than expected, so that the test stops here instead of reading row 0 of an
    // empty list.
    ASSERT_EQ(dp->length(), 2);
    EXPECT_EQ(dp->getItemAt(0)["data"]["uname"].toString(), "Mirava") << "newest first";
    EXPECT_EQ(GlobalData::s_msg_new_num, 1);
    EXPECT_LE(hub->mList->y() + hub->mList->height(), barTop) << "so do the reports";
}

}  // namespace
