// The tutorial's mask images: one fill of black over the screen with the hole left out (the
// even-odd result of the screen rectangle and the hole), set pixel by pixel into a bitmap of a
// quarter of the screen's size and shown magnified four times, so the texture stays small.

#include <algorithm>
#include <cmath>
#include <functional>

#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"

namespace com::pelvan::game::ui::stage {

namespace {

using Inside = std::function<bool(double x, double y)>;

// Inside a rounded rectangle whose corners are quarter ellipses of half-axes (rx, ry).
bool insideRoundRect(double px, double py, double x, double y, double w, double h, double rx, double ry) {
    if (w <= 0 || h <= 0) return false;
    if (px < x || py < y || px >= x + w || py >= y + h) return false;
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (rx <= 0 || ry <= 0) return true;
    const double cx = px < x + rx ? x + rx : (px > x + w - rx ? x + w - rx : px);
    const double cy = py < y + ry ? y + ry : (py > y + h - ry ? y + h - ry : py);
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

std::shared_ptr<engine::display::Image> maskImage(double _alphaBg, const Inside& hole) {
    const double scale = GuideTools::STAGE_IMAGE_BLUE;
    const int sw = std::max(1, module::map::Position::SCREEN_WIDTH);
    const int sh = std::max(1, module::map::Position::SCREEN_HEIGHT);
    const int w = static_cast<int>(std::ceil(sw / scale));
    const int h = static_cast<int>(std::ceil(sh / scale));
    auto data = std::make_shared<platform::display::BitmapData>(w, h, true, 0x00000000);
    const double a = std::clamp(_alphaBg, 0.0, 1.0);
    const auto alpha = static_cast<std::uint32_t>(std::floor(a * 255 + 0.5));
    const std::uint32_t fill = (alpha << 24) | (GuideTools::MASK_CLOLR_BG & 0xFFFFFF);
    const std::uint32_t clear = GuideTools::MASK_CLOLR_BG & 0xFFFFFF;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // The centre of the pixel in screen units.
            const double x = (i + 0.5) * scale, y = (j + 0.5) * scale;
            data->setPixel32(i, j, hole(x, y) ? clear : fill);
        }
    }
    auto texture = engine::textures::Texture::fromBitmapData(data, false, false, 1.0, "bgra", false);
    auto image = std::make_shared<engine::display::Image>(std::move(texture));
    image->setScaleX(scale);
    image->setScaleY(scale);
    return image;
}

}  // namespace

std::shared_ptr<engine::display::Quad> GuideTools::newAllMask(double _alphaBg) {
    auto quad = utils::Tools::newQuad(module::map::Position::SCREEN_WIDTH, module::map::Position::SCREEN_HEIGHT, 0, 0, MASK_CLOLR_BG);
    quad->setAlpha(_alphaBg);
    return quad;
}

std::shared_ptr<engine::display::Image> GuideTools::newCircleMask(int _x, int _y, int _radii, double _alphaBg) {
    const double r = _radii;
    return maskImage(_alphaBg, [=](double x, double y) {
        return insideRoundRect(x, y, _x - r, _y - r, 2 * r, 2 * r, r, r);
    });
}

std::shared_ptr<engine::display::Image> GuideTools::newRectMask(int _x, int _y, int _width, int _height, int _radii,
                                                               double _alphaBg) {
    const double half = _radii / 2.0;
    return maskImage(_alphaBg, [=](double x, double y) {
        return insideRoundRect(x, y, _x, _y, _width, _height, half, half);
    });
}

}  // namespace com::pelvan::game::ui::stage
