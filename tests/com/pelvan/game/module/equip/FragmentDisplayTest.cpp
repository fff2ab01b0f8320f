// The pictures of items and pieces, drawn from the picture cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/equip/EquipFixture.h"
#include "com/pelvan/game/module/equip/Fragment.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"

using com::pelvan::game::module::equip::Equip;
using com::pelvan::game::module::equip::Fragment;
using engine::textures::Texture;

namespace {

// The pictures of items and pieces: the item's picture ("EQ" + its id without the "E", + "0000")
// with the sympathy symbol when the item has one; a piece's picture is its item's with the covers
// of the other pieces over it, in ascending order, at scale 2 and alpha 0.75.
class FragmentPicture : public zav_test::EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        GlobalData::s_assetManager = assets;
        add("EQ_4002_50000", 90, 90);
        add("EQ_1001_30000", 90, 90);
        add("UI_magic_icon_0001", 40, 40);
        for (int i = 0; i < 5; ++i) add("fragment5_" + std::to_string(i) + "0000", 45, 45);
    }
    void TearDown() override {
        GlobalData::s_assetManager.reset();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        EquipFixture::TearDown();
    }
    void add(const std::string& name, int w, int h) { assets->addTexture(name, Texture::fromColor(w, h, 0xFF808080)); }
    std::shared_ptr<Texture> textureOf(const engine::display::DisplayObject& object) const {
        const auto* image = dynamic_cast<const engine::display::Image*>(&object);
        return image ? image->texture() : nullptr;
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
};

TEST_F(FragmentPicture, APieceShowsItsItemWithTheOtherPiecesCovered) {
    Fragment piece("E_4002_5");
    piece.fragIndex = 2;
    const auto box = piece.getFragRes();
    ASSERT_EQ(box->numChildren(), 5);   // the item's picture and four covers
    const auto item = std::dynamic_pointer_cast<engine::display::Sprite>(box->getChildAt(0));
    ASSERT_TRUE(item);
    ASSERT_EQ(item->numChildren(), 1);   // no sympathy symbol
    EXPECT_EQ(textureOf(*item->getChildAt(0)), assets->getTexture("EQ_4002_50000"));
    int child = 1;
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE(i);
        const auto cover = box->getChildAt(child++);
        EXPECT_EQ(textureOf(*cover), assets->getTexture("fragment5_" + std::to_string(i) + "0000"));
        EXPECT_DOUBLE_EQ(cover->scaleX(), 2);
        EXPECT_DOUBLE_EQ(cover->scaleY(), 2);
        EXPECT_DOUBLE_EQ(cover->alpha(), Fragment::ALPHA);
        EXPECT_DOUBLE_EQ(cover->pivotX(), 0);
        EXPECT_DOUBLE_EQ(cover->pivotY(), 0);
    }
}

TEST_F(FragmentPicture, AnItemWithSympathyShowsItsSymbolAndAGivenBoxKeepsWhatItHolds) {
    Equip sword("E_1001_3", Value::newObject({{"eid", "E_1001_3"}, {"lv", 1}, {"symp", 1}}));
    auto box = std::make_shared<engine::display::Sprite>();
    box->addChild(std::make_shared<engine::display::Sprite>());
    EXPECT_EQ(sword.getRes(box, 0.5), box);
    ASSERT_EQ(box->numChildren(), 3);
    const auto picture = box->getChildAt(1);
    EXPECT_EQ(textureOf(*picture), assets->getTexture("EQ_1001_30000"));
    EXPECT_DOUBLE_EQ(picture->scaleX(), 0.5);
    const auto symbol = box->getChildByName("sympClip");
    ASSERT_TRUE(symbol);
    EXPECT_EQ(textureOf(*symbol), assets->getTexture("UI_magic_icon_0001"));
}

}  // namespace
