// The overlay's effects on a headless engine with the stand-in art, their clocks moved by hand:
// the message banner and the letter banner, the effect clip, the star row, the floating number,
// the hero-draw reveal with its finishing button, and the first five- and six-star share prompt.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "com/pelvan/game/global/ChannelFixture.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/AnimationSprite.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "platform/Xml.h"
#include "platform/media/RecordingSound.h"

namespace overlaytest {
namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::element::AnimationSprite;
using com::pelvan::game::ui::stage::OverlayHooks;
using com::pelvan::sound::SoundManager;
using engine::display::DisplayObject;
using engine::display::Sprite;
using Log = std::vector<std::string>;

constexpr double kPi = std::numbers::pi;

// The same template is stored under each id, so what sets the heroes of these tests apart, such as
// their star class, comes from the id: A_1001_5 counts as five stars. The tl and pl values are
// found by position, so their order must stay.
Value heroEntry() {
    return Value::newObject({{"tl", Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, Value::newArray(), 7, 0})},
                             {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
}

// A played sound: when (seconds on the effect clock), which, how loud.
struct Played {
    // Taken at the end of the frame in which the sound played, so it can be up to 1/60 s later
    // than the scheduled time. That is why the time checks allow 0.02.
    double at;
    std::string name;
    double volume;
};

// Each test starts an effect and moves the overlay's clock through step() or stepTo(), which also
// collect the sounds. A test that starts a second effect and wants times counted from its start
// must set now back to 0 itself.
class EffectsTest : public OverlayTest {
protected:
    // Shared with the recording sounds, which append one line per play; step() turns the new lines
    // into entries of played.
    std::shared_ptr<Log> sounds = std::make_shared<Log>();
    std::vector<Played> played;
    // The sum of the steps made, not a value read from the overlay: it moves on even while the
    // overlay holds its clocks.
    double now = 0;
    std::vector<std::string> ratings;

    void SetUp() override {
        OverlayTest::SetUp();
        SoundManager::resetForTests();
        SoundManager::getOnlyExample();  // made first: making it empties soundLib
        SoundManager::isSoundPlay = true;
        for (const char* name : {"skill0", "skill1", "skill2", "E_9022", "E_8007", "E_4022"})
            SoundManager::soundLib[name] = std::make_shared<platform::media::RecordingSound>(name, 100, sounds);
        // popSuperWord finds its text by number, so "1" shows the four letters of id1, "2" the
        // eight of id2 and "3" the seven of id3. The tests count on these lengths for sizes,
        // spacing and timing.
        GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(
            "<language_tw><id1>ABCD</id1><id2>ABCDEFGH</id2><id3>ABCDEFG</id3><id20465>Continue</id20465>"
            "<id50007>Star up!</id50007><id50016>Morphed!</id50016><id95024>New hero: </id95024>"
            "<id95025>Six stars: </id95025><id95026>Won!</id95026><id95020>Share</id95020><id20104>Cancel</id20104></language_tw>"));
        Value heroes = Value::newObject();
        for (const char* id : {"A_1001_1", "A_1001_2", "A_1001_3", "A_1001_4", "A_1001_5", "A_1001_6", "A_1002_5"})
            heroes.set(id, heroEntry());
        // The hero table is read once into the template cache: start from this one.
        AvatarManager::clear();
        Avatar::resetForTests();
        GlobalData::s_mConfig_avatar = heroes;
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"wager_avatar", Value::newArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 130})}});
        // Records the offer of a rating instead of opening anything; the count shows how often it
        // was made.
        com::pelvan::game::global::AwardHooks::get().ratingPrompt = [this] { ratings.push_back("rating"); };
    }
    // The sounds, templates and hooks are static state, so they are emptied here; otherwise the
    // next test would start with this one's heroes and recordings.
    void TearDown() override {
        com::pelvan::game::global::AwardHooks::resetForTests();
        SoundManager::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
        OverlayTest::TearDown();
    }

    // Moves the clocks in frames of 1/60 s, noting each sound with the time it played.
    void step(double seconds) {
        const double frame = 1.0 / 60;
        double left = seconds;
        // Repeated subtraction leaves tiny remainders, and the threshold keeps them from causing
        // one more advance. A negative time ends the loop at once, so the clock can't be moved
        // back.
        while (left > 1e-9) {
            // The last frame is cut to what is left: step(0.04) advances by 0.0167, 0.0167 and
            // 0.0067, which lets a test stop just before or after a moment.
            const double dt = std::min(frame, left);
            // Lines from this index on were written by the advance below, so they get this frame's
            // time.
            const std::size_t before = sounds->size();
            overlay().advance(dt);
            now += dt;
            for (std::size_t i = before; i < sounds->size(); ++i) {
                const std::string& line = (*sounds)[i];
                // The name lies between the first and the second space of the line and the volume
                // after the last one. A change to the line format of the recording sound must be
                // followed here.
                const std::size_t first = line.find(' '), second = line.find(' ', first + 1);
                played.push_back({now, line.substr(first + 1, second - first - 1), std::stod(line.substr(line.rfind(' ')))});
            }
            left -= dt;
        }
    }
    // Takes a time counted from the last reset of now. A time already passed moves nothing, so the
    // calls of a test must go upward.
    void stepTo(double t) { step(t - now); }
    // Searches played and returns copies, so the result stays valid when a test clears played for
    // its next case. Sounds made outside step() are not in it.
    std::vector<Played> soundsNamed(const std::string& name) const {
        std::vector<Played> out;
        for (const auto& p : played)
            if (p.name == name) out.push_back(p);
        return out;
    }
    std::shared_ptr<Avatar> hero(const std::string& id) { return std::make_shared<Avatar>(id, Value::null(), true); }
    int layerCount() const { return LayoutUIAnimation::getOnlyExample().animationLayer()->numChildren(); }
    bool inLayer(const DisplayObject* d) const {
        return d && LayoutUIAnimation::getOnlyExample().animationLayer()->contains(d);
    }
    // A clip of `frames` plain frames under the texture name prefix.
    void addClip(const std::string& prefix, int frames) {
        // The numbering starts at 0000, so addClip("T30_", 30) registers T30_0000 to T30_0029. The
        // prefix has to end where the digits begin, and the number of textures becomes the clip's
        // frame count.
        for (int i = 0; i < frames; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%04d", prefix.c_str(), i);
            art->assets->addTexture(name, engine::textures::Texture::fromColor(40, 40, 0xFFFF8000));
        }
    }
};

// ---- popWords ----

TEST_F(EffectsTest, ABannerGrowsInStaysAndRisesAsItFades) {
    // With the default arguments the banner grows in until 0.3 s, stands until 2.0 s and has risen
    // and faded by 2.3 s. The checks sit a little before or after these moments.
    auto banner = overlay().popWords("Saved!");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(inLayer(banner.get()));
    EXPECT_EQ(banner->x(), 320);
    EXPECT_EQ(banner->y(), 480);
    EXPECT_EQ(banner->alpha(), 0);
    EXPECT_EQ(banner->scaleX(), 0.5);
    stepTo(0.31);
    EXPECT_DOUBLE_EQ(banner->alpha(), 1);
    EXPECT_DOUBLE_EQ(banner->scaleX(), 1);
    stepTo(1.99);
    EXPECT_DOUBLE_EQ(banner->alpha(), 1) << "it stays until 2.0 s";
    EXPECT_EQ(banner->y(), 480);
    stepTo(2.28);
    EXPECT_LT(banner->alpha(), 0.5);
    EXPECT_LT(banner->y(), 460);
    EXPECT_GE(banner->y(), 450) << "30 px higher at most";
    stepTo(2.32);
    EXPECT_FALSE(banner->parent()) << "gone at 2.3 s";
    EXPECT_EQ(layerCount(), 0);
}

