/*
 * Gives the battle layers their shared child handling and the static helpers by which finished
 * pieces leave the scene. removeSelf, removeImg and removeSelfMc take an object off the battle
 * clock before they dispose it, so that no tween left there works on a disposed object. removeSelf
 * and removeImg are handed the object, while removeSelfDispose and removeSelfMc are listeners that
 * find it as the event's current target.
 */
#include "com/pelvan/game/ui/map/BaseLayer.h"

#include <algorithm>
#include <memory>

#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "engine/animation/Juggler.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/textures/Texture.h"

namespace com::pelvan::game::ui::map {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;

namespace {

// Pauses a clip and takes its tweens off the battle clock.
void stopClip(engine::display::MovieClip& clip) {
    clip.pause();
    module::map::GameMap::clock().juggler()->removeTweensOf(&clip);
}

}  // namespace

BaseLayer::BaseLayer() { setTouchable(false); }

BaseLayer::~BaseLayer() = default;

BaseLayer::DisplayObjectPtr BaseLayer::addChildAt(DisplayObjectPtr child, int index) {
    // With 3 children an index of 9 becomes 3, the top, and -1 becomes 0, the bottom.
    return Sprite::addChildAt(std::move(child), std::clamp(index, 0, numChildren()));
}

void BaseLayer::setFirst(const DisplayObjectPtr& _do) {
    if (_do && _do.get() != this && contains(_do.get())) setChildIndex(_do, numChildren() - 1);
}

void BaseLayer::init(const platform::Value&) {}

void BaseLayer::clear() { removeChildren(0, -1, false); }

void BaseLayer::removeSelf(const DisplayObjectPtr& _do) {
    if (!_do) return;
    const auto& juggler = module::map::GameMap::clock().juggler();
    if (auto* clip = dynamic_cast<engine::display::MovieClip*>(_do.get())) {
        clip->pause();
        // The clip sits on the juggler in its own right, apart from the tweens that target it, so
        // it needs a call of its own.
        juggler->remove(clip);
    }
    juggler->removeTweensOf(_do.get());
    _do->removeFromParent(true);
}

void BaseLayer::removeSelfDispose(Event* _e) {
    auto* object = _e ? dynamic_cast<DisplayObject*>(_e->currentTarget()) : nullptr;
    if (!object) return;
    object->removeEventListener(Event::REMOVED_FROM_STAGE, listen(&BaseLayer::removeSelfDispose));
    object->dispose();
}

void BaseLayer::removeImg(const DisplayObjectPtr& _do) {
    auto* image = dynamic_cast<engine::display::Image*>(_do.get());
    // Fetched before removeSelf disposes the image; the shared pointer holds the texture until its
    // own dispose below. It stays null for an object that is no image.
    const std::shared_ptr<engine::textures::Texture> texture = image ? image->texture() : nullptr;
    removeSelf(_do);
    if (texture) texture->dispose();
}

void BaseLayer::removeSelfMc(Event* _e) {
    auto* object = _e ? dynamic_cast<DisplayObject*>(_e->currentTarget()) : nullptr;
    if (!object) return;
    // Dropped first, so that a further COMPLETE cannot run the removal a second time.
    object->removeEventListener(Event::COMPLETE, listen(&BaseLayer::removeSelfMc));
    if (auto* clip = dynamic_cast<engine::display::MovieClip*>(object)) {
        stopClip(*clip);
        module::map::GameMap::clock().juggler()->remove(clip);
        // Any other juggler the caller put it on lets it go as well.
        clip->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    }
    object->removeFromParent(true);
}

}  // namespace com::pelvan::game::ui::map
