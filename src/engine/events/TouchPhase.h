#pragma once
// The phases of a touch, compared by value.

#include <string_view>

namespace engine::events {

class TouchPhase {
public:
    TouchPhase() = delete;  // class-level members only

    // A pointer over the stage without being pressed (the mouse); also the phase of a new touch.
    static constexpr std::string_view HOVER = "hover";
    // The finger or button went down.
    static constexpr std::string_view BEGAN = "began";
    // It moved while down.
    static constexpr std::string_view MOVED = "moved";
    // It is down and had no update in a pass in which other touches had one.
    static constexpr std::string_view STATIONARY = "stationary";
    // It was lifted, or ended by an interruption.
    static constexpr std::string_view ENDED = "ended";
};

}  // namespace engine::events
