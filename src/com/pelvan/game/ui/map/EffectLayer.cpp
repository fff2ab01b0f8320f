/*
 * Turns effect ids and art names into display objects and sets them moving on the battle clock. An
 * id is split into its art name and closing digit, and the digit becomes a size, a speed, a volume
 * or a path mode. The hero variants find a point through avatarPoint and hand over to the point
 * variants; a bullet passes its flight time on to addPath, whose dots come back through addEffect.
 * Steps that start later are delayed calls that hold the layer weakly, so they do nothing once the
 * layer is gone. The static factories in the second half build the objects and leave parent and
 * clock to the caller.
 */
#include "com/pelvan/game/ui/map/EffectLayer.h"

#include <vector>

#include <cmath>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/NumberRules.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "platform/utils/Random.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/text/TextField.h"
#include "platform/Value.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "platform/utils/Trace.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::map {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using engine::display::DisplayObject;
using engine::display::MovieClip;
using module::map::GameMap;
using module::map::Position;
using utils::NumberRules;

namespace {

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

module::map::BattleClock& clock() { return GameMap::clock(); }

// The id without its last two characters ("E_2015" of "E_2015_8").
std::string artOf(const std::string& id) { return id.size() >= 2 ? id.substr(0, id.size() - 2) : std::string(); }

// The id's last character read as a number; not a number when it is no digit.
double lastDigit(const std::string& id) {
    // An empty id gives the null character, which is no digit, so it too ends as not a number
    // instead of reading past the string.
    const char c = id.empty() ? '\0' : id.back();
    return c >= '0' && c <= '9' ? double(c - '0') : std::nan("");
}

// Each step away from 5 multiplies by 1.3: power 5 gives 1, power 7 gives 1.69, power 4 about
// 0.77. A power that is not a number stays so through pow, and so does whatever is scaled by it.
double rateOf(double power) { return std::pow(1 + EffectLayer::POWER_RATE, power - EffectLayer::POWER_NORMAL); }

// A pooled tween of the object, juggled by the battle clock at once (configure it before the clock
// moves on); with `removeAtEnd` the object goes when it completes.
std::shared_ptr<engine::animation::Tween> tweenOf(const DisplayObjectPtr& target, double time,
                                                  const char* transition, double delay = 0) {
    // The tween already belongs to the juggler when it is returned, so callers only configure it
    // and must not add it a second time.
    auto tween = clock().juggler()->pooledTween(Value(target), time, transition);
    if (delay != 0) tween->setDelay(delay);
    return tween;
}
// The callback holds the object strongly, so it stays alive until the tween completes, even when
// the tween is all that still refers to it. Copies made by cloneImage use removeImg in place of
// this, because their texture has to go with them.
void removeAtEnd(engine::animation::Tween& tween, const DisplayObjectPtr& target) {
    tween.setOnComplete(engine::utils::Callback([target] { BaseLayer::removeSelf(target); }));
}

// An image of the picture, or null when there is no such picture.
std::shared_ptr<engine::display::Image> imageIfAny(const std::string& name, int x, int y) {
    // Checks quietly, unlike newImgIfAny, which traces the missing name.
    if (!GlobalFunction::getTexture(EffectLayer::imgName(name))) return nullptr;
    return EffectLayer::newImg(name, x, y);
}

// Without a bar, find gives npos and substr returns the whole name, so plain names pass unchanged.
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

// Must run before the object is scaled: the pivot is in the object's own units, so it has to come
// from the unscaled size. newAvatarImg therefore mirrors only afterwards, and the flip then turns
// about the centre and leaves the portrait in place.
template <class T>
void centre(T& object, int x, int y) {
    object.setTouchable(false);
    object.setPivotX(object.width() / 2);
    object.setPivotY(object.height() / 2);
    object.setX(x);
    object.setY(y);
}

}  // namespace

EffectLayer::EffectLayer() = default;
EffectLayer::~EffectLayer() = default;

// ---- The effect player

