/*
 * Runs the windowless host against a real GL context and checks what comes back through its public
 * calls: pixels, sizes, events and time. The drawing tests look up GL functions through the host,
 * make it current, bind its default framebuffer, clear with a known colour and read the buffer
 * back as a bitmap. The input test queues events that reach the listener only when the main loop
 * takes a step. The last test drives the loop on the host's own manual clock, so frames and timers
 * follow fixed numbers instead of real time.
 */
#include "platform/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

using namespace platform;

namespace {

// The few GL calls the tests need, looked up through the host as the GPU backend does.
struct MiniGL {
    // Each pointer is whatever the host's lookup returned, cast to the function's signature; the
    // cast checks nothing, so the signatures here must match GL's. The calls act on the context
    // that is current, which is why the tests call makeCurrent() before they draw.
    explicit MiniGL(Host& host)
        : clearColor(reinterpret_cast<void (*)(float, float, float, float)>(host.getProcAddress("glClearColor"))),
          clear(reinterpret_cast<void (*)(unsigned)>(host.getProcAddress("glClear"))),
          bindFramebuffer(reinterpret_cast<void (*)(unsigned, unsigned)>(host.getProcAddress("glBindFramebuffer"))),
          enable(reinterpret_cast<void (*)(unsigned)>(host.getProcAddress("glEnable"))),
          disable(reinterpret_cast<void (*)(unsigned)>(host.getProcAddress("glDisable"))),
          scissor(reinterpret_cast<void (*)(int, int, int, int)>(host.getProcAddress("glScissor"))) {}
    void (*clearColor)(float, float, float, float);
    void (*clear)(unsigned);
    void (*bindFramebuffer)(unsigned, unsigned);
    void (*enable)(unsigned);
    void (*disable)(unsigned);
    void (*scissor)(int, int, int, int);
    static constexpr unsigned COLOR_BUFFER_BIT = 0x4000;
    static constexpr unsigned FRAMEBUFFER = 0x8D40;
    static constexpr unsigned SCISSOR_TEST = 0x0C11;
};

TEST(HeadlessHostTest, ClearsAndReadsBackExactPixelsTopRowFirst) {
    HeadlessHost host(8, 4);
    EXPECT_TRUE(host.isGLES());
    EXPECT_NE(host.defaultFramebuffer(), 0u);
    EXPECT_EQ(host.stageWidth(), 8);
    EXPECT_EQ(host.stageHeight(), 4);
    EXPECT_FALSE(host.driverInfo().empty());

    MiniGL gl(host);
    ASSERT_TRUE(gl.clearColor && gl.clear && gl.bindFramebuffer && gl.scissor);
    host.makeCurrent();
    gl.bindFramebuffer(MiniGL::FRAMEBUFFER, host.defaultFramebuffer());
    // Dividing by 255 makes the colour exact in eight bits: 0x1a is 26, and 26 / 255 scaled back
    // by 255 is 26 again. The rows below the top one can therefore be compared for equality with
    // 0xFF1A1A2E.
    gl.clearColor(0x1a / 255.0f, 0x1a / 255.0f, 0x2e / 255.0f, 1.0f);
    gl.clear(MiniGL::COLOR_BUFFER_BIT);
    // The top row (GL's highest y) in red, to check the row order.
    gl.enable(MiniGL::SCISSOR_TEST);
    // GL counts rows from the bottom, so in a buffer 4 high the row y = 3 is the top one. It must
    // come back as bitmap row 4 - 1 - 3 = 0.
    gl.scissor(0, 3, 8, 1);
    gl.clearColor(1, 0, 0, 1);
    gl.clear(MiniGL::COLOR_BUFFER_BIT);
    // The scissor limits clears for as long as it is enabled, and the setting stays in the context
    // until it is turned off.
    gl.disable(MiniGL::SCISSOR_TEST);

    auto bmp = host.readBackBuffer();
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->width(), 8);
    ASSERT_EQ(bmp->height(), 4);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(bmp->getPixel32(x, 0), 0xFFFF0000u) << x;
        for (int y = 1; y < 4; ++y) EXPECT_EQ(bmp->getPixel32(x, y), 0xFF1A1A2Eu) << x << "," << y;
    }
    host.present();
}

