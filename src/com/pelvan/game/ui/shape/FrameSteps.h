#pragma once
// Steps of a screen's animation that are counted in frames, beside those timed in seconds.
//
// A count in frames ("six frames after the banner left", "the clip runs 41 frames") counts the
// screen's own enter-frame events, whatever time they carry; a duration in seconds runs on the
// screen's own juggler (PanelBase::setJuggler), advanced by the same events. Both kinds stop with
// the screen: the frame listener is one of the screen's owned subscriptions and every completion is
// guarded by them, so nothing runs once the screen left the stage.
//
//   mSteps = std::make_unique<shape::FrameSteps>(*this);
//   mSteps->tween(box, 1.0, "easeOut", {{"alpha", 1}, {"pivotX", 0}}, [this] { slideDone(); });
//   mSteps->afterFrames(6, [this] { bannerDone(); }, [this] { return !bannerOnStage(); });
//
// Headless tests step the screen with enter-frame events of a fixed time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace engine::animation {
class Juggler;
class Tween;
}  // namespace engine::animation
namespace engine::events { class EnterFrameEvent; }
namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::shape {

class FrameSteps {
public:
    using Id = std::uint64_t;

    // Gives the panel its juggler when it has none and listens to its enter-frame events.
    explicit FrameSteps(screen::PanelBase& panel);
    FrameSteps(const FrameSteps&) = delete;
    FrameSteps& operator=(const FrameSteps&) = delete;
    ~FrameSteps();

    // The screen's juggler (null once the screen dropped it in its tear-down).
    engine::animation::Juggler* juggler() const;

    // `step` runs on the `frames`-th enter-frame event from now that finds `counts` true (every
    // event when `counts` is empty); a count of 0 or less runs it on the next event.
    Id afterFrames(int frames, std::function<void()> step, std::function<bool()> counts = {});
    // A tween of `target` over `seconds` on the screen's juggler to the given properties, with the
    // named transition; `done` runs once it ends, never after the screen left the stage. Answers
    // null when the screen has no juggler.
    std::shared_ptr<engine::animation::Tween> tween(const platform::Value& target, double seconds,
                                                    const std::string& transition,
                                                    std::vector<std::pair<std::string, double>> to,
                                                    std::function<void()> done = {});

    // Drops a frame step that has not run yet.
    void cancel(Id id);
    // Drops every frame step.
    void clear();
    bool pending(Id id) const;
    std::size_t pendingCount() const { return mSteps.size(); }
    // Enter-frame events counted since the helper began listening.
    std::uint64_t frames() const { return mFrames; }

private:
    struct Step {
        Id id;
        int left;
        std::function<void()> run;
        std::function<bool()> counts;
    };
    void onFrame();

    screen::PanelBase& mPanel;
    std::vector<Step> mSteps;
    Id mNext = 1;
    std::uint64_t mFrames = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace com::pelvan::game::ui::shape
