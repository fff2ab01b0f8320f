// The generator on small fixtures: names taken from a configuration reply, the check's verdicts,
// and byte-identical output from run to run.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "AssetIndex.h"
#include "Generator.h"
#include "StandinTree.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("standin-art-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    fs::path dir_;
};

// FNV-1a over every file's path (relative to the root) and bytes, in path order.
std::map<std::string, std::uint64_t> fileHashes(const fs::path& root) {
    std::map<std::string, std::uint64_t> hashes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::uint64_t hash = 1469598103934665603ull;
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
        hashes[fs::relative(entry.path(), root).string()] = hash;
    }
    return hashes;
}

const char* kConfig = R"({"data": {"cfg_version": "7", "cfg": {
  "avatar": {"A_1001_2": {"name": "one", "res": "A_1001_2"}, "A_7001_3": {"name": "new", "res": ""},
             "A_7002_1": {"res": "A_7001_3"}},
  "effect": {"E_001": ["E_2015_8", "E_3010_7", "E_4005_7", "E_9004_5"], "E_002": ["E_7777"]},
  "combat_main": {"M_001_1": {"line": [3, ["-m003", "m001", "grass"], 7]}}
}}})";

TEST_F(GeneratorTest, ConfigurationNamesIconsPortraitsEffectsSoundsAndBackgrounds) {
    const std::vector<Hint> hints = Generator::hintsFromConfig(write("config.json", kConfig));
    std::map<std::string, Kind> byName;
    for (const Hint& h : hints) byName[h.name + "/" + kindName(h.kind)] = h.kind;
    for (const char* expected :
         {"A_1001_2_icon0000/picture", "A_1001_2/sprite", "A_7001_3_icon0000/picture", "A_7001_3/sprite",
          "E_2015/clip", "E_3010/clip", "E_4005/clip", "E_9004/sound", "E_7777/clip", "m003/bitmap", "m001/bitmap"})
        EXPECT_EQ(byName.count(expected), 1u) << expected;
    EXPECT_EQ(byName.count("grass/bitmap"), 0u);  // any other name is replaced by one of the six at run time
    EXPECT_EQ(byName.count("-m003/bitmap"), 0u);
    // "A_7002_1" points at the picture of "A_7001_3": named once after merging.
    const std::vector<Hint> merged = Generator::merge({}, hints);
    int portraits = 0;
    for (const Hint& h : merged) portraits += h.name == "A_7001_3" && h.kind == Kind::Sprite;
    EXPECT_EQ(portraits, 1);
}

TEST_F(GeneratorTest, MissingOrEmptyConfigurationNamesNothing) {
    EXPECT_TRUE(Generator::hintsFromConfig((dir_ / "absent.json").string()).empty());
    EXPECT_TRUE(Generator::hintsFromConfig(write("empty.json", R"({"data": {}})")).empty());
    EXPECT_THROW(Generator::hintsFromConfig(write("broken.json", "{\"data\": ")), std::exception);
}

TEST_F(GeneratorTest, CheckFailsOnAMissingNameAndOnAWrongSize) {
    std::vector<Hint> hints = parseHints(
        "guideClick0000\tpicture\t64\t64\n"
        "E_4023\tclip\t32\t32\t12\teffect\n"
        "Font_numAndtag_1\tfont\t-\t16\n"
        "drop\tsound\n"
        "m006\tbitmap\t64\t102\t-\tbattle\t-\tlib=battle_bg\n"
        "A_1001_2\tsprite\t30\t40\t-\thero1\t-\tlib=heroes_1 special=20,30\n");
    hints = Generator::merge(hints, Generator::hintsFromConfig(write("config.json", kConfig)));
    Generator::generate(hints, (dir_ / "out").string());
    const std::string assets = (dir_ / "out" / "assets").string();
    std::string report;
    EXPECT_EQ(checkTree(hints, assets, report), 0) << report;
    EXPECT_NE(report.find("ok      clip\t\"E_40230011\""), std::string::npos) << report;

    // A clip frame, a sound and the 2x copy of a bitmap go missing; a bitmap's size changes.
    std::vector<Hint> wrongSize = hints;
    for (Hint& h : wrongSize)
        if (h.name == "m001") h.height = 1000;
    fs::remove(dir_ / "out" / "assets" / "audio" / "drop.mp3");
    fs::remove(dir_ / "out" / "assets" / "libs" / "2x" / "battle_bg.xml");
    std::string after;
    const int failures = checkTree(wrongSize, assets, after);
    EXPECT_NE(after.find("MISSING sound\t\"drop\""), std::string::npos) << after;
    EXPECT_NE(after.find("MISSING bitmap\t\"m006\"\tno bitmap symbol at 2x"), std::string::npos) << after;
    EXPECT_NE(after.find("MISSING bitmap\t\"m001\"\tsize 640 x 1020, expected 640 x 1000"), std::string::npos) << after;
    EXPECT_EQ(failures, 1 + 3 + 1);  // the sound, m006 / m003 / m001 at 2x, m001 at 1x
}