void EffectLayer::avatarPoint(const Avatar& _avatar, std::int32_t _line, std::int32_t& _x, std::int32_t& _y) {
    const std::int32_t line = _line < 0 ? _avatar.line : _line;
    // Where the scene shows the figure: its place in its lane plus the lane's place, which moves when
    // a decided lane closes and the others share its width.
    const GameMapLayer* scene = GameMapLayer::madeExample();
    // Three things must hold before the scene is asked: a scene exists, the figureOf hook is set,
    // and the figure has a parent. If one fails, or the scene has no sprite for the lane, the
    // point is worked out from the battle's own position data below.
    const DisplayObjectPtr figure = scene && GameMapLayer::figureOf ? GameMapLayer::figureOf(_avatar) : nullptr;
    const auto lane = figure && figure->parent() ? scene->getLineSpr(line) : nullptr;
    if (lane) {
        // The figure's x is relative to its lane, so the lane's x is added; y is taken as it
        // stands. With a _line other than the hero's own, the same place inside the lane is
        // carried over to that lane.
        _x = NumberRules::toInt32(figure->x() + lane->x());
        _y = NumberRules::toInt32(figure->y());
        return;
    }
    // No figure shown: where the battle puts it, on the lane's place among the lanes still open.
    _x = Position::lineToPixel(GameMap::currentShowLine(line), _avatar.offset);
    _y = Position::posToPixel(_avatar.pos);
}

std::string EffectLayer::getEId(const std::string& _effectSet, std::int32_t _index) {
    // The manager answers with a Value; anything but a string becomes an empty id, which the
    // effect methods take as nothing to play.
    const Value id = command::effect::EffectManager::getEId(_effectSet, _index);
    return id.isString() ? id.toString() : std::string();
}

double EffectLayer::getRate(std::int32_t _pow) const { return rateOf(_pow); }

// Compares the art name without its power digit: "E_2023" matches, "E_2023_5" does not, so callers
// cut the id with artOf first.
bool EffectLayer::isBulletNoRotation(const std::string& _art) { return _art == "E_2023" || _art == "E_2026"; }
bool EffectLayer::isPathNoRotation(const std::string& _art) { return _art == "E_3013"; }

void EffectLayer::addSound(const std::string& _eId) {
    if (_eId.empty()) return;
    auto& sounds = sound::SoundManager::getOnlyExample();
    if (_eId.find('_') == std::string::npos) {
        sounds.playSound(_eId);
    } else {
        // The rate of the digit serves as the volume: "E_2015_8" plays "E_2015" at 1.3 to the
        // third power, about 2.2 times normal.
        sounds.playSound(artOf(_eId), rateOf(lastDigit(_eId)));
    }
}

double EffectLayer::addSelfForAvatar(const std::string& _eId, const Avatar& _avatar, bool _isCheck,
                                     const std::string& _sound, std::int32_t _line) {
    std::int32_t x, y;
    avatarPoint(_avatar, _line, x, y);
    return addSelf(_eId, x, y, _isCheck, _sound);
}

double EffectLayer::addSelf(const std::string& _eId, std::int32_t _x, std::int32_t _y, bool _isCheck,
                            const std::string& _sound) {
    if (isFastest() || _eId.empty()) return 0;
    // The clip is built even when only measuring, because its length comes from the number of
    // frames found: 12 frames last 12 / 15 = 0.8 s. A measuring call then drops it before it has a
    // parent, a clock or a sound.
    auto clip = newMc(artOf(_eId), _x, _y, EFFECT_FPS, false);
    if (!clip) return 0;
    const double duration = double(clip->numFrames()) / EFFECT_FPS;
    if (_isCheck) return duration;
    // The doubling comes on top of the power: "E_1001_5" shows at scale 2, "E_1002_7" at 2 x 1.69
    // = 3.38.
    const double scale = 2 * rateOf(lastDigit(_eId));
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setLoop(false);
    sound::SoundManager::getOnlyExample().playSound(_sound);
    if (clip->numFrames() > 1) {
        clip->addEventListener(engine::events::Event::COMPLETE, engine::events::listen(&BaseLayer::removeSelfMc));
    }
    addChild(clip);
    clock().juggler()->add(clip);
    return duration;
}

double EffectLayer::addBulletForAvatar(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                       const Avatar& _a2, bool _isCheck) {
    std::int32_t x1, y1, x2, y2;
    avatarPoint(_a1, -1, x1, y1);
    avatarPoint(_a2, -1, x2, y2);
    return addBullet(_eId1, _eId2, x1, y1, x2, y2, _isCheck, &_a1);
}

