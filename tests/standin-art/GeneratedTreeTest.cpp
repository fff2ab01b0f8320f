// The tree the build generated: every name the game asks for is there, at the sizes the game
// relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "AssetIndex.h"
#include "StandinTree.h"
#include "engine/display/MovieClip.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "support/SourcePaths.h"

namespace standin {
namespace {

using platform::display::PngCodec;
using testing::allHints;
using testing::builtAssets;

class GeneratedTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { index_ = new AssetIndex(builtAssets()); }
    static void TearDownTestSuite() {
        delete index_;
        index_ = nullptr;
    }
    static const AssetIndex& index() { return *index_; }

private:
    static AssetIndex* index_;
};
AssetIndex* GeneratedTreeTest::index_ = nullptr;

TEST_F(GeneratedTreeTest, EveryNameOfTheTableAndTheScenariosResolves) {
    std::string report;
    const int failures = checkTree(allHints(), builtAssets(), report);
    EXPECT_EQ(failures, 0) << report;
}

struct SizeCase {
    const char* name;
    const char* library;
    int width, height;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class LibraryBitmapSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LibraryBitmapSizeTest, PictureHasTheDeclaredSizeAtBothScales) {
    for (const char* scale : {"1x", "2x"}) {
        const std::string file = builtAssets() + "/libs/" + scale + "/" + GetParam().library + "/" +
                                 symbolFileName(GetParam().name) + ".png";
        const auto bitmap = PngCodec::readFile(file);
        EXPECT_EQ(bitmap->width(), GetParam().width) << file;
        EXPECT_EQ(bitmap->height(), GetParam().height) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Symbols, LibraryBitmapSizeTest,
                         ::testing::Values(SizeCase{"cartoon3_7", "comics", 58, 45},
                                           SizeCase{"png_bg_avatar", "screen_bg", 643, 1103},
                                           SizeCase{"UI_box_RouletteRobot1", "anim_frames", 256, 306},
                                           SizeCase{"m006", "battle_bg", 640, 1020},
                                           SizeCase{"cartoon2_17", "comics", 640, 871},
                                           SizeCase{"halo001", "battle_bg", 726, 716}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(GeneratedTreeTest, LibrariesHoldThe482SymbolsOnceEach) {
    // The table names the 482 symbols of the eight libraries: 114 bitmaps, 366 sprites, the close
    // button and the font.
    std::map<Kind, int> kinds;
    std::set<std::string> libraries, named;
    for (const Hint& h : Generator::merge(readHintFile(zavtest::sourceDir() + "/tools/standin-art/hints.tsv"), {}))
        if (!h.library.empty()) {
            ++kinds[h.kind];
            libraries.insert(h.library);
            named.insert(h.name);
        }
    EXPECT_EQ(kinds[Kind::Bitmap], 114);
    EXPECT_EQ(kinds[Kind::Sprite], 366);
    EXPECT_EQ(kinds[Kind::Button], 1);
    EXPECT_EQ(kinds[Kind::LibFont], 1);
    EXPECT_EQ(libraries.size(), 8u);
    // In the tree no name stands in two libraries: the scale-free ones and those of one scale. Beyond
    // the table's it holds only the pictures the default scenario's hero rows name in "res" (the
    // three sample heroes every road shows).
    std::size_t symbols = 0;
    std::set<std::string> names, beyond;
    for (int scale : {0, 1}) {
        symbols += index().symbols(scale).size();
        for (const auto& [name, symbol] : index().symbols(scale)) {
            names.insert(name);
            if (!named.count(name)) beyond.insert(name);
        }
    }
    EXPECT_EQ(names.size(), symbols);
    EXPECT_EQ(beyond, (std::set<std::string>{"A_1001", "A_2001", "A_3001"}));
    EXPECT_EQ(index().symbols(0).at(" ").kind, "sprite");
    EXPECT_EQ(index().symbols(0).at("A_web_btn_close").kind, "movieclip");
    EXPECT_EQ(index().symbols(0).at("Csjcyy").kind, "font");
    EXPECT_EQ(index().symbols(0).at("Csjcyy").family, "DejaVu Sans");
    EXPECT_EQ(index().symbols(2).size(), index().symbols(1).size());
}

TEST_F(GeneratedTreeTest, SomeHeroPicturesCarryASpecialRectangle) {
    const Symbol& special = index().symbols(0).at("A_1001_2");
    EXPECT_TRUE(special.special);
    EXPECT_LT(special.specialWidth, special.width);
    EXPECT_FALSE(index().symbols(0).at("A_1001_3").special);
    EXPECT_EQ(index().symbols(0).count("A_1001_1"), 0u);  // hero 1001 has no one-star picture
}

TEST_F(GeneratedTreeTest, TwelveFrameEffectPlaysForEightTenthsOfASecondAtFifteenFrames) {
    const std::vector<std::string> frames = index().namesWithPrefix(1, "E_4023");
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(frames.front(), "E_40230000");
    EXPECT_EQ(frames.back(), "E_40230011");
    std::vector<engine::display::MovieClip::TexturePtr> textures;
    for (const std::string& name : frames) {
        const Region& r = index().regions(1).at(name);
        textures.push_back(std::make_shared<engine::textures::SolidColorTexture>(r.width, r.height, 0xFFFFFFFF, nullptr));
    }
    engine::display::MovieClip clip(textures, 15);
    EXPECT_NEAR(clip.totalTime(), 0.8, 1e-9);
}

TEST_F(GeneratedTreeTest, EveryClipPrefixSelectsOnlyItsOwnFrames) {
    // A clip is every texture whose name begins with its prefix: another picture under a longer
    // name would join it as an extra frame.
    for (const Hint& hint : allHints()) {
        if (hint.kind != Kind::Clip) continue;
        for (int scale : {1, 2})
            EXPECT_EQ(index().namesWithPrefix(scale, hint.name).size(), std::size_t(hint.frames)) << hint.name;
    }
}

TEST_F(GeneratedTreeTest, OneFrameClipsHaveExactlyOneFrame) {
    for (const char* clip : {"E_4003", "avatarDrop", "lineSign11", "lineSign21"})
        EXPECT_EQ(index().namesWithPrefix(1, clip).size(), 1u) << clip;
}

TEST_F(GeneratedTreeTest, TrimmedPictureGetsItsPivotFromItsFrame) {
    // The pivot of a clip is the centre of its first frame's visible content: texture width / 2
    // minus the frame's x, in points (pixels divided by the scale).
    for (int scale : {1, 2}) {
        const Region& r = index().regions(scale).at("stun_mc0000");
        ASSERT_TRUE(r.hasFrame);
        EXPECT_EQ(r.width / scale, 40);
        EXPECT_EQ(r.height / scale, 30);
        EXPECT_EQ(r.frameX / scale, -20);
        EXPECT_EQ(r.frameY / scale, -10);
        EXPECT_EQ(r.frameWidth / scale, 100);
        EXPECT_EQ(r.frameHeight / scale, 60);
        EXPECT_EQ(r.width / scale / 2 - r.frameX / scale, 40);
        EXPECT_EQ(r.height / scale / 2 - r.frameY / scale, 25);
    }
    EXPECT_FALSE(index().regions(1).at("stun_rm0000").hasFrame);
}

TEST_F(GeneratedTreeTest, FramePicturesAreLargerThanTheirSliceGrids) {
    // A grid that reaches beyond its picture cuts its slices out of the neighbouring pictures of the
    // atlas. The far edges, in points, of the widest grid the screens cut each picture with.
    struct Grid {
        const char* name;
        int right, bottom;
    };
    for (const Grid& g : {
             Grid{"UI_bg_9slice_0_0000", 110 + 70, 55 + 20},   // information and task frames
             Grid{"UI_bg_9slice_1_0000", 83 + 88, 94 + 100},   // the alert's and pop-up panels' frame
             Grid{"UI_bg_9slice_3_0000", 90 + 100, 0},         // their title bar, three slices across
             Grid{"UI_bar_info_base_0000", 14 + 200, 12 + 18}, // the hub's info bar: nine slices, and three down
         }) {
        const Region& r = index().regions(1).at(g.name);
        EXPECT_GT(r.width, g.right) << g.name;
        EXPECT_GT(r.height, g.bottom) << g.name;
    }
}

TEST_F(GeneratedTreeTest, DoubleScaleAtlasHoldsTheSamePicturesAtTwiceThePixels) {
    ASSERT_EQ(index().regions(1).size(), index().regions(2).size());
    for (const auto& [name, r] : index().regions(1)) {
        const Region& r2 = index().regions(2).at(name);
        EXPECT_EQ(r2.width, 2 * r.width) << name;
        EXPECT_EQ(r2.height, 2 * r.height) << name;
    }
}

// The default picture doubles as the tutorial's press ring: a ring of light near its rim, the hole
// and the corners clear, so the word of the button it rings stays readable.
TEST_F(GeneratedTreeTest, DefaultPictureIsARingOfLightWithAClearInside) {
    const Region& r = index().regions(1).at("guideClick0000");
    // Find its atlas image: the page whose document names the region.
    std::shared_ptr<platform::display::BitmapData> page;
    for (int n = 1; !page && n < 100; ++n) {
        const std::string stem = builtAssets() + "/textures/1x/standin_" + std::to_string(n);
        std::ifstream xml(stem + ".xml");
        if (!xml) break;
        const std::string text((std::istreambuf_iterator<char>(xml)), std::istreambuf_iterator<char>());
        if (text.find("\"guideClick0000\"") != std::string::npos) page = PngCodec::readFile(stem + ".png");
    }
    ASSERT_TRUE(page);
    const int x = int(r.x), y = int(r.y);
    ASSERT_EQ(int(r.width), 64);
    // On the ring, 2-3 points inside the rim on every side: light and nearly opaque.
    for (auto [px, py] : {std::pair{32, 2}, std::pair{32, 61}, std::pair{2, 32}, std::pair{61, 32}}) {
        const std::uint32_t argb = page->getPixel32(x + px, y + py);
        EXPECT_GE(argb >> 24, 0xA0u) << px << "," << py;
        EXPECT_GE((argb >> 16) & 0xFF, 0xE0u) << px << "," << py;
    }
    // The hole (all but the outer tenth of the radius) and the corners are clear.
    for (auto [px, py] : {std::pair{32, 32}, std::pair{32, 9}, std::pair{55, 32}, std::pair{2, 2}, std::pair{61, 61}})
        EXPECT_EQ(page->getPixel32(x + px, y + py) >> 24, 0u) << px << "," << py;
}

TEST_F(GeneratedTreeTest, SeaBandJoinsSideBySide) {
    const auto sea = PngCodec::readFile(builtAssets() + "/libs/1x/screen_bg/UI_box_key_sea_.png");
    ASSERT_EQ(sea->width(), 772);
    // Across the seam between two copies the columns must read as they do across the band's own
    // stripe boundaries, and no side border may stand at the edge.
    const int period = 772 / 4;
    for (int y : {3, 20, sea->height() - 20, sea->height() - 4}) {
        EXPECT_EQ(sea->getPixel(sea->width() - 1, y), sea->getPixel(period - 1, y)) << y;
        EXPECT_EQ(sea->getPixel(0, y), sea->getPixel(period, y)) << y;
        EXPECT_EQ(sea->getPixel(sea->width() - 2, y), sea->getPixel(sea->width() - 1, y)) << y;
    }
}

// A picture of the atlas at the scale, copied out of its page.
std::shared_ptr<platform::display::BitmapData> atlasPicture(const AssetIndex& index, int scale, const std::string& name) {
    const Region& r = index.regions(scale).at(name);
    for (int n = 1; n < 200; ++n) {
        const std::string stem = builtAssets() + "/textures/" + std::to_string(scale) + "x/standin_" + std::to_string(n);
        std::ifstream xml(stem + ".xml");
        if (!xml) break;
        const std::string text((std::istreambuf_iterator<char>(xml)), std::istreambuf_iterator<char>());
        if (text.find("\"" + name + "\"") == std::string::npos) continue;
        const auto page = PngCodec::readFile(stem + ".png");
        auto picture = std::make_shared<platform::display::BitmapData>(int(r.width), int(r.height), true, 0);
        picture->copyPixels(*page, platform::geom::Rectangle(r.x, r.y, r.width, r.height), platform::geom::Point(0, 0));
        return picture;
    }
    return nullptr;
}

// The tutorial's pointer is pinned by the middle of its right edge, turned and moved over the word
// of the button it points at: its tip is drawn right there, and the rest, an arrow's outline, lets
// the word read through it.
TEST_F(GeneratedTreeTest, PointerHasItsTipAtTheRightMiddleAndIsMostlyClear) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const auto pointer = atlasPicture(index(), scale, "guideMouse0000");
        ASSERT_TRUE(pointer);
        ASSERT_EQ(pointer->width(), 48 * scale);
        ASSERT_EQ(pointer->height(), 48 * scale);
        const int w = pointer->width(), h = pointer->height();
        const auto alpha = [&](int x, int y) { return pointer->getPixel32(x, y) >> 24; };
        // The tip: the last two points of the right edge's middle are light and nearly opaque.
        std::uint32_t tip = 0;
        for (int y = h / 2 - scale; y < h / 2 + scale; ++y)
            for (int x = w - 2 * scale; x < w; ++x)
                if (alpha(x, y) > (tip >> 24)) tip = pointer->getPixel32(x, y);
        EXPECT_GE(tip >> 24, 0xA0u);
        EXPECT_GE((tip >> 16) & 0xFF, 0xC0u);
        // Inside the head, a fifth of the side back from the tip: nearly clear.
        EXPECT_LE(alpha(w - w / 5, h / 2), 0x50u);
        // The left corners (a quarter of the side each way) are clear, and so is most of the picture.
        int clear = 0, drawnInCorners = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x < w / 4 && (y < h / 4 || y >= h - h / 4) && alpha(x, y) != 0) ++drawnInCorners;
                if (alpha(x, y) < 0x10) ++clear;
            }
        EXPECT_EQ(drawnInCorners, 0);
        EXPECT_GE(clear, w * h * 2 / 3);
    }
}

