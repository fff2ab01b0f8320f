/*
 * Builds one tween from a target, its timing and a set of end values, and leaves the running of it
 * to the game's juggler.
 */
#include "com/pelvan/game/ui/panel/ResultTweens.h"

#include "com/pelvan/game/global/GameJuggler.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObject.h"
#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

void resultTween(const std::shared_ptr<engine::display::DisplayObject>& _target, double _time, double _delay,
                 std::string_view _transition, std::initializer_list<std::pair<const char*, double>> _to,
                 std::function<void()> _onComplete) {
    auto* juggler = global::gameJuggler();
    // On this early return `_onComplete` is not called either, so a caller must not rely on it for
    // work that has to happen.
    if (!juggler || !_target) return;
    auto tween = std::make_shared<engine::animation::Tween>(platform::Value(_target), _time,
                                                            _transition.empty() ? engine::animation::Transitions::LINEAR
                                                                                : _transition);
    tween->setDelay(_delay);
    // All properties share one tween: {"alpha", 1} and {"x", 40} start and end together, and the
    // callback runs once for both.
    for (const auto& [name, end] : _to) tween->animate(name, end);
    if (_onComplete) tween->setOnComplete(engine::utils::Callback(std::move(_onComplete)));
    // The tween is added last, when its delay, end values and callback are all in place.
    juggler->add(tween);
}

}  // namespace com::pelvan::game::ui::panel