double EffectLayer::addBulletForAvatarOnly(const std::string& _eId1, const std::string& _eId2, const Avatar& _a1,
                                           std::int32_t _xo, std::int32_t _yo, bool _isCheck) {
    std::int32_t x1, y1;
    avatarPoint(_a1, -1, x1, y1);
    return addBullet(_eId1, _eId2, x1, y1, x1 + _xo, y1 + _yo, _isCheck, &_a1);
}

double EffectLayer::addBullet(const std::string& _eId1, const std::string& _eId2, std::int32_t _x1, std::int32_t _y1,
                              std::int32_t _x2, std::int32_t _y2, bool _isCheck, const Avatar* _avatar) {
    if (isFastest()) return 0;
    const double d = std::hypot(double(_x1) - _x2, double(_y1) - _y2);
    // Power shortens the flight. Over 250 pixels a bullet of power 5 takes 250 / 100 x 0.16 = 0.4
    // s, one of power 7 about 0.24 s. Without a bullet id the time is 0, and the path below is
    // then played with that time.
    const double t = _eId1.empty() ? 0.0 : d / BULLET_DISTANCE * BULLET_TIME / rateOf(lastDigit(_eId1));
    // The floor of 0.25 s applies only to this answer. A call that really launches returns the
    // bare time, so the 0.24 s flight above measures as 0.25 s. Leaving here at distance 0 also
    // means no direction is ever worked out between two equal points.
    if (_isCheck || d == 0) return NumberRules::max(0.25, t);

    std::shared_ptr<MovieClip> clip;
    if (!_eId1.empty()) {
        const std::string art = artOf(_eId1);
        const bool keepsDirection = isBulletNoRotation(art);
        const double angle = keepsDirection ? 0.0 : Position::getRadians({double(_x1), double(_y1)},
                                                                         {double(_x2), double(_y2)});
        const double scale = keepsDirection ? 2.2 : 1.7;
        if (art == BULLET_MIRROR_EID) {
            // A copy of the attacker's figure flies to the target, leaving the path's after-images.
            const DisplayObjectPtr figure = _avatar && GameMapLayer::figureOf ? GameMapLayer::figureOf(*_avatar) : nullptr;
            // A figure that is not on show cannot be copied. The flight time is still answered so
            // that the battle's timing holds, but neither the copy nor its path appears.
            if (!figure || !figure->stage() || !stage()) return t;
            auto copy = com::pelvan::utils::EngineTools::cloneImage(figure.get());
            if (!copy) return t;
            const auto bounds = figure->getBounds(this);
            copy->setX(bounds.x + copy->width() / 2);
            copy->setY(bounds.y + copy->height() / 2);
            addChild(copy);
            const DisplayObjectPtr object = copy;
            // The path's own clips and tweens are juggled before the copy's move.
            if (!_eId2.empty())
                addPath(_eId2, NumberRules::toInt32(copy->x()), NumberRules::toInt32(copy->y()), _x2, _y2, t, object);
            auto move = tweenOf(object, t, "linear");
            move->moveTo(_x2, _y2);
            // The copy's texture is its own: it goes with it.
            move->setOnComplete(engine::utils::Callback([object] { BaseLayer::removeImg(object); }));
            // Returns here because this branch has already started its path with the copy as the
            // object to follow; going on would start it again at the end of the method.
            return t;
        }
        clip = newMc(art, _x1, _y1, EFFECT_FPS, false);
        if (clip) {
            const DisplayObjectPtr object = clip;
            // Bullet size does not depend on power, only on whether the art keeps its direction.
            // The clip starts at half size, grows to full scale in the first 0.1 s and shrinks to
            // a tenth in the last 0.1 s, while the move tween alone decides when it is removed.
            clip->setScaleX(0.5);
            clip->setScaleY(0.5);
            clip->setRotation(angle);
            auto move = tweenOf(object, t, "linear");
            move->moveTo(_x2, _y2);
            removeAtEnd(*move, object);
            auto grow = tweenOf(object, FADE_TIME, "linear");
            grow->scaleTo(scale);
            auto shrink = tweenOf(object, FADE_TIME, "linear", t - FADE_TIME);
            shrink->scaleTo(0.1);
            addChild(clip);
            clock().juggler()->add(clip);
        }
    }
    // Started after the bullet has joined the layer, so a laser or flash, inserted one place below
    // the top child, lies just under the bullet. The clip is null when there is no bullet id or no
    // art for it; only the after-image path uses it, and that copes with null.
    if (!_eId2.empty()) addPath(_eId2, _x1, _y1, _x2, _y2, t, clip);
    return t;
}

