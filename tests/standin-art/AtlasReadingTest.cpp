// The generated atlases read through the engine's own atlas reader, as the game finds its
// pictures: every picture by name, every clip by its name prefix, at both scales.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "StandinTree.h"
#include "engine/display/MovieClip.h"
#include "engine/textures/SolidColorTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/Xml.h"

namespace standin {
namespace {

namespace fs = std::filesystem;
using engine::textures::Texture;
using engine::textures::TextureAtlas;

// An atlas texture of the page's size at the folder's scale; no GPU is needed to read regions.
class PageTexture : public engine::textures::SolidColorTexture {
public:
    // 4096 is taken as pixels and divided into points: at scale 2 the page is 2048 points wide.
    PageTexture(double scale) : SolidColorTexture(4096 / scale, 4096 / scale, 0xFFFFFFFF, nullptr), scale_(scale) {}
    double scale() const override { return scale_; }

private:
    double scale_;
};

// Reads each .xml of the scale's folder into an atlas of its own. A missing folder makes
// directory_iterator throw, which fails the test in SetUp.
std::vector<std::unique_ptr<TextureAtlas>> readAtlases(int scale) {
    std::vector<std::unique_ptr<TextureAtlas>> atlases;
    const fs::path dir = testing::builtAssets() + "/textures/" + std::to_string(scale) + "x";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    // directory_iterator promises no order; sorting keeps the search order the same everywhere.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const platform::XmlNode root = platform::XmlNode::parse(text);
        // EXPECT, not ASSERT: the fatal form returns without a value, which a function with a
        // result does not allow.
        EXPECT_EQ(root.name(), "TextureAtlas") << file;
        atlases.push_back(std::make_unique<TextureAtlas>(std::make_shared<PageTexture>(scale), root));
    }
    return atlases;
}

// The parameter is the scale. The atlases are read anew for each test, and the two helpers search
// across all of them, so a test need not know which page holds a picture.
class AtlasReadingTest : public ::testing::TestWithParam<int> {
protected:
    std::shared_ptr<Texture> texture(const std::string& name) {
        for (auto& atlas : atlases_)
            if (auto found = atlas->getTexture(name)) return found;
        return nullptr;
    }
    std::vector<std::shared_ptr<Texture>> textures(const std::string& prefix) {
        std::vector<std::shared_ptr<Texture>> all;
        // One vector is handed to all atlases in turn, so that a clip whose frames are spread over
        // pages is counted whole.
        for (auto& atlas : atlases_) atlas->getTextures(prefix, &all);
        return all;
    }
    void SetUp() override { atlases_ = readAtlases(GetParam()); }
    std::vector<std::unique_ptr<TextureAtlas>> atlases_;
};

TEST_P(AtlasReadingTest, EveryPictureAndClipOfTheTableIsFound) {
    for (const Hint& hint : testing::allHints()) {
        switch (hint.kind) {
            case Kind::Picture:
            case Kind::Image: {
                // An Image row gives the name without its frame number, so its region is looked up
                // with 0000 added.
                const std::string name = hint.kind == Kind::Image ? hint.name + "0000" : hint.name;
                const auto found = texture(name);
                // Ends the whole test at the first name not found, because found is dereferenced
                // next.
                ASSERT_TRUE(found) << name;
                EXPECT_EQ(found->width(), hint.width) << name;  // points, whatever the scale
                EXPECT_EQ(found->height(), hint.height) << name;
                break;
            }
            case Kind::Clip:
                // The exact count also catches a foreign picture whose name happens to begin with
                // the prefix.
                EXPECT_EQ(textures(hint.name).size(), std::size_t(hint.frames)) << hint.name;
                break;
            default: break;
        }
    }
}

TEST_P(AtlasReadingTest, TwelveFrameEffectLastsEightTenthsOfASecondAtFifteenFrames) {
    const auto frames = textures("E_4023");
    ASSERT_EQ(frames.size(), 12u);
    // 12 frames at 15 a second last 12 / 15 = 0.8 s.
    engine::display::MovieClip clip(frames, 15);
    EXPECT_NEAR(clip.totalTime(), 0.8, 1e-9);
    EXPECT_EQ(textures("E_4003").size(), 1u);  // a one-frame effect, which the factories pause
}

TEST_P(AtlasReadingTest, TrimmedFirstFrameGivesTheClipPivot) {
    // pivot = texture width / 2 - frame x, texture height / 2 - frame y
    const auto frames = textures("stun_mc");
    ASSERT_FALSE(frames.empty());
    const auto& first = frames.front();
    ASSERT_NE(first->frame(), nullptr);
    EXPECT_EQ(first->width(), 40);
    EXPECT_EQ(first->height(), 30);
    // The negative offsets place the visible 40 x 30 part 20 right and 10 down inside the
    // untrimmed 100 x 60 frame. The pivot is then 20 + 20 = 40 across and 15 + 10 = 25 down.
    EXPECT_EQ(first->frame()->x, -20);
    EXPECT_EQ(first->frame()->y, -10);
    EXPECT_EQ(first->frame()->width, 100);
    EXPECT_EQ(first->frame()->height, 60);
    EXPECT_EQ(first->width() / 2 - first->frame()->x, 40);
    EXPECT_EQ(first->height() / 2 - first->frame()->y, 25);
    const auto plain = texture("E_40230000");
    ASSERT_TRUE(plain);
    // An untrimmed picture has a null frame, so test for null before reading one.
    EXPECT_EQ(plain->frame(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtlasReadingTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x"; });

}  // namespace
}  // namespace standin
