/*
 * Finds easing curves by name and computes the built-in ones. Lookup and registration go through
 * filledRegistry, which fills the map when there is none, while registerDefaults and resetForTests
 * work on the bare pointer behind it. getTransition hands out a copy, so a tween keeps its curve
 * whatever later happens to the map. The in-out and out-in curves are joined from an in and an out
 * curve by easeCombined.
 */
#include "engine/animation/Transitions.h"

#include <cmath>
#include <map>
#include <memory>

namespace engine::animation {

namespace {

// A transparent map, so a lookup by string_view allocates nothing.
using Registry = std::map<std::string, Transitions::Function, std::less<>>;

// A null pointer means "not filled yet"; an empty map could not be told from a filled one that
// lost its entries.
std::unique_ptr<Registry>& registry() {
    static std::unique_ptr<Registry> sTransitions;
    return sTransitions;
}

Registry& filledRegistry() {
    if (!registry()) Transitions::registerDefaults();
    return *registry();
}

constexpr double TWO_PI = 6.283185307179586;
// The second factor is the first plus one, so that the back curves end exactly at 1: at ratio 1,
// easeInBack gives 2.70158 - 1.70158.
constexpr double BACK = 1.70158;
constexpr double BACK_PLUS_ONE = 2.70158;

double sq(double x) { return std::pow(x, 2); }

}  // namespace

Transitions::Function Transitions::getTransition(std::string_view name) {
    Registry& map = filledRegistry();
    auto it = map.find(name);
    return it == map.end() ? Function() : it->second;
}

void Transitions::register_(std::string_view name, Function func) {
    filledRegistry().insert_or_assign(std::string(name), std::move(func));
}

void Transitions::registerDefaults() {
    // The old map goes first, and with it every function registered by name; references into it
    // end here.
    registry() = std::make_unique<Registry>();
    Registry& map = *registry();
    const std::pair<std::string_view, double (*)(double)> builtIns[] = {
        {LINEAR, &linear},
        {EASE_IN, &easeIn},
        {EASE_OUT, &easeOut},
        {EASE_IN_OUT, &easeInOut},
        {EASE_OUT_IN, &easeOutIn},
        {EASE_IN_BACK, &easeInBack},
        {EASE_OUT_BACK, &easeOutBack},
        {EASE_IN_OUT_BACK, &easeInOutBack},
        {EASE_OUT_IN_BACK, &easeOutInBack},
        {EASE_IN_ELASTIC, &easeInElastic},
        {EASE_OUT_ELASTIC, &easeOutElastic},
        {EASE_IN_OUT_ELASTIC, &easeInOutElastic},
        {EASE_OUT_IN_ELASTIC, &easeOutInElastic},
        {EASE_IN_BOUNCE, &easeInBounce},
        {EASE_OUT_BOUNCE, &easeOutBounce},
        {EASE_IN_OUT_BOUNCE, &easeInOutBounce},
        {EASE_OUT_IN_BOUNCE, &easeOutInBounce},
    };
    for (const auto& [name, func] : builtIns) map.insert_or_assign(std::string(name), Function(func));
}

void Transitions::resetForTests() { registry().reset(); }

double Transitions::linear(double ratio) { return ratio; }

double Transitions::easeIn(double ratio) { return ratio * ratio * ratio; }

// The cube of easeIn turned round its end: ratio 0.5 gives -0.125 + 1 = 0.875.
double Transitions::easeOut(double ratio) {
    double invRatio = ratio - 1.0;
    return invRatio * invRatio * invRatio + 1.0;
}

double Transitions::easeInOut(double ratio) { return easeCombined(&easeIn, &easeOut, ratio); }

double Transitions::easeOutIn(double ratio) { return easeCombined(&easeOut, &easeIn, ratio); }

// Negative up to ratio 1.70158 / 2.70158 (about 0.63): at 0.5 it gives about -0.088, so a tween
// first moves away from its end value.
double Transitions::easeInBack(double ratio) { return sq(ratio) * (ratio * BACK_PLUS_ONE - BACK); }

double Transitions::easeOutBack(double ratio) {
    double invRatio = ratio - 1.0;
    return sq(invRatio) * (invRatio * BACK_PLUS_ONE + BACK) + 1.0;
}

double Transitions::easeInOutBack(double ratio) { return easeCombined(&easeInBack, &easeOutBack, ratio); }

double Transitions::easeOutInBack(double ratio) { return easeCombined(&easeOutBack, &easeInBack, ratio); }

double Transitions::easeInElastic(double ratio) {
    // The ends are returned as they are, because the formula misses 0 at the start by about
    // 0.0005.
    if (ratio == 0.0 || ratio == 1.0) return ratio;
    double invRatio = ratio - 1.0;
    return std::pow(2.0, invRatio * 10.0) * std::sin(((invRatio - 0.075) * -TWO_PI) / 0.3);
}

double Transitions::easeOutElastic(double ratio) {
    if (ratio == 0.0 || ratio == 1.0) return ratio;
    return std::pow(2.0, ratio * -10.0) * std::sin(((ratio - 0.075) * TWO_PI) / 0.3) + 1.0;
}

double Transitions::easeInOutElastic(double ratio) {
    return easeCombined(&easeInElastic, &easeOutElastic, ratio);
}

double Transitions::easeOutInElastic(double ratio) {
    return easeCombined(&easeOutElastic, &easeInElastic, ratio);
}

double Transitions::easeInBounce(double ratio) { return 1.0 - easeOutBounce(1.0 - ratio); }

// Four parabolas that meet at 1, where s is p squared: at ratio 1 / p the first reaches 1 and the
// second starts from 0.25 + 0.75. Changing one constant alone breaks the joints.
double Transitions::easeOutBounce(double ratio) {
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (ratio < 1.0 / p) return sq(ratio) * s;
    if (ratio < 2.0 / p) return sq(ratio - 1.5 / p) * s + 0.75;
    if (ratio < 2.5 / p) return sq(ratio - 2.25 / p) * s + 0.9375;
    return sq(ratio - 2.625 / p) * s + 0.984375;
}

double Transitions::easeInOutBounce(double ratio) { return easeCombined(&easeInBounce, &easeOutBounce, ratio); }

double Transitions::easeOutInBounce(double ratio) { return easeCombined(&easeOutBounce, &easeInBounce, ratio); }

// Ratio 0.25 of easeInOut gives easeIn(0.5) * 0.5 = 0.0625, and 0.75 gives easeOut(0.5) * 0.5 +
// 0.5 = 0.9375. Ratio 0.5 belongs to the second half.
double Transitions::easeCombined(double (*startFunc)(double), double (*endFunc)(double), double ratio) {
    if (ratio < 0.5) return startFunc(ratio + ratio) * 0.5;
    return endFunc((ratio - 0.5) + (ratio - 0.5)) * 0.5 + 0.5;
}

}  // namespace engine::animation
