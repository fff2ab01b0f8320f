// The numeric properties of every display object, by name. Subclasses with more extend this table
// in their own propertyTable() (see engine/utils/PropertyTable.h).

#include "engine/display/DisplayObject.h"
#include "engine/utils/PropertyTable.h"

namespace engine::display {

// Pairs each name with a getter and a setter that go through the object's ordinary accessors, so a
// write by name has the same effects as calling the setter directly.
const utils::PropertyTable& DisplayObject::propertyTable() const {
    using D = DisplayObject;
    // Built on the first call and then shared by all display objects. That works because the
    // lambdas capture nothing and receive the object as an argument; an entry that captured this
    // would stay bound to the first caller.
    static const utils::PropertyTable table =
        utils::PropertyTable()
            .add<D>("x", [](D& o) { return o.x(); }, [](D& o, double v) { o.setX(v); })
            .add<D>("y", [](D& o) { return o.y(); }, [](D& o, double v) { o.setY(v); })
            .add<D>("pivotX", [](D& o) { return o.pivotX(); }, [](D& o, double v) { o.setPivotX(v); })
            .add<D>("pivotY", [](D& o) { return o.pivotY(); }, [](D& o, double v) { o.setPivotY(v); })
            .add<D>("scaleX", [](D& o) { return o.scaleX(); }, [](D& o, double v) { o.setScaleX(v); })
            .add<D>("scaleY", [](D& o) { return o.scaleY(); }, [](D& o, double v) { o.setScaleY(v); })
            .add<D>("skewX", [](D& o) { return o.skewX(); }, [](D& o, double v) { o.setSkewX(v); })
            .add<D>("skewY", [](D& o) { return o.skewY(); }, [](D& o, double v) { o.setSkewY(v); })
            .add<D>("rotation", [](D& o) { return o.rotation(); }, [](D& o, double v) { o.setRotation(v); })
            .add<D>("alpha", [](D& o) { return o.alpha(); }, [](D& o, double v) { o.setAlpha(v); })
            .add<D>("width", [](D& o) { return o.width(); }, [](D& o, double v) { o.setWidth(v); })
            .add<D>("height", [](D& o) { return o.height(); }, [](D& o, double v) { o.setHeight(v); });
    // The reference stays good after the call, since the table has static storage.
    return table;
}

}  // namespace engine::display
