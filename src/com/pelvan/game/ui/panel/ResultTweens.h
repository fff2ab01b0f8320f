#pragma once
// The slide and fade tweens of the result screen's blocks, on the game's juggler.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::ui::panel {

// A tween of `_target` over `_time` seconds after `_delay` seconds with the transition to the end
// values of the properties; `_onComplete` (guard it with its owner) runs at the end. Nothing
// without a juggler.
void resultTween(const std::shared_ptr<engine::display::DisplayObject>& _target, double _time, double _delay,
                 std::string_view _transition, std::initializer_list<std::pair<const char*, double>> _to,
                 std::function<void()> _onComplete = nullptr);

}  // namespace com::pelvan::game::ui::panel
