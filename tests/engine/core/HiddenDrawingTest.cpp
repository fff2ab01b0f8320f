// What the stage's drawing would put where nobody sees it is left out of it: wholly outside the back
// buffer or the clip in force, or wholly under an opaque rectangle drawn later. Each case draws its
// scene once with everything drawn and once leaving out what is hidden; the pixels are the same,
// and the object in question is left out or drawn as the case says. The same walk finds the images
// whose texels fall on pixels one for one, which take their nearest texels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HiddenDrawing.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/text/TextField.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/RenderTexture.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

using namespace engine::display;
using engine::core::HiddenDrawing;
using engine::core::RenderSupport;
using engine::textures::Texture;
using platform::display::BitmapData;
using zavtest::HeadlessEngine;

namespace {

// A quad that says nothing of where it draws.
class UnknownQuad : public Quad {
public:
    UnknownQuad(double width, double height, std::uint32_t color) : Quad(width, height, color) {}
    DrawnExtent drawnExtent() const override { return DrawnExtent::Unknown; }
};

// A 20 x 20 texture: opaque, or with one pixel of alpha 254, with or without mip maps.
std::shared_ptr<Texture> picture(bool opaque, bool mipMaps = false) {
    auto bitmap = std::make_shared<BitmapData>(20, 20, true, 0xFF208040u);
    for (int y = 0; y < 20; ++y) bitmap->setPixel32(y, y, 0xFF000000u | std::uint32_t(y * 12) << 16);
    if (!opaque) bitmap->setPixel32(7, 3, 0xFEFFFFFFu);
    return Texture::fromBitmapData(bitmap, mipMaps);
}

std::shared_ptr<Quad> quadAt(double x, double y, double width, double height, std::uint32_t color) {
    auto quad = std::make_shared<Quad>(width, height, color);
    quad->setX(x);
    quad->setY(y);
    return quad;
}

// An image of the texture stretched over (x, y, width, height).
std::shared_ptr<Image> imageOver(const std::shared_ptr<Texture>& texture, double x, double y, double width,
                                 double height) {
    auto image = std::make_shared<Image>(texture);
    image->setX(x);
    image->setY(y);
    image->setWidth(width);
    image->setHeight(height);
    return image;
}

// How many pixels of the width x height frames a and b differ in.
template <class Frame>
int pixelsApart(const Frame& a, const Frame& b, int width = 100, int height = 80) {
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (zavtest::word(*a, x, y) != zavtest::word(*b, x, y)) ++differing;
    return differing;
}

// Draws the image over a red quad (22, 22, 8, 8) on the stage of its own, with the walk off and then
// on: the quad is left out by the walk as `leftOut` says, and the pixels are the same.
void expectRedQuadUnder(HeadlessEngine& headless, const std::shared_ptr<Image>& image, bool leftOut,
                        const char* name) {
    Sprite& root = headless.root();
    root.removeChildren(0, -1, true);
    auto under = root.addChild(quadAt(22, 22, 8, 8, 0xFF0000));
    root.addChild(image);
    HiddenDrawing::setEnabled(false);
    const auto whole = headless.frame();
    HiddenDrawing::setEnabled(true);
    const std::uint64_t pass = HiddenDrawing::nextPass() + 1;
    const auto shown = headless.frame();
    EXPECT_EQ(under->leftOutInPass() == pass, leftOut) << name;
    EXPECT_EQ(pixelsApart(whole, shown), 0) << name;
}

// How a walk treats an object: drawn whole, left out, or drawn within rectangles of its own.
enum class Drawn { Whole, LeftOut, Within };

// The rectangles a fresh walk of the root has objects drawn within, on a width x height stage.
std::vector<platform::geom::Rectangle> areasOfAWalk(Sprite& root, int width, int height) {
    HiddenDrawing walk;
    RenderSupport support;
    support.setOrthographicProjection(0, 0, width, height);
    walk.mark(root, support.projectionMatrix(), width, height, HiddenDrawing::nextPass());
    return walk.areas();
}

}  // namespace

