// The hero draw's screens drawn headless in the stand-in art: the hub with both badges, the sale
// banner and the event text; the point pool's boxes with the free draw due; the coin pool's boxes
// with its milestone line and medal counters; the result screen's row.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/DrawFixture.h"
#include "com/pelvan/game/ui/panel/PanelCasinoA.h"
#include "com/pelvan/game/ui/screen/PanelCenterCasino.h"

namespace {

using drawtest::kDay;
using drawtest::kNowS;
using platform::Value;
using screentest::GlobalData;

struct DrawPixels : drawtest::DrawFixture {
    DrawPixels() {
        // The hub's event panel and the hero backgrounds and portraits are art-library symbols.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/heroes_1.xml", "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        pops->setY(55);
        GlobalData::s_mConfig_wager_festival = Value::newObject(
            {{"coin", Value::newArray({Value::newObject({{"start_time", Value::date((kNowS - kDay) * 1000)},
                                                         {"end_time", Value::date((kNowS + kDay) * 1000)},
                                                         {"info", "Coin festival @0 to @1: (double) chances!"}})})}});
    }
    ~DrawPixels() override { art::SymbolRegistry::resetForTests(); }
};

TEST_F(DrawPixels, TheHub) {
    player(kDay - 3600, 2 * kDay + 5, 0, 500, 1000);
    showScreen("center_casino");
    auto h = centre<com::pelvan::game::ui::screen::PanelCenterCasino>();
    ASSERT_TRUE(h);
    settle();
    // The point tile's countdown, drawn, ends before the coin tile beside it begins.
    const auto& time = h->hubCountdown(com::pelvan::game::ui::panel::casino::Pool::Score);
    ASSERT_TRUE(time);
    const auto drawn = time->getBounds(h.get());
    EXPECT_GT(drawn.width, 109);
    EXPECT_LE(drawn.x + drawn.width, h->hubButton(1)->x());
    compareFrame("com/draw-hub.png");
}

TEST_F(DrawPixels, ThePointPoolWithItsFreeDrawDue) {
    player(kDay + 5, 0, 1, 500, 1000);
    showScreen("center_casino");
    showScreen("center_casino_A");
    gpu.root().addChild(pops);   // the pop-ups above the screens
    settle();
    compareFrame("com/draw-point-pool.png");
}

TEST_F(DrawPixels, TheCoinPoolWithItsMilestoneLineAndMedals) {
    player(0, kDay, 0, 500, 1000);
    showScreen("center_casino");
    showScreen("center_casino_B");
    gpu.root().addChild(pops);
    settle();
    compareFrame("com/draw-coin-pool.png");
}

TEST_F(DrawPixels, TheResultScreen) {
    GlobalData::s_tempCasinoResult = platform::Json::parse(
        R"({"A_2001_3|20": {"lv": 1}, "A_3001_4|21": {"lv": 1}, "A_1001_3|22": {"lv": 1}})");
    GlobalData::s_typeCasinoResult = Value("coin");
    showScreen("center_casino_result");
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_casino_result");
    settle();
    compareFrame("com/draw-result.png");
}

}  // namespace
