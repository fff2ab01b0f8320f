// The overlay's effects drawn headless with the stand-in art over a screen, compared with their
// references (small differences between drivers are tolerated): a message banner with coloured
// words, the single-hero reveal with its stars and button, a ten-hero ring at 1.7 s and the
// first five-star share prompt. ZAV_WRITE_REFERENCE=1 writes the references anew.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "OverlayFixture.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/manager/EmbeddedDocuments.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/support/PixelCompare.h"
#include "platform/Xml.h"

namespace overlaytest {
namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::module::avatar::Avatar;

// A hero template; with `res`, drawn with that art instead of the art named by its id.
Value heroEntry(const char* res = nullptr) {
    Value entry = Value::newObject({{"name", "Aria"}, {"tl", Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, Value::newArray(), 7, 0})},
                             {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
    if (res) entry.set("res", res);
    return entry;
}

class EffectsPixelTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        std::string table;
        if (com::pelvan::game::manager::EmbeddedDocuments::find("language_tw", table))
            GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(table));
        Value heroes = Value::newObject();
        // The single reveal draws the card named by the id; the ring draws the art its template
        // names, so the ring's heroes name art the stand-in set has.
        heroes.set("A_1001_5", heroEntry());
        for (const char* id : {"A_1001_2", "A_1001_3", "A_1001_4"}) heroes.set(id, heroEntry("A_1001"));
        heroes.set("A_1002_3", heroEntry("A_2001"));
        heroes.set("A_1003_4", heroEntry("A_3001"));
        heroes.set("A_1004_2", heroEntry("A_2001"));
        // The hero table is read once into the template cache: start from this one.
        AvatarManager::clear();
        Avatar::resetForTests();
        GlobalData::s_mConfig_avatar = heroes;
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"wager_avatar", Value::newArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 100})}});
        // The backgrounds, the halo and the hero pictures are art-library symbols.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/1x/battle_bg.xml", "libs/heroes_1.xml",
                                    "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        // A real screen below: the home screen's background picture.
        auto screen = GlobalFunction::createImage("png_bg_center_main_", true);
        screen->setWidth(640);
        screen->setHeight(960);
        game->addChildAt(screen, game->getChildIndex(below.get()) + 1);
    }
    void TearDown() override {
        AvatarManager::clear();
        Avatar::resetForTests();
        OverlayTest::TearDown();
    }
    std::shared_ptr<Avatar> hero(const std::string& id) { return std::make_shared<Avatar>(id, Value::null(), true); }
};

TEST_F(EffectsPixelTest, AMessageBannerWithColouredWords) {
    overlay().popWords("Claimed: [300 gold] and (2 keys)", 2, 0.4);
    run(1.0);
    zavtest::compareWithReference(*gpu.frame(), "com/standin/overlay-banner.png");
}

TEST_F(EffectsPixelTest, ASingleHeroRevealWithItsStarsAndButton) {
    overlay().popCasino(Value::newArray({Value(hero("A_1001_5"))}), 3, 0, "m006");
    run(1.0);
    zavtest::compareWithReference(*gpu.frame(), "com/standin/overlay-reveal-single.png");
}

TEST_F(EffectsPixelTest, ATenHeroRingAtOneSecondSeven) {
    Value list = Value::newArray();
    const char* ids[] = {"A_1001_2", "A_1001_3", "A_1002_3", "A_1003_4", "A_1001_4",
                         "A_1001_4", "A_1004_2", "A_1002_3", "A_1001_3", "A_1003_4"};
    for (const char* id : ids) list.push(Value(hero(id)));
    overlay().popCasino(list, 2, 0, "m006");
    run(1.7);
    zavtest::compareWithReference(*gpu.frame(), "com/standin/overlay-reveal-ring.png");
}

TEST_F(EffectsPixelTest, TheFirstFiveStarSharePrompt) {
    GlobalLocalStore::s_pf_type_curr = "vqmios";
    GlobalLocalStore::set5StarAvatarFirst("");
    GlobalData::s_userData(Value::newObject({{"name", "Player"}}));
    overlay().popCasino(Value::newArray({Value(hero("A_1001_5"))}), 0, 0, "m006");
    GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
    run(0.6 + 2.1);
    // The dialog lays itself out and slides in on the engine's frames; it holds the overlay's
    // clocks while it is open.
    for (int i = 0; i < 40; ++i) gpu.engine->advanceTime(1.0 / 60);
    zavtest::compareWithReference(*gpu.frame(), "com/standin/overlay-share-prompt.png");
    GlobalLocalStore::s_pf_type_curr = "local";
    GlobalLocalStore::set5StarAvatarFirst("");
}

}  // namespace
}  // namespace overlaytest
