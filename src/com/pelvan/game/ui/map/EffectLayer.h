#pragma once
// The battle scene's effect layer: the effect player and the display factories.
//
// The effect player plays effects named by effect id ("E_" + kind digit + three digits + "_" + a
// power or mode digit): self effects, bullets, paths (dotted trails, return trails, lasers, flashes,
// after-images), hit effects, sounds, and the win or lose sign of a lane. Every animation runs on
// the battle clock (GameMap::clock()): tweens and clips on its juggler, later steps as its delayed
// calls, so effects follow the battle's speed and pause. Effects are decoration: their scatter
// draws from the display random source (platform::utils::randomNumber), never from the battle's
// seeded streams, and the only answer the battle uses is the duration most operations return. The
// layer keeps no state: every effect is a child that removes itself when it is done.
//
// The display factories are static operations that the battle layers and many screens use to
// build ready-placed display objects from art names: clips, images, text fields and hero
// portraits, and the way from a portrait's art name back to a hero id. Every object they make sits at the given point with its pivot at its centre (a clip: the centre
// of its first frame's visible content) and takes no touches. None adds it to a parent or a
// juggler: the caller decides where it shows and which clock drives it. Textures are shared with
// the asset manager and the texture cache; disposing an object leaves them alone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace engine::display {
class DisplayObject;
class Image;
class MovieClip;
}
namespace engine::text { class TextField; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::map {

class EffectLayer : public BaseLayer {
public:
    using Avatar = module::avatar::Avatar;

    EffectLayer();
    ~EffectLayer() override;

    // ---- The scene's speed, as the battle scene that owns the layer answers it ----
    // The speed level is the fastest one; the fight turns run. Unset: false.
    std::function<bool()> isFastestFn;
    std::function<bool()> isReadyFn;
    bool isFastest() const { return isFastestFn && isFastestFn(); }
    bool isReady() const { return isReadyFn && isReadyFn(); }

    // ---- The effect player (times are battle seconds, points pixels of this layer) ----
    // The sound of an effect id: an id without "_" is the sound's name, played at the normal
    // volume; any other id plays the id without its last two characters at getRate of its last
    // digit. Empty: nothing.
    virtual void addSound(const std::string& _eId);
    // addSelf at the hero's point on lane _line (its own lane when negative).
    virtual double addSelfForAvatar(const std::string& _eId, const Avatar& _avatar, bool _isCheck = false,
                                    const std::string& _sound = "self", std::int32_t _line = -1);
    // A self effect at twice the size of its power, on top, played once with the sound; answers
    // frames / 15. With _isCheck only measures (nothing shown, no sound). 0 at the fastest speed
    // level (also measuring), for an empty id and for art without frames.
    virtual double addSelf(const std::string& _eId, std::int32_t _x, std::int32_t _y, bool _isCheck = false,
                           const std::string& _sound = "self");
    // addBullet from one hero's point to another's (each on its own lane).
    virtual double addBulletForAvatar(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                      const Avatar& _a2, bool _isCheck = false);
    // addBullet from the hero's point to that point moved by (_xo, _yo).
    virtual double addBulletForAvatarOnly(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                          std::int32_t _xo, std::int32_t _yo, bool _isCheck = false);
    // Flies bullet _eId1 from the first point to the second in distance / 100 x 0.16 s divided by
    // getRate of its power, and plays path _eId2 along the line in that time. Answers the flight
    // time; measuring, or over no distance, at least 0.25 s and nothing shown. 0 and nothing at all
    // at the fastest speed level, measuring too. The mirror bullet flies a copy of _avatar's figure.
    virtual double addBullet(const std::string& _eId1, const std::string& _eId2, std::int32_t _x1, std::int32_t _y1,
                             std::int32_t _x2, std::int32_t _y2, bool _isCheck = false,
                             const Avatar* _avatar = nullptr);
    // addPath from the hero's point to that point moved by (_xo, _yo).
    virtual void addPathForAvatarOnly(const std::string& _eId, const Avatar& _a1, std::int32_t _xo, std::int32_t _yo,
                                      double _time, const DisplayObjectPtr& _do = nullptr);
    // A path effect along the line within _time, by the id's last digit: 1 a flash stretched over
    // the line, 9 a laser growing along it, 8 a return trail of dots that stay (earlier ones
    // longer), any other a dotted trail (odd digits scattered); the mirror path draws after-images
    // of _do instead. Empty: nothing.
    virtual void addPath(const std::string& _eId, std::int32_t _x1, std::int32_t _y1, std::int32_t _x2,
                         std::int32_t _y2, double _time, const DisplayObjectPtr& _do = nullptr);
    // addEffect at the hero's point on lane _line (its own lane when negative), in front.
    virtual void addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation = 0,
                                    double _time = -1, double _rate = 1, std::int32_t _line = -1);
    // 1.3 to the power (_pow - 5).
    virtual double getRate(std::int32_t _pow) const;
    // A clip at a point, scaled by its power ("E_4005_7"; an id without "_" before its last
    // character is the art name itself, at scale 1). Played once (_time negative): on top
    // (_isFront) or at the bottom, for frames / (_rate x 15) s; a one-frame clip fades at the bottom
    // in 0.5 s. Timed: its first frame at the bottom for _time s, fading over the last tenth.
    // Answers the time; 0 while the fight turns run at the fastest speed level, for an empty id and
    // for art without frames.
    virtual double addEffect(const std::string& _eId, std::int32_t _x, std::int32_t _y, double _rotation = 0,
                             double _time = -1, double _rate = 1, bool _isFront = true);
    // A burst of _num copies of the effect (negative: _dis squared / 5000) scattered over up to _dis
    // pixels, 0.3 s / _num apart.
    virtual void addEffects(const std::string& _effectId, std::int32_t _x, std::int32_t _y, std::int32_t _num = -1,
                            std::int32_t _dis = 100);
    // After-images of _do over _time, one per _perTime (rounded half up), spread evenly inside it.
    virtual void addMirrors(const DisplayObjectPtr& _do, double _time = 0.4, double _perTime = 1.0 / 30);
    // One after-image of _do at (_x, _y) (its centre for a negative coordinate) fading in 0.3 s;
    // nothing unless both _do and this layer are on the stage.
    virtual void addMirror(const DisplayObjectPtr& _do, std::int32_t _x = -1, std::int32_t _y = -1);
    // The win (team 1) or lose sign of a lane at (_x, _y): a clip at once, its image after 0.5 s;
    // both stay until the layer is cleared.
    virtual void addLineSign(std::int32_t _team, std::int32_t _x, std::int32_t _y);

