// The overlay's pop effects: an effect clip played once or held (popEffect), a row of star icons
// (popStars) and a floating number (popInjured).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.effects.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Transitions.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Transitions;
using engine::display::DisplayObject;
using engine::display::Sprite;
using module::map::Position;
using platform::ToInt32;
using namespace effects;

// Builds the clip once, then takes one of three ways: with `_time` < 0 a clip of a single frame
// fades out and a longer one plays through to its COMPLETE event, and with `_time` >= 0 the clip
// stands still and fades. Each way ends in removeSelf, so a caller needs only the returned length.
double LayoutUIAnimation::popEffect(const std::string& _eId, int _x, int _y, double _scale, double _time,
                                    double _rate, double _delay, const std::string& _sound) {
    if (!show()) return 0;
    auto& juggler = *m_jugglerA;
    // The product is cut to a whole number: rate 1 gives 15, rate 0.5 gives 7 and rate 0.05 gives
    // 0, which the floor below lifts to 1. That floor also keeps the division in the returned
    // length away from zero.
    int fps = ToInt32(_rate * 15);
    if (fps < 1) {
        // A clip needs at least one frame a second; a slower rate would leave it without a length.
        platform::utils::trace("Overlay: effect " + _eId + " at rate " + std::to_string(_rate) +
                               " plays at 1 frame a second");
        fps = 1;
    }
    auto clip = map::EffectLayer::newMc(_eId, _x, _y, fps, false);
    if (!clip) return 0;
    clip->setScaleY(_scale);
    clip->setScaleX(_scale);
    clip->setLoop(false);

    // A single frame has no playback to wait for, so a half-second fade stands in for it and its
    // end does the removal.
    if (_time < 0 && clip->numFrames() < 2) {
        auto fade = tweenOn(juggler, clip, 0.5, Transitions::EASE_OUT);
        fade->fadeTo(0);
        removeAtEnd(*this, *fade, clip);
        m_animationLayer->addChild(clip);
        return 0.5;
    }
    if (_time < 0) {
        // The clip owns this listener, so a strong reference inside it would make the clip keep
        // itself alive.
        std::weak_ptr<engine::display::MovieClip> weak = clip;
        clip->addEventListener(engine::events::Event::COMPLETE,
                               engine::events::listen([this, weak](engine::events::Event*) {
                                   if (auto c = weak.lock()) removeSelf(c);
                               }));
        // The pending steps hold the clip until it shows; emptying the layer drops them with it.
        juggler.delayCall(call([this, clip] { m_animationLayer->addChild(clip); }), _delay);
        // The clip joins the clock only when it is shown; added earlier, it would run through its
        // frames unseen during the delay.
        juggler.delayCall(call([this, clip] { m_jugglerA->add(clip); }), _delay);
        if (!_sound.empty()) {
            // The volume follows the size: scale 1 plays at 0.3, scale 2 at 0.6.
            const double volume = _scale * 0.3;
            juggler.delayCall(call([_sound, volume] { sound::SoundManager::getOnlyExample().playSound(_sound, volume); }),
                              _delay);
        }
        // Counted from the moment the clip starts, without `_delay`: 30 frames at 15 a second give
        // 2 s.
        return double(clip->numFrames()) / fps;
    }
    // The clip is not added to the clock here, so it keeps its first frame. With `_time` 2 it
    // stands for 1.8 s (POP_TIME is 0.9) and fades during the last 0.2 s, which together make the
    // returned time.
    auto fade = tweenOn(juggler, clip, _time * (1 - POP_TIME), Transitions::EASE_IN_OUT, _time * POP_TIME);
    fade->fadeTo(0);
    removeAtEnd(*this, *fade, clip);
    // Index 0 puts a held picture beneath everything already in the layer.
    m_animationLayer->addChildAt(clip, 0);
    return _time;
}

