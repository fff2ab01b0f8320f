#pragma once
// Items for layout tests: a UI component of a given size that counts its validations and can log
// the sizes set on it.

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/core/LatticeControl.h"

namespace layouttest {

class LayoutBox : public lattice::core::LatticeControl {
public:
    LayoutBox(double width, double height) { LatticeControl::setSize(width, height); }

    int validations = 0;
    std::vector<std::string>* log = nullptr;

    void validate() override {
        ++validations;
        LatticeControl::validate();
    }
    void setWidth(double value) override {
        if (log) log->push_back("width " + std::to_string(int(value)));
        LatticeControl::setWidth(value);
    }
    void setHeight(double value) override {
        if (log) log->push_back("height " + std::to_string(int(value)));
        LatticeControl::setHeight(value);
    }
};

inline std::shared_ptr<LayoutBox> box(double width, double height) {
    return std::make_shared<LayoutBox>(width, height);
}

// Counts the "change" events of a dispatcher.
struct ChangeCounter {
    int count = 0;
    engine::events::Listener listener = engine::events::listen([this] { ++count; });
    explicit ChangeCounter(engine::events::EventDispatcher& d) { d.addEventListener(engine::events::Event::CHANGE, listener); }
};

}  // namespace layouttest
