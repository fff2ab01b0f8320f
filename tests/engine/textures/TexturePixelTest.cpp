// Textures drawn headless through the OpenGL backend and read back: uploads, clears, atlases,
// render textures and the restore after a lost context.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/display/Quad.h"
#include "engine/support/CtfBytes.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/RenderTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/RectangleTexture.h"

using engine::textures::ConcreteTexture;
using engine::textures::RenderTexture;
using engine::textures::SubTexture;
using engine::textures::Texture;
using platform::display::BitmapData;
using zavtest::HeadlessEngine;
using zavtest::near;
using zavtest::word;

namespace {

std::shared_ptr<BitmapData> filled(int w, int h, std::uint32_t argb) {
    return std::make_shared<BitmapData>(w, h, true, argb);
}

// The colour is given without alpha. Position is set after construction, since the constructor
// takes just size and colour.
std::shared_ptr<engine::display::Quad> quad(double x, double y, double w, double h, std::uint32_t rgb) {
    auto q = std::make_shared<engine::display::Quad>(w, h, rgb);
    q->setX(x);
    q->setY(y);
    return q;
}

}  // namespace

// Repeat asks for a power-of-two texture, so the 100 x 50 picture is padded to 128 x 64. The
// padding must be exactly 0, or smoothing at the picture's edge would mix in stray colour.
TEST(TexturePixels, ABitmapSmallerThanItsTextureSitsTopLeftWithTransparentBlackAround) {
    HeadlessEngine gl(128, 64);
    auto texture = Texture::fromBitmapData(filled(100, 50, 0xFF3366CC), false, false, 1, "bgra", true);
    auto padded = std::dynamic_pointer_cast<SubTexture>(texture);
    ASSERT_TRUE(padded);
    // Showing the sub-texture would draw just the picture, so the parent is drawn to make the
    // padding visible.
    auto pixels = gl.show(padded->parent());  // the whole 128 x 64 texture
    EXPECT_TRUE(near(word(*pixels, 0, 0), 0xFF3366CC));
    EXPECT_TRUE(near(word(*pixels, 99, 49), 0xFF3366CC));
    // The first column to the right is x = 100 and the first row below is y = 50. The pairs sit
    // right on these borders, where an error of one pixel would show.
    for (auto [x, y] : {std::pair{100, 0}, {127, 63}, {0, 50}, {99, 50}, {100, 49}})
        EXPECT_EQ(word(*pixels, x, y), 0u) << x << "," << y;
}

// The same clear on both kinds of alpha: 255 x 0.5 gives a red of about 127 when premultiplied,
// while straight alpha leaves it at 255. The alpha is about 127.5 in both.
TEST(TexturePixels, ClearOfHalfAlphaRed) {
    HeadlessEngine gl(8, 8);
    auto premultiplied = Texture::empty(4, 4, true, false);
    premultiplied->root()->clear(0xFF0000, 0.5);
    const std::uint32_t p = word(*gl.show(premultiplied), 1, 1);
    EXPECT_NEAR(double((p >> 16) & 0xFF), 127, 1) << std::hex << p;
    EXPECT_NEAR(double(p >> 24), 127.5, 1);

    auto straight = Texture::empty(4, 4, false, false);
    straight->root()->clear(0xFF0000, 0.5);
    const std::uint32_t s = word(*gl.show(straight), 1, 1);
    EXPECT_EQ((s >> 16) & 0xFF, 255u) << std::hex << s;
    EXPECT_NEAR(double(s >> 24), 127.5, 1);
}

