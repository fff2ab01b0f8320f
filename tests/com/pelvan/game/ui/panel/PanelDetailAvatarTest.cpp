// The hero detail pop-up: the title of soul data, the hero card in its information form with or
// without the lock toggle, the hero background kept while a hero draw screen is shown, and a hero
// handed in as an Avatar still usable after the pop-up closed.
#include <gtest/gtest.h>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelDetailAvatar.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"

namespace {

using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::panel::PanelDetailAvatar;
using platform::Value;
using screentest::GlobalData;

// Fixture with a plain sprite as pop-up layer. Only the opening hook of the host is replaced;
// tests take the pop-up down through close, which removes it from the layer directly and does not
// go through the panel's own close button.
struct DetailPopUp : screentest::ScreenFixture {
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();

    DetailPopUp() {
        Avatar::installDisplay();
        useScenarioConfiguration();
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                pops->addChild(panel);
                return 1;
            };
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
             {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 12}})}})},
             {"attrs", Value::newObject()}}));
        GlobalData::s_mGameClassObject = std::make_shared<com::pelvan::game::Game>();
        GlobalData::s_mGameClassObject->mLayoutUICenter = screens;
        showScreen("center_main_avatar");
        settle(2);
        // Put on the root after the screen, so the pop-up lies above it.
        gpu.root().addChild(pops);
    }
    // The pop-ups are removed while the game object still exists, since taking them down can still
    // reach for it.
    ~DetailPopUp() override {
        pops->removeChildren(0, -1, true);
        GlobalData::s_mGameClassObject.reset();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
    }
    // Hero and lock flag go in as the panel's parameters. The data may be a plain object with an
    // id or a value holding an Avatar. Gives null when no pop-up of this type is on top.
    std::shared_ptr<PanelDetailAvatar> open(const Value& data, bool lock = false) {
        screens->showPanel("panel_detail_avatar", false, true, Value::newObject({{"data", data}, {"isLock", lock}}));
        settle(2);
        return pops->numChildren() ? std::dynamic_pointer_cast<PanelDetailAvatar>(pops->getChildAt(pops->numChildren() - 1))
                                   : nullptr;
    }
    void close() {
        pops->removeChildren(0, -1, true);
        // One more step lets work that follows the removal finish before a test looks at the
        // result.
        settle(1);
    }
};

TEST_F(DetailPopUp, SoulDataAddsItsWordToTheTitle) {
    // An id without a number after a bar stands for the hero as such, not for one of the player's
    // records.
    Avatar hero("A_1001_3");
    const std::string name = hero.avatarData()->name;
    struct Case {
        Value data;
        std::string title;
    };
    const std::vector<Case> cases = {
        {Value::newObject({{"id", "A_1001_3"}, {"isSoul", true}}), name + com::pelvan::game::global::text(90586) + "\u3000"},
        {Value::newObject({{"id", "A_1001_3"}, {"isSoul", false}}), name},
        {Value::newObject({{"id", "A_1001_3"}}), name},
    };
    for (const auto& c : cases) EXPECT_EQ(PanelDetailAvatar::titleOf(c.data, hero), c.title);
    hero.clearData();
}

TEST_F(DetailPopUp, TheSoulIconStandsAtTheEndOfThePopUpsTitle) {
    auto pop = open(Value::newObject({{"id", "A_1001_3|1"}, {"isSoul", true}}));
    ASSERT_TRUE(pop && pop->_detailAvatar && pop->mTxt_titile);
    const auto icon = pop->_detailAvatar->_uiMain->getChildByName("_soulIcon");
    ASSERT_TRUE(icon);
    // Measured on the drawn text and not on the field, so the icon moves with the title's length.
    // Text that starts at 100 and is 200 wide puts the icon at 250.
    const auto bounds = pop->mTxt_titile->textBounds();
    EXPECT_DOUBLE_EQ(icon->x(), bounds.x + bounds.width - 50);
    EXPECT_DOUBLE_EQ(icon->y(), pop->mTxt_titile->y() - 64);
    close();
}

TEST_F(DetailPopUp, TheCardShowsTheHeroWithTheLockOnlyWhenAskedFor) {
    // Both forms are opened in turn, and each is closed before the next, so the second card cannot
    // be mistaken for the first.
    for (bool lock : {false, true}) {
        auto pop = open(Value::newObject({{"id", "A_1001_3|1"}}), lock);
        ASSERT_TRUE(pop && pop->_detailAvatar) << lock;
        EXPECT_EQ(pop->_detailAvatar->_type, "show_type_info");
        EXPECT_EQ(pop->_detailAvatar->x(), 30);
        EXPECT_EQ(pop->_detailAvatar->y(), 60);
        EXPECT_EQ(bool(pop->_detailAvatar->_lockImg), lock) << "the lock toggle of an own hero";
        close();
    }
}

TEST_F(DetailPopUp, TheHeroBackgroundStaysWhileAHeroDrawScreenIsShown) {
    struct Case {
        const char* current;
        bool kept;
    };
    for (const Case& c : {Case{"center_casino_B", true}, Case{"center_main", false}}) {
        // A small empty texture under the background's name stands for the loaded picture, so it
        // can be seen whether closing gives it up.
        GlobalData::s_assetManager->addTexture(PanelDetailAvatar::HERO_BACKGROUND,
                                               engine::textures::Texture::empty(4, 4));
        ASSERT_TRUE(open(Value::newObject({{"id", "A_1001_3|1"}})));
        // Set between opening and closing, because the shown screen's name matters at the moment
        // the pop-up goes away.
        screens->mCurrPanel = c.current;
        close();
        EXPECT_EQ(bool(GlobalData::s_assetManager->getTexture(PanelDetailAvatar::HERO_BACKGROUND)), c.kept) << c.current;
    }
}

TEST_F(DetailPopUp, AnAvatarHandedInIsStillUsableAfterClosing) {
    auto hero = std::make_shared<Avatar>("A_1001_3|1");
    // Taken before opening, as the value to compare with once the pop-up is gone.
    const int power = hero->getPower(false, -1, false);
    // The value shares this very Avatar with the pop-up, so a pop-up that cleared its hero on
    // closing would empty the caller's too.
    ASSERT_TRUE(open(Value(hero)));
    close();
    EXPECT_EQ(hero->getPower(false, -1, false), power);
    EXPECT_TRUE(hero->skill0) << "the pop-up left the caller's hero its skills";
    // The hero still belongs to the test, which clears it itself.
    hero->clearData();
}

}  // namespace
