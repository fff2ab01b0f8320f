// The PVE hub's refill and the hero roster as their screens build them, headless on the GL
// backend. One hub refill (chapter list, award strip, stage list of the chosen chapter) on a
// configuration of 300 chapters and 3000 stages, with the stages grouped by chapter once for the
// table (the steady state) and with the grouping made anew for each refill (what a new
// configuration costs once); and the roster of 1000 heroes (view entries, sort, list filling).
// Each reports the heap allocations per refill. The lists' rows are made at the next validation,
// which is not timed here.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/Value.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::screen::PanelCenterMainAvatar;
using com::pelvan::game::ui::screen::PanelCenterPVE;
using platform::Value;

constexpr int kChapters = 300;
constexpr int kStagesPerChapter = 10;
constexpr int kHeroes = 1000;

struct HubScene {
    bench::EngineScene scene{640, 960, bench::EngineScene::Backend::Gl};
    HubScene() {
        scene.engine->makeCurrent();
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(scene.engine.get(), [](engine::core::Engine*) {});
        auto assets = std::make_shared<engine::assets::AssetManager>();
        for (const char* name : {"UI_bg_0_0000", "UI_bar_info_base_0000", "UI_btn_rndAvatar_0_0000",
                                 "UI_tag_right_0_0000", "UI_btn_normalFun_0000", "UI_icon_avatarStar_0_0000",
                                 "UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000",
                                 "UI_tab_disabledSkin_0_0000", "UI_bg_title_0_0000", "UI_bg_pve_normal_1_0000",
                                 "UI_bg_pve_normal_2_0000", "UI_money_gold_0_0000", "UI_money_exp_0_0000",
                                 "UI_money_energy_0_0000", "UI_tag_warn_0_0000", "UI_bg_time_bar_0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(120, 60, 0xFF808080));
        GlobalData::s_assetManager = assets;
        GlobalData::s_mStageWidth = 640;

        Value chapters = Value::newObject();
        Value stages = Value::newObject();
        for (int c = 1; c <= kChapters; ++c) {
            const std::string chapter = "M_" + std::to_string(c);
            chapters.set(chapter, Value::newObject({{"name", "Chapter " + std::to_string(c)},
                                                    {"ulv", c / 10},
                                                    {"indexID_s", c},
                                                    {"combat", kStagesPerChapter},
                                                    {"status_activity", c % 4}}));
            for (int s = 1; s <= kStagesPerChapter; ++s)
                stages.set(chapter + "_" + std::to_string(s),
                           Value::newObject({{"name", "Stage " + std::to_string(s)}, {"energy", 6}, {"exp", 120}}));
        }
        GlobalData::s_mConfig_battle_main = chapters;
        GlobalData::s_mConfig_combat_main = stages;
        GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", Value::newArray({1, 1, 1})},
                                                         {"avatar_exp", Value::newArray({2, 3, 5})}});
        Value heroes = Value::newObject();
        for (int i = 0; i < kHeroes; ++i)
            heroes.set("A_1002_2|" + std::to_string(i), Value::newObject({{"lv", i % 60}, {"exp", 0}}));
        auto entry = Value::newObject({{"tl", Value::newArray({1, 2, 3, 5, 40, 1, 300, 500, Value::newArray(), 1, 1.5})},
                                       {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1002_2", entry}});
        GlobalData::s_mUserData = Value::newObject(
            {{"lv", 40},
             {"cid", "M_" + std::to_string(kChapters) + "_5"},
             {"coin", 1000},
             {"avatars", heroes},
             {"attrs", Value::newObject({{"avatar_len", 2000}})},
             {"combat_score", Value::newObject({{"normal", Value::newObject()}})}});
        GlobalData::s_tempPVE_type = "status_pve_normal";
    }
    ~HubScene() {
        scene.root().removeChildren(0, -1, true);
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        com::pelvan::game::global::PveStageIndex::resetForTests();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::module::avatar::Avatar::resetForTests();
        GlobalData::resetForTests();
    }
};

// One refill of a hub shown on the stage (update: chapters, strip, stages).
void hubRefill(benchmark::State& state, bool regroup) {
    HubScene hub;
    auto panel = std::make_shared<PanelCenterPVE>();
    hub.scene.root().addChild(panel);
    hub.scene.engine->advanceTime(0.016);   // the tab bar comes up and fills the hub once
    long long allocations = 0;
    for (auto _ : state) {
        if (regroup) com::pelvan::game::global::PveStageIndex::resetForTests();
        const long long before = bench::allocations();
        panel->update();
        allocations += bench::allocations() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["stages"] = double(panel->mList ? panel->mList->dataProvider()->length() : 0);
    panel->removeFromParent();
}

void BM_HubRefill(benchmark::State& state) { hubRefill(state, false); }
BENCHMARK(BM_HubRefill)->Unit(benchmark::kMillisecond);

void BM_HubRefillRegroupingStages(benchmark::State& state) { hubRefill(state, true); }
BENCHMARK(BM_HubRefillRegroupingStages)->Unit(benchmark::kMillisecond);

// The roster of 1000 heroes: a new list filled with the sorted view entries.
void BM_HeroRoster(benchmark::State& state) {
    HubScene hub;
    auto panel = std::make_shared<PanelCenterMainAvatar>();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        panel->setList();
        panel->addList();
        allocations += bench::allocations() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    panel->clearList();
}
BENCHMARK(BM_HeroRoster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
