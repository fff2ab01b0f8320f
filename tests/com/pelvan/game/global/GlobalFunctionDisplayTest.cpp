// The display factories of GlobalFunction: nine- and three-slice frames, pictures of gifts,
// heroes, equipment and magic, the pivot helper, the glowing hint label and its pulse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/filters/BlurFilter.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"
#include "platform/display/BitmapData.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Rectangle.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using platform::Value;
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
        GlobalFunction::resetForTests();
        GlobalData::s_assetManager.reset();
        GlobalLanguageStr::resetForTests();
        art::SymbolRegistry::resetForTests();
        com::pelvan::global::MainConfig::s_isEnglish = false;
    }

    std::shared_ptr<Texture> add(const std::string& name, double w, double h) {
        auto texture = Texture::fromColor(w, h, 0xFF808080);
        assets->addTexture(name, texture);
        return texture;
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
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

TEST_F(DisplayFactories, ThePanelBackgroundIsItsPictureCutByItsGridAtNaturalSize) {
    add(GlobalFunction::UI_BG_9SLICE_0, 200, 100);
    auto background = GlobalFunction::getUI_BG_9SLICE_0();
    EXPECT_EQ(background->textures().texture(), assets->getTexture(GlobalFunction::UI_BG_9SLICE_0));
    const Rect& grid = background->textures().scale9Grid();
    EXPECT_EQ(grid.x, 110);
    EXPECT_EQ(grid.y, 55);
    EXPECT_EQ(grid.width, 70);
    EXPECT_EQ(grid.height, 20);
    EXPECT_DOUBLE_EQ(background->width(), 200);
    EXPECT_DOUBLE_EQ(background->height(), 100);
}

TEST_F(DisplayFactories, ThePivotIsAShareOfTheUnscaledSize) {
    auto image = std::make_shared<engine::display::Image>(add("pic", 40, 20));
    image->setScaleX(2);
    image->setScaleY(-0.5);   // mirrored
    GlobalFunction::setPivot(*image);
    EXPECT_DOUBLE_EQ(image->pivotX(), 20);
    EXPECT_DOUBLE_EQ(image->pivotY(), 10);
    GlobalFunction::setPivot(*image, 0, 1);
    EXPECT_DOUBLE_EQ(image->pivotX(), 0);
    EXPECT_DOUBLE_EQ(image->pivotY(), 20);
}

TEST_F(DisplayFactories, ATextFieldTakesTheGameFontWhenNoneIsNamed) {
    auto plain = GlobalFunction::createTextField(120, 30, "Go");
    EXPECT_EQ(plain->fontName(), com::pelvan::global::GlobalConfig::FONT_0);
    EXPECT_DOUBLE_EQ(plain->fontSize(), 12);
    EXPECT_EQ(plain->color(), 0u);
    EXPECT_FALSE(plain->bold());
    auto styled = GlobalFunction::createTextField(120, 30, "Go", "Other Font", 18, 0xFF8800, true);
    EXPECT_EQ(styled->fontName(), "Other Font");
    EXPECT_DOUBLE_EQ(styled->fontSize(), 18);
    EXPECT_EQ(styled->color(), 0xFF8800u);
    EXPECT_TRUE(styled->bold());
    EXPECT_DOUBLE_EQ(styled->width(), 120);
    EXPECT_DOUBLE_EQ(styled->height(), 30);
    EXPECT_EQ(styled->text(), "Go");
}

TEST_F(DisplayFactories, AGiftShowsItsAwardTypeIconCentredOnItsBackground) {
    const struct {
        Value ui;
        const char* icon;
    } cases[] = {
        {5, "UI_award_ui_type_0005"}, {11, "UI_award_ui_type_0011"}, {"7", "UI_award_ui_type_0007"},
        {"", "UI_award_ui_type_000"}, {"UI_gem", "UI_gem"}, {"abc", "abc"}, {123, "123"},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalFunction::giftIconName(c.ui), c.icon) << c.icon;

    auto background = add("UI_gift_bg_0000", 80, 60);
    auto icon = add("UI_award_ui_type_0011", 20, 10);
    auto gift = GlobalFunction::createGiftSprite(11);
    ASSERT_EQ(gift->numChildren(), 2);
    auto* back = dynamic_cast<engine::display::Image*>(gift->getChildAt(0).get());
    auto* front = dynamic_cast<engine::display::Image*>(gift->getChildAt(1).get());
    ASSERT_TRUE(back && front);
    EXPECT_EQ(back->texture(), background);
    EXPECT_EQ(front->texture(), icon);
    EXPECT_DOUBLE_EQ(front->x(), 30);
    EXPECT_DOUBLE_EQ(front->y(), 25);

    auto other = add("UI_other_bg", 10, 10);
    auto onOther = GlobalFunction::createGiftSprite("UI_award_ui_type_0011", "UI_other_bg");
    EXPECT_EQ(dynamic_cast<engine::display::Image*>(onOther->getChildAt(0).get())->texture(), other);
    EXPECT_DOUBLE_EQ(onOther->getChildAt(1)->x(), -5);
}

TEST_F(DisplayFactories, HeroEquipmentAndMagicPicturesByTheirNames) {
    auto portrait = add("A_1001_2", 64, 80);
    auto avatar = GlobalFunction::getAvatarUI("A_1001_2|17");
    EXPECT_EQ(avatar->texture(), portrait);
    EXPECT_EQ(GlobalFunction::getAvatarUI("A_1001_2")->texture(), portrait);

    auto iconTexture = add("A_1001_2_icon0000", 30, 30);
    auto icon = GlobalFunction::getAvatarIcon();
    EXPECT_EQ(icon->texture(), iconTexture);
    EXPECT_EQ(icon->name(), "icon");
    EXPECT_FALSE(icon->touchable());
    EXPECT_DOUBLE_EQ(icon->width(), 30);

    auto equipTexture = add("E_2001_30000", 44, 44);
    EXPECT_EQ(GlobalFunction::getEquipUI("E_2001_3")->texture(), equipTexture);

    // Magic icon 4 of 45 x 40: pivot int(22.5 - 18), int(20 + 12); small unless at its maximum.
    auto magicTexture = add("UI_magic_icon_0004", 45, 40);
    auto small = GlobalFunction::getSympUI(4, false);
    EXPECT_EQ(small->texture(), magicTexture);
    EXPECT_DOUBLE_EQ(small->pivotX(), 4);
    EXPECT_DOUBLE_EQ(small->pivotY(), 32);
    EXPECT_DOUBLE_EQ(small->scaleX(), 0.35);
    EXPECT_DOUBLE_EQ(small->scaleY(), 0.35);
    EXPECT_FALSE(small->touchable());
    EXPECT_DOUBLE_EQ(GlobalFunction::getSympUI(4)->scaleX(), 1);
    auto twelve = add("UI_magic_icon_00012", 8, 8);
    EXPECT_EQ(GlobalFunction::getSympUI(12)->texture(), twelve);
}

TEST_F(DisplayFactories, TheHeroBackgroundIsCentredOnTheDesignScreenAtWholePixels) {
    art::SymbolRegistry::registerSymbol("png_bg_avatar", [] {
        return art::SymbolRegistry::Instance(std::make_shared<platform::display::BitmapData>(101, 51, false, 0xFF203040));
    });
    auto background = GlobalFunction::get_png_bg_avatar(3);
    EXPECT_DOUBLE_EQ(background->width(), 101);   // the scale is not used
    EXPECT_DOUBLE_EQ(background->x(), 269);
    EXPECT_DOUBLE_EQ(background->y(), 454);
    EXPECT_FALSE(background->touchable());
}

TEST_F(DisplayFactories, SmallHelpers) {
    const Value moved = GlobalFunction::getBgImgXY(-3, 5.5);
    EXPECT_EQ(moved["x"].toNumber(), 700);
    EXPECT_EQ(moved["y"].toNumber(), 460.5);

    auto shadow = GlobalFunction::getShadowFilters();
    ASSERT_NE(dynamic_cast<engine::filters::BlurFilter*>(shadow.get()), nullptr);
    EXPECT_NE(GlobalFunction::getShadowFilters(), shadow);   // a new one each time
}

// The glowing hint label on the engine's default juggler.
class HintLabel : public DisplayFactories {
protected:
    static void advance(double seconds) { engine::core::Engine::juggler()->advanceTime(seconds); }
};

TEST_F(HintLabel, ANewLabelReplacesTheOneShownAndTakesItsDefaultText) {
    GlobalLanguageStr::setText("20212", "Tap to go on");
    auto first = GlobalFunction::getNextTextField();
    EXPECT_EQ(first->text(), "Tap to go on");
    EXPECT_EQ(GlobalFunction::s_nextTextField, first);
    EXPECT_DOUBLE_EQ(first->width(), 260);
    EXPECT_DOUBLE_EQ(first->height(), 50);
    EXPECT_DOUBLE_EQ(first->fontSize(), 25);
    EXPECT_EQ(first->color(), 0xFFFFFFu);
    EXPECT_EQ(first->fontName(), com::pelvan::global::GlobalConfig::FONT_0);

    gpu.stage->addChild(first);
    auto second = GlobalFunction::getNextTextField("Next");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->text(), "Next");
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(GlobalFunction::s_nextTextField, second);

    com::pelvan::global::MainConfig::s_isEnglish = true;
    EXPECT_DOUBLE_EQ(GlobalFunction::getNextTextField()->fontSize(), 20);
}

