// Floating texts, banners and announcements on the battle clock: where they start, how long they
// stand, when they are gone, and that clearing the scene mid-flight leaves nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/text/TextField.h"
#include "platform/utils/Random.h"
#include "platform/Xml.h"
#include "platform/display/PngCodec.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <iterator>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::map::EffectLayer;
using com::pelvan::game::ui::map::InfoLayer;
using com::pelvan::sound::SoundManager;
using engine::display::DisplayObject;
using engine::display::Sprite;
using engine::textures::Texture;
using platform::Value;

namespace {

// Each test puts something on an InfoLayer, moves the shared battle clock forward in chosen steps,
// and reads the result off the display tree: number of children, position, scale, alpha. Expected
// times are bracketed, with one look just before the moment and one just after. A second layer
// beside the first receives the effects that the sudden-death announcement sets off. The asset
// manager, stage size, language flag, random source and clock are shared by the whole program, so
// SetUp prepares them for each test and TearDown puts them back.
class InfoLayerTest : public avatartest::AvatarFixture {
protected:
    // The base fixture is set up first and torn down last. The 640 x 960 stage set here is only a
    // starting point: tests that need a landscape stage set 960 x 640 themselves before they show
    // anything.
    void SetUp() override {
        AvatarFixture::SetUp();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        Position::setStageSize(640, 960);
        Position::setLaneCount(3);
        GlobalData::s_assetManager = assets;
        SoundManager::isSoundPlay = false;
        // Plain coloured rectangles are enough, because the tests measure places and times and
        // never compare pixels. Code asks for a picture by its base name and the frame number is
        // appended in four digits, so "critBg" is found as "critBg0000".
        for (const char* name : {"critBg0000", "skill0Bg0000", "skill1Bg0000", "startFight10000", "startFight20000",
                                 "z_blood0000", "z_dead0000", "z_round0000", "combatGlow10000", "combatGlow20000",
                                 "combatSign0000", "combatSign0001", "A_1001_2", "A_1001_20000"}) {
            assets->addTexture(name, Texture::fromColor(40, 20));
        }
        for (int i = 0; i < 6; ++i) {
            assets->addTexture("skillLeaderBg000" + std::to_string(i), Texture::fromColor(40, 20));
            assets->addTexture("skillLeaderFg000" + std::to_string(i), Texture::fromColor(40, 20));
        }
        // Sixty frames, E_40230000 to E_40230059, give the clip a natural length of 2 s at 30
        // frames a second, which the timed-clip test relies on.
        for (int i = 0; i < 60; ++i) {
            const std::string n = std::to_string(i);
            // Pads the number to four digits: 7 becomes "0007" and 42 becomes "0042". The count of
            // zeros is an unsigned subtraction, so the number must not grow past four digits.
            assets->addTexture("E_4023" + std::string(4 - n.size(), '0') + n, Texture::fromColor(20, 20));
        }
        // Only a plain pointer is handed over here; the fixture's own shared_ptr and the stage's
        // child list are what keep the effect layer alive.
        layer->effectLayer = effects.get();
        stage->addChild(layer);
        stage->addChild(effects);
    }
    // The clock is purged so that a tween or delayed call left over from one test cannot run
    // during the next. The language flag is cleared here as well because WordBackgrounds turns it
    // on and leaves it on.
    void TearDown() override {
        SoundManager::isSoundPlay = true;   // sounds back on for the tests after this one
        GameMap::clock().purge();
        platform::utils::setRandomSourceForTests({});
        SoundManager::resetForTests();
        GlobalFunction::resetForTests();
        Position::resetForTests();
        com::pelvan::global::MainConfig::s_isEnglish = false;
        AvatarFixture::TearDown();
    }

