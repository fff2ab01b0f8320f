// The display factories of the effect layer: clips of every texture under a prefix (order, speed,
// pivot of trimmed art, pausing and removing themselves), images by frame name, labels, hero
// portraits and the hero ids behind portrait names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/geom/Rectangle.h"

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::ui::map::EffectLayer;
using com::pelvan::game::module::guide::GuideData;
using com::pelvan::global::MainConfig;
using engine::textures::Texture;
using platform::Value;

namespace {

// EffectLayer finds its textures through the static GlobalData::s_assetManager, so the fixture and
// the factories work on one shared manager: whatever a test registers with add() is what a factory
// can find afterwards.
class EffectLayerFactories : public ::testing::Test {
protected:
    // The constructor body runs after both members are built, so the pointer published here is
    // already set although assets is declared further down.
    EffectLayerFactories() { GlobalData::s_assetManager = assets; }
    // The clock, the globals and the language flag are static and outlive the test, so whatever a
    // test changed would reach the next one. This body runs before the members are destroyed, so
    // gpu and assets still exist during the resets.
    ~EffectLayerFactories() override {
        GameMap::clock().purge();
        GlobalFunction::resetForTests();
        GlobalData::resetForTests();
        GuideData::resetForTests();
        AvatarManager::clear();
        MainConfig::s_isEnglish = false;
    }

    // Returns the registered texture so that a test can compare pointers and prove which one a
    // factory picked, not just one of equal size.
    std::shared_ptr<Texture> add(const std::string& name, double w = 20, double h = 10) {
        auto texture = Texture::fromColor(w, h, 0xFF336699);
        assets->addTexture(name, texture);
        return texture;
    }

    // Declared ahead of assets, so it is built first and destroyed last; the fixture's reference
    // to the asset manager is given up while the engine is still there.
    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
};

TEST_F(EffectLayerFactories, AClipHoldsEveryTextureOfThePrefixInNameOrder) {
    std::vector<std::shared_ptr<Texture>> frames(12);
    for (int i = 11; i >= 0; --i) {   // registered last frame first
        // The padding keeps the number four digits wide (E_20150009, then E_20150010), which makes
        // name order equal to number order. Since registration runs backwards, the frame check
        // below fails if the clip merely keeps the order of registration.
        frames[std::size_t(i)] = add("E_2015" + std::string(i < 10 ? "000" : "00") + std::to_string(i), 40, 30);
    }
    add("E_20160000");   // another effect
    add("E_201");        // a shorter name is no frame of it

    auto clip = EffectLayer::newMc("E_2015", 120, -7, 15, true);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->numFrames(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(clip->getFrameTexture(i), frames[std::size_t(i)]) << i;
    // 12 frames at 15 frames per second last 12 / 15 = 0.8 s.
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.8);
    EXPECT_FALSE(clip->loop());
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_FALSE(clip->touchable());
    EXPECT_DOUBLE_EQ(clip->pivotX(), 20);
    EXPECT_DOUBLE_EQ(clip->pivotY(), 15);
    EXPECT_DOUBLE_EQ(clip->x(), 120);
    EXPECT_DOUBLE_EQ(clip->y(), -7);
    // The factory attaches the clip to nothing. Its caller has to add it to a parent and to a
    // juggler, as the test of the self-removing clip does.
    EXPECT_EQ(clip->parent(), nullptr);

    // Without removing itself it keeps the clip's default of looping.
    auto looping = EffectLayer::newMc("E_2015");
    EXPECT_TRUE(looping->loop());
    EXPECT_DOUBLE_EQ(looping->fps(), 30);
    EXPECT_FALSE(looping->hasEventListener(engine::events::Event::COMPLETE));
}

// With a single frame the clip is paused and gets no COMPLETE listener even when removeSelf is
// true, so it won't take itself away; whoever shows such a clip has to remove it.
TEST_F(EffectLayerFactories, AOneFrameClipIsPausedWhateverItIsAskedToDoAtItsEnd) {
    add("sign0000");
    for (bool removeSelf : {false, true}) {
        auto clip = EffectLayer::newMc("sign", 0, 0, 30, removeSelf);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->numFrames(), 1);
        EXPECT_FALSE(clip->isPlaying()) << removeSelf;
        EXPECT_FALSE(clip->hasEventListener(engine::events::Event::COMPLETE)) << removeSelf;
    }
}

