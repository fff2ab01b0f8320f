#pragma once
// A plain value (a Point, a list of touches ...) carried by reference inside a Value:
//   Value data = std::make_shared<Boxed<geom::Point>>(geom::Point(1024, 768));
//   if (auto box = data.refAs<Boxed<geom::Point>>()) use(box->value);

#include <utility>

#include "platform/Value.h"

namespace platform {

template <class T>
class Boxed : public Object {
public:
    explicit Boxed(T v) : value(std::move(v)) {}
    T value;
};

}  // namespace platform