TEST_F(EffectsTest, TheBarFollowsTheTextsDisplayLengthAndTheHeightRule) {
    struct Case {
        const char* name;
        std::string text;
        // Small values are shares of the 960 px height and large ones are pixels: 0.5 gives 480,
        // 1.5 gives 1440, -0.5 gives -480, and 300 stays 300.
        double yPer;
        // The bar starts 110 px wide per counted character and ends at 44, with at least 15
        // characters counted. Ten letters give 15 x 110 = 1650 and 660; a count of 40 gives 4400
        // and 1760.
        double wideW, narrowW, y;
    };
    std::string cjk;
    // Three bytes of UTF-8 make one character, so the text has 60 bytes and 20 characters but a
    // display length of 40. Counting bytes or characters would give another bar width.
    for (int i = 0; i < 20; ++i) cjk += "\xE5\xA5\xBD";   // twenty wide characters
    const std::vector<Case> cases = {
        {"ten ASCII characters: the minimum of 15", "abcdefghij", 0.5, 1650, 660, 480},
        {"twenty wide characters count 40", cjk, 0.5, 4400, 1760, 480},
        {"markers do not count", "[abcdefghijklmnopqrst]", 1.5, 2200, 880, 1440},
        {"300 is pixels", "abc", 300, 1650, 660, 300},
        {"-0.5 is a share too", "abc", -0.5, 1650, 660, -480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto banner = overlay().popWords(c.text, 2, c.yPer, 0.5);
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->y(), c.y);
        auto bar = banner->getChildAt(0);
        EXPECT_NEAR(bar->width(), c.wideW, 0.01);
        EXPECT_NEAR(bar->height(), 20, 0.01);
        auto text = std::dynamic_pointer_cast<com::pelvan::game::ui::element::HtmlTextField>(banner->getChildAt(1));
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->touchable());
        // A relative step, since now is not reset between the cases. 0.49 s stays inside the delay
        // of 0.5 s, and the 0.32 s that follow pass the end of the grow-in at 0.8 s.
        step(0.49);
        EXPECT_NEAR(bar->width(), c.wideW, 0.01) << "the delay holds the whole banner";
        EXPECT_EQ(banner->alpha(), 0);
        step(0.32);
        EXPECT_NEAR(bar->width(), c.narrowW, 0.01);
        EXPECT_NEAR(bar->height(), 40, 0.01);
        // Takes the banner away before the next case adds its own.
        overlay().clearAnimationLayer();
    }
}

TEST_F(EffectsTest, WithoutAGameRootNoEffectIsMade) {
    GlobalData::s_mGameClassObject.reset();
    EXPECT_FALSE(overlay().popWords("x"));
    EXPECT_FALSE(overlay().popSuperWord("1"));
    EXPECT_FALSE(overlay().popStars(3, 0));
    EXPECT_EQ(overlay().popEffect("E_4900", 10, 10), 0);
    // This call returns nothing, so that it made no effect shows only in the layer's count below.
    overlay().popInjured("12", 10, 10, 0, 0);
    // With a root, a draw of kind 2 would name a screen in tempUIName and make the layer
    // touchable; the checks below show that neither happened.
    EXPECT_EQ(overlay().popCasino(Value::newArray({Value(hero("A_1001_5"))}), 2), 0);
    EXPECT_EQ(layerCount(), 0);
    EXPECT_FALSE(overlay().animationLayer()->touchable());
    EXPECT_TRUE(overlay().tempUIName.empty());
    // Five seconds are longer than the default effects last, so a sound scheduled in spite of the
    // missing root would be heard.
    step(5);
    EXPECT_TRUE(played.empty());
}

// ---- popSuperWord ----

TEST_F(EffectsTest, TheLevelUpTextClearsTheTutorialAndOffersTheRatingEvenWithoutARoot) {
    GlobalData::s_userData(Value::newObject({{"lv", 10}, {"attrs", Value::newObject()}}));
    GlobalData::s_mConfig_simple.set("pf_comment_lv", Value::newArray({5}));
    for (bool root : {true, false}) {
        SCOPED_TRACE(root);
        GlobalData::s_mGameClassObject = game;
        overlay().addMaskAndStory(platform::Json::parse(R"({"t":5,"x":100,"y":300,"w":40,"h":20})"));
        ASSERT_TRUE(overlay().getArrowhead());
        // The root goes only after the pointer is up, so in both rounds the call below has a
        // pointer to clear.
        if (!root) GlobalData::s_mGameClassObject.reset();
        ratings.clear();
        // The language table of these tests has no text for 50006; the test is about what the call
        // does besides the letters.
        auto banner = overlay().popSuperWord("50006", 2, 0.5);
        EXPECT_FALSE(overlay().getArrowhead()) << "the tutorial's pointer goes first";
        EXPECT_EQ(ratings.size(), 1u);
        EXPECT_EQ(bool(banner), root);
    }
}

TEST_F(EffectsTest, TypeOneLettersJumpInOneAfterAnotherAndTheClipFadesAfterTheHold) {
    const double delay = 0.5, wait = 1;
    auto banner = overlay().popSuperWord("1", 1, 0.6, delay, wait);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->y(), 576);
    ASSERT_EQ(banner->numChildren(), 4) << "four letters; the clip comes with the delay";
    auto last = banner->getChildAt(3);
    stepTo(delay - 0.01);
    EXPECT_EQ(banner->numChildren(), 4);
    stepTo(delay + 0.01);
    ASSERT_EQ(banner->numChildren(), 5);
    auto clip = std::dynamic_pointer_cast<engine::display::MovieClip>(banner->getChildAt(0));
    ASSERT_TRUE(clip) << "the clip lies behind the letters";
    EXPECT_TRUE(overlay().jugglerA().contains(clip.get())) << "and plays on the effect clock";
    stepTo(delay + 0.14);
    EXPECT_EQ(last->alpha(), 0) << "the fourth letter starts at delay + 0.15";
    stepTo(delay + 0.17);
    EXPECT_GT(last->alpha(), 0);
    stepTo(delay + 0.45);
    // The fourth of four letters stands 1.5 places right of the middle: 1.5 x 96 x 0.95 = 136.8,
    // cut to 136. The cut is part of the expected position.
    EXPECT_EQ(last->x(), int((3 - 1.5) * 96 * 0.95));
    EXPECT_NEAR(last->y(), 0, 1e-9);
    EXPECT_NEAR(clip->scaleY(), 2, 1e-9);
    // With these arguments the fade begins at 0.5 + 0.2 + 1 + 1.125 = 2.825 s. The 0.2 is there
    // because of the letters: a banner without any fades at delay + wait + 1.125. The banner
    // itself goes at 3.325 s.
    const double fade = delay + 0.2 + wait + 1.125;
    stepTo(fade - 0.01);
    EXPECT_EQ(clip->alpha(), 1);
    stepTo(fade + 0.06);
    EXPECT_LT(clip->alpha(), 1);
    stepTo(fade + 0.13);
    EXPECT_FALSE(clip->parent()) << "the clip removes itself";
    stepTo(fade + 0.376);
    EXPECT_TRUE(banner->parent());
    stepTo(fade + 0.51);
    EXPECT_FALSE(banner->parent()) << "the banner leaves 0.5 s after the clip's fade began";
    const auto jumps = soundsNamed("skill0");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0].at, delay + 0.25, 0.02);
}

