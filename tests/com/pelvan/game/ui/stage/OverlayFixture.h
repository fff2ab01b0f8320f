#pragma once
// The top overlay on a headless engine with the stand-in art: a 640 x 960 game root holding a
// full-screen "screen below" quad, a manual clock for the tap guard, the overlay's clocks moved by
// hand, and the tutorial controller with a recording story slot (each advance of a story list
// records the page it asks for, so taps and timers that advance the tutorial can be counted).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/LayoutUICartoon.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/display/Quad.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/support/HeadlessEngine.h"
#include "platform/Json.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"

namespace overlaytest {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::guide::GuideMaster;
using com::pelvan::game::module::guide::GuideOverlayHooks;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::stage::LayoutUIAnimation;
using com::pelvan::game::ui::stage::LayoutUICartoon;
using platform::Value;

class OverlayTest : public testing::Test {
protected:
    zavtest::HeadlessEngine gpu{640, 960};
    std::unique_ptr<zavtest::StandinArtAssets> art;
    std::shared_ptr<com::pelvan::game::Game> game;
    std::shared_ptr<engine::display::Quad> below;
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>(10000);
    std::shared_ptr<platform::utils::Clock> previousClock;
    std::vector<Value> pages;

    void SetUp() override {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
        com::pelvan::global::GlobalConfig::FONT_1 = "DejaVu Sans";
        art = std::make_unique<zavtest::StandinArtAssets>();
        previousClock = platform::utils::setClock(clock);
        Position::SCREEN_WIDTH = 640;
        Position::SCREEN_HEIGHT = 960;
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        game = std::make_shared<com::pelvan::game::Game>();
        GlobalData::s_mGameClassObject = game;
        gpu.root().addChild(game);
        below = std::make_shared<engine::display::Quad>(640, 960, 0x3366CC);
        game->addChild(below);
        GuideOverlayHooks::get().addStory = [this](const Value& page) { pages.push_back(page); };
        // Two comic panels of the stand-in sizes: a framed two-tone picture each.
        addPanel("cartoon1_1", 640, 534, 0xFFE8C070);
        addPanel("cartoon1_3", 638, 252, 0xFF70A8E8);
        // The speaking hero's portrait.
        art::SymbolRegistry::registerSymbol("A_1060", [] {
            auto hero = std::make_shared<platform::display::Sprite>();
            hero->graphics().beginFill(0x303030, 1);
            hero->graphics().drawRect(0, 0, 180, 240);
            hero->graphics().endFill();
            hero->graphics().beginFill(0xC06040, 1);
            hero->graphics().drawRect(8, 8, 164, 224);
            hero->graphics().endFill();
            return art::SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(hero));
        });
    }
    static void addPanel(const std::string& name, int w, int h, std::uint32_t colour) {
        art::SymbolRegistry::registerSymbol(name, [w, h, colour] {
            auto data = std::make_shared<platform::display::BitmapData>(w, h, false, colour);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6) data->setPixel32(x, y, 0xFF202020);
                    else if (y > h * 2 / 3) data->setPixel32(x, y, (colour & 0xFF000000) | ((colour >> 1) & 0x7F7F7F));
                }
            return art::SymbolRegistry::Instance(data);
        });
    }
    void TearDown() override {
        LayoutUICartoon::resetForTests();
        LayoutUIAnimation::resetForTests();
        GuideMaster::resetForTests();
        GuideOverlayHooks::resetForTests();
        art::SymbolRegistry::resetForTests();
        gpu.root().removeChildren(0, -1, true);
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        art.reset();
        platform::utils::setClock(previousClock);
        com::pelvan::global::MainConfig::s_isTest = false;
        com::pelvan::global::GlobalConfig::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        GlobalData::resetForTests();
    }

    LayoutUIAnimation& overlay() { return LayoutUIAnimation::getOnlyExample(); }

    // A story list of `n` pages whose first page is asked for at once: every later advance of
    // the tutorial asks for one more page.
    void countAdvances(int n = 8) {
        Value list = Value::newArray();
        for (int i = 0; i < n; ++i) list.push(Value::newArray({Value("user"), Value("page " + std::to_string(i))}));
        GuideMaster::getOnlyExample().initStory(list);
        pages.clear();
    }
    int advances() const { return static_cast<int>(pages.size()); }

    // Moves the overlay's clocks in frames of 1/60 s.
    void run(double seconds) {
        const double step = 1.0 / 60;
        double left = seconds;
        while (left > 1e-9) {
            const double dt = std::min(step, left);
            overlay().advance(dt);
            left -= dt;
        }
    }

    // The object a touch at (x, y) lands on, as the engine's hit test finds it.
    engine::display::DisplayObject* hitAt(double x, double y) {
        return gpu.root().hitTest(platform::geom::Point(x, y), true);
    }
    bool reachesBelow(double x, double y) { return hitAt(x, y) == below.get(); }

    // A tap that ends at (x, y) on whatever lies there.
    void tap(double x, double y) {
        engine::display::DisplayObject* target = hitAt(x, y);
        if (!target) return;
        auto touch = std::make_shared<engine::events::Touch>(1);
        touch->setTarget(target);
        touch->setGlobalX(x);
        touch->setGlobalY(y);
        touch->setPhase(engine::events::TouchPhase::ENDED);
        engine::events::TouchEvent event(engine::events::TouchEvent::TOUCH, engine::events::TouchList{touch});
        target->dispatchEvent(&event);
    }

    bool onGuideLayer(const engine::display::DisplayObject* d) {
        return d && overlay().guideLayer()->contains(d) && d != overlay().guideLayer().get();
    }
};

}  // namespace overlaytest
