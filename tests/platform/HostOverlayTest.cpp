// The host's overlay: layers of bitmaps over the GPU picture, composed in order at their place and
// scale by readScreen() (never by readBackBuffer()), and painted into a framebuffer with GL without
// disturbing the GL state the GPU backend relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "platform/HeadlessHost.h"
#include "platform/OverlayPainter.h"
#include "platform/display/BitmapData.h"

using platform::HeadlessHost;
using platform::Host;
using platform::OverlayPainter;
using platform::display::BitmapData;

namespace {

constexpr std::uint32_t BLUE = 0xFF0000FF, RED = 0xFFFF0000, GREEN = 0xFF00FF00;

std::shared_ptr<BitmapData> block(int w, int h, std::uint32_t argb) { return std::make_shared<BitmapData>(w, h, true, argb); }

Host::OverlayLayer at(std::shared_ptr<BitmapData> bitmap, double x, double y, double scale = 1) {
    Host::OverlayLayer l;
    l.bitmap = std::move(bitmap);
    l.x = x;
    l.y = y;
    l.scaleX = l.scaleY = scale;
    return l;
}

OverlayPainter::ProcGetter procs(Host& host) {
    return [&host](const char* name) { return host.getProcAddress(name); };
}

class HostOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.makeCurrent();
        OverlayPainter::clear(host.defaultFramebuffer(), 0x0000FF, procs(host));  // the "GPU picture"
    }
    HeadlessHost host{40, 30};
};

}  // namespace

TEST_F(HostOverlayTest, LayersShowInOrderAtTheirPlaceAndScaleOverTheBackBuffer) {
    EXPECT_FALSE(host.overlayShown());
    const auto revision = host.overlayRevision();
    const Host::OverlayId red = host.addOverlayLayer(at(block(10, 10, RED), 5, 5));
    const Host::OverlayId green = host.addOverlayLayer(at(block(2, 2, GREEN), 10, 10, 3));  // 6 x 6 from (10, 10)
    EXPECT_NE(red, green);
    EXPECT_GT(host.overlayRevision(), revision);
    EXPECT_TRUE(host.overlayShown());

    const auto screen = host.readScreen();
    EXPECT_EQ(screen->getPixel32(0, 0), BLUE);
    EXPECT_EQ(screen->getPixel32(5, 5), RED);
    EXPECT_EQ(screen->getPixel32(14, 8), RED);
    // The later layer is above; scaled, it is smoothed (its edge pixels mix with what lies below).
    EXPECT_EQ(screen->getPixel32(11, 11), GREEN);
    EXPECT_EQ(screen->getPixel32(14, 14), GREEN);
    EXPECT_NE(screen->getPixel32(15, 15), BLUE);
    EXPECT_EQ(screen->getPixel32(17, 17), BLUE);
    EXPECT_EQ(screen->getPixel32(4, 4), BLUE);
    // The GPU picture itself holds no overlay.
    EXPECT_EQ(host.readBackBuffer()->getPixel32(6, 6), BLUE);
    const Host::PixelBox box = host.overlayBounds();
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 16);
    EXPECT_EQ(box.bottom, 16);

    // Hidden, replaced and removed layers.
    Host::OverlayLayer hidden = *host.overlayLayer(green);
    hidden.visible = false;
    host.setOverlayLayer(green, hidden);
    EXPECT_EQ(host.readScreen()->getPixel32(15, 15), BLUE);
    host.setOverlayLayer(red, at(block(1, 1, GREEN), 0, 0));
    EXPECT_EQ(host.readScreen()->getPixel32(0, 0), GREEN);
    EXPECT_EQ(host.readScreen()->getPixel32(6, 6), BLUE);
    host.removeOverlayLayer(red);
    EXPECT_EQ(host.overlayLayer(red), nullptr);
    host.setOverlayLayer(red, at(block(1, 1, RED), 0, 0));  // a removed id stays gone
    EXPECT_FALSE(host.overlayShown());
    EXPECT_EQ(host.readScreen()->getPixel32(0, 0), BLUE);
    EXPECT_EQ(host.overlayBounds().right, 0);
}