    // Builds an avatar and writes its place straight into its fields; it is not added to any
    // layer. The tests turn that place into coordinates with InfoLayer::avatarPoint, and the
    // offset shifts it sideways: -600 for a team 2 hero lands to the left of a team 1 hero at the
    // same line and pos.
    std::shared_ptr<Avatar> hero(int team, int line, int pos, double offset = 0) {
        auto a = std::make_shared<Avatar>("A_1001_2", Value::newObject({{"lv", 1}}), true);
        a->team = team;
        a->line = line;
        a->pos = pos;
        a->offset = offset;
        return a;
    }
    // Steps are relative and add up: run(2.99) followed by run(0.02) stands at 3.01 s after the
    // start.
    void run(double seconds) { GameMap::clock().advance(seconds); }
    // The newest child is the last one, so this finds what was just shown even when older pieces
    // are still standing. The layer must not be empty, or the index would be -1. The returned
    // shared_ptr lets a test go on examining an object after the layer has dropped it.
    std::shared_ptr<DisplayObject> top() { return layer->getChildAt(layer->numChildren() - 1); }

    zavtest::RecordingEngine gpu;
    // Members are initialised in the order they are declared, so gpu has to stay above this line.
    std::shared_ptr<engine::display::Stage> stage = gpu.stage;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<InfoLayer> layer = std::make_shared<InfoLayer>();
    std::shared_ptr<EffectLayer> effects = std::make_shared<EffectLayer>();
};

// Ten letters add 10 x 0.1 s to the 2 s asked for, so the word holds until 3.0 s and then fades
// for 0.4 s. The looks fall at 2.99, 3.01, 3.39 and 3.41 s.
TEST_F(InfoLayerTest, AWordStandsItsTimePlusATenthPerLetterThenFades) {
    layer->popText("abcdefghij", 300, 400, 0x00FF00, 20, 2);
    ASSERT_EQ(layer->numChildren(), 1);
    auto word = top();
    run(2.99);
    EXPECT_DOUBLE_EQ(word->alpha(), 1);
    run(0.02);
    EXPECT_LT(word->alpha(), 1);
    run(0.38);
    EXPECT_EQ(layer->numChildren(), 1);
    run(0.02);
    EXPECT_EQ(layer->numChildren(), 0);   // gone at 3.4 s
}

TEST_F(InfoLayerTest, AWordWithTheLongestTimeStaysUntilTheLayerIsCleared) {
    layer->popText("held", 300, 400, 0xFFFFFF, 20, InfoLayer::TIME_FOREVER);
    run(100);
    ASSERT_EQ(layer->numChildren(), 1);
    EXPECT_DOUBLE_EQ(top()->alpha(), 1);
    // Having no tween at all shows that the word is truly left standing, not merely waiting out a
    // very long hold.
    EXPECT_FALSE(GameMap::clock().juggler()->containsTweens(Value(top())));
}

TEST_F(InfoLayerTest, AnEmptyWordSpringsForATenthAndAHalfAndFadesAtItsDefaultHold) {
    layer->popText("", 300, 400);
    auto holder = std::dynamic_pointer_cast<Sprite>(top());
    // The text's own sprite is the last child of the holder whether or not a background was put in
    // before it, so taking the last child works in both cases.
    auto inner = std::dynamic_pointer_cast<Sprite>(holder->getChildAt(holder->numChildren() - 1));
    auto text = std::dynamic_pointer_cast<engine::text::TextField>(inner->getChildAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->visible());
    EXPECT_EQ(text->fontName(), "Font_numAndtag_1");
    const double start = GameMap::clock().now();
    // Takes times measured from the start of the test and advances by the difference from the
    // clock's present time, so rounding does not pile up over the steps. The times must be given
    // in rising order.
    auto at = [start](double t) { GameMap::clock().advance(start + t - GameMap::clock().now()); };
    at(0.049);
    EXPECT_FALSE(text->visible());
    at(0.051);
    EXPECT_TRUE(text->visible());
    at(0.329);
    // Just before the spring ends the text must still be away from its resting place; otherwise
    // the check at 0.331 s would also pass for a text that never moved.
    EXPECT_GT(std::abs(text->y()), 1e-6);
    at(0.331);   // sprung: 0.9 / 5 + 0.1 s after 0.05 s
    EXPECT_NEAR(text->y(), 0, 1e-9);
    EXPECT_EQ(text->color(), 0xFF4040u);
    at(0.399);
    EXPECT_DOUBLE_EQ(holder->alpha(), 1);
    at(0.401);
    EXPECT_LT(holder->alpha(), 1);
}

// y grows downwards, so team 1's positive sign means below the hero. The holder starts 45 from the
// avatar's point and travels to 75 in 0.9 s, while the text inside it starts 30 further out in the
// same direction and comes back to 0.
TEST_F(InfoLayerTest, AWordOverAHeroOfTeamOneDropsBelowItAndTeamTwoRisesAbove) {
    for (int team : {1, 2}) {
        auto a = hero(team, 1, 1500);
        std::int32_t x, y;
        InfoLayer::avatarPoint(*a, x, y);
        layer->popTextForAvatar("miss", *a);
        auto holder = std::dynamic_pointer_cast<Sprite>(top());
        auto inner = std::dynamic_pointer_cast<Sprite>(holder->getChildAt(0));
        auto text = inner->getChildAt(0);
        const double sign = team == 1 ? 1 : -1;
        EXPECT_DOUBLE_EQ(holder->x(), x) << team;
        EXPECT_DOUBLE_EQ(holder->y(), y + sign * 45) << team;
        EXPECT_DOUBLE_EQ(text->y(), sign * 30) << team;
        run(0.9);
        EXPECT_NEAR(holder->y(), y + sign * 75, 1e-9) << team;
        EXPECT_NEAR(text->y(), 0, 1e-9) << team;
        // Both the layer and the clock are emptied, so the second team's word starts with nothing
        // of the first still moving.
        layer->removeChildren();
        GameMap::clock().purge();
    }
}

TEST_F(InfoLayerTest, WordBackgrounds) {
    layer->popText("crit", 300, 400, 0xFF0000, 20, -1, false, "critBg");
    auto holder = std::dynamic_pointer_cast<Sprite>(top());
    ASSERT_EQ(holder->numChildren(), 2);
    auto bg = holder->getChildAt(0);
    auto text = std::dynamic_pointer_cast<engine::text::TextField>(
        std::dynamic_pointer_cast<Sprite>(holder->getChildAt(1))->getChildAt(0));
    EXPECT_EQ(text->fontName(), "Font_numAndtag_1");
    // The scale is not 1 to begin with: the 40-wide picture is stretched to 149, a scaleX of
    // 3.725. The growth is therefore checked as a ratio to the starting scale, and 1.6 times gives
    // 5.96.
    const double scaleX = bg->scaleX(), scaleY = bg->scaleY();
    EXPECT_DOUBLE_EQ(bg->width(), 149);   // a label of 4 x 20 + 6: 86 x 1.5 + 20
    run(0.45);
    EXPECT_NEAR(bg->scaleX(), scaleX * 1.6, 1e-9);
    EXPECT_NEAR(bg->scaleY(), scaleY * 2.4, 1e-9);

    // The flag is turned on only after the first word has been checked, so one test covers both
    // the number font and the English case, where a different font is chosen.
    com::pelvan::global::MainConfig::s_isEnglish = true;
    layer->popText("skill", 300, 400, 0xFFFFFF, 40, 2, false, "skill0Bg");
    holder = std::dynamic_pointer_cast<Sprite>(top());
    bg = holder->getChildAt(0);
    text = std::dynamic_pointer_cast<engine::text::TextField>(
        std::dynamic_pointer_cast<Sprite>(holder->getChildAt(1))->getChildAt(0));
    EXPECT_NE(text->fontName(), "Font_numAndtag_1");
    EXPECT_DOUBLE_EQ(bg->y(), 8);
    // The size passed in is 40, but the label counts 35 for each letter here; 40 would have made
    // it 206 wide.
    EXPECT_DOUBLE_EQ(bg->width(), 181);   // as wide as its label: 5 x 35 + 6
}

// A number travels 100 away from whoever caused it, and straight down when no source is given. A
// source exactly to the left gives the direction (1, 0), hence a move of (100, 0).
TEST_F(InfoLayerTest, NumbersFlyAwayFromTheirSource) {
    auto target = hero(1, 1, 1500);
    std::int32_t x, y;
    InfoLayer::avatarPoint(*target, x, y);
    struct Case {
        const Avatar* source;
        double dx, dy;
    };
    auto left = hero(2, 1, 1500, -600);   // straight to the left of the target
    std::int32_t lx, ly;
    InfoLayer::avatarPoint(*left, lx, ly);
    // The expected (100, 0) holds only if the source is level with the target and to its left, so
    // both are made sure of before the cases run.
    ASSERT_EQ(ly, y);
    ASSERT_LT(lx, x);
    const Case cases[] = {{nullptr, 0, 100}, {left.get(), 100, 0}};
    for (const Case& c : cases) {
        layer->popInjuredForAvatar("120", *target, 0xFF4040, 35, 0.5, "", c.source);
        auto number = top();
        EXPECT_DOUBLE_EQ(number->x(), x);
        EXPECT_DOUBLE_EQ(number->y(), y);
        // The number is taken off the layer when its life ends, so its final place is read a
        // hundred-thousandth of a second earlier, and the tolerance of 0.05 covers the rest of the
        // way.
        run(1.4 - 1e-5);   // life 0.5 + 0.9
        EXPECT_NEAR(number->x(), x + c.dx, 0.05);
        EXPECT_NEAR(number->y(), y + c.dy, 0.05);
        run(2e-5);
        EXPECT_EQ(number->parent(), nullptr);
    }
}

TEST_F(InfoLayerTest, ANumberAskedToStartAtTheEdgeStartsItsMarginIn) {
    layer->popInjured("99999", 0, 300, 0, 400);
    auto number = std::dynamic_pointer_cast<Sprite>(top());
    auto text = number->getChildAt(0);
    // The margin is half of the width at 1.2 times plus 20, cut to a whole number both before and
    // after halving. A text 181 wide would give 237.2, then 237, then 118.5, and start at x = 118.
    EXPECT_DOUBLE_EQ(number->x(), std::trunc(std::trunc(text->width() * 1.2 + 20) / 2));
}

// A critical hit with the counter's mark by the right edge of the fight, in the battle's number font
// and the words of the language table: the whole line stands inside the fight while it hangs at
// 1.2 times its size (the margin the line is kept from the edges is reckoned from its box, which
// is a character's size wide for each character, so a longer line rests further right).
TEST_F(InfoLayerTest, ACounteredCriticalHitByTheRightEdgeIsWholeInsideTheFight) {
    std::string table;
    ASSERT_TRUE(com::pelvan::game::manager::EmbeddedDocuments::find("language_tw", table));
    com::pelvan::game::global::GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(table));
    const std::string base = zavtest::binaryDir() + "/standin-art/assets/fonts/1x/Font_numAndtag_1";
    std::ifstream in(base + ".fnt");
    const auto xml = platform::XmlNode::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // Registers the font under the name the labels ask for, so the line is measured with real
    // glyphs. The registration outlives the test, which is why it is taken back at the end.
    engine::text::TextField::registerBitmapFont(
        std::make_shared<engine::text::BitmapFont>(
            Texture::fromBitmapData(platform::display::PngCodec::readFile(base + ".png"), false, false, 1), &xml),
        "Font_numAndtag_1");
    const bool english = com::pelvan::global::MainConfig::s_isEnglish;
    com::pelvan::global::MainConfig::s_isEnglish = true;
    using com::pelvan::game::global::GlobalLanguageStr;
    const std::string line =
        GlobalLanguageStr::getLanguageStr(Value(30004)) + GlobalLanguageStr::getLanguageStr(Value(30011)) + "1234";
    // At x = 600 there are only 40 left to the stage's right edge. The four digits alone make a
    // box of 4 x 45 = 180, or 216 at 1.2 times, and half of that is 108, so the line has to be
    // moved in to fit.
    layer->popInjured(line, 600, 400, 600, 500, 0xFF4040, 45, 0.75, "");
    auto number = std::dynamic_pointer_cast<Sprite>(top());
    ASSERT_TRUE(number);
    auto* text = dynamic_cast<engine::text::TextField*>(number->getChildAt(number->numChildren() - 1).get());
    ASSERT_TRUE(text);
    run((0.75 + 0.9) / 2);   // half its life: at 1.2 times, near its resting point
    // The bounds of the drawn glyphs are used, not the wider box of the label. Converting both
    // ends to global coordinates brings in the enlargement and the position of every parent, so
    // they can be compared with the fight's width.
    const auto drawn = text->textBounds();
    const double left = text->localToGlobal({drawn.x, drawn.y}).x;
    const double right = text->localToGlobal({drawn.x + drawn.width, drawn.y}).x;
    EXPECT_GE(left, 0) << line;
    EXPECT_LE(right, Position::FIGHT_WIDTH) << line;
    com::pelvan::global::MainConfig::s_isEnglish = english;
    engine::text::TextField::unregisterBitmapFont("Font_numAndtag_1");
}

