#pragma once
// Records the effect clips a screen asks the overlay to play, with their place and timing, while
// it lives (the overlay's effect slot is emptied again on destruction).

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/stage/OverlayHooks.h"

namespace overlaytest {

struct PlayedEffect {
    std::string clip;
    double x = 0, y = 0, scale = 0, time = 0, rate = 0, delay = 0;
    bool operator==(const PlayedEffect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PlayedEffect& e) {
    return out << e.clip << " at (" << e.x << ", " << e.y << ") scale " << e.scale << " time " << e.time << " rate "
               << e.rate << " delay " << e.delay;
}

class OverlayEffectRecorder {
public:
    OverlayEffectRecorder() {
        using com::pelvan::game::ui::stage::OverlayHooks;
        OverlayHooks::get().popEffect = [this](const std::string& clip, double x, double y, double scale, double time,
                                               double rate, double delay) {
            played.push_back({clip, x, y, scale, time, rate, delay});
            return OverlayHooks::Picture();
        };
    }
    ~OverlayEffectRecorder() { com::pelvan::game::ui::stage::OverlayHooks::get().popEffect = nullptr; }
    OverlayEffectRecorder(const OverlayEffectRecorder&) = delete;
    OverlayEffectRecorder& operator=(const OverlayEffectRecorder&) = delete;

    std::vector<PlayedEffect> played;
};

}  // namespace overlaytest
