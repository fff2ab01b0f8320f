/*
 * Registers one callback on the native stage and remembers the engine, host and id needed to take
 * it off again. The engine and host are plain pointers, so removal first confirms that they still
 * hold.
 */
#include "lattice/utils/NativeStageListener.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"

namespace lattice::utils {

NativeStageListener::~NativeStageListener() { remove(); }

void NativeStageListener::add(Callback callback, int priority) {
    remove();
    engine::core::Engine* engine = engine::core::Engine::current();
    // The earlier listener is already gone here, so without a stage the object ends up inactive.
    if (!engine || !engine->nativeStage()) return;
    mEngine = engine;
    mHost = engine->nativeStage();
    mAlive = std::make_shared<char>();
    std::weak_ptr<char> alive = mAlive;
    mId = mHost->addEventListener(
        [alive, callback = std::move(callback)](platform::NativeEvent& event) {
            if (!alive.expired()) callback(event);
        },
        priority);
}

void NativeStageListener::remove() {
    mAlive.reset();  // a delivery under way calls nothing more
    if (mId) {
        const auto& engines = engine::core::Engine::all();
        // The remembered engine is only compared by address until it is found among the living
        // ones; calling it before that could touch a destroyed object.
        if (std::find(engines.begin(), engines.end(), mEngine) != engines.end() && mEngine->nativeStage() == mHost)
            mHost->removeEventListener(mId);
    }
    mId = 0;
    mEngine = nullptr;
    mHost = nullptr;
}

}  // namespace lattice::utils
