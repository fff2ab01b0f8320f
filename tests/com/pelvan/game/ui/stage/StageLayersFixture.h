#pragma once
// The stage layers on a recording engine: a 640 x 960 game stage, the engine as the game's engine
// (its juggler is the default one the pop-up tweens run on), a game-wide bus that records what is
// sent on it, and panels that count their disposal and may carry the size fields "_width" and
// "_height" of the game's panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/support/RecordingEngine.h"
#include "engine/utils/PropertyTable.h"

namespace stagetest {

using com::pelvan::game::global::GlobalData;

// A sprite standing for a panel: a first child of the given size, the panel size fields (NaN or
// missing for a frameless pop-up), and a count of its disposals.
class TestPanel : public engine::display::Sprite {
public:
    TestPanel(double w, double h, bool sizeFields = true) : mSizeFields(sizeFields) {
        if (w > 0 && h > 0) addChild(std::make_shared<engine::display::Quad>(w, h, 0x3366CC));
        _width = w;
        _height = h;
    }
    void dispose() override {
        ++disposals;
        engine::display::Sprite::dispose();
    }
    const engine::utils::PropertyTable& propertyTable() const override {
        if (!mSizeFields) return engine::display::Sprite::propertyTable();
        static const engine::utils::PropertyTable table =
            engine::utils::PropertyTable(&engine::display::Sprite::propertyTable())
                .add<TestPanel>("_width", [](TestPanel& p) { return p._width; },
                                [](TestPanel& p, double v) { p._width = v; })
                .add<TestPanel>("_height", [](TestPanel& p) { return p._height; },
                                [](TestPanel& p, double v) { p._height = v; });
        return table;
    }

    double _width;
    double _height;
    int disposals = 0;

private:
    bool mSizeFields;
};

inline std::shared_ptr<TestPanel> panel(double w = 640, double h = 600) { return std::make_shared<TestPanel>(w, h); }

class StageLayersTest : public testing::Test {
protected:
    void SetUp() override {
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mEventDispatcher = bus;
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        for (const char* type : {com::pelvan::game::ui::stage::LayoutUIPop::CLOSE_POPBLACK_SELF}) {
            bus->addEventListener(type, recordBus);
        }
    }
    void TearDown() override {
        root().removeChildren(0, -1, true);
        com::pelvan::game::ui::stage::LayoutUIPop::resetForTests();
        com::pelvan::game::ui::stage::LayerPanels::resetForTests();
        com::pelvan::game::ui::stage::LayoutUICenter::resetForTests();
        GlobalData::resetForTests();
    }

    engine::display::Sprite& root() { return static_cast<engine::display::Sprite&>(*gpu.engine->root()); }
    // Lets the default juggler run for that long (and a hair more, so that sums of steps reach the
    // end of a tween of that length), in steps of at most 1/60 s.
    void advance(double seconds) {
        const int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60 - 1e-9)));
        for (int i = 0; i < steps; ++i) gpu.engine->instanceJuggler()->advanceTime(seconds / steps);
        gpu.engine->instanceJuggler()->advanceTime(1e-9);
    }
    int busCount(const std::string& type) const {
        int n = 0;
        for (const std::string& t : busEvents) n += t == type;
        return n;
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::events::EventDispatcher> bus = std::make_shared<engine::events::EventDispatcher>();
    std::vector<std::string> busEvents;
    engine::events::Listener recordBus =
        engine::events::listen([this](engine::events::Event* e) { busEvents.emplace_back(e->type()); });
};

}  // namespace stagetest
