// A battle frame at ten times speed on the headless GL backend: the battle scene with three lanes
// (backgrounds, separators), 30 effect clips looping on the battle clock as a hero's buff clips do,
// 40 floating texts and a skill banner alive. Each iteration is one engine frame of 1/60 s: the
// scene's enter-frame advances the battle clock by 1/6 s (level 3 while the turns run), the frame
// is drawn and the GPU finishes.
//
// BM_BattleFrame/spawning: pieces that end are replaced before the frame, as a running fight keeps
// making them (a text lives about a second of battle time, so some ten frames here; the banner 2.4 s).
// "allocs" is the heap allocations per frame, "allocs_making" the part of them spent making the new
// pieces (the rest is the frame: advancing and drawing, which includes the new pieces' first
// drawing), "texts"/"banners" the pieces made per frame.
// BM_BattleFrame/held: the same scene with texts that stay and no banner change: the frame's own
// cost without making anything.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/utils/Random.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

using bench::EngineScene;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::map::EffectLayer;
using com::pelvan::game::ui::map::GameMapLayer;
using com::pelvan::game::ui::map::InfoLayer;
using engine::textures::Texture;
using platform::Value;

constexpr int CLIPS = 30;
constexpr int TEXTS = 40;

Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

void addArt(engine::assets::AssetManager& assets) {
    for (int k = 1; k <= 6; ++k) assets.addTexture("m00" + std::to_string(k), Texture::fromColor(64, 64, 0xFF205080));
    assets.addTexture("lineFg0000", Texture::fromColor(4, 16));
    for (int i = 0; i < 8; ++i) assets.addTexture("E_4005000" + std::to_string(i), Texture::fromColor(80, 80, 0xC0FF8040));
    for (const char* name : {"skill0Bg0000", "A_1002_2", "A_1002_20000", "critBg0000"})
        assets.addTexture(name, Texture::fromColor(120, 60, 0xFF804020));
    for (int i = 0; i < 6; ++i) {
        assets.addTexture("skillLeaderBg000" + std::to_string(i), Texture::fromColor(40, 20));
        assets.addTexture("skillLeaderFg000" + std::to_string(i), Texture::fromColor(40, 20));
    }
}

struct Scene {
    EngineScene engine{640, 960, EngineScene::Backend::Gl};
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::unique_ptr<GameMap> map;
    std::shared_ptr<Avatar> hero;
    GameMapLayer* scene = nullptr;
    std::shared_ptr<engine::display::Sprite> texts = std::make_shared<engine::display::Sprite>();
    long long textsMade = 0, bannersMade = 0;
    double bannerDue = 0;
    int next = 0;

    Scene() {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        platform::utils::setRandomSourceForTests([] { return 0.37; });
        com::pelvan::sound::SoundManager::isSoundPlay = false;
        Position::setStageSize(640, 960);
        GlobalData::s_assetManager = assets;
        addArt(*assets);
        GlobalData::s_mConfig_avatar = Value::newObject(
            {{"A_1002_2", Value::newObject({{"tl", L({1, 2, 2, 5, 40, 1, 300, 500, L({}), 1, 1.5})},
                                            {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}})}});
        GameMapLayer::install();
        scene = GameMapLayer::getOnlyExample();
        engine.root().addChild(scene->mapStage);
        auto stage = std::make_shared<com::pelvan::game::command::map::GameMapData>(Value::newObject(
            {{"id", "M_001_1"}, {"name", "Bench"}, {"line", L({3, L({"m001", "m002", "m003"})})},
             {"team1", L({})}, {"team2", L({})}, {"win", L({-1})}}));
        map = std::make_unique<GameMap>(stage, 0);
        hero = std::make_shared<Avatar>("A_1002_2", Value::newObject({{"lv", 1}}), true);
        hero->team = 1;
        hero->line = 1;
        hero->pos = 1500;
        // Buff-like clips: looping on the battle clock until the fight ends.
        for (int i = 0; i < CLIPS; ++i) {
            auto clip = EffectLayer::newMc("E_4005", 40 + (i % 10) * 60, 200 + (i / 10) * 200, 15);
            scene->effectLayer->addChild(clip);
            GameMap::clock().juggler()->add(clip);
        }
        GameMapLayer::fpsLv = 3;
        GameMapLayer::isReady = true;
    }
    ~Scene() {
        map.reset();
        GameMapLayer::resetForTests();
        GameMap::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        Position::resetForTests();
        platform::utils::setRandomSourceForTests({});
        GlobalData::resetForTests();
    }

    // Texts and the banner on the info layer: the banner is its last child while it shows.
    int liveTexts() const { return scene->infoLayer->numChildren() - (bannerShown() ? 1 : 0); }
    bool bannerShown() const { return GameMap::clock().now() < bannerDue; }

    void topUp(double textTime) {
        if (!bannerShown()) {
            scene->showSkill("Blast", *hero, "skill0Bg");
            bannerDue = GameMap::clock().now() + 2.4;
            ++bannersMade;
        }
        while (liveTexts() < TEXTS) {
            const int k = next++;
            scene->popText(std::to_string(100 + k % 900), 60 + (k % 9) * 60, 300 + (k % 5) * 90, 0xFF4040, 20,
                           textTime, false, "", 30);
            ++textsMade;
        }
    }

    void frame() {
        engine.engine->advanceTime(1.0 / 60);
        engine.engine->render();
        engine.finish();
    }
};

void BM_BattleFrame(benchmark::State& state) {
    const bool spawning = state.range(0) != 0;
    Scene s;
    const double textTime = spawning ? -1 : InfoLayer::TIME_FOREVER;
    for (int i = 0; i < 120; ++i) {   // warm-up: caches, pools, glyph atlases, a few banners
        s.topUp(textTime);
        s.frame();
    }
    s.textsMade = s.bannersMade = 0;
    long long allocations = 0, spawnAllocations = 0, alive = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        if (spawning) s.topUp(textTime);
        const long long made = bench::allocations();
        s.frame();
        allocations += bench::allocations() - before;
        spawnAllocations += made - before;
        alive += s.scene->effectLayer->numChildren() + s.scene->infoLayer->numChildren();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations) / n;
    state.counters["allocs_making"] = static_cast<double>(spawnAllocations) / n;
    state.counters["texts"] = static_cast<double>(s.textsMade) / n;
    state.counters["banners"] = static_cast<double>(s.bannersMade) / n;
    // Pieces on the effect and text layers after a frame, on average.
    state.counters["alive"] = static_cast<double>(alive) / n;
    state.SetLabel(spawning ? "spawning" : "held");
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
