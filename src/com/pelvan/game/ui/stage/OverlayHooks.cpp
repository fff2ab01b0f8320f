/*
 * Each static call looks up its slot in the one shared `OverlayHooks` and passes its arguments on
 * unchanged. An empty slot is logged and answered with a null picture or 0, so callers must check
 * a picture before they use it.
 */
#include "com/pelvan/game/ui/stage/OverlayHooks.h"

#include "com/pelvan/global/MainConfig.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::stage {

namespace {
// Gives "Overlay: no hook for popEffect: name" when there is a detail, and leaves out the last
// colon when there is none.
void logEmpty(const char* slot, const std::string& what = {}) {
    if (com::pelvan::global::MainConfig::isDebugBuild())
        platform::utils::trace(std::string("Overlay: no hook for ") + slot + (what.empty() ? "" : ": " + what));
}
}  // namespace

OverlayHooks& OverlayHooks::get() {
    // Made on the first call, so slots can be filled at any point of the start-up.
    static OverlayHooks hooks;
    return hooks;
}

// Assigning a fresh object empties every slot in place, so references taken from `get` earlier
// stay valid.
void OverlayHooks::resetForTests() { get() = OverlayHooks{}; }

OverlayHooks::Picture OverlayHooks::words(const std::string& _str, double _time, double _yPer, double _delay) {
    if (get().popWords) return get().popWords(_str, _time, _yPer, _delay);
    logEmpty("popWords", _str);
    return nullptr;
}

double OverlayHooks::casino(const platform::Value& _heroes, int _type, double _delay, const std::string& _bg) {
    if (get().popCasino) return get().popCasino(_heroes, _type, _delay, _bg);
    logEmpty("popCasino");
    return 0;
}

void OverlayHooks::clearEffects() {
    if (get().clearAnimationLayer) get().clearAnimationLayer();
    else logEmpty("clearAnimationLayer");
}

OverlayHooks::Picture OverlayHooks::superWord(const std::string& _name, int _type, double _yPer, double _delay,
                                              double _wait) {
    if (get().popSuperWord) return get().popSuperWord(_name, _type, _yPer, _delay, _wait);
    logEmpty("popSuperWord", _name);
    return nullptr;
}

OverlayHooks::Picture OverlayHooks::effect(const std::string& _res, double _x, double _y, double _scale, double _time,
                                          double _rate, double _delay) {
    if (get().popEffect) return get().popEffect(_res, _x, _y, _scale, _time, _rate, _delay);
    logEmpty("popEffect", _res);
    return nullptr;
}

OverlayHooks::Picture OverlayHooks::stars(int _num1, int _num2, double _scale, double _yPer, double _delay,
                                          double _rate, bool _hasBg) {
    if (get().popStars) return get().popStars(_num1, _num2, _scale, _yPer, _delay, _rate, _hasBg);
    logEmpty("popStars");
    return nullptr;
}

}  // namespace com::pelvan::game::ui::stage
