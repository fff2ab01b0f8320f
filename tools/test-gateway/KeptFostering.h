#pragma once
// A fostering's roll for a kept player: each training moves each of the hero's four trained points
// ("hp", "ap", "de_ph", "de_ma") by a step of the world's table (the scenario's "user.avatar_culture"
// reply: "$roll" {step: its share of the odds}), drawn by the player's own random source, the
// trainings' steps added up; then no point falls below 0 and the hero's points together stay within
// his fostering cap (FosteringRules::potentialCap), the last points' rises cut first.

#include "platform/Value.h"

namespace zav::tools {

// The rolled changes {hp, ap, de_ph, de_ma} of `trainings` trainings of `hero` (his record) under
// `culture` (the configuration's table), drawn from `table` with `luck` (his kept random source);
// undefined when the table has no step with a share.
platform::Value fosteringRoll(const platform::Value& table, const platform::Value& culture, const platform::Value& hero,
                              int trainings, platform::Value luck);

}  // namespace zav::tools
