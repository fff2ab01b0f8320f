#pragma once
// The busy screen: it dims the whole stage, slides in a framed picture from the left with a hero
// walking back and forth behind the frame and a random loading tip along the picture's foot, and
// takes every touch while it is shown. Everything is built on its arrival on the stage and released
// when it leaves it (then its hold on the game-wide touch lock ends). All its animation runs on a juggler
// of its own, advanced by its enter-frame events. GlobalFunction::setLoading and delLoading show and
// remove it.

#include <memory>

#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "engine/display/Sprite.h"

namespace engine::animation { class Juggler; }
namespace engine::display {
class Image;
class MovieClip;
class Quad;
}
namespace engine::events {
class EnterFrameEvent;
class Event;
}
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::stage {

class LayoutUILoading : public engine::display::Sprite {
public:
    static constexpr const char* BG_BACK = "A_loading_bg_back_0000";
    static constexpr const char* BG_FRONT = "A_loading_bg_front_0000";
    // The frames of the walking hero: every picture whose name starts with it, in name order.
    static constexpr const char* AVATAR_PREFIX = "A_loading_avatar_";
    // The language-table ids of the tips, and the narrower range tried when the first is empty.
    static constexpr int TIP_FIRST = 46000;
    static constexpr int TIP_LAST = 46099;
    static constexpr int TIP_FALLBACK_LAST = 46020;
    static constexpr double SLIDE_TIME = 0.6;
    static constexpr double WALK_TIME = 3;

    LayoutUILoading();
    ~LayoutUILoading() override;

    std::shared_ptr<engine::display::MovieClip> mAvatar;
    std::shared_ptr<engine::animation::Juggler> mJuggler;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<engine::display::Quad> mQuad_bg;
    std::shared_ptr<engine::display::Image> mBg_back;
    std::shared_ptr<engine::display::Image> mBg_front;
    // The tip text (kept for tests and the state dump; the box owns it).
    std::shared_ptr<engine::text::TextField> mTip;
    // Held while the overlay is on the stage: the game under the veil takes no touches, and its
    // end does not unlock a game that a screen still holds locked.
    shape::TouchLock mTouchLock;

    virtual void onADDED_TO_STAGE(engine::events::Event* _event);
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* _event);
    virtual void onEnterFrame(engine::events::EnterFrameEvent* _event);
    // The walk: to the right end of the frame, then back to x 30, each over WALK_TIME.
    virtual void clipAvatarX_a();
    virtual void clipAvatarX_b();

private:
    void init();
};

}  // namespace com::pelvan::game::ui::stage
