// The display factories of GlobalFunction: nine- and three-slice frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Rectangle.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using engine::textures::Texture;
using Rect = platform::geom::Rectangle;

namespace {

class DisplayFactories : public ::testing::Test {
protected:
    DisplayFactories() {
        GlobalData::s_assetManager = assets;
        add(GlobalFunction::FRAME_DEFAULT, 60, 40);
        add("UI_frame_0000", 90, 50);
    }
    ~DisplayFactories() override {
        GlobalData::s_assetManager.reset();
        GlobalFunction::resetForTests();
    }

    std::shared_ptr<Texture> add(const std::string& name, double w, double h) {
        auto texture = Texture::fromColor(w, h, 0xFF808080);
        assets->addTexture(name, texture);
        return texture;
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::utils::AssetManager> assets = std::make_shared<engine::utils::AssetManager>();
};

TEST_F(DisplayFactories, ANineSliceFrameIsSizedOnlyWhenBothSidesAreGiven) {
    const Rect grid(10, 10, 40, 20);
    const struct {
        const char* ui;
        int w, h;
        double width, height;
        const char* picture;
    } cases[] = {
        {"", 0, 0, 60, 40, GlobalFunction::FRAME_DEFAULT},
        {"", 100, 0, 60, 40, GlobalFunction::FRAME_DEFAULT},
        {"", 0, 100, 60, 40, GlobalFunction::FRAME_DEFAULT},
        {"", -5, 80, 60, 40, GlobalFunction::FRAME_DEFAULT},
        {"UI_frame_0000", 200, 75, 200, 75, "UI_frame_0000"},
    };
    for (const auto& c : cases) {
        auto frame = GlobalFunction::createScale9Image(c.ui, c.w, c.h, grid);
        EXPECT_DOUBLE_EQ(frame->width(), c.width) << c.ui << " " << c.w << " " << c.h;
        EXPECT_DOUBLE_EQ(frame->height(), c.height) << c.ui << " " << c.w << " " << c.h;
        EXPECT_EQ(frame->textures().texture()->root(), assets->getTexture(c.picture)->root());
        EXPECT_EQ(frame->textures().scale9Grid().width, 40);
    }
}

TEST_F(DisplayFactories, AThreeSliceFrameStretchesSidewaysOnlyWhenAWidthIsGiven) {
    auto natural = GlobalFunction::createScale3Image("", 10, 30, 0);
    EXPECT_DOUBLE_EQ(natural->width(), 60);
    EXPECT_DOUBLE_EQ(natural->height(), 40);
    EXPECT_EQ(natural->textures().direction(), "horizontal");
    EXPECT_EQ(natural->textures().texture()->root(), assets->getTexture(GlobalFunction::FRAME_DEFAULT)->root());

    auto wide = GlobalFunction::createScale3Image("UI_frame_0000", 20, 50, 250);
    EXPECT_DOUBLE_EQ(wide->width(), 250);
    EXPECT_DOUBLE_EQ(wide->height(), 50);
    EXPECT_DOUBLE_EQ(wide->textures().firstRegionSize(), 20);
    EXPECT_DOUBLE_EQ(wide->textures().secondRegionSize(), 50);
}

TEST_F(DisplayFactories, AFrameWithoutAnyPictureIsRefusedWithAnError) {
    GlobalData::s_assetManager.reset();   // not even the default picture
    EXPECT_THROW(GlobalFunction::createScale9Image("", 0, 0, Rect(1, 1, 2, 2)), platform::errors::ArgumentError);
    EXPECT_THROW(GlobalFunction::createScale3Image("", 1, 2, 0), platform::errors::ArgumentError);
}

}  // namespace