TEST(TexturePixels, AtlasStripOfAPlainARotatedAndATrimmedRegion) {
    // The atlas image, 16 x 8 pixels:
    //   plain (0, 0, 4, 4): red with a blue top-left pixel
    //   rotated (4, 0, 4, 2): stored turned; green with a yellow pixel at its top-right corner
    //   trimmed (8, 0, 2, 2): white, in a frame (-1, -1, 4, 4)
    auto image = filled(16, 8, 0x00000000);
    image->fillRect({0, 0, 4, 4}, 0xFFFF0000);
    image->setPixel32(0, 0, 0xFF0000FF);
    image->fillRect({4, 0, 4, 2}, 0xFF00FF00);
    image->setPixel32(7, 0, 0xFFFFFF00);
    image->fillRect({8, 0, 2, 2}, 0xFFFFFFFF);
    HeadlessEngine gl(12, 4);
    // Without mip maps, so each check reads the original pixels.
    auto atlasTexture = Texture::fromBitmapData(image, false);
    engine::textures::TextureAtlas atlas(
        atlasTexture,
        platform::XmlNode::parse("<TextureAtlas>"
                                 "<SubTexture name='plain' x='0' y='0' width='4' height='4'/>"
                                 "<SubTexture name='rotated' x='4' y='0' width='4' height='2' rotated='true'/>"
                                 "<SubTexture name='trimmed' x='8' y='0' width='2' height='2' frameX='-1' frameY='-1'"
                                 " frameWidth='4' frameHeight='4'/>"
                                 "</TextureAtlas>"));
    // Starts from an empty stage, so the strip holds just the three images added below.
    gl.root().removeChildren();
    const char* names[] = {"plain", "rotated", "trimmed"};
    for (int i = 0; i < 3; ++i) {
        auto img = std::make_shared<engine::display::Image>(atlas.getTexture(names[i]));
        // The images stand 4 points apart, at x = 0, 4 and 8, and fill the 12 point wide stage.
        img->setX(4.0 * i);
        // Turns off blending between neighbouring pixels. Otherwise single-pixel marks such as the
        // blue corner would mix with their surroundings.
        img->setSmoothing("none");
        gl.root().addChild(img);
    }
    auto strip = gl.frame();

    EXPECT_TRUE(near(word(*strip, 0, 0), 0xFF0000FF));
    EXPECT_TRUE(near(word(*strip, 3, 3), 0xFFFF0000));
    // Turned back: 2 x 4 points; the region's top-right pixel is the image's top-left.
    EXPECT_TRUE(near(word(*strip, 4, 0), 0xFFFFFF00)) << std::hex << word(*strip, 4, 0);
    EXPECT_TRUE(near(word(*strip, 5, 3), 0xFF00FF00));
    EXPECT_TRUE(near(word(*strip, 6, 0), 0xFF000000));  // beyond the turned region: the stage
    // The trimmed picture: its 2 x 2 pixels one pixel into the 4 x 4 frame.
    EXPECT_TRUE(near(word(*strip, 8, 0), 0xFF000000));
    // The frame starts at (-1, -1), which moves the picture by (1, 1). With the image at x = 8 it
    // covers x 9 to 10 and y 1 to 2, so (8, 0) and (11, 3) show the stage.
    EXPECT_TRUE(near(word(*strip, 9, 1), 0xFFFFFFFF));
    EXPECT_TRUE(near(word(*strip, 10, 2), 0xFFFFFFFF));
    EXPECT_TRUE(near(word(*strip, 11, 3), 0xFF000000));

    // Every pixel within 4 of the reference.
    zavtest::compareWithReference(*strip, "engine/atlas-strip.png",
                                  {.channel = 4, .outliersOneIn = 0, .meanBelow = 256});
}

// The last constructor argument decides whether content is kept. Without it each draw starts from
// an empty texture, so just the green quad is left of the two.
TEST(TexturePixels, RenderTexturesReplaceOrKeepTheirContent) {
    HeadlessEngine gl(16, 16);
    auto red = quad(0, 0, 4, 4, 0xFF0000);
    auto green = quad(8, 8, 4, 4, 0x00FF00);

    auto once = std::make_shared<RenderTexture>(16, 16, false);
    once->draw(red.get());
    once->draw(green.get());
    auto pixels = gl.show(once);
    EXPECT_EQ(word(*pixels, 1, 1), 0u);
    EXPECT_TRUE(near(word(*pixels, 9, 9), 0xFF00FF00));

    auto kept = std::make_shared<RenderTexture>(16, 16, true);
    kept->draw(red.get());
    kept->draw(green.get());
    pixels = gl.show(kept);
    EXPECT_TRUE(near(word(*pixels, 1, 1), 0xFFFF0000));
    EXPECT_TRUE(near(word(*pixels, 9, 9), 0xFF00FF00));

    // Cleared, then drawn: only the new drawing.
    kept->clear();
    auto blue = quad(12, 0, 4, 4, 0x0000FF);
    kept->draw(blue.get());
    pixels = gl.show(kept);
    EXPECT_EQ(word(*pixels, 1, 1), 0u);
    EXPECT_EQ(word(*pixels, 9, 9), 0u);
    EXPECT_TRUE(near(word(*pixels, 13, 1), 0xFF0000FF));

    // A bundle draws several objects with one switch; a given matrix replaces the object's own.
    const platform::geom::Matrix moved(1, 0, 0, 1, 4, 0);
    // The content from before the bundle is kept, so the blue quad is still there. The matrix
    // moves red by 4, from x 0 to 3 to x 4 to 7, so (5, 1) is red and (1, 1) stays empty.
    kept->drawBundled([&] {
        kept->draw(red.get(), &moved);
        kept->draw(green.get());
    });
    pixels = gl.show(kept);
    EXPECT_EQ(word(*pixels, 1, 1), 0u);
    EXPECT_TRUE(near(word(*pixels, 5, 1), 0xFFFF0000));
    EXPECT_TRUE(near(word(*pixels, 9, 9), 0xFF00FF00));
    EXPECT_TRUE(near(word(*pixels, 13, 1), 0xFF0000FF));  // kept from before
}