void EffectLayer::addPathForAvatarOnly(const std::string& _eId, const Avatar& _a1, std::int32_t _xo, std::int32_t _yo,
                                       double _time, const DisplayObjectPtr& _do) {
    std::int32_t x1, y1;
    avatarPoint(_a1, -1, x1, y1);
    addPath(_eId, x1, y1, x1 + _xo, y1 + _yo, _time, _do);
}

void EffectLayer::addPath(const std::string& _eId, std::int32_t _x1, std::int32_t _y1, std::int32_t _x2,
                          std::int32_t _y2, double _time, const DisplayObjectPtr& _do) {
    if (_eId.empty()) return;
    const double d = std::hypot(double(_x1) - _x2, double(_y1) - _y2);
    const std::string art = artOf(_eId);
    const double mode = lastDigit(_eId);
    const double angle = isPathNoRotation(art) ? 0.0 : Position::getRadians({double(_x1), double(_y1)},
                                                                            {double(_x2), double(_y2)});
    if (art == PATH_MIRROR_EID) {
        // At normal power this is one image per 1 / 15 s, above the floor of 1 / 30 s, so a flight
        // of 0.4 s leaves 6 after-images.
        addMirrors(_do, _time, NumberRules::max(1.0 / 30, rateOf(POWER_NORMAL) / EFFECT_FPS));
        return;
    }
    if (mode == PATH_LASER) {
        const auto& assets = GlobalData::s_assetManager;
        const auto textures = assets ? assets->getTextures(art) : std::vector<std::shared_ptr<engine::textures::Texture>>();
        if (textures.empty()) return;
        auto clip = std::make_shared<MovieClip>(textures, EFFECT_FPS);
        if (clip->numFrames() == 1) clip->pause();
        const double w = clip->width();
        clip->setTouchable(false);
        clip->setX(_x1);
        clip->setY(_y1);
        // The pivot sits in the middle of the left edge, not in the centre, so the beam turns
        // about its start point and grows from there towards the target. This is why the clip is
        // built here and not by newMc.
        clip->setPivotX(0);
        clip->setPivotY(clip->height() / 2);
        clip->setScaleX(0);
        clip->setRotation(angle);
        const DisplayObjectPtr object = clip;
        auto stretch = tweenOf(object, _time, "linear");
        // The final scale makes the art as long as the line: art 50 wide over 200 pixels ends at
        // 4. Art without width stays at 0 instead of dividing by zero.
        stretch->animate("scaleX", w > 0 ? d / w : 0);
        // The beam is full length after _time, holds until 1.5 x _time, then flattens over a third
        // of _time. It is gone at about 1.83 x _time, later than the flight it accompanies.
        auto fade = tweenOf(object, _time / 3, "linear", 1.5 * _time);
        fade->animate("height", 0);
        removeAtEnd(*fade, object);
        // One place below the top child; the max keeps the index valid on an empty layer.
        addChildAt(clip, std::max(0, numChildren() - 1));
        clock().juggler()->add(clip);
        return;
    }
    if (mode == PATH_FLASH) {
        // This clip is the one here that newMc makes self-removing: it plays once and goes at its
        // last frame, so its life follows its frame count and not _time.
        auto clip = newMc(art, _x2, _y2, EFFECT_FPS, true);
        if (!clip) return;
        clip->setWidth(d);
        clip->setRotation(angle);
        clock().juggler()->add(clip);
        addChildAt(clip, std::max(0, numChildren() - 1));
        return;
    }
    // A dotted trail.
    const std::int32_t count = NumberRules::toInt32(
        NumberRules::round(mode == PATH_RETURN ? d / PATH_DISTANCE : d / PATH_DISTANCE * rateOf(mode)));
    const bool even = !std::isnan(mode) && std::fmod(mode, 2) == 0;
    const std::int32_t radius = even ? 0 : PATH_RANDOM;
    const std::string dotId = art + "_" + std::to_string(POWER_PATH);
    std::weak_ptr<DisplayObject> self = weak_from_this();
    for (std::int32_t i = 0; i < count; ++i) {
        // Dividing by count + 1 keeps the dots strictly between the ends: with 10 dots they sit at
        // 1/11 to 10/11 of the line. The same fraction sets the delay, so the trail keeps pace
        // with a bullet flying in _time.
        const double f = double(i + 1) / (count + 1);
        const Position::Point point = Position::getRandomPos({_x1 + (double(_x2) - _x1) * f,
                                                              _y1 + (double(_y2) - _y1) * f}, radius);
        // In a return trail the first dot lives longest. With 10 dots and _time 0.4 the first
        // lasts 0.8 s and the last 0.08 s, so the trail clears from the target back to the start.
        // For other modes -1 tells addEffect to play the dot once.
        const double time = mode == PATH_RETURN ? 2.0 * (count - i) / count * _time : -1.0;
        const std::int32_t x = NumberRules::toInt32(point.x), y = NumberRules::toInt32(point.y);
        clock().delayCall(engine::utils::Callback([self, dotId, x, y, angle, time] {
                              if (auto layer = std::static_pointer_cast<EffectLayer>(self.lock())) {
                                  layer->addEffect(dotId, x, y, angle, time, 1, false);
                              }
                          }),
                          f * _time);
    }
}

