#pragma once
// The root's dialog queue on a recording engine (640 x 960 stage, manual clock): a root screen that
// is the game object, its default pop-up manager (ExVerticalCenteredPopUpContentManager) on a
// recording pop-up layer, mouse taps and keys through the host, and plain dialogs of a size.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/ResizeEvent.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/core/PopUpManager.h"
#include "lattice/support/RecordingPopUpManager.h"
#include "platform/NativeEvent.h"

namespace popupqueue {

using com::pelvan::display::ExVerticalCenteredPopUpContentManager;
using com::pelvan::game::Game;
using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::map::GameMapLayer;

// An award pop-up as the manager sees it: any tap closes it once its delay has passed.
class TapDialog : public engine::display::Sprite, public ExVerticalCenteredPopUpContentManager::ITapToClose {};

struct PopUpQueueTest : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<zavtest::RecordingPopUpManager> popUps = std::make_shared<zavtest::RecordingPopUpManager>();
    std::shared_ptr<Game> game;
    std::vector<bool> overlayPlay;

    // The pop-up factory, stage size and overlay recorder are set before the Game is built, so
    // that its setup already finds them.
    PopUpQueueTest() {
        rec.setBackBufferSize(640, 960);
        rec.stage->setStageWidth(640);
        rec.stage->setStageHeight(960);
        rec.engine->start();
        rec.engine->makeCurrent();
        lattice::core::PopUpManager::setPopUpManagerFactory([this] { return popUps; });
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        GameHooks::get().setAuto = [](bool) {};
        ExVerticalCenteredPopUpContentManager::resetForTests();
        ExVerticalCenteredPopUpContentManager::s_overlayPlay = [this](bool on) { overlayPlay.push_back(on); };
        GameMapLayer::isPlay = true;
        GameMapLayer::holdUnderDialogs();
        game = std::make_shared<Game>();
        game->initFirstData();
        GlobalData::s_mGameClassObject = game;
    }
    ~PopUpQueueTest() override {
        // close() leaves the waiting dialogs in mlist, so the list is emptied separately. The
        // static reference goes before game.reset(), or it would keep the Game alive past that
        // line.
        if (manager()) manager()->close();
        game->mlist.clear();
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        GlobalFunction::s_alertFactory = nullptr;
        ExVerticalCenteredPopUpContentManager::resetForTests();
        GameMapLayer::isPlay = true;
        lattice::core::PopUpManager::resetForTests();
        GameHooks::resetForTests();
        GlobalData::s_mStageWidth = 0;
        GlobalData::s_mStageHeight = 0;
    }

    ExVerticalCenteredPopUpContentManager* manager() const {
        return dynamic_cast<ExVerticalCenteredPopUpContentManager*>(game->mPopUpContentManager.get());
    }
    std::shared_ptr<engine::display::DisplayObject> shown() const { return game->mPopUpContentManager->getContent(); }

    // One frame of `ms` milliseconds on the manual clock.
    void frame(double ms = 16) {
        // The clock moves first, so that code run by the frame reads the new time. It takes
        // milliseconds, the engine seconds: 16 becomes 0.016.
        rec.host.manualClock().advance(ms);
        rec.engine->advanceTime(ms / 1000);
    }
    // An event costs a 16 ms frame, which counts in timing tests: up, down, frame(752) and up
    // after an opening make 16 + 16 + 752 + 16 = 800 ms.
    void mouse(platform::NativeEvent::Type type, double x, double y) {
        rec.host.push(platform::NativeEvent::mouse(type, x, y));
        frame();
    }
    void down(double x, double y) { mouse(platform::NativeEvent::Type::MouseDown, x, y); }
    void up(double x, double y) { mouse(platform::NativeEvent::Type::MouseUp, x, y); }
    void tap(double x, double y) {
        down(x, y);
        up(x, y);
    }
    void key(std::uint32_t code) {
        rec.host.push(platform::NativeEvent::key(platform::NativeEvent::Type::KeyDown, code));
        frame();
    }
    // The event goes straight to the stage, with no frame run and no time passed. The size is set
    // first, so that listeners read the new one.
    void resizeStage(int width, int height) {
        rec.stage->setStageWidth(width);
        rec.stage->setStageHeight(height);
        engine::events::ResizeEvent event(engine::events::Event::RESIZE, width, height);
        rec.stage->dispatchEvent(&event);
    }

    // The quad gives the otherwise empty sprite its bounds for centring and hit tests. The default
    // size is centred at (640 - 200) / 2 = 220 and (960 - 100) / 2 = 430.
    template <class T = engine::display::Sprite>
    static std::shared_ptr<T> dialog(double w = 200, double h = 100) {
        auto d = std::make_shared<T>();
        d->addChild(std::make_shared<engine::display::Quad>(w, h, 0x336699));
        return d;
    }
};

}  // namespace popupqueue
