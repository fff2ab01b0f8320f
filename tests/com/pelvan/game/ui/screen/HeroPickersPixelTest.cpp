// The hero pickers drawn with the program's own pictures and words: the roster's selling tab with
// the three heroes worth selling picked (ticked tiles, the bar's gold, count and bag lines, the
// clear and sell buttons), and the star-up picker with its header, kind tabs and tiles (the hero
// that can go no further masked, the team places tagged).
#include <gtest/gtest.h>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelAvatarStarUp.h"
#include "com/pelvan/game/ui/screen/NewCharacter.h"
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/screen/SellBar.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"

namespace {

using com::pelvan::game::ui::screen::PanelAvatarStarUp;
using com::pelvan::game::ui::screen::PanelSocialMainAvatar;
using platform::Value;
using screentest::GlobalData;

struct HeroPickerPixels : screentest::ScreenFixture {
    HeroPickerPixels() {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        useScenarioConfiguration();
        PanelSocialMainAvatar::resetRemembered();
        PanelAvatarStarUp::s_tabBarSelectedIndex = 0;
        screentest::useNewCharacter();   // the first team and three level-1 Tide Callers
    }
    ~HeroPickerPixels() override {
        PanelSocialMainAvatar::resetRemembered();
        PanelAvatarStarUp::s_tabBarSelectedIndex = 0;
        GlobalData::s_tempSell = Value::newArray();
        GlobalData::s_tempSellItem = Value::newObject();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::module::avatar::Avatar::resetForTests();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
    }
};

TEST_F(HeroPickerPixels, TheRostersSellTabShowsThePicksAndTheSellBar) {
    PanelSocialMainAvatar::s_tabBarSelectedIndex = 4;
    showScreen("center_social_main_avatar");
    settle();
    std::shared_ptr<PanelSocialMainAvatar> roster;
    for (int i = 0; i < screens->numChildren() && !roster; ++i)
        roster = std::dynamic_pointer_cast<PanelSocialMainAvatar>(screens->getChildAt(i));
    ASSERT_TRUE(roster && roster->mBtn_clear);
    roster->pressSellBarButton(PanelSocialMainAvatar::BTN_NAME_CLEAR);
    settle();
    ASSERT_EQ(GlobalData::s_tempSell.length(), 3u);
    compareFrame("com/roster-sell-bar.png", {.channel = 24, .outliersOneIn = 200, .meanBelow = 2.0});
}

TEST_F(HeroPickerPixels, TheStarUpPickerShowsTheHeroesUnderItsKindTabs) {
    showScreen("center_starup");
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_starup");   // the router refreshes it
    settle();
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    ASSERT_TRUE(router);
    ASSERT_TRUE(std::dynamic_pointer_cast<PanelAvatarStarUp>(router->slot("mPanelAvatarStarUp")));
    compareFrame("com/starup-picker.png", {.channel = 24, .outliersOneIn = 200, .meanBelow = 2.0});
}

}  // namespace
