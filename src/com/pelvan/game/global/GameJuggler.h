#pragma once
// The juggler the game's screens, rows and widgets run their tweens and delayed calls on: the game
// engine's own (GlobalData::s_mEngine), or the current engine's when the game has none (tests that
// build a screen on an engine of their own). Null when there is no engine at all.

namespace engine::animation { class Juggler; }

namespace com::pelvan::game::global {

engine::animation::Juggler* gameJuggler();

}  // namespace com::pelvan::game::global
