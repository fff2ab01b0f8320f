// Hero cards and battle figures drawn headless with the stand-in art and compared with reference
// pictures (small differences between drivers are tolerated): two roster cards (a plain hero, and a
// morphed six-star hero with a phase), and one lane of five heroes in each figure style (both teams,
// a leader, a bot, a standing hero, health from full to a fifth, the action numbers). With
// ZAV_WRITE_REFERENCE=1 in the environment the tests write the references anew.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Xml.h"
#include "platform/display/PngCodec.h"
#include "platform/text/TextField.h"

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using platform::Value;

namespace {

// Reads the whole file as it is. A file that can't be opened gives an empty string, not an error,
// so a wrong path first shows up in the XML parser.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Only the first three template values and the art name vary between the heroes; the rest is
// shared, so differences between the pictures come from these arguments and from what the tests
// set.
Value heroEntry(int sign, int action, int damage, const std::string& res) {
    return Value::newObject({
        {"res", res},
        {"tl", Value::newArray({sign, action, damage, 4, 10, 1, 100, 200, Value::newArray()})},
        {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})},
    });
}

class HeroPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from cleared global state, whatever an earlier test in the process left behind.
        // It has to come before the assignments below, which it would otherwise undo.
        reset();
        gpu.engine->start();
        // The engine is started and made current before the atlases, the font and the hero
        // textures are created from their bitmaps.
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalData::s_assetManager = assets;
        // The map gets the address of a fixture member, so battle time moves only when a test
        // advances this clock by hand, which keeps the pictures repeatable.
        GameMap::setClock(&clock);
        standinart::addAtlases(*assets);
        // The action numbers' bitmap font, and the heroes' full pictures under their art names.
        const std::string font = standinart::assetsDir() + "/fonts/1x/Font_numAndtag_1";
        const auto fontXml = platform::XmlNode::parse(readText(font + ".fnt"));
        engine::text::TextField::registerBitmapFont(
            std::make_shared<engine::text::BitmapFont>(
                engine::textures::Texture::fromBitmapData(platform::display::PngCodec::readFile(font + ".png")),
                &fontXml),
            "Font_numAndtag_1");
        // Textures are named by art, without the star: A_1001_2 and A_1001_6 both draw "A_1001".
        for (const char* res : {"A_1001", "A_2001", "A_3001"})
            assets->addTexture(res, engine::textures::Texture::fromBitmapData(platform::display::PngCodec::readFile(
                                        standinart::assetsDir() + "/libs/heroes_3/" + res + ".png")));
        GlobalData::s_mConfig_avatar = Value::newObject({
            {"A_1001_2", heroEntry(2, 1, 1, "A_1001")},
            {"A_1001_6", heroEntry(1, 1, 4, "A_1001")},
            {"A_2001_3", heroEntry(3, 2, 2, "A_2001")},
            {"A_3001_4", heroEntry(1, 3, 5, "A_3001")},   // stands
            {"A_3001_5", heroEntry(2, 4, 7, "A_3001")},
        });
        gpu.root().addChild(holder);
    }
    void TearDown() override {
        // Takes all children off the stage and disposes them while the engine and the registered
        // font still exist.
        gpu.root().removeChildren(0, -1, true);
        engine::text::TextField::unregisterBitmapFont("Font_numAndtag_1");
        reset();
    }
    // Runs before and after each test, because the configuration, the style and the clock live in
    // static state that would carry over into the next picture.
    static void reset() {
        com::pelvan::game::ui::map::GameMapLayer::resetForTests();
        GameMap::resetForTests();
        AvatarManager::clear();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        Avatar::resetForTests();
        GlobalData::resetForTests();
    }

    // Built from a null record, the hero gets a generated id and counts as a bot. Replacing the id
    // with one that has a number after a bar makes it a player's hero. The vector keeps it alive
    // until the fixture goes, after the frame is drawn.
    std::shared_ptr<Avatar> hero(const std::string& id, int team, bool bot = false) {
        auto a = std::make_shared<Avatar>(id, Value::null(), true);
        if (!bot) a->id = id + "|1";
        a->team = team;
        heroes.push_back(a);
        return a;
    }

    // Five heroes down one lane, each figure at its display health.
    void lane() {
        // Added first, so the backdrop lies behind the figures.
        holder->addChild(std::make_shared<engine::display::Quad>(160, 720, 0x2E4A3A));
        struct Row {
            const char* id;
            int team;
            bool leader, bot;
            // Health in thousandths of the hero's own maximum.
            int hp;
        };
        const Row rows[] = {
            {"A_2001_3", 2, false, true, 1000},
            {"A_3001_5", 2, true, false, 620},
            {"A_3001_4", 1, false, false, 200},
            {"A_1001_6", 1, true, false, 1000},
            {"A_1001_2", 1, false, false, 450},
        };
        for (int i = 0; i < 5; ++i) {
            const Row& r = rows[i];
            auto a = hero(r.id, r.team, r.bot);
            a->isLeader = r.leader;
            a->actionNum = i;
            a->hpMax = 1000 + 4000 * i;
            // Multiplies before dividing to keep whole numbers exact: the second hero has 5000 x
            // 620 / 1000 = 3100, and the last 17000 x 450 / 1000 = 7650.
            a->hp = a->hpMax * r.hp / 1000;
            a->buffs = std::make_shared<Avatar::BuffTable>();
            const auto& figure = a->fightRes();
            figure->setX(80);
            // Centres the five figures 135 pixels apart, from 100 to 640, inside the 720 pixel
            // stage.
            figure->setY(100 + 135 * i);
            holder->addChild(figure);
            // Draws the bar full, then at the real health. Passing true marks a first drawing,
            // which leaves out the figure's hop, so only the band over the change has to fade.
            a->refreshHp(a->hpMax, true);
            a->refreshHp(a->hp, true);
        }
        clock.advance(2);   // the bands have faded
    }

    void compare(const std::string& name) {
        // This is the engine's own time, separate from the battle clock, so it doesn't move the
        // fight's animations.
        gpu.engine->advanceTime(0.016);   // the labels are laid out
        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, "com/" + name);
    }

    // Declared first and therefore destroyed last, after the assets, the holder and the heroes
    // that own display objects.
    zavtest::HeadlessEngine gpu{160, 720};
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<engine::display::Sprite> holder = std::make_shared<engine::display::Sprite>();
    com::pelvan::game::module::map::BattleClock clock;
    std::vector<std::shared_ptr<Avatar>> heroes;
};

TEST_F(HeroPictures, TwoRosterCards) {
    holder->addChild(std::make_shared<engine::display::Quad>(160, 720, 0x303848));
    auto plain = hero("A_1001_2", 1);
    auto card = plain->getAvatarRes();
    card->setX(33);
    card->setY(20);
    holder->addChild(card);
    auto morphed = hero("A_1001_6", 1);
    // Morph and phase are set before getAvatarRes, so the card is built with them.
    morphed->morph = 1;
    morphed->phase = 2;
    auto second = morphed->getAvatarRes();
    second->setX(33);
    second->setY(140);
    holder->addChild(second);
    compare("hero-cards-roster.png");
}

TEST_F(HeroPictures, AFiveHeroLaneInTheCardStyle) {
    lane();
    compare("hero-lane-card-style.png");
}

TEST_F(HeroPictures, AFiveHeroLaneInTheFrameStyle) {
    // The style must be chosen before lane() builds the figures. It is static, and the reset in
    // TearDown keeps it from the next test.
    Avatar::iconStyle = 0;
    lane();
    compare("hero-lane-frame-style.png");
}

}  // namespace
