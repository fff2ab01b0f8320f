// The screen fixture draws a screen with the program's own pictures and words: the hero roster
// of the default scenario's heroes, built through its route and refreshed by the router, in the
// stand-in art with the texts of the embedded language table (the title, the hero count), compared
// with its reference picture. The rows are the roster's hero tiles, with the hero cards as the
// program draws them. The title is text 20006, the equipment word the wash and magic pop-ups'
// titles begin with: this base shown as a screen of its own is opened by no screen of the game.
#include <gtest/gtest.h>

#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"

namespace {

using platform::Value;
using screentest::GlobalData;

struct ScreenFixturePixels : screentest::ScreenFixture {
    ScreenFixturePixels() { com::pelvan::game::module::avatar::Avatar::installDisplay(); }
    ~ScreenFixturePixels() override { com::pelvan::game::ui::element::HeroCardHooks::resetForTests(); }
};

TEST_F(ScreenFixturePixels, TheRosterDrawsInTheStandinArtWithTheTablesTexts) {
    useScenarioConfiguration();
    EXPECT_EQ(text(20006), "Equipment ") << "the embedded table is read";
    GlobalData::s_userData(Value::newObject(
        {{"lv", 10},
         {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 5}})},
                                       {"A_2001_3|2", Value::newObject({{"lv", 9}})},
                                       {"A_3001_4|3", Value::newObject({{"lv", 1}})}})},
         {"attrs", Value::newObject({{"avatar_len", 50}})}}));
    showScreen("center_main_avatar");
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_center_avatar");   // the router refreshes it
    settle();
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    ASSERT_TRUE(router);
    ASSERT_TRUE(std::dynamic_pointer_cast<com::pelvan::game::ui::screen::PanelCenterMainAvatar>(
        router->slot("mPanelCenterMainAvatar")));
    compareFrame("com/screen-fixture-roster.png");
}

}  // namespace