TEST_F(EffectLayerFactories, TheClipsPivotIsTheCentreOfItsFirstFramesVisibleContent) {
    // 40 x 30 of content trimmed out of a 100 x 60 frame that starts 20 left and 10 above it.
    auto atlas = Texture::fromColor(64, 64);
    // The negative frame offset puts the content at (20, 10) inside the frame. Its centre is
    // therefore 20 + 40 / 2 = 40 across and 10 + 30 / 2 = 25 down, while the centre of the whole
    // frame would be (50, 30).
    const platform::geom::Rectangle region(0, 0, 40, 30), frame(-20, -10, 100, 60);
    assets->addTexture("trim0000", Texture::fromTexture(atlas, &region, &frame));
    // A second frame of another size: a pivot taken from it would be (4, 4), so the expected
    // values also show that the first frame decides.
    assets->addTexture("trim0001", Texture::fromColor(8, 8));
    auto clip = EffectLayer::newMc("trim");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->pivotX(), 40);
    EXPECT_DOUBLE_EQ(clip->pivotY(), 25);
}

TEST_F(EffectLayerFactories, NoTextureOfThePrefixGivesNoClip) {
    add("other0000");
    EXPECT_EQ(EffectLayer::newMc("E_9999"), nullptr);
    // Only the global reference is dropped. The fixture still holds the manager with other0000 in
    // it, so the null clip comes from the missing manager and not from a missing texture.
    GlobalData::s_assetManager.reset();
    EXPECT_EQ(EffectLayer::newMc("other"), nullptr);
}

// Three frames at 10 per second last 0.3 s. The first advance stops at 0.25 s and the second
// reaches 0.35 s, just past the end; the looping twin gets the same steps and shows that only
// removeSelf makes the difference.
TEST_F(EffectLayerFactories, AClipThatRemovesItselfLeavesItsParentAndTheBattleClockAtItsEnd) {
    for (int i = 0; i < 3; ++i) add("hit000" + std::to_string(i));
    auto layer = std::make_shared<engine::display::Sprite>();
    auto once = EffectLayer::newMc("hit", 0, 0, 10, true);
    auto looping = EffectLayer::newMc("hit", 0, 0, 10, false);
    const auto& juggler = GameMap::clock().juggler();
    for (const auto& clip : {once, looping}) {
        layer->addChild(clip);
        // Being on the layer doesn't make a clip run; the battle clock moves only what its juggler
        // holds. The local pointers keep both clips alive, so once can still be examined after it
        // has left both.
        juggler->add(clip);
    }

    GameMap::clock().advance(0.25);   // frame 2 of 3: still running
    EXPECT_EQ(once->parent(), layer.get());
    GameMap::clock().advance(0.1);
    EXPECT_EQ(once->parent(), nullptr);
    EXPECT_FALSE(juggler->contains(once.get()));
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FALSE(once->hasEventListener(engine::events::Event::COMPLETE));

    // Two more seconds are over six rounds of the looping clip, which must pass its end repeatedly
    // without leaving.
    GameMap::clock().advance(2);
    EXPECT_EQ(looping->parent(), layer.get());
    EXPECT_TRUE(juggler->contains(looping.get()));
    EXPECT_EQ(layer->numChildren(), 1);
}