TEST_F(GeneratorTest, LabelledSetWritesTheNameAcrossEveryPicture) {
    // The debugging set: a flat box with the name across it, where the drawn set has a clear
    // button without text.
    const std::vector<Hint> hints = parseHints("UI_btn_mainFun0000\tpicture\t140\t56\t-\tbutton\n");
    for (bool labelled : {false, true}) {
        const fs::path out = dir_ / (labelled ? "labelled" : "drawn");
        Generator::Options options;
        options.labelled = labelled;
        Generator::generate(hints, out.string(), options);
        const auto page = platform::display::PngCodec::readFile((out / "assets/textures/1x/standin_1.png").string());
        // Along the rows of the picture (placed at 2, 2), between its rounded ends: the drawn
        // button is shaded from top to bottom, so each row is one colour.
        std::size_t most = 0;
        for (int y = 2 + 6; y < 2 + 56 - 6; ++y) {
            std::set<std::uint32_t> colours;
            for (int x = 2 + 16; x < 2 + 140 - 16; ++x) colours.insert(page->getPixel(x, y));
            most = std::max(most, colours.size());
        }
        if (labelled) {
            EXPECT_GT(most, 3u);
        } else {
            EXPECT_EQ(most, 1u);
        }
        // The drawn button is rounded: its corner pixel is clear.
        if (!labelled) {
            EXPECT_EQ(page->getPixel32(2, 2) >> 24, 0u);
        }
    }
}

TEST_F(GeneratorTest, EachPictureRepeatsItsEdgeIntoTheGapAroundIt) {
    // Two opaque pictures on one shelf, 2 points apart: a filtered sample just past an edge must
    // read that picture's own edge, never the page's background or the neighbour.
    const std::vector<Hint> hints = parseHints("UI_bg_a\tpicture\t40\t30\t-\tbg\nUI_bg_b\tpicture\t40\t30\t-\tbg-pve\n");
    Generator::generate(hints, dir_.string(), {});
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const auto page = platform::display::PngCodec::readFile(
            (dir_ / ("assets/textures/" + std::to_string(scale) + "x/standin_1.png")).string());
        ASSERT_TRUE(page);
        const int gap = 2 * scale, band = gap / 2, w = 40 * scale, h = 30 * scale;
        const int left = gap, right = gap + w + gap, top = gap;  // the two pictures' first columns and row
        for (int y = top; y < top + h; ++y) {
            for (int d = 1; d <= band; ++d) {
                EXPECT_EQ(page->getPixel32(left - d, y), page->getPixel32(left, y)) << "left of the first, row " << y;
                EXPECT_EQ(page->getPixel32(left + w - 1 + d, y), page->getPixel32(left + w - 1, y));
                EXPECT_EQ(page->getPixel32(right - d, y), page->getPixel32(right, y));
            }
        }
        for (int x = left; x < left + w; ++x)
            for (int d = 1; d <= band; ++d) {
                EXPECT_EQ(page->getPixel32(x, top - d), page->getPixel32(x, top));
                EXPECT_EQ(page->getPixel32(x, top + h - 1 + d), page->getPixel32(x, top + h - 1));
            }
        // Corners take the corner pixel.
        EXPECT_EQ(page->getPixel32(left - band, top - band), page->getPixel32(left, top));
    }
}

