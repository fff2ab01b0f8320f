// The texture cache and picture lookup of GlobalFunction: atlas regions, symbols drawn once and
// served again, the three name forms with and without options, the name list's order and limit,
// the default picture, removal by name, bitmaps of bitmap symbols; and that a texture an image
// shows stays alive and correct through eviction, replacement, removal and a lost GPU context.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/display/Image.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/assets/AssetManager.h"
#include "platform/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using engine::textures::Texture;
using platform::Value;

namespace {

using Rect = platform::geom::Rectangle;

// Installs an asset manager with an atlas holding the default picture and one region, and counts
// how often each symbol of the test is made.
class CacheFixture {
public:
    CacheFixture() {
        auto atlas = std::make_shared<engine::textures::TextureAtlas>(Texture::fromColor(64, 64, 0xFFFF00FF));
        atlas->addRegion(GlobalFunction::TEXTURE_DEFAULT, std::make_shared<Rect>(0, 0, 16, 16));
        atlas->addRegion("atlas_pic", std::make_shared<Rect>(16, 0, 8, 8));
        assets->addTextureAtlas("ui", atlas);
        GlobalData::s_assetManager = assets;
        for (const char* name : {"hero", "other", "third", "atlas_pic"}) addSprite(name, 10, 6);
        art::SymbolRegistry::registerSymbol("flat", [this] {
            ++made["flat"];
            return art::SymbolRegistry::Instance(std::make_shared<platform::display::BitmapData>(7, 5, false, 0xFF0000FF));
        });
    }
    ~CacheFixture() {
        GlobalData::s_assetManager.reset();
        GlobalFunction::resetForTests();
        art::SymbolRegistry::resetForTests();
    }

    void addSprite(const std::string& name, double w, double h) {
        art::SymbolRegistry::registerSymbol(name, [this, name, w, h] {
            ++made[name];
            auto s = std::make_shared<platform::display::Sprite>();
            s->graphics().beginFill(0x00FF00, 1);
            s->graphics().drawRect(0, 0, w, h);
            s->graphics().endFill();
            return art::SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(s));
        });
    }

    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::map<std::string, int> made;
};

// Atlas regions are made anew on each lookup: the same picture is the same region of the same root.
bool sameRegion(const std::shared_ptr<Texture>& a, const std::shared_ptr<Texture>& b) {
    return a && b && a->root() == b->root() && a->width() == b->width() && a->height() == b->height();
}

class TextureCache : public ::testing::Test {
protected:
    zavtest::RecordingEngine gpu;
    CacheFixture cache;
    std::shared_ptr<engine::assets::AssetManager>& assets = cache.assets;
    std::map<std::string, int>& made = cache.made;

    static Value options(double w = 12, double h = 12) {
        return Value::newObject({{"width", w}, {"height", h}, {"scale", 1}, {"x", 0}, {"y", 0}});
    }
    using Names = std::vector<std::string>;
};

TEST_F(TextureCache, AnAtlasRegionIsServedWithoutMakingTheSymbol) {
    auto texture = GlobalFunction::getTexture("atlas_pic");
    EXPECT_TRUE(sameRegion(texture, assets->getTexture("atlas_pic")));
    EXPECT_EQ(made["atlas_pic"], 0);
    EXPECT_TRUE(GlobalFunction::getTextureList().empty());
}