// addEffect returns how long the clip will stand: the time asked for, or the clip's own length
// when none is given, or 0 when there are no pictures under the name. A 3 s clip begins to fade at
// about 2.7 s and is gone by 3.01 s.
TEST_F(InfoLayerTest, ATimedClipStandsOnItsFirstFrameThenFades) {
    EXPECT_DOUBLE_EQ(layer->addEffect("E_4023", 10, 10, 0, 3), 3);
    auto clip = std::dynamic_pointer_cast<engine::display::MovieClip>(layer->getChildAt(0));
    run(2.69);
    EXPECT_DOUBLE_EQ(clip->alpha(), 1);
    // A playing clip would have passed frame 80 by now (2.69 s x 30), so frame 0 shows that it is
    // held still.
    EXPECT_EQ(clip->currentFrame(), 0);
    run(0.02);
    EXPECT_LT(clip->alpha(), 1);
    run(0.3);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_DOUBLE_EQ(layer->addEffect("E_4023", 10, 10), 2);   // 60 frames at 30 a second
    EXPECT_EQ(layer->addEffect("E_9999", 10, 10), 0);
}

TEST_F(InfoLayerTest, ABannerCoversTheFightAreaAndIsGoneAt2Point4Seconds) {
    Position::setStageSize(960, 640);
    auto a = hero(1, 0, 1000);
    // The banner must stay centred on the stage when the layer itself is moved: at layer x = 100
    // it stands at 380 inside the layer, which is still 480 on the stage.
    for (double layerX : {0.0, 100.0}) {
        layer->setX(layerX);
        layer->showSkill("Blast", *a, "skill0Bg");
        auto banner = std::dynamic_pointer_cast<Sprite>(top());
        EXPECT_DOUBLE_EQ(banner->x(), 480 - layerX);
        EXPECT_DOUBLE_EQ(banner->y(), 320);
        run(0.2);
        auto band = banner->getChildAt(0);
        // The band is 5 percent taller than the 640 high stage: 640 x 1.05 = 672.
        EXPECT_NEAR(band->height(), 672, 1e-9);
        run(1.79);
        EXPECT_DOUBLE_EQ(banner->alpha(), 1);
        run(0.4);
        EXPECT_EQ(banner->parent(), layer.get());
        run(0.02);
        EXPECT_EQ(banner->parent(), nullptr);   // gone at 2.4 s
    }
}

