#pragma once
// An event of the platform's own display list and native controls (not the engine's): a type, the
// object it was dispatched from, and the details of keyboard events. Dispatched synchronously; it
// does not travel up the native display list.

#include <cstdint>
#include <string>

namespace platform { class Object; }

namespace platform::events {

struct Event {
    explicit Event(std::string type = {}, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    // The dispatcher whose listeners run (set by dispatchEvent).
    Object* target = nullptr;
    Object* currentTarget = nullptr;

    // Keyboard events: the runtime's key code, the character (0 when none), location and modifiers.
    std::uint32_t keyCode = 0;
    std::uint32_t charCode = 0;
    std::uint32_t keyLocation = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    // Text events: the text they carry ("link": the link's address after "event:").
    std::string text;

    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr const char* LINK = "link";
    static constexpr const char* SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
    static constexpr const char* SOFT_KEYBOARD_ACTIVATING = "softKeyboardActivating";
    static constexpr const char* SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";

private:
    bool defaultPrevented_ = false;
};

}  // namespace platform::events
