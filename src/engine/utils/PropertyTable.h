#pragma once
// Numeric properties of a native class, by name: what tweens animate and what other by-name setters
// write. Each class builds its table once (a function-local static) from its base class's table and
// answers it from PropertyHolder::propertyTable(); a lookup by name allocates nothing.
//
//   const PropertyTable& DisplayObject::propertyTable() const {
//       static const PropertyTable table = PropertyTable()
//           .add<DisplayObject>("x", [](DisplayObject& o) { return o.x(); },
//                                    [](DisplayObject& o, double v) { o.setX(v); });
//       return table;
//   }
//   const PropertyTable& Quad::propertyTable() const {   // extends the base's table
//       static const PropertyTable table = PropertyTable(&DisplayObject::propertyTable())
//           .add<Quad>("color", ...);
//       return table;
//   }
//
// Targets given as Values (see PropertyAccess.h) are either anonymous objects, whose members are
// read and written as numbers, or references to native objects that are PropertyHolders.

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace engine::utils {

class PropertyTable {
public:
    struct Property {
        std::string name;
        std::function<double(platform::Object&)> get;
        std::function<void(platform::Object&, double)> set;
        // Writes any value: a property added with addValue takes it as it is (a skin, a text
        // format, a string); a numeric property takes the value's number.
        std::function<void(platform::Object&, const platform::Value&)> setValue;
    };

    // An empty table, or one holding every property of the base class's table.
    explicit PropertyTable(const PropertyTable* base = nullptr);

    // Adds (or, for a name the base already has, replaces) a property of class T. The object the
    // getter and setter receive is the holder the table was taken from, so it is a T.
    template <class T, class G, class S>
    PropertyTable& add(std::string name, G getter, S setter) & {
        put(Property{std::move(name),
                     [getter](platform::Object& o) -> double { return getter(static_cast<T&>(o)); },
                     [setter](platform::Object& o, double v) { setter(static_cast<T&>(o), v); },
                     {}});
        return *this;
    }
    template <class T, class G, class S>
    PropertyTable&& add(std::string name, G getter, S setter) && {
        return std::move(add<T>(std::move(name), std::move(getter), std::move(setter)));
    }

    // Adds (or replaces) a property of class T written with any value; read as a number it is NaN,
    // written as a number it receives that number as a value.
    template <class T, class S>
    PropertyTable& addValue(std::string name, S setter) & {
        put(Property{std::move(name), [](platform::Object&) -> double { return std::numeric_limits<double>::quiet_NaN(); },
                     [setter](platform::Object& o, double v) { setter(static_cast<T&>(o), platform::Value(v)); },
                     [setter](platform::Object& o, const platform::Value& v) { setter(static_cast<T&>(o), v); }});
        return *this;
    }
    template <class T, class S>
    PropertyTable&& addValue(std::string name, S setter) && {
        return std::move(addValue<T>(std::move(name), std::move(setter)));
    }

    // The property of that name (case matters), or null.
    const Property* find(std::string_view name) const noexcept;
    std::size_t size() const noexcept { return mProperties.size(); }

private:
    void put(Property property);

    std::vector<Property> mProperties;  // sorted by name
};

}  // namespace engine::utils
