#pragma once
// What the display tree uses of a fragment filter: the optional filter of a display object, through
// which the object is drawn. A display object owns its filter and disposes it with itself.

#include <memory>
#include <string_view>

namespace engine::core { class RenderSupport; }
namespace engine::display {
class DisplayObject;
class QuadBatch;
}

namespace engine::filters {

class FragmentFilter {
public:
    virtual ~FragmentFilter() = default;

    // Where the output goes relative to the object: "above" (the object first, the output over it),
    // "below" (the output first, the object over it), anything else: the output only.
    virtual std::string_view mode() const = 0;
    // Draws the object through the filter in place of its own drawing.
    virtual void render(engine::display::DisplayObject& object, engine::core::RenderSupport& support,
                        double parentAlpha) = 0;
    // The filtered picture of the object as one textured quad in the object's own space. Raises Error
    // "Filtered object must be on the stage." when the object has no stage.
    virtual std::shared_ptr<engine::display::QuadBatch> compile(engine::display::DisplayObject& object) = 0;
    // Releases the filter's buffers, textures and cache.
    virtual void dispose() = 0;
};

}  // namespace engine::filters
