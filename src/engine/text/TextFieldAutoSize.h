#pragma once
// The auto-size modes of a text field: the box grows never, in width, in height or in both.

namespace engine::text {

class TextFieldAutoSize {
public:
    static constexpr const char* NONE = "none";
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";
    static constexpr const char* BOTH_DIRECTIONS = "bothDirections";

    // Raises AbstractClassError "Cannot instantiate abstract class".
    TextFieldAutoSize();
};

}  // namespace engine::text
