/*
 * Reads palette entries from the typed list or the dynamic array, and answers 0 or false when
 * there is neither.
 */
#include "com/pelvan/utils/ColorList.h"

#include <cmath>

namespace com::pelvan::utils {

double ColorList::number(std::size_t i) const {
    if (list_) return i < list_->size() ? (*list_)[i] : 0.0;
    if (value_) return platform::ToNumber(value_->at(i));
    return 0.0;
}

bool ColorList::isUnsignedWhole(std::size_t i) const {
    if (list_) return i < list_->size();
    if (!value_) return false;
    const platform::Value& v = value_->at(i);
    if (v.isInt()) return v.asInt() >= 0;
    if (v.isDouble()) {
        // The upper bound is the largest 32-bit value; 255.0 passes, while 1.5, -1 and NaN fail.
        const double d = v.asDouble();
        return d >= 0 && d <= 4294967295.0 && d == std::trunc(d);
    }
    return false;
}

}  // namespace com::pelvan::utils
