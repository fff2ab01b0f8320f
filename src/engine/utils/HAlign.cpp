/*
 * Compares a text with the alignment names by content.
 */
#include "engine/utils/HAlign.h"

namespace engine::utils {

bool HAlign::isValid(std::string_view hAlign) noexcept {
    return hAlign == LEFT || hAlign == CENTER || hAlign == RIGHT;
}

}  // namespace engine::utils