TEST_F(HintLabel, TheLabelPulsesWhileOnTheStageAndNeverAgainOnceItLeaves) {
    auto label = GlobalFunction::getNextTextField("Go");
    label->setAlpha(0.8);
    gpu.stage->addChild(label);
    EXPECT_DOUBLE_EQ(label->alpha(), GlobalFunction::GLOW_MIN_ALPHA);
    advance(0.75);
    EXPECT_GT(label->alpha(), 0.1);
    EXPECT_LT(label->alpha(), 0.4);
    advance(0.75);
    EXPECT_DOUBLE_EQ(label->alpha(), GlobalFunction::GLOW_MAX_ALPHA);
    advance(1.5);
    EXPECT_DOUBLE_EQ(label->alpha(), GlobalFunction::GLOW_MIN_ALPHA);
    advance(0.75);

    label->removeFromParent();
    const double left = label->alpha();
    EXPECT_FALSE(engine::core::Engine::juggler()->containsTweens(Value(std::shared_ptr<engine::display::DisplayObject>(label))));
    advance(3);
    EXPECT_DOUBLE_EQ(label->alpha(), left);
    gpu.stage->addChild(label);
    advance(1);
    EXPECT_DOUBLE_EQ(label->alpha(), left);
}

TEST_F(HintLabel, AGlowFromAboveTheDarkEndFadesOutFirst) {
    auto label = std::make_shared<engine::display::Sprite>();
    label->setAlpha(0.3);
    GlobalFunction::glow(label, 1.5);
    advance(1.5);
    EXPECT_DOUBLE_EQ(label->alpha(), 0);
    advance(1.5);
    EXPECT_DOUBLE_EQ(label->alpha(), 0.5);
    advance(1.5);
    EXPECT_DOUBLE_EQ(label->alpha(), 0);
    GlobalFunction::glow(nullptr, 1.5);   // nothing to do
}

}  // namespace
