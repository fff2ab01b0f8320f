#pragma once
// A key press or release, made anew by the engine for each native key event and broadcast to the
// stage. The key code is also the event's data. A listener may ask that the platform's default
// action for the key be suppressed.

#include <cstdint>

#include "engine/events/Event.h"

namespace engine::events {

class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_UP = "keyUp";
    static constexpr std::string_view KEY_DOWN = "keyDown";

    // Note the order: control, alt, shift (the fields read alt, control, shift).
    explicit KeyboardEvent(std::string_view type, std::uint32_t charCode = 0, std::uint32_t keyCode = 0,
                           std::uint32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                           bool shiftKey = false);

    virtual void preventDefault() noexcept { mIsDefaultPrevented = true; }
    virtual bool isDefaultPrevented() const noexcept { return mIsDefaultPrevented; }

    std::uint32_t charCode() const noexcept { return mCharCode; }
    std::uint32_t keyCode() const noexcept { return mKeyCode; }
    std::uint32_t keyLocation() const noexcept { return mKeyLocation; }
    bool altKey() const noexcept { return mAltKey; }
    bool ctrlKey() const noexcept { return mCtrlKey; }
    bool shiftKey() const noexcept { return mShiftKey; }

private:
    std::uint32_t mCharCode;
    std::uint32_t mKeyCode;
    std::uint32_t mKeyLocation;
    bool mAltKey;
    bool mCtrlKey;
    bool mShiftKey;
    bool mIsDefaultPrevented = false;
};

}  // namespace engine::events
