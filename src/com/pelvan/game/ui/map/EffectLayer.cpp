#include "com/pelvan/game/ui/map/EffectLayer.h"

#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/text/TextField.h"
#include "platform/Value.h"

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
using platform::Value;

namespace {

std::string beforeBar(const std::string& name) { return name.substr(0, name.find('|')); }

// The first entry of the player's current team as text ("" when there is none).
std::string currentTeamFirst() {
    const Value& entry = GlobalData::s_userData()["team"][std::size_t(GlobalData::s_tempTeamID)][0];
    return entry.isNullish() ? std::string() : platform::ToString(entry);
}

// The art name of the hero definition, or null when there is none.
const std::string* definitionRes(const std::string& id) {
    auto data = command::avatar::AvatarManager::getOnlyExample()->getData(id);
    return data ? &data->res : nullptr;
}

template <class T>
void centre(T& object, int x, int y) {
    object.setTouchable(false);
    object.setPivotX(object.width() / 2);
    object.setPivotY(object.height() / 2);
    object.setX(x);
    object.setY(y);
}

}  // namespace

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
    centre(*image, _x, _y);
    return image;
}

std::shared_ptr<engine::text::TextField> EffectLayer::newTextField(const std::string& _info, const std::string& _font,
                                                                   int _size, std::uint32_t _color, int _x, int _y,
                                                                   int _width, int _height) {
    const std::string& font = _font.empty() ? com::pelvan::global::GlobalConfig::FONT_0 : _font;
    const int size = GlobalFunction::getPF_Size(_size);
    const int width =
        _width < 0 ? platform::ToInt32(double(utils::Utf16View(_info).length()) * size + 6) : _width;
    const int height = _height < 0 ? size + 6 : _height;
    auto field = std::make_shared<engine::text::TextField>(width, height, _info, font, size, _color, false);
    centre(*field, _x, _y);
    return field;
}

std::shared_ptr<engine::text::TextField> EffectLayer::newText(const std::string& _res, int _x, int _y) {
    auto field = std::make_shared<engine::text::TextField>(105, 100, _res, NUMBER_FONT, 96, 0, false);
    centre(*field, _x, _y);
    return field;
}

std::shared_ptr<engine::display::Image> EffectLayer::newAvatarImg(const std::string& _res, int _x, int _y) {
    std::string name = _res;
    const bool mirrored = !name.empty() && name.front() == '-';
    if (mirrored) name.erase(0, 1);
    if (name.find(MORPH_SIGN) != std::string::npos) name.pop_back();
    name = beforeBar(name);
    if (name == "user") name = currentTeamFirst();
    auto image = GlobalFunction::getAvatarUI(name);
    centre(*image, _x, _y);
    if (mirrored) image->setScaleX(-1);
    return image;
}

std::shared_ptr<engine::display::Image> EffectLayer::newAvatarImgById(const std::string& _id, int _x, int _y) {
    const std::string* res = definitionRes(_id);
    return newAvatarImg(res ? *res : _id, _x, _y);
}

std::string EffectLayer::getAvatarIDByRes(const std::string& _res) {
    std::string name = _res;
    if (!name.empty() && name.front() == '-') name.erase(0, 1);
    if (name == "user") return beforeBar(currentTeamFirst());
    if (name == "a") return module::guide::GuideData::monsterId();
    if (name == "sys") {
        const Value& aid = GlobalData::s_mConfig_client["sys_aid"];
        const std::string id = aid.isNullish() ? std::string() : platform::ToString(aid);
        const std::string* res = definitionRes(id);
        return res ? *res : id;
    }
    if (!utils::Tools::strIsNumber(Value(name))) return name;
    const Value& avatars = GlobalData::s_userData()["avatars"];
    if (const auto& members = avatars.object()) {
        for (const auto& [key, record] : members->members()) {
            const std::size_t bar = key.find('|');
            if (bar != std::string::npos && key.compare(bar + 1, std::string::npos, name) == 0) {
                return key.substr(0, bar);
            }
        }
    }
    return name;
}

}  // namespace com::pelvan::game::ui::map
