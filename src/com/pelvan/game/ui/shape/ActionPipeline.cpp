/*
 * Collects refusal checks and an optional question, then runs them in front of a send. Chained
 * calls only store their arguments; everything is evaluated in run, which either sends at once or
 * leaves the send to the dialog's ok button.
 */
#include "com/pelvan/game/ui/shape/ActionPipeline.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "engine/events/Subscription.h"
#include "lattice/core/LatticeControl.h"

namespace com::pelvan::game::ui::shape {

ActionPipeline& ActionPipeline::check(std::function<bool()> refuses, std::function<void()> explain) {
    mChecks.push_back({std::move(refuses), std::move(explain)});
    return *this;
}

ActionPipeline& ActionPipeline::confirm(std::string title, std::string text) {
    mConfirm = true;
    mTitle = std::move(title);
    mText = std::move(text);
    return *this;
}

bool ActionPipeline::run(std::function<void()> send) {
    for (const Check& c : mChecks) {
        if (c.refuses && c.refuses()) {
            if (c.explain) c.explain();
            return false;
        }
    }
    if (!mConfirm) {
        if (send) send();
        return true;
    }
    panel::AlertButtonGroup group;
    // The send is moved into the closure because the dialog outlives this call. With a
    // confirmation set, the true answered below means only that the question was asked.
    group.ok = mOwner.subscriptions().guard([send = std::move(send)] {
        if (send) send();
    });
    group.no = &global::GlobalFunction::functionNull;
    global::GlobalFunction::popAlert(mTitle, mText, std::move(group), true);
    return true;
}

}  // namespace com::pelvan::game::ui::shape