// Every tween and sound is scheduled up front with a computed start time; no step waits for the
// one before it. A change to one duration therefore has to be carried into the start times that
// follow it.
std::shared_ptr<Sprite> LayoutUIAnimation::popStars(int _num1, int _num2, double _scale, double _yPer,
                                                    double _delay, double _rate, bool _hasBg) {
    if (!show()) return nullptr;
    auto& juggler = *m_jugglerA;
    const double pi = std::numbers::pi;
    const int SW = Position::SCREEN_WIDTH;
    const int total = _num1 + _num2;
    const int w = ToInt32(_scale * 88);
    const double step = 0.2 / _rate;
    const bool fast = _rate > 1;

    auto row = std::make_shared<Sprite>();
    row->setX(SW / 2.0);
    row->setY(_yPer < 1 ? Position::SCREEN_HEIGHT * _yPer : _yPer);
    const double startScale = fast ? _scale : 3 * _scale;
    double cursor = _delay;
    // The first filled star's volume also closes a row without filled stars.
    double volume = 0.3;

    for (int i = 0; i < total; ++i) {
        // Relative to the row, which is centred on the screen: the star's centre lies half a star
        // width beyond the left edge.
        const int far = ToInt32((-w - SW) / 2.0);
        // Centres the row on 0 and counts from the right. With five positions 88 apart, i = 0
        // lands at 176, i = 2 at 0 and i = 4 at -176, so the empty positions, which come first,
        // are on the right.
        const int x = ToInt32(w * ((total - 1) - i - (total - 1) / 2.0));
        if (_hasBg) {
            auto slot = map::EffectLayer::newImg("UI_icon_avatarStar_0_0001", x, 0);
            slot->setScaleX(_scale);
            slot->setScaleY(_scale);
            slot->setAlpha(0);
            row->addChildAt(slot, 0);
            // The leftmost slot has the largest i and so the shortest wait: of five at step 0.2,
            // it starts after 0.02 s and the rightmost after 0.1 s.
            tweenOn(juggler, slot, step, Transitions::EASE_OUT, (total - i) * step * 0.1 + _delay)->fadeTo(1);
        }
        if (i < _num2) continue;
        auto star = map::EffectLayer::newImg("UI_icon_avatarStar_0_0000", far, 0);
        star->setScaleX(startScale);
        star->setScaleY(startScale);
        star->setAlpha(0);
        row->addChild(star);
        if (fast) {
            tweenOn(juggler, star, step, Transitions::EASE_OUT, (total - i) * step * 0.1 + _delay)->fadeTo(1);
            star->setX(x);
        } else {
            // Each filled star sounds louder than the one before: 0.3, 0.5, 0.7. The last value is
            // kept for the closing sound.
            volume = (i - _num2) * 0.2 + 0.3;
            juggler.delayCall(call([volume] { sound::SoundManager::getOnlyExample().playSound("skill2", volume); }),
                              cursor);
            auto roll = tweenOn(juggler, star, step, Transitions::EASE_IN_OUT, cursor);
            roll->animate("rotation", 2 * pi);
            roll->scaleTo(_scale);
            roll->fadeTo(1);
            // Whole star widths to travel. They set both the duration and the turns, so that a
            // star seems to roll along the ground; a width of 0, from a tiny scale, would divide
            // by zero.
            const int widths = w != 0 ? ToInt32(double(x - far) / w) : 0;
            auto travel = tweenOn(juggler, star, widths * step, Transitions::EASE_OUT_BACK, cursor + step * (i / 10.0 + 1));
            travel->animate("x", x);
            // The roll above ends at one full turn, so this target adds one turn for each width
            // travelled.
            travel->animate("rotation", (widths + 1) * 2 * pi);
            cursor += step;
        }
        const double k = (total - i) * 0.2;
        // In the normal mode the pulses wait one step per filled star plus one more. The leftmost
        // star goes first: with three filled stars at step 0.2, they start at 0.84, 0.88 and 0.92
        // s after `_delay`.
        auto pulse = tweenOn(juggler, star, step, Transitions::EASE_OUT, step * (fast ? k : _num1 + k + 1) + _delay);
        pulse->fadeTo(1);
        pulse->scaleTo(1.3 * _scale);
        // Starts exactly one step after the pulse, when the star has reached 1.3 times its size.
        tweenOn(juggler, star, step, Transitions::EASE_IN_BACK, step * (fast ? k + 1 : _num1 + k + 2) + _delay)
            ->scaleTo(_scale);
    }
    if (!fast) {
        // Falls together with the last pulse, that of the star at i = `_num2`: for three filled
        // stars both start at 0.2 x 4.6 = 0.92 s.
        juggler.delayCall(call([volume] { sound::SoundManager::getOnlyExample().playSound("E_9022", volume); }),
                          step * (1.2 * _num1 + 1) + _delay);
    }
    m_animationLayer->addChild(row);
    return row;
}