TEST_F(EffectsTest, LetterSizeAndSpacingByTypeLengthAndEdition) {
    struct Case {
        const char* id;
        int type;
        bool english;
        // The full size is 96. Eight letters on the ring shrink to 0.8 of it, 76.8, while eight in
        // a row must fit 640 px and get 80. The spacing is 0.95 of the size, or 0.5 in the English
        // edition, here 48.
        double size, spacing;
    };
    const std::vector<Case> cases = {
        {"2", 3, false, 76.8, 76.8 * 0.95},  // eight letters on the ring
        {"3", 3, false, 96, 96 * 0.95},      // seven
        {"2", 1, false, 80, 80 * 0.95},      // 640 / 8
        {"1", 2, true, 96, 96 * 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " type " + std::to_string(c.type));
        com::pelvan::global::MainConfig::s_isEnglish = c.english;
        auto banner = overlay().popSuperWord(c.id, c.type);
        ASSERT_TRUE(banner);
        std::vector<engine::text::TextField*> letters;
        for (int i = 0; i < banner->numChildren(); ++i) {
            DisplayObject* child = banner->getChildAt(i).get();
            // Type 3 wraps its letters in sprites that move on the ring, so the text field is the
            // sprite's target; in the other types the letter is a direct child.
            if (auto* ring = dynamic_cast<AnimationSprite*>(child)) child = ring->target().get();
            if (auto* tf = dynamic_cast<engine::text::TextField*>(child)) letters.push_back(tf);
        }
        ASSERT_FALSE(letters.empty());
        // The size is cut to a whole number before it is adapted, so 76.8 goes in as 76.
        const int expected = com::pelvan::game::global::GlobalFunction::getPF_Size(int(c.size));
        for (auto* l : letters) EXPECT_EQ(l->fontSize(), expected);
        // Letters on the ring have no fixed places in a row, so only the other types are checked
        // for spacing.
        if (c.type != 3) {
            // Long enough for the letters to arrive, while the banner is still there to be
            // measured.
            step(2);
            const int n = static_cast<int>(letters.size());
            // Appended or inserted, the letters keep their slots: the outermost stand at ±int((n-1)/2 × s).
            double lo = 1e9, hi = -1e9;
            for (auto* l : letters) {
                lo = std::min(lo, l->x());
                hi = std::max(hi, l->x());
            }
            // Eight letters 76 px apart reach from -266 to 266, and four letters 48 px apart from
            // -72 to 72.
            EXPECT_EQ(hi, int((n - 1) / 2.0 * c.spacing));
            EXPECT_EQ(lo, int(-(n - 1) / 2.0 * c.spacing));
        }
        overlay().clearAnimationLayer();
    }
    // The flag is static and would otherwise change the spacing in later tests.
    com::pelvan::global::MainConfig::s_isEnglish = false;
}

TEST_F(EffectsTest, TypeTwoLettersTurnWhiteAndTypeThreeSettlesInAFanAroundTheFront) {
    auto converge = overlay().popSuperWord("1", 2);
    ASSERT_TRUE(converge);
    auto* first = dynamic_cast<engine::text::TextField*>(converge->getChildAt(0).get());
    ASSERT_TRUE(first);
    // The letters start black and 150 px above their line; both the colour and the height must
    // have reached their end by 0.6 s.
    EXPECT_EQ(first->color(), 0u);
    EXPECT_EQ(first->y(), -150);
    step(0.6);
    EXPECT_EQ(first->color(), 0xFFFFFFu);
    EXPECT_EQ(first->y(), 0);
    overlay().clearAnimationLayer();

    auto ring = overlay().popSuperWord("1", 3);
    ASSERT_TRUE(ring);
    std::vector<AnimationSprite*> letters;
    for (int i = 0; i < ring->numChildren(); ++i)
        if (auto* a = dynamic_cast<AnimationSprite*>(ring->getChildAt(i).get())) letters.push_back(a);
    ASSERT_EQ(letters.size(), 4u);
    step(2.1);
    // Four letters give w = min(0.9, 0.6) = 0.6, so the fan reaches 0.3 pi, or 54 degrees, to
    // either side of the front. The cap of 0.9 takes effect from seven letters on.
    const double w = std::min(0.9, 0.1 * 4 + 0.2);
    for (auto* a : letters) {
        // A letter ends one full turn below its place in the fan. Adding 2 pi brings the angle
        // back around 0, where it can be compared with half the fan's width.
        const double r = a->radian() + 2 * kPi;   // one turn less than the fan
        EXPECT_LE(std::fabs(r), kPi * w / 2 + 1e-9) << a->radian();
        EXPECT_EQ(a->alpha(), 1);
    }
    EXPECT_EQ(soundsNamed("skill1").size(), 2u) << "types 2 and 3 each sound once";
}

TEST_F(EffectsTest, AnotherTypeShowsOnlyTheClipAndAnIdWithoutTextShowsNoLetters) {
    // The first pair has a text but no choreography for its type; the second has the choreography
    // of type 1 but no text in the table. Both end up with the clip alone.
    for (const auto& [id, type] : std::vector<std::pair<const char*, int>>{{"1", 7}, {"99999", 1}}) {
        SCOPED_TRACE(id);
        auto banner = overlay().popSuperWord(id, type, 0.5, 0.2, 0);
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->numChildren(), 0);
        step(0.21);
        ASSERT_EQ(banner->numChildren(), 1);
        auto clip = banner->getChildAt(0);
        // With a delay of 0.2 and no wait the fade begins at 1.325 s. This stops at 1.305 s, and
        // the step of 0.08 s further down goes past it.
        stepTo(0.2 + 1.125 - 0.02);
        EXPECT_EQ(clip->alpha(), 1);
        EXPECT_NEAR(clip->scaleY(), type == 7 ? 1 : 2, 1e-9) << "only a choreography opens the clip";
        step(0.08);
        EXPECT_LT(clip->alpha(), 1) << "the clip fades after delay + wait + 1.125";
        overlay().clearAnimationLayer();
        // The next round calls stepTo() with times counted from its own banner.
        now = 0;
    }
    EXPECT_EQ(soundsNamed("skill0").size(), 1u) << "only the type-1 banner without letters sounds";
}

// ---- popEffect ----

TEST_F(EffectsTest, AnEffectsLengthFollowsItsFramesAndRate) {
    addClip("T30_", 30);
    addClip("T22_", 22);
    addClip("T1_", 1);
    struct Case {
        const char* name;
        const char* clip;
        // The length is frames / rate, with 15 x rate cut to a whole number and at least 1. So 30
        // frames at 15 a second last 2.0 s, 22 at 11 (from 11.25) last 2.0 s, and rates of 0 and
        // 0.05 both play one frame a second. A held time replaces this, and a missing clip gives
        // 0.
        double time, rate, expected;
    };
    const std::vector<Case> cases = {
        {"defaults on 30 frames", "T30_", -1, 1, 2.0},
        {"rate 0.75 on 22 frames (11 a second)", "T22_", -1, 0.75, 2.0},
        {"rate 2 on 30 frames", "T30_", -1, 2, 1.0},
        {"rate 0: one frame a second", "T30_", -1, 0, 30.0},
        {"rate 0.05: one frame a second", "T22_", -1, 0.05, 22.0},
        {"one frame fades in 0.5 s", "T1_", -1, 1, 0.5},
        {"held 2 s", "T30_", 2, 1, 2.0},
        {"no such clip", "NOPE_", -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The delay of 0.3 s is not part of the returned length, and the sound waits for that
        // delay, so clearing the layer at once keeps it from playing.
        EXPECT_DOUBLE_EQ(overlay().popEffect(c.clip, 100, 200, 1, c.time, c.rate, 0.3, "skill2"), c.expected);
        overlay().clearAnimationLayer();
    }
    EXPECT_TRUE(played.empty()) << "cleared before their delay: no sound";
}

TEST_F(EffectsTest, APlayedClipShowsAndSoundsAfterItsDelayAndRemovesItselfAtItsEnd) {
    addClip("T30_", 30);
    // Rate 2 plays 30 frames in 1.0 s. The delay of 0.5 s comes on top, so the clip is on the
    // layer from 0.5 s to 1.5 s.
    EXPECT_EQ(overlay().popEffect("T30_", 100, 200, 2, -1, 2, 0.5, "skill2"), 1.0);
    EXPECT_EQ(layerCount(), 0);
    stepTo(0.51);
    ASSERT_EQ(layerCount(), 1);
    auto clip = std::dynamic_pointer_cast<engine::display::MovieClip>(overlay().animationLayer()->getChildAt(0));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->scaleX(), 2);
    EXPECT_EQ(clip->x(), 100);
    ASSERT_EQ(soundsNamed("skill2").size(), 1u);
    EXPECT_NEAR(soundsNamed("skill2")[0].volume, 0.6, 1e-9) << "scale x 0.3";
    stepTo(1.45);
    EXPECT_TRUE(clip->parent());
    stepTo(1.55);
    EXPECT_FALSE(clip->parent()) << "one run of 30 frames at 30 a second";
    EXPECT_FALSE(overlay().jugglerA().contains(clip.get()));
}

