#include "com/pelvan/game/ui/map/BaseLayer.h"

#include <memory>

#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "engine/animation/Juggler.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::map {

using engine::events::Event;
using engine::events::listen;

void BaseLayer::removeSelfMc(Event* _e) {
    auto* object = _e ? dynamic_cast<engine::display::DisplayObject*>(_e->currentTarget()) : nullptr;
    if (!object) return;
    object->removeEventListener(Event::COMPLETE, listen(&BaseLayer::removeSelfMc));
    if (auto* clip = dynamic_cast<engine::display::MovieClip*>(object)) {
        clip->pause();
        const auto& juggler = module::map::GameMap::clock().juggler();
        if (auto held = clip->weak_from_this().lock()) juggler->removeTweens(platform::Value(held));
        juggler->remove(clip);
        // Any other juggler the caller put it on lets it go as well.
        clip->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    }
    object->removeFromParent(true);
}

}  // namespace com::pelvan::game::ui::map