// The skill name's label: the edition's font size once per letter by the edition's height.
TEST_F(InfoLayerTest, TheSkillLabelIsTheEditionsFontSizePerLetter) {
    auto a = hero(1, 0, 1000);
    struct Case {
        bool english;
        double width, height;
    };
    // Five letters at 44 make 220, and at 39 in the English edition 195.
    for (const Case c : {Case{false, 220, 50}, Case{true, 195, 45}}) {
        com::pelvan::global::MainConfig::s_isEnglish = c.english;
        layer->showSkill("Blast", *a, "skill0Bg");
        // The label is the one text field of the banner.
        std::function<std::shared_ptr<com::pelvan::game::ui::element::ZAV_TextField>(const Sprite&)> find =
            [&find](const Sprite& s) -> std::shared_ptr<com::pelvan::game::ui::element::ZAV_TextField> {
            // Searches depth first through nested sprites and returns the first field found, or
            // null when there is none. The function calls itself through the captured reference,
            // so it must be a named std::function that outlives the search.
            for (int i = 0; i < s.numChildren(); ++i) {
                const auto child = s.getChildAt(i);
                if (auto field = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ZAV_TextField>(child)) return field;
                if (auto inner = std::dynamic_pointer_cast<Sprite>(child))
                    if (auto field = find(*inner)) return field;
            }
            return nullptr;
        };
        const auto label = find(*std::dynamic_pointer_cast<Sprite>(top()));
        ASSERT_TRUE(label) << c.english;
        // The pivot lies in the middle of the label, so twice the pivot is its full size. Unlike
        // width(), this is not changed by any scaling the banner's animation has applied.
        EXPECT_DOUBLE_EQ(label->pivotX() * 2, c.width) << c.english;
        EXPECT_DOUBLE_EQ(label->pivotY() * 2, c.height) << c.english;
        layer->removeChildren(0, -1, true);
    }
    com::pelvan::global::MainConfig::s_isEnglish = false;
}