TEST_F(EffectsTest, AHeldClipStaysOnItsFirstFrameThenFadesAtTheBottomOfTheLayer) {
    addClip("T30_", 30);
    // The banner gives the layer a child already, so that index 0 below proves that the clip was
    // put under it and not simply added.
    auto other = overlay().popWords("on top");
    // The held time of 2 s makes the delay of 5 s irrelevant: the clip is there at once, and its
    // fade fills the last 0.2 s of the two seconds.
    EXPECT_EQ(overlay().popEffect("T30_", 100, 200, 1, 2, 1, 5, "skill2"), 2.0);
    ASSERT_EQ(layerCount(), 2);
    auto clip = std::dynamic_pointer_cast<engine::display::MovieClip>(overlay().animationLayer()->getChildAt(0));
    ASSERT_TRUE(clip) << "at the bottom, at once";
    stepTo(1.79);
    EXPECT_EQ(clip->alpha(), 1);
    EXPECT_EQ(clip->currentFrame(), 0);
    stepTo(1.9);
    EXPECT_LT(clip->alpha(), 1);
    stepTo(2.01);
    EXPECT_FALSE(clip->parent());
    EXPECT_TRUE(played.empty()) << "a held clip plays no sound";
    addClip("T1_", 1);
    overlay().clearAnimationLayer();
    now = 0;
    EXPECT_EQ(overlay().popEffect("T1_", 0, 0, 1, -1, 1, 3, "skill2"), 0.5);
    auto single = overlay().animationLayer()->getChildAt(0);
    step(0.51);
    EXPECT_FALSE(single->parent()) << "a single frame fades in 0.5 s whatever the delay";
}

// ---- popStars ----

TEST_F(EffectsTest, SlowStarsRollInWithRisingVolumesAndPulseFromLeftToRight) {
    auto row = overlay().popStars(3, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->y(), 480);
    // The empty slots are added before the stars, so the stars begin at index 3. Without slots
    // they begin at 0.
    ASSERT_EQ(row->numChildren(), 3 + 3) << "three slots and three stars";
    std::vector<DisplayObject*> stars;
    for (int i = 3; i < 6; ++i) stars.push_back(row->getChildAt(i).get());
    for (auto* s : stars) EXPECT_EQ(s->x(), int((-88 - 640) / 2.0)) << "they start left of the screen";
    stepTo(3);
    // The stars are made from right to left, so stars[0] ends rightmost. Neighbours stand 88 px
    // apart around 0.
    EXPECT_EQ(stars[0]->x(), 88);
    EXPECT_EQ(stars[1]->x(), 0);
    EXPECT_EQ(stars[2]->x(), -88);
    for (auto* s : stars) EXPECT_NEAR(s->scaleX(), 1, 1e-9);
    const auto rolls = soundsNamed("skill2");
    ASSERT_EQ(rolls.size(), 3u);
    // Each star starts 0.2 s after the one before it and sounds 0.2 louder, from 0.3 up to 0.7.
    // The closing sound has the volume of the last star.
    const double at[] = {0, 0.2, 0.4}, vol[] = {0.3, 0.5, 0.7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(rolls[i].at, at[i], 0.02);
        EXPECT_NEAR(rolls[i].volume, vol[i], 1e-9);
    }
    const auto end = soundsNamed("E_9022");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0].at, 0.92, 0.02);
    EXPECT_NEAR(end[0].volume, 0.7, 1e-9);
    EXPECT_TRUE(row->parent()) << "the row stays";
}

TEST_F(EffectsTest, ThePulseStartsAtItsTimeForTheLeftmostStar) {
    // The last argument leaves out the slots, so the three stars are children 0 to 2 and the
    // leftmost is the last. The height of 400 is taken as pixels.
    auto row = overlay().popStars(3, 0, 1, 400, 0, 1, false);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->y(), 400);
    auto leftmost = row->getChildAt(2);
    // Just before the pulse. The comparison below then shows growth that began after this moment,
    // not the rest of the roll-in.
    stepTo(0.83);
    const double before = leftmost->scaleX();
    stepTo(0.9);
    EXPECT_GT(leftmost->scaleX(), before + 0.05) << "the pulse begins at 0.84 s";
}

TEST_F(EffectsTest, StarPositionsTable) {
    struct Case {
        int filled, empty;
        // The places are centred for filled and empty stars together: three stand at 88, 0 and
        // -88, two at 44 and -44. Filled stars take the left places, so one of three ends at -88.
        std::vector<double> starX;   // filled stars, in order made
        int slots;
    };
    const std::vector<Case> cases = {
        {1, 2, {-88}, 3},
        {2, 0, {44, -44}, 2},
        {0, 3, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.filled) + "+" + std::to_string(c.empty));
        auto row = overlay().popStars(c.filled, c.empty, 1, 0.3);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->y(), 288);
        EXPECT_EQ(row->numChildren(), c.slots + int(c.starX.size()));
        step(3);
        // The stars come after the slots in the child list, so star i is child slots + i.
        for (std::size_t i = 0; i < c.starX.size(); ++i)
            EXPECT_EQ(row->getChildAt(c.slots + int(i))->x(), c.starX[i]);
        overlay().clearAnimationLayer();
        now = 0;
    }
}

TEST_F(EffectsTest, FastStarsFadeInPlaceSilentlyAndARowWithoutStarsEndsAtTheFirstStarsVolume) {
    // The sixth argument is the rate. At 2 the stars neither roll in nor sound, and their pulses
    // end by 0.26 s instead of following a roll-in of almost a second.
    auto row = overlay().popStars(3, 0, 1, 0.5, 0, 2, false);
    ASSERT_EQ(row->numChildren(), 3);
    EXPECT_EQ(row->getChildAt(0)->x(), 88) << "in place at once";
    EXPECT_EQ(row->getChildAt(0)->scaleX(), 1);
    stepTo(0.25);
    EXPECT_NE(row->getChildAt(0)->scaleX(), 1) << "the last pulse (the rightmost star's) still runs";
    stepTo(0.27);
    EXPECT_NEAR(row->getChildAt(0)->scaleX(), 1, 1e-9) << "and ends at 0.26 s";
    step(2);
    EXPECT_TRUE(played.empty());
    overlay().clearAnimationLayer();
    now = 0;

    // With no filled star the closing sound can't take a last star's volume and uses 0.3, the
    // volume of the first.
    overlay().popStars(0, 3);
    step(1);
    const auto end = soundsNamed("E_9022");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0].at, 0.2, 0.02);
    EXPECT_NEAR(end[0].volume, 0.3, 1e-9);
    EXPECT_TRUE(soundsNamed("skill2").empty());
}

