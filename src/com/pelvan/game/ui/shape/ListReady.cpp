/*
 * Uses a tween that animates no property as a timer: the panel's flags change at once, and isReady
 * comes back when the tween completes.
 */
#include "com/pelvan/game/ui/shape/ListReady.h"

#include <functional>
#include <memory>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/events/Subscription.h"
#include "engine/utils/Callback.h"

namespace com::pelvan::game::ui::shape {

void markListBusy(screen::PanelBase& panel, double seconds) {
    panel.isReady = false;
    panel.isOut = true;
    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    auto tween = std::make_shared<engine::animation::Tween>(platform::Value(panel.shared_from_this()), seconds);
    screen::PanelBase* self = &panel;
    // The lambda holds a plain pointer and so adds no owner to the panel; the guard keeps it from
    // running once the panel's subscriptions have ended.
    tween->setOnComplete(engine::utils::Callback(
        std::function<void()>(panel.subscriptions().guard([self] { self->isReady = true; }))));
    juggler->add(tween);
}

}  // namespace com::pelvan::game::ui::shape