constexpr double kPiForStars = 3.14159265358979323846;

// Light pixels (label text) in a rectangle of a picture; nearly clear pixels (the smoothed edge of
// a rounded plate) are not seen.
int lightPixels(const platform::display::BitmapData& b, int x0, int y0, int x1, int y1) {
    int light = 0;
    for (int y = std::max(0, y0); y < std::min(b.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(b.width(), x1); ++x) {
            if ((b.getPixel32(x, y) >> 24) < 0x80) continue;
            const std::uint32_t p = b.getPixel(x, y);
            if (((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 160 && (p & 0xFF) > 160) ++light;
        }
    return light;
}

// A picture from the atlas or, for a library bitmap ("libs/..."), from its file.
std::shared_ptr<platform::display::BitmapData> anyPicture(const AssetIndex& index, int scale, const std::string& name) {
    if (name.rfind("libs/", 0) == 0) {
        std::string path = name;
        path.replace(0, 5, "libs/" + std::to_string(scale) + "x/");
        return PngCodec::readFile(builtAssets() + "/" + path + ".png");
    }
    return atlasPicture(index, scale, name);
}

TEST_F(GeneratedTreeTest, NoPictureCarriesItsNameAndButtonsNoText) {
    // Backgrounds, icons and pictures of text the player meets carry no name: nothing light along
    // their bottom edge (the lowest 12 points, clear of an icon's glyph), where a name would go.
    for (const char* name : {"libs/battle_bg/m006", "libs/screen_bg/png_bg_ui", "libs/screen_bg/png_activity_bg",
                             "libs/screen_bg/UI_fund_font", "UI_main_bg_modified_0000", "A_loading_bg_back_0000",
                             "UI_service_icon_0000", "loadFight0000", "ui_logo", "ui_logo0000"}) {
        for (int scale : {1, 2}) {
            const auto picture = anyPicture(index(), scale, name);
            ASSERT_TRUE(picture) << name;
            const int w = picture->width(), h = picture->height();
            EXPECT_EQ(lightPixels(*picture, 0, h - 12 * scale, std::min(w, 120 * scale), h), 0) << name << " at " << scale;
        }
    }
    // Buttons, frames, bars and tabs carry no text: along the middle row of a button, between its
    // rounded ends, one colour.
    for (const char* name : {"UI_btn_normalFun_0000", "UI_bg_9slice_1_0000", "UI_bar_exp_1_0000",
                             "UI_tab_selectedSkin_0_0000", "combatTop0000", "combatBottom0000"}) {
        const auto picture = atlasPicture(index(), 1, name);
        ASSERT_TRUE(picture) << name;
        const int y = picture->height() / 2, margin = std::min(picture->height() / 2, 16);
        std::set<std::uint32_t> colours;
        for (int x = margin; x < picture->width() - margin; ++x) colours.insert(picture->getPixel32(x, y));
        EXPECT_EQ(colours.size(), 1u) << name;
    }
}

TEST_F(GeneratedTreeTest, PicturesOfWordsCarryTheirWord) {
    // The logo, the title's enter button, the home screen's feature plates and its corner buttons:
    // light letters across their middle, and each plate its own word.
    const std::vector<std::string> names = {"ui_logo", "UI_selectService_btn_jryx_0000", "UI_txt_mainFun_0000",
                                            "UI_txt_mainFun_0001", "UI_txt_mainFun_0002", "UI_txt_mainFun_0006",
                                            "UI_btn_activityMainFun0000", "UI_btn_friendMainFun0000",
                                            "UI_btn_2_0000", "UI_btn_superteam0000", "libs/screen_bg/UI_fund_font"};
    std::map<std::string, std::vector<std::uint32_t>> seen;
    for (const std::string& name : names) {
        for (int scale : {1, 2}) {
            const auto picture = anyPicture(index(), scale, name);
            ASSERT_TRUE(picture) << name;
            const int w = picture->width(), h = picture->height();
            EXPECT_GT(lightPixels(*picture, w / 10, h * 3 / 10, w * 9 / 10, h * 7 / 10), 12 * scale * scale)
                << name << " at " << scale;
            if (scale == 1) {
                std::vector<std::uint32_t> pixels;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) pixels.push_back(picture->getPixel32(x, y));
                for (const auto& [other, those] : seen) EXPECT_NE(those, pixels) << name << " looks like " << other;
                seen[name] = pixels;
            }
        }
    }
}

TEST_F(GeneratedTreeTest, RatingStarsAreStarsEarnedGoldAndTheOthersDim) {
    struct Case {
        const char* name;
        bool earned;
    };
    for (const Case& c : {Case{"UI_icon_avatarStar_0_0000", true}, Case{"UI_icon_avatarStar_0_0001", false},
                          Case{"UI_icon_avatarStar_0_0002", false}}) {
        for (int scale : {1, 2}) {
            const auto star = atlasPicture(index(), scale, c.name);
            ASSERT_TRUE(star) << c.name;
            const int w = star->width(), h = star->height();
            const std::uint32_t middle = star->getPixel32(w / 2, h / 2);
            const int r = (middle >> 16) & 0xFF, g = (middle >> 8) & 0xFF, b = middle & 0xFF;
            EXPECT_EQ(middle >> 24, 0xFFu) << c.name;
            EXPECT_EQ(r > 180 && g > 120 && b < r - 60, c.earned) << c.name << " at " << scale << ": " << std::hex << middle;
        }
    }
    // A star, not a dot or a shield: the notch between its two upper points is clear, its top
    // point filled.
    for (const char* name : {"UI_icon_avatarStar_0_0000", "UI_icon_avatarStar_0_0002"}) {
        const auto star = atlasPicture(index(), 2, name);
        ASSERT_TRUE(star) << name;
        const double s = star->width(), cx = s / 2, cy = s / 2 + s * 0.03, r = s * 0.47;
        const double notch = -kPiForStars / 2 + kPiForStars / 5;  // between the top point and the next
        const int nx = int(cx + 0.8 * r * std::cos(notch)), ny = int(cy + 0.8 * r * std::sin(notch));
        EXPECT_LT(star->getPixel32(nx, ny) >> 24, 0x40u) << name << " at the notch";
        EXPECT_EQ(star->getPixel32(int(cx), int(cy - 0.8 * r)) >> 24, 0xFFu) << name << " at the top point";
    }
}

TEST_F(GeneratedTreeTest, AnIconWithAWordCarriesItUnderItsGlyph) {
    // The bottom bar's buttons: each its own word in the lower third, white, clear of the glyph.
    const auto home = atlasPicture(index(), 1, "UI_icon_bottom_0_0000");
    const auto adventure = atlasPicture(index(), 1, "UI_icon_bottom_1_0000");
    ASSERT_TRUE(home && adventure);
    const int w = home->width(), h = home->height();
    const int band = h * 64 / 100;
    EXPECT_GT(lightPixels(*home, 0, band, w, h), 40) << "the word";
    EXPECT_GT(lightPixels(*adventure, 0, band, w, h), lightPixels(*home, 0, band, w, h)) << "a longer word";
    EXPECT_EQ(lightPixels(*home, 0, h * 2 / 100, w, h * 12 / 100), 0) << "nothing above the glyph";
}

TEST_F(GeneratedTreeTest, AwardPicturesLeaveTheirBottomClearForTheCount) {
    // An award's count is a 25-point line centred on its picture's bottom edge: the lower half of
    // that line lies over the picture, and there the picture must be clear for the digits to read.
    constexpr int kCountHalf = 13;
    for (int type = 0; type <= 16; ++type) {
        const std::string name = std::string("UI_award_ui_type_00") + (type < 10 ? "0" : "") + std::to_string(type);
        const auto picture = atlasPicture(index(), 1, name);
        ASSERT_TRUE(picture) << name;
        const int w = picture->width(), h = picture->height();
        int under = 0, above = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if ((picture->getPixel32(x, y) >> 24) < 0x20) continue;
                (y >= h - kCountHalf ? under : above) += 1;
            }
        EXPECT_EQ(under, 0) << name << ": the subject runs under the count";
        EXPECT_GT(above, w * h / 20) << name << ": too little of the subject shows";
    }
}

TEST_F(GeneratedTreeTest, TheRankingsMedalsStayInsideTheirRowAboveTheButton) {
    // A ranking row is 110 points high; its Team button, 60 high, stands 15 above the row's bottom,
    // and a medal's bottom edge 10 points below the button's top. What the medal draws higher than
    // 45 points above its bottom edge would lie over the row above.
    constexpr int kRowRoom = 45;
    for (const char* name : {"UI_pvp_icon_2_0000", "UI_pvp_icon_2_0001", "UI_pvp_icon_2_0002"}) {
        const auto picture = atlasPicture(index(), 1, name);
        ASSERT_TRUE(picture) << name;
        const int w = picture->width(), h = picture->height();
        int outside = 0, inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if ((picture->getPixel32(x, y) >> 24) < 0x20) continue;
                (y < h - kRowRoom ? outside : inside) += 1;
            }
        EXPECT_EQ(outside, 0) << name << ": the medal reaches into the row above";
        EXPECT_GT(inside, 30 * 30) << name << ": too little of the medal shows";
    }
}