void EffectLayer::addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation, double _time,
                                     double _rate, std::int32_t _line) {
    std::int32_t x, y;
    avatarPoint(_avatar, _line, x, y);
    addEffect(_eId, x, y, _rotation, _time, _rate, true);
}

double EffectLayer::addEffect(const std::string& _eId, std::int32_t _x, std::int32_t _y, double _rotation,
                              double _time, double _rate, bool _isFront) {
    // The fastest level suppresses effects only while the turns run; before that they still play.
    // Delayed dots and bursts come through here too, so the speed is judged when each one fires
    // and not when it was planned.
    if ((isFastest() && isReady()) || _eId.empty()) return 0;
    // Only an underscore right before the last character marks a power digit: "E_4005_7" is art
    // "E_4005" at power 7, while "E_4005" is an art name as a whole.
    const bool split = _eId.size() >= 2 && _eId[_eId.size() - 2] == '_';
    const std::string art = split ? artOf(_eId) : _eId;
    const double power = split ? lastDigit(_eId) : POWER_NORMAL;
    const std::int32_t fps = NumberRules::toInt32(_rate * EFFECT_FPS);
    // The clip takes no rate below one frame a second.
    if (fps < 1) return 0;
    auto clip = newMc(art, _x, _y, fps, false);
    if (!clip) return 0;
    // The digit 1 is a mark and not a size here, so it shows at scale 1 instead of about 0.35.
    const double scale = rateOf(power == HIT_ROTATION ? POWER_NORMAL : power);
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setRotation(_rotation);
    clip->setLoop(false);
    const DisplayObjectPtr object = clip;
    if (_time < 0) {
        // A single frame is paused by newMc and would not run to a COMPLETE event, so a fade ends
        // it instead. It goes to the bottom whatever _isFront says.
        if (clip->numFrames() < 2) {
            addChildAt(clip, 0);
            auto fade = tweenOf(object, FADE_LONG_TIME, "easeOut");
            fade->fadeTo(0);
            removeAtEnd(*fade, object);
            return FADE_LONG_TIME;
        }
        clip->addEventListener(engine::events::Event::COMPLETE, engine::events::listen(&BaseLayer::removeSelfMc));
        addChildAt(clip, _isFront ? numChildren() : 0);
        clock().juggler()->add(clip);
        return double(clip->numFrames()) / fps;
    }
    // The timed clip is not given to the juggler, which is why it rests on its first frame; only
    // the tween runs. With _time 2 it stands for 1.8 s and fades during the last 0.2 s.
    addChildAt(clip, 0);
    auto fade = tweenOf(object, _time * (1 - FADE_RATE), "easeInOut", _time * FADE_RATE);
    fade->fadeTo(0);
    removeAtEnd(*fade, object);
    return _time;
}

