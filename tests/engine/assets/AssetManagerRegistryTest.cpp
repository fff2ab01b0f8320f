// The asset registry: lookups across textures and atlases, name listings, replacement and removal
// rules per kind, dispose and purge, the log, and shared textures that images still show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/assets/AssetManager.h"
#include "platform/Xml.h"
#include "platform/display/BitmapData.h"
#include "platform/media/RecordingSound.h"
#include "platform/utils/ByteArray.h"

namespace {

using engine::textures::SubTexture;
using engine::textures::Texture;
using engine::textures::TextureAtlas;
using engine::assets::AssetManager;
using Names = std::vector<std::string>;

// Fills one AssetManager through its add methods and reads it back by name; loadQueue is not
// called here. Each test gets a fresh gpu and registry, so names cannot leak from one test into
// the next. The gpu is declared ahead of the registry, so it exists before the first texture is
// made and is destroyed after the registry. Tests compare shared pointers to prove that the very
// same object comes back, and use the gpu log or use counts to see what was released. A
// parameterised suite runs one add, replace and remove sequence over the six kinds of asset.
struct AssetRegistry : ::testing::Test {
    zavtest::RecordingEngine gpu;
    AssetManager assets;

    // Builds a new BitmapData at each call, so two calls give separate textures that an identity
    // check can tell apart.
    std::shared_ptr<Texture> texture(int size = 8) {
        return Texture::fromBitmapData(std::make_shared<platform::display::BitmapData>(size, size), false);
    }
    // An atlas over a new texture with regions of 2 x 2 points at the given names.
    std::shared_ptr<TextureAtlas> atlas(const Names& regions) {
        auto result = std::make_shared<TextureAtlas>(texture(16));
        // Regions lie side by side from x = 0: three names give x = 0, 2 and 4. The texture is 16
        // wide, so up to eight names fit in the row.
        double x = 0;
        for (const auto& name : regions) {
            result->addRegion(name, std::make_shared<platform::geom::Rectangle>(x, 0, 2, 2));
            x += 2;
        }
        return result;
    }
};

// The name btn is used twice, by a texture and by a region, while icon exists in the atlas alone,
// so one lookup shows the precedence and the other the fallback.
TEST_F(AssetRegistry, ARegisteredTextureWinsOverAnAtlasRegionAndBothAreListed) {
    auto own = texture();
    assets.addTexture("btn", own);
    auto sheet = atlas({"btn", "icon"});
    assets.addTextureAtlas("sheet", sheet);

    EXPECT_EQ(assets.getTexture("btn"), own);
    // A region comes back as a SubTexture whose parent is the atlas texture. The ASSERT below ends
    // the test before a failed cast could be dereferenced.
    auto icon = std::dynamic_pointer_cast<SubTexture>(assets.getTexture("icon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->parent(), sheet->texture());
    EXPECT_EQ(assets.getTexture("none"), nullptr);

    // Names are not made unique: btn is listed once for the texture and once for the region,
    // giving three entries.
    EXPECT_EQ(assets.getTextureNames(), (Names{"btn", "btn", "icon"}));
    const auto textures = assets.getTextures();
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[0], own);
    // Both btn entries yield the registered texture; the region hidden behind that name does not
    // appear as a texture of its own.
    EXPECT_EQ(textures[1], own);
}

TEST_F(AssetRegistry, OfTwoAtlasesWithOneRegionNameTheFirstAddedAnswers) {
    auto first = atlas({"star"});
    auto second = atlas({"star"});
    // The atlas names sort against the order of adding: z_first goes in before a_second. A lookup
    // that walked the atlases by name would give the second one and fail here.
    assets.addTextureAtlas("z_first", first);
    assets.addTextureAtlas("a_second", second);
    auto star = std::dynamic_pointer_cast<SubTexture>(assets.getTexture("star"));
    ASSERT_TRUE(star);
    EXPECT_EQ(star->parent(), first->texture());
    EXPECT_EQ(assets.getTextureNames("st"), (Names{"star", "star"}));
    // Replacing keeps the place in the order.
    assets.addTextureAtlas("z_first", atlas({"other"}));
    // The new z_first has no star, so the lookup moves on to the second atlas.
    star = std::dynamic_pointer_cast<SubTexture>(assets.getTexture("star"));
    EXPECT_EQ(star->parent(), second->texture());
}

TEST_F(AssetRegistry, PrefixesAreCaseSensitiveAndSortingIgnoresCase) {
    for (const char* name : {"btn_ok", "B3", "b2", "a1", "Btn_x"}) assets.addTexture(name, texture());
    EXPECT_EQ(assets.getTextureNames("Btn"), (Names{"Btn_x"}));
    EXPECT_EQ(assets.getTextureNames("btn"), (Names{"btn_ok"}));
    // A plain comparison of character codes would put capitals first: B3, Btn_x, a1, b2, btn_ok.
    // Here b2 comes before B3 and btn_ok before Btn_x, as if all were lower case.
    EXPECT_EQ(assets.getTextureNames(), (Names{"a1", "b2", "B3", "btn_ok", "Btn_x"}));

    // A list passed in is extended and sorted as a whole, its old entries included.
    Names result{"zz", "A0"};
    // The prefix selects b2 and btn_ok from the registry. It is not applied to the entries already
    // in the list, so zz and A0 stay although they do not start with b.
    assets.getTextureNames("b", &result);
    EXPECT_EQ(result, (Names{"A0", "b2", "btn_ok", "zz"}));

    assets.addObject("Omega", 1);
    assets.addObject("alpha", 2);
    // An empty prefix matches every name, and the old entry Beta is sorted in between alpha and
    // Omega.
    Names objects{"Beta"};
    EXPECT_EQ(assets.getObjectNames("", &objects), (Names{"alpha", "Beta", "Omega"}));
}

// ---- replacing and removing, per kind ----

struct KindCase {
    // Selects the branch in the add and remove lambdas and also ends the generated test name, so
    // it must be unique and made of letters, digits or underscores.
    const char* name;
    // Ends with an opening quote; the test appends the asset name and the closing quote, so
    // "Adding sound '" becomes "Adding sound 'x'".
    const char* addLine;
    const char* warning;
    // Cannot be derived from the add line: the XML kind logs "Adding XML" but "Removing xml".
    const char* removeLine;
};

class AssetRegistryKinds : public AssetRegistry, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AssetRegistryKinds, ReplacingWarnsAndRemovingAnUnknownNameLogs) {
    const KindCase& k = GetParam();
    zavtest::TraceCapture trace;
    // Needed for the log: with verbose off, the registry writes none of these lines.
    assets.setVerbose(true);
    const std::string kind = k.name;
    // Each call builds a new value under the same name, so the second call is a real replacement.
    // A kind that matches no branch would add nothing, and the log comparison at the end would
    // fail.
    auto add = [&] {
        if (kind == "texture") assets.addTexture("x", texture());
        if (kind == "atlas") assets.addTextureAtlas("x", atlas({"r"}));
        if (kind == "sound") assets.addSound("x", std::make_shared<platform::media::RecordingSound>("x", 10, nullptr));
        if (kind == "xml") assets.addXml("x", std::make_shared<platform::XmlNode>(platform::XmlNode::parse("<a/>")));
        if (kind == "object") assets.addObject("x", 1);
        if (kind == "bytes") assets.addByteArray("x", std::make_shared<platform::utils::ByteArray>("abc", 3));
    };
    auto remove = [&](const std::string& name) {
        if (kind == "texture") assets.removeTexture(name);
        if (kind == "atlas") assets.removeTextureAtlas(name);
        if (kind == "sound") assets.removeSound(name);
        if (kind == "xml") assets.removeXml(name);
        if (kind == "object") assets.removeObject(name);
        if (kind == "bytes") assets.removeByteArray(name);
    };
    add();
    add();
    // An unknown name is logged just like a known one, and removing it raises no error.
    remove("unknown");
    remove("x");
    const std::string addLine = std::string("[AssetManager] ") + k.addLine + "x'";
    // The whole list is compared, so an extra line or another order fails too. The warning follows
    // the second add line: the registry announces the addition first and then reports the clash.
    EXPECT_EQ(trace.lines, (Names{addLine, addLine, std::string("[AssetManager] ") + k.warning,
                                  std::string("[AssetManager] ") + k.removeLine + "unknown'",
                                  std::string("[AssetManager] ") + k.removeLine + "x'"}));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, AssetRegistryKinds,
    ::testing::Values(
        KindCase{"texture", "Adding texture '", "Warning: name was already in use; the previous texture will be replaced.",
                 "Removing texture '"},
        KindCase{"atlas", "Adding texture atlas '", "Warning: name was already in use; the previous atlas will be replaced.",
                 "Removing texture atlas '"},
        KindCase{"sound", "Adding sound '", "Warning: name was already in use; the previous sound will be replaced.",
                 "Removing sound '"},
        KindCase{"xml", "Adding XML '", "Warning: name was already in use; the previous XML will be replaced.",
                 "Removing xml '"},
        KindCase{"object", "Adding object '", "Warning: name was already in use; the previous object will be replaced.",
                 "Removing object '"},
        KindCase{"bytes", "Adding byte array '",
                 "Warning: name was already in use; the previous byte array will be replaced.", "Removing byte array '"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetRegistry, ReplacedValuesAreKeptOrReleasedByKind) {
    auto sound = std::make_shared<platform::media::RecordingSound>("s", 10, nullptr);
    assets.addSound("s", sound);
    assets.addSound("s", std::make_shared<platform::media::RecordingSound>("t", 10, nullptr));
    // One owner is left, the local pointer: the registry has dropped its reference.
    EXPECT_EQ(sound.use_count(), 1);   // only forgotten

    auto object = platform::Value::newObject({{"a", 1}});
    assets.addObject("o", object);
    assets.addObject("o", 2);
    EXPECT_EQ(object["a"].asInt(), 1);

    auto bytes = std::make_shared<platform::utils::ByteArray>("abc", 3);
    assets.addByteArray("b", bytes);
    assets.addByteArray("b", bytes);   // the very buffer again: not cleared
    EXPECT_EQ(bytes->length(), 3u);
    assets.addByteArray("b", std::make_shared<platform::utils::ByteArray>("de", 2));
    EXPECT_EQ(bytes->length(), 0u);   // cleared
    // Fetched before the removal, since the name no longer resolves afterwards.
    auto removed = assets.getByteArray("b");
    // With false the buffer is dropped but keeps its two bytes; the later removal without the
    // argument empties it.
    assets.removeByteArray("b", false);
    EXPECT_EQ(removed->length(), 2u);
    assets.addByteArray("b", removed);
    assets.removeByteArray("b");
    EXPECT_EQ(removed->length(), 0u);

    auto kept = texture();
    assets.addTexture("t", kept);
    assets.removeTexture("t", false);
    // The name is gone, yet the texture stays usable for whoever still holds it.
    EXPECT_FALSE(kept->isDisposed());
    EXPECT_EQ(assets.getTexture("t"), nullptr);
}

TEST_F(AssetRegistry, DisposeReleasesButKeepsNamesAndPurgeForgetsEverything) {
    auto plain = texture();
    auto sheet = atlas({"r"});
    auto xml = std::make_shared<platform::XmlNode>(platform::XmlNode::parse("<a/>"));
    auto bytes = std::make_shared<platform::utils::ByteArray>("abc", 3);
    auto sound = std::make_shared<platform::media::RecordingSound>("s", 10, nullptr);
    assets.addTexture("t", plain);
    // The atlas's own texture registered as well: dispose reaches it twice, harmlessly.
    assets.addTexture("sheet", sheet->texture());
    assets.addTextureAtlas("sheet", sheet);
    assets.addXml("x", xml);
    assets.addByteArray("b", bytes);
    assets.addSound("s", sound);
    assets.addObject("o", 7);

    // Clears the log of the uploads, so the count below covers dispose alone.
    gpu.log().clear();
    assets.dispose();
    // Two textures, two lines: plain and the atlas texture. Reaching the atlas texture a second
    // time through its other registration adds no third line.
    EXPECT_EQ(gpu.log().countOf("dispose"), 2u) << gpu.log().dump();
    EXPECT_EQ(assets.getTexture("t"), plain);
    EXPECT_TRUE(plain->isDisposed());
    EXPECT_TRUE(assets.getTexture("sheet")->isDisposed());
    EXPECT_EQ(assets.getTextureAtlas("sheet"), sheet);
    // The region is still found by name and reports the disposed state of the atlas texture
    // beneath it.
    EXPECT_TRUE(assets.getTexture("r")->isDisposed());
    EXPECT_EQ(assets.getXml("x"), xml);
    EXPECT_EQ(assets.getByteArray("b"), bytes);
    EXPECT_EQ(bytes->length(), 0u);
    EXPECT_EQ(assets.getSound("s"), sound);
    EXPECT_EQ(assets.getObject("o").asInt(), 7);

    assets.purge();
    EXPECT_EQ(assets.getTexture("t"), nullptr);
    EXPECT_EQ(assets.getTexture("r"), nullptr);
    EXPECT_EQ(assets.getTextureAtlas("sheet"), nullptr);
    EXPECT_EQ(assets.getXml("x"), nullptr);
    EXPECT_EQ(assets.getByteArray("b"), nullptr);
    EXPECT_EQ(assets.getSound("s"), nullptr);
    // Objects are held as Value, so a missing one shows as a null Value and not as a null pointer.
    EXPECT_TRUE(assets.getObject("o").isNull());
    EXPECT_TRUE(assets.getTextureNames().empty());
    EXPECT_TRUE(assets.getSoundNames().empty());
    EXPECT_TRUE(assets.getXmlNames().empty());
    EXPECT_TRUE(assets.getObjectNames().empty());
    EXPECT_TRUE(assets.getByteArrayNames().empty());
}

TEST_F(AssetRegistry, NothingIsWrittenWhileVerboseIsOff) {
    // Verbose is left at its default here, which must be off for the test to pass.
    zavtest::TraceCapture trace;
    assets.addTexture("t", texture());
    assets.addTexture("t", texture());
    assets.removeTexture("t");
    assets.removeXml("none");
    assets.enqueue(platform::Value(42));
    assets.enqueue(platform::Value("a/b.png"));
    assets.purge();
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(AssetRegistry, AnImageKeepsItsTextureWhenTheNameGetsAnotherOrIsRemoved) {
    // Counts below are relative to this start value, so textures that the engine itself made do
    // not matter.
    const auto liveAtStart = gpu.log().counters().liveTextures;
    auto shown = texture();
    assets.addTexture("hero", shown);
    auto image = std::make_shared<engine::display::Image>(assets.getTexture("hero"));
    // Drops the test's own pointer, leaving the registry and the image as holders.
    shown.reset();

    assets.addTexture("hero", texture());   // replaced under the used name
    EXPECT_FALSE(image->texture()->isDisposed());
    EXPECT_EQ(gpu.log().counters().liveTextures, liveAtStart + 2);

    assets.removeTexture("hero", true);     // removed with dispose on: the new one had no other holder
    EXPECT_EQ(gpu.log().counters().liveTextures, liveAtStart + 1);
    EXPECT_FALSE(image->texture()->isDisposed());
    gpu.stage->addChild(image);
    gpu.log().clear();
    gpu.engine->render();
    EXPECT_GE(gpu.log().counters().drawCalls, 1) << gpu.log().dump();

    // The stage holds a reference to its child, so the image must leave the stage before reset can
    // free it.
    gpu.stage->removeChild(image);
    image.reset();                          // the last holder lets go: the GPU object goes
    EXPECT_EQ(gpu.log().counters().liveTextures, liveAtStart);
}

TEST_F(AssetRegistry, ScaleAndMipMapsChangeTheSharedDefaultOptions) {
    AssetManager scaled(2.0, true);
    EXPECT_EQ(scaled.scaleFactor(), 2.0);
    EXPECT_TRUE(scaled.useMipMaps());
    scaled.setScaleFactor(1.5);
    scaled.setUseMipMaps(false);
    // 1.5 and 2.0 have exact binary forms, so comparing the doubles with EXPECT_EQ is sound.
    EXPECT_EQ(scaled.scaleFactor(), 1.5);
    EXPECT_FALSE(scaled.useMipMaps());
    EXPECT_FALSE(scaled.isLoading());
    EXPECT_EQ(scaled.numQueuedAssets(), 0);
}

}  // namespace