TEST(HiddenDrawing, LeavesOutOnlyWhatNobodySees) {
    HeadlessEngine headless(100, 80);
    struct Case {
        const char* name;
        // Fills the root and returns the object in question.
        std::function<std::shared_ptr<DisplayObject>(Sprite& root)> scene;
        bool leftOut;
    };
    // The object in question is a red 30 x 20 quad at (20, 20) unless said otherwise.
    auto red = [] { return quadAt(20, 20, 30, 20, 0xFF0000); };
    const Case cases[] = {
        {"under an opaque image over the whole stage",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             return under;
         },
         true},
        {"under an opaque plain quad",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             root.addChild(quadAt(10, 10, 50, 40, 0x3040A0));
             return under;
         },
         true},
        {"under an image of a not quite opaque texture drawn in the mode that replaces the pixels",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto cover = root.addChild(imageOver(picture(false), 10, 10, 60, 50));
             cover->setBlendMode("none");
             cover->setAlpha(0.5);
             return under;
         },
         true},
        {"drawn after the cover",
         [&](Sprite& root) {
             root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             return root.addChild(red());
         },
         false},
        {"one pixel beyond the cover's edge",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             root.addChild(quadAt(20, 20, 29, 20, 0x3040A0));
             return under;
         },
         false},
        {"under a cover at a fractional place that covers its pixels whole",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             root.addChild(quadAt(19.5, 19.5, 31, 21, 0x3040A0));
             return under;
         },
         true},
        {"reaching into a pixel the fractional cover covers only in part",
         [&](Sprite& root) {
             auto under = root.addChild(quadAt(19.6, 20, 30.4, 20, 0xFF0000));
             root.addChild(quadAt(19.9, 19, 31, 22, 0x3040A0));
             return under;
         },
         false},
        {"under a cover of alpha 0.99",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto cover = root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             cover->setAlpha(0.99);
             return under;
         },
         false},
        {"under a cover inside a half-transparent sprite",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto layer = std::make_shared<Sprite>();
             layer->setAlpha(0.5);
             layer->addChild(imageOver(picture(true), 0, 0, 100, 80));
             root.addChild(layer);
             return under;
         },
         false},
        {"under a cover with a vertex of alpha 0.5",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto cover = quadAt(0, 0, 100, 80, 0x3040A0);
             cover->setVertexAlpha(2, 0.5);
             root.addChild(cover);
             return under;
         },
         false},
        {"under a cover drawn in the add mode",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto cover = root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             cover->setBlendMode("add");
             return under;
         },
         false},
        {"under a cover whose sprite draws in the multiply mode",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto layer = std::make_shared<Sprite>();
             layer->setBlendMode("multiply");
             layer->addChild(imageOver(picture(true), 0, 0, 100, 80));
             root.addChild(layer);
             return under;
         },
         false},
        {"under a turned cover",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto cover = root.addChild(imageOver(picture(true), -40, -40, 200, 200));
             cover->setRotation(0.1);
             return under;
         },
         false},
        {"under a cover of a texture with one pixel not quite opaque",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             root.addChild(imageOver(picture(false), 0, 0, 100, 80));
             return under;
         },
         false},
        {"under a cover of a texture with mip maps",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             root.addChild(imageOver(picture(true, true), 0, 0, 100, 80));
             return under;
         },
         false},
        {"under a cover with a filter",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto cover = root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             cover->setFilter(engine::filters::ColorMatrixFilter::create());
             return under;
         },
         false},
        {"a sprite of quads under the cover, left out whole",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             for (int i = 0; i < 5; ++i) layer->addChild(quadAt(10 + 10 * i, 10, 8, 50, 0xFF0000));
             root.addChild(layer);
             root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             return layer;
         },
         true},
        {"a sprite of more children than the walk looks into, under the cover",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             for (int i = 0; i < 513; ++i) layer->addChild(quadAt(10 + i % 50, 10 + i / 50, 4, 4, 0xFF0000));
             root.addChild(layer);
             root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             return layer;
         },
         false},
        {"a sprite holding an object that says nothing of its extent, under the cover",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             layer->addChild(red());
             layer->addChild(std::make_shared<UnknownQuad>(10, 10, 0x00FF00));
             root.addChild(layer);
             root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             return layer;
         },
         false},
        {"a cover's own sprite, whose earlier children it covers",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             auto under = layer->addChild(red());
             layer->addChild(imageOver(picture(true), 0, 0, 100, 80));
             root.addChild(layer);
             return under;
         },
         true},
        {"wholly outside the stage",
         [&](Sprite& root) { return root.addChild(quadAt(100, 10, 30, 20, 0xFF0000)); },
         true},
        {"one pixel inside the stage",
         [&](Sprite& root) { return root.addChild(quadAt(-29, 10, 30, 20, 0xFF0000)); },
         false},
        {"outside its sprite's clip",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             const platform::geom::Rectangle clip(0, 0, 40, 40);
             layer->setClipRect(&clip);
             auto outside = layer->addChild(quadAt(50, 50, 20, 20, 0xFF0000));
             layer->addChild(quadAt(5, 5, 20, 20, 0x00FF00));
             root.addChild(layer);
             return outside;
         },
         true},
        {"under a cover cut by a clip, where the clip ends",
         [&](Sprite& root) {
             auto under = root.addChild(red());
             auto layer = std::make_shared<Sprite>();
             const platform::geom::Rectangle clip(0, 0, 40, 80);
             layer->setClipRect(&clip);
             layer->addChild(imageOver(picture(true), 0, 0, 100, 80));
             root.addChild(layer);
             return under;
         },
         false},
    };
    RenderSupport::setCountingFill(true);
    for (const Case& c : cases) {
        Sprite& root = headless.root();
        root.removeChildren(0, -1, true);
        auto object = c.scene(root);

        HiddenDrawing::setEnabled(false);
        RenderSupport::takeFill();
        const auto whole = headless.frame();
        const double wholeFill = RenderSupport::takeFill();
        ASSERT_EQ(object->leftOutInPass(), 0u) << c.name;

        HiddenDrawing::setEnabled(true);
        const std::uint64_t pass = HiddenDrawing::nextPass() + 1;  // the frame's own
        const auto shown = headless.frame();
        const double shownFill = RenderSupport::takeFill();
        // Left out itself or with a container holding it.
        bool leftOut = false;
        for (DisplayObject* o = object.get(); o; o = o->parent()) leftOut = leftOut || o->leftOutInPass() == pass;
        EXPECT_EQ(leftOut, c.leftOut) << c.name;
        EXPECT_LE(shownFill, wholeFill) << c.name;

        EXPECT_EQ(pixelsApart(whole, shown), 0) << c.name;
    }
    RenderSupport::setCountingFill(false);
    HiddenDrawing::setEnabled(true);
}

// Drawn into a texture, nothing is left out: the stage's pass is put aside while the render target is
// a texture, and comes back with the back buffer. A texture drawn into is no longer taken as opaque.
TEST(HiddenDrawing, DrawingIntoATextureLeavesNothingOut) {
    HeadlessEngine headless(100, 80);
    auto bitmap = std::make_shared<BitmapData>(128, 128, false, 0xFF204060u);
    auto target = Texture::fromBitmapData(bitmap, false, true);
    ASSERT_TRUE(target->root()->opaque());

    RenderSupport support;
    support.setOrthographicProjection(0, 0, 100, 80);
    const std::uint64_t pass = HiddenDrawing::nextPass();
    support.setStagePass(pass);
    EXPECT_EQ(DisplayObjectContainer::passLeavingOut(), pass);
    support.setRenderTarget(target);
    EXPECT_EQ(DisplayObjectContainer::passLeavingOut(), DisplayObjectContainer::kNoPass);
    EXPECT_FALSE(target->root()->opaque());
    support.setRenderTarget(nullptr);
    EXPECT_EQ(DisplayObjectContainer::passLeavingOut(), pass);
    support.setStagePass(DisplayObjectContainer::kNoPass);
    EXPECT_EQ(DisplayObjectContainer::passLeavingOut(), DisplayObjectContainer::kNoPass);
}

namespace {

// Draws into a render texture while it is drawn itself, and nothing into the back buffer.
class TextureDrawer : public DisplayObject {
public:
    explicit TextureDrawer(std::function<void()> drawing) : mDrawing(std::move(drawing)) {}
    void render(RenderSupport&, double) override { mDrawing(); }
    Rectangle getBounds(DisplayObject*, Rectangle* resultRect = nullptr) override {
        static Rectangle none;
        Rectangle& r = resultRect ? *resultRect : none;
        r.setTo(0, 0, 0, 0);
        return r;
    }

private:
    std::function<void()> mDrawing;
};

}  // namespace

// A render texture drawn into while the stage is drawn (by an object's render) has a render state of
// its own; once it is drawn, the rest of the stage's pass still leaves out what nobody sees: the quad
// under the opaque picture drawn after it costs no fill.
TEST(HiddenDrawing, ARenderTextureDrawnDuringTheStagesPassLeavesTheRestOfThePassLeavingOut) {
    HeadlessEngine headless(100, 80);
    engine::textures::RenderTexture texture(16, 16, false, 1);
    struct Case {
        const char* name;
        std::function<void()> drawing;
    };
    const Case cases[] = {
        {"nothing drawn into it", [] {}},
        {"an object drawn into it",
         [&] {
             Quad quad(8, 8, 0x0000FF);
             texture.draw(&quad);
         }},
        {"a bundle drawn into it",
         [&] {
             Quad quad(8, 8, 0x0000FF);
             texture.drawBundled([&] {
                 texture.draw(&quad);
                 texture.draw(&quad);
             });
         }},
        {"cleared", [&] { texture.clear(0x00FF00, 1.0); }},
    };
    RenderSupport::setCountingFill(true);
    for (const Case& c : cases) {
        Sprite& root = headless.root();
        root.removeChildren(0, -1, true);
        root.addChild(std::make_shared<TextureDrawer>(c.drawing));
        root.addChild(quadAt(10, 10, 50, 40, 0xFF0000));
        root.addChild(imageOver(picture(true), 0, 0, 100, 80));
        HiddenDrawing::setEnabled(false);
        const auto whole = headless.frame();
        HiddenDrawing::setEnabled(true);
        RenderSupport::takeFill();
        const auto shown = headless.frame();
        // The picture alone, the stage once.
        EXPECT_NEAR(RenderSupport::takeFill(), 1.0, 1e-9) << c.name;
        EXPECT_EQ(DisplayObjectContainer::passLeavingOut(), DisplayObjectContainer::kNoPass) << c.name;
        EXPECT_EQ(pixelsApart(whole, shown), 0) << c.name;
    }
    RenderSupport::setCountingFill(false);
}

