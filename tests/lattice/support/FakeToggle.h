/*
 * Gives tests a toggle without a real control behind it. Only the selection, the style names and
 * the group hold state; the size limits answer fixed values of 0 and infinity, and their setters,
 * like setIsEnabled, drop what they are given.
 */
#pragma once
// Test toggle: an event dispatcher with isSelected that sends "change" on every real change, and a
// grouped variant that records the group it is told about.

#include <limits>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/core/IGroupedToggle.h"
#include "lattice/core/TokenList.h"
#include "platform/Value.h"

namespace zavtest {

// The interface is a parameter so that one body can implement both the plain and the grouped
// toggle interface without inheriting their common base twice.
template <class Interface>
class FakeToggleOf : public engine::events::EventDispatcher, public platform::Object, public Interface {
public:
    bool isSelected() const noexcept override { return mSelected; }
    void setIsSelected(bool value) override {
        // Without this check a listener that sets the same value again would start an endless
        // chain of events.
        if (value == mSelected) return;
        // Stored before the event goes out, so listeners already read the new selection.
        mSelected = value;
        dispatchEventWith(engine::events::Event::CHANGE);
    }
    double minWidth() const noexcept override { return 0; }
    void setMinWidth(double) override {}
    double minHeight() const noexcept override { return 0; }
    void setMinHeight(double) override {}
    double maxWidth() const noexcept override { return std::numeric_limits<double>::infinity(); }
    void setMaxWidth(double) override {}
    double maxHeight() const noexcept override { return std::numeric_limits<double>::infinity(); }
    void setMaxHeight(double) override {}
    bool isEnabled() const noexcept override { return true; }
    void setIsEnabled(bool) override {}
    lattice::core::TokenList& styleNameList() noexcept override { return mStyles; }
    void validate() override {}

private:
    bool mSelected = false;
    lattice::core::TokenList mStyles;
};

using FakeToggle = FakeToggleOf<lattice::core::IToggle>;

class FakeGroupedToggle : public FakeToggleOf<lattice::core::IGroupedToggle> {
public:
    lattice::core::ToggleGroup* toggleGroup() const noexcept override { return mGroup; }
    // Only remembers the pointer: the group is neither owned nor told about the toggle.
    void setToggleGroup(lattice::core::ToggleGroup* value) override { mGroup = value; }

private:
    lattice::core::ToggleGroup* mGroup = nullptr;
};

}  // namespace zavtest
