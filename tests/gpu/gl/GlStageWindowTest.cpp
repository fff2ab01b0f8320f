// The GL backend in a window: the back buffer is the part of the window at the GPU stage's
// position, for drawing, scissor and read-back; clear covers the whole window. The test runs itself
// again in a child process under a virtual display (xvfb-run) and is skipped where that is missing.

#include <gtest/gtest.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gpu/gl/GlFixture.h"
#include "platform/BackBufferReader.h"
#include "platform/OverlayPainter.h"
#include "platform/WindowHost.h"
#include "support/VirtualDisplay.h"

namespace fs = std::filesystem;
using platform::display::BitmapData;

namespace {

constexpr const char* kChildVariable = "ZAV_GL_WINDOW_TEST_CHILD";

bool inVirtualDisplay() { return zavtest::inVirtualDisplay(kChildVariable); }
void runInVirtualDisplay() { zavtest::runInVirtualDisplay(kChildVariable); }

class GlStageWindowTest : public zavtest::GlFixture {
protected:
    static constexpr int WINDOW_W = 300;
    static constexpr int WINDOW_H = 200;

    void SetUp() override {
        if (inVirtualDisplay()) GlFixture::SetUp();
    }
    std::unique_ptr<platform::Host> makeHost() override {
        return std::make_unique<platform::WindowHost>(WINDOW_W, WINDOW_H, "GL stage test");
    }

    // The whole window, top row first.
    std::shared_ptr<BitmapData> readWindow() {
        return platform::readFramebuffer(0, 0, 0, WINDOW_W, WINDOW_H,
                                         [this](const char* name) { return host->getProcAddress(name); });
    }
};

constexpr std::uint32_t BLUE = 0xFF0000FF, GREEN = 0xFF00FF00, RED = 0xFFFF0000;

}  // namespace

TEST_F(GlStageWindowTest, BackBufferSitsAtTheStagePositionInTheWindow) {
    if (!inVirtualDisplay()) return runInVirtualDisplay();
    host->dispatchEvents();  // a window manager may have given the window another size
    ASSERT_EQ(host->stageWidth(), WINDOW_W);
    ASSERT_EQ(host->stageHeight(), WINDOW_H);

    // A 100 x 120 back buffer at (100, 30): 50 rows of window below it, 30 above.
    stage->setX(100);
    stage->setY(30);
    ctx->configureBackBuffer(100, 120, 0, false);
    ctx->clear(0, 0, 1, 1);
    ctx->setBlendFactors("one", "zero");
    drawQuad(0, 0, 100, 120, {0, 1, 0, 1}, false, "", 100, 120);
    const platform::geom::Rectangle corner(0, 0, 10, 10);
    ctx->setScissorRectangle(&corner);
    drawQuad(0, 0, 100, 120, {1, 0, 0, 1}, false, "", 100, 120);
    ctx->setScissorRectangle(nullptr);

    auto window = readWindow();
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    for (const Probe& p : {Probe{50, 100, BLUE}, Probe{250, 100, BLUE}, Probe{150, 20, BLUE}, Probe{150, 170, BLUE},
                           Probe{99, 90, BLUE}, Probe{200, 90, BLUE}, Probe{150, 29, BLUE}, Probe{150, 150, BLUE},
                           Probe{100, 30, RED}, Probe{109, 39, RED}, Probe{110, 40, GREEN}, Probe{150, 90, GREEN},
                           Probe{199, 149, GREEN}})
        EXPECT_EQ(at(*window, p.x, p.y), p.colour) << "window pixel " << p.x << "," << p.y;

    // Read-back takes the back buffer's rectangle, top row first.
    auto drawn = std::make_shared<BitmapData>(100, 120, true, 0);
    ctx->drawToBitmapData(*drawn);
    auto fromHost = host->readBackBuffer();
    for (const BitmapData* b : {drawn.get(), fromHost.get()}) {
        ASSERT_EQ(b->width(), 100);
        ASSERT_EQ(b->height(), 120);
        EXPECT_EQ(at(*b, 0, 0), RED);
        EXPECT_EQ(at(*b, 9, 9), RED);
        EXPECT_EQ(at(*b, 10, 10), GREEN);
        EXPECT_EQ(at(*b, 99, 119), GREEN);
    }

    // Moving the stage moves the next frame's drawing.
    stage->setX(0);
    stage->setY(0);
    ctx->clear(0, 0, 1, 1);
    drawQuad(0, 0, 100, 120, {0, 1, 0, 1}, false, "", 100, 120);
    window = readWindow();
    EXPECT_EQ(at(*window, 0, 0), GREEN);
    EXPECT_EQ(at(*window, 99, 119), GREEN);
    EXPECT_EQ(at(*window, 100, 30), BLUE);
    EXPECT_EQ(at(*window, 50, 120), BLUE);
}

TEST_F(GlStageWindowTest, TheOverlayIsPaintedOverTheWindowAndComposedOverItsReadBack) {
    if (!inVirtualDisplay()) return runInVirtualDisplay();
    host->dispatchEvents();
    ASSERT_EQ(host->stageWidth(), WINDOW_W);
    stage->setX(100);
    stage->setY(30);
    ctx->configureBackBuffer(100, 120, 0, false);
    ctx->clear(0, 0, 1, 1);
    // A red 4 x 4 layer at (120, 40) on the native stage, a hidden green one over it.
    platform::Host::OverlayLayer red;
    red.bitmap = std::make_shared<BitmapData>(4, 4, true, RED);
    red.x = 120;
    red.y = 40;
    host->addOverlayLayer(red);
    platform::Host::OverlayLayer green = red;
    green.bitmap = std::make_shared<BitmapData>(4, 4, true, GREEN);
    green.visible = false;
    host->addOverlayLayer(green);

    // The back buffer's read-back holds no overlay; the screen's holds it at its stage place.
    EXPECT_EQ(at(*host->readBackBuffer(), 20, 10), BLUE);
    const auto screen = host->readScreen();
    EXPECT_EQ(at(*screen, 20, 10), RED);
    EXPECT_EQ(at(*screen, 23, 13), RED);
    EXPECT_EQ(at(*screen, 24, 14), BLUE);

    // What present() does before the swap: the layers go into the window's drawable.
    platform::OverlayPainter::paint(*host, 0, WINDOW_W, WINDOW_H,
                                    [this](const char* name) { return host->getProcAddress(name); });
    const auto window = readWindow();
    EXPECT_EQ(at(*window, 120, 40), RED);
    EXPECT_EQ(at(*window, 123, 43), RED);
    EXPECT_EQ(at(*window, 124, 44), BLUE);
    EXPECT_EQ(at(*window, 119, 40), BLUE);
}

// The window's GL ES context comes through EGL alone: the desktop GL library is not loaded, nor a
// GLX context of its own made in a window of its own, only to be asked what it offers (a whole
// start of the driver that every start in a window paid for, to use EGL all the same).
TEST_F(GlStageWindowTest, TheWindowsContextComesThroughEglWithoutTheDesktopGlLibrary) {
    if (!inVirtualDisplay()) return runInVirtualDisplay();
    ASSERT_TRUE(host->isGLES());
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* names) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    ASSERT_FALSE(loaded.empty());
    for (const std::string& name : loaded) {
        const std::string file = fs::path(name).filename().string();
        EXPECT_TRUE(file.rfind("libGLX", 0) != 0 && file.rfind("libGL.so", 0) != 0) << name << " is loaded";
    }
}