// A filtered object drawn into a texture while the stage is drawn, by a support of the filter's own
// (a sprite flattened as it is drawn compiles its filtered children so) or by the stage's (a filter
// caching its output): once it is drawn, the rest of the stage's pass still leaves out what nobody
// sees. The quad under the opaque picture drawn after it costs no fill: the frame's fill is that of
// the same frame without the quad.
TEST(HiddenDrawing, AFilterDrawnIntoATextureDuringTheStagesPassLeavesTheRestOfThePassLeavingOut) {
    HeadlessEngine headless(100, 80);
    struct Case {
        const char* name;
        bool flattened;   // the filtered quad inside a sprite flattened as it draws, else cached
    };
    const Case cases[] = {{"a sprite flattened as it draws, holding a filtered quad", true},
                          {"a filtered quad caching its output", false}};
    RenderSupport::setCountingFill(true);
    for (const Case& c : cases) {
        Sprite& root = headless.root();
        root.removeChildren(0, -1, true);
        auto holder = std::make_shared<Sprite>();
        auto filtered = quadAt(0, 0, 10, 8, 0x00FF00);
        auto filter = engine::filters::ColorMatrixFilter::create();
        filtered->setFilter(filter);
        holder->addChild(filtered);
        root.addChild(holder);
        auto under = root.addChild(quadAt(10, 10, 50, 40, 0xFF0000));
        root.addChild(imageOver(picture(true), 0, 0, 100, 80));
        // Each frame flattens (or caches) anew, as the first frame of a new screen does.
        const auto anew = [&] {
            if (c.flattened) holder->flatten();
            else filter->cache();
        };
        anew();
        HiddenDrawing::setEnabled(false);
        const auto whole = headless.frame();
        HiddenDrawing::setEnabled(true);
        anew();
        RenderSupport::takeFill();
        const auto shown = headless.frame();
        const double shownFill = RenderSupport::takeFill();
        EXPECT_EQ(DisplayObjectContainer::passLeavingOut(), DisplayObjectContainer::kNoPass) << c.name;
        EXPECT_EQ(pixelsApart(whole, shown), 0) << c.name;

        under->removeFromParent();
        anew();
        headless.frame();
        EXPECT_NEAR(shownFill, RenderSupport::takeFill(), 1e-9) << c.name;
    }
    RenderSupport::setCountingFill(false);
}

// A text field whose contents are to be redrawn is redrawn by the walk, in the same frame, before the
// stage is drawn: under an opaque picture it is then left out (its own render, which would redraw it,
// never comes), and the frame's fill is the picture's alone; beside the picture it is drawn as before.
// The pixels are those of the whole drawing either way.
TEST(HiddenDrawing, ATextFieldToBeRedrawnIsRedrawnByTheWalkAndLeftOutUnderACover) {
    HeadlessEngine headless(100, 80);
    struct Case {
        const char* name;
        double pictureWidth;   // the picture from the left, over the field (at 10, 10) or beside it
        bool leftOut;
        double fill;           // the frame's, in stage areas
    };
    const Case cases[] = {{"under the picture", 100, true, 1.0},
                          {"beside the picture", 8, false, 8.0 / 100 + 40.0 * 20 / 8000}};
    RenderSupport::setCountingFill(true);
    for (const Case& c : cases) {
        Sprite& root = headless.root();
        root.removeChildren(0, -1, true);
        auto field = std::make_shared<engine::text::TextField>(40, 20, "Hi", "Verdana", 12, 0xFFFFFF);
        field->setX(10);
        field->setY(10);
        root.addChild(field);
        root.addChild(imageOver(picture(true), 0, 0, c.pictureWidth, 80));
        HiddenDrawing::setEnabled(false);
        const auto whole = headless.frame();
        HiddenDrawing::setEnabled(true);
        field->setText("Ho");
        ASSERT_TRUE(field->requiresRedraw()) << c.name;
        const std::uint64_t pass = HiddenDrawing::nextPass() + 1;
        RenderSupport::takeFill();
        field->setText("Hi");
        const auto shown = headless.frame();
        EXPECT_FALSE(field->requiresRedraw()) << c.name;
        EXPECT_EQ(field->leftOutInPass() == pass, c.leftOut) << c.name;
        EXPECT_NEAR(RenderSupport::takeFill(), c.fill, 1e-9) << c.name;
        EXPECT_EQ(pixelsApart(whole, shown), 0) << c.name;
    }
    RenderSupport::setCountingFill(false);
}

// A texture larger than its picture (a power-of-two texture without rectangle textures) is opaque only
// over the picture: an image hides what is under it while every sample it takes, bilinear, stays on
// the picture's texels, and not once a sample reaches into the transparent rest.
TEST(HiddenDrawing, APaddedTextureHidesOnlyWhereItsSamplesStayOnThePicture) {
    HeadlessEngine headless(100, 80, false, "baselineConstrained");
    auto texture = picture(true);
    ASSERT_EQ(texture->root()->nativeWidth(), 32);
    ASSERT_EQ(texture->root()->opaqueWidth(), 20);
    struct Case {
        const char* name;
        double x, y, width, height;  // the picture's image over a red quad (22, 22, 8, 8)
        bool leftOut;
    };
    const Case cases[] = {
        {"shrunk: its samples stay on the picture", 20, 20, 15, 15, true},
        {"shrunk a little less", 20, 20, 19, 19, true},
        {"pixel for texel: its last samples fall on the centres of the picture's edge texels, each reading that "
         "texel alone",
         20, 20, 20, 20, true},
        {"stretched: its last pixels' samples reach past the picture", 0, 0, 100, 80, false},
    };
    for (const Case& c : cases)
        expectRedQuadUnder(headless, imageOver(texture, c.x, c.y, c.width, c.height), c.leftOut, c.name);
}