void LayoutUIAnimation::popInjured(const std::string& _str, int _x1, int _y1, int, int, std::uint32_t _color,
                                   std::uint32_t _size, double _time, const std::string& _bgStr) {
    if (!show()) return;
    auto& juggler = *m_jugglerA;
    // The default gives 1.3 s. The number swells during the first quarter of T, rests until the
    // half and fades during the third quarter, so it is gone after 0.975 s.
    const double T = (_time < 0 ? 0.4 : _time) + 0.9;
    auto box = std::make_shared<Sprite>();
    auto text = map::EffectLayer::newTextField(_str, "", static_cast<int>(_size), _color, 0, 0, -1, -1);
    text->setFontName("Font_numAndtag_1");
    text->addEventListener(engine::events::Event::REMOVED_FROM_STAGE,
                           engine::events::listen(&LayoutUIAnimation::removeSelfDispose));
    box->addChild(text);
    // The pivot needs the measured text, so it is set after the font; the box then grows around
    // the middle of the number.
    text->setPivotX(text->width() / 2);
    text->setPivotY(text->height() / 2);
    // Half the width to keep clear of the field's sides: a text 100 wide gives 140 / 2 = 70.
    const double h = ToInt32(text->width() * 1.2 + 20) / 2.0;
    if (!_bgStr.empty()) {
        auto bg = map::EffectLayer::newImg(_bgStr, 0, 0);
        // A size of 20 gives 0.4, growing to 0.8; the box's own growth to 1.7 multiplies this.
        const double scale = _size / 50.0;
        bg->setScaleX(scale);
        bg->setScaleY(scale);
        box->addChildAt(bg, 0);
        tweenOn(juggler, bg, 0.45, Transitions::EASE_OUT_BACK)->scaleTo(scale * 2);
    }
    // The left limit is applied last, so it wins when the text is too wide for the field.
    box->setX(ToInt32(std::max(h, std::min(Position::FIGHT_WIDTH - h, double(_x1)))));
    box->setY(ToInt32(std::max(0.0, std::min(Position::FIGHT_HEIGHT, double(_y1)))));
    box->setScaleX(1);
    box->setScaleY(1);
    tweenOn(juggler, box, T / 4, Transitions::EASE_OUT_BACK)->scaleTo(1.7);
    auto out = tweenOn(juggler, box, T / 4, Transitions::EASE_IN, T / 2);
    out->fadeTo(0);
    removeAtEnd(*this, *out, box);
    m_animationLayer->addChild(box);
}

void LayoutUIAnimation::installEffects() {
    // The slots keep this lookup rather than a pointer, so the overlay is fetched anew at each
    // call.
    auto overlay = [] { return &LayoutUIAnimation::getOnlyExample(); };
    auto& hooks = OverlayHooks::get();
    hooks.popWords = [overlay](const std::string& str, double time, double yPer, double delay) {
        return OverlayHooks::Picture(overlay()->popWords(str, time, yPer, delay));
    };
    hooks.popSuperWord = [overlay](const std::string& name, int type, double yPer, double delay, double wait) {
        return OverlayHooks::Picture(overlay()->popSuperWord(name, type, yPer, delay, wait));
    };
    hooks.popCasino = [overlay](const platform::Value& heroes, int type, double delay, const std::string& bg) {
        return overlay()->popCasino(heroes, type, delay, bg);
    };
    hooks.popStars = [overlay](int num1, int num2, double scale, double yPer, double delay, double rate, bool hasBg) {
        return OverlayHooks::Picture(overlay()->popStars(num1, num2, scale, yPer, delay, rate, hasBg));
    };
    // The slot carries no sound, so effects started through it are silent. The length is dropped
    // and an empty picture returned, since the clip removes itself.
    hooks.popEffect = [overlay](const std::string& res, double x, double y, double scale, double time, double rate,
                                double delay) {
        overlay()->popEffect(res, ToInt32(x), ToInt32(y), scale, time, rate, delay);
        return OverlayHooks::Picture();
    };
}

}  // namespace com::pelvan::game::ui::stage
