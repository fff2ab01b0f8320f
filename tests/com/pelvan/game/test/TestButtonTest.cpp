// The icon-style switch of the test controls.

#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/test/TestButton.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::test::TestButton;

class TestButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        GlobalLocalStore::resetForTests();
        GlobalData::s_assetManager = std::make_shared<engine::utils::AssetManager>();
        GlobalData::s_assetManager->addTexture("UI_btn_enterGame_0_0000", engine::textures::Texture::fromColor(180, 60, 0xFF808080));
    }
    void TearDown() override {
        TestButton::resetForTests();
        Avatar::resetForTests();
        GlobalData::resetForTests();
        GlobalLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
    }
    zavtest::RecordingEngine gpu;
    testing_store::TestStoreDir dir;
};

TEST_F(TestButtonTest, TheIconSwitchFlipsTheStyleAndKeepsItOnTheDevice) {
    TestButton panel;
    ASSERT_TRUE(panel.button);
    EXPECT_EQ(panel.button->text(), "切換圖標");
    EXPECT_DOUBLE_EQ(panel.button->y(), 600);
    EXPECT_DOUBLE_EQ(panel.button->alpha(), 0.4);
    Avatar::iconStyle = 1;
    panel.button->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(Avatar::iconStyle, 0);
    EXPECT_EQ(GlobalLocalStore::getIconStyle().toInt32(), 0);
    EXPECT_DOUBLE_EQ(panel.button->alpha(), 1) << "the pressed button lights up";
    panel.button->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(Avatar::iconStyle, 1);
    EXPECT_EQ(GlobalLocalStore::getIconStyle().toInt32(), 1);
    EXPECT_FALSE(TestButton::s_map) << "no battle on: none is started";
    // Making the column again replaces the button.
    const auto first = panel.button;
    panel.create();
    EXPECT_NE(panel.button, first);
    EXPECT_EQ(panel.numChildren(), 1);
}

}  // namespace
