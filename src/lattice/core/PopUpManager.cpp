/*
 * Keeps a list that pairs engines with their pop-up managers and sends the static calls to the
 * right one. forEngine is the centre: it drops entries whose engine or stage is gone, looks for
 * the engine, and only then calls the factory, settles the new manager's root and records it. The
 * forwarding statics resolve the current engine anew on each call.
 */
#include "lattice/core/PopUpManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "lattice/core/DefaultPopUpManager.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::core {

namespace {

// The factory a fresh start uses: a DefaultPopUpManager.
PopUpManager::Factory defaultFactory() {
    return [] { return std::make_shared<DefaultPopUpManager>(); };
}

PopUpManager::Factory& factorySlot() {
    // Built on the first call, so code that runs during static initialisation elsewhere still
    // finds a ready factory.
    static PopUpManager::Factory factory = defaultFactory();
    return factory;
}

struct Entry {
    // Not owned and possibly dangling: isLive compares the address before anything reads through
    // it.
    engine::core::Engine* engine;
    // Tells a later engine at the same address from the one the manager was made for.
    std::weak_ptr<engine::display::Stage> stage;
    std::shared_ptr<controls::popups::IPopUpManager> manager;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

bool isLive(const Entry& entry) {
    const auto& engines = engine::core::Engine::all();
    // Membership comes first because the engine may be destroyed; only an address found among the
    // existing engines is dereferenced below.
    if (std::find(engines.begin(), engines.end(), entry.engine) == engines.end()) return false;
    const auto stage = entry.stage.lock();
    return stage && stage == entry.engine->stage();
}

}  // namespace

const PopUpManager::Factory& PopUpManager::popUpManagerFactory() noexcept { return factorySlot(); }

void PopUpManager::setPopUpManagerFactory(Factory value) { factorySlot() = std::move(value); }

std::shared_ptr<controls::popups::IPopUpManager> PopUpManager::forEngine(engine::core::Engine* engine) {
    if (!engine) throw platform::errors::ArgumentError("PopUpManager not found. Engine cannot be null.");
    auto& list = entries();
    // Managers of engines that went away go with them (moved out first: a manager's destructor may
    // come back here).
    std::vector<Entry> gone;
    for (auto it = list.begin(); it != list.end();) {
        if (isLive(*it)) {
            ++it;
        } else {
            gone.push_back(std::move(*it));
            it = list.erase(it);
        }
    }
    // The destructors run here, between the two walks over the list, so a nested forEngine call
    // cannot invalidate an iterator in use.
    gone.clear();
    for (const Entry& entry : list) {
        if (entry.engine == engine) return entry.manager;
    }
    const Factory& factory = factorySlot();
    std::shared_ptr<IPopUpManager> manager = factory ? factory() : nullptr;
    // Nothing has been recorded yet, so a failed call leaves no entry and the next one asks the
    // factory again.
    if (!manager) {
        throw platform::errors::IllegalOperationError(
            "PopUpManager cannot make a pop-up manager: popUpManagerFactory is not set or made none.");
    }
    const std::shared_ptr<engine::display::Stage>& stage = engine->stage();
    const auto root = manager->root();
    // A factory may hand back a manager whose root is already on this stage, and that root is
    // kept. A missing root, or one on another stage or on none, is replaced by the stage itself.
    if (stage && (!root || root->stage() != stage.get())) manager->setRoot(stage);
    list.push_back({engine, stage, manager});
    return manager;
}

const PopUpManager::OverlayFactory& PopUpManager::overlayFactory() {
    // A null current engine ends in forEngine's ArgumentError, here and in the forwards below. The
    // list keeps the manager alive after the temporary pointer is gone.
    return forEngine(engine::core::Engine::current())->overlayFactory();
}

void PopUpManager::setOverlayFactory(OverlayFactory value) {
    forEngine(engine::core::Engine::current())->setOverlayFactory(std::move(value));
}

std::shared_ptr<engine::display::DisplayObjectContainer> PopUpManager::root() {
    return forEngine(engine::core::Engine::current())->root();
}

void PopUpManager::setRoot(std::shared_ptr<engine::display::DisplayObjectContainer> value) {
    forEngine(engine::core::Engine::current())->setRoot(std::move(value));
}

PopUpManager::DisplayObjectPtr PopUpManager::addPopUp(DisplayObjectPtr popUp, bool isModal, bool isCentered,
                                                      OverlayFactory customOverlayFactory) {
    return forEngine(engine::core::Engine::current())
        ->addPopUp(std::move(popUp), isModal, isCentered, std::move(customOverlayFactory));
}

PopUpManager::DisplayObjectPtr PopUpManager::removePopUp(DisplayObjectPtr popUp, bool dispose) {
    return forEngine(engine::core::Engine::current())->removePopUp(std::move(popUp), dispose);
}

bool PopUpManager::isPopUp(const engine::display::DisplayObject* popUp) {
    return forEngine(engine::core::Engine::current())->isPopUp(popUp);
}

bool PopUpManager::isTopLevelPopUp(const engine::display::DisplayObject* popUp) {
    return forEngine(engine::core::Engine::current())->isTopLevelPopUp(popUp);
}

void PopUpManager::centerPopUp(engine::display::DisplayObject* popUp) {
    forEngine(engine::core::Engine::current())->centerPopUp(popUp);
}

void PopUpManager::resetForTests() {
    std::vector<Entry> gone;
    // Swapped out before destruction, so a manager's destructor that calls forEngine meets an
    // empty list, not one being torn down.
    gone.swap(entries());
    gone.clear();
    factorySlot() = defaultFactory();
}

}  // namespace lattice::core