// The error has to reach the caller, but the render target must be reset on the way out. If it
// were not, the next frame would go into the texture.
TEST(TexturePixels, AThrowingDrawingBlockLeavesTheScreenAsTheRenderTarget) {
    HeadlessEngine gl(16, 16);
    auto texture = std::make_shared<RenderTexture>(16, 16);
    auto red = quad(0, 0, 8, 8, 0xFF0000);
    EXPECT_THROW(texture->drawBundled([&] {
        texture->draw(red.get());
        throw std::runtime_error("drawing failed");
    }),
                 std::runtime_error);
    // The stage is drawn to the screen again, and the texture kept what was drawn before the error.
    auto pixels = gl.show(texture);
    EXPECT_TRUE(near(word(*pixels, 1, 1), 0xFFFF0000));
    // Draws a new frame to prove that the stage reaches the screen: blue at the far corner, which
    // the red quad never touched.
    gl.root().removeChildren();
    gl.root().addChild(quad(0, 0, 16, 16, 0x0000FF));
    pixels = gl.frame();
    EXPECT_TRUE(near(word(*pixels, 15, 15), 0xFF0000FF));
}

// 100 x 50 points at scale 2 are 200 x 100 pixels, rounded up to 256 x 128 for this profile. The
// width in points is still the 100 asked for.
TEST(TexturePixels, RenderTextureSidesArePowersOfTwoWithoutSupportForOthers) {
    HeadlessEngine gl(16, 16, false, "baselineConstrained");
    RenderTexture texture(100, 50, false, 2);
    EXPECT_EQ(texture.root()->nativeWidth(), 256);
    EXPECT_EQ(texture.root()->nativeHeight(), 128);
    EXPECT_EQ(texture.width(), 100);
}