// ---- popInjured ----

TEST_F(EffectsTest, AFloatingNumberStaysInTheFieldAndFadesOnItsTimeBase) {
    // The field's size is static, so it is saved here and put back at the end. The limits checked
    // below are those of a field of 640 x 700.
    const double fieldW = Position::FIGHT_WIDTH, fieldH = Position::FIGHT_HEIGHT;
    Position::FIGHT_WIDTH = 640;
    Position::FIGHT_HEIGHT = 700;
    struct Case {
        int x, y;
        const char* where;
    };
    for (const Case& c : std::vector<Case>{{0, 300, "left"}, {100000, -20, "right, top"}, {300, 100000, "bottom"}}) {
        SCOPED_TRACE(c.where);
        overlay().popInjured("12345", c.x, c.y, 0, 0);
        ASSERT_EQ(layerCount(), 1);
        auto box = std::dynamic_pointer_cast<Sprite>(overlay().animationLayer()->getChildAt(0));
        auto text = box->getChildAt(0);
        // Half the room the number needs: its width with a fifth more and 20 px, cut to a whole
        // number. A box this far from the border keeps the number inside the field.
        const double h = int(text->width() * 1.2 + 20) / 2.0;
        // x = 0 moves in to h and x = 100000 back to 640 - h, while 300 is far enough inside and
        // stays.
        const double x = c.x < 300 ? h : c.x > 300 ? Position::FIGHT_WIDTH - h : 300;
        EXPECT_EQ(box->x(), int(x));
        // The height is only held between 0 and 700, without a margin: -20 becomes 0 and 100000
        // becomes 700.
        EXPECT_EQ(box->y(), int(std::max(0.0, std::min(Position::FIGHT_HEIGHT, double(c.y)))));
        // The animation runs on a base of 0.325 s: grown to 1.7 after one, fading after two (0.65
        // s) and gone after three (0.975 s).
        step(0.326);
        EXPECT_NEAR(box->scaleX(), 1.7, 1e-6);
        EXPECT_EQ(box->alpha(), 1);
        stepTo(0.66);
        EXPECT_LT(box->alpha(), 1) << "fading from 0.65 s";
        stepTo(0.98);
        EXPECT_FALSE(box->parent()) << "gone at 0.975 s";
        now = 0;
    }
    Position::FIGHT_WIDTH = fieldW;
    Position::FIGHT_HEIGHT = fieldH;
}

// ---- popCasino ----

struct Reveal {
    std::shared_ptr<Sprite> container;
    // The halo and the button are plain pointers into the layer. They hold only while the layer
    // keeps those children, so they must not be used after it is cleared.
    DisplayObject* halo = nullptr;
    DisplayObject* button = nullptr;
};

class RevealTest : public EffectsTest {
protected:
    // Finds the pieces of a reveal by their place in the layer: the background at 0, the halo at 1
    // and the heroes' container at 2. With fewer children halo and container stay null. The button
    // joins later at a place that varies, so it is found by its type.
    Reveal parts() {
        Reveal r;
        auto layer = overlay().animationLayer();
        if (layer->numChildren() >= 3) {
            r.halo = layer->getChildAt(1).get();
            r.container = std::dynamic_pointer_cast<Sprite>(layer->getChildAt(2));
        }
        for (int i = 0; i < layer->numChildren(); ++i)
            if (dynamic_cast<com::pelvan::game::ui::element::ZAV_Scale9Button*>(layer->getChildAt(i).get()))
                r.button = layer->getChildAt(i).get();
        return r;
    }
    Value one(const std::string& id) { return Value::newArray({Value(hero(id))}); }
};

TEST_F(RevealTest, TheKindsTable) {
    struct Case {
        int type;
        double delay;
        const char* banner;   // the big word's text, or none
        // The time until the button, delay included. One hero takes 0.6 s, a kind with a medal
        // 0.24 s more, and the kinds with a banner 3.6 s. Kind 3 with a delay of 1 gives 1.84,
        // kind 4 gives 4.6. The unknown kind 9 behaves like kind 0.
        double result;
        std::string screen;   // tempUIName afterwards ("kept" when unchanged)
        bool medal;
    };
    const std::vector<Case> cases = {
        {0, 0, nullptr, 0.6, "center_casino_A", false},
        {1, 0, nullptr, 0.6, "center_shopAndVIP", false},
        {2, 0, nullptr, 0.84, "center_casino_B", true},
        {3, 1, nullptr, 1.84, "center_shopAndVIP", true},
        {4, 1, "50007", 4.6, "kept", false},
        {5, 0, "50016", 3.6, "kept", false},
        {9, 0, nullptr, 0.6, "center_casino_A", false},
    };
    std::vector<std::string> words;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A value that no kind sets itself, so a screen name left unchanged can be told from one
        // that was written.
        overlay().tempUIName = "kept";
        const double result = overlay().popCasino(one("A_1001_4"), c.type, c.delay);
        EXPECT_NEAR(result, c.delay + (c.result - c.delay), 1e-9);
        EXPECT_EQ(overlay().tempUIName, c.screen);
        EXPECT_TRUE(overlay().animationLayer()->touchable());
        const Reveal r = parts();
        ASSERT_TRUE(r.container);
        EXPECT_FALSE(r.container->touchable());
        EXPECT_FALSE(r.button);
        // Asks parts() anew at each check, because r was taken before the button existed.
        auto buttonAtResult = [&] {
            stepTo(result - 0.02);
            EXPECT_FALSE(parts().button);
            EXPECT_FALSE(parts().container->touchable());
            stepTo(result + 0.02);
            EXPECT_TRUE(parts().button) << "the button at the result";
            EXPECT_TRUE(parts().container->touchable());
        };
        // The clock can't go back, so results before the banner's moment (0.6 and 0.84) are
        // checked now and the later ones (1.84, 3.6 and 4.6) after 1.51 s.
        if (result < 1.49) buttonAtResult();
        // The banner of a star-up or morph (its eight letters) starts 1.5 s after the call, whatever
        // the delay: its clip comes then.
        std::shared_ptr<Sprite> word;
        for (int i = 0; i < layerCount(); ++i) {
            auto s = std::dynamic_pointer_cast<Sprite>(overlay().animationLayer()->getChildAt(i));
            // The banner has no type of its own, so it is recognised by its height of 0.68 x 960 =
            // 652.8, where no other part of the reveal stands.
            if (s && std::fabs(s->y() - 0.68 * 960) < 1e-9) word = s;
        }
        EXPECT_EQ(bool(word), c.banner != nullptr);
        stepTo(1.49);
        if (word) {
            EXPECT_EQ(word->numChildren(), 8);
        }
        stepTo(1.51);
        if (word) {
            EXPECT_EQ(word->numChildren(), 9);
        }
        if (result >= 1.49) buttonAtResult();
        bool medal = false;
        for (int i = 0; i < layerCount(); ++i) {
            auto s = std::dynamic_pointer_cast<Sprite>(overlay().animationLayer()->getChildAt(i));
            // The medal group has no type of its own either: it is the untouchable sprite with two
            // children at the middle of the width that is not the heroes' container.
            if (s && s->numChildren() == 2 && !s->touchable() && s != parts().container && s->x() == 320) {
                medal = true;
                EXPECT_EQ(s->y(), 480 + 200) << "one hero: below the centre";
            }
        }
        EXPECT_EQ(medal, c.medal);
        overlay().tempUIName.clear();
        overlay().clearAnimationLayer();
        now = 0;
        played.clear();
    }
}