TEST_F(GeneratedTreeTest, TheTreasureKeyLeavesRoomForTheChestCountBeforeIt) {
    // The treasure tab sets the chest picture at 0.3 with the chest count after it, 10 points from
    // the panel's edge plus the chest's width, and the key picture's left edge 100 points from that
    // edge. "x" and six digits at size 20 take 88 points.
    constexpr double kCountWidth = 88;
    const auto chest = atlasPicture(index(), 1, "UI_box_key_box_0000");
    const auto key = atlasPicture(index(), 1, "UI_box_key_key_0000");
    ASSERT_TRUE(chest && key);
    int firstColumn = key->width();
    for (int y = 0; y < key->height(); ++y)
        for (int x = 0; x < key->width(); ++x)
            if ((key->getPixel32(x, y) >> 24) >= 0x20) firstColumn = std::min(firstColumn, x);
    ASSERT_LT(firstColumn, key->width()) << "the key shows";
    const double room = 100 + firstColumn - (10 + 0.3 * chest->width());
    EXPECT_GE(room, kCountWidth) << "the chest count runs under the key";
}

TEST_F(GeneratedTreeTest, ThePopUpTitlesOrnamentLeavesTheFramesCornersToTheFrame) {
    // The pop-up frames set the title's ornament 15 points inside their top corners (the right one
    // mirrored, under the close button), where the frame draws its own corner ornament: anything it
    // showed there would stand as a loose mark at the left and under the close button at the right.
    const auto ornament = atlasPicture(index(), 1, "UI_bg_9slice_2_0000");
    ASSERT_TRUE(ornament);
    int shown = 0;
    for (int y = 0; y < ornament->height(); ++y)
        for (int x = 0; x < ornament->width(); ++x)
            if ((ornament->getPixel32(x, y) >> 24) >= 0x20) ++shown;
    EXPECT_EQ(shown, 0) << "points of the ornament show";
}