TEST_F(HostOverlayTest, TranslucentLayersBlendAndBrokenPlacementsAreSkipped) {
    host.addOverlayLayer(at(block(4, 4, 0x80FF0000), 0, 0));
    host.addOverlayLayer(at(block(4, 4, RED), std::nan(""), 0));
    auto disposed = block(4, 4, RED);
    disposed->dispose();
    host.addOverlayLayer(at(disposed, 10, 10));
    host.addOverlayLayer(at(nullptr, 20, 20));
    const auto screen = host.readScreen();
    const std::uint32_t p = screen->getPixel32(1, 1);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80, 2);
    EXPECT_NEAR(int(p & 0xFF), 0x7F, 2);
    EXPECT_EQ(screen->getPixel32(11, 11), BLUE);
    const Host::PixelBox box = host.overlayBounds();
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 4);
}

TEST_F(HostOverlayTest, TheBackBufferPositionPlacesTheOverlayOverIt) {
    // Layers are in native stage pixels; the back buffer starts at (10, 5) on the stage.
    host.setBackBufferPosition(10, 5);
    EXPECT_EQ(host.backBufferPosition().x, 10);
    host.addOverlayLayer(at(block(2, 2, RED), 12, 7));
    const auto screen = host.readScreen();
    EXPECT_EQ(screen->getPixel32(2, 2), RED);
    EXPECT_EQ(screen->getPixel32(12, 7), BLUE);
}

TEST_F(HostOverlayTest, ThePainterDrawsIntoTheFramebufferAndLeavesTheGlStateAsFound) {
    using GetIntegerv = void (*)(unsigned, int*);
    using IsEnabled = unsigned char (*)(unsigned);
    using Enable = void (*)(unsigned);
    auto getIntegerv = reinterpret_cast<GetIntegerv>(host.getProcAddress("glGetIntegerv"));
    auto isEnabled = reinterpret_cast<IsEnabled>(host.getProcAddress("glIsEnabled"));
    auto enable = reinterpret_cast<Enable>(host.getProcAddress("glEnable"));
    constexpr unsigned SCISSOR_TEST = 0x0C11, DRAW_FRAMEBUFFER_BINDING = 0x8CA6, TEXTURE_BINDING_2D = 0x8069,
                       UNPACK_ALIGNMENT = 0x0CF5;
    using Viewport = void (*)(int, int, int, int);
    auto viewport = reinterpret_cast<Viewport>(host.getProcAddress("glViewport"));
    constexpr unsigned VIEWPORT = 0x0BA2, CURRENT_PROGRAM = 0x8B8D, VERTEX_ARRAY_BINDING = 0x85B5;
    // What the GPU backend may leave on between its draws: the copy must neither blend nor be cut
    // by any of it, and must put it back.
    constexpr unsigned kCaps[] = {0x0BE2 /* blend */, 0x0B71 /* depth test */, 0x0B90 /* stencil test */,
                                  0x0B44 /* cull face */, 0x8037 /* polygon offset fill */};
    // A program and a vertex array of the backend's own are bound (a painter's program stands in).
    using UseProgram = void (*)(unsigned);
    using GenVertexArrays = void (*)(int, unsigned*);
    using BindVertexArray = void (*)(unsigned);
    OverlayPainter::Kept backends;
    host.addOverlayLayer(at(block(1, 1, GREEN), 0, 0));
    OverlayPainter::paint(host, host.defaultFramebuffer(), 40, 30, procs(host), &backends);
    ASSERT_NE(backends.program, 0u);
    reinterpret_cast<UseProgram>(host.getProcAddress("glUseProgram"))(backends.program);
    unsigned backendsArray = 0;
    reinterpret_cast<GenVertexArrays>(host.getProcAddress("glGenVertexArrays"))(1, &backendsArray);
    reinterpret_cast<BindVertexArray>(host.getProcAddress("glBindVertexArray"))(backendsArray);
    enable(SCISSOR_TEST);
    for (unsigned cap : kCaps) enable(cap);
    viewport(3, 4, 5, 6);
    int framebufferBefore = 0, textureBefore = 0, alignmentBefore = 0, programBefore = -1, arrayBefore = -1;
    getIntegerv(DRAW_FRAMEBUFFER_BINDING, &framebufferBefore);
    getIntegerv(TEXTURE_BINDING_2D, &textureBefore);
    getIntegerv(UNPACK_ALIGNMENT, &alignmentBefore);
    getIntegerv(CURRENT_PROGRAM, &programBefore);
    getIntegerv(VERTEX_ARRAY_BINDING, &arrayBefore);

    host.addOverlayLayer(at(block(3, 2, RED), 38, 1));  // partly off the right edge
    host.addOverlayLayer(at(block(2, 2, 0x80FF0000), 0, 28));
    OverlayPainter::paint(host, host.defaultFramebuffer(), 40, 30, procs(host));

    const auto picture = host.readBackBuffer();
    EXPECT_EQ(picture->getPixel32(38, 1), RED);
    EXPECT_EQ(picture->getPixel32(39, 2), RED);
    EXPECT_EQ(picture->getPixel32(37, 1), BLUE);
    EXPECT_EQ(picture->getPixel32(38, 3), BLUE);
    const std::uint32_t mixed = picture->getPixel32(1, 29);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 0x80, 2);
    EXPECT_NEAR(int(mixed & 0xFF), 0x7F, 2);
    EXPECT_EQ(picture->getPixel32(2, 29), BLUE);

    int framebufferAfter = -1, textureAfter = -1, alignmentAfter = -1;
    getIntegerv(DRAW_FRAMEBUFFER_BINDING, &framebufferAfter);
    getIntegerv(TEXTURE_BINDING_2D, &textureAfter);
    getIntegerv(UNPACK_ALIGNMENT, &alignmentAfter);
    EXPECT_TRUE(isEnabled(SCISSOR_TEST));
    for (unsigned cap : kCaps) EXPECT_TRUE(isEnabled(cap)) << std::hex << cap;
    EXPECT_EQ(framebufferAfter, framebufferBefore);
    EXPECT_EQ(textureAfter, textureBefore);
    EXPECT_EQ(alignmentAfter, alignmentBefore);
    int viewportAfter[4] = {}, programAfter = -1, arrayAfter = -1;
    getIntegerv(VIEWPORT, viewportAfter);
    getIntegerv(CURRENT_PROGRAM, &programAfter);
    getIntegerv(VERTEX_ARRAY_BINDING, &arrayAfter);
    EXPECT_EQ(viewportAfter[0], 3);
    EXPECT_EQ(viewportAfter[1], 4);
    EXPECT_EQ(viewportAfter[2], 5);
    EXPECT_EQ(viewportAfter[3], 6);
    EXPECT_EQ(programAfter, programBefore);
    EXPECT_EQ(programAfter, int(backends.program));
    EXPECT_EQ(arrayAfter, arrayBefore);
    EXPECT_EQ(arrayAfter, int(backendsArray));
    OverlayPainter::release(backends, procs(host));
}

