#pragma once
// A sprite of the native display list: a container of native objects above the engine's picture,
// with vector drawing of its own (graphics(), drawn below its children). It can hold the native
// stage's focus (Host::setFocus) and take part in native tab order (tabEnabled). A child has one
// parent at a time; the parent link does not own. A host's stage root is a sprite too.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Sprite : public DisplayObject {
public:
    Sprite();
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Takes the child from its old parent and appends it (topmost); returns it. A null child or the
    // sprite itself (or one of its ancestors) raises ArgumentError. A child that comes onto the
    // native stage hears "addedToStage" (it and its descendants), one that leaves it
    // "removedFromStage" (while still on it).
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Nothing for an object that is not a child; returns it. A child that leaves the native stage
    // with the native focus inside it takes the focus away (its field reports "focusOut").
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    int numChildren() const noexcept { return static_cast<int>(mChildren.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const noexcept { return mChildren; }
    // The first child with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // True for the sprite itself and its descendants.
    bool contains(const DisplayObject* object) const noexcept;

    Graphics& graphics() noexcept { return mGraphics; }
    const Graphics& graphics() const noexcept { return mGraphics; }
    std::uint64_t contentRevision() const noexcept override { return mGraphics.revision(); }

    bool mouseChildren = true;

    // The host whose stage root this sprite is (null for any other sprite).
    Host* stageHost() const noexcept { return mStageHost; }
    void setStageHost(Host* host) noexcept { mStageHost = host; }

private:
    std::vector<std::shared_ptr<DisplayObject>> mChildren;
    Graphics mGraphics;
    Host* mStageHost = nullptr;
};

}  // namespace platform::display
