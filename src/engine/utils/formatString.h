#pragma once
// formatString("{0} has {1} hits", name, 3): for argument i = 0, 1, ... in turn, every "{i}" of
// the text so far is replaced by argument i as text. Because the replacements run one after the
// other, a placeholder brought in by an earlier argument is filled by a later one; placeholders
// without an argument stay. Arguments are inserted literally.
//
// Arguments become text as the scripting runtime shows them: strings as they are, booleans as
// "true"/"false", numbers in the runtime's shortest form ("0.5", "3", "NaN"), Values by their
// runtime conversion, and any object with a toString() member through it.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Value.h"

namespace engine::utils {

// The text an argument of formatString becomes.
template <class T>
std::string formatArgument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return platform::NumberToString(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, platform::Value>) {
        return platform::ToString(value);
    } else {
        static_assert(requires { { value.toString() } -> std::convertible_to<std::string>; },
                      "formatString: the argument has no text form");
        return value.toString();
    }
}

// The replacement itself, over arguments already turned into text.
std::string formatString(std::string_view format, const std::vector<std::string>& args);

template <class... A>
std::string formatString(std::string_view format, const A&... args) {
    return formatString(format, std::vector<std::string>{formatArgument(args)...});
}

}  // namespace engine::utils
