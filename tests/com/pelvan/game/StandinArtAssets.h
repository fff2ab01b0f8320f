#pragma once
// Test helper: the stand-in art's atlases installed as the game's asset manager
// (GlobalData::s_assetManager) for the helper's life, so that a screen drawn headless shows the
// pictures the stand-in build ships; the manager installed before comes back after. Needs a
// current GPU context.

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "engine/assets/AssetManager.h"

namespace zavtest {

class StandinArtAssets {
public:
    StandinArtAssets() : previous_(com::pelvan::game::global::GlobalData::s_assetManager) {
        standinart::addAtlases(*assets);
        com::pelvan::game::global::GlobalData::s_assetManager = assets;
    }
    ~StandinArtAssets() { com::pelvan::game::global::GlobalData::s_assetManager = previous_; }
    StandinArtAssets(const StandinArtAssets&) = delete;
    StandinArtAssets& operator=(const StandinArtAssets&) = delete;

    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();

private:
    std::shared_ptr<engine::assets::AssetManager> previous_;
};

}  // namespace zavtest
