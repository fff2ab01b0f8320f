#pragma once
// What every screen, row and the battle ask of the top overlay (its banners, reveals, stars and
// effect layer), which the tutorial and overlay effects build. The overlay fills the slots at
// start-up (tests fill them with recorders); until then each call does nothing and answers no
// picture (a debug build logs the call).
//
// - popWords: a banner of short words at a share of the screen height, for `_time` seconds after
//   `_delay` seconds.
// - popCasino: the hero reveal of the heroes of the list in style `_type` over the background
//   picture, after `_delay`; its total time in seconds.
// - clearAnimationLayer: empties the overlay's effect layer and stops its effects.
// - popSuperWord: the big word of the text id `_name` in style `_type`, at `_yPer` of the height,
//   after `_delay`, held for `_wait`.
// - popEffect: the effect clip `_res` at stage point (`_x`, `_y`) at `_scale`: played once
//   (`_time` below 0) at `_rate` x 15 frames a second after `_delay` seconds, or its first frame
//   held `_time` seconds.
// - popStars: a row of `_num1` lit and `_num2` unlit stars, 88 x `_scale` apart, at `_yPer` (a
//   share of the height below 1, else units), lit one after another from `_delay`.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::ui::stage {

struct OverlayHooks {
    using Picture = std::shared_ptr<engine::display::DisplayObject>;

    std::function<Picture(const std::string& _str, double _time, double _yPer, double _delay)> popWords;
    std::function<double(const platform::Value& _heroes, int _type, double _delay, const std::string& _bg)> popCasino;
    std::function<void()> clearAnimationLayer;
    std::function<Picture(const std::string& _name, int _type, double _yPer, double _delay, double _wait)> popSuperWord;
    std::function<Picture(int _num1, int _num2, double _scale, double _yPer, double _delay, double _rate, bool _hasBg)>
        popStars;
    std::function<Picture(const std::string& _res, double _x, double _y, double _scale, double _time, double _rate,
                          double _delay)>
        popEffect;

    // The slots of the process.
    static OverlayHooks& get();
    static void resetForTests();

    // Each calls its slot; empty: nothing, no picture, 0 seconds.
    static Picture words(const std::string& _str, double _time = 2, double _yPer = 0.5, double _delay = 0);
    static double casino(const platform::Value& _heroes, int _type, double _delay = 0, const std::string& _bg = "m006");
    static void clearEffects();
    static Picture superWord(const std::string& _name, int _type = 1, double _yPer = 0.5, double _delay = 0,
                             double _wait = 0);
    static Picture effect(const std::string& _res, double _x, double _y, double _scale = 1, double _time = -1,
                          double _rate = 1, double _delay = 0);
    static Picture stars(int _num1, int _num2, double _scale, double _yPer, double _delay, double _rate, bool _hasBg);
};

}  // namespace com::pelvan::game::ui::stage
