#include "com/pelvan/game/ui/map/EffectLayer.h"

#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::map {

using global::GlobalData;
using global::GlobalFunction;

std::shared_ptr<engine::display::MovieClip> EffectLayer::newMc(const std::string& _res, int _x, int _y, int _fps,
                                                               bool _removeSelf) {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) return nullptr;
    const auto textures = assets->getTextures(_res);
    if (textures.empty()) return nullptr;
    auto clip = std::make_shared<engine::display::MovieClip>(textures, _fps);

    const auto& first = textures.front();
    const platform::geom::Rectangle* frame = first->frame();
    const double frameX = frame ? frame->x : 0;
    const double frameY = frame ? frame->y : 0;
    clip->setTouchable(false);
    clip->setPivotX(first->width() / 2 - frameX);
    clip->setPivotY(first->height() / 2 - frameY);
    clip->setX(_x);
    clip->setY(_y);

    if (clip->numFrames() == 1) {
        clip->pause();
    } else if (_removeSelf) {
        clip->setLoop(false);
        clip->addEventListener(engine::events::Event::COMPLETE, engine::events::listen(&BaseLayer::removeSelfMc));
    }
    return clip;
}

std::string EffectLayer::imgName(const std::string& _res) {
    const std::size_t n = _res.size();
    if (n >= 4 && _res.compare(n - 4, 3, "000") == 0) return _res;
    return _res + "0000";
}

std::shared_ptr<engine::display::Image> EffectLayer::newImg(const std::string& _res, int _x, int _y) {
    auto image = std::make_shared<engine::display::Image>(GlobalFunction::getTexture(imgName(_res)));
    image->setTouchable(false);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    image->setX(_x);
    image->setY(_y);
    return image;
}

}  // namespace com::pelvan::game::ui::map