TEST_F(TextureCache, ASymbolIsMadeOnceServedAgainAndMovedToTheEndOfTheList) {
    auto hero = GlobalFunction::getTexture("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero, assets->getTexture("hero"));
    EXPECT_DOUBLE_EQ(hero->width(), 12);   // 10 x 6 drawn with a margin, made even
    EXPECT_DOUBLE_EQ(hero->height(), 8);
    GlobalFunction::getTexture("other");
    EXPECT_EQ(GlobalFunction::getTextureList(), (Names{"hero", "other"}));

    EXPECT_EQ(GlobalFunction::getTexture("hero"), hero);
    EXPECT_EQ(made["hero"], 1);
    EXPECT_EQ(GlobalFunction::getTextureList(), (Names{"other", "hero"}));

    // A plain name found again with options moves to the end as well.
    const auto other = assets->getTexture("other");
    EXPECT_EQ(GlobalFunction::getTexture("other", options()), other);
    EXPECT_EQ(made["other"], 1);
    EXPECT_EQ(GlobalFunction::getTextureList(), (Names{"hero", "other"}));
}

TEST_F(TextureCache, UnknownNamesAndSymbolsOfAnotherKindGiveTheDefaultPicture) {
    const auto fallback = assets->getTexture(GlobalFunction::TEXTURE_DEFAULT);
    EXPECT_TRUE(sameRegion(GlobalFunction::getTexture("no_such_symbol"), fallback));
    EXPECT_TRUE(GlobalFunction::getTextureList().empty());
    EXPECT_EQ(assets->getTexture("no_such_symbol"), nullptr);

    // A bitmap symbol is no sprite: the default, but its name has joined the list.
    EXPECT_TRUE(sameRegion(GlobalFunction::getTexture("flat"), fallback));
    EXPECT_EQ(GlobalFunction::getTextureList(), (Names{"flat"}));
    EXPECT_TRUE(sameRegion(GlobalFunction::getTexture("flat", options()), fallback));
    EXPECT_TRUE(sameRegion(GlobalFunction::getTextureByBD("hero"), fallback));   // a sprite is no bitmap

    // A "special_avatar" child that is no clip is a failure too; a clip marks the area drawn.
    art::SymbolRegistry::registerSymbol("marked", [] {
        auto s = std::make_shared<platform::display::Sprite>();
        s->graphics().beginFill(0xFF0000, 1);
        s->graphics().drawRect(0, 0, 40, 40);
        auto marker = std::make_shared<platform::display::MovieClip>();
        marker->name = "special_avatar";
        marker->graphics().beginFill(0, 1);
        marker->graphics().drawRect(0, 0, 20, 9);
        s->addChild(marker);
        return art::SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(s));
    });
    art::SymbolRegistry::registerSymbol("badly_marked", [] {
        auto s = std::make_shared<platform::display::Sprite>();
        auto marker = std::make_shared<platform::display::Sprite>();
        marker->name = "special_avatar";
        s->addChild(marker);
        return art::SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(s));
    });
    auto marked = GlobalFunction::getTexture("marked");
    EXPECT_DOUBLE_EQ(marked->width(), 22);
    EXPECT_DOUBLE_EQ(marked->height(), 12);
    EXPECT_TRUE(sameRegion(GlobalFunction::getTexture("badly_marked"), fallback));
}

struct NameCase {
    const char* label;
    const char* request;
    bool withOptions;
    const char* registeredUnder;
};

class TextureCacheNames : public TextureCache, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TextureCacheNames, AreRegisteredUnderTheirSymbolNameAndHitOnTheNextRequest) {
    const NameCase& c = GetParam();
    const Value cfg = c.withOptions ? options() : Value::null();
    auto first = GlobalFunction::getTexture(c.request, cfg);
    ASSERT_FALSE(sameRegion(first, assets->getTexture(GlobalFunction::TEXTURE_DEFAULT)));
    EXPECT_EQ(assets->getTexture(c.registeredUnder), first);
    EXPECT_EQ(GlobalFunction::getTexture(c.request, cfg), first);
    EXPECT_EQ(made["hero"], 1);
    // Only symbols drawn without options are listed, under their symbol name.
    EXPECT_EQ(GlobalFunction::getTextureList(), c.withOptions ? Names{} : Names{"hero"});
}

