/*
 * Keeps one program-wide switch and, for each stage, a stack of focus managers whose last entry is
 * the active one. Pushing checks the switch, asks the factory for a manager, disables the old top
 * and then enables the new one; removing the top hands activity back to the manager below.
 * Enabling or disabling a manager may call back into these functions, so entries are copied or
 * moved out before such a call. Stacks of vanished stages are dropped when a stack is next looked
 * up or a manager removed.
 */
#include "lattice/core/FocusManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "lattice/core/DefaultFocusManager.h"
#include "lattice/core/IFocusManager.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::core {

namespace {

using engine::display::DisplayObject;
using engine::display::Stage;

// stage serves as a key for comparison; stageRef tells whether that stage still exists, since a
// new stage can get the address of a destroyed one.
struct Stack {
    Stage* stage;
    std::weak_ptr<DisplayObject> stageRef;
    std::vector<std::shared_ptr<IFocusManager>> managers;
};

struct State {
    bool isEnabled = false;
    FocusManager::Factory factory = &FocusManager::defaultFocusManagerFactory;
    std::vector<Stack> stageToStack;
};

State& state() {
    static State s;
    return s;
}

// Forgets the stacks of stages that are gone (moved out first: managers may come back here as they
// are destroyed).
void purge() {
    std::vector<Stack> gone;
    auto& stacks = state().stageToStack;
    for (auto it = stacks.begin(); it != stacks.end();) {
        if (it->stageRef.expired()) {
            gone.push_back(std::move(*it));
            it = stacks.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<std::shared_ptr<IFocusManager>>& getStackForStage(Stage* stage) {
    // Purging first keeps a new stage at a reused address from inheriting a dead stage's managers.
    // The returned reference holds only until the table changes.
    purge();
    for (Stack& s : state().stageToStack)
        if (s.stage == stage) return s.managers;
    // The stage has to be owned by a shared_ptr; otherwise weak_from_this() is empty, counts as
    // expired, and the next purge drops the entry.
    state().stageToStack.push_back(Stack{stage, stage->weak_from_this(), {}});
    return state().stageToStack.back().managers;
}

void requireEnabled() {
    if (!state().isEnabled)
        throw platform::errors::IllegalOperationError(std::string(FocusManager::FOCUS_MANAGER_NOT_ENABLED_ERROR));
}

}  // namespace

bool FocusManager::isEnabled() noexcept { return state().isEnabled; }

void FocusManager::setIsEnabled(bool value) {
    State& s = state();
    if (value == s.isEnabled) return;
    s.isEnabled = value;
    if (value) {
        // The switch is already on here, as pushFocusManager() demands. Without a current engine
        // or stage it stays on with no manager.
        if (auto* engine = engine::core::Engine::current(); engine && engine->stage()) pushFocusManager(engine->stage().get());
        return;
    }
    // Taken out of the shared state first, so a callback from a manager being disabled finds no
    // stacks and cannot disturb this loop.
    std::vector<Stack> stacks = std::move(s.stageToStack);
    s.stageToStack.clear();
    for (Stack& stack : stacks) {
        while (!stack.managers.empty()) {
            const std::shared_ptr<IFocusManager> top = stack.managers.back();
            stack.managers.pop_back();
            top->setIsEnabled(false);
        }
    }
}

const FocusManager::Factory& FocusManager::focusManagerFactory() noexcept { return state().factory; }

void FocusManager::setFocusManagerFactory(Factory value) { state().factory = std::move(value); }

std::shared_ptr<IFocusManager> FocusManager::defaultFocusManagerFactory(engine::display::DisplayObjectContainer* root) {
    return std::make_shared<DefaultFocusManager>(root);
}

std::shared_ptr<IFocusManager> FocusManager::pushFocusManager(engine::display::DisplayObjectContainer* root) {
    requireEnabled();
    Stage* stage = root ? root->stage() : nullptr;
    if (!stage) throw platform::errors::ArgumentError("A focus manager's root must be on a stage.");
    const Factory& factory = state().factory;
    std::shared_ptr<IFocusManager> manager = factory ? factory(root) : nullptr;
    if (!manager) throw platform::errors::IllegalOperationError("The focus manager factory made no focus manager.");
    const auto& stack = getStackForStage(stage);
    const std::shared_ptr<IFocusManager> top = stack.empty() ? nullptr : stack.back();
    if (top) top->setIsEnabled(false);
    getStackForStage(stage).push_back(manager);   // looked up again: listeners may have run
    manager->setIsEnabled(true);
    return manager;
}

void FocusManager::removeFocusManager(const std::shared_ptr<IFocusManager>& manager) {
    requireEnabled();
    purge();
    for (Stack& s : state().stageToStack) {
        auto& stack = s.managers;
        const auto found = std::find(stack.begin(), stack.end(), manager);
        if (found == stack.end()) continue;
        // Compared with the size after the erase: of three managers, removing index 2 leaves size
        // 2, so it was the top and index 1 takes over; removing index 1 also leaves size 2, and no
        // other manager is enabled.
        const auto index = found - stack.begin();
        const std::shared_ptr<IFocusManager> removed = *found;   // alive until it is disabled
        stack.erase(found);
        // Only a manager removed from the top, with one below it, hands over.
        const std::shared_ptr<IFocusManager> below =
            index > 0 && index == static_cast<long>(stack.size()) ? stack.back() : nullptr;
        removed->setIsEnabled(false);
        if (below) below->setIsEnabled(true);
        return;
    }
}

int FocusManager::stackSize(const engine::display::DisplayObjectContainer* stage) {
    // Does not purge, so expired entries are passed over here.
    for (const Stack& s : state().stageToStack)
        if (s.stage == stage && !s.stageRef.expired()) return static_cast<int>(s.managers.size());
    return 0;
}

void FocusManager::resetForTests() {
    State& s = state();
    std::vector<Stack> stacks = std::move(s.stageToStack);
    s.stageToStack.clear();
    s.isEnabled = false;
    s.factory = &FocusManager::defaultFocusManagerFactory;
    for (Stack& stack : stacks)
        for (auto it = stack.managers.rbegin(); it != stack.managers.rend(); ++it) (*it)->setIsEnabled(false);
}

}  // namespace lattice::core