    // The first effect id of the set whose kind digit is _index; "" when there is none.
    static std::string getEId(const std::string& _effectSet, std::int32_t _index);
    // The hero's point on this layer on lane _line (its own lane when negative): where the scene
    // places its figure.
    static void avatarPoint(const Avatar& _avatar, std::int32_t _line, std::int32_t& _x, std::int32_t& _y);

    // ---- Effect id constants ----
    static constexpr double FADE_RATE = 0.9;
    static constexpr double FADE_LONG_TIME = 0.5;
    static constexpr double FADE_TIME = 0.1;
    static constexpr std::int32_t EFFECT_SELF = 1;
    static constexpr std::int32_t EFFECT_BULLET = 2;
    static constexpr std::int32_t EFFECT_PATH = 3;
    static constexpr std::int32_t EFFECT_HIT = 4;
    static constexpr std::int32_t EFFECT_FIRE_SOUND = 8;
    static constexpr std::int32_t EFFECT_HIT_SOUND = 9;
    static constexpr std::int32_t POWER_NORMAL = 5;
    static constexpr double POWER_RATE = 0.3;
    static constexpr std::int32_t POWER_PATH = 7;
    static constexpr std::int32_t PATH_FLASH = 1;
    static constexpr std::int32_t PATH_RETURN = 8;
    static constexpr std::int32_t PATH_LASER = 9;
    static constexpr std::int32_t HIT_ROTATION = 1;
    static constexpr const char* SKILL0_SELF_EID = "E_1001_5";
    static constexpr const char* SKILL1_SELF_EID = "E_1002_7";
    static constexpr const char* SUCK_EID = "E_4900_5";
    static constexpr const char* POISON_EID = "E_4901_5";
    static constexpr const char* BURN_EID = "E_4007_5";
    static constexpr const char* BULLET_MIRROR_EID = "E_2999";
    static constexpr const char* PATH_MIRROR_EID = "E_3999";
    // Bullet and path art names that keep their own direction.
    static bool isBulletNoRotation(const std::string& _art);
    static bool isPathNoRotation(const std::string& _art);
    static constexpr std::int32_t BULLET_DISTANCE = 100;
    static constexpr std::int32_t PATH_DISTANCE = 20;
    static constexpr std::int32_t PATH_RANDOM = 20;
    static constexpr double BULLET_TIME = 0.16;
    static constexpr double LINE_SIGN_TIME = 0.5;
    static constexpr double MIRROR_TIME = 0.3;
    static constexpr double MIRROR_ALPHA = 0.8;

    // ---- Display factories ----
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
    // newImg, or null (logged) when the art lacks the picture: for pieces a scene can do without.
    static std::shared_ptr<engine::display::Image> newImgIfAny(const std::string& _res, int _x = 0, int _y = 0);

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
