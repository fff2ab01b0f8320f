/*
 * Makes nearly transparent quads that take touches and ties their handlers to an owner's
 * subscriptions.
 */
#include "com/pelvan/game/ui/element/TouchArea.h"

#include "engine/display/Quad.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace com::pelvan::game::ui::element {

std::shared_ptr<engine::display::Quad> TouchArea::make(double width, double height, std::string_view name) {
    auto area = std::make_shared<engine::display::Quad>(width, height, 0xFFFFFF, true);
    area->setAlpha(ALPHA);
    area->setName(name);
    return area;
}

void TouchArea::onEnded(const std::shared_ptr<engine::display::Quad>& area, engine::events::Subscriptions& owner,
                        Handler handler) {
    if (!area || !handler) return;
    // The listener keeps a plain pointer, because a shared one stored in the area's own listener
    // would make the area hold itself.
    engine::display::Quad* target = area.get();
    owner.listen(area, engine::events::TouchEvent::TOUCH,
                 engine::events::listen([target, handler = std::move(handler)](engine::events::TouchEvent* e) {
                     // The name is read at the time of the touch, so a later setName changes what
                     // the handler receives.
                     if (e && e->getTouch(target, engine::events::TouchPhase::ENDED)) handler(target->name());
                 }));
}

}  // namespace com::pelvan::game::ui::element