// A page of several pictures (an atlas page) with clear texels between them: each picture found
// opaque in the page's pixels hides what is under it wherever its samples stay on its own texels; a
// picture with one clear texel hides nothing, and neither does any once the page is uploaded again.
TEST(HiddenDrawing, APictureOfAPageWithClearTexelsHidesWhatIsUnderItWhenItsOwnTexelsAreOpaque) {
    HeadlessEngine headless(100, 80, false, "baselineConstrained");
    using engine::textures::ConcreteTexture;
    using platform::geom::Rectangle;
    // 40 x 24 texels (padded to 64 x 32), clear but for two 16 x 16 pictures: "whole" at (2, 2), each
    // texel of its own colour, and "holed" at (22, 2), the same but for one clear texel.
    auto page = [](bool findPictures) {
        auto pixels = std::make_shared<BitmapData>(40, 24, true, 0u);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t colour = 0xFF000000u | std::uint32_t(x * 15) << 16 | std::uint32_t(y * 15) << 8 | 0x40;
                pixels->setPixel32(2 + x, 2 + y, colour);
                pixels->setPixel32(22 + x, 2 + y, colour);
            }
        pixels->setPixel32(22 + 9, 2 + 7, 0u);
        auto texture = Texture::fromBitmapData(pixels, false);
        if (findPictures) texture->root()->findOpaquePictures(*pixels, {{2, 2, 18, 18}, {22, 2, 38, 18}});
        return std::make_pair(texture, pixels);
    };
    {
        auto [texture, pixels] = page(true);
        ASSERT_EQ(texture->root()->nativeWidth(), 64);
        ASSERT_EQ(texture->root()->opaqueWidth(), 0);
        // The whole picture, and the opaque middle of the holed one (beside its clear texel).
        ASSERT_EQ(texture->root()->opaqueAreas().size(), 2u);
        const auto& whole = texture->root()->opaqueAreas()[0];
        ASSERT_EQ(std::vector<int>({whole.x0, whole.y0, whole.x1, whole.y1}), std::vector<int>({2, 2, 18, 18}));
    }
    enum class Page { Found, UploadedAgain, NotLookedAt };
    struct Case {
        const char* name;
        bool holed;  // the picture with a clear texel
        Page state;
        double x, y, width, height;  // its image over a red quad (22, 22, 8, 8)
        bool leftOut;
    };
    const Case cases[] = {
        {"pixel for texel at a whole pixel: its edge pixels sample its edge texels' centres", false, Page::Found, 20,
         20, 16, 16, true},
        {"shrunk", false, Page::Found, 20, 20, 12, 12, true},
        {"at half a pixel: its whole pixels' samples stay on its texels", false, Page::Found, 19.5, 19.5, 16, 16, true},
        {"pixel for texel across at a whole pixel, at half a pixel down: its edge column's samples fall on its edge "
         "texels' centres, those of the columns within it inside them",
         false, Page::Found, 20, 19.5, 16, 16, true},
        {"stretched over the stage: its edge pixels' samples reach the clear texels around it", false, Page::Found,
         0, 0, 100, 80, false},
        {"pixel for texel, with a clear texel", true, Page::Found, 20, 20, 16, 16, false},
        {"shrunk, with a clear texel", true, Page::Found, 20, 20, 12, 12, false},
        {"the page uploaded again since", false, Page::UploadedAgain, 20, 20, 16, 16, false},
        {"the page's pictures never looked at", false, Page::NotLookedAt, 20, 20, 16, 16, false},
    };
    for (const Case& c : cases) {
        auto [texture, pixels] = page(c.state != Page::NotLookedAt);
        if (c.state == Page::UploadedAgain) texture->root()->uploadBitmapData(*pixels);
        const Rectangle region(c.holed ? 22 : 2, 2, 16, 16);
        expectRedQuadUnder(headless, imageOver(Texture::fromTexture(texture, &region), c.x, c.y, c.width, c.height),
                           c.leftOut, c.name);
    }
}

// A picture that is not opaque whole (a panel's soft edge two texels wide around an opaque middle)
// hides what is under it where an image draws only from its opaque middle (as a nine-slice's middle
// piece does), and nowhere its samples reach the soft edge.
TEST(HiddenDrawing, AnImageFromTheOpaqueMiddleOfAPictureWithASoftEdgeHidesWhatIsUnderIt) {
    HeadlessEngine headless(100, 80, false, "baselineConstrained");
    using platform::geom::Rectangle;
    // 40 x 24 texels (padded to 64 x 32), clear but for a 20 x 20 picture at (2, 2) whose outer two
    // texels on every side have alpha 0x80, each texel of its own colour.
    auto page = [] {
        auto pixels = std::make_shared<BitmapData>(40, 24, true, 0u);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool edge = x < 2 || y < 2 || x >= 18 || y >= 18;
                const std::uint32_t alpha = edge ? 0x80u : 0xFFu;
                pixels->setPixel32(2 + x, 2 + y, alpha << 24 | std::uint32_t(x * 6 * alpha / 255) << 16 |
                                                     std::uint32_t(y * 6 * alpha / 255) << 8 | (0x40 * alpha / 255));
            }
        auto texture = Texture::fromBitmapData(pixels, false);
        texture->root()->findOpaquePictures(*pixels, {{2, 2, 22, 22}});
        return texture;
    };
    {
        auto texture = page();
        ASSERT_EQ(texture->root()->opaqueAreas().size(), 1u);
        const auto& middle = texture->root()->opaqueAreas()[0];
        EXPECT_EQ(std::vector<int>({middle.x0, middle.y0, middle.x1, middle.y1}), std::vector<int>({4, 4, 20, 20}));
    }
    struct Case {
        const char* name;
        Rectangle region;            // of the page
        double x, y, width, height;  // its image over a red quad (22, 22, 8, 8)
        bool leftOut;
    };
    const Case cases[] = {
        {"the middle, pixel for texel", Rectangle(6, 6, 12, 12), 20, 20, 12, 12, true},
        {"the middle stretched, its samples within it", Rectangle(6, 6, 12, 12), 20, 20, 14, 14, true},
        {"a corner with the soft edge, pixel for texel", Rectangle(2, 2, 12, 12), 20, 20, 12, 12, false},
        {"the whole picture stretched over the stage", Rectangle(2, 2, 20, 20), 0, 0, 100, 80, false},
    };
    for (const Case& c : cases)
        expectRedQuadUnder(headless, imageOver(Texture::fromTexture(page(), &c.region), c.x, c.y, c.width, c.height),
                           c.leftOut, c.name);
}

