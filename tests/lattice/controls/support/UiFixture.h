#pragma once
// Test fixture for controls: a started engine on a recording GPU stage (stage 400 x 300 points,
// one point per pixel) with a manual clock; the default text renderer is a FakeLabel. Pointer
// input goes through the host as native mouse events and reaches the stage at the next frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/controls/support/FakeLabel.h"
#include "lattice/core/LatticeControl.h"
#include "platform/NativeEvent.h"

namespace zavtest {

struct UiFixture : testing::Test {
    // The record and its listeners come before the engine, so they outlive it: disposing the
    // engine at the end can still dispatch recorded events (a field losing focus).
    std::vector<std::string> events;

private:
    std::vector<engine::events::Listener> listeners;

public:
    RecordingEngine rec;
    lattice::core::LatticeControl::TextRendererFactory previousFactory =
        lattice::core::LatticeControl::defaultTextRendererFactory;

    UiFixture() {
        rec.engine->start();
        lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<FakeLabel>(); };
    }
    ~UiFixture() override { lattice::core::LatticeControl::defaultTextRendererFactory = previousFactory; }

    // One frame of ms milliseconds: the clock moves, then input, enter-frame and validation run.
    void frame(double ms = 16) {
        rec.host.manualClock().advance(ms);
        rec.engine->advanceTime(ms / 1000);
    }
    void show(const std::shared_ptr<engine::display::DisplayObject>& object) {
        rec.stage->addChild(object);
        frame();
    }
    void mouse(platform::NativeEvent::Type type, double x, double y) {
        rec.host.push(platform::NativeEvent::mouse(type, x, y));
        frame();
    }
    void down(double x, double y) { mouse(platform::NativeEvent::Type::MouseDown, x, y); }
    void move(double x, double y) { mouse(platform::NativeEvent::Type::MouseMove, x, y); }
    void up(double x, double y) { mouse(platform::NativeEvent::Type::MouseUp, x, y); }
    void tap(double x, double y) {
        down(x, y);
        up(x, y);
    }
    void key(platform::NativeEvent::Type type, std::uint32_t keyCode) {
        rec.host.push(platform::NativeEvent::key(type, keyCode));
        frame();
    }
    // Records the event type (and, when given, what `also` answers then) in `events`.
    void record(engine::events::EventDispatcher& target, std::string_view type,
                std::function<std::string()> also = nullptr) {
        listeners.push_back(engine::events::listen([this, also](engine::events::Event* e) {
            events.push_back(e->type() + (also ? ":" + also() : std::string()));
        }));
        target.addEventListener(type, listeners.back());
    }
};

}  // namespace zavtest
