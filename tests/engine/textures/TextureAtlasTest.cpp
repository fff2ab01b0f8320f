#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/SolidColorTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/Xml.h"

using engine::textures::SolidColorTexture;
using engine::textures::SubTexture;
using engine::textures::Texture;
using engine::textures::TextureAtlas;
using platform::XmlNode;

namespace {

// An atlas image of 256 x 256 pixels at the given scale.
struct ScaledTexture : SolidColorTexture {
    double mScale;
    int disposals = 0;
    // The constructor takes points, so dividing by the scale keeps the image at 256 pixels: scale
    // 2 gives 128 points a side.
    explicit ScaledTexture(double scale) : SolidColorTexture(256 / scale, 256 / scale, 0, nullptr), mScale(scale) {}
    double scale() const override { return mScale; }
    // Counts and releases nothing, so the object can still be asked after the atlas has disposed
    // of it.
    void dispose() override { ++disposals; }
};

// Wraps the given elements in a root element, which makes them the direct children that the atlas
// reads.
TextureAtlas atlasOf(const std::string& subTextures, double scale = 1.0) {
    return TextureAtlas(std::make_shared<ScaledTexture>(scale),
                        XmlNode::parse("<TextureAtlas imagePath='atlas.png'>" + subTextures + "</TextureAtlas>"));
}

std::vector<std::string> namesOf(TextureAtlas& atlas, std::string_view prefix = "") { return atlas.getNames(prefix); }

}  // namespace

TEST(TextureAtlas, RegionsAreInPointsOfTheTextureScale) {
    // The XML is in pixels. At scale 2 its 100, 40, 64 and 32 become 50, 20, 32 and 16 points.
    auto atlas = atlasOf("<SubTexture name='hero' x='100' y='40' width='64' height='32'/>", 2.0);
    auto region = atlas.getRegion("hero");
    ASSERT_TRUE(region);
    EXPECT_EQ(*region, platform::geom::Rectangle(50, 20, 32, 16));
    EXPECT_EQ(atlas.getFrame("hero"), nullptr);
    auto texture = std::dynamic_pointer_cast<SubTexture>(atlas.getTexture("hero"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->parent(), atlas.texture());
    // The image is shared by all regions, so disposing of one sub-texture must not take it from
    // the others.
    EXPECT_FALSE(texture->ownsParent());
    EXPECT_NE(atlas.getTexture("hero"), texture);  // a new object per call
}

struct AttributeCase {
    const char* name;
    const char* attributes;
    bool hasFrame;
    bool rotated;
    double x;  // NaN: not a number
};

class TextureAtlasAttributes : public testing::TestWithParam<AttributeCase> {};

// The element's y, width and height are fixed; x, the frame and the rotation come from the case.
// Reading must not fail on odd values, so the region exists even where x is no number.
TEST_P(TextureAtlasAttributes, AreReadLeniently) {
    const AttributeCase& c = GetParam();
    auto atlas = atlasOf(std::string("<SubTexture name='a' y='0' width='10' height='10' ") + c.attributes + "/>");
    EXPECT_EQ(atlas.getFrame("a") != nullptr, c.hasFrame);
    EXPECT_EQ(atlas.getRotation("a"), c.rotated);
    auto region = atlas.getRegion("a");
    ASSERT_TRUE(region);
    // NaN is unequal to itself, so an expected NaN needs a check of its own.
    if (std::isnan(c.x)) EXPECT_TRUE(std::isnan(region->x)) << region->x;
    else EXPECT_EQ(region->x, c.x);
}

const double kNaN = std::nan("");

// A frame needs a width above zero; frameX and frameY alone don't make one. Rotation is the word
// true in any letter case, so neither 1 nor yes counts. Numbers are read from the start as far as
// they go: 12px gives 12 and 1.5e1 gives 15, while px12 and a missing x give NaN. Of repeated
// attributes the first one counts, unlike repeated names in the next test, where the later element
// does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureAtlasAttributes,
    testing::Values(AttributeCase{"NoFrameAttributes", "x='1' frameX='-2' frameY='-2'", false, false, 1},
                    AttributeCase{"FrameWidthZero", "x='1' frameX='-2' frameY='-2' frameWidth='0' frameHeight='12'",
                                  false, false, 1},
                    AttributeCase{"Frame", "x='1' frameX='-2' frameY='-2' frameWidth='14' frameHeight='12'", true,
                                  false, 1},
                    AttributeCase{"RotatedUpper", "x='1' rotated='TRUE'", false, true, 1},
                    AttributeCase{"RotatedMixed", "x='1' rotated='True'", false, true, 1},
                    AttributeCase{"RotatedOne", "x='1' rotated='1'", false, false, 1},
                    AttributeCase{"RotatedYes", "x='1' rotated='yes'", false, false, 1},
                    AttributeCase{"UnitAfterNumber", "x='12px'", false, false, 12},
                    AttributeCase{"UnitBeforeNumber", "x='px12'", false, false, kNaN},
                    AttributeCase{"LeadingSpaceAndExponent", "x=' 1.5e1'", false, false, 15},
                    AttributeCase{"MissingX", "", false, false, kNaN},
                    AttributeCase{"RepeatedAttributesTakeTheFirst", "x='3' rotated='true' x='9' rotated='no'", false,
                                  true, 3}),
    [](const testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.name); });