void EffectLayer::addEffects(const std::string& _effectId, std::int32_t _x, std::int32_t _y, std::int32_t _num,
                             std::int32_t _dis) {
    // The count follows the area: _dis 100 gives 2 copies, _dis 50 gives 0.5, cut to 0, and so
    // nothing. The check that follows also protects the division by num.
    const std::int32_t num = _num < 0 ? NumberRules::toInt32(double(_dis) * _dis / 5000) : _num;
    if (num <= 0) return;
    const std::int32_t step = NumberRules::toInt32(double(_dis) / num);
    std::weak_ptr<DisplayObject> self = weak_from_this();
    for (std::int32_t i = 0; i < num; ++i) {
        const double r1 = platform::utils::randomNumber();
        const double r2 = platform::utils::randomNumber();
        // The scatter widens with i: the first copy lands exactly on the point, and copy i can
        // stray up to half of step x i either way. With 10 copies over 100 pixels the step is 10
        // and the last strays up to 45. When _dis is smaller than num the step is 0 and all copies
        // share the point.
        const std::int32_t x = NumberRules::toInt32(_x + step * (i * r1 - i / 2.0));
        const std::int32_t y = NumberRules::toInt32(_y + step * (i * r2 - i / 2.0));
        clock().delayCall(engine::utils::Callback([self, _effectId, x, y] {
                              if (auto layer = std::static_pointer_cast<EffectLayer>(self.lock())) {
                                  layer->addEffect(_effectId, x, y);
                              }
                          }),
                          double(i) / num * 0.3);
    }
}

void EffectLayer::addMirrors(const DisplayObjectPtr& _do, double _time, double _perTime) {
    // With the defaults this is 0.4 / (1 / 30) = 12 images, placed at 1/13 to 12/13 of the time,
    // so none falls on the very start or end.
    const std::int32_t n = NumberRules::toInt32(NumberRules::round(_time / _perTime));
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // The followed object is held weakly so that pending after-images do not prolong its life;
    // once it is gone, addMirror receives null and returns. Its place is read when each image
    // fires, so the images follow a moving object.
    std::weak_ptr<DisplayObject> target = _do;
    for (std::int32_t i = 0; i < n; ++i) {
        clock().delayCall(engine::utils::Callback([self, target] {
                              if (auto layer = std::static_pointer_cast<EffectLayer>(self.lock())) {
                                  layer->addMirror(target.lock());
                              }
                          }),
                          double(i + 1) / (n + 1) * _time);
    }
}

void EffectLayer::addMirror(const DisplayObjectPtr& _do, std::int32_t _x, std::int32_t _y) {
    // Both must be on the stage because the bounds are measured in this layer's coordinates, which
    // takes a common ancestor.
    if (!_do || !_do->stage() || !stage()) return;
    const auto bounds = _do->getBounds(this);
    // Each coordinate is judged alone, and any negative value stands for the centre, so a real
    // point left of or above the origin cannot be asked for.
    const std::int32_t x = _x < 0 ? NumberRules::toInt32(bounds.x + _do->width() / 2) : _x;
    const std::int32_t y = _y < 0 ? NumberRules::toInt32(bounds.y + _do->height() / 2) : _y;
    auto copy = com::pelvan::utils::EngineTools::cloneImage(_do.get());
    if (!copy) return;
    copy->setX(x);
    copy->setY(y);
    copy->setAlpha(MIRROR_ALPHA);
    addChild(copy);
    const DisplayObjectPtr object = copy;
    auto fade = tweenOf(object, MIRROR_TIME, "easeInOut");
    fade->fadeTo(0);
    fade->setOnComplete(engine::utils::Callback([object] { BaseLayer::removeImg(object); }));
}

