/*
 * Connects four hooks of the root screen to the global helpers and the root game object through
 * small lambdas. The game object is looked up at each call rather than at registration, so
 * registering may come before it exists; the two hooks that need it do nothing while it is null.
 */
#include "com/pelvan/game/ui/stage/StageHooks.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

namespace com::pelvan::game::ui::stage {

using global::GlobalData;
using global::GlobalFunction;

void StageHooks::register_() {
    GameHooks& hooks = GameHooks::get();
    if (!hooks.setLoading) hooks.setLoading = [] { GlobalFunction::setLoading(true); };
    if (!hooks.delLoading) hooks.delLoading = [] { GlobalFunction::delLoading(); };
    if (!hooks.closePopAll) {
        hooks.closePopAll = [] {
            if (GlobalData::s_mGameClassObject) GlobalData::s_mGameClassObject->closePopForPanel(-1);
        };
    }
    if (!hooks.initUILayout) {
        hooks.initUILayout = [] {
            if (GlobalData::s_mGameClassObject) GlobalData::s_mGameClassObject->initUILayout();
        };
    }
}

}  // namespace com::pelvan::game::ui::stage
