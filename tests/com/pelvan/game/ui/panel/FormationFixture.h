#pragma once
// The formation pop-up as the program shows it: the screen fixture (stand-in art, embedded texts,
// the router) with the default scenario's tables, the battle scene installed on a 640 x 960 stage,
// the pop-up layer over the screens at half size, a fixed wall clock and random source, and the
// error dialogs recorded. The player (level 30) has three heroes; each test puts them in slots.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemTeam.h"
#include "com/pelvan/game/ui/element/ItemTeamEmbattle.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/FormationTeam.h"
#include "com/pelvan/game/ui/panel/PanelPVEembattle.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/Random.h"

namespace formationtest {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::element::ItemTeamEmbattle;
using com::pelvan::game::ui::panel::PanelPVEembattle;
using platform::Value;

constexpr const char* kHero1 = "A_1001_3|1";
constexpr const char* kHero2 = "A_2001_3|2";
constexpr const char* kHero3 = "A_3001_4|3";

struct Dialog {
    std::string info, aid;
};

struct FormationFixture : screentest::ScreenFixture {
    std::shared_ptr<com::pelvan::game::ui::stage::LayoutUIPop> pops =
        std::make_shared<com::pelvan::game::ui::stage::LayoutUIPop>();
    std::vector<Dialog> dialogs;
    std::vector<std::string> busEvents;
    double nowMs = 1'700'000'000'000;
    // The random source: a fixed sequence, so every arrangement is the same from run to run.
    std::uint32_t seed = 12345;

    FormationFixture() {
        gpu.engine->start();
        useScenarioConfiguration();
        // The lane backgrounds of the scenario's stages, from the stand-in battle library.
        for (const char* bg : {"m001", "m002", "m003"})
            assets->addTexture(bg, engine::textures::Texture::fromBitmapData(platform::display::PngCodec::readFile(
                                       standinart::assetsDir() + "/libs/1x/battle_bg/" + bg + ".png")));
        Position::setStageSize(640, 960);
        com::pelvan::sound::SoundManager::isSoundPlay = false;
        com::pelvan::game::ui::map::GameMapLayer::install();
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        platform::utils::setDateSourceForTests([this] { return nowMs; });
        platform::utils::setRandomSourceForTests([this] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0;
        });
        using com::pelvan::game::ui::screen::PanelPopHost;
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) { pops->closePop(id, std::move(done)); };
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto group) {
            dialogs.push_back(Dialog{info, group && group->aid ? *group->aid : std::string()});
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        GlobalData::s_tempPVE_type = "status_pve_normal";
        GlobalData::s_tempPVE_combatID = "M_1_1";
        GlobalData::s_isNoFriendToPVE = true;
        GlobalData::s_userData(player(Value::newArray({kHero1, kHero2, kHero3})));
        for (const char* type : {"stage_game", "update_pve_friend"})
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::listen([this, type](engine::events::Event*) { busEvents.push_back(type); }));
    }
    ~FormationFixture() override {
        com::pelvan::sound::SoundManager::isSoundPlay = true;   // sounds back on for the tests after this one
        gpu.root().removeChildren(0, -1, true);
        pops->clearListener();
        PanelPVEembattle::battle() = nullptr;
        PanelPVEembattle::lastTime = 0;
        ItemTeamEmbattle::clearTiles();
        com::pelvan::game::ui::element::ItemTeam::s_mCurrIndex = 0;
        com::pelvan::game::ui::panel::FormationTeam::resetForTests();
        com::pelvan::game::ui::map::GameMapLayer::resetForTests();
        GameMap::resetForTests();
        Position::resetForTests();
        com::pelvan::game::ui::stage::LayoutUIPop::resetForTests();
        com::pelvan::game::global::RuleHooks::resetForTests();
        com::pelvan::game::ui::screen::PveHubHooks::resetForTests();
        com::pelvan::game::command::map::GameMapManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::equip::EquipManager::clear();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::module::avatar::Avatar::resetForTests();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::global::AwardHooks::resetForTests();
        com::pelvan::sound::SoundManager::resetForTests();
        platform::utils::setDateSourceForTests({});
        platform::utils::setRandomSourceForTests({});
    }

    // The player at level 30 with the three heroes and the given main team.
    static Value player(Value team, int lv = 30) {
        Value heroes = Value::newObject();
        for (const char* id : {kHero1, kHero2, kHero3})
            heroes.set(id, Value::newObject({{"id", id}, {"lv", 12}, {"slv", 2}}));
        return Value::newObject({{"lv", lv}, {"name", "Tester"}, {"team", Value::newArray({std::move(team)})},
                                 {"avatars", heroes}, {"as_equips", Value::newArray()},
                                 {"exploration", Value::newObject({{"stage_mode", Value::newArray()}, {"army", Value::newObject()}})}});
    }
    // A friend's assisting record (isF 1 a friend, 0 a stranger).
    static Value helper(int isF) {
        return Value::newObject({{"isF", isF},
                                 {"uid", "u77"},
                                 {"avatar", Value::newObject({{"id", "A_2001_3|9"}, {"aid", "A_2001_3"}, {"lv", 20}, {"slv", 3}})}});
    }

    // Opens the formation under the router id, on the pop-up layer over the screens.
    PanelPVEembattle& open(const std::string& id = "center_pve_embattle") {
        if (!pops->parent()) {
            showScreen("center_main_avatar");
            pops->setScaleX(0.5);
            pops->setScaleY(0.5);
            gpu.root().addChild(pops);
        }
        screens->showPanel(id, false, true);
        settle();
        EXPECT_FALSE(pops->mArr.empty());
        auto* panel = pops->mArr.empty() ? nullptr : dynamic_cast<PanelPVEembattle*>(pops->mArr.back().get());
        EXPECT_TRUE(panel) << id << " opened no formation";
        return *panel;
    }

    // The mouse on the stage (320 x 480 points: half the design's units), one frame each.
    void frame() {
        gpu.host.manualClock().advance(16);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(0.016);
    }
    void down(double x, double y) {
        gpu.host.injectMouseDown(x, y);
        frame();
    }
    void move(double x, double y) {
        gpu.host.injectMouseMove(x, y);
        frame();
    }
    void up(double x, double y) {
        gpu.host.injectMouseUp(x, y);
        frame();
    }
    // Whether a dialog shows the text.
    bool shown(const std::string& words) const {
        for (const auto& d : dialogs)
            if (d.info.find(words) != std::string::npos) return true;
        return false;
    }

    // The text of the id with its argument.
    static std::string textWith(int id, int arg) {
        return com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(id), arg);
    }
};

}  // namespace formationtest
