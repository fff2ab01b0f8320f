/*
 * Keeps the properties in one vector sorted by name, which find and put both search by bisection.
 * A derived table starts as a copy of its base's, so replacing an entry leaves the base unchanged.
 * Pointers from find can go stale if a property is added later.
 */
#include "engine/utils/PropertyTable.h"

#include <algorithm>

namespace engine::utils {

namespace {

bool nameLess(const PropertyTable::Property& p, std::string_view name) { return p.name < name; }

}  // namespace

PropertyTable::PropertyTable(const PropertyTable* base) {
    if (base) mProperties = base->mProperties;
}

const PropertyTable::Property* PropertyTable::find(std::string_view name) const noexcept {
    // A missing name lands on its successor or the end, hence both checks.
    auto it = std::lower_bound(mProperties.begin(), mProperties.end(), name, nameLess);
    return it != mProperties.end() && it->name == name ? &*it : nullptr;
}

void PropertyTable::put(Property property) {
    if (!property.setValue) {
        // set is copied, as property itself is moved away below.
        property.setValue = [set = property.set](platform::Object& o, const platform::Value& v) { set(o, v.toNumber()); };
    }
    auto it = std::lower_bound(mProperties.begin(), mProperties.end(), std::string_view(property.name), nameLess);
    if (it != mProperties.end() && it->name == property.name) {
        *it = std::move(property);
    } else {
        mProperties.insert(it, std::move(property));
    }
}

}  // namespace engine::utils
