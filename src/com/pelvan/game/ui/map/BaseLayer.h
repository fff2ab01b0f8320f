#pragma once
// The base of the battle scene's layers. So far its static removal helper that a finished clip's
// "complete" event calls; the battle scene adds the layer itself and the other helpers.

namespace engine::events { class Event; }

namespace com::pelvan::game::ui::map {

class BaseLayer {
public:
    // "complete" listener of a clip that removes itself: stops listening, and for a clip pauses it,
    // takes its tweens and the clip itself off the battle clock's juggler (and off any other juggler
    // that holds it); then removes the object from its parent and disposes it. An event whose
    // current target is no display object does nothing.
    static void removeSelfMc(engine::events::Event* _e);
};

}  // namespace com::pelvan::game::ui::map
