#pragma once
// The sign-in screens on the screen fixture: a root (Game, kept off the stage so that it starts
// nothing) whose sign-in layer and pop-up layer stand on the headless stage at half size, as the
// program stacks them; the pop-ups open on that real pop-up layer; sounds are recorded instead of
// played; the server clock, the zone table and the starting heroes are the test's own.
//
//   struct ServerListTest : signin::SignInFixture {};
//   TEST_F(ServerListTest, ...) {
//       zones({{"1-01", "North", 100, 0}});
//       auto list = openServerList();
//   }

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/PanelServiceChange.h"
#include "com/pelvan/game/ui/screen/PanelServiceMasterName.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Quad.h"
#include "platform/media/RecordingSound.h"

namespace signin {

using com::pelvan::game::Game;
using com::pelvan::game::global::GlobalData;
using platform::Value;

struct Zone {
    std::string id;
    std::string name;
    double openSeconds;   // the opening time, in seconds of the server clock
    int state;
};

struct SignInFixture : screentest::ScreenFixture {
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<com::pelvan::game::ui::stage::LayoutUIService> service;
    std::shared_ptr<com::pelvan::game::ui::stage::LayoutUIPop> pops;
    std::shared_ptr<platform::media::RecordingSound::Log> sounds = std::make_shared<platform::media::RecordingSound::Log>();
    int popsOpened = 0;

    SignInFixture() {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        // The full-screen backgrounds and the hero pictures are symbols of art libraries; the
        // hero cards are the hero model's.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/heroes_1.xml", "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        GlobalData::s_mGameClassObject = game;
        GlobalData::s_load2Status = 1;   // the sign-in assets count as loaded: the layer loads nothing
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 1000;
        gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
        pops = std::make_shared<com::pelvan::game::ui::stage::LayoutUIPop>();
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        game->mLayoutUIPop = pops;
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                ++popsOpened;
                return game->openPopForPanel(panel);
            };
        com::pelvan::sound::SoundManager::getOnlyExample();   // first use: it starts empty
        // Voices of no length: the voice cool-down lets every one play.
        for (const char* name : {"btn1", "btn2", "A_1001", "A_1301", "A_1401"})
            com::pelvan::sound::SoundManager::soundLib[name] =
                std::make_shared<platform::media::RecordingSound>(name, 0, sounds);
    }
    ~SignInFixture() override {
        pops->clearListener();
        if (service) service->removeFromParent();
        pops->removeFromParent();
        gpu.root().removeChildren(0, -1, true);
        game->mLayoutUIService.reset();
        game->mLayoutUIPop.reset();
        GlobalData::s_mGameClassObject.reset();
        com::pelvan::game::ui::stage::LayoutUIPop::resetForTests();
        com::pelvan::game::ui::stage::LayerPanels::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::sound::SoundManager::resetForTests();
        art::SymbolRegistry::resetForTests();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::global::AwardHooks::resetForTests();
        com::pelvan::global::MainConfig::gameSpecial = false;
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 0;
    }

    // Closes every pop-up as the root does, to the end of the shrinking.
    void closePops() {
        game->closePopForPanel(-1);
        settle(30);
    }

    // The pop-up layer above the sign-in layer (as the root stacks them).
    void stackLayers() {
        if (!pops->parent()) gpu.root().addChild(pops);
    }

    // The zone table of the configuration.
    static void zones(const std::vector<Zone>& list) {
        Value table = Value::newObject();
        for (const auto& z : list)
            table.set(z.id, Value::newArray({z.name, Value::date(z.openSeconds * 1000), z.state, ""}));
        GlobalData::s_mConfig_zones = table;
    }

    // The server list opened on the pop-up layer, as the title screen opens it.
    std::shared_ptr<com::pelvan::game::ui::screen::PanelServiceChange> openServerList() {
        stackLayers();
        auto list = std::make_shared<com::pelvan::game::ui::screen::PanelServiceChange>();
        list->mPop_currID = game->openPopForPanel(list);
        settle();
        return list;
    }

    // The sign-in layer on the stage with the new-character screen shown (the configuration's
    // starting heroes as they are when it is called).
    com::pelvan::game::ui::screen::PanelServiceMasterName& showNewCharacter() {
        if (service) service->removeFromParent(true);
        service = std::make_shared<com::pelvan::game::ui::stage::LayoutUIService>();
        service->setScaleX(0.5);
        service->setScaleY(0.5);
        game->mLayoutUIService = service;
        // The pop-up layer first: the title screen the layer makes may open its pop-ups at once.
        stackLayers();
        gpu.root().addChildAt(service, 1);
        service->showPanel("service_masterName");
        settle();
        // The pop-ups the title screen opened on its way count for nothing here.
        popsOpened = 0;
        auto* screen = dynamic_cast<com::pelvan::game::ui::screen::PanelServiceMasterName*>(
            service->mPanelServiceMasterName.get());
        EXPECT_TRUE(screen) << "the sign-in layer makes the new-character screen";
        return *screen;
    }

    // How often a sound was started.
    int played(const std::string& name) const {
        return static_cast<int>(std::count_if(sounds->begin(), sounds->end(), [&](const std::string& line) {
            return line.rfind("play " + name + " ", 0) == 0;
        }));
    }
};

}  // namespace signin