TEST(TextureAtlas, FrameValuesAndDuplicates) {
    auto atlas = atlasOf(
        "<SubTexture name='b' x='1' y='2' width='3' height='4'/>"
        "<SubTexture name='b' x='5' y='6' width='7' height='8' frameX='-1' frameY='-2' frameWidth='9' frameHeight='12'/>"
        "<Other><SubTexture name='deep' x='0' y='0' width='1' height='1'/></Other>");
    EXPECT_EQ(*atlas.getRegion("b"), platform::geom::Rectangle(5, 6, 7, 8));  // the later one
    EXPECT_EQ(*atlas.getFrame("b"), platform::geom::Rectangle(-1, -2, 9, 12));
    EXPECT_EQ(atlas.getRegion("deep"), nullptr);  // only direct children count
    // The name given twice is listed once, since the later element replaced the earlier one.
    EXPECT_EQ(namesOf(atlas), (std::vector<std::string>{"b"}));
}

TEST(TextureAtlas, NamesSortIgnoringCaseWhilePrefixesAreCaseSensitive) {
    TextureAtlas atlas(std::make_shared<ScaledTexture>(1.0));
    for (const char* name : {"b", "A", "c", "a_2", "Btn_ok", "btn_ok", "x1", "x0"})
        atlas.addRegion(name, std::make_shared<platform::geom::Rectangle>(0, 0, 1, 1));
    // btn_ok is left out, though it differs in the case of one letter alone.
    EXPECT_EQ(namesOf(atlas, "Btn"), (std::vector<std::string>{"Btn_ok"}));
    std::vector<std::string> sorted = namesOf(atlas);
    // Takes out Btn_ok and btn_ok, the two names longer than three characters. They are equal when
    // case is ignored, so their order between themselves is not something to rely on.
    sorted.erase(std::remove_if(sorted.begin(), sorted.end(), [](auto& n) { return n.size() > 3; }), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "a_2", "b", "c", "x0", "x1"}));

    std::vector<std::string> given{"z", "b"};
    // Found names join the caller's list and the whole list is then sorted, so b and z end up on
    // either side of x0 and x1.
    atlas.getNames("x", &given);
    EXPECT_EQ(given, (std::vector<std::string>{"b", "x0", "x1", "z"}));
    std::vector<std::string> unmatched{"z", "b"};
    atlas.getNames("nothing", &unmatched);
    EXPECT_EQ(unmatched, (std::vector<std::string>{"b", "z"}));  // still sorted
}

TEST(TextureAtlas, GetTexturesAppendsInNameOrderBehindWhatIsGiven) {
    TextureAtlas atlas(std::make_shared<ScaledTexture>(1.0));
    // Added before x_a on purpose: the expected result is in name order, so the order of adding
    // would fail. The regions are 1, 2 and 3 wide, which lets the width tell which texture came
    // back.
    atlas.addRegion("x_b", std::make_shared<platform::geom::Rectangle>(0, 0, 2, 2));
    atlas.addRegion("x_a", std::make_shared<platform::geom::Rectangle>(0, 0, 1, 1));
    atlas.addRegion("y", std::make_shared<platform::geom::Rectangle>(0, 0, 3, 3));
    auto first = std::make_shared<ScaledTexture>(1.0);
    auto second = std::make_shared<ScaledTexture>(1.0);
    std::vector<std::shared_ptr<Texture>> result{first, second};
    // Unlike getNames, this leaves the given entries where they are and puts the new ones behind
    // them.
    atlas.getTextures("x", &result);
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result[0], first);
    EXPECT_EQ(result[1], second);
    EXPECT_EQ(result[2]->width(), 1);  // x_a
    EXPECT_EQ(result[3]->width(), 2);  // x_b
    EXPECT_TRUE(atlas.getTextures("none").empty());
    std::vector<std::shared_ptr<Texture>> kept{first};
    atlas.getTextures("none", &kept);
    EXPECT_EQ(kept.size(), 1u);
}

TEST(TextureAtlas, KeepsTheGivenRectanglesAndAnswersAfterDispose) {
    auto texture = std::make_shared<ScaledTexture>(1.0);
    TextureAtlas atlas(texture);
    auto region = std::make_shared<platform::geom::Rectangle>(1, 2, 3, 4);
    atlas.addRegion("a", region, nullptr, true);
    // The atlas shares the rectangle with the caller and makes no copy, so a later change to it on
    // either side is seen by both.
    EXPECT_EQ(atlas.getRegion("a"), region);  // the very object
    EXPECT_TRUE(atlas.getRotation("a"));
    // Unknown names get a plain answer: no rotation here, and removing one, as below, has no
    // effect.
    EXPECT_FALSE(atlas.getRotation("missing"));
    atlas.removeRegion("missing");
    atlas.addRegion("b", nullptr);
    EXPECT_NE(atlas.getTexture("b"), nullptr);  // no region: the whole texture

    // Disposes of the image but keeps the tables of regions, so names can still be listed and
    // removed afterwards.
    atlas.dispose();
    EXPECT_EQ(texture->disposals, 1);
    EXPECT_EQ(namesOf(atlas), (std::vector<std::string>{"a", "b"}));
    atlas.removeRegion("a");
    // A removed name gives no texture at all. That differs from b above, which is known but has no
    // rectangle and so stands for the whole image.
    EXPECT_EQ(atlas.getTexture("a"), nullptr);
    EXPECT_EQ(atlas.getRegion("a"), nullptr);
}