namespace {

// A texture of side x side texels, each differing from its neighbours (so that any sample that
// mixes two texels shows), its sides powers of two unless said otherwise.
std::shared_ptr<Texture> checkered(int side, bool mipMaps = false, bool repeat = false) {
    auto bitmap = std::make_shared<BitmapData>(side, side, true, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            bitmap->setPixel32(x, y, (x + y) % 2 ? 0xFF000000u | std::uint32_t(x * 7) << 16 | std::uint32_t(y * 5)
                                                 : 0xC0FFFFFFu);
    return Texture::fromBitmapData(bitmap, mipMaps, false, 1, "bgra", repeat);
}

}  // namespace

// An image whose texels fall on the back buffer's pixels one for one, each pixel's centre on a
// texel's centre, in a texture whose sides are powers of two, is drawn with the nearest texels (its
// bilinear samples read one texel each); any other as its smoothing says. Each case draws its scene
// once sampling as the smoothing says and once as the walk allows: the pixels are the same.
TEST(HiddenDrawing, ImagesWhoseTexelsFallOnPixelsTakeTheNearestTexel) {
    HeadlessEngine headless(100, 80);
    RenderSupport::setNearestPaybackPixels(0);  // the nearest program at once (the next test: when it pays)
    QuadBatch::setOwnProgramPaybackPixels(0);   // each batch its own program at once
    struct Case {
        const char* name;
        // Fills the root with the scene.
        std::function<void(Sprite& root)> scene;
        bool nearest;
    };
    auto at = [](std::shared_ptr<Texture> texture, double x, double y) {
        auto image = std::make_shared<Image>(std::move(texture));
        image->setX(x);
        image->setY(y);
        return image;
    };
    const Case cases[] = {
        {"pixel for texel at a whole pixel", [&](Sprite& root) { root.addChild(at(checkered(32), 10, 12)); }, true},
        {"at half a pixel", [&](Sprite& root) { root.addChild(at(checkered(32), 10.5, 12)); }, false},
        {"stretched", [&](Sprite& root) { root.addChild(imageOver(checkered(32), 10, 12, 64, 32)); }, false},
        {"mirrored at a whole pixel",
         [&](Sprite& root) {
             auto image = root.addChild(at(checkered(32), 60, 12));
             image->setScaleX(-1);
         },
         true},
        {"turned a quarter",
         [&](Sprite& root) {
             auto image = root.addChild(at(checkered(32), 60, 12));
             image->setRotation(1.5707963267948966);
         },
         false},
        {"a texture whose sides are not powers of two", [&](Sprite& root) { root.addChild(at(checkered(20), 10, 12)); },
         false},
        {"a texture with mip maps", [&](Sprite& root) { root.addChild(at(checkered(32, true), 10, 12)); }, false},
        {"a repeating texture", [&](Sprite& root) { root.addChild(at(checkered(32, false, true), 10, 12)); }, false},
        {"a region of a texture at a whole pixel",
         [&](Sprite& root) {
             const platform::geom::Rectangle region(3, 5, 20, 16);
             root.addChild(at(Texture::fromTexture(checkered(32), &region), 10, 12));
         },
         true},
        {"in a sprite at a whole pixel, shrunk and grown back",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             layer->setX(7);
             layer->setScaleX(0.5);
             auto image = layer->addChild(at(checkered(32), 6, 12));
             image->setScaleX(2);
             root.addChild(layer);
         },
         true},
        {"in a sprite at a fifth of a pixel",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             layer->setX(0.2);
             layer->addChild(at(checkered(32), 10, 12));
             root.addChild(layer);
         },
         false},
        {"in a flattened sprite, pixel for texel",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             layer->addChild(at(checkered(32), 10, 12));
             layer->addChild(at(checkered(32), 50, 30));
             layer->flatten();
             root.addChild(layer);
         },
         true},
        {"in a flattened sprite, one image of two stretched",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             const auto texture = checkered(32);
             layer->addChild(at(texture, 10, 12));
             layer->addChild(imageOver(texture, 50, 30, 40, 40));
             layer->flatten();
             root.addChild(layer);
         },
         false},
    };
    engine::core::Engine& engine = *headless.engine;
    const std::string nearest =
        engine::display::QuadBatch::getImageProgramName(false, false, false, "bgra", "none");
    for (const Case& c : cases) {
        Sprite& root = headless.root();
        root.removeChildren(0, -1, true);
        c.scene(root);

        HiddenDrawing::setMarkingTexelsOnPixels(false);
        engine.deleteProgram(nearest);
        const auto smoothed = headless.frame();
        ASSERT_FALSE(engine.hasProgram(nearest)) << c.name;

        HiddenDrawing::setMarkingTexelsOnPixels(true);
        const auto shown = headless.frame();
        EXPECT_EQ(engine.hasProgram(nearest), c.nearest) << c.name;

        EXPECT_EQ(pixelsApart(smoothed, shown), 0) << c.name;
    }
    HiddenDrawing::setMarkingTexelsOnPixels(true);
    RenderSupport::setNearestPaybackPixels(RenderSupport::NEAREST_PAYBACK_PIXELS);
    QuadBatch::setOwnProgramPaybackPixels(QuadBatch::OWN_PROGRAM_PAYBACK_PIXELS);
}

// Images whose texels fall on pixels take the bilinear program until, over the frames, they have drawn
// the pixels the nearest program's compile is worth, each kind of program (tinted or not) counting its
// own. Every frame shows the same pixels.
TEST(HiddenDrawing, TheNearestProgramIsTakenOnceTheImagesOnPixelsHavePaidForIt) {
    const std::string nearest = QuadBatch::getImageProgramName(false, false, false, "bgra", "none");
    const std::string tintedNearest = QuadBatch::getImageProgramName(true, false, false, "bgra", "none");
    auto at = [](std::shared_ptr<Texture> texture, double x, double y) {
        auto image = std::make_shared<Image>(std::move(texture));
        image->setX(x);
        image->setY(y);
        return image;
    };
    struct Case {
        const char* name;
        double payback;  // pixels
        std::function<void(Sprite& root)> scene;
        // Which of the two nearest programs are made after each of four frames (1 untinted, 2 tinted).
        int madeAfter[4];
    };
    const Case cases[] = {
        {"the player's payback: a 32 x 32 image draws far fewer pixels in four frames",
         RenderSupport::NEAREST_PAYBACK_PIXELS, [&](Sprite& root) { root.addChild(at(checkered(32), 10, 12)); },
         {0, 0, 0, 0}},
        {"1,024 pixels a frame against 2,500: drawn nearest from the fourth frame", 2500,
         [&](Sprite& root) { root.addChild(at(checkered(32), 10, 12)); }, {0, 0, 0, 1}},
        {"a tinted batch of two images (2,048 pixels a frame) beside an untinted image: each kind counts its own", 2500,
         [&](Sprite& root) {
             root.addChild(at(checkered(32), 10, 12));
             auto layer = std::make_shared<Sprite>();
             layer->setAlpha(0.5);
             const auto texture = checkered(32);
             layer->addChild(at(texture, 50, 30));
             layer->addChild(at(texture, 50, 0));
             root.addChild(layer);
         },
         {0, 0, 2, 3}},
        {"a flattened sprite of two images, 2,048 pixels a frame", 2500,
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             const auto texture = checkered(32);
             layer->addChild(at(texture, 10, 12));
             layer->addChild(at(texture, 50, 30));
             layer->flatten();
             root.addChild(layer);
         },
         {0, 0, 1, 1}},
    };
    QuadBatch::setOwnProgramPaybackPixels(0);   // each batch its own program at once
    for (const Case& c : cases) {
        HeadlessEngine headless(100, 80);
        RenderSupport::setNearestPaybackPixels(c.payback);
        engine::core::Engine& engine = *headless.engine;
        c.scene(headless.root());
        std::shared_ptr<BitmapData> first;
        for (int frame = 0; frame < 4; ++frame) {
            const auto shown = headless.frame();
            if (!first) first = shown;
            const int made = (engine.hasProgram(nearest) ? 1 : 0) | (engine.hasProgram(tintedNearest) ? 2 : 0);
            EXPECT_EQ(made, c.madeAfter[frame]) << c.name << ", frame " << frame + 1;
            EXPECT_EQ(pixelsApart(first, shown), 0) << c.name << ", frame " << frame + 1;
        }
    }
    RenderSupport::setNearestPaybackPixels(RenderSupport::NEAREST_PAYBACK_PIXELS);
    QuadBatch::setOwnProgramPaybackPixels(QuadBatch::OWN_PROGRAM_PAYBACK_PIXELS);
}

