#pragma once
// Test fixture for countdown widgets: a headless engine whose manual clock drives the shared
// one-second tick, the countdown's three pictures as plain colour textures, the frame text "Left @0" and a
// game font that draws.

#include <gtest/gtest.h>

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/text/TextField.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace zavtest {

// Made before the engine: a fresh tick and timer queue, so that the tick runs on the host's clock.
struct CountdownReset {
    CountdownReset() {
        com::pelvan::game::manager::TimeManager::resetForTests();
        platform::utils::resetTimingForTests();
    }
};

struct TimeStatusFixture : testing::Test {
    using ZAV_TimeStatus = com::pelvan::game::ui::element::ZAV_TimeStatus;

    CountdownReset reset;
    HeadlessEngine gpu{256, 64};
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();

    TimeStatusFixture() {
        using engine::textures::Texture;
        assets->addTexture(ZAV_TimeStatus::UI_BG, Texture::fromColor(100, 30, 0xFF000000));
        assets->addTexture(ZAV_TimeStatus::UI_ICON, Texture::fromColor(28, 28, 0xFF00FF00));
        assets->addTexture(ZAV_TimeStatus::UI_WARN, Texture::fromColor(26, 26, 0xFFFF0000));
        com::pelvan::game::global::GlobalData::s_assetManager = assets;
        com::pelvan::game::global::GlobalLanguageStr::setText("90491", "Left @0");
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
    }
    ~TimeStatusFixture() override {
        gpu.root().removeChildren(0, -1, true);
        com::pelvan::game::manager::TimeManager::resetForTests();
        com::pelvan::game::global::GlobalData::s_assetManager.reset();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
    }

    // One shared tick.
    void second() {
        gpu.host.manualClock().advance(1000);
        platform::utils::runDueTimers();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) gpu.engine->advanceTime(1.0 / 60);
    }
    bool registered(const std::string& name) {
        return com::pelvan::game::manager::TimeManager::instance().isRegistered(name);
    }
};

}  // namespace zavtest
