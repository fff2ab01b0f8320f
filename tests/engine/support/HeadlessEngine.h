#pragma once
// Test fixture: an engine on a headless host with the OpenGL backend, a stage of the host's size in
// points and pixels, and helpers that show a texture and read the back buffer.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/Texture.h"
#include "platform/HeadlessHost.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/gpu/GlStage.h"
#include "platform/utils/TimerQueue.h"

namespace zavtest {

struct HeadlessEngine {
    platform::HeadlessHost host;
    std::unique_ptr<engine::core::Engine> engine;

    HeadlessEngine(int width, int height, bool handleLostContext = false, const char* profile = "baseline")
        : host(width, height) {
        engine::core::Engine::setHandleLostContext(handleLostContext);
        const platform::geom::Rectangle viewPort(0, 0, width, height);
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, &viewPort, nullptr, "auto",
            profile);
        platform::utils::runDueTimers();  // the context arrives on a later turn
    }
    ~HeadlessEngine() {
        engine->dispose();
        engine.reset();
        engine::core::Engine::setHandleLostContext(false);
        platform::utils::resetTimingForTests();
    }

    engine::display::Sprite& root() { return static_cast<engine::display::Sprite&>(*engine->root()); }
    platform::gpu::GlStage& glStage() { return static_cast<platform::gpu::GlStage&>(*engine->gpuStage()); }

    // Loses the context and lets the new one arrive (and the textures restore themselves).
    void loseContext() {
        glStage().loseContextForTests();
        platform::utils::runDueTimers();
    }

    // Renders the stage and reads the back buffer.
    std::shared_ptr<platform::display::BitmapData> frame() {
        engine->render();
        return host.readBackBuffer();
    }

    // Shows only the texture at (x, y), copied with blend mode "none" so that its colour and alpha
    // reach the back buffer unchanged, and reads the back buffer.
    std::shared_ptr<platform::display::BitmapData> show(const std::shared_ptr<engine::textures::Texture>& texture,
                                                        double x = 0, double y = 0) {
        root().removeChildren();
        auto image = std::make_shared<engine::display::Image>(texture);
        image->setX(x);
        image->setY(y);
        image->setBlendMode("none");
        root().addChild(image);
        return frame();
    }
};

// The stored (premultiplied) 0xAARRGGBB word of a pixel.
inline std::uint32_t word(const platform::display::BitmapData& b, int x, int y) {
    return b.data()[std::size_t(y) * std::size_t(b.width()) + std::size_t(x)];
}

// Every channel of the two words within the tolerance.
inline bool near(std::uint32_t a, std::uint32_t b, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

}  // namespace zavtest
