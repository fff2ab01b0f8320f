#pragma once
// The tasks of a kept player: his step of each task of the configuration's table ("task": {type:
// step}), his sign-in days ("attrs"."login_total") and his login streak ("catena", the days signed
// in one after another), and the claim of a task's step ("user.task_done"), judged on his own record
// by the rules the task hub shows the progress with.

#include <string>

#include "platform/Value.h"

namespace zav::tools {

// The return code of a task claim refused for a count the record does not hold; the other refusals
// carry their reason's code (Refusals.h).
constexpr int TASK_REFUSED = 5;

// A new player's step of each task of the configuration's table ("sys.get_config"): the first.
platform::Value firstTaskSteps(const platform::Value& config);

// A sign-in at `nowMs` of the player whose state file object is `state` ("record" in it), his
// record as a sign-in answers it `mine`: the first of a UTC day later than his last sign-in's counts
// one more sign-in day, and one more day of the streak when he signed in the day before (else the
// streak is 1); a sign-in on an earlier day (the clock moved back) counts nothing. True when the
// state changed.
bool countSignInDay(platform::Value state, const platform::Value& mine, double nowMs);

// "user.task_done" {task_key, task_code}: the step the player is on of the task, when his record
// reaches it and his level is the task's, is claimed: his step moves on, `gift` becomes the step's
// gift (for the caller to give) and `data` the answer (his steps, streak, attributes, records and
// the gift; his totals laid by the caller). 0 when done, else the return code of the refusal.
int claimTask(const platform::Value& params, const platform::Value& config, const platform::Value& mine,
              platform::Value own, double nowMs, platform::Value& data, platform::Value& gift);

}  // namespace zav::tools
