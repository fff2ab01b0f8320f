/*
 * Checks a mode name against the three constants by exact comparison.
 */
#include "engine/utils/ScaleMode.h"

namespace engine::utils {

bool ScaleMode::isValid(std::string_view scaleMode) noexcept {
    return scaleMode == NONE || scaleMode == NO_BORDER || scaleMode == SHOW_ALL;
}

}  // namespace engine::utils
