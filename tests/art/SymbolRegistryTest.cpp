// The art registry filled from the libraries' manifests: the stand-in libraries of initLoader load
// every symbol once with its kind and size under the scale rule; a second definition of a name and
// each malformed entry is an error naming the manifest and the line while the rest still loads;
// numbered frames come in numeric order; the texture factories give the default picture for a
// missing name or a wrong kind and store nothing; textures made from symbols come back after a
// lost GPU context; a picture decoded ahead on a worker is the one decoded on the spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/display/Image.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Xml.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/NativeStageRenderer.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Sprite.h"
#include "platform/loader/DecodeAhead.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using art::SymbolRegistry;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;

// Read in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which shows up later as a failed parse or check.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const fs::path& standinAssets() {
    static const fs::path dir = fs::path(zavtest::binaryDir()) / "standin-art";
    return dir;
}

// One item of the loader configuration. For the type "bitmap" the id holds the texture scale the
// library is meant for.
struct Entry {
    std::string type, id, src;
};

std::vector<Entry> initLoader() {
    const auto root = platform::XmlNode::parse(readFile(fs::path(zavtest::sourceDir()) / "assets/config/initLoader.xml"));
    std::vector<Entry> entries;
    for (const auto& item : root.children("item"))
        entries.push_back({item.attribute("type"), item.attribute("id"), item.attribute("src")});
    return entries;
}

// The relative src is the name the registry reports in its errors and in a symbol's `defined`, so
// the tests can compare against it wherever the build folder lies. The full path goes along
// separately, and the manifest text is passed in already read.
SymbolRegistry::LibraryLoad load(const std::string& src) {
    const fs::path path = standinAssets() / src;
    return SymbolRegistry::registerLibrary(src, path.string(), readFile(path));
}

// Loads the stand-in libraries as start-up does at texture scale `scale`.
std::vector<std::string> loadStandinLibraries(int scale, std::vector<std::string>* errors = nullptr) {
    std::vector<std::string> registered;
    for (const Entry& e : initLoader()) {
        // Bitmap libraries of different scales define the same names, so just the one for the
        // wanted scale may load; libraries of other types load at every scale.
        if (e.type == "bitmap" && e.id != std::to_string(scale)) continue;
        const auto result = load(e.src);
        registered.insert(registered.end(), result.registered.begin(), result.registered.end());
        if (errors) errors->insert(errors->end(), result.errors.begin(), result.errors.end());
    }
    return registered;
}

// The registry is static state shared by the whole test process. Clearing it in the destructor
// also covers a test that an ASSERT ended early.
struct Registry : testing::Test {
    ~Registry() override { SymbolRegistry::resetForTests(); }
};