TEST_F(RevealTest, ASingleHeroFlashesInAndItsStarsFollowAtTheRatesRate) {
    // Kind 4 shows its stars slowly and kind 0 fast. Only the slow ones make a sound, which is how
    // the two rates are told apart below.
    for (const auto& [type, fast] : std::vector<std::pair<int, bool>>{{4, false}, {0, true}}) {
        SCOPED_TRACE(type);
        overlay().popCasino(one("A_1001_3"), type, 0);
        const Reveal r = parts();
        ASSERT_TRUE(r.container);
        EXPECT_EQ(r.container->numChildren(), 0) << "the picture comes with the delay";
        // Even with a delay of 0 the picture is added by the first advance and not by the call, so
        // a test must step before it looks for it.
        step(0.01);
        ASSERT_EQ(r.container->numChildren(), 1);
        auto a = std::dynamic_pointer_cast<engine::display::Image>(r.container->getChildAt(0));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->touchable());
        stepTo(0.25);
        EXPECT_EQ(a->color(), 0xFFFFFFu);
        EXPECT_NEAR(a->scaleX(), 1, 1e-9);
        EXPECT_EQ(r.container->numChildren(), 2) << "the yellow copy at 0.24 s";
        ASSERT_EQ(soundsNamed("skill1").size(), 1u);
        stepTo(3.7);
        const auto rolled = soundsNamed("skill2");
        EXPECT_EQ(rolled.size(), fast ? 0u : 3u) << "slow stars sound as they roll in";
        overlay().clearAnimationLayer();
        now = 0;
        played.clear();
    }
}

TEST_F(RevealTest, TenHeroesOfACoinDrawOnTheRing) {
    Value list = Value::newArray();
    // The five-star hero stands in the middle of the list, so the halo's factor below shows that
    // the best star counts and not that of the first or last hero.
    for (int i = 0; i < 10; ++i) list.push(Value(hero(i == 7 ? "A_1001_5" : "A_1001_2")));
    const double result = overlay().popCasino(list, 2, 0.5);
    // Ten heroes take 10 x 0.024 + 1.44 = 1.68 s and the medal 0.24 s more, together 1.92 s after
    // the delay.
    EXPECT_NEAR(result, 0.5 + 1.92, 1e-9);
    EXPECT_EQ(overlay().tempUIName, "center_casino_B");
    const Reveal r = parts();
    ASSERT_TRUE(r.halo);
    EXPECT_EQ(r.halo->scaleX(), 0);
    ASSERT_TRUE(r.halo->filter()) << "the best star (5) picks the filter";
    stepTo(0.5 + 1.31);
    EXPECT_EQ(r.halo->scaleX(), 0);
    stepTo(0.5 + 1.34);
    EXPECT_GT(r.halo->scaleX(), 0) << "the halo grows from delay + 1.32";
    stepTo(0.5 + 1.32 + 0.41);
    EXPECT_NEAR(r.halo->scaleX(), 1.1, 1e-9);
    EXPECT_EQ(r.halo->alpha(), 1);
    stepTo(result + 0.02);
    ASSERT_TRUE(parts().button);
    DisplayObject* medal = nullptr;
    for (int i = 0; i < layerCount(); ++i) {
        auto s = std::dynamic_pointer_cast<Sprite>(overlay().animationLayer()->getChildAt(i));
        // A ring has its medal at the centre, at 480, while a single hero has it at 680; the
        // height therefore tells it from the other sprites.
        if (s && s != r.container && s->numChildren() == 2 && s->y() == 480) medal = s.get();
    }
    ASSERT_TRUE(medal) << "the medal group at the centre";
    stepTo(result + 0.5);
    EXPECT_NEAR(medal->scaleX(), 1, 1e-9);
    std::vector<AnimationSprite*> cards;
    // Taken only now: earlier the container also held the spirals, which are animation sprites too
    // and would be counted.
    for (int i = 0; i < r.container->numChildren(); ++i)
        if (auto* a = dynamic_cast<AnimationSprite*>(r.container->getChildAt(i).get())) cards.push_back(a);
    ASSERT_EQ(cards.size(), 10u) << "the spirals have gone, the cards stay";
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(cards[i]->polarZ(), 200, 1e-9);
        // Card 0 stands at a full turn, and each following one 36 degrees less, down to 36 for the
        // tenth. All have the same distance of 200.
        EXPECT_NEAR(cards[i]->polarRadian(), 2 * kPi * (10 - i) / 10, 1e-9);
    }
    const auto flights = soundsNamed("E_8007");
    ASSERT_EQ(flights.size(), 10u);
    // The heroes fly in 0.024 s apart, so the tenth starts 9 x 0.024 = 0.216 s after the first.
    EXPECT_NEAR(flights[9].at, 0.5 + 9 * 0.024, 0.02);
    EXPECT_EQ(soundsNamed("skill1").size(), 10u);
    EXPECT_EQ(soundsNamed("skill2").size(), 1u) << "the medal's";
}

// A ring's hero keeps its own card; the card's touch must not keep the hero, or a reveal cleared
// before or after its cards joined the ring would keep every hero and card for good.
TEST_F(RevealTest, TheRingsHeroesGoWithTheClearedReveal) {
    // The first time ends while the heroes are still spiralling in, the second after their cards
    // have joined the ring; the two phases hold the heroes in different ways.
    for (const double shownFor : {0.01, 3.0}) {
        SCOPED_TRACE(shownFor);
        std::weak_ptr<Avatar> first, second;
        {
            // The strong pointers end with this block, so from then on only the reveal keeps the
            // heroes alive, and the weak ones can show whether clearing lets them go.
            auto a = hero("A_1001_2"), b = hero("A_1001_5");
            first = a;
            second = b;
            overlay().popCasino(Value::newArray({Value(a), Value(b)}), 0);
        }
        step(shownFor);
        overlay().clearAnimationLayer();
        EXPECT_TRUE(first.expired());
        EXPECT_TRUE(second.expired());
        now = 0;
    }
}