TEST(TexturePixels, CompressedTextureDataIsShownAndBrokenBodiesAreRefused) {
    HeadlessEngine gl(8, 8);
    // 4 x 4 straight-alpha pixels, blue 0x10, green 0x20, red 0xF0, alpha 0xFF.
    std::vector<std::vector<std::uint8_t>> levels;
    // Builds a full chain of sides 4, 2 and 1 with four bytes a pixel: 64, 16 and 4 bytes.
    for (int k = 0, side = 4; k < 3; ++k, side /= 2) {
        std::vector<std::uint8_t> level;
        for (int i = 0; i < side * side; ++i) level.insert(level.end(), {0x10, 0x20, 0xF0, 0xFF});
        levels.push_back(level);
    }
    auto texture = Texture::fromCtfData(zavtest::bytes(zavtest::ctfFile(0, 2, 2, levels)));
    // The bytes are stored blue first, so 10 20 F0 FF reads back as the word FFF02010.
    EXPECT_TRUE(near(word(*gl.show(texture), 2, 2), 0xFFF02010));

    struct Broken {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    // One byte short of a full 4 x 4 level: 63 in place of 64.
    const std::vector<std::uint8_t> short4x4(4 * 4 * 4 - 1, 0);
    for (const Broken& b : {Broken{"no levels", zavtest::ctfFile(0, 2, 2, {}, 0)},
                            Broken{"short body", zavtest::ctfFile(0, 2, 2, {std::vector<std::uint8_t>(64)}, 3)},
                            Broken{"wrong level length", zavtest::ctfFile(0, 2, 2, {short4x4})}}) {
        try {
            Texture::fromCtfData(zavtest::bytes(b.data));
            // Adds a failure without leaving the loop, so the other broken files are still tried.
            ADD_FAILURE() << b.name << ": no error";
        } catch (const platform::gpu::GpuError& e) {
            // Just the start of the message is compared, as the rest differs with the kind of
            // damage.
            EXPECT_TRUE(e.message().starts_with("Invalid CTF data: ")) << b.name << ": " << e.message();
        }
    }
}

// Reads real pixels after the loss. Textures with a known source or colour look as before; a
// render texture comes back empty, since nothing remembers what was drawn into it.
TEST(TexturePixels, TexturesComeBackAfterALostContext) {
    HeadlessEngine gl(16, 16, true);
    auto fromBitmap = Texture::fromBitmapData(filled(16, 16, 0xFF3366CC));
    auto fromColor = Texture::fromColor(16, 16, 0xFF00FF00);
    auto rectangle = Texture::fromBitmapData(filled(10, 6, 0xFFFF0000), false);
    ASSERT_TRUE(dynamic_cast<platform::gpu::RectangleTexture*>(rectangle->base()));
    auto rendered = std::make_shared<RenderTexture>(16, 16);
    auto red = quad(0, 0, 16, 16, 0xFF0000);
    rendered->draw(red.get());
    auto reloading = Texture::fromColor(16, 16, 0xFFFFFFFF);
    // Replaces the callback that fromColor had set, so white is not painted again. The new one
    // uploads nothing, and the texture must then be transparent, not undefined.
    reloading->root()->setOnRestore([] {});  // a reload that has only started
    // Confirms that the drawing was there before the loss, so the 0 read afterwards is due to the
    // restore.
    ASSERT_TRUE(near(word(*gl.show(rendered), 3, 3), 0xFFFF0000));

    gl.loseContext();

    EXPECT_TRUE(near(word(*gl.show(fromBitmap), 3, 3), 0xFF3366CC));
    EXPECT_TRUE(near(word(*gl.show(fromColor), 3, 3), 0xFF00FF00));
    EXPECT_TRUE(dynamic_cast<platform::gpu::RectangleTexture*>(rectangle->base()));
    EXPECT_TRUE(near(word(*gl.show(rectangle), 3, 3), 0xFFFF0000));
    EXPECT_EQ(word(*gl.show(rendered), 3, 3), 0u);   // cleared
    EXPECT_EQ(word(*gl.show(reloading), 3, 3), 0u);  // transparent black until the reload is done
}

TEST(TexturePixels, MipLevelsHoldTheScaledPicture) {
    HeadlessEngine gl(16, 16);
    // Left half red, right half blue: every level keeps the split.
    auto picture = filled(64, 64, 0xFF0000FF);
    picture->fillRect({0, 0, 32, 64}, 0xFFFF0000);
    auto texture = Texture::fromBitmapData(picture);
    ASSERT_TRUE(texture->mipMapping());
    gl.root().removeChildren();
    auto image = std::make_shared<engine::display::Image>(texture);
    // 64 x 0.125 = 8 pixels, and 64 halved three times is 8, so level 3 matches the drawn size.
    image->setScaleX(0.125);  // 8 x 8 pixels: read from level 3
    image->setScaleY(0.125);
    image->setSmoothing("trilinear");
    gl.root().addChild(image);
    auto pixels = gl.frame();
    // x = 1 and x = 6 lie well inside the halves 0 to 3 and 4 to 7, away from the middle, where
    // scaling may mix red and blue. The wider margin of 8 allows for rounding over several levels.
    EXPECT_TRUE(near(word(*pixels, 1, 4), 0xFFFF0000, 8)) << std::hex << word(*pixels, 1, 4);
    EXPECT_TRUE(near(word(*pixels, 6, 4), 0xFF0000FF, 8)) << std::hex << word(*pixels, 6, 4);
}

// Drawing must use the 10 x 6 size of the texture and not the 32 x 32 screen, or the quad would
// land in the wrong place or size.
TEST(TexturePixels, ARenderTextureSmallerThanTheScreenDrawsInItsOwnPoints) {
    HeadlessEngine gl(32, 32);
    auto texture = std::make_shared<RenderTexture>(10, 6, false);
    auto red = quad(2, 2, 4, 2, 0xFF0000);
    texture->draw(red.get());
    auto pixels = gl.show(texture, 8, 8);
    // The texture is shown at (8, 8), so the quad at (2, 2) covers x 10 to 13 and y 10 to 11. The
    // next two points lie inside the texture but outside the quad.
    EXPECT_TRUE(near(word(*pixels, 11, 11), 0xFFFF0000)) << std::hex << word(*pixels, 11, 11);
    EXPECT_EQ(word(*pixels, 9, 9), 0u);
    EXPECT_EQ(word(*pixels, 15, 13), 0u);
}
