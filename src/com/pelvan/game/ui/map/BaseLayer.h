#pragma once
// The base of every layer of the battle scene: a sprite that takes no touches until the scene makes
// it touchable, inserts at a clamped index, and clears without disposing its children. Its static
// removal helpers are what decorative pieces call at the end of their last tween or clip to take
// themselves off the scene.

#include "engine/display/Sprite.h"
#include "platform/Value.h"

#include <memory>

namespace engine::events { class Event; }

namespace com::pelvan::game::ui::map {

class BaseLayer : public engine::display::Sprite {
public:
    // Frames per second of backgrounds, effects and the rest of the battle's clips.
    static constexpr int BG_FPS = 10;
    static constexpr int EFFECT_FPS = 15;
    static constexpr int BASE_FPS = 30;

    BaseLayer();
    ~BaseLayer() override;

    // Inserts at the index clamped to 0 ... number of children.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index) override;
    // Brings the object to the top of this layer when this layer holds it.
    virtual void setFirst(const DisplayObjectPtr& _do);
    // Builds the layer's content; the base builds nothing.
    virtual void init(const platform::Value& _obj = platform::Value::null());
    // Removes every child, none disposed.
    virtual void clear();

    // Takes the object off the battle clock: a clip is paused and taken off the battle clock's
    // juggler, and the object's tweens there are dropped; then it is removed from its parent and
    // disposed. Null does nothing.
    static void removeSelf(const DisplayObjectPtr& _do);
    // "removedFromStage" listener: stops listening and disposes the event's current target (a label
    // that leaves the stage with its holder).
    static void removeSelfDispose(engine::events::Event* _e);
    // removeSelf of an image whose texture belongs to it alone (an after-image): the texture is
    // disposed as well.
    static void removeImg(const DisplayObjectPtr& _do);
    // "complete" listener of a clip that removes itself: stops listening, and for a clip pauses it,
    // takes its tweens and the clip itself off the battle clock's juggler (and off any other juggler
    // that holds it); then removes the object from its parent and disposes it. An event whose
    // current target is no display object does nothing.
    static void removeSelfMc(engine::events::Event* _e);
};

}  // namespace com::pelvan::game::ui::map
