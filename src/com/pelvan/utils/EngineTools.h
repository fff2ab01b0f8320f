#pragma once
// Static helpers on the GPU display tree: the teardown every screen, row and widget runs when it
// leaves the stage, freezing a display object into one picture, a visibility test along the
// parent chain, a relative alignment and a batch texture load.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
class Image;
}  // namespace engine::display
namespace engine::assets { class AssetManager; }

namespace com::pelvan::utils {

class EngineTools {
public:
    EngineTools() = delete;

    static constexpr int PHOTO_WIDTH = 60;
    static constexpr int PHOTO_HEIGHT = 60;
    static constexpr int PHOTO_ROUND = 20;
    static constexpr int PHOTO_SIZE = 800;

    // Empties the container level by level: each child's fragment filter drops its cache and is
    // disposed (whatever `_dispose` says), containers among the children are emptied the same way,
    // then every child is removed, and with `_dispose` every object below the container is
    // disposed. The container itself stays where it is. Null does nothing; `_myDispose` has no
    // effect.
    static void removeChildrenClear(engine::display::DisplayObjectContainer* _childs, bool _dispose = true,
                                    bool _myDispose = true);
    // A picture of the object drawn untransformed into a new render texture of its size (rounded
    // up), placed, scaled and turned like the object so that it covers it. The caller owns it.
    static std::shared_ptr<engine::display::Image> cloneImage(engine::display::DisplayObject* _do);
    // False when the object or any ancestor is hidden.
    static bool isVisible(const engine::display::DisplayObject* _do);
    // Moves the target so that its bounds in the source's space sit at fractions f0, f1 of the
    // room the source leaves plus offsets f2, f3 ([f0, f1, f2, f3], [0.5, 0.5, 0, 0] when null; the
    // room of the stage is its stage size).
    static void align(engine::display::DisplayObject* _target, engine::display::DisplayObject* _src,
                      const std::vector<double>* _typeList = nullptr);
    // Queues the paths (below the application's folder) on the manager in one call and starts
    // loading with the progress callback. A null or empty list does nothing.
    static void loadEngineTexture(engine::assets::AssetManager* _assetManager,
                                  std::function<void(double ratio)> _onProgress = {},
                                  const platform::Value& _srcArr = platform::Value::null());
};

}  // namespace com::pelvan::utils
