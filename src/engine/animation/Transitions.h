#pragma once
// The registry of easing functions that tweens use to turn the elapsed fraction of a cycle (the
// ratio, 0 to 1) into progress. Filled with the seventeen built-in curves on first use; further
// functions can be registered under new names or replace existing ones.

#include <functional>
#include <string>
#include <string_view>

namespace engine::animation {

class Transitions {
public:
    // Maps the ratio to the progress.
    using Function = std::function<double(double)>;

    Transitions() = delete;  // class-level members only

    static constexpr std::string_view LINEAR = "linear";
    static constexpr std::string_view EASE_IN = "easeIn";
    static constexpr std::string_view EASE_OUT = "easeOut";
    static constexpr std::string_view EASE_IN_OUT = "easeInOut";
    static constexpr std::string_view EASE_OUT_IN = "easeOutIn";
    static constexpr std::string_view EASE_IN_BACK = "easeInBack";
    static constexpr std::string_view EASE_OUT_BACK = "easeOutBack";
    static constexpr std::string_view EASE_IN_OUT_BACK = "easeInOutBack";
    static constexpr std::string_view EASE_OUT_IN_BACK = "easeOutInBack";
    static constexpr std::string_view EASE_IN_ELASTIC = "easeInElastic";
    static constexpr std::string_view EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr std::string_view EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static constexpr std::string_view EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    static constexpr std::string_view EASE_IN_BOUNCE = "easeInBounce";
    static constexpr std::string_view EASE_OUT_BOUNCE = "easeOutBounce";
    static constexpr std::string_view EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static constexpr std::string_view EASE_OUT_IN_BOUNCE = "easeOutInBounce";

    // The function stored under the name (case matters), or an empty function.
    static Function getTransition(std::string_view name);
    // Stores func under the name, replacing an existing entry (built-in names included). The
    // built-in curves are registered first, so they never overwrite a function registered here.
    static void register_(std::string_view name, Function func);
    // Starts a new registry holding only the seventeen built-in curves.
    static void registerDefaults();
    // Drops the registry; the next use fills it with the built-in curves again.
    static void resetForTests();

protected:
    static double linear(double ratio);
    static double easeIn(double ratio);
    static double easeOut(double ratio);
    static double easeInOut(double ratio);
    static double easeOutIn(double ratio);
    static double easeInBack(double ratio);
    static double easeOutBack(double ratio);
    static double easeInOutBack(double ratio);
    static double easeOutInBack(double ratio);
    static double easeInElastic(double ratio);
    static double easeOutElastic(double ratio);
    static double easeInOutElastic(double ratio);
    static double easeOutInElastic(double ratio);
    static double easeInBounce(double ratio);
    static double easeOutBounce(double ratio);
    static double easeInOutBounce(double ratio);
    static double easeOutInBounce(double ratio);
    // The first half of the curve from startFunc, the second from endFunc, each squeezed to half.
    static double easeCombined(double (*startFunc)(double), double (*endFunc)(double), double ratio);
};

}  // namespace engine::animation