INSTANTIATE_TEST_SUITE_P(
    GlobalFunction, TextureCacheNames,
    ::testing::Values(NameCase{"PlainWithOptions", "hero", true, "hero_$icon"},
                      NameCase{"IconWithOptions", "hero_$icon", true, "hero_$icon"},
                      NameCase{"IconWithMoreTextAndOptions", "hero_$icon_big", true, "hero_$icon"},
                      NameCase{"CircleWithOptions", "hero_$circle", true, "hero_$circle"},
                      NameCase{"BothSuffixesAreAnIcon", "hero_$icon_$circle", true, "hero_$icon"},
                      NameCase{"PlainWithoutOptions", "hero", false, "hero"},
                      NameCase{"IconWithoutOptions", "hero_$icon", false, "hero"},
                      NameCase{"CircleWithoutOptions", "hero_$circle", false, "hero"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TextureCache, OptionsSizeTheBitmapAndTheCircleVariantIsCut) {
    auto icon = GlobalFunction::getTexture("hero", options(30, 20));
    EXPECT_DOUBLE_EQ(icon->width(), 30);
    EXPECT_DOUBLE_EQ(icon->height(), 20);
    auto circle = GlobalFunction::getTexture("hero_$circle", options(30, 30));
    EXPECT_DOUBLE_EQ(circle->width(), 30);
    EXPECT_NE(circle, icon);
}

TEST_F(TextureCache, TheLimitUnregistersTheOldestNameAndKeepsTheListAtTheLimit) {
    GlobalFunction::setTextureMaxForTests(2);
    GlobalFunction::getTexture("hero");
    GlobalFunction::getTexture("other");
    GlobalFunction::getTexture("hero");   // touched: "other" is now the oldest
    GlobalFunction::getTexture("third");
    EXPECT_EQ(GlobalFunction::getTextureList(), (Names{"hero", "third"}));
    EXPECT_EQ(assets->getTexture("other"), nullptr);
    EXPECT_NE(assets->getTexture("hero"), nullptr);

    // Removed by other means, a name is listed twice once it is made again.
    GlobalFunction::setTextureMaxForTests(GlobalFunction::TEXTURE_MAX);
    GlobalFunction::delTextureByBD("hero");
    GlobalFunction::getTexture("hero");
    EXPECT_EQ(GlobalFunction::getTextureList(), (Names{"hero", "third", "hero"}));
    GlobalFunction::getTexture("hero");   // the first place moves to the end
    EXPECT_EQ(GlobalFunction::getTextureList(), (Names{"third", "hero", "hero"}));
}

TEST_F(TextureCache, DelTextureByLoadingTakesANameOrAnArrayAndIgnoresOtherValues) {
    for (const char* name : {"hero", "other", "third"}) GlobalFunction::getTexture(name);
    GlobalFunction::delTextureByLoading(Value(42));
    EXPECT_NE(assets->getTexture("hero"), nullptr);
    GlobalFunction::delTextureByLoading(Value("hero"));
    EXPECT_EQ(assets->getTexture("hero"), nullptr);
    bool cancelled = false;
    auto onCancel = engine::events::listen([&cancelled] { cancelled = true; });
    assets->addEventListener("cancel", onCancel);
    GlobalFunction::delTextureByLoading(Value::newArray({Value("other"), Value::null(), Value("third")}), true);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(assets->getTexture("other"), nullptr);
    EXPECT_EQ(assets->getTexture("third"), nullptr);
    assets->removeEventListener("cancel", onCancel);
}

TEST_F(TextureCache, BitmapSymbolsAreRegisteredUnderTheirNameOutsideTheList) {
    auto flat = GlobalFunction::getTextureByBD("flat");
    EXPECT_DOUBLE_EQ(flat->width(), 7);
    EXPECT_EQ(GlobalFunction::getTextureByBD("flat"), flat);
    EXPECT_EQ(made["flat"], 1);
    EXPECT_TRUE(GlobalFunction::getTextureList().empty());
    GlobalFunction::delTextureByBD("flat");
    EXPECT_NE(GlobalFunction::getTextureByBD("flat"), flat);
    EXPECT_EQ(made["flat"], 2);

    auto image = GlobalFunction::createImage("flat", true);
    EXPECT_DOUBLE_EQ(image->width(), 7);
    EXPECT_DOUBLE_EQ(image->height(), 5);
    auto region = GlobalFunction::createImage("atlas_pic");
    EXPECT_DOUBLE_EQ(region->width(), 8);
}

TEST_F(TextureCache, GetBitmapByBDShowsANewInstanceOrTheRedPlaceholder) {
    auto missing = GlobalFunction::getBitmapByBD("no_such_symbol");
    ASSERT_NE(missing->bitmapData(), nullptr);
    EXPECT_EQ(missing->bitmapData()->width(), 50);
    EXPECT_EQ(missing->bitmapData()->height(), 20);
    EXPECT_EQ(missing->bitmapData()->getPixel32(49, 19), 0xFFFF0000u);

    auto flat = GlobalFunction::getBitmapByBD("flat");
    ASSERT_NE(flat->bitmapData(), nullptr);
    EXPECT_EQ(flat->bitmapData()->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_NE(GlobalFunction::getBitmapByBD("flat")->bitmapData(), flat->bitmapData());
    EXPECT_EQ(GlobalFunction::getBitmapByBD("hero")->bitmapData(), nullptr);
}

TEST_F(TextureCache, AnImageKeepsItsTextureThroughEvictionReplacementAndRemoval) {
    GlobalFunction::setTextureMaxForTests(1);
    auto image = GlobalFunction::createImage("hero");
    auto shown = image->texture();
    const auto liveWithImage = gpu.log().counters().liveTextures;

    GlobalFunction::getTexture("other");                          // evicts "hero"
    EXPECT_EQ(assets->getTexture("hero"), nullptr);
    auto again = GlobalFunction::getTexture("hero");               // made anew, evicts "other"
    EXPECT_NE(again, shown);
    assets->addTexture("hero", GlobalFunction::getTexture("third"));   // replaced
    GlobalFunction::delTextureByBD("hero");                         // removed
    again.reset();
    EXPECT_FALSE(shown->isDisposed());
    EXPECT_EQ(gpu.log().counters().liveTextures, liveWithImage + 1);   // "third" is still registered

    gpu.stage->addChild(image);
    gpu.log().clear();
    gpu.engine->render();
    EXPECT_GE(gpu.log().counters().drawCalls, 1);
    gpu.stage->removeChild(image);
    image.reset();
    EXPECT_FALSE(shown->isDisposed());
    const auto before = gpu.log().counters().liveTextures;
    const std::weak_ptr<Texture> watched = shown;
    shown.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(gpu.log().counters().liveTextures, before - 1);
}

// The cache answers what the registry holds: a made picture replaced or removed there by other
// means, an atlas added over it, or another asset manager put in place, is never served stale.
TEST_F(TextureCache, ACachedPictureFollowsTheRegistry) {
    auto hero = GlobalFunction::getTexture("hero");
    auto flat = GlobalFunction::getTextureByBD("flat");
    auto replacement = Texture::fromColor(3, 3, 0xFF000000);
    assets->addTexture("hero", replacement);
    EXPECT_EQ(GlobalFunction::getTexture("hero"), replacement);
    assets->removeTexture("flat");
    EXPECT_NE(GlobalFunction::getTextureByBD("flat"), flat);
    EXPECT_EQ(made["flat"], 2);
    assets->removeTexture("hero");
    EXPECT_NE(GlobalFunction::getTexture("hero"), replacement);
    EXPECT_EQ(made["hero"], 2);

    // A registered texture comes before an atlas region of the same name.
    auto atlas = std::make_shared<engine::textures::TextureAtlas>(Texture::fromColor(8, 8, 0xFF00FF00));
    atlas->addRegion("hero", std::make_shared<Rect>(0, 0, 4, 4));
    hero = GlobalFunction::getTexture("hero");
    assets->addTextureAtlas("late", atlas);
    EXPECT_EQ(GlobalFunction::getTexture("hero"), hero);

    // Another manager: nothing of the first is served, and the list goes on.
    auto second = std::make_shared<engine::assets::AssetManager>();
    second->addTexture(GlobalFunction::TEXTURE_DEFAULT, Texture::fromColor(2, 2, 0xFFFFFFFF));
    GlobalData::s_assetManager = second;
    auto fresh = GlobalFunction::getTexture("hero");
    EXPECT_NE(fresh, hero);
    EXPECT_EQ(second->getTexture("hero"), fresh);
    EXPECT_EQ(made["hero"], 3);
    // The first manager's changes no longer reach the cache; its end neither.
    assets->removeTexture("hero");
    EXPECT_EQ(GlobalFunction::getTexture("hero"), fresh);
    assets.reset();
    EXPECT_EQ(GlobalFunction::getTexture("hero"), fresh);
    GlobalData::s_assetManager.reset();
    second.reset();
    auto third = std::make_shared<engine::assets::AssetManager>();
    GlobalData::s_assetManager = third;
    EXPECT_NE(GlobalFunction::getTexture("hero"), fresh);
    EXPECT_EQ(made["hero"], 4);
}

// At the real limit: the 100,001st name made unregisters the oldest, a touched name survives, and
// the list stays at 100,000 names.
TEST_F(TextureCache, TheLimitOf100000NamesEvictsTheLeastRecentlyUsed) {
    constexpr int limit = GlobalFunction::TEXTURE_MAX;
    for (int i = 0; i <= limit; ++i) {
        const std::string name = "n" + std::to_string(i);
        art::SymbolRegistry::registerSymbol(name, [] {
            auto s = std::make_shared<platform::display::Sprite>();
            s->graphics().beginFill(0x00FF00, 1);
            s->graphics().drawRect(0, 0, 2, 2);
            s->graphics().endFill();
            return art::SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(s));
        });
    }
    for (int i = 0; i < limit; ++i) GlobalFunction::getTexture("n" + std::to_string(i));
    EXPECT_EQ(GlobalFunction::getTextureList().size(), std::size_t(limit));
    GlobalFunction::getTexture("n0");   // touched: "n1" is now the oldest
    GlobalFunction::getTexture("n" + std::to_string(limit));
    const auto list = GlobalFunction::getTextureList();
    ASSERT_EQ(list.size(), std::size_t(limit));
    EXPECT_EQ(list.front(), "n2");
    EXPECT_EQ(list[list.size() - 2], "n0");
    EXPECT_EQ(list.back(), "n" + std::to_string(limit));
    EXPECT_EQ(assets->getTexture("n1"), nullptr);
    EXPECT_NE(assets->getTexture("n0"), nullptr);
    EXPECT_NE(assets->getTexture("n2"), nullptr);
}

TEST_F(TextureCache, ClassStoreIosIsTheConfiguredClassOrNull) {
    EXPECT_TRUE(GlobalFunction::classStoreIOS().isNull());
}

// Pixels: the image of a drawn symbol shows it after its name has gone from the cache, and again
// after the GPU context was lost and restored.
TEST(TextureCachePixels, AnImageOfASymbolDrawsCorrectlyAfterEvictionRemovalAndALostContext) {
    zavtest::HeadlessEngine headless(64, 48, true);
    CacheFixture cache;
    GlobalFunction::setTextureMaxForTests(1);
    auto image = GlobalFunction::createImage("symbol_test_sprite");
    image->setBlendMode("none");
    headless.root().addChild(image);

    auto check = [&](const char* when) {
        auto frame = headless.frame();
        // The symbol: red 40 x 20 from (-10, -5) behind blue 20 x 10 at its origin, its bounds'
        // corner at the picture's, the picture 42 x 22.
        EXPECT_TRUE(zavtest::near(zavtest::word(*frame, 5, 5), 0xFFFF0000)) << when;
        EXPECT_TRUE(zavtest::near(zavtest::word(*frame, 20, 10), 0xFF0000FF)) << when;
        EXPECT_TRUE(zavtest::near(zavtest::word(*frame, 39, 19), 0xFFFF0000)) << when;
        EXPECT_EQ(zavtest::word(*frame, 40, 20) >> 24, 0u) << when;
    };
    check("first");
    GlobalFunction::getTexture("hero");                           // evicts the symbol's name
    GlobalFunction::delTextureByLoading(Value::newArray({Value("symbol_test_sprite"), Value("hero")}));
    check("after eviction and removal");
    headless.loseContext();
    check("after a lost context");
    headless.root().removeChildren();
}

}  // namespace
