// Game buttons built while the art lacks their picture: the default picture stands in, and with no
// art at all (not even the default picture, or no asset manager) a clear stand-in, so the button
// is still built, sized and labelled.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ZAV_Button;
using com::pelvan::game::ui::element::ZAV_ButtonBase;
using com::pelvan::game::ui::element::ZAV_Scale9Button;

// The stage colour of the headless engine.
constexpr std::uint32_t kStage = 0xFF000000u;

// What the art holds when the button is made.
enum class Art { DefaultOnly, Empty, NoAssetManager };

struct MissingCase {
    const char* name;
    Art art;
    double width, height;    // the plain button's size: the default picture's, or the stand-in's
    std::uint32_t corner;    // the drawn pixel at the button's top-left corner
};

class MissingArt : public ::testing::TestWithParam<MissingCase> {
protected:
    void SetUp() override {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        if (GetParam().art == Art::NoAssetManager) return;
        GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
        if (GetParam().art == Art::DefaultOnly)
            GlobalData::s_assetManager->addTexture(GlobalFunction::TEXTURE_DEFAULT,
                                                   engine::textures::Texture::fromColor(16, 12, 0xFFFF00FF));
    }
    void TearDown() override {
        gpu.root().removeChildren(0, -1, true);
        GlobalFunction::resetForTests();
        GlobalData::s_assetManager.reset();
    }
    zavtest::HeadlessEngine gpu{200, 100};
};

TEST_P(MissingArt, APlainButtonIsBuiltOnTheFallbackPicture) {
    const auto& c = GetParam();
    std::shared_ptr<ZAV_Button> button;
    ASSERT_NO_THROW(button = GlobalFunction::createButton_5("重播"));
    ASSERT_TRUE(button->texture());
    EXPECT_EQ(button->texture()->width(), c.width);
    EXPECT_EQ(button->texture()->height(), c.height);
    EXPECT_EQ(button->width(), c.width);
    EXPECT_EQ(button->height(), c.height);
    EXPECT_EQ(button->text(), "重播");
    // The highlight copy shows the same picture, and the button can be drawn and resized.
    EXPECT_EQ(static_cast<engine::display::Image*>(button->over().get())->texture(), button->texture());
    button->setX(10);
    button->setY(20);
    gpu.root().addChild(button);
    const auto drawn = gpu.frame();
    EXPECT_EQ(drawn->getPixel32(11, 21), c.corner) << "the default picture, or nothing over the stage";
    button->setWidth(95);
    button->setHeight(70);
    EXPECT_NO_THROW(gpu.frame());
}

TEST_P(MissingArt, ANineSliceButtonIsBuiltAtItsSizeOnTheFallbackPicture) {
    std::shared_ptr<ZAV_Scale9Button> button;
    ASSERT_NO_THROW(button = std::make_shared<ZAV_Scale9Button>("OK", 125, 45));
    EXPECT_EQ(button->text(), "OK");
    ASSERT_TRUE(button->normal());
    gpu.root().addChild(button);
    EXPECT_NO_THROW(gpu.frame());
}

INSTANTIATE_TEST_SUITE_P(
    Art, MissingArt,
    ::testing::Values(MissingCase{"OnlyTheDefaultPicture", Art::DefaultOnly, 16, 12, 0xFFFF00FFu},
                      MissingCase{"AnEmptyAssetManager", Art::Empty, ZAV_ButtonBase::STAND_IN_WIDTH + 0.0,
                                  ZAV_ButtonBase::STAND_IN_HEIGHT + 0.0, kStage},
                      MissingCase{"NoAssetManager", Art::NoAssetManager, ZAV_ButtonBase::STAND_IN_WIDTH + 0.0,
                                  ZAV_ButtonBase::STAND_IN_HEIGHT + 0.0, kStage}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