// The cases fit one rule: a name counts as numbered when the three characters before its last one
// are zeros. So glow0003 and even glow000x stay as they are, while glow0010 has 001 in that place
// and gets 0000 appended.
TEST_F(EffectLayerFactories, ImageNamesWithoutAFrameNumberGetTheFirstFrames) {
    const struct {
        const char* given;
        const char* loaded;
    } cases[] = {
        {"winLine2", "winLine20000"}, {"bg", "bg0000"}, {"", "0000"}, {"000", "0000000"},
        {"glow0003", "glow0003"}, {"glow0000", "glow0000"}, {"glow000x", "glow000x"},
        {"glow0010", "glow00100000"}, {"0000", "0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(EffectLayer::imgName(c.given), c.loaded) << c.given;

    auto picture = add("winLine20000", 30, 12);
    // The 5 x 5 decoy would give a pivot of 2.5, so both the texture and the pivot checks catch a
    // lookup by the bare name.
    add("winLine2", 5, 5);   // the bare name is not what is asked for
    auto image = EffectLayer::newImg("winLine2", 50, 60);
    EXPECT_EQ(image->texture(), picture);
    EXPECT_DOUBLE_EQ(image->pivotX(), 15);
    EXPECT_DOUBLE_EQ(image->pivotY(), 6);
    EXPECT_DOUBLE_EQ(image->x(), 50);
    EXPECT_DOUBLE_EQ(image->y(), 60);
    EXPECT_FALSE(image->touchable());
}

TEST_F(EffectLayerFactories, ALabelIsAsWideAsItsCharactersAtTheBuildsSize) {
    // The expected box is characters times font size plus 6 wide and font size plus 6 high: 3 * 30
    // + 6 = 96 and 30 + 6 = 36. The pivot is half of each.
    auto win = EffectLayer::newTextField("Win", "", 30, 0xFFCC00, 10, 20);
    EXPECT_DOUBLE_EQ(win->width(), 96);
    EXPECT_DOUBLE_EQ(win->height(), 36);
    EXPECT_DOUBLE_EQ(win->fontSize(), 30);
    EXPECT_EQ(win->fontName(), com::pelvan::global::GlobalConfig::FONT_0);
    EXPECT_EQ(win->color(), 0xFFCC00u);
    EXPECT_FALSE(win->bold());
    EXPECT_DOUBLE_EQ(win->pivotX(), 48);
    EXPECT_DOUBLE_EQ(win->pivotY(), 18);
    EXPECT_DOUBLE_EQ(win->x(), 10);
    EXPECT_DOUBLE_EQ(win->y(), 20);
    EXPECT_FALSE(win->touchable());

    // An explicit width and height replace the computed box, which would again be 96 x 36 for this
    // text.
    auto given = EffectLayer::newTextField("Win", "Other", 30, 0, 0, 0, 200, 40);
    EXPECT_DOUBLE_EQ(given->width(), 200);
    EXPECT_DOUBLE_EQ(given->height(), 40);
    EXPECT_EQ(given->fontName(), "Other");

    // Characters, not bytes: two characters of three bytes each.
    EXPECT_DOUBLE_EQ(EffectLayer::newTextField("\u80dc\u5229", "", 20)->width(), 46);

    MainConfig::s_isEnglish = true;
    // Given the text alone, an English build uses size 25, and the box follows it: 3 * 25 + 6 = 81
    // wide and 25 + 6 = 31 high.
    auto english = EffectLayer::newTextField("Win");
    EXPECT_DOUBLE_EQ(english->width(), 81);
    EXPECT_DOUBLE_EQ(english->height(), 31);
    EXPECT_DOUBLE_EQ(english->fontSize(), 25);
}

TEST_F(EffectLayerFactories, TheNumberTextIsABigFixedBox) {
    // The per-character width of newTextField doesn't apply here: two characters at size 96 would
    // come to 198, not 105.
    auto number = EffectLayer::newText("12", 300, 400);
    EXPECT_DOUBLE_EQ(number->width(), 105);
    EXPECT_DOUBLE_EQ(number->height(), 100);
    EXPECT_EQ(number->fontName(), EffectLayer::NUMBER_FONT);
    EXPECT_DOUBLE_EQ(number->fontSize(), 96);
    EXPECT_EQ(number->color(), 0u);
    EXPECT_DOUBLE_EQ(number->pivotX(), 52.5);
    EXPECT_DOUBLE_EQ(number->pivotY(), 50);
    EXPECT_DOUBLE_EQ(number->x(), 300);
    EXPECT_FALSE(number->touchable());
}

// A player with two teams and three heroes, a hero definition "A_5005_3" drawn as "A_5005_art".
class Portraits : public EffectLayerFactories {
protected:
    // Runs after the base constructor, so the asset manager is already in place. Hero keys have
    // the form template|number, and the team's A_2002_1|5 is deliberately absent from avatars: the
    // current team's first hero is resolved from the team entry alone.
    Portraits() {
        GlobalData::s_userData(Value::newObject({
            {"team", Value::newArray({Value::newArray({"A_1001_2|1"}), Value::newArray({"A_2002_1|5", "A_1001_2|1"})})},
            {"avatars", Value::newObject({{"A_1001_2|1", Value::newObject()},
                                          {"A_3003_1|7", Value::newObject()},
                                          {"A_4004_2|7", Value::newObject()}})},
        }));
        // Teams count from zero, so 1 selects the second team, whose first hero is A_2002_1|5.
        GlobalData::s_tempTeamID = 1;
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_5005_3", definition("A_5005_art")}});
        AvatarManager::clear();
    }

    // Only res differs between definitions; it names the texture that the portrait shows.
    static Value definition(const char* res) {
        return Value::newObject({{"res", res},
                                 {"tl", Value::newArray({1, 2, 3, 4, 10, 1.5, 100, 200, Value::newArray({1}), 5, 1.2})},
                                 {"pl", Value::newArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "S_1", "S_2", "E_1"})}});
    }
};

