#pragma once
// The event types the UI components send to each other and to the game's screens, beyond the
// engine's own ("change", "triggered", "addedToStage" ...). Listeners register for these strings;
// they are case-sensitive.

#include <string_view>

namespace lattice::events {

class LatticeEventType {
public:
    LatticeEventType() = delete;

    static constexpr std::string_view INITIALIZE = "initialize";
    static constexpr std::string_view CREATION_COMPLETE = "creationComplete";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view ENTER = "enter";
    static constexpr std::string_view CLEAR = "clear";
    static constexpr std::string_view SCROLL_START = "scrollStart";
    static constexpr std::string_view SCROLL_COMPLETE = "scrollComplete";
    static constexpr std::string_view BEGIN_INTERACTION = "beginInteraction";
    static constexpr std::string_view END_INTERACTION = "endInteraction";
    static constexpr std::string_view TRANSITION_START = "transitionStart";
    static constexpr std::string_view TRANSITION_COMPLETE = "transitionComplete";
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    static constexpr std::string_view RENDERER_ADD = "rendererAdd";
    static constexpr std::string_view RENDERER_REMOVE = "rendererRemove";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view LAYOUT_DATA_CHANGE = "layoutDataChange";
    static constexpr std::string_view LONG_PRESS = "longPress";
    static constexpr std::string_view SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
    static constexpr std::string_view SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";
};

}  // namespace lattice::events