struct Placed {
    int page = 0;  // from 1, as the page files are numbered
    int x = 0, y = 0;
};

// Every atlas picture of a tree at a scale, where it lies; `sizes` takes each page's size in pixels.
std::map<std::string, Placed> placesOf(const fs::path& assets, int scale, std::map<int, std::pair<int, int>>& sizes) {
    std::map<std::string, Placed> places;
    const fs::path dir = assets / "textures" / (std::to_string(scale) + "x");
    const std::regex region(R"re(<SubTexture name="([^"]*)" x="(\d+)" y="(\d+)")re");
    for (int page = 1; fs::exists(dir / ("standin_" + std::to_string(page) + ".xml")); ++page) {
        std::ifstream in(dir / ("standin_" + std::to_string(page) + ".xml"));
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(xml.begin(), xml.end(), region), end; m != end; ++m)
            places[(*m)[1]] = {page, std::stoi((*m)[2]), std::stoi((*m)[3])};
        const auto png =
            platform::display::PngCodec::readFile((dir / ("standin_" + std::to_string(page) + ".png")).string());
        sizes[page] = png ? std::make_pair(png->width(), png->height()) : std::make_pair(0, 0);
    }
    return places;
}

TEST_F(GeneratorTest, StartPicturesTakeTheFirstPageAndEveryOtherPictureKeepsItsPlace) {
    // Two short pictures the start draws would pack after three tall ones, beside the last; marked,
    // they take a page of their own before all others. The others keep their places and their
    // pages' sizes (a page one of them leaves keeps the size it had), so they sample as before.
    const std::string rest = "UI_tall_{1..3}\tpicture\t500\t1000\t-\tnone\nUI_low_b\tpicture\t80\t20\t-\tbutton\n";
    const std::string start = "UI_low_a\tpicture\t40\t30\t-\tbutton\t\t";
    Generator::generate(parseHints(rest + start + "\n"), (dir_ / "plain").string());
    Generator::generate(parseHints(rest + start + "first\n"), (dir_ / "first").string());
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::map<int, std::pair<int, int>> plainSizes, firstSizes;
        const auto plain = placesOf(dir_ / "plain" / "assets", scale, plainSizes);
        const auto first = placesOf(dir_ / "first" / "assets", scale, firstSizes);
        ASSERT_EQ(plain.size(), 5u);
        ASSERT_EQ(first.size(), 5u);
        EXPECT_EQ(plain.at("UI_low_a").page, 2);  // beside the third tall picture
        ASSERT_EQ(first.at("UI_low_a").page, 1);
        EXPECT_EQ(first.at("UI_low_a").x, 2 * scale);
        EXPECT_EQ(first.at("UI_low_a").y, 2 * scale);
        EXPECT_EQ(firstSizes.at(1), std::make_pair(44 * scale, 34 * scale));
        ASSERT_EQ(firstSizes.size(), 3u);
        for (const auto& [name, place] : first) {
            if (name == "UI_low_a") continue;
            SCOPED_TRACE(name);
            const Placed& before = plain.at(name);
            EXPECT_EQ(place.page, before.page + 1);
            EXPECT_EQ(place.x, before.x);
            EXPECT_EQ(place.y, before.y);
            EXPECT_EQ(firstSizes.at(place.page), plainSizes.at(before.page));
        }
    }
}

TEST_F(GeneratorTest, TheBuiltTreesStartPicturesShareTheFirstPage) {
    // The pictures the table marks as drawn by the start lie on the first page, alone there, so
    // that the start decodes that page for all of them.
    std::set<std::string> marked;
    for (const Hint& h : testing::allHints())
        if (h.first) marked.insert(h.kind == Kind::Image ? h.name + "0000" : h.name);
    EXPECT_GE(marked.size(), 4u);
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::map<int, std::pair<int, int>> sizes;
        std::set<std::string> onFirst;
        for (const auto& [name, place] : placesOf(testing::builtAssets(), scale, sizes))
            if (place.page == 1) onFirst.insert(name);
        EXPECT_EQ(onFirst, marked);
    }
}