TEST_F(RevealTest, TwoHeroesSpiralFromTheirRadiiAndARecordGivesHeroesInKeyOrder) {
    overlay().popCasino(Value::newArray({Value(hero("A_1001_2")), Value(hero("A_1001_5"))}), 0);
    Reveal r = parts();
    step(0.01);
    ASSERT_EQ(r.container->numChildren(), 2);
    auto* s0 = dynamic_cast<AnimationSprite*>(r.container->getChildAt(0).get());
    auto* s1 = dynamic_cast<AnimationSprite*>(r.container->getChildAt(1).get());
    ASSERT_TRUE(s0 && s1);
    // The spirals start at 480 x 0.6 = 288 for the first hero and 240 x 0.7 = 168 for the second.
    // The tolerance covers what they have moved in the 0.01 s since the start.
    EXPECT_NEAR(s0->polarZ(), 960 / 2.0 * 0.6, 0.5 * 960 / 2.0 * 0.6 * 0.02);
    EXPECT_NEAR(s1->polarZ(), 960 / 4.0 * 0.7, 960 / 4.0 * 0.7 * 0.02);
    EXPECT_EQ(s0->target()->scaleX() > 5, true);
    EXPECT_EQ(s1->target()->scaleX() > 2.5 && s1->target()->scaleX() <= 3, true);
    overlay().clearAnimationLayer();
    now = 0;

    Value record = Value::newObject();
    // Each key is a hero's id and a number, joined by a bar. The entries are added out of order on
    // purpose; sorted by key they are A_1001_1, A_1001_3 and A_1002_5.
    record.set("A_1001_3|21", Value::newObject({{"lv", 1}}));
    record.set("A_1001_1|20", Value::newObject({{"lv", 1}}));
    record.set("A_1002_5|22", Value::newObject({{"lv", 1}}));
    const double result = overlay().popCasino(record, 0);
    // Three heroes give 0.072 + 1.44 = 1.512 s, whether they come as a list or as a record.
    EXPECT_NEAR(result, 3 * 0.024 + 1.44, 1e-9) << "a ring reveal";
    stepTo(1.5);
    r = parts();
    int cards = 0;
    for (int i = 0; i < r.container->numChildren(); ++i)
        if (auto* a = dynamic_cast<AnimationSprite*>(r.container->getChildAt(i).get())) {
            EXPECT_NEAR(a->polarRadian(), 2 * kPi * (3 - cards) / 3, 1e-9) << "hero " << cards;
            ++cards;
        }
    ASSERT_EQ(cards, 3);
    // The share step names the last hero: the one of the last key.
    GlobalLocalStore::s_pf_type_curr = "vqmios";
    GlobalLocalStore::set5StarAvatarFirst("");
    std::vector<std::string> alerts;
    // Catches the share prompt as text instead of building a dialog. It is static, so it is taken
    // out again below.
    com::pelvan::game::global::GlobalFunction::s_alertFactory =
        [&](const std::string&, const std::string& info, std::optional<com::pelvan::game::global::GlobalFunction::AlertButtonGroup>) {
            alerts.push_back(info);
            return std::shared_ptr<DisplayObject>(std::make_shared<Sprite>());
        };
    // The prompt is not part of the returned time: it follows about two seconds after the button.
    stepTo(result + 2.05);
    EXPECT_EQ(alerts.size(), 1u) << "the five-star hero of the last key is offered for sharing";
    com::pelvan::game::global::GlobalFunction::s_alertFactory = nullptr;
    GlobalLocalStore::s_pf_type_curr = "local";
}

TEST_F(RevealTest, TheHaloByTheBestStar) {
    struct Case {
        std::vector<const char*> heroes;
        bool filtered;
        // The halo grows by 0.1 per star, from 0.7 for one star to 1.2 for six. Four stars give
        // exactly 1.0 and need no filter, and an empty list is treated the same. Of several heroes
        // the best counts, so two and five stars give 1.1.
        double factor;
    };
    const std::vector<Case> cases = {
        {{"A_1001_1"}, true, 0.7},  {{"A_1001_2"}, true, 0.8}, {{"A_1001_3"}, true, 0.9},
        {{"A_1001_4"}, false, 1.0}, {{"A_1001_2", "A_1001_5"}, true, 1.1}, {{"A_1001_6"}, true, 1.2},
        {{}, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        Value list = Value::newArray();
        for (const char* id : c.heroes) list.push(Value(hero(id)));
        const double result = overlay().popCasino(list, 0);
        const Reveal r = parts();
        EXPECT_EQ(bool(r.halo->filter()), c.filtered);
        stepTo(result + 1);
        EXPECT_NEAR(r.halo->scaleX(), c.factor, 1e-9);
        // The factor is also the opacity, which can't exceed 1: one star gives 0.7, five and six
        // stars give 1.
        EXPECT_NEAR(r.halo->alpha(), std::min(1.0, c.factor), 1e-9);
        if (c.heroes.empty()) {
            EXPECT_NEAR(result, 1.44, 1e-9) << "no hero: the ring without heroes";
        }
        overlay().clearAnimationLayer();
        now = 0;
    }
}

// A router that records what the centre layer is asked to show.
class RecordingRouter : public com::pelvan::game::ui::stage::LayoutUICenter::Router {
public:
    // The centre layer owns the router, so the log is shared with the test, which reads it from
    // outside.
    explicit RecordingRouter(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void init(com::pelvan::game::ui::stage::LayoutUICenter&) override {}
    void showPanel(com::pelvan::game::ui::stage::LayoutUICenter&, const std::string& id, bool, bool, const Value&,
                   bool) override {
        log_->push_back(id);
    }
    void clearListener(com::pelvan::game::ui::stage::LayoutUICenter&) override {}

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

TEST_F(RevealTest, TheButtonEndsTheRevealAndHeroesAnswerTouchesOnlyAfterIt) {
    auto opened = std::make_shared<std::vector<std::string>>();
    // Must be set before the centre layer below is made, so that the layer gets the recording
    // router.
    com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
        [opened] { return std::make_unique<RecordingRouter>(opened); });
    game->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
    int refreshed = 0;
    GlobalData::s_mEventDispatcher->addEventListener(
        "update_avatar_starup", engine::events::listen([&](engine::events::Event*) { ++refreshed; }));
    countAdvances();

    // Kind 3 returns to the shop screen and has a medal, so the button comes at 0.84 s; the tap at
    // 0.5 s is too early.
    const double result = overlay().popCasino(one("A_1001_3"), 3, 0);
    stepTo(0.5);
    tap(320, 460);
    EXPECT_TRUE(opened->empty()) << "no touch before the button";
    EXPECT_FALSE(reachesBelow(320, 900)) << "the background keeps touches from the screen below";
    // Counted just before the button appears, so that the two advances, from the finishing step
    // and from the press, can be told from earlier ones.
    const int advancesBefore = advances();
    stepTo(result + 0.02);
    EXPECT_EQ(advances(), advancesBefore + 1) << "the finishing step advances the tutorial";
    tap(320, 460);
    EXPECT_EQ(*opened, (std::vector<std::string>{"panel_detail_avatar"})) << "a hero answers after the button";
    auto* button = dynamic_cast<com::pelvan::game::ui::element::ZAV_Scale9Button*>(parts().button);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->x(), 320 - button->width() / 2);
    EXPECT_EQ(button->y(), 960 - 130);
    // Ends the reveal and empties the layer, so the plain button pointer must not be used after
    // this line.
    button->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(layerCount(), 0);
    EXPECT_FALSE(overlay().animationLayer()->touchable());
    // The first entry is from the tap on the hero; the press of the button adds the shop screen
    // twice.
    EXPECT_EQ(*opened, (std::vector<std::string>{"panel_detail_avatar", "center_shopAndVIP", "center_shopAndVIP"}));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(advances(), advancesBefore + 2) << "and so does the button";
    EXPECT_TRUE(reachesBelow(320, 900));

    // The layer goes before its router factory is reset and before the log ends with the test.
    game->mLayoutUICenter.reset();
    com::pelvan::game::ui::stage::LayoutUICenter::resetForTests();
}

TEST_F(RevealTest, AScreenChangeHidesTheRevealAndAPopUpHoldsIt) {
    LayoutUIAnimation::install();
    overlay().popCasino(one("A_1001_3"), 0, 0);
    overlay().hideAnimationLayer();
    EXPECT_FALSE(overlay().animationLayer()->visible());
    // While a reveal is up, hiding only makes the layer invisible. Its children stay, so showing
    // it again continues the same reveal.
    EXPECT_EQ(layerCount(), 4) << "kept: the background, the halo, the heroes and the stars";
    overlay().showAnimationLayer();
    EXPECT_TRUE(overlay().animationLayer()->visible());
    LayoutUIAnimation::isPlay = false;   // a centred dialog is open
    // now moves to 3 although the overlay stands still. The stepTo(3.7) below therefore plays only
    // 0.7 s, which is just enough for the button at 0.6 s.
    stepTo(3);
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(parts().button);
    LayoutUIAnimation::isPlay = true;
    stepTo(3.7);
    EXPECT_TRUE(parts().button);
    EXPECT_FALSE(played.empty());
    // Once its button is pressed the layer is an ordinary one again: a screen change wipes it.
    overlay().popWords("x");
    // Does what a press of the button does, so the layer no longer counts as a reveal when it is
    // hidden below.
    overlay().rePanel();
    overlay().popWords("y");
    overlay().hideAnimationLayer();
    EXPECT_EQ(layerCount(), 0);
}

// ---- The overlay's slots ----

TEST_F(EffectsTest, TheSlotsReachTheOverlay) {
    // Empties the slots first, so that what answers below was put there by installEffects() and
    // not by an earlier test.
    OverlayHooks::resetForTests();
    LayoutUIAnimation::installEffects();
    EXPECT_TRUE(OverlayHooks::words("slot"));
    EXPECT_TRUE(OverlayHooks::superWord("1", 1));
    EXPECT_TRUE(OverlayHooks::stars(1, 2, 1, 0.5, 0, 1, true));
    addClip("T30_", 30);
    OverlayHooks::effect("T30_", 10, 20, 1, -1, 2, 0);
    EXPECT_NEAR(OverlayHooks::casino(Value::newArray(), 0, 0, "m006"), 1.44, 1e-9);
    // The two banners and the star row make three children, and the background, the halo and the
    // heroes' container of the empty reveal another three. The clip may add to that.
    EXPECT_GE(layerCount(), 3 + 3);
    OverlayHooks::resetForTests();
}

// ---- showTipShare ----

class ShareTest : public EffectsTest {
protected:
    // Receives one line for each call that reaches the recording SDK, so an empty log means that
    // nothing was shared.
    std::shared_ptr<Log> sdkLog = std::make_shared<Log>();
    std::shared_ptr<zavtest::RecordingSdk> sdk;
    struct Alert {
        std::string info;
        // A copy of the group given to the dialog, so a test can press either button later by
        // calling ok or no.
        com::pelvan::game::global::GlobalFunction::AlertButtonGroup buttons;
    };
    std::vector<Alert> alerts;

    void SetUp() override {
        EffectsTest::SetUp();
        sdk = std::make_shared<zavtest::RecordingSdk>("Sdk", sdkLog);
        com::pelvan::global::MainConfig::classMainExtension = sdk->self();
        GlobalLocalStore::s_pf_type_curr = "vqmios";
        // Keeps each prompt's text and buttons instead of opening a dialog. A prompt without
        // buttons is stored with an empty group.
        com::pelvan::game::global::GlobalFunction::s_alertFactory =
            [this](const std::string&, const std::string& info,
                   std::optional<com::pelvan::game::global::GlobalFunction::AlertButtonGroup> group) {
                alerts.push_back({info, group ? *group : com::pelvan::game::global::GlobalFunction::AlertButtonGroup{}});
                return std::shared_ptr<DisplayObject>(std::make_shared<Sprite>());
            };
        // The marks live in the local store and outlast a test, so both are emptied here and again
        // in TearDown().
        GlobalLocalStore::set5StarAvatarFirst("");
        GlobalLocalStore::set6StarAvatarFirst("");
        player("A");
    }
    void TearDown() override {
        com::pelvan::game::global::GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::global::MainConfig::classMainExtension = Value();
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalData::isShow_ShareBtn = true;
        GlobalLocalStore::set5StarAvatarFirst("");
        GlobalLocalStore::set6StarAvatarFirst("");
        EffectsTest::TearDown();
    }
    void player(const std::string& name) { GlobalData::s_userData(Value::newObject({{"name", name}})); }
};

TEST_F(ShareTest, OncePerPlayerAndStarClassOnTheDevice) {
    struct Step {
        const char* player;
        const char* hero;
        bool prompt;
    };
    // One mark per star class holds only the last player's name. A's second five-star hero is
    // silent, B's prompt overwrites the mark, and so A is asked again afterwards. The six-star
    // mark is separate, so A's six-star hero still prompts, and four stars never do.
    const std::vector<Step> steps = {
        {"A", "A_1001_5", true},  {"A", "A_1002_5", false}, {"B", "A_1001_5", true},
        {"A", "A_1001_5", true},  {"A", "A_1001_6", true},  {"A", "A_1001_6", false},
        {"A", "A_1001_4", false}, {"A", "A_1001_5", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.player) + " " + s.hero);
        player(s.player);
        alerts.clear();
        overlay().showTipShare(hero(s.hero));
        EXPECT_EQ(alerts.size(), s.prompt ? 1u : 0u);
    }
    EXPECT_EQ(GlobalLocalStore::get5StarAvatarFirst(), std::string(GlobalData::First_Get_5Star_Avatar) + "A");
    EXPECT_EQ(GlobalLocalStore::get6StarAvatarFirst(), std::string(GlobalData::First_Get_6Star_Avatar) + "A");
}

