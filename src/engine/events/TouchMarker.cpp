/*
 * Draws a circle in software, turns it into a texture and shows it twice, as a real marker and its
 * mirror image. The constructor creates the texture through a replaceable static factory and adds
 * both images as children, whose order decides their roles. Every move ends in moveMarker, which
 * derives the mock position from the real one and the stored centre.
 */
#include "engine/events/TouchMarker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/textures/SolidColorTexture.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"

namespace engine::events {

namespace {

// A plain square of the circle's size, for a marker made while there is no GPU context.
std::shared_ptr<textures::Texture> plainSquare(const platform::display::BitmapData& bitmap, double scale) {
    // Converts pixels to points: a bitmap 64 pixels wide at scale 2 gives a square of 32 points.
    const double points = bitmap.width() / scale;
    return std::make_shared<textures::SolidColorTexture>(points, points, 0xFFFFFF, nullptr);
}

// The drawn circle uploaded as a texture of its own.
std::shared_ptr<textures::Texture> uploadCircle(std::shared_ptr<platform::display::BitmapData> bitmap, double scale) {
    if (!core::Engine::context()) return plainSquare(*bitmap, scale);
    return textures::Texture::fromBitmapData(bitmap, false, false, scale, "bgra", false);
}

}  // namespace

TouchMarker::TextureFactory TouchMarker::sTextureFactory = uploadCircle;

namespace {

// Colour and opacity of one drawing step, composited over what is there.
struct Paint {
    double r, g, b, a;
};

// Source-over blending: paint has straight colour, dst is premultiplied. White at 0.4 over nothing
// gives 0.4 in all four channels; opaque white at coverage 0.5 on top gives 0.5 + 0.4 * 0.5 = 0.7.
void over(double (&dst)[4], const Paint& paint, double coverage) {
    double a = paint.a * coverage;
    dst[0] = paint.r * a + dst[0] * (1 - a);
    dst[1] = paint.g * a + dst[1] * (1 - a);
    dst[2] = paint.b * a + dst[2] * (1 - a);
    dst[3] = a + dst[3] * (1 - a);
}

}  // namespace

TouchMarker::TouchMarker() : mCenter(0, 0) {
    // A virtual call in a constructor runs this class's version, so an override in a subclass has
    // no effect here.
    mTexture = createTexture();
    for (int i = 0; i < 2; ++i) {
        auto marker = std::make_shared<display::Image>(mTexture);
        // With the pivot in the middle of the texture, x and y give the circle's centre and
        // mirroring needs no offset.
        marker->setPivotX(mTexture->width() / 2);
        marker->setPivotY(mTexture->height() / 2);
        // Keeps hit tests from finding a marker in place of the object beneath it.
        marker->setTouchable(false);
        addChild(marker);
    }
}

TouchMarker::~TouchMarker() = default;

void TouchMarker::dispose() {
    if (mTexture) mTexture->dispose();
    display::Sprite::dispose();
}

void TouchMarker::moveMarker(double x, double y, bool withCenter) {
    display::Image* real = realMarker();
    display::Image* mock = mockMarker();
    // Needs the real marker's old position, so it comes before setX and setY. With the centre at
    // (160, 240), a move from (100, 200) to (110, 205) shifts the centre to (170, 245) and the
    // mock marker from (220, 280) to (230, 285), the same step.
    if (withCenter) {
        mCenter.x += x - real->x();
        mCenter.y += y - real->y();
    }
    real->setX(x);
    real->setY(y);
    mock->setX(2 * mCenter.x - x);
    mock->setY(2 * mCenter.y - y);
}

void TouchMarker::moveCenter(double x, double y) {
    mCenter.x = x;
    mCenter.y = y;
    // Passing the real marker's own position leaves it in place and recomputes the mock one.
    moveMarker(realX(), realY());
}

// Relies on the order in which the constructor added the children: swapping them swaps the roles,
// and a child of another type gives null.
display::Image* TouchMarker::realMarker() const { return dynamic_cast<display::Image*>(getChildAt(0).get()); }

display::Image* TouchMarker::mockMarker() const { return dynamic_cast<display::Image*>(getChildAt(1).get()); }

double TouchMarker::realX() const { return realMarker()->x(); }
double TouchMarker::realY() const { return realMarker()->y(); }
double TouchMarker::mockX() const { return mockMarker()->x(); }
double TouchMarker::mockY() const { return mockMarker()->y(); }

std::shared_ptr<platform::display::BitmapData> TouchMarker::drawCircle(double scale) {
    const double radius = 12 * scale;
    const double thickness = 1.5 * scale;
    // At scale 2 the radius is 24, the thickness 3 and the size 64; the ring reaches out to 24 + 3
    // + 1.5 = 28.5, within the half size of 32.
    const int size = static_cast<int>(32 * scale);
    // A scale below 1/32 truncates size to 0; the bitmap is then one transparent pixel and the
    // loops do not run.
    auto bitmap = std::make_shared<platform::display::BitmapData>(std::max(size, 1), std::max(size, 1), true, 0);
    const double centre = size / 2.0;
    const Paint ring{0, 0, 0, 0.3};
    const Paint disc{1, 1, 1, 0.4};
    const Paint rim{1, 1, 1, 1.0};
    constexpr int kSamples = 4;  // per axis
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double ringCover = 0, discCover = 0, rimCover = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    double x = px + (sx + 0.5) / kSamples - centre;
                    double y = py + (sy + 0.5) / kSamples - centre;
                    double d = std::sqrt(x * x + y * y);
                    // Each test adds 0 or 1, so dividing by the 16 samples gives the covered share
                    // of the pixel and smooth edges. At scale 1 the rim spans distances 11.25 to
                    // 12.75 and the ring 12.75 to 14.25, so they meet without a gap.
                    ringCover += std::abs(d - (radius + thickness)) <= thickness / 2;
                    discCover += d <= radius;
                    rimCover += std::abs(d - radius) <= thickness / 2;
                }
            }
            constexpr double n = kSamples * kSamples;
            double pixel[4] = {0, 0, 0, 0};  // premultiplied r, g, b, a
            // The order matters: the rim is painted last and covers the edge of the disc.
            over(pixel, ring, ringCover / n);
            over(pixel, disc, discCover / n);
            over(pixel, rim, rimCover / n);
            // Leaves the pixel transparent and keeps channel from dividing by zero.
            if (pixel[3] <= 0) continue;
            auto channel = [&](double premultiplied) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(premultiplied / pixel[3], 0.0, 1.0) * 255));
            };
            std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(pixel[3] * 255));
            // Colours are divided by alpha again before packing: inside the disc 0.4 / 0.4 gives
            // 255 and alpha is 102, so the pixel is 0x66FFFFFF.
            bitmap->setPixel32(px, py, alpha << 24 | channel(pixel[0]) << 16 | channel(pixel[1]) << 8 | channel(pixel[2]));
        }
    }
    return bitmap;
}

// Markers ask for their texture while being constructed, so a new factory affects those made
// afterwards.
void TouchMarker::setTextureFactory(TextureFactory factory) { sTextureFactory = std::move(factory); }

std::shared_ptr<textures::Texture> TouchMarker::createTexture() {
    const double scale = core::Engine::contentScaleFactor();
    auto bitmap = drawCircle(scale);
    // Calling an empty std::function would throw, hence the test.
    if (sTextureFactory) return sTextureFactory(bitmap, scale);
    return plainSquare(*bitmap, scale);
}

}  // namespace engine::events
