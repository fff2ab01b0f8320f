/*
 * Builds the two sign-in screens, shows one at a time and loads the music and fonts once per run.
 * The load's state lives in `GlobalData`, not in the layer: `s_mEnqueue_isLoading` marks a running
 * load and `s_load2Status` a completed one, so a later layer can tell whether to start it. `init`
 * and `retrySignInLoad` test both, set the loading flag and call `loadSignInAssets`, which clears
 * the flag on each failure it handles.
 */
#include "com/pelvan/game/ui/stage/LayoutUIService.h"

#include <exception>

#include "com/pelvan/game/global/GlobalConstUIName.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/LoaderTools.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/assets/AssetManager.h"
#include "engine/utils/formatString.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/loader/File.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::stage {

using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::LoaderTools;
using com::pelvan::global::MainConfig;
using global::GlobalConstUIName;
using global::GlobalData;
using global::GlobalFunction;

LayoutUIService::LayoutUIService() = default;
LayoutUIService::~LayoutUIService() = default;

void LayoutUIService::init() {
    LayerPanels& panels = LayerPanels::get();
    mPanelServiceMain = LayerPanels::make(panels.makeServiceMain);
    mPanelServiceMasterName = LayerPanels::make(panels.makeServiceMasterName);
    if (GlobalData::s_load2Status != 0 || GlobalData::s_mEnqueue_isLoading) {
        showPanel("service_main");
        return;
    }
    GlobalData::s_mEnqueue_isLoading = true;
    // Without the texture the shared background stays as it was. The slice grid's middle part runs
    // from x 70 to 130 and from y 57 to 92; the corners around it keep their size.
    if (auto texture = GlobalFunction::getTexture(S9_UI_BG_TEXTURE)) {
        GlobalConstUIName::s_S9_UI_BG = std::make_shared<lattice::textures::Scale9Textures>(
            texture, platform::geom::Rectangle(70, 57, 60, 35));
    }
    showPanel("service_main");
    loadSignInAssets();
}

void LayoutUIService::loadSignInAssets() {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) {
        platform::utils::trace("LayoutUIService: no asset manager: the sign-in assets are not loaded");
        // Clearing the flag while `s_load2Status` is still 0 lets `retrySignInLoad` or the next
        // layer start over.
        GlobalData::s_mEnqueue_isLoading = false;
        return;
    }
    const std::string music = LoaderTools::resolve(MainConfig::s_appAssetsDirString + "assets/audio/main.mp3");
    // The scale factor names the folder: a factor of 2 gives "assets/fonts/2x".
    const std::string fonts =
        LoaderTools::resolve(engine::utils::formatString("assets/fonts/{0}x", GlobalStaticConst::s_scaleFactor));
    assets->enqueue(platform::Value(std::make_shared<platform::loader::File>(music)));
    assets->enqueue(platform::Value(std::make_shared<platform::loader::File>(fonts)));
    try {
        // The callback captures nothing and writes only statics, so it may still run after this
        // layer is gone. Exactly 1 marks the end; smaller ratios only update `s_loadRatio`.
        assets->loadQueue([](double ratio) {
            s_loadRatio = ratio;
            if (ratio != 1) return;
            GlobalData::s_load2Status = 1;
            GlobalData::s_reLoginGame = false;
            GlobalData::s_mEnqueue_isLoading = false;
        });
    } catch (const std::exception& e) {
        // The queue could not start (no ready engine, or another load still runs): the next
        // sign-in layer tries again instead of waiting for a load that never ends.
        platform::utils::trace(std::string("LayoutUIService: sign-in assets not loaded: ") + e.what());
        GlobalData::s_mEnqueue_isLoading = false;
    }
}

void LayoutUIService::retrySignInLoad() {
    if (GlobalData::s_load2Status != 0 || GlobalData::s_mEnqueue_isLoading) return;
    // The flag is set before the call because `loadSignInAssets` may clear it again on failure;
    // set afterwards, it would block every later try.
    GlobalData::s_mEnqueue_isLoading = true;
    loadSignInAssets();
}

void LayoutUIService::showPanel(const std::string& _id, bool, bool, const platform::Value&, bool) {
    // The layer is emptied whatever the id, so an unknown id or a screen that was not made leaves
    // nothing showing. The other parameters are not used.
    clear();
    if (_id == "service_main" && mPanelServiceMain) {
        addChildAt(mPanelServiceMain, 0);
    } else if (_id == "service_masterName" && mPanelServiceMasterName) {
        addChildAt(mPanelServiceMasterName, 0);
    }
}

void LayoutUIService::onUPDATE(engine::events::Event* _event) {
    if (!_event || _event->type() != "update_PanelServiceMasterName" || !mPanelServiceMasterName) return;
    // The screen is refreshed whether or not it is the one showing, as both are kept from `init`
    // on.
    if (LayerPanels::get().updatePanel) LayerPanels::get().updatePanel(*mPanelServiceMasterName, _event);
}

void LayoutUIService::clearAndRemove() {
    // The main screen's own clean-up runs while its children are still there. The pointers are
    // dropped after the children are gone, and from then on `showPanel` shows nothing and
    // `onUPDATE` returns early.
    LayerPanels::clear(mPanelServiceMain.get());
    utils::EngineTools::removeChildrenClear(mPanelServiceMain.get(), true, true);
    utils::EngineTools::removeChildrenClear(mPanelServiceMasterName.get(), true, true);
    utils::EngineTools::removeChildrenClear(this, true, true);
    mPanelServiceMasterName.reset();
    mPanelServiceMain.reset();
    dispose();
}

}  // namespace com::pelvan::game::ui::stage