TEST_F(GeneratorTest, TwoGenerationsGiveByteIdenticalTrees) {
    // The build wrote one tree; a second generation from the same inputs must give the same bytes
    // (no time stamps, no order taken from threads or the file system). This also keeps the
    // build's tree current with the table and the scenarios.
    Generator::generate(testing::allHints(), (dir_ / "again").string());
    const auto again = fileHashes(dir_ / "again" / "assets");
    EXPECT_GT(again.size(), 700u);
    EXPECT_EQ(again, fileHashes(testing::builtAssets()));
}

TEST_F(GeneratorTest, AHerosClipDrawnAsTheHeroOfItsArtNamesThatClipsRegionsAndMovesNothing) {
    // "A_1301_3" shows the art of "A_2001" (as "A_2001_3" does): its clip's frames are those of
    // "A_2001_3_MC", named at their regions, so the pages and every other picture stay where they
    // were without them.
    const char* without = R"({"data": {"cfg": {"avatar": {"A_2001_3": {"res": "A_2001"}, "A_2001_2": {"res": "A_2001"}}}}})";
    const char* with = R"({"data": {"cfg": {"avatar": {"A_2001_3": {"res": "A_2001"}, "A_2001_2": {"res": "A_2001"},
                                                      "A_1301_3": {"res": "A_2001"}, "A_1301_2": {"res": "A_2001"}}}}})";
    const std::vector<Hint> table = parseHints("UI_bg_a\tpicture\t40\t30\t-\tbg\n");
    std::map<int, std::pair<int, int>> sizesBefore, sizesAfter;
    Generator::generate(Generator::merge(table, Generator::hintsFromConfig(write("without.json", without))),
                        (dir_ / "without").string());
    Generator::generate(Generator::merge(table, Generator::hintsFromConfig(write("with.json", with))),
                        (dir_ / "with").string());
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const auto before = placesOf(dir_ / "without" / "assets", scale, sizesBefore);
        const auto after = placesOf(dir_ / "with" / "assets", scale, sizesAfter);
        for (const auto& [name, at] : before) {
            ASSERT_TRUE(after.count(name)) << name;
            EXPECT_EQ(after.at(name).page, at.page) << name;
            EXPECT_EQ(after.at(name).x, at.x) << name;
            EXPECT_EQ(after.at(name).y, at.y) << name;
        }
        for (int frame = 0; frame < 8; ++frame) {
            const std::string digits = "000" + std::to_string(frame);
            const std::string own = "A_1301_3_MC" + digits, shared = "A_2001_3_MC" + digits;
            ASSERT_TRUE(after.count(own)) << own;
            EXPECT_EQ(after.at(own).page, before.at(shared).page) << own;
            EXPECT_EQ(after.at(own).x, before.at(shared).x) << own;
            EXPECT_EQ(after.at(own).y, before.at(shared).y) << own;
        }
        EXPECT_EQ(sizesAfter, sizesBefore) << "no page grows";
    }
    // Alone, "A_1301_4" has no "A_2001_4" clip to share: its frames are drawn in places of their own.
    const char* alone = R"({"data": {"cfg": {"avatar": {"A_1301_4": {"res": "A_2001"}}}}})";
    Generator::generate(Generator::hintsFromConfig(write("alone.json", alone)), (dir_ / "alone").string());
    std::map<int, std::pair<int, int>> sizes;
    const auto places = placesOf(dir_ / "alone" / "assets", 1, sizes);
    ASSERT_TRUE(places.count("A_1301_4_MC0000"));
    const Placed at = places.at("A_1301_4_MC0000");
    const auto page = platform::display::PngCodec::readFile(
        (dir_ / "alone" / "assets" / "textures" / "1x" / ("standin_" + std::to_string(at.page) + ".png")).string());
    ASSERT_TRUE(page);
    int drawn = 0;
    for (int y = at.y; y < at.y + 200; ++y)
        for (int x = at.x; x < at.x + 160; ++x) drawn += (page->getPixel32(x, y) >> 24) != 0;
    EXPECT_GT(drawn, 160 * 200 / 10);
}

}  // namespace
}  // namespace standin
