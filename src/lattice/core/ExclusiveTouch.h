#pragma once
// The touch claims of one stage: a display object claims a touch (by id) for itself so that
// others following the same touch let go of it (they listen to "change", sent with the touch id
// when a touch is claimed and when a claim is removed, and ask getClaim). A claim lasts until its
// touch ends anywhere on the stage (no event) or removeClaim ends it.
//
// One registry per stage through forStage. The registry table holds no stage alive: an entry goes
// with disposeForStage (the next forStage makes a new, empty registry) or when its stage is gone.
// A claimant is held strongly while its claim lasts. The registry listens to "touch" on its stage
// from the first claim until a touch event finds no claim left.

#include <map>
#include <memory>

#include "engine/events/EventDispatcher.h"

namespace engine::display {
class DisplayObject;
class Stage;
}
namespace engine::events { class TouchEvent; }

namespace lattice::core {

class ExclusiveTouch : public engine::events::EventDispatcher {
public:
    // ArgumentError "Stage cannot be null." for null.
    static std::shared_ptr<ExclusiveTouch> forStage(engine::display::Stage* stage);
    static void disposeForStage(engine::display::Stage* stage);
    // Forgets every registry (tests).
    static void resetForTests();

    explicit ExclusiveTouch(engine::display::Stage* stage);
    ~ExclusiveTouch() override;

    // ArgumentError for a null target, a target on another stage and a negative id; false when the
    // touch is claimed already.
    virtual bool claimTouch(int touchID, const std::shared_ptr<engine::display::DisplayObject>& target);
    // Nothing for a touch without a claim (a negative id included).
    virtual void removeClaim(int touchID);
    // The claimant, or null. ArgumentError for a negative id.
    virtual engine::display::DisplayObject* getClaim(int touchID) const;

    engine::display::Stage* stage() const noexcept { return _stage; }
    int claimCount() const noexcept { return _stageListenerCount; }

protected:
    virtual void stage_touchHandler(engine::events::TouchEvent* event);

    int _stageListenerCount = 0;
    engine::display::Stage* _stage;
    std::map<int, std::shared_ptr<engine::display::DisplayObject>> _claims;

private:
    bool stageAlive() const noexcept;

    std::weak_ptr<engine::display::DisplayObject> mStageRef;
    bool mStageShared = false;
};

}  // namespace lattice::core