// Art without the announcements' pictures and without the default picture: each piece whose
// picture is missing is left out with one log line naming it, and nothing throws.
TEST_F(InfoLayerTest, MissingPicturesAreLeftOutWithOneLogLineEach) {
    // Swaps the manager filled in SetUp for an empty one; this has to happen before anything is
    // shown.
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    auto a = hero(1, 0, 1000);
    zavtest::TraceCapture trace;
    // Counts the lines that begin with "battle display:" and hold the name in quotation marks. The
    // quotation marks keep a longer name that merely contains this one from counting.
    const auto count = [&trace](const std::string& name) {
        int n = 0;
        // The battle display's own lines (the texture layer says once as well what it lacked).
        for (const auto& line : trace.lines)
            n += line.rfind("battle display:", 0) == 0 && line.find("\"" + name + "\"") != std::string::npos;
        return n;
    };
    EXPECT_NO_THROW(layer->addStartFight());
    EXPECT_EQ(count("startFight10000"), 1);
    EXPECT_EQ(count("startFight20000"), 1);
    EXPECT_NO_THROW(layer->addDeadMode());
    EXPECT_EQ(count("z_dead0000"), 1);
    EXPECT_NO_THROW(layer->addCombatSign(1, 320, 240));
    EXPECT_NO_THROW(layer->addCombatSign(2, 320, 240));
    // Counted after both signs have been asked for, so there is one line for the two calls
    // together.
    EXPECT_EQ(count("combatSign0001"), 1);
    EXPECT_NO_THROW(layer->showSkill("Blast", *a, "skill0Bg"));
    EXPECT_EQ(count("skill0Bg0000"), 1);
    EXPECT_NO_THROW(layer->popText("12", 300, 400, 0xFFFFFF, 40, 2, false, "critBg"));
    EXPECT_EQ(count("critBg0000"), 1);
    // Twelve seconds outlast every announcement shown above, so the delayed steps, such as the
    // sudden-death shower from 2.1 s on, also run without their pictures.
    EXPECT_NO_THROW(run(12));
}

