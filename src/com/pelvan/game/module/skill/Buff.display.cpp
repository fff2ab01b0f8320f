// The buff's clip, made from the art on first use (display code: outside the game's core).

#include "com/pelvan/game/module/skill/Buff.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::module::skill {

// A failed attempt stores nothing, so a later call looks for the art again. Once the clip exists
// the first line answers, which also keeps it from being added to the juggler twice.
std::shared_ptr<engine::display::MovieClip> Buff::mc() {
    if (m_mc) return m_mc;
    const auto& assets = global::GlobalData::s_assetManager;
    if (!assets) return nullptr;
    const auto textures = assets->getTextures(type + "_mc");
    if (textures.empty()) return nullptr;
    m_mc = std::make_shared<engine::display::MovieClip>(textures, BUFF_FPS);
    const auto& first = textures.front();
    const platform::geom::Rectangle* frame = first->frame();
    // Subtracting the frame's offset moves the pivot by the trimmed margin: a width of 40 with a
    // frame x of -6 gives 20 + 6 = 26, and without a frame 20.
    m_mc->setPivotX(first->width() / 2 - (frame ? frame->x : 0));
    m_mc->setPivotY(first->height() / 2 - (frame ? frame->y : 0));
    map::GameMap::clock().juggler()->add(m_mc);
    return m_mc;
}

}  // namespace com::pelvan::game::module::skill
