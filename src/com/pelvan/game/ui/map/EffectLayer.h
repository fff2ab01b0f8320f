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

    // A label of `_width` x `_height` (when negative: characters x size + 6 wide, size + 6 high)
    // with the text in `_font` (the game font when "") at the size GlobalFunction::getPF_Size gives
    // for `_size`, colour `_color` (0xRRGGBB), not bold.
    static std::shared_ptr<engine::text::TextField> newTextField(const std::string& _info, const std::string& _font = "",
                                                                 int _size = 30, std::uint32_t _color = 0, int _x = 0,
                                                                 int _y = 0, int _width = -1, int _height = -1);
    // A 105 x 100 label of the text in the big number font, black, size 96.
    static std::shared_ptr<engine::text::TextField> newText(const std::string& _res, int _x = 0, int _y = 0);

    // A hero portrait (GlobalFunction::getAvatarUI) by its art name. A leading "-" mirrors it; a
    // name holding MORPH_SIGN loses its last character; only the part before the first "|" counts;
    // "user" is the first hero of the player's current team.
    static std::shared_ptr<engine::display::Image> newAvatarImg(const std::string& _res, int _x = 0, int _y = 0);
    // newAvatarImg of the art name of the hero definition `_id`; an id without a definition is
    // taken as the art name itself.
    static std::shared_ptr<engine::display::Image> newAvatarImgById(const std::string& _id, int _x = 0, int _y = 0);
    // The hero definition id behind a portrait art name, after dropping a leading "-": "user" the
    // first hero of the player's current team, "a" the tutorial opponent, "sys" the art name of
    // the hero the client configuration's "sys_aid" names (that id itself when it has no
    // definition), a number the definition of the player's hero with that instance number (the
    // number itself when the player has none); any other name is returned as it is.
    static std::string getAvatarIDByRes(const std::string& _res);

    // The morph mark of a portrait art name.
    static constexpr const char* MORPH_SIGN = ".";
    // The font of newText.
    static constexpr const char* NUMBER_FONT = "Font_numAndtag_3";
};

}  // namespace com::pelvan::game::ui::map