// Reads every manifest a second time on its own and compares what it lists with what the registry
// built from it.
TEST_F(Registry, TheStandinLibrariesRegisterEverySymbolOnceWithItsKindAndSize) {
    std::vector<std::string> errors;
    const auto registered = loadStandinLibraries(1, &errors);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const std::set<std::string> distinct(registered.begin(), registered.end());
    EXPECT_EQ(distinct.size(), registered.size()) << "no name twice";
    // A floor against an empty pass: with nothing loaded, the two checks above would hold as well.
    EXPECT_GT(registered.size(), 400u);

    // Each manifest entry of the loaded libraries resolves to its kind and its listed size.
    std::size_t listed = 0;
    for (const Entry& e : initLoader()) {
        // Must match the filter in loadStandinLibraries for scale 1, or the count at the end would
        // differ.
        if (e.type == "bitmap" && e.id != "1") continue;
        const auto manifest = platform::XmlNode::parse(readFile(standinAssets() / e.src));
        for (const auto& item : manifest.children("symbol")) {
            ++listed;
            const std::string name = item.attribute("name");
            SCOPED_TRACE(e.src + ": " + name);
            const SymbolRegistry::Symbol* s = SymbolRegistry::symbol(name);
            // ASSERT rather than EXPECT, as the pointer is dereferenced below.
            ASSERT_TRUE(s);
            const auto factory = SymbolRegistry::find(name);
            ASSERT_TRUE(factory);
            const std::string kind = item.attribute("kind");
            // The factory returns a variant: nothing for a font, the pixel data for a bitmap, a
            // display object for a sprite or a movie clip.
            auto instance = factory();
            if (kind == "font") {
                EXPECT_EQ(s->kind, SymbolRegistry::Kind::Font);
                EXPECT_FALSE(s->family.empty());
                EXPECT_TRUE(std::holds_alternative<std::monostate>(instance));
                continue;
            }
            const int w = std::stoi(item.attribute("width")), h = std::stoi(item.attribute("height"));
            if (kind == "bitmap") {
                auto* data = std::get_if<std::shared_ptr<platform::display::BitmapData>>(&instance);
                ASSERT_TRUE(data && *data);
                EXPECT_EQ((*data)->width(), w);
                EXPECT_EQ((*data)->height(), h);
            } else {
                auto* object = std::get_if<std::shared_ptr<platform::display::DisplayObject>>(&instance);
                ASSERT_TRUE(object && *object);
                // Sprites and movie clips both arrive as a DisplayObject. Comparing the cast with
                // the listed kind checks both directions, so a plain sprite that turned out to be
                // a clip fails too.
                const bool clip = dynamic_cast<platform::display::MovieClip*>(object->get()) != nullptr;
                EXPECT_EQ(clip, kind == "movieclip");
                // Measures the content of the built object instead of trusting the size stored
                // with the symbol.
                const auto box = platform::display::NativeStageRenderer::contentBounds(**object, (*object)->transformationMatrix());
                EXPECT_EQ(box.width, w);
                EXPECT_EQ(box.height, h);
            }
        }
    }
    // Every listed name was found above and no name was registered twice, so equal counts mean
    // that nothing was registered beyond the manifests.
    EXPECT_EQ(listed, registered.size());
    // The bitmaps of the other scale are not loaded.
    EXPECT_TRUE(SymbolRegistry::find("m001"));
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(SymbolRegistry::symbol("m001")->defined.rfind("assets/libs/1x/battle_bg.xml:", 0), 0u);
}

// The 2x manifest repeats names that the 1x one has already defined, so loading it second makes
// each of its entries collide.
TEST_F(Registry, ASecondDefinitionIsAnErrorNamingBothManifestsAndTheFirstStays) {
    loadStandinLibraries(1);
    const auto again = load("assets/libs/2x/battle_bg.xml");
    EXPECT_TRUE(again.registered.empty());
    // The count matters because the loop below would pass without checking anything if there were
    // no errors.
    ASSERT_EQ(again.errors.size(), 7u);
    for (const auto& error : again.errors) {
        EXPECT_EQ(error.rfind("assets/libs/2x/battle_bg.xml:", 0), 0u) << error;
        EXPECT_NE(error.find("already defined at assets/libs/1x/battle_bg.xml:"), std::string::npos) << error;
    }
    // The refused definition must not have replaced the origin recorded for the first one.
    EXPECT_EQ(SymbolRegistry::symbol("m003")->defined.rfind("assets/libs/1x/", 0), 0u);
}

TEST_F(Registry, FramesComeInTheOrderOfTheirNumbers) {
    loadStandinLibraries(1);
    const auto robot = SymbolRegistry::numberedFrames("UI_box_RouletteRobot");
    ASSERT_EQ(robot.size(), 12u);
    // Index i holds frame i + 1, as the numbering starts at 1.
    for (std::size_t i = 0; i < robot.size(); ++i) EXPECT_EQ(robot[i], "UI_box_RouletteRobot" + std::to_string(i + 1));
    const auto box = SymbolRegistry::numberedFrames("UI_box_key_clipBoxOpen_");
    ASSERT_EQ(box.size(), 15u);
    // Frames 9 and 10 are where the two orders part: sorted as text, "_10" comes before "_9", so
    // these checks fail for a plain string sort.
    EXPECT_EQ(box[8], "UI_box_key_clipBoxOpen_9");
    EXPECT_EQ(box[9], "UI_box_key_clipBoxOpen_10");
    EXPECT_TRUE(SymbolRegistry::numberedFrames("no_such_prefix").empty());
}