void EffectLayer::addLineSign(std::int32_t _team, std::int32_t _x, std::int32_t _y) {
    const bool win = _team == 1;
    if (auto clip = newMc(win ? "winLine1" : "loseLine1", _x, win ? _y : _y + 20, EFFECT_FPS, false)) {
        clip->setLoop(false);
        addChild(clip);
        clock().juggler()->add(clip);
    }
    // The lose image sits 4 pixels right of its clip and both lose pieces 20 pixels lower. Clip
    // and image are looked up separately, so one still shows when the art has no picture for the
    // other.
    auto image = imageIfAny(win ? "winLine2" : "loseLine2", win ? _x : _x + 4, win ? _y : _y + 20);
    if (!image) return;
    // The win image springs up from half size and the lose image drops down from one and a half,
    // both ending at 1. The tween waits the same 0.5 s as the call that adds the image, so the two
    // delays must stay equal.
    const double scale = win ? 0.5 : 1.5;
    image->setScaleX(scale);
    image->setScaleY(scale);
    const DisplayObjectPtr object = image;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    clock().delayCall(engine::utils::Callback([self, object] {
                          if (auto layer = std::static_pointer_cast<EffectLayer>(self.lock())) layer->addChild(object);
                      }),
                      LINE_SIGN_TIME);
    auto settle = tweenOf(object, win ? 0.3 : 0.5, "easeOutBack", LINE_SIGN_TIME);
    settle->scaleTo(1);
}

// ---- Display factories

std::shared_ptr<engine::display::MovieClip> EffectLayer::newMc(const std::string& _res, int _x, int _y, int _fps,
                                                               bool _removeSelf) {
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) return nullptr;
    const auto textures = assets->getTextures(_res);
    if (textures.empty()) {
        platform::utils::trace("battle display: no clip \"" + _res + "\"");
        return nullptr;
    }
    auto clip = std::make_shared<engine::display::MovieClip>(textures, _fps);

    const auto& first = textures.front();
    const platform::geom::Rectangle* frame = first->frame();
    const double frameX = frame ? frame->x : 0;
    const double frameY = frame ? frame->y : 0;
    clip->setTouchable(false);
    // The frame offset shifts the pivot to the middle of the visible pixels: a 40 wide texture
    // with frame x -10 gets 20 + 10 = 30. The first frame's pivot serves the whole clip, so frames
    // trimmed differently do not make it jump.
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
    // Looks at the last four characters and compares the first three of them: "door0003" is kept,
    // "door" becomes "door0000".
    if (n >= 4 && _res.compare(n - 4, 3, "000") == 0) return _res;
    return _res + "0000";
}

std::shared_ptr<engine::display::Image> EffectLayer::newImgIfAny(const std::string& _res, int _x, int _y) {
    if (!global::GlobalFunction::getTexture(imgName(_res))) {
        platform::utils::trace("battle display: no picture \"" + imgName(_res) + "\"");
        return nullptr;
    }
    return newImg(_res, _x, _y);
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
    // Width counts UTF-16 units, not bytes, so text outside ASCII is not given too much room. Ten
    // characters at a final size of 30 make a label 306 wide and 36 high.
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
    // The steps depend on their order: the mirror sign goes first, and the morph cut takes the
    // last character of the whole name, before the part after a bar is dropped. The name cannot be
    // empty at pop_back, since the mark was just found in it.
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
    // Team entries may carry an instance number after a bar, so only the part before it is
    // returned as the definition id.
    if (name == "user") return beforeBar(currentTeamFirst());
    if (name == "a") return module::guide::GuideData::monsterId();
    if (name == "sys") {
        const Value& aid = GlobalData::s_mConfig_client["sys_aid"];
        const std::string id = aid.isNullish() ? std::string() : platform::ToString(aid);
        const std::string* res = definitionRes(id);
        return res ? *res : id;
    }
    // Names that are not numbers end here; what follows is the search for an instance number among
    // the player's heroes.
    if (!utils::Tools::strIsNumber(Value(name))) return name;
    const Value& avatars = GlobalData::s_userData()["avatars"];
    if (const auto& members = avatars.object()) {
        for (const auto& [member, record] : members->members()) {
            const std::string key = member.str();
            const std::size_t bar = key.find('|');
            // The keys read as definition id, bar, instance number: for "42" the key "1005|42"
            // answers "1005". The whole rest after the bar must match, so "42" does not find
            // "1005|421".
            if (bar != std::string::npos && key.compare(bar + 1, std::string::npos, name) == 0) {
                return key.substr(0, bar);
            }
        }
    }
    return name;
}

}  // namespace com::pelvan::game::ui::map
