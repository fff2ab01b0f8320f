#pragma once
// The runtime's random number: a double in [0, 1). Tests replace the source to make draws known;
// the environment variable ZAV_RANDOM_SEED (a whole number) fixes the process's generator.

#include <functional>

namespace platform::utils {

// The next number in [0, 1).
double randomNumber();

// Replaces the source of randomNumber (values outside [0, 1) are clamped into it); an empty
// function restores the process's own generator.
void setRandomSourceForTests(std::function<double()> source);

// A number in [0, 1) of this run of the program alone: the fixed sources of a scripted play and
// of a test (setRandomSourceForTests, ZAV_RANDOM_SEED) do not fix it, so two runs of one script
// draw apart (the action ids of their requests). setClientSourceForTests fixes it; an empty
// function restores the device's own.
double clientNumber();
void setClientSourceForTests(std::function<double()> source);

}  // namespace platform::utils
