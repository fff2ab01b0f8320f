#pragma once
// Whether a touch at a point of an object's box (fractions of its width and height, measured in
// `root`'s space) reaches that object or one of its children, as the stage's touch handling finds it.

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/geom/Point.h"

namespace zavtest {

inline bool touchReaches(engine::display::DisplayObjectContainer& root, engine::display::DisplayObject& object,
                         double fx, double fy) {
    const auto box = object.getBounds(&root);
    const auto* hit = root.hitTest(platform::geom::Point(box.x + box.width * fx, box.y + box.height * fy), true);
    for (; hit; hit = hit->parent())
        if (hit == &object) return true;
    return false;
}

}  // namespace zavtest
