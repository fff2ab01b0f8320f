// Building a hero's battle figure (card style) at very large maximum health: the tick marks of the
// health bar are the part that grows with it. Each iteration builds one figure and releases it.
// BM_FigureBuild/<hpMax>: 1e6, 1e8 and the int32 maximum; "ticks" is the number of tick quads.
// The time must grow no faster than the maximum health (the ticks visited are one per 125 000
// points above 250 000, the quads at most one per pixel of the bar).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Value.h"

#include "support/EngineScene.h"

namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using platform::Value;

void BM_FigureBuild(benchmark::State& state) {
    bench::EngineScene scene(640, 960, bench::EngineScene::Backend::Recording);
    auto assets = std::make_shared<engine::assets::AssetManager>();
    GlobalData::s_assetManager = assets;
    com::pelvan::game::module::map::BattleClock clock;
    GameMap::setClock(&clock);
    const auto add = [&assets](const std::string& name, double w, double h) {
        assets->addTexture(name, engine::textures::Texture::fromColor(w, h, 0xFF808080));
    };
    add("A_1001_2_icon0000", 90, 90);
    add("A_1001_2", 110, 180);
    add("aFrame10000", 86, 10);
    add("aHp10000", 80, 8);
    add("aLeader0000", 40, 20);
    add("UI_icon_lock_1_0000", 24, 28);
    for (int s = 1; s <= 6; ++s) add("avatarBg" + std::to_string(s) + "0000", 100, 100);
    add(com::pelvan::game::global::GlobalFunction::TEXTURE_DEFAULT, 13, 13);
    GlobalData::s_mConfig_avatar = Value::newObject(
        {{"A_1001_2", Value::newObject({{"tl", Value::newArray({2, 1, 1, 4, 10, 1, 100, 200, Value::newArray()})},
                                        {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}})}});
    AvatarManager::clear();
    const auto hpMax = static_cast<std::int32_t>(state.range(0));
    std::int64_t ticks = 0;
    for (auto _ : state) {
        auto hero = std::make_shared<Avatar>("A_1001_2", Value::null(), true);
        hero->id = "A_1001_2|1";
        hero->team = 1;
        hero->hpMax = hpMax;
        benchmark::DoNotOptimize(hero->fightRes());
        if (hero->m_hpSlotMask && hero->m_hpSlotMask->numChildren() > 1)
            ticks = std::static_pointer_cast<engine::display::Sprite>(hero->m_hpSlotMask->getChildAt(1))->numChildren();
        hero->clearRes();
    }
    state.counters["ticks"] = static_cast<double>(ticks);
    AvatarManager::clear();
    GameMap::setClock(nullptr);
    GlobalData::resetForTests();
}

BENCHMARK(BM_FigureBuild)->Arg(1'000'000)->Arg(100'000'000)->Arg(2147483647)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