// One manifest holds ten broken entries among two good ones. Apart from its single mistake each
// picture entry is valid, so every error can be tied to one cause.
TEST_F(Registry, MalformedEntriesAreErrorsWithTheirLineAndTheOthersStillLoad) {
    zavtest::ScratchDir dir{"zav-art-manifest"};
    // The 4 x 2 size is what the valid entries declare; "wrongsize" asks for 5 x 2 from this same
    // file.
    platform::display::PngCodec::writeFile(platform::display::BitmapData(4, 2, true, 0xFF00FF00), (dir / "pic.png").string());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // registry looks at it.
    std::ofstream(dir / "junk.png") << "not a picture";
    const std::string manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<library name="t">
  <!-- <symbol name="in a comment"/> -->
  <symbol name="good" kind="bitmap" width="4" height="2" file="pic.png"/>
  <symbol kind="bitmap" width="4" height="2" file="pic.png"/>
  <symbol name="oddkind" kind="shape" width="4" height="2" file="pic.png"/>
  <symbol name="nosize" kind="sprite" width="four" height="2" file="pic.png"/>
  <symbol name="nofile" kind="sprite" width="4" height="2"/>
  <symbol name="missing" kind="bitmap" width="4" height="2" file="gone.png"/>
  <symbol name="wrongsize" kind="bitmap" width="5" height="2" file="pic.png"/>
  <symbol name="junk" kind="bitmap" width="4" height="2" file="junk.png"/>
  <symbol name="badavatar" kind="sprite" width="4" height="2" file="pic.png" specialAvatar="3"/>
  <symbol name="nofamily" kind="font"/>
  <symbol name="good" kind="bitmap" width="4" height="2" file="pic.png"/>
  <symbol name="hero" kind="sprite" width="4" height="2" file="pic.png" specialAvatar="2,1"/>
</library>
)";
    // The file t.xml is not written to the folder: the manifest comes from the string, and the
    // path serves to find the pictures beside it.
    const auto result = SymbolRegistry::registerLibrary("libs/t.xml", (dir / "t.xml").string(), manifest);
    EXPECT_EQ(result.registered, (std::vector<std::string>{"good", "hero"}));
    const std::vector<std::pair<int, std::string>> expected = {
        {5, "without a name"}, {6, "no known kind"},       {7, "width and height"},
        {8, "no picture file"}, {9, "gone.png"},           {10, "not a picture of 5 x 2"},
        {11, "junk.png"},       {12, "\"width,height\""}, {13, "no family"},
        {14, "already defined at libs/t.xml:4"},
    };
    // The loop indexes both lists, so the sizes have to agree before it runs.
    ASSERT_EQ(result.errors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& error = result.errors[i];
        EXPECT_EQ(error.rfind("libs/t.xml:" + std::to_string(expected[i].first) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(expected[i].second), std::string::npos) << error;
    }
    // A failed entry leaves no factory behind, not even one that would fail later.
    EXPECT_FALSE(SymbolRegistry::find("missing"));
    // The special avatar is a movie clip child covering its rectangle from the origin.
    auto instance = SymbolRegistry::find("hero")();
    auto sprite = std::dynamic_pointer_cast<platform::display::Sprite>(
        std::get<std::shared_ptr<platform::display::DisplayObject>>(instance));
    ASSERT_TRUE(sprite);
    auto marker = sprite->getChildByName("special_avatar");
    ASSERT_TRUE(dynamic_cast<platform::display::MovieClip*>(marker.get()));
    // The marker is 2 x 1 inside a 4 x 2 picture, so these numbers can only come from
    // specialAvatar="2,1" and not from the size of the symbol.
    const auto box = platform::display::NativeStageRenderer::contentBounds(*marker, marker->transformationMatrix());
    EXPECT_EQ(box.width, 2);
    EXPECT_EQ(box.height, 1);

    // A manifest that is not well-formed, or no library, is one error and registers nothing.
    for (const char* text : {"<library><symbol name=\"x\"</library>", "<atlas/>", ""}) {
        // The three texts are a tag that never closes, a well-formed document with another root,
        // and no text at all.
        const auto bad = SymbolRegistry::registerLibrary("libs/bad.xml", (dir / "bad.xml").string(), text);
        EXPECT_TRUE(bad.registered.empty()) << text;
        ASSERT_EQ(bad.errors.size(), 1u) << text;
        // The prefix ends at the manifest's name, so the check holds whether or not a line number
        // follows.
        EXPECT_EQ(bad.errors[0].rfind("libs/bad.xml", 0), 0u) << bad.errors[0];
    }
}