TEST(HeadlessHostTest, ResizeMakesANewClearedBackBufferOfTheNewSize) {
    HeadlessHost host(4, 4);
    MiniGL gl(host);
    host.makeCurrent();
    gl.bindFramebuffer(MiniGL::FRAMEBUFFER, host.defaultFramebuffer());
    gl.clearColor(0, 1, 0, 1);
    gl.clear(MiniGL::COLOR_BUFFER_BIT);

    host.setBackBufferSize(64, 32);
    EXPECT_EQ(host.backBufferWidth(), 64);
    EXPECT_EQ(host.backBufferHeight(), 32);
    auto cleared = host.readBackBuffer();
    ASSERT_EQ(cleared->width(), 64);
    ASSERT_EQ(cleared->height(), 32);
    // Pixel (63, 31) lies far outside the old 4x4 buffer, so this reaches the last corner of the
    // new one. Zero is transparent black: the green from before the resize is gone.
    EXPECT_EQ(cleared->getPixel32(63, 31), 0u);

    // Bound again, with the name asked for anew, so the test does not depend on the old binding or
    // name outlasting the resize.
    gl.bindFramebuffer(MiniGL::FRAMEBUFFER, host.defaultFramebuffer());
    gl.clearColor(0, 0, 0.5f, 0.5f);  // half-transparent blue, premultiplied
    gl.clear(MiniGL::COLOR_BUFFER_BIT);
    auto bmp = host.readBackBuffer();
    // The bitmap stores premultiplied pixels and getPixel32() undoes that. 0.5 is stored as 0x80
    // for both alpha and blue; dividing blue by alpha gives 0x80 * 255 / 0x80 = 255, hence
    // 0x800000FF.
    EXPECT_EQ(bmp->data()[0], 0x80000080u);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0x800000FFu);
    // A side of zero is refused with an exception, not rounded up to a usable size.
    EXPECT_THROW(host.setBackBufferSize(0, 10), HostError);
}

// A size within the renderbuffers' keeps them (the engine's small first configuration and then
// the host's own size make nothing new), a larger one in either direction makes new ones of that
// size; each size is read, cleared and drawn into (the view port) as a back buffer of that size.
TEST(HeadlessHostTest, ASizeWithinTheStorageKeepsItAndStillActsAsThatSize) {
    HeadlessHost host(16, 8);
    MiniGL gl(host);
    using Attachment = void (*)(unsigned, unsigned, unsigned, int*);
    using Parameter = void (*)(unsigned, unsigned, int*);
    const auto attachment = reinterpret_cast<Attachment>(host.getProcAddress("glGetFramebufferAttachmentParameteriv"));
    const auto parameter = reinterpret_cast<Parameter>(host.getProcAddress("glGetRenderbufferParameteriv"));
    const auto bindRenderbuffer = reinterpret_cast<void (*)(unsigned, unsigned)>(host.getProcAddress("glBindRenderbuffer"));
    const auto integers = reinterpret_cast<void (*)(unsigned, int*)>(host.getProcAddress("glGetIntegerv"));
    constexpr unsigned kColour0 = 0x8CE0, kObjectName = 0x8CD1, kRenderbuffer = 0x8D41, kWidth = 0x8D42,
                       kViewport = 0x0BA2;
    // Asks GL for the real width of the storage behind the back buffer, which may be larger than
    // the size the host reports. It finds the renderbuffer attached to the bound framebuffer, so
    // the host's framebuffer must be bound before the call. A renderbuffer has to be bound to be
    // queried; it is unbound again afterwards.
    const auto storageWidth = [&] {
        int name = 0, width = 0;
        attachment(MiniGL::FRAMEBUFFER, kColour0, kObjectName, &name);
        bindRenderbuffer(kRenderbuffer, unsigned(name));
        parameter(kRenderbuffer, kWidth, &width);
        bindRenderbuffer(kRenderbuffer, 0);
        return width;
    };
    struct Step {
        int width, height, storage;
    };
    // Storage starts at 16x8, and the third number is the width expected after each step. 4x4 and
    // 16x8 fit, so 16 stays. 16x9 is too high and 20x2 too wide, so each gets storage of its own
    // size. 8x2 fits within 20x2 and keeps 20. 8x8 is higher than 2, so new storage is made, and
    // its width drops to 8: it takes the size asked for, not the largest seen so far.
    for (const Step& s : {Step{4, 4, 16}, Step{16, 8, 16}, Step{16, 9, 16}, Step{20, 2, 20}, Step{8, 2, 20},
                          Step{8, 8, 8}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        host.makeCurrent();
        gl.bindFramebuffer(MiniGL::FRAMEBUFFER, host.defaultFramebuffer());
        // Green is painted before every resize, so storage that is kept without being cleared
        // would show up as green pixels in the check at the end of the step.
        gl.clearColor(0, 1, 0, 1);
        gl.clear(MiniGL::COLOR_BUFFER_BIT);
        host.setBackBufferSize(s.width, s.height);
        gl.bindFramebuffer(MiniGL::FRAMEBUFFER, host.defaultFramebuffer());
        EXPECT_EQ(storageWidth(), s.storage);
        int viewport[4] = {};
        integers(kViewport, viewport);
        EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, s.width, s.height}));
        auto cleared = host.readBackBuffer();
        ASSERT_EQ(cleared->width(), s.width);
        ASSERT_EQ(cleared->height(), s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) ASSERT_EQ(cleared->getPixel32(x, y), 0u) << x << "," << y;
    }
}

