// Banners and announcements drawn headless with the stand-in art, on the battle clock under a seeded
// display random source, and compared with their reference pictures (small differences between
// drivers are tolerated): a super-skill banner 1 s in, the victory sign 1 s in, the sudden-death
// announcement 0.5 s in. The 640 x 960 battle is drawn at half size. With ZAV_WRITE_REFERENCE=1 in
// the environment the test writes the references anew instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/display/PngCodec.h"
#include "platform/text/TextField.h"
#include "platform/utils/Random.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::map::EffectLayer;
using com::pelvan::game::ui::map::InfoLayer;
using com::pelvan::global::GlobalConfig;
using com::pelvan::sound::SoundManager;
using platform::Value;

namespace {

class InfoLayerPixels : public avatartest::AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        gpu.engine->start();
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        GlobalConfig::FONT_0 = "DejaVu Sans";
        Position::setStageSize(640, 960);
        Position::setLaneCount(3);
        GlobalData::s_assetManager = assets;
        GlobalData::s_mStageWidth = 640;
        SoundManager::isSoundPlay = false;
        // The stand-in art: the banners', signs' and effects' pictures.
        standinart::addAtlases(*assets);
        std::uint32_t seed = 12345;
        platform::utils::setRandomSourceForTests([seed]() mutable {
            seed = seed * 1103515245u + 12345u;
            return double((seed >> 8) & 0xFFFF) / 65536.0;
        });
        holder->setScaleX(0.5);
        holder->setScaleY(0.5);
        holder->addChild(std::make_shared<engine::display::Quad>(640, 960, 0x2E5A3A));
        holder->addChild(effects);
        holder->addChild(layer);
        layer->effectLayer = effects.get();
        gpu.root().addChild(holder);
    }
    void TearDown() override {
        SoundManager::isSoundPlay = true;   // sounds back on for the tests after this one
        gpu.root().removeChildren(0, -1, true);
        GameMap::clock().purge();
        platform::utils::setRandomSourceForTests({});
        SoundManager::resetForTests();
        GlobalFunction::resetForTests();
        GlobalConfig::resetForTests();
        Position::resetForTests();
        AvatarFixture::TearDown();
    }

    // The battle clock, then a frame of the engine so labels are laid out.
    void at(double seconds) {
        GameMap::clock().advance(seconds);
        gpu.engine->advanceTime(0.016);
    }
    void compare(const std::string& name) {
        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, "com/" + name);
    }

    zavtest::HeadlessEngine gpu{320, 480};
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<engine::display::Sprite> holder = std::make_shared<engine::display::Sprite>();
    std::shared_ptr<InfoLayer> layer = std::make_shared<InfoLayer>();
    std::shared_ptr<EffectLayer> effects = std::make_shared<EffectLayer>();
};

TEST_F(InfoLayerPixels, ASkillBannerOneSecondIn) {
    auto hero = std::make_shared<Avatar>("A_1001_2", Value::newObject({{"lv", 1}}), true);
    hero->team = 1;
    // The hero's portrait from the stand-in art library, under its art name.
    assets->addTexture(hero->resId(), engine::textures::Texture::fromBitmapData(platform::display::PngCodec::readFile(
                                          standinart::assetsDir() + "/libs/heroes_1/A_1001_2.png")));
    layer->showSkill("Blast", *hero, "skill0Bg");
    at(1.0);
    compare("battle-skill-banner.png");
}

TEST_F(InfoLayerPixels, TheVictorySignOneSecondIn) {
    layer->addCombatSign(1, 320, 240);
    at(1.0);
    compare("battle-victory-sign.png");
}

TEST_F(InfoLayerPixels, TheSuddenDeathAnnouncementHalfASecondIn) {
    layer->addDeadMode();
    at(0.5);
    compare("battle-sudden-death.png");
}

}  // namespace
