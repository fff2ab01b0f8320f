#pragma once
// A host with no GPU for tests of the event queue and the main loop: native events are injected, time
// is a manual clock, and the end of each loop turn can be watched.

#include <functional>
#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/utils/ManualClock.h"

namespace zavtest {

class EventQueueHost : public platform::Host {
public:
    explicit EventQueueHost(int width = 100, int height = 50) : Host(width, height) {}
    void inject(const platform::NativeEvent& e) { queueEvent(e); }
    void makeCurrent() override {}
    unsigned defaultFramebuffer() const override { return 0; }
    int backBufferWidth() const override { return 100; }
    int backBufferHeight() const override { return 50; }
    void setBackBufferSize(int, int) override {}
    void present() override {}
    void* getProcAddress(const char*) const override { return nullptr; }
    bool isGLES() const override { return true; }
    std::string driverInfo() const override { return "fake"; }
    std::shared_ptr<platform::display::BitmapData> readBackBuffer() override { return nullptr; }
    platform::utils::Clock& clock() override { return *clock_; }
    void waitNextFrame(double ms) override { clock_->advance(ms); }
    void endTurn() override {
        if (onEndTurn) onEndTurn();
    }

    std::function<void()> onEndTurn;
    std::shared_ptr<platform::utils::ManualClock> clock_ = std::make_shared<platform::utils::ManualClock>();
};

}  // namespace zavtest
