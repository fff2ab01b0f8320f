/*
 * Compares by content, so "Top" or an empty view is rejected.
 */
#include "engine/utils/VAlign.h"

namespace engine::utils {

bool VAlign::isValid(std::string_view vAlign) noexcept {
    return vAlign == TOP || vAlign == CENTER || vAlign == BOTTOM;
}

}  // namespace engine::utils
