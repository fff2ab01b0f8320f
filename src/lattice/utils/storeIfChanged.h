#pragma once
// Writes a property's new value when it differs from the stored one and answers whether it did, so a
// setter invalidates only on a real change. NaN never equals itself, so it counts as a change each time.

#include <utility>

namespace lattice::utils {

template <class T, class U>
bool storeIfChanged(T& field, U&& value) {
    if (field == value) return false;
    field = std::forward<U>(value);
    return true;
}

}  // namespace lattice::utils
