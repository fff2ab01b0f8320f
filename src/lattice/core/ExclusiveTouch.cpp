/*
 * Lets one display object at a time hold a touch id on a stage and refuses others that ask for it.
 * forStage hands out one registry per stage from a table shared by the whole program. A claim made
 * with claimTouch ends through removeClaim or when stage_touchHandler sees its touch end.
 * _stageListenerCount follows the number of claims and decides when the stage listener is attached
 * and when the handler detaches it.
 */
#include "lattice/core/ExclusiveTouch.h"

#include <utility>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/errors/ArgumentError.h"

namespace lattice::core {

namespace {

using engine::display::Stage;

// The stage's address is the key, and the table's shared pointer keeps the registry alive between
// calls. shared is false for a stage that no shared_ptr owns; its stageRef is expired from the
// start and says nothing about its life.
struct Entry {
    Stage* stage;
    std::weak_ptr<engine::display::DisplayObject> stageRef;
    bool shared;
    std::shared_ptr<ExclusiveTouch> registry;
};

std::vector<Entry>& stageToObject() {
    static std::vector<Entry> table;
    return table;
}

// Drops the entries whose stage is gone, so that a new stage at the same address starts afresh.
void purge() {
    auto& table = stageToObject();
    // Entries of stages not owned by a shared_ptr stay until disposeForStage, since their expired
    // reference would otherwise drop them at once.
    std::erase_if(table, [](const Entry& e) { return e.shared && e.stageRef.expired(); });
}

void checkTouchID(int touchID) {
    if (touchID < 0) throw platform::errors::ArgumentError("Invalid touch. Touch ID must be >= 0.");
}

}  // namespace

std::shared_ptr<ExclusiveTouch> ExclusiveTouch::forStage(Stage* stage) {
    if (!stage) throw platform::errors::ArgumentError("Stage cannot be null.");
    purge();
    auto& table = stageToObject();
    for (const Entry& e : table)
        if (e.stage == stage) return e.registry;
    auto registry = std::make_shared<ExclusiveTouch>(stage);
    table.push_back(Entry{stage, registry->mStageRef, registry->mStageShared, registry});
    return registry;
}

// Callers that still hold the registry keep it alive; the next forStage for this stage makes a new
// one with no claims.
void ExclusiveTouch::disposeForStage(Stage* stage) {
    purge();
    std::erase_if(stageToObject(), [stage](const Entry& e) { return e.stage == stage; });
}

void ExclusiveTouch::resetForTests() {
    // Moved out first: a registry's destructor must not run inside the table's own erase.
    std::vector<Entry> old = std::move(stageToObject());
    stageToObject().clear();
}

ExclusiveTouch::ExclusiveTouch(Stage* stage) : _stage(stage) {
    if (!stage) throw platform::errors::ArgumentError("Stage cannot be null.");
    mStageRef = stage->weak_from_this();
    mStageShared = !mStageRef.expired();
}

ExclusiveTouch::~ExclusiveTouch() {
    if (stageAlive())
        _stage->removeEventListener(engine::events::TouchEvent::TOUCH,
                                    engine::events::listen(this, &ExclusiveTouch::stage_touchHandler));
}

// A stage without a shared_ptr owner counts as alive throughout, so it must outlive its registry.
bool ExclusiveTouch::stageAlive() const noexcept { return !mStageShared || !mStageRef.expired(); }

bool ExclusiveTouch::claimTouch(int touchID, const std::shared_ptr<engine::display::DisplayObject>& target) {
    if (!target) throw platform::errors::ArgumentError("Target cannot be null.");
    if (target->stage() != _stage) {
        throw platform::errors::ArgumentError(
            "Target cannot claim a touch on the selected stage because it appears on a different stage.");
    }
    checkTouchID(touchID);
    // A second claim is refused even for the same target: claiming id 0 twice gives true, then
    // false, with one CHANGE event.
    if (_claims.count(touchID)) return false;
    _claims[touchID] = target;
    // Tested before the increment, so of two claims made in a row just the first attaches the
    // listener.
    if (_stageListenerCount == 0)
        _stage->addEventListener(engine::events::TouchEvent::TOUCH,
                                 engine::events::listen(this, &ExclusiveTouch::stage_touchHandler));
    ++_stageListenerCount;
    dispatchEventWith(engine::events::Event::CHANGE, false, touchID);
    return true;
}

// An id without a claim is ignored silently, negative ones included, and no CHANGE is sent.
void ExclusiveTouch::removeClaim(int touchID) {
    const auto found = _claims.find(touchID);
    if (found == _claims.end()) return;
    const auto claimant = std::move(found->second);   // alive until the listeners have run
    // Erased before the event goes out, so a listener can claim the same id at once.
    _claims.erase(found);
    --_stageListenerCount;
    dispatchEventWith(engine::events::Event::CHANGE, false, touchID);
}

engine::display::DisplayObject* ExclusiveTouch::getClaim(int touchID) const {
    checkTouchID(touchID);
    const auto found = _claims.find(touchID);
    return found == _claims.end() ? nullptr : found->second.get();
}

void ExclusiveTouch::stage_touchHandler(engine::events::TouchEvent* event) {
    // The ids are taken first, so a claim deleted during the walk neither skips nor repeats another.
    std::vector<int> ids;
    ids.reserve(_claims.size());
    for (const auto& claim : _claims) ids.push_back(claim.first);
    for (int id : ids) {
        // A claim that went during the walk is passed over, so the count drops once per claim.
        if (!_claims.count(id)) continue;
        // With ids 0 and 1 claimed and touch 1 ended, claim 0 stays, the count goes from 2 to 1
        // and the listener remains.
        if (event->getTouch(_stage, engine::events::TouchPhase::ENDED, id)) {
            _claims.erase(id);
            --_stageListenerCount;
        }
    }
    if (_stageListenerCount == 0)
        _stage->removeEventListener(engine::events::TouchEvent::TOUCH,
                                    engine::events::listen(this, &ExclusiveTouch::stage_touchHandler));
}

}  // namespace lattice::core