// A picture whose decoding was started ahead gives the instance the same pixels as one decoded on
// the spot, also when the file changed meanwhile; only library pictures are decoded ahead, and a
// file that is no PNG fails as it always does, though the workers could decode it.
TEST_F(Registry, APictureDecodedAheadGivesTheSamePixelsAsOneDecodedOnTheSpot) {
    using platform::display::BitmapData;
    using platform::loader::DecodeAhead;
    zavtest::ScratchDir dir{"zav-art-ahead"};
    // Gives all six pixels different values, so swapped rows or columns would show. With base
    // 0x80204060 the pixel at (2, 1) is 0x80204060 + 0x4422 + 0x110000 = 0x80318482; the alpha
    // stays 0x80, which brings partly transparent pixels into the comparison.
    const auto picture = [](std::uint32_t base) {
        BitmapData bitmap(3, 2, true, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) bitmap.setPixel32(x, y, base + std::uint32_t(x * 0x2211 + y * 0x110000));
        return bitmap;
    };
    platform::display::PngCodec::writeFile(picture(0x80204060), (dir / "pic.png").string());
    // A 1 x 1 GIF: the registry takes its size from the header, yet only PNG pictures are read.
    const char gif[] = "GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0\x2c\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3b";
    // The length is given explicitly because the data contains zero bytes; the - 1 drops the null
    // that ends the literal.
    std::ofstream(dir / "one.gif", std::ios::binary).write(gif, sizeof gif - 1);
    const std::string manifest = R"(<library name="t">
  <symbol name="pic" kind="bitmap" width="3" height="2" file="pic.png"/>
  <symbol name="framed" kind="sprite" width="3" height="2" file="pic.png"/>
  <symbol name="gif" kind="bitmap" width="1" height="1" file="one.gif"/>
  <symbol name="face" kind="font" family="Sans"/>
</library>)";
    // All four register, the GIF included, so its failure further down comes from reading the
    // picture and not from the manifest.
    ASSERT_EQ(SymbolRegistry::registerLibrary("libs/t.xml", (dir / "t.xml").string(), manifest).registered.size(), 4u);

    // Builds a new instance on each call and returns its picture data: directly for a bitmap
    // symbol, from the Bitmap that is the first child for a sprite.
    const auto bitmapOf = [](const std::string& name) {
        auto instance = SymbolRegistry::find(name)();
        if (auto* data = std::get_if<std::shared_ptr<BitmapData>>(&instance)) return *data;
        auto sprite = std::dynamic_pointer_cast<platform::display::Sprite>(
            std::get<std::shared_ptr<platform::display::DisplayObject>>(instance));
        return std::dynamic_pointer_cast<platform::display::Bitmap>(sprite->getChildAt(0))->bitmapData();
    };
    // Copies the pixels out, so that two pictures compare by content and not by pointer.
    const auto pixels = [](const BitmapData& b) {
        return std::vector<std::uint32_t>(b.data(), b.data() + std::size_t(b.width()) * std::size_t(b.height()));
    };

    // Whether a decode is expected to start for each name. The GIF counts as a picture here
    // although making its instance fails; the font has no picture, and the last two names are not
    // in this manifest.
    const struct {
        const char* name;
        bool started;
    } names[] = {{"pic", true}, {"framed", true}, {"gif", true}, {"face", false}, {"symbol_test_bitmap", false}, {"none", false}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(SymbolRegistry::decodeAhead(n.name), n.started);
        EXPECT_EQ(DecodeAhead::pending(), n.started ? 1u : 0u);
        // Drops the decode just started, so each name begins with none pending and the count can
        // be exactly 1 or 0.
        DecodeAhead::forgetAll();
    }

    for (const char* name : {"pic", "framed"}) {
        SCOPED_TRACE(name);
        // No decode is pending at this point, so this is the plain reading that the next one is
        // measured against.
        const auto onTheSpot = pixels(*bitmapOf(name));
        SymbolRegistry::decodeAhead(name);
        const auto ahead = bitmapOf(name);
        // Zero pending shows that the instance used up the decoded picture; otherwise equal pixels
        // could also come from a second decode on the spot.
        EXPECT_EQ(DecodeAhead::pending(), 0u) << "taken";
        EXPECT_EQ(ahead->width(), 3);
        EXPECT_EQ(pixels(*ahead), onTheSpot);
    }

    SymbolRegistry::decodeAhead("pic");
    // The new picture has other colours but the same 3 x 2 size, so the registered size still fits
    // and only the pixels can tell which version was used.
    platform::display::PngCodec::writeFile(picture(0xFF603000), (dir / "pic.png").string());
    EXPECT_EQ(pixels(*bitmapOf("pic")), pixels(*platform::display::PngCodec::readFile((dir / "pic.png").string())));

    // Checked first without and then with a decode ahead: the error must be the same type both
    // times, and the failed attempt must not leave its decode pending.
    EXPECT_THROW(bitmapOf("gif"), platform::display::PngError);
    SymbolRegistry::decodeAhead("gif");
    EXPECT_THROW(bitmapOf("gif"), platform::display::PngError);
    EXPECT_EQ(DecodeAhead::pending(), 0u);
}