// The portrait crosses from right to left: it starts at 480, half the stage width, stands in the
// middle at 0.8 s and is out at -480 by 2.0 s. The negative scaleX is what flips the piece behind
// it.
TEST_F(InfoLayerTest, TheRandomHeroBannerIsMirrored) {
    Position::setStageSize(960, 640);
    auto a = hero(2, 0, 1000);
    layer->randomIn("Lucky", *a);
    auto banner = std::dynamic_pointer_cast<Sprite>(top());
    auto holder = std::dynamic_pointer_cast<Sprite>(banner->getChildAt(2));
    ASSERT_NE(holder, nullptr);
    auto portrait = holder->getChildAt(0);
    EXPECT_DOUBLE_EQ(portrait->x(), 480);   // enters from the right
    EXPECT_LT(banner->getChildAt(1)->scaleX(), 0);
    run(0.8);
    EXPECT_NEAR(portrait->x(), 0, 1e-9);
    run(1.2);
    EXPECT_NEAR(portrait->x(), -480, 1e-9);
}

TEST_F(InfoLayerTest, TheFightStartBannerIsGoneAt1Point2Seconds) {
    layer->addStartFight();
    EXPECT_EQ(layer->numChildren(), 2);
    run(1.19);
    EXPECT_EQ(layer->numChildren(), 2);
    run(0.02);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(InfoLayerTest, SuddenDeathShowersTenEffectsATenthApartFrom2Point1Seconds) {
    // A fixed cycle of 0, 1/7 up to 6/7 makes the scattered places the same on every run and stays
    // below 1, as a random source should.
    platform::utils::setRandomSourceForTests([n = 0]() mutable { return (n++ % 7) / 7.0; });
    layer->addDeadMode();
    ASSERT_EQ(layer->numChildren(), 1);
    auto box = std::dynamic_pointer_cast<Sprite>(layer->getChildAt(0));
    EXPECT_EQ(box->numChildren(), 4);   // the clip joined at once, before the images
    run(2.09);
    EXPECT_EQ(effects->numChildren(), 0);
    // Effect number i is due at 2.0 + i x 0.1 s and is looked at 0.01 s later: the first at 2.11
    // s, the tenth at 3.01 s. The count must equal i each time, so the earlier effects have to be
    // still showing when the last one arrives.
    for (int i = 1; i <= 10; ++i) {
        run(0.02);
        EXPECT_EQ(effects->numChildren(), i) << i;
        auto shown = effects->getChildAt(effects->numChildren() - 1);
        // The places stay away from the edges of the 640 x 960 stage: 10 to 90 percent of the
        // width and 15 to 85 percent of the height.
        EXPECT_GE(shown->x(), 64);
        EXPECT_LE(shown->x(), 576);
        EXPECT_GE(shown->y(), 144);
        EXPECT_LE(shown->y(), 816);
        if (i == 3) {
            EXPECT_EQ(box->parent(), nullptr);   // the banner went at 2.3 s
        }
        run(0.08);
    }
}

// Sign 2 is a single piece that has settled at full size and opacity by 0.72 s. Sign 1 has five
// pieces, and two of them leave at 4.8 s, counted from when it was added.
TEST_F(InfoLayerTest, ResultSigns) {
    layer->addCombatSign(2, 320, 240);
    ASSERT_EQ(layer->numChildren(), 1);
    run(0.72);
    EXPECT_NEAR(top()->scaleX(), 1, 1e-9);
    EXPECT_NEAR(top()->alpha(), 1, 1e-9);
    layer->removeChildren();

    layer->addCombatSign(1, 320, 240);
    ASSERT_EQ(layer->numChildren(), 5);
    run(4.79);
    EXPECT_EQ(layer->numChildren(), 5);
    run(0.02);
    EXPECT_EQ(layer->numChildren(), 3);   // the rays are gone; the blades and the emblem stay
    // Once the rays are gone the remaining children close up, so the blades are at indexes 0 and
    // 1, 15 to either side of the x asked for (320).
    EXPECT_DOUBLE_EQ(layer->getChildAt(0)->x(), 305);
    EXPECT_DOUBLE_EQ(layer->getChildAt(1)->x(), 335);
    EXPECT_DOUBLE_EQ(top()->alpha(), 1);
}

// Half a second in, all the pieces are still under way and the sudden-death shower has not begun,
// so its effects exist only as calls waiting on the clock.
TEST_F(InfoLayerTest, ClearingTheSceneMidFlightLeavesNothingAndCallsNothingLater) {
    Position::setStageSize(960, 640);
    auto a = hero(1, 0, 1000);
    layer->popText("word", 100, 100);
    layer->popInjuredForAvatar("12", *a);
    layer->showSkill("Blast", *a, "skill0Bg");
    layer->addDeadMode();
    layer->addCombatSign(1, 300, 200);
    effects->addEffects("E_4023_5", 100, 100, 5);
    run(0.5);
    // Removing the children alone would not be enough: the waiting calls live on the clock and
    // would put new effects on the layer from 2.1 s on. Ten more seconds then give anything left
    // behind the time to show itself.
    GameMap::clock().purge();
    layer->removeChildren();
    effects->removeChildren();
    run(10);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(GameMap::clock().pendingCalls(), 0u);
}

}  // namespace
