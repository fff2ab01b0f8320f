#pragma once
// A native stage for tests of code that only needs its size and its input events: no GPU, a
// manual clock of its own, events delivered when the test sends them.

#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/utils/ManualClock.h"

namespace testing_stage {

class StubStage : public platform::Host {
public:
    StubStage(int width = 640, int height = 960) : Host(width, height) {}

    void send(const platform::NativeEvent& event) {
        queueEvent(event);
        dispatchEvents();
    }

    void makeCurrent() override {}
    unsigned defaultFramebuffer() const override { return 0; }
    int backBufferWidth() const override { return stageWidth(); }
    int backBufferHeight() const override { return stageHeight(); }
    void setBackBufferSize(int, int) override {}
    void present() override {}
    void* getProcAddress(const char*) const override { return nullptr; }
    bool isGLES() const override { return true; }
    std::string driverInfo() const override { return "none"; }
    std::shared_ptr<platform::display::BitmapData> readBackBuffer() override { return nullptr; }
    platform::utils::Clock& clock() override { return clock_; }
    void waitNextFrame(double) override {}

private:
    platform::utils::ManualClock clock_;
};

}  // namespace testing_stage