// The texture factories over the stand-in libraries and atlases, drawn headless.
struct Pictures : testing::Test {
    // Declared before the assets, so it is destroyed after them.
    zavtest::HeadlessEngine gpu{256, 256, true};
    std::unique_ptr<zavtest::StandinArtAssets> standin;
    Pictures() {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        standin = std::make_unique<zavtest::StandinArtAssets>();
        loadStandinLibraries(1);
    }
    // This body runs before the members are destroyed, so the assets, the stored textures and the
    // symbols are all released while the engine still exists.
    ~Pictures() override {
        standin.reset();
        GlobalFunction::resetForTests();
        SymbolRegistry::resetForTests();
    }
    // Asked for by name on each call, so it is whatever the asset manager holds at that moment.
    std::shared_ptr<engine::textures::Texture> fallback() const {
        return standin->assets->getTexture(GlobalFunction::TEXTURE_DEFAULT);
    }
    // Two texture objects count as the same picture when they share a root and a size, even if the
    // objects differ. A null on either side is never a match, so two missing textures do not pass
    // as equal.
    static bool same(const std::shared_ptr<engine::textures::Texture>& a, const std::shared_ptr<engine::textures::Texture>& b) {
        return a && b && a->root() == b->root() && a->width() == b->width() && a->height() == b->height();
    }
};

TEST_F(Pictures, AMissingNameOrAWrongKindGivesTheDefaultPictureAndStoresNothing) {
    // Without a default picture every comparison below would fail for the wrong reason.
    ASSERT_TRUE(fallback());
    // byBD picks the factory: getTextureByBD when true, getTexture when false.
    struct Case {
        const char* name;
        bool byBD;
    };
    const Case cases[] = {
        {"no_such_symbol", false}, {"no_such_symbol", true}, {"A_1001_2", true},  // a sprite as a bitmap
        {"m001", false},                                                            // a bitmap as a sprite
        {"Csjcyy", false},         {"Csjcyy", true},                               // the font
        {"png_bg_center_main", true},                                               // names are whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.byBD ? " by bitmap" : " as a sprite"));
        // The second request shows that the first left nothing behind that would change the
        // answer.
        for (int twice = 0; twice < 2; ++twice) {
            const auto texture = c.byBD ? GlobalFunction::getTextureByBD(c.name) : GlobalFunction::getTexture(c.name);
            EXPECT_TRUE(same(texture, fallback()));
        }
        const auto names = standin->assets->getTextureNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(c.name)), 0) << "nothing is stored under the name";
    }
    // (A name drawn as a sprite joins the name list even when it gives no picture, as the cache's
    // rules say; no texture is stored under it.)
    // A wrong kind or a missing name through the hero picture gives the default picture too.
    const auto image = GlobalFunction::getAvatarUI("A_0000_0|12");
    EXPECT_TRUE(same(image->texture(), fallback()));
}

