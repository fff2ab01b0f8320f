#pragma once
// The battle scene's effect layer. So far its display factories, static operations that the battle
// layers and many screens use to build ready-placed display objects from art names: clips, images,
// text fields and hero portraits, and the way from a portrait's art name back to a hero id.
//
// Every object they make sits at the given point with its pivot at its centre (a clip: the centre
// of its first frame's visible content) and takes no touches. None adds it to a parent or a
// juggler: the caller decides where it shows and which clock drives it. Textures are shared with
// the asset manager and the texture cache; disposing an object leaves them alone.

#include <cstdint>
#include <memory>
#include <string>

namespace engine::display {
class Image;
class MovieClip;
}
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::map {

class EffectLayer {
public:
    // A clip of every texture of the asset manager whose name begins with `_res`, in name order, at
    // `_fps` frames a second (at least 1: the clip rejects less); null when there is none. A clip
    // of one frame is paused. A longer clip with `_removeSelf` plays once and then removes and
    // disposes itself (BaseLayer::removeSelfMc); without it the clip loops.
    static std::shared_ptr<engine::display::MovieClip> newMc(const std::string& _res, int _x = 0, int _y = 0,
                                                             int _fps = 30, bool _removeSelf = false);
    // An image of one picture (GlobalFunction::getTexture). A name that does not end in "000" and
    // one more character is the name of the first frame without its number: "0000" is appended.
    static std::shared_ptr<engine::display::Image> newImg(const std::string& _res, int _x = 0, int _y = 0);
    // The picture name newImg loads for the name.
    static std::string imgName(const std::string& _res);
};

}  // namespace com::pelvan::game::ui::map
