#pragma once
// A sprite of the native display list: a container of native objects above the engine's picture.
// It draws nothing yet; it can hold the native stage's focus (Host::setFocus) and take part in
// native tab order (tabEnabled). A child has one parent at a time; the parent link does not own.

#include <memory>
#include <vector>

#include "platform/Value.h"

namespace platform::display {

class Sprite : public platform::Object, public std::enable_shared_from_this<Sprite> {
public:
    Sprite();
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Takes the child from its old parent and appends it; returns it. A null child or the sprite
    // itself (or one of its ancestors) raises ArgumentError.
    std::shared_ptr<Sprite> addChild(std::shared_ptr<Sprite> child);
    // Nothing for an object that is not a child; returns it.
    std::shared_ptr<Sprite> removeChild(const std::shared_ptr<Sprite>& child);
    void removeFromParent();
    int numChildren() const noexcept { return static_cast<int>(mChildren.size()); }
    std::shared_ptr<Sprite> getChildAt(int index) const;
    bool contains(const Sprite* object) const noexcept;
    Sprite* parent() const noexcept { return mParent; }

    bool tabEnabled = false;
    bool mouseEnabled = true;
    bool mouseChildren = true;
    bool visible = true;
    double alpha = 1.0;

private:
    Sprite* mParent = nullptr;
    std::vector<std::shared_ptr<Sprite>> mChildren;
};

}  // namespace platform::display
