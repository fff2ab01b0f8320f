#pragma once
// Test fixture of the battle scene: the scene installed as the battle's view on a clock of the
// test's own, a 640 x 480 stage, small art of its own (six lane backgrounds, each of two colours so
// that centring and mirroring show, the lane separator and the door half), a seeded display random
// source, a host that records the banners, and stages of any lane count.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Random.h"

namespace scenetest {

using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::BattleClock;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::map::GameMapLayer;
using platform::Value;

inline Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// A host that records the words it is asked to pop.
struct WordsHost : com::pelvan::game::module::map::BattleHost {
    std::vector<std::string> words;
    void popWords(const std::string& _text, double, double, double) override { words.push_back(_text); }
};

// The left and right halves of background m00k: distinct colours per background.
inline std::uint32_t bgLeft(int k) {
    static const std::uint32_t colours[] = {0xFF2060C0, 0xFF20A040, 0xFFC04020, 0xFF8040C0, 0xFFC0A020, 0xFF20A0A0};
    return colours[k - 1];
}
inline std::uint32_t bgRight(int k) { return bgLeft(k) ^ 0x00606060; }

class SceneFixture {
public:
    SceneFixture(int width = 640, int height = 480) {
        GlobalData::resetForTests();
        GameMap::resetForTests();
        Position::resetForTests();
        Position::setStageSize(width, height);
        GlobalData::s_assetManager = assets;
        for (int k = 1; k <= 6; ++k) {
            auto bitmap = std::make_shared<platform::display::BitmapData>(64, 64, false, bgLeft(k));
            bitmap->fillRect(platform::geom::Rectangle(32, 0, 32, 64), bgRight(k));
            assets->addTexture("m00" + std::to_string(k), engine::textures::Texture::fromBitmapData(bitmap));
        }
        assets->addTexture("lineFg0000", engine::textures::Texture::fromColor(4, 16, 0xFFFFFFFF));
        assets->addTexture("lineClose0000", engine::textures::Texture::fromColor(16, 16, 0xFF303030));
        platform::utils::setRandomSourceForTests([this] { return nextRandom; });
        com::pelvan::sound::SoundManager::isSoundPlay = false;
        GameMap::setClock(&clock);
        GameMap::setHost(&host);
        GameMapLayer::install();
        // A pop-up an earlier test opened and never closed pauses every battle (the play switch is
        // the whole game's): each scene test starts with the battle running.
        GameMapLayer::isPlay = true;
        scene = GameMapLayer::getOnlyExample();
    }
    ~SceneFixture() {
        com::pelvan::sound::SoundManager::isSoundPlay = true;   // sounds back on for the tests after this one
        map.reset();
        GameMapLayer::resetForTests();
        GameMap::resetForTests();
        Position::resetForTests();
        com::pelvan::game::ui::element::WidgetHooks::resetForTests();
        com::pelvan::game::GameHooks::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        Avatar::resetForTests();
        platform::utils::setRandomSourceForTests({});
        com::pelvan::sound::SoundManager::resetForTests();
        GlobalData::resetForTests();
    }

    // A stage of `lanes` lanes with the backgrounds.
    static std::shared_ptr<GameMapData> stage(int lanes, Value backgrounds = L({}), const std::string& id = "M_001_1") {
        return std::make_shared<GameMapData>(Value::newObject({{"id", id},
                                                               {"name", "First"},
                                                               {"line", L({lanes, std::move(backgrounds)})},
                                                               {"team1", L({})},
                                                               {"team2", L({})},
                                                               {"win", L({-1})}}));
    }

    // A running battle on the stage: the scene shows its lanes, backgrounds and separators.
    void battle(std::shared_ptr<GameMapData> data, int diff = 0) { map = std::make_unique<GameMap>(std::move(data), diff); }

    // One engine frame of `seconds` for the scene.
    void frame(double seconds) {
        engine::events::EnterFrameEvent e(engine::events::Event::ENTER_FRAME, seconds);
        scene->onEnterFrame(&e);
    }
    // Battle time, in frames of 1/16 s.
    void run(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += 0.0625) frame(0.0625);
    }

    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    BattleClock clock;
    WordsHost host;
    double nextRandom = 0.5;
    GameMapLayer* scene = nullptr;
    std::unique_ptr<GameMap> map;
};

}  // namespace scenetest
