#pragma once
// The card-flip bonus under test: the screen fixture (stand-in art, embedded texts, the router)
// with a pop-up layer at half scale that records closings, a status bar that logs what it is asked
// to show, and a log of the bus events the bonus raises. Taps go through the headless host.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/ui/panel/PanelFightAward.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"

namespace fightaward {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::PanelFightAward;
using platform::Value;
using Log = std::vector<std::string>;

// The status bar: every refresh and the timer switch, in order.
class TopBar : public testing_awards::FakeStatusBar {
public:
    explicit TopBar(Log& log) : FakeStatusBar(log), mLog(log) {}
    void checkTimer(bool on) override { mLog.push_back(on ? "timer on" : "timer off"); }

private:
    Log& mLog;
};

struct FightAwardFixture : screentest::ScreenFixture {
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::shared_ptr<com::pelvan::game::Game> game;
    Log bar;       // status bar requests
    Log events;    // "check_is_lv", "update_fightaward"
    std::vector<int> closed;
    engine::events::Listener onCheck = engine::events::listen([this] { events.push_back("check_is_lv"); });
    engine::events::Listener onClosed = engine::events::listen([this] { events.push_back("update_fightaward"); });

    FightAwardFixture() {
        useScenarioConfiguration();
        gpu.engine->start();   // takes touches
        // The cards and their rays are symbols of an art library.
        const std::string library = "libs/1x/screen_bg.xml";
        const std::string manifest = standinart::assetsDir() + "/" + library;
        std::ifstream in(manifest);
        art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        GlobalData::s_userData(Value::newObject({{"coin", 5}, {"gold", 7}, {"lv", 3}, {"exp", 1},
                                                 {"avatars", Value::newObject()}, {"attrs", Value::newObject()}}));
        game = std::make_shared<com::pelvan::game::Game>();
        game->mLayoutUITop = std::make_shared<com::pelvan::game::ui::stage::LayoutUITop>();
        game->mLayoutUITop->mPanelTopMain = std::make_shared<TopBar>(bar);
        game->mLayoutUICenter = screens;
        GlobalData::s_mGameClassObject = game;
        auto& host = com::pelvan::game::ui::screen::PanelPopHost::get();
        host.openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            pops->addChild(panel);
            return 7;
        };
        host.closePopForPanel = [this](int id, com::pelvan::game::ui::screen::PanelPopHost::Done done) {
            closed.push_back(id);
            pops->removeChildren(0, -1, true);
            if (done) done();
        };
        GlobalData::s_mEventDispatcher->addEventListener(com::pelvan::game::events::MainEvent::CHECK_IS_LV, onCheck);
        GlobalData::s_mEventDispatcher->addEventListener(com::pelvan::game::events::MainEvent::UPDATE_FIGHTAWARD,
                                                         onClosed);
    }
    ~FightAwardFixture() override {
        pops->removeChildren(0, -1, true);
        art::SymbolRegistry::resetForTests();
        GlobalData::s_mGameClassObject.reset();
        game->mLayoutUICenter.reset();
        game.reset();
    }

    // The arena reply's draw: three prizes, the second won.
    static Value draw(const Value& list, const Value& index) {
        return Value::newObject({{"gift_list", list}, {"poke_gift_index", index}});
    }
    static Value threePrizes() {
        return draw(Value::newArray({Value::newObject({{"coin", 20}}), Value::newObject({{"gold", 500}}),
                                     Value::newObject({{"coin", 5}})}),
                    1);
    }

    // The pop-up, opened as the result views open it.
    std::shared_ptr<PanelFightAward> open() {
        if (!pops->parent()) {
            pops->setScaleX(0.5);
            pops->setScaleY(0.5);
            gpu.root().addChild(pops);
        }
        PanelFightAward::openOrSkip();
        step();
        return popUp();
    }
    std::shared_ptr<PanelFightAward> popUp() const {
        if (pops->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<PanelFightAward>(pops->getChildAt(pops->numChildren() - 1));
    }
    // One frame: the clock, the host's events (touches), then the engine.
    void step(double ms = 1000.0 / 60) {
        gpu.host.manualClock().advance(ms);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(ms / 1000);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) step();
    }
    // A tap in the middle of the object, as a finger would.
    void tapOn(engine::display::DisplayObject& object) {
        const auto b = object.getBounds(gpu.engine->stage().get());
        gpu.host.injectMouseDown(b.x + b.width / 2, b.y + b.height / 2);
        step();
        gpu.host.injectMouseUp(b.x + b.width / 2, b.y + b.height / 2);
        step();
    }
};

}  // namespace fightaward