TEST_F(Portraits, APortraitNameMayMirrorMarkOrNameTheCurrentTeamsFirstHero) {
    // Portraits are registered under their plain names, since newAvatarImg, unlike newImg, appends
    // no frame number. The three textures differ in size, so the pivot checks tell them apart too.
    auto hero = add("A_1001_2", 60, 80);
    auto first = add("A_2002_1", 50, 50);
    auto art = add("A_5005_art", 30, 30);
    // A leading minus only turns scaleX to -1, and a final dot or anything from the bar onwards is
    // ignored when the texture is looked up. As the pivot is the centre, a mirrored portrait stays
    // in its place.
    const struct {
        const char* name;
        std::shared_ptr<Texture> shows;
        double scaleX;
    } cases[] = {
        {"A_1001_2", hero, 1}, {"-A_1001_2", hero, -1}, {"A_1001_2.", hero, 1}, {"-A_1001_2.", hero, -1},
        {"A_1001_2|anything", hero, 1}, {"user", first, 1}, {"-user", first, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = EffectLayer::newAvatarImg(c.name, 7, 9);
        EXPECT_EQ(image->texture(), c.shows) << c.name;
        EXPECT_DOUBLE_EQ(image->scaleX(), c.scaleX) << c.name;
        EXPECT_DOUBLE_EQ(image->pivotX(), c.shows->width() / 2) << c.name;
        EXPECT_DOUBLE_EQ(image->pivotY(), c.shows->height() / 2) << c.name;
        EXPECT_DOUBLE_EQ(image->x(), 7);
        EXPECT_DOUBLE_EQ(image->y(), 9);
        EXPECT_FALSE(image->touchable());
    }

    // By definition id: the definition's art; an id without one is an art name.
    EXPECT_EQ(EffectLayer::newAvatarImgById("A_5005_3")->texture(), art);
    EXPECT_EQ(EffectLayer::newAvatarImgById("A_1001_2", 1, 2)->texture(), hero);
}

TEST_F(Portraits, TheHeroIdBehindAPortraitName) {
    // The player has no hero 0: the tutorial's stand-in first hero, of no known template, fights
    // the magic opponent.
    GuideData::MONSTER_MAGIC = "A_9001_1";
    GlobalData::s_mConfig_guide_new = Value::newObject({{"avatar001", Value::newObject({{"aid", "A_0042_1|0"}})}});
    // The result for sys takes two steps: sys_aid gives A_5005_3, and that definition's res gives
    // A_5005_art.
    GlobalData::s_mConfig_client = Value::newObject({{"sys_aid", "A_5005_3"}});
    // A bare number is matched against the part after the bar in the avatars keys: 7 fits
    // A_3003_1|7 and A_4004_2|7, and the first wins. No key ends in 9, so 9 comes back unchanged.
    // A leading minus is dropped, but a full key keeps its bar and number, unlike in newAvatarImg.
    const struct {
        const char* name;
        const char* id;
    } cases[] = {
        {"a", "A_9001_1"}, {"-a", "A_9001_1"}, {"A_1001_2", "A_1001_2"}, {"-A_1001_2", "A_1001_2"},
        {"user", "A_2002_1"}, {"sys", "A_5005_art"},
        {"7", "A_3003_1"},   // the first key carrying the number
        {"1", "A_1001_2"}, {"9", "9"}, {"-9", "9"}, {"", ""}, {"A_1001_2|1", "A_1001_2|1"},
    };
    for (const auto& c : cases) EXPECT_EQ(EffectLayer::getAvatarIDByRes(c.name), c.id) << c.name;

    // A configured hero without a definition, no configuration, no team, no tutorial opponent.
    GlobalData::s_mConfig_client = Value::newObject({{"sys_aid", "A_7777_1"}});
    EXPECT_EQ(EffectLayer::getAvatarIDByRes("sys"), "A_7777_1");
    GlobalData::s_mConfig_client = Value::null();
    EXPECT_EQ(EffectLayer::getAvatarIDByRes("sys"), "");
    // The player has just two teams, so index 5 finds none. These removals build on each other, so
    // the order of the remaining checks matters.
    GlobalData::s_tempTeamID = 5;
    EXPECT_EQ(EffectLayer::getAvatarIDByRes("user"), "");
    GlobalData::s_mConfig_guide_new = Value::null();
    GuideData::clear();
    EXPECT_EQ(EffectLayer::getAvatarIDByRes("a"), "");
}

}  // namespace