TEST(HeadlessHostTest, TwoHostsKeepTheirOwnBackBuffers) {
    HeadlessHost a(2, 2);
    {
        HeadlessHost b(3, 3);
        MiniGL gl(b);
        b.makeCurrent();
        gl.bindFramebuffer(MiniGL::FRAMEBUFFER, b.defaultFramebuffer());
        gl.clearColor(1, 1, 1, 1);
        gl.clear(MiniGL::COLOR_BUFFER_BIT);
        EXPECT_EQ(b.readBackBuffer()->getPixel32(2, 2), 0xFFFFFFFFu);
    }
    // Host b was the last one made current and is now destroyed, yet a is read without a
    // makeCurrent() here. Reading must find a's own buffer, still clear and untouched by b's
    // white.
    EXPECT_EQ(a.readBackBuffer()->getPixel32(1, 1), 0u);
    HeadlessHost c(1, 1);  // the shared display still works after one host went
    EXPECT_EQ(c.readBackBuffer()->width(), 1);
}

TEST(HeadlessHostTest, InjectedInputComesOutInOrderInTheHostEventSlot) {
    HeadlessHost host(100, 100);
    std::vector<std::string> seen;
    host.addEventListener([&](NativeEvent& e) {
        std::string s = e.typeName();
        switch (e.type) {
            case NativeEvent::Type::TouchBegin:
            case NativeEvent::Type::TouchMove:
            case NativeEvent::Type::TouchEnd:
                s += " #" + std::to_string(e.touchPointID);
                // Touches add their point id first and then share the coordinate text with the
                // mouse events, giving "touchBegin #7 10,11".
                [[fallthrough]];
            case NativeEvent::Type::MouseDown:
            case NativeEvent::Type::MouseMove:
            case NativeEvent::Type::MouseUp:
                s += " " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY));
                break;
            case NativeEvent::Type::KeyDown:
            case NativeEvent::Type::KeyUp:
                s += " " + std::to_string(e.keyCode) + "/" + std::to_string(e.charCode);
                break;
            case NativeEvent::Type::Resize:
                s += " " + std::to_string(e.stageWidth) + "x" + std::to_string(e.stageHeight);
                break;
            default:
                break;
        }
        seen.push_back(s);
    });
    host.injectMouseDown(1, 2);
    host.injectMouseMove(3, 4);
    host.injectMouseUp(5, 6);
    host.injectTouchBegin(7, 10, 11);
    host.injectTouchMove(7, 12, 13);
    host.injectTouchEnd(7, 14, 15);
    host.injectKeyDown(65, 97);
    host.injectKeyUp(65, 97);
    host.injectResize(200, 150);
    host.injectMouseLeave();
    host.injectDeactivate();
    host.injectActivate();
    EXPECT_TRUE(seen.empty());  // nothing arrives until the loop's host-event slot

    // The loop is reset so that no state left by an earlier test takes part in this single step.
    MainLoop::resetForTests();
    MainLoop::step(&host);
    // Twelve events went in and thirteen come out: the host itself announces the mouse press with
    // a mouseFocusChange ahead of it. Key 65 gets no such announcement.
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseFocusChange", "mouseDown 1,2", "mouseMove 3,4", "mouseUp 5,6", "touchBegin #7 10,11",
                                              "touchMove #7 12,13", "touchEnd #7 14,15", "keyDown 65/97",
                                              "keyUp 65/97", "resize 200x150", "mouseLeave", "deactivate",
                                              "activate"}));
    EXPECT_EQ(host.stageWidth(), 200);
    EXPECT_EQ(host.backBufferWidth(), 100);  // the back buffer follows only when set
}

TEST(HeadlessHostTest, InstallsItsManualClockWhileItLives) {
    utils::resetTimingForTests();
    // Only the address is kept, to check later that the very same clock object is current again
    // once the host is gone.
    utils::Clock* before = &utils::currentClock();
    {
        HeadlessHost host(1, 1);
        EXPECT_EQ(&utils::currentClock(), &host.clock());
        EXPECT_EQ(utils::getTimer(), 0);
        int fired = 0;
        // Due at 50 ms, so the frame at 40 is too early and the one at 60 fires it. The clock
        // moves between frames only, so four frames of 20 ms end at 60 and not at 80.
        utils::setTimeout([&] { ++fired; }, 50);
        MainLoop::resetForTests();
        EXPECT_EQ(MainLoop::run(host, 4, 20.0), 4);  // frames at 0, 20, 40, 60 ms
        EXPECT_EQ(utils::getTimer(), 60);
        EXPECT_EQ(fired, 1);
    }
    EXPECT_EQ(&utils::currentClock(), before);
    utils::resetTimingForTests();
}

}  // namespace