TEST_F(ShareTest, OtherChannelsAndSharingOffShowNothing) {
    for (const auto& [channel, on] : std::vector<std::pair<const char*, bool>>{{"hobios", true}, {"local", true},
                                                                               {"vqmios", false}, {"vqmad", true}}) {
        SCOPED_TRACE(channel);
        GlobalLocalStore::s_pf_type_curr = channel;
        GlobalData::isShow_ShareBtn = on;
        // Emptied in each round, so silence comes from the channel or the switch and not from a
        // mark left by an earlier prompt.
        GlobalLocalStore::set5StarAvatarFirst("");
        alerts.clear();
        overlay().showTipShare(hero("A_1001_5"));
        EXPECT_EQ(alerts.size(), std::string(channel) == "vqmad" ? 1u : 0u);
    }
    // A missing hero must be accepted without a crash.
    overlay().showTipShare(nullptr);
}

TEST_F(ShareTest, TheButtonsShareByIndexOrDeclineAndTheMarkIsWrittenAtOnce) {
    auto five = hero("A_1001_5");
    overlay().showTipShare(five);
    ASSERT_EQ(alerts.size(), 1u);
    const std::string name = five->avatarData()->name;
    EXPECT_NE(alerts[0].info.find("New hero: "), std::string::npos) << alerts[0].info;
    EXPECT_EQ(alerts[0].buttons.okUI.value_or(""), "Share");
    EXPECT_EQ(alerts[0].buttons.noUI.value_or(""), "Cancel");
    // The picture in the dialog is a fixed one: the id is the same whatever hero was drawn, here
    // A_1001_5.
    EXPECT_EQ(alerts[0].buttons.aid.value_or(""), "A_1095_5");
    EXPECT_EQ(GlobalLocalStore::get5StarAvatarFirst(), std::string(GlobalData::First_Get_5Star_Avatar) + "A")
        << "written as the prompt opens";
    // Declining is tried first, while the log is still empty; the share that follows then has to
    // be its only line.
    alerts[0].buttons.no();
    EXPECT_TRUE(sdkLog->empty()) << "declining shares nothing";
    alerts[0].buttons.ok();
    ASSERT_EQ(sdkLog->size(), 1u);
    using com::pelvan::game::global::GlobalPFExt;
    // The share text is chosen by number, 2 for the first five-star hero and 4 for the first
    // six-star one, and is filled with the hero's name.
    EXPECT_NE((*sdkLog)[0].find("s:" + GlobalPFExt::getShareContent(2, name) + ","), std::string::npos) << (*sdkLog)[0];

    auto six = hero("A_1001_6");
    overlay().showTipShare(six);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].info.find("Six stars: "), std::string::npos) << alerts[1].info;
    alerts[1].buttons.ok();
    ASSERT_EQ(sdkLog->size(), 2u);
    EXPECT_NE((*sdkLog)[1].find("s:" + GlobalPFExt::getShareContent(4, six->avatarData()->name) + ","),
              std::string::npos)
        << (*sdkLog)[1];
}

}  // namespace
}  // namespace overlaytest