TEST_F(GeneratedTreeTest, RadioChoicesShowTheirRingAloneForTheLabelWrittenOverThem) {
    // A wash or training choice writes its label over its picture from x 30: only the ring, in the
    // first 30 points, may show there.
    for (const char* name : {"UI_equip_radio_0_0000", "UI_equip_radio_0_0001"}) {
        const auto picture = atlasPicture(index(), 1, name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width(), 225) << name;
        EXPECT_EQ(picture->height(), 30) << name;
        int ring = 0, beyond = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if ((picture->getPixel32(x, y) >> 24) >= 0x20) (x < 30 ? ring : beyond) += 1;
        EXPECT_GT(ring, 200) << name << ": no ring";
        EXPECT_EQ(beyond, 0) << name << ": the look runs under the label";
    }
}

TEST_F(GeneratedTreeTest, PlatesForTheGamesDarkWordsAreLightAndTheOthersDark) {
    // The middle of a picture the game writes dark words on (the stage effect's and the coin
    // lines' yellow plate, a shop row's coin strip) is light; a plate for white words stays dark.
    struct Case {
        const char* name;
        bool light;
    };
    for (const Case& c : {Case{"UI_wordbg_yellow_0_0000", true}, Case{"UI_bg_shop_0_0000", true},
                          Case{"UI_bg_shop_4_0000", true}, Case{"UI_bg_title_0_0000", false},
                          Case{"UI_bg_shop_5_0000", false}}) {
        for (int scale : {1, 2}) {
            const auto picture = atlasPicture(index(), scale, c.name);
            ASSERT_TRUE(picture) << c.name;
            const int w = picture->width(), h = picture->height();
            const int light = lightPixels(*picture, w * 2 / 5, h * 2 / 5, w * 3 / 5, h * 3 / 5);
            const int all = (w * 3 / 5 - w * 2 / 5) * (h * 3 / 5 - h * 2 / 5);
            if (c.light)
                EXPECT_EQ(light, all) << c.name << " at " << scale;
            else
                EXPECT_EQ(light, 0) << c.name << " at " << scale;
        }
    }
}

