/*
 * Builds on the battle scene so that a test can drive the display and then read what it did from
 * plain members: counters on the host, a list of dialogs and a list of event data. The constructor
 * points shared static slots at members of the fixture, and the destructor takes down the alert
 * slot and the singletons while those members still exist. Textures are made during construction,
 * so a test that needs a real drawing context must list it as an earlier base, as HudPixelTest
 * does with Gpu.
 */
#pragma once
// Test fixture of the heads-up display and the versus doors: the battle scene fixture plus small
// flat pictures for every piece of the display and the doors (sizes chosen so that positions
// show), a device store in a scratch directory, an alert slot that records the dialogs, and the
// game's event bus recording "stage_ui".

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/ui/map/DoorLayer.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace hudtest {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::map::DoorLayer;
using com::pelvan::game::ui::map::UiLayer;
using com::pelvan::global::MainConfig;
using scenetest::GameMap;
using scenetest::GameMapLayer;
using scenetest::GlobalData;
using scenetest::L;
using scenetest::Position;
using scenetest::Value;

// A host that also records the tutorial's black fades.
struct HudHost : scenetest::WordsHost {
    // The overrides only count and do not call the base versions, so a test can check how often a
    // fade or the music was asked for.
    int blackFades = 0;
    int mainMusic = 0;
    void addBlack() override { ++blackFades; }
    void playMainMusic() override { ++mainMusic; }
};

// An empty aid means either that the dialog came without a button group or that its group carried
// no aid; the record does not tell the two apart.
struct Alert {
    std::string title, info;
    std::optional<std::string> aid;
};

class HudFixture : public scenetest::SceneFixture {
public:
    HudFixture() : SceneFixture(640, 960) {
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        // Reset once the device store points at the scratch directory, so that nothing kept from
        // an earlier test carries over.
        com::pelvan::game::global::GlobalLocalStore::resetForTests();
        GameMap::setHost(&hudHost);
        const auto flat = [this](const std::string& name, int w, int h, std::uint32_t colour = 0xFF808080) {
            assets->addTexture(name, engine::textures::Texture::fromColor(w, h, colour));
        };
        flat("combatTop0000", 64, 30, 0xFF203040);
        flat("combatBottom0000", 64, 40, 0xFF304050);
        flat("combatBag0000", 60, 44, 0xFFC08020);
        flat("lineSign00000", 30, 30, 0xFF606060);
        for (const char* family : {"lineSign10", "lineSign20"}) flat(std::string(family) + "0000", 40, 40, 0xFF40C040);
        // These two signs get a second frame, 0001, unlike the one-frame signs above.
        for (const char* family : {"lineSign11", "lineSign21"}) {
            flat(std::string(family) + "0000", 40, 40, 0xFFC04040);
            flat(std::string(family) + "0001", 40, 40, 0xFFC04040);
        }
        flat("combatRateAdd0000", 44, 44);
        flat("combatRatex0000", 24, 24);
        // The width carries the speed: 1, 2, 4 and 10 give pictures 31, 32, 34 and 40 wide, so a
        // test can tell from the size which one is shown.
        for (int speed : {1, 2, 4, 10}) flat("combatRate" + std::to_string(speed) + "0000", 30 + speed, 30);
        flat("UI_btn_enterGame_0_0000", 180, 60);
        flat("UI_bg_9slice_5_0000", 120, 80, 0xFFE0E0E0);
        flat("fightDoor0000", 64, 48, 0xFF505A70);
        flat("fightDoorFg0000", 100, 100, 0xFFFFD040);
        flat("fightDoorBg0000", 32, 20, 0xFF802020);
        flat("fightDoorBg0001", 32, 20, 0xFF802020);
        flat("fightDoorGlow0000", 50, 50, 0xFFFFFFFF);
        flat("fightDoorGlow0001", 50, 50, 0xFFFFFFFF);
        flat("combatDoorPower0000", 300, 60, 0xFF203060);
        flat("combatDoorFirst0000", 80, 40, 0xFFE0A000);
        GlobalData::s_mEventDispatcher = bus;
        bus->addEventListener(com::pelvan::game::events::MainEvent::STAGE_UI, stageUi);
        // The caller gets an empty sprite in place of a dialog. The lambda holds this fixture's
        // address, which is why the destructor clears the slot.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({title, info, group ? group->aid : std::nullopt});
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~HudFixture() {
        GlobalFunction::s_alertFactory = nullptr;
        UiLayer::resetForTests();
        com::pelvan::game::module::map::GameMapTools::resetForTests();
        MainConfig::s_isTest = false;
        MainConfig::s_isFightTest = false;
        // Puts back the value read at construction, whatever the test set in between.
        MainConfig::setDebugBuildForTests(debugBuild);
        com::pelvan::game::global::GlobalLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
    }

    // The scene's display.
    UiLayer& hud() { return *scene->uiLayer; }
    // The texts of the language table.
    static void text(int id, const std::string& value) {
        com::pelvan::game::global::GlobalLanguageStr::setText(std::to_string(id), value);
    }

    // Declared first, so it is ready before the constructor body asks for its path and is
    // destroyed after the other members here.
    testing_store::TestStoreDir dir;
    HudHost hudHost;
    const bool debugBuild = MainConfig::isDebugBuild();
    std::shared_ptr<engine::events::EventDispatcher> bus = std::make_shared<engine::events::EventDispatcher>();
    // The data of every "stage_ui" dispatched.
    std::vector<Value> left;
    // A null event still adds an empty Value, so the size of the list equals the number of calls.
    engine::events::Listener stageUi = engine::events::listen([this](engine::events::Event* e) {
        left.push_back(e ? e->data() : Value());
    });
    std::vector<Alert> alerts;
};

}  // namespace hudtest
