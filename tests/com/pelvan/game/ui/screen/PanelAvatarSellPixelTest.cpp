// The sell picker drawn with the program's own pictures and words: the header, the five kind tabs,
// the default scenario's heroes as sell tiles (the first-team hero masked), and the bar with the
// info line (gold, selected, owned) and the buttons.
#include <gtest/gtest.h>

#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"

namespace {

using com::pelvan::game::ui::screen::PanelAvatarSell;
using platform::Value;
using screentest::GlobalData;

struct SellPickerPixels : screentest::ScreenFixture {
    SellPickerPixels() { com::pelvan::game::module::avatar::Avatar::installDisplay(); }
    ~SellPickerPixels() override {
        GlobalData::s_tempSell = Value::newArray();
        GlobalData::s_tempSellItem = Value::newObject();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
    }
};

TEST_F(SellPickerPixels, TheSellPickerShowsTheHeroesAndTheSaleBar) {
    useScenarioConfiguration();
    GlobalData::s_userData(Value::newObject(
        {{"lv", 10},
         {"gold", 100},
         {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
         {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 5}})},
                                       {"A_2001_3|2", Value::newObject({{"lv", 9}})},
                                       {"A_3001_4|3", Value::newObject({{"lv", 1}})}})},
         {"attrs", Value::newObject({{"avatar_len", 50}})}}));
    showScreen("center_sell");
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_sell");   // the router refreshes it
    settle();
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    ASSERT_TRUE(router);
    auto picker = std::dynamic_pointer_cast<PanelAvatarSell>(router->slot("mPanelAvatarSell"));
    ASSERT_TRUE(picker && picker->mBtn_clear);
    compareFrame("com/sell-picker.png");
}

}  // namespace