TEST_F(Pictures, BitmapsAndHeroPicturesHaveTheirSizesAndAreMadeOnce) {
    const auto bg = GlobalFunction::getTextureByBD("m003");
    EXPECT_EQ(bg->width(), 640);
    EXPECT_EQ(bg->height(), 1020);
    // Comparing shared pointers compares addresses, so this asks for the very same object and not
    // an equal one.
    EXPECT_EQ(GlobalFunction::getTextureByBD("m003"), bg) << "stored under its name";
    GlobalFunction::delTextureByBD("m003");
    const auto again = GlobalFunction::getTextureByBD("m003");
    // The old texture is still held by bg, so its address cannot be reused and a different pointer
    // really means a new object.
    EXPECT_NE(again, bg) << "made anew from the symbol";
    EXPECT_EQ(again->width(), 640);

    // A hero picture is drawn at its "special_avatar" rectangle when it has one.
    const auto* hero = SymbolRegistry::symbol("A_1001_2");
    ASSERT_TRUE(hero && hero->hasSpecialAvatar);
    // Drawn with a margin of 1 and enlarged to even sides: int(side + 1) with the lowest bit set, + 1.
    const auto even = [](int side) { return ((side + 1) | 1) + 1; };
    const auto picture = GlobalFunction::getTexture("A_1001_2");
    EXPECT_EQ(picture->width(), even(hero->specialAvatarWidth));
    EXPECT_EQ(picture->height(), even(hero->specialAvatarHeight));
    // The counterpart without a rectangle, which is drawn at the full size of the symbol.
    const auto* plain = SymbolRegistry::symbol("A_1001_3");
    ASSERT_TRUE(plain && !plain->hasSpecialAvatar);
    const auto whole = GlobalFunction::getTexture("A_1001_3");
    EXPECT_EQ(whole->width(), even(plain->width));
    EXPECT_EQ(whole->height(), even(plain->height));
    // Lists the two pictures drawn as sprites, in the order they were asked for; m003, made
    // through getTextureByBD, does not appear.
    EXPECT_EQ(GlobalFunction::getTextureList(), (std::vector<std::string>{"A_1001_2", "A_1001_3"}));
}

// Puts one picture from each path on the stage, a bitmap symbol and a hero picture, and compares
// whole frames from before and after the loss.
TEST_F(Pictures, ABitmapSymbolAndAHeroPictureComeBackAfterALostContext) {
    gpu.root().addChild(GlobalFunction::createImage("m001", true));
    auto hero = GlobalFunction::getAvatarUI("A_1001_2|7");
    hero->setY(20);
    gpu.root().addChild(hero);
    const auto before = gpu.frame();
    gpu.loseContext();
    const auto after = gpu.frame();
    ASSERT_EQ(before->width(), after->width());
    int differing = 0;
    // Two blank frames would be equal too, so at least one pixel must have colour. The mask leaves
    // out the alpha, so opaque black does not count.
    bool anyInk = false;
    for (int y = 0; y < before->height(); ++y) {
        for (int x = 0; x < before->width(); ++x) {
            if (before->getPixel32(x, y) != after->getPixel32(x, y)) ++differing;
            if ((before->getPixel32(x, y) & 0xFFFFFF) != 0) anyInk = true;
        }
    }
    EXPECT_TRUE(anyInk);
    EXPECT_EQ(differing, 0);
    // Clears the stage while the assets still exist, as the fixture's destructor releases them
    // next.
    gpu.root().removeChildren(0, -1, true);
}

}  // namespace
