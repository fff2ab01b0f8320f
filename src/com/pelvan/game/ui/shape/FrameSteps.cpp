/*
 * Drives a screen's animation from its enter-frame events, with steps counted in frames held here
 * and timed tweens handed to the screen's juggler. onFrame() first counts down the steps and
 * collects the ids that are due, then runs them one by one in the order they were added. Steps may
 * therefore add, cancel or clear steps while running.
 */
#include "com/pelvan/game/ui/shape/FrameSteps.h"

#include <algorithm>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/utils/Callback.h"

namespace com::pelvan::game::ui::shape {

using engine::events::Event;

FrameSteps::FrameSteps(screen::PanelBase& panel) : mPanel(panel) {
    if (!mPanel.mJuggler) mPanel.setJuggler();
    auto self = std::static_pointer_cast<engine::events::EventDispatcher>(mPanel.shared_from_this());
    // The listener may outlive the helper when the screen drops it while still on the stage.
    std::weak_ptr<bool> alive = mAlive;
    // `this` is captured raw; mAlive is released with the helper, so lock() then fails and the
    // call is skipped.
    mPanel.subscriptions().listen(self, Event::ENTER_FRAME, engine::events::Listener([this, alive] {
        if (alive.lock()) onFrame();
    }));
}

FrameSteps::~FrameSteps() = default;

engine::animation::Juggler* FrameSteps::juggler() const { return mPanel.mJuggler.get(); }

FrameSteps::Id FrameSteps::afterFrames(int frames, std::function<void()> step, std::function<bool()> counts) {
    const Id id = mNext++;
    // Raising the count to at least 1 makes 0 and negative values run on the next counted frame.
    mSteps.push_back(Step{id, std::max(frames, 1), std::move(step), std::move(counts)});
    return id;
}

std::shared_ptr<engine::animation::Tween> FrameSteps::tween(const platform::Value& target, double seconds,
                                                            const std::string& transition,
                                                            std::vector<std::pair<std::string, double>> to,
                                                            std::function<void()> done) {
    auto* juggler = mPanel.mJuggler.get();
    if (!juggler) return nullptr;
    auto tween = std::make_shared<engine::animation::Tween>(target, seconds, transition);
    for (const auto& [property, value] : to) tween->animate(property, value);
    // The completion is wrapped by the panel's subscriptions, which is what keeps it from running
    // after the screen has left.
    if (done)
        tween->setOnComplete(
            engine::utils::Callback(std::function<void()>(mPanel.subscriptions().guard(std::move(done)))));
    juggler->add(tween);
    return tween;
}

void FrameSteps::cancel(Id id) {
    mSteps.erase(std::remove_if(mSteps.begin(), mSteps.end(), [id](const Step& s) { return s.id == id; }), mSteps.end());
}

void FrameSteps::clear() { mSteps.clear(); }

bool FrameSteps::pending(Id id) const {
    return std::any_of(mSteps.begin(), mSteps.end(), [id](const Step& s) { return s.id == id; });
}

void FrameSteps::onFrame() {
    ++mFrames;
    // Steps added or dropped by a step that runs now take effect from the next frame.
    std::vector<Id> due;
    for (auto& step : mSteps) {
        // A frame that does not count leaves `left` untouched. A step of 2 frames whose condition
        // reads true, false, true runs on the third event.
        if (step.counts && !step.counts()) continue;
        if (--step.left <= 0) due.push_back(step.id);
    }
    for (const Id id : due) {
        // Looked up again by id, since an earlier step in this pass may have moved the entries or
        // removed this one.
        const auto it = std::find_if(mSteps.begin(), mSteps.end(), [id](const Step& s) { return s.id == id; });
        if (it == mSteps.end()) continue;
        // Moved out and erased before the call, so the running function survives a clear() or a
        // growing vector, and pending() already answers false for it.
        auto run = std::move(it->run);
        mSteps.erase(it);
        if (run) run();
    }
}

}  // namespace com::pelvan::game::ui::shape