// Untinted pictures and solid quads draw through the tinted picture program (the solid ones through
// its white texel) until their own programs have paid for themselves, and then through their own:
// the same pixels either way, for every kind of batch the untinted and untextured programs draw.
TEST(HiddenDrawing, TheTintedPictureProgramDrawsWhatTheUntintedAndUntexturedProgramsDrawToTheBit) {
    auto straightAlpha = [] {
        auto bitmap = std::make_shared<BitmapData>(16, 16, true, 0x80FF4020u);
        for (int y = 0; y < 16; ++y) bitmap->setPixel32(y, 15 - y, 0x10204080u | std::uint32_t(y * 15) << 24);
        return Texture::fromBitmapData(bitmap, false, false, 1, "bgra", false);
    };
    struct Case {
        const char* name;
        std::function<void(Sprite& root)> scene;
        const char* own;   // a program the scene's batches take once theirs have paid
    };
    const Case cases[] = {
        {"pictures on pixels, stretched and turned, with and without mip maps",
         [](Sprite& root) {
             root.addChild(imageOver(picture(true), 3, 4, 20, 20));
             root.addChild(imageOver(picture(false), 30, 10, 37, 23));
             auto turned = imageOver(picture(false, true), 60, 20, 30, 41);
             turned->setRotation(0.4);
             root.addChild(turned);
         },
         "QB_i.0"},
        {"solid quads, opaque and see-through, one of several colours at its corners",
         [](Sprite& root) {
             root.addChild(quadAt(0, 0, 100, 80, 0x203040));
             auto veil = quadAt(10, 5, 63.5, 40.25, 0xC08020);
             veil->setAlpha(0.37);
             root.addChild(veil);
             auto corners = quadAt(40, 30, 50, 45, 0xFFFFFF);
             corners->setVertexColor(1, 0x00FF00);
             corners->setVertexAlpha(2, 0.2);
             corners->setVertexColor(3, 0x0000FF);
             root.addChild(corners);
         },
         "QB_q"},
        {"a picture of straight alpha, and pictures in an added blend",
         [&](Sprite& root) {
             root.addChild(quadAt(0, 0, 100, 80, 0x808080));
             root.addChild(imageOver(straightAlpha(), 5, 5, 40, 40));
             auto added = imageOver(picture(false), 50, 20, 45, 50);
             added->setBlendMode("add");
             root.addChild(added);
         },
         "QB_i.0"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<BitmapData> shown[2];
        std::string programs[2];
        for (int k = 0; k < 2; ++k) {
            // First each batch through the tinted picture program, then each through its own.
            QuadBatch::setOwnProgramPaybackPixels(k == 0 ? 1e12 : 0);
            HeadlessEngine headless(100, 80);
            c.scene(headless.root());
            shown[k] = headless.frame();
            for (const auto& [name, program] : *headless.engine->programs()) programs[k] += name + " ";
        }
        EXPECT_EQ(pixelsApart(shown[0], shown[1]), 0) << c.name;
        EXPECT_EQ(programs[0].find("QB_i.0 "), std::string::npos) << c.name << ": " << programs[0];
        EXPECT_EQ(programs[0].find("QB_q "), std::string::npos) << c.name << ": " << programs[0];
        EXPECT_NE(programs[1].find(std::string(c.own) + " "), std::string::npos) << c.name << ": " << programs[1];
    }
    QuadBatch::setOwnProgramPaybackPixels(QuadBatch::OWN_PROGRAM_PAYBACK_PIXELS);
}

// Covers together: what they hide between them is left out, though no one of them hides it whole,
// and an object they leave partly uncovered is drawn only within the bounding rectangle of what they
// leave of it (a scissor rectangle), when that spares enough pixels. Each case draws its scene once
// with every cover on its own and once with the covers joined: the pixels are the same, and the
// object in question is left out, drawn within the rectangle named, or drawn whole.
TEST(HiddenDrawing, CoversTogetherHideWhatTheyHideAndWhatTheyLeaveIsDrawnWithinIt) {
    constexpr int kWidth = 256, kHeight = 192;
    HeadlessEngine headless(kWidth, kHeight);
    struct Case {
        const char* name;
        // Fills the root and returns the object in question.
        std::function<std::shared_ptr<DisplayObject>(Sprite& root)> scene;
        Drawn drawn;
        platform::geom::Rectangle within;  // in pixels, for Drawn::Within
        // A second rectangle it is drawn within, apart from the first (none: it is drawn within one).
        platform::geom::Rectangle alsoWithin = {};
        // A third, apart from both (none: it is drawn within one or two).
        platform::geom::Rectangle thirdWithin = {};
    };
    // A sprite drawn flattened: a quad of each of the three colours over the rows given.
    auto flattened = [](std::initializer_list<std::pair<double, double>> rows) {
        auto layer = std::make_shared<Sprite>();
        std::uint32_t color = 0xFF0000;
        for (const auto& [top, bottom] : rows) {
            layer->addChild(quadAt(10, top, 200, bottom - top, color));
            color >>= 8;
        }
        layer->flatten();
        return layer;
    };
    // The object in question is a picture over the whole stage unless said otherwise; the covers are
    // opaque quads across it, a band of rows 80 to 100 between them.
    auto under = [] { return imageOver(picture(true), 0, 0, kWidth, kHeight); };
    auto covers = [](Sprite& into, double top = 80, double bottom = 100) {
        into.addChild(quadAt(0, 0, kWidth, top, 0x3040A0));
        into.addChild(quadAt(0, bottom, kWidth, kHeight - bottom, 0x30A040));
    };
    const Case cases[] = {
        {"a band between two covers",
         [&](Sprite& root) {
             auto object = root.addChild(under());
             covers(root);
             return object;
         },
         Drawn::Within, {0, 80, kWidth, 20}},
        {"two covers that meet",
         [&](Sprite& root) {
             auto object = root.addChild(under());
             covers(root, 96, 96);
             return object;
         },
         Drawn::LeftOut, {}},
        {"two covers that meet in a row at half a pixel, which neither covers whole",
         [&](Sprite& root) {
             auto object = root.addChild(under());
             covers(root, 95.5, 95.5);
             return object;
         },
         Drawn::Within, {0, 95, kWidth, 1}},
        {"a half-clear quad over it, in the band too",
         [&](Sprite& root) {
             root.addChild(under());
             auto dim = root.addChild(quadAt(0, 0, kWidth, kHeight, 0x000000));
             dim->setAlpha(0.75);
             covers(root);
             return dim;
         },
         Drawn::Within, {0, 80, kWidth, 20}},
        {"a cover under a clip that lets half of it through",
         [&](Sprite& root) {
             auto object = root.addChild(under());
             auto layer = std::make_shared<Sprite>();
             const platform::geom::Rectangle clip(0, 0, 128, kHeight);
             layer->setClipRect(&clip);
             layer->addChild(quadAt(0, 0, kWidth, 96, 0x3040A0));
             root.addChild(layer);
             root.addChild(quadAt(0, 96, kWidth, 96, 0x30A040));
             return object;
         },
         Drawn::Within, {128, 0, 128, 96}},
        {"under a clip of its own, narrower than the band",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             const platform::geom::Rectangle clip(40.5, 0, 100, kHeight);
             layer->setClipRect(&clip);
             auto object = layer->addChild(under());
             root.addChild(layer);
             covers(root);
             return object;
         },
         Drawn::Within, {40, 80, 101, 20}},
        {"a sprite across the band: its child under one cover left out, the one crossing the band drawn within "
         "the sprite's rectangle",
         [&](Sprite& root) {
             auto layer = std::make_shared<Sprite>();
             layer->addChild(quadAt(0, 0, kWidth, 60, 0xFF0000));
             layer->addChild(quadAt(10, 70, 60, 40, 0x00FF00));
             layer->addChild(quadAt(0, 150, kWidth, 42, 0xFFFF00));
             root.addChild(layer);
             covers(root);
             return std::static_pointer_cast<DisplayObject>(layer);
         },
         Drawn::Within, {0, 80, kWidth, 20}},
        {"a strip of one column beside the upper cover and the band: drawn within each apart, not within the "
         "rectangle around both",
         [&](Sprite& root) {
             auto object = root.addChild(under());
             root.addChild(quadAt(1, 0, kWidth - 1, 80, 0x3040A0));
             root.addChild(quadAt(0, 100, kWidth, kHeight - 100, 0x30A040));
             return object;
         },
         Drawn::Within, {0, 80, kWidth, 20}, {0, 0, 1, 80}},
        {"four strips apart, too many rectangles to pay for their batches: the two columns nearest together "
         "drawn within the rectangle around both, the band and the third column apart",
         [&](Sprite& root) {
             auto object = root.addChild(under());
             // Above the band, covers with a column between each two; below it, two with one column.
             root.addChild(quadAt(0, 0, 60, 80, 0x3040A0));
             root.addChild(quadAt(61, 0, 119, 80, 0x3040A0));
             root.addChild(quadAt(181, 0, kWidth - 181, 80, 0x3040A0));
             root.addChild(quadAt(0, 100, 120, kHeight - 100, 0x30A040));
             root.addChild(quadAt(121, 100, kWidth - 121, kHeight - 100, 0x30A040));
             return object;
         },
         Drawn::Within, {60, 0, 121, 80}, {0, 80, kWidth, 20}, {120, 100, 1, kHeight - 100}},
        {"a flattened sprite under a cover",
         [&](Sprite& root) {
             auto layer = root.addChild(flattened({{10, 30}, {40, 70}}));
             covers(root);
             return layer;
         },
         Drawn::LeftOut, {}},
        {"a flattened sprite across the band: drawn within what the covers leave of its quads",
         [&](Sprite& root) {
             auto layer = root.addChild(flattened({{10, 30}, {70, 120}, {150, 180}}));
             covers(root);
             return layer;
         },
         Drawn::Within, {10, 80, 200, 20}},
        {"covers drawn before it",
         [&](Sprite& root) {
             covers(root);
             return root.addChild(under());
         },
         Drawn::Whole, {}},
        {"too small for the pixels spared to pay for a batch of its own",
         [&](Sprite& root) {
             auto object = root.addChild(imageOver(picture(true), 20, 40, 60, 100));
             covers(root);
             return object;
         },
         Drawn::Whole, {}},
        {"a cover that is not opaque is none: drawn within what the other leaves",
         [&](Sprite& root) {
             auto object = root.addChild(under());
             covers(root);
             root.getChildAt(1)->setAlpha(0.99);
             return object;
         },
         Drawn::Within, {0, 0, kWidth, 100}},
    };
    RenderSupport::setCountingFill(true);
    Sprite& root = headless.root();
    for (const Case& c : cases) {
        root.removeChildren(0, -1, true);
        auto object = c.scene(root);

        HiddenDrawing::setJoiningCovers(false);
        RenderSupport::takeFill();
        const auto apart = headless.frame();
        const double apartFill = RenderSupport::takeFill();

        HiddenDrawing::setJoiningCovers(true);
        const std::uint64_t pass = HiddenDrawing::nextPass() + 1;  // the frame's own
        const auto joined = headless.frame();
        const double joinedFill = RenderSupport::takeFill();
        bool leftOut = false;
        for (DisplayObject* o = object.get(); o; o = o->parent()) leftOut = leftOut || o->leftOutInPass() == pass;
        EXPECT_EQ(leftOut, c.drawn == Drawn::LeftOut) << c.name;
        EXPECT_EQ(object->drawnWithinInPass() == pass, c.drawn == Drawn::Within) << c.name;
        if (c.drawn == Drawn::Whole) {
            EXPECT_DOUBLE_EQ(joinedFill, apartFill) << c.name;
        } else {
            EXPECT_LT(joinedFill, apartFill) << c.name;
        }
        if (c.drawn == Drawn::Within) {
            // The same walk again, for its rectangles.
            const auto areas = areasOfAWalk(root, kWidth, kHeight);
            std::vector<platform::geom::Rectangle> expected = {c.within};
            for (const auto& r : {c.alsoWithin, c.thirdWithin})
                if (!r.isEmpty()) expected.push_back(r);
            ASSERT_EQ(object->passAreaCount(), int(expected.size())) << c.name;
            ASSERT_LE(std::size_t(object->passArea()) + expected.size(), areas.size()) << c.name;
            // The rectangles, in any order.
            for (const auto& r : expected)
                EXPECT_NE(std::find(areas.begin() + object->passArea(),
                                    areas.begin() + object->passArea() + std::ptrdiff_t(expected.size()), r),
                          areas.begin() + object->passArea() + std::ptrdiff_t(expected.size()))
                    << c.name << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }

        EXPECT_EQ(pixelsApart(apart, joined, kWidth, kHeight), 0) << c.name;
    }
    RenderSupport::setCountingFill(false);
    HiddenDrawing::setJoiningCovers(true);
}