TEST_F(GeneratedTreeTest, SlicedPicturesStretchWithoutSmearing) {
    // Every picture cut with a slice grid is alike across the part any of its grids stretches
    // (columns from the inset to the far inset), so its border and corners land in the corners; a
    // nine-sliced frame is alike down that part too.
    int sliced = 0;
    for (const Hint& hint : allHints()) {
        if (hint.inset <= 0 || hint.kind != Kind::Picture) continue;
        ++sliced;
        for (int scale : {1, 2}) {
            const auto picture = atlasPicture(index(), scale, hint.name);
            ASSERT_TRUE(picture) << hint.name;
            const int in = hint.inset * scale, w = picture->width(), h = picture->height();
            for (int y = 0; y < h; ++y)
                for (int x = in; x < w - in; ++x)
                    ASSERT_EQ(picture->getPixel32(x, y), picture->getPixel32(in, y)) << hint.name << " " << x << "," << y;
            if (hint.group.rfind("frame", 0) != 0) continue;
            for (int x = 0; x < w; ++x)
                for (int y = in; y < h - in; ++y)
                    ASSERT_EQ(picture->getPixel32(x, y), picture->getPixel32(x, in)) << hint.name << " " << x << "," << y;
        }
    }
    EXPECT_GE(sliced, 15);
}

