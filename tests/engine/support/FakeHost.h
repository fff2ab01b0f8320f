#pragma once
// Test fixture: a native stage without any GPU. It has a size, a pointer switch and a manual clock
// (current while the host lives); events are pushed in and delivered at once, as the main loop's
// host-event slot would.

#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"

namespace zavtest {

class FakeHost : public platform::Host {
public:
    FakeHost(int width, int height) : Host(width, height), clock_(std::make_shared<platform::utils::ManualClock>()) {
        previous_ = platform::utils::setClock(clock_);
    }
    ~FakeHost() override { platform::utils::setClock(previous_); }

    void makeCurrent() override {}
    unsigned defaultFramebuffer() const override { return 0; }
    int backBufferWidth() const override { return stageWidth(); }
    int backBufferHeight() const override { return stageHeight(); }
    void setBackBufferSize(int, int) override {}
    void present() override {}
    void* getProcAddress(const char*) const override { return nullptr; }
    bool isGLES() const override { return true; }
    std::string driverInfo() const override { return "fake"; }
    std::shared_ptr<platform::display::BitmapData> readBackBuffer() override { return nullptr; }
    bool supportsCursor() const override { return supportsCursor_; }
    void setSupportsCursor(bool value) { supportsCursor_ = value; }
    platform::utils::Clock& clock() override { return *clock_; }
    platform::utils::ManualClock& manualClock() { return *clock_; }
    void waitNextFrame(double frameMs) override { clock_->advance(frameMs); }

    // Delivers the event to the listeners now; returns it as the last listener left it.
    platform::NativeEvent push(const platform::NativeEvent& event) {
        platform::NativeEvent delivered = event;
        const ListenerId probe = addEventListener([&delivered](platform::NativeEvent& e) { delivered = e; });
        queueEvent(event);
        dispatchEvents();
        removeEventListener(probe);
        return delivered;
    }

private:
    std::shared_ptr<platform::utils::ManualClock> clock_;
    std::shared_ptr<platform::utils::Clock> previous_;
    bool supportsCursor_ = true;
};

}  // namespace zavtest