// A window keeps the painter's program between its frames (a program built again each frame costs
// the driver a compile each time); a context that builds no program gets the pixels all the same.
TEST_F(HostOverlayTest, ThePainterKeepsItsProgramAcrossPaintsAndPaintsWithoutOne) {
    using IsProgram = unsigned char (*)(unsigned);
    auto isProgram = reinterpret_cast<IsProgram>(host.getProcAddress("glIsProgram"));
    const Host::OverlayId red = host.addOverlayLayer(at(block(2, 2, RED), 3, 4));
    OverlayPainter::Kept kept;
    OverlayPainter::paint(host, host.defaultFramebuffer(), 40, 30, procs(host), &kept);
    ASSERT_NE(kept.program, 0u);
    EXPECT_TRUE(isProgram(kept.program));
    EXPECT_FALSE(kept.refused);
    const unsigned first = kept.program;
    OverlayPainter::clear(host.defaultFramebuffer(), 0x0000FF, procs(host));
    OverlayPainter::paint(host, host.defaultFramebuffer(), 40, 30, procs(host), &kept);
    EXPECT_EQ(kept.program, first);
    EXPECT_EQ(host.readBackBuffer()->getPixel32(4, 5), RED);
    OverlayPainter::release(kept, procs(host));
    EXPECT_EQ(kept.program, 0u);
    EXPECT_FALSE(isProgram(first));

    // Without the shader calls (or with shaders the context will not compile) the pixels are blitted.
    const OverlayPainter::ProcGetter noShaders = [this](const char* name) -> void* {
        if (std::string_view(name) == "glCreateShader") return nullptr;
        return host.getProcAddress(name);
    };
    host.removeOverlayLayer(red);
    host.addOverlayLayer(at(block(2, 2, GREEN), 10, 4));
    OverlayPainter::clear(host.defaultFramebuffer(), 0x0000FF, procs(host));
    OverlayPainter::paint(host, host.defaultFramebuffer(), 40, 30, noShaders, &kept);
    EXPECT_EQ(kept.program, 0u);
    const auto picture = host.readBackBuffer();
    EXPECT_EQ(picture->getPixel32(10, 4), GREEN);
    EXPECT_EQ(picture->getPixel32(11, 5), GREEN);
    EXPECT_EQ(picture->getPixel32(12, 4), BLUE);
}