// An image whose texture's texels outside its ink area are clear (a label's field around its words)
// is drawn only within the pixels whose samples can meet its ink, over whatever lies under it, and
// left out when it has no ink or that is covered; the pixels stay the same in every case.
TEST(HiddenDrawing, AnImageWithClearMarginsIsDrawnOnlyWhereItsSamplesCanMeetItsInk) {
    constexpr int kWidth = 256, kHeight = 192;
    HeadlessEngine headless(kWidth, kHeight);
    struct Case {
        const char* name;
        double x, y, width, height;   // the image, of a 128 x 64 texture with ink in texels [40, 72) x [20, 36)
        bool inkKnown, inked, coveredAbove;
        const char* blend;
        Drawn drawn;
        platform::geom::Rectangle within;   // in pixels, for Drawn::Within
    };
    const Case cases[] = {
        {"pixel for texel: too few pixels spared for a rectangle of its own", 20, 30, 128, 64, true, true, false,
         "normal", Drawn::Whole, {}},
        {"stretched twice, at a fraction", 0.5, 0.25, 256, 128, true, true, false, "normal", Drawn::Within,
         {77, 37, 71, 39}},
        {"shrunk", 10, 10, 100, 50, true, true, false, "normal", Drawn::Whole, {}},
        {"the ink not known", 0.5, 0.25, 256, 128, false, true, false, "normal", Drawn::Whole, {}},
        {"no ink at all", 0.5, 0.25, 256, 128, true, false, false, "normal", Drawn::LeftOut, {}},
        {"its ink covered", 0.5, 0.25, 256, 128, true, true, true, "normal", Drawn::LeftOut, {}},
        {"added", 0.5, 0.25, 256, 128, true, true, false, "add", Drawn::Whole, {}},
    };
    Sprite& root = headless.root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.removeChildren(0, -1, true);
        root.addChild(imageOver(picture(true), 0, 0, kWidth, kHeight));   // something to draw over
        auto bitmap = std::make_shared<BitmapData>(128, 64, true, 0u);
        if (c.inked)
            for (int y = 20; y < 36; ++y)
                for (int x = 40; x < 72; ++x)
                    bitmap->setPixel32(x, y, std::uint32_t(0x40 + (x * 7 + y * 3) % 0xB0) << 24 | 0x203040u);
        auto texture = Texture::fromBitmapData(bitmap, false);
        if (c.inkKnown)
            texture->root()->setInkArea(c.inked ? engine::textures::ConcreteTexture::TexelArea{40, 20, 72, 36}
                                                : engine::textures::ConcreteTexture::TexelArea{});
        auto label = imageOver(texture, c.x, c.y, c.width, c.height);
        label->setBlendMode(c.blend);
        root.addChild(label);
        if (c.coveredAbove) root.addChild(quadAt(60, 30, 120, 60, 0x3040A0));
        HiddenDrawing::setEnabled(false);
        const auto whole = headless.frame();
        HiddenDrawing::setEnabled(true);
        const std::uint64_t pass = HiddenDrawing::nextPass() + 1;
        const auto shown = headless.frame();
        EXPECT_EQ(label->leftOutInPass() == pass, c.drawn == Drawn::LeftOut);
        EXPECT_EQ(label->drawnWithinInPass() == pass, c.drawn == Drawn::Within);
        if (c.drawn == Drawn::Within) {
            const auto areas = areasOfAWalk(root, kWidth, kHeight);
            ASSERT_LT(std::size_t(label->passArea()), areas.size());
            EXPECT_EQ(areas[std::size_t(label->passArea())], c.within);
        }
        EXPECT_EQ(pixelsApart(whole, shown, kWidth, kHeight), 0);
    }
}