TEST_F(GeneratedTreeTest, HealthBarsShowTheirFillApartFromTheirFrame) {
    // Team 1 green, team 2 red, and neither the colour of the frame's trough.
    const auto middle = [&](const char* name) {
        const auto p = atlasPicture(index(), 1, name);
        return p->getPixel(p->width() / 2, p->height() / 2);
    };
    const auto green = [](std::uint32_t p) { return ((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 40; };
    const auto red = [](std::uint32_t p) { return ((p >> 16) & 0xFF) > ((p >> 8) & 0xFF) + 40; };
    EXPECT_TRUE(green(middle("aHp10000")));
    EXPECT_TRUE(red(middle("aHp20000")));
    EXPECT_TRUE(green(middle("heroHp130000")));
    EXPECT_TRUE(red(middle("heroHp230000")));
    const std::uint32_t trough = middle("aFrame10000");
    EXPECT_LT(((trough >> 16) & 0xFF) + ((trough >> 8) & 0xFF) + (trough & 0xFF), 150u);
}

TEST_F(GeneratedTreeTest, TwoHeroesAreToldApartAndFaceRight) {
    const auto a = PngCodec::readFile(builtAssets() + "/libs/heroes_1/A_1001_5.png");
    const auto b = PngCodec::readFile(builtAssets() + "/libs/heroes_3/A_2001_4.png");
    ASSERT_EQ(a->width(), b->width());
    // The bodies differ in colour: the middle of the chest.
    const std::uint32_t pa = a->getPixel(a->width() / 2 - 20, a->height() * 3 / 5);
    const std::uint32_t pb = b->getPixel(b->width() / 2 - 20, b->height() * 3 / 5);
    EXPECT_NE(pa, pb);
    // Not mirror images of themselves: the weapon stands on the right.
    int differ = 0;
    for (int y = 0; y < a->height(); y += 4)
        for (int x = 0; x < a->width() / 2; x += 2) differ += a->getPixel(x, y) != a->getPixel(a->width() - 1 - x, y);
    EXPECT_GT(differ, 100);
}

TEST_F(GeneratedTreeTest, ClipFramesMove) {
    for (const char* clip : {"E_1003", "stun_mc", "poison_rm", "A_loading_avatar_", "fightDoorGlow", "A_1001_3_MC"}) {
        const auto first = atlasPicture(index(), 1, std::string(clip) + "0000");
        const auto later = atlasPicture(index(), 1, std::string(clip) + "0003");
        ASSERT_TRUE(first && later) << clip;
        int differ = 0;
        for (int y = 0; y < first->height(); ++y)
            for (int x = 0; x < first->width(); ++x) differ += first->getPixel32(x, y) != later->getPixel32(x, y);
        EXPECT_GT(differ, first->width() * first->height() / 50) << clip;
    }
}

TEST_F(GeneratedTreeTest, BitmapFontsHaveDigitsAndTwiceTheSizeAtDoubleScale) {
    for (const char* face : {"Font_numAndtag_1", "Font_numAndtag_2", "Font_numAndtag_3"}) {
        std::map<int, int> lineHeights;
        for (int scale : {1, 2}) {
            ASSERT_TRUE(index().hasFont(scale, face)) << face;
            std::ifstream in(builtAssets() + "/fonts/" + std::to_string(scale) + "x/" + face + ".fnt");
            const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (char c : std::string("0123456789+-%"))
                EXPECT_NE(xml.find("<char id=\"" + std::to_string(int(c)) + "\""), std::string::npos) << face << c;
            const std::size_t at = xml.find("lineHeight=\"");
            ASSERT_NE(at, std::string::npos);
            lineHeights[scale] = std::stoi(xml.substr(at + 12));
        }
        EXPECT_NEAR(lineHeights[2], 2 * lineHeights[1], 2) << face;
    }
}

// A text's colour tints a bitmap font's glyphs: the glyphs are white inside a dark outline, with
// no hue of their own, so that a digit given yellow is yellow (and reads on a portrait) and one
// given red is red.
TEST_F(GeneratedTreeTest, BitmapFontGlyphsAreWhiteInADarkOutline) {
    for (const char* face : {"Font_numAndtag_1", "Font_numAndtag_2", "Font_numAndtag_3"}) {
        const auto page = PngCodec::readFile(builtAssets() + "/fonts/1x/" + std::string(face) + ".png");
        int white = 0, dark = 0, hued = 0;
        for (int y = 0; y < page->height(); ++y)
            for (int x = 0; x < page->width(); ++x) {
                if ((page->getPixel32(x, y) >> 24) < 0xF0) continue;  // the smoothed edges
                const std::uint32_t p = page->getPixel(x, y);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (r > 0xF0 && g > 0xF0 && b > 0xF0) ++white;
                if (r < 0x30 && g < 0x30 && b < 0x30) ++dark;
                if (std::abs(r - g) > 8 || std::abs(g - b) > 8) ++hued;
            }
        EXPECT_GT(white, 0) << face;
        EXPECT_GT(dark, 0) << face;
        EXPECT_EQ(hued, 0) << face;
    }
}

// The frames the screens write on in white and in the house's warning red (a level's cap, a value
// that fell): in the middle of each, the red reads at 3:1 at least.
TEST_F(GeneratedTreeTest, FramesLetTheWarningRedReadAtThreeToOne) {
    auto luminance = [](std::uint32_t c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(((c >> 16) & 0xFF) / 255.0) + 0.7152 * channel(((c >> 8) & 0xFF) / 255.0) +
               0.0722 * channel((c & 0xFF) / 255.0);
    };
    const double red = luminance(0xD23939);
    for (const char* frame : {"UI_bg_9slice_1_0000",    // the pop-ups' frame
                              "UI_bg_9slice_7_0000",    // the purple frame of the hero and equipment boxes
                              "UI_bg_0_9_0000"}) {      // the dialogs' shared frame
        const auto picture = atlasPicture(index(), 1, frame);
        ASSERT_TRUE(picture) << frame;
        const double inside = luminance(picture->getPixel(picture->width() / 2, picture->height() / 2));
        EXPECT_GE((std::max(inside, red) + 0.05) / (std::min(inside, red) + 0.05), 3.0) << frame;
    }
}

}  // namespace
}  // namespace standin
