#pragma once
// The scene program's root, shared by the golden-image test, the scene program (bench/scene.cpp) and
// the frame-loop benchmark: a grid of coloured quads and textured images on a 640 x 960 stage, each
// turning, pulsing or sliding under an endless tween of the default juggler. Everything depends only
// on the frame times, so a headless run with the manual clock draws the same picture every time.
//
// The root is made when the GPU context exists (the engine creates it then), so the image texture
// is uploaded in the constructor.

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"

namespace zavtest {

class DemoScene : public engine::display::Sprite {
public:
    static constexpr int STAGE_WIDTH = 640;
    static constexpr int STAGE_HEIGHT = 960;
    static constexpr std::uint32_t STAGE_COLOR = 0x1a1a2e;

    struct Options {
        int columns = 8;
        int rows = 12;
        double cell = 80;      // points between grid positions
        double item = 56;      // size of each quad or image
        bool quads = true;     // every other cell a quad; false: images only
        bool slideOnly = false;  // every item slides (x and y) instead of turning, fading or sliding
    };

    // The engine's root class for a scene of these options.
    static engine::core::Engine::RootClass rootClass(Options options) {
        return {"DemoScene", [options] { return std::make_shared<DemoScene>(options); }};
    }
    static engine::core::Engine::RootClass rootClass() { return rootClass(Options{}); }

    explicit DemoScene(const Options& options) {
        auto* context = engine::core::Engine::context();
        const int side = 64;
        std::shared_ptr<platform::gpu::GpuTexture> base = context->createTexture(side, side, "bgra", false);
        base->uploadFromBitmapData(pattern(side));
        mTexture = std::make_shared<engine::textures::SolidColorTexture>(side, side, 0xFFFFFF, base);

        auto* juggler = engine::core::Engine::juggler();
        const double half = options.item / 2;
        for (int row = 0; row < options.rows; ++row) {
            for (int column = 0; column < options.columns; ++column) {
                const int i = row * options.columns + column;
                std::shared_ptr<engine::display::DisplayObject> item;
                if (options.quads && (row + column) % 2 == 0) {
                    item = std::make_shared<engine::display::Quad>(options.item, options.item, hue(i));
                } else {
                    auto image = std::make_shared<engine::display::Image>(mTexture);
                    image->setWidth(options.item);
                    image->setHeight(options.item);
                    item = image;
                }
                item->setPivotX(half / item->scaleX());
                item->setPivotY(half / item->scaleY());
                item->setX(column * options.cell + options.cell / 2);
                item->setY(row * options.cell + options.cell / 2);
                addChild(item);

                const double time = 0.8 + 0.1 * (i % 7);
                platform::Value properties = platform::Value::newObject();
                if (options.slideOnly) {
                    properties.set("x", item->x() + options.cell);
                    properties.set("y", item->y() + options.cell / 2);
                } else switch (i % 3) {
                    case 0: properties.set("rotation", (i % 2 ? 1 : -1) * M_PI / 2); break;
                    case 1: properties.set("alpha", 0.3); break;
                    default: properties.set("x", item->x() + options.cell / 4); break;
                }
                properties.set("transition", "easeInOut");
                properties.set("repeatCount", 0);
                properties.set("reverse", true);
                juggler->tween(item, time, properties);
            }
        }
    }

private:
    // A 0xRRGGBB colour around the colour wheel.
    static std::uint32_t hue(int i) {
        const double h = std::fmod(i * 0.137, 1.0) * 6.0;
        const double f = h - std::floor(h);
        double r = 0, g = 0, b = 0;
        switch (int(h)) {
            case 0: r = 1, g = f; break;
            case 1: r = 1 - f, g = 1; break;
            case 2: g = 1, b = f; break;
            case 3: g = 1 - f, b = 1; break;
            case 4: r = f, b = 1; break;
            default: r = 1, b = 1 - f; break;
        }
        auto c = [](double v) { return std::uint32_t(std::lround(40 + v * 215)); };
        return c(r) << 16 | c(g) << 8 | c(b);
    }

    // A diagonal gradient with a lighter ring, opaque.
    static platform::display::BitmapData pattern(int side) {
        platform::display::BitmapData bitmap(side, side, true, 0);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const double dx = x - side / 2 + 0.5, dy = y - side / 2 + 0.5;
                const double d = std::sqrt(dx * dx + dy * dy);
                const bool ring = d > side * 0.28 && d < side * 0.38;
                const std::uint32_t r = ring ? 250 : std::uint32_t(60 + 3 * x);
                const std::uint32_t g = ring ? 230 : std::uint32_t(40 + 2 * y);
                const std::uint32_t b = ring ? 120 : 200;
                bitmap.setPixel32(x, y, 0xFF000000u | r << 16 | g << 8 | b);
            }
        }
        return bitmap;
    }

    std::shared_ptr<engine::textures::SolidColorTexture> mTexture;
};

}  // namespace zavtest