// An image whose last row's samples reach past its picture (a padded texture stretched a little,
// wider than the stage) covers all but that row, not all but its edge pixels all round: what is
// under it is drawn within the band the covers leave, and the pixels stay the same.
TEST(HiddenDrawing, ACoverLosesOnlyTheEdgePixelsWhoseSamplesReachPastItsPicture) {
    constexpr int kWidth = 256, kHeight = 192;
    HeadlessEngine headless(kWidth, kHeight, false, "baselineConstrained");
    auto texture = picture(true);
    ASSERT_EQ(texture->root()->opaqueWidth(), 20);
    Sprite& root = headless.root();
    auto object = root.addChild(imageOver(picture(true), 0, 0, kWidth, kHeight));
    root.addChild(imageOver(texture, 0, 0, 264, 50));
    root.addChild(quadAt(0, 70, kWidth, kHeight - 70, 0x30A040));
    HiddenDrawing::setEnabled(false);
    const auto whole = headless.frame();
    HiddenDrawing::setEnabled(true);
    const std::uint64_t pass = HiddenDrawing::nextPass() + 1;
    const auto shown = headless.frame();
    EXPECT_EQ(pixelsApart(whole, shown, kWidth, kHeight), 0);
    ASSERT_EQ(object->drawnWithinInPass(), pass);
    HiddenDrawing walk;
    RenderSupport support;
    support.setOrthographicProjection(0, 0, kWidth, kHeight);
    walk.mark(root, support.projectionMatrix(), kWidth, kHeight, HiddenDrawing::nextPass());
    const auto& areas = walk.areas();
    ASSERT_LT(std::size_t(object->passArea()), areas.size());
    EXPECT_EQ(object->passAreaCount(), 1);
    EXPECT_EQ(areas[std::size_t(object->passArea())], platform::geom::Rectangle(0, 49, kWidth, 21));
}

// The first thing the stage draws may be an untextured quad of one opaque colour over the whole
// back buffer: the buffer is then cleared to that colour and the quad left out, the same pixels for
// one screen of fill less. Anything else first, or a quad that leaves a pixel or a shade of its own,
// is drawn as it is.
TEST(HiddenDrawing, AFirstQuadOfOneColourOverTheWholeBufferBecomesTheClear) {
    HeadlessEngine headless(100, 80);
    struct Case {
        const char* name;
        // Fills the root and returns the quad in question.
        std::function<std::shared_ptr<DisplayObject>(Sprite& root)> scene;
        bool becomesClear;
    };
    auto backdrop = [] { return quadAt(0, 0, 100, 80, 0x1A1A2E); };
    auto more = [](Sprite& root) {
        root.addChild(quadAt(10, 30, 80, 20, 0x2E3548));
        root.addChild(imageOver(picture(false), 5, 5, 30, 30))->setAlpha(0.6);
    };
    const Case cases[] = {
        {"first, under a band and a translucent picture",
         [&](Sprite& root) {
             auto quad = root.addChild(backdrop());
             more(root);
             return quad;
         },
         true},
        {"inside a layer, wider than the buffer, with hidden things before it",
         [&](Sprite& root) {
             root.addChild(quadAt(20, 20, 30, 20, 0xFF0000));
             auto layer = std::make_shared<Sprite>();
             layer->setX(-4);
             root.addChild(layer);
             auto quad = layer->addChild(quadAt(0, -2, 110, 90, 0x336699));
             more(root);
             return quad;
         },
         true},
        {"after something nobody can say is hidden",
         [&](Sprite& root) {
             root.addChild(std::make_shared<UnknownQuad>(20, 20, 0xFF0000));
             auto quad = root.addChild(backdrop());
             more(root);
             return quad;
         },
         false},
        {"one pixel short of the buffer",
         [&](Sprite& root) {
             auto quad = root.addChild(quadAt(0, 0, 100, 79, 0x1A1A2E));
             more(root);
             return quad;
         },
         false},
        {"not quite opaque",
         [&](Sprite& root) {
             auto quad = root.addChild(backdrop());
             quad->setAlpha(0.99);
             more(root);
             return quad;
         },
         false},
        {"a shade from corner to corner",
         [&](Sprite& root) {
             auto quad = std::make_shared<Quad>(100, 80, 0x1A1A2E);
             quad->setVertexColor(3, 0x1A1A2F);
             root.addChild(quad);
             more(root);
             return std::static_pointer_cast<DisplayObject>(quad);
         },
         false},
        {"in the additive mode",
         [&](Sprite& root) {
             auto quad = root.addChild(backdrop());
             quad->setBlendMode("add");
             more(root);
             return quad;
         },
         false},
        {"a picture over the whole buffer",
         [&](Sprite& root) {
             auto image = root.addChild(imageOver(picture(true), 0, 0, 100, 80));
             more(root);
             return image;
         },
         false},
    };
    for (const Case& c : cases) {
        Sprite& root = headless.root();
        root.removeChildren(0, -1, true);
        auto object = c.scene(root);

        HiddenDrawing::setEnabled(false);
        const auto whole = headless.frame();
        HiddenDrawing::setEnabled(true);
        const std::uint64_t pass = HiddenDrawing::nextPass() + 1;  // the frame's own
        const auto shown = headless.frame();
        EXPECT_EQ(object->leftOutInPass() == pass, c.becomesClear) << c.name;
        EXPECT_EQ(pixelsApart(whole, shown), 0) << c.name;

        // Drawn to a bitmap, with a clear or an opaque background of the stage's colour.
        for (const bool transparent : {true, false}) {
            HiddenDrawing::setEnabled(false);
            const auto wholeBitmap = headless.engine->stage()->drawToBitmapData(nullptr, transparent);
            HiddenDrawing::setEnabled(true);
            const auto shownBitmap = headless.engine->stage()->drawToBitmapData(nullptr, transparent);
            EXPECT_EQ(pixelsApart(wholeBitmap, shownBitmap), 0) << c.name << (transparent ? ", clear" : ", opaque");
        }
    }
    HiddenDrawing::setEnabled(true);
}