namespace {

// A GL whose texture uploads refuse BGRA as the internal format (a desktop context) or in any form
// (a GL ES without the BGRA extension): each refused upload leaves no texture and an error, as a
// driver does.
constexpr unsigned kBgra = 0x80E1, kInvalidValue = 0x0501;
using TexImage2D = void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
using GetError = unsigned (*)();
TexImage2D realTexImage2D = nullptr;
GetError realGetError = nullptr;
bool refuseBgraFormat = false;
unsigned pendingRefusal = 0;
int uploadsRefused = 0;

void refusingTexImage2D(unsigned target, int level, int internalFormat, int w, int h, int border, unsigned format,
                        unsigned type, const void* pixels) {
    if (unsigned(internalFormat) == kBgra || (refuseBgraFormat && format == kBgra)) {
        pendingRefusal = kInvalidValue;
        ++uploadsRefused;
        return;
    }
    realTexImage2D(target, level, internalFormat, w, h, border, format, type, pixels);
}

unsigned refusingGetError() {
    if (const unsigned e = pendingRefusal) {
        pendingRefusal = 0;
        return e;
    }
    return realGetError();
}

}  // namespace

// The painter hands the driver BGRA rows, the window's own order; where the context refuses BGRA as a
// texture's format, or BGRA rows altogether, the layers still reach the framebuffer in their own
// colours.
TEST_F(HostOverlayTest, ThePainterDrawsTheLayersWhereTheContextRefusesBgraTextures) {
    realTexImage2D = reinterpret_cast<TexImage2D>(host.getProcAddress("glTexImage2D"));
    realGetError = reinterpret_cast<GetError>(host.getProcAddress("glGetError"));
    const OverlayPainter::ProcGetter refusing = [this](const char* name) -> void* {
        if (std::string_view(name) == "glTexImage2D") return reinterpret_cast<void*>(&refusingTexImage2D);
        if (std::string_view(name) == "glGetError") return reinterpret_cast<void*>(&refusingGetError);
        return host.getProcAddress(name);
    };
    struct Case {
        const char* context;
        bool refuseBgraRows;
        int uploadsRefused;
    };
    for (const Case& c : {Case{"desktop GL: BGRA rows into an RGBA8 texture", false, 1},
                          Case{"GL ES without BGRA: RGBA rows", true, 2}}) {
        SCOPED_TRACE(c.context);
        OverlayPainter::clear(host.defaultFramebuffer(), 0x0000FF, procs(host));
        const Host::OverlayId red = host.addOverlayLayer(at(block(2, 2, RED), 3, 4));
        const Host::OverlayId green = host.addOverlayLayer(at(block(2, 2, GREEN), 10, 4));
        refuseBgraFormat = c.refuseBgraRows;
        uploadsRefused = 0;
        OverlayPainter::paint(host, host.defaultFramebuffer(), 40, 30, refusing);
        EXPECT_EQ(uploadsRefused, c.uploadsRefused);
        const auto picture = host.readBackBuffer();
        EXPECT_EQ(picture->getPixel32(3, 4), RED);
        EXPECT_EQ(picture->getPixel32(4, 5), RED);
        EXPECT_EQ(picture->getPixel32(10, 4), GREEN);
        EXPECT_EQ(picture->getPixel32(5, 4), BLUE);
        host.removeOverlayLayer(red);
        host.removeOverlayLayer(green);
    }
}
