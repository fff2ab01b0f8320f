#include "platform/display/Sprite.h"

#include <algorithm>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"

namespace platform::display {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    for (const auto& child : mChildren) child->mParent = nullptr;
}

std::shared_ptr<Sprite> Sprite::addChild(std::shared_ptr<Sprite> child) {
    if (!child) throw errors::ArgumentError("Parameter child must be non-null.", 2007);
    if (child->contains(this)) throw errors::ArgumentError("An object cannot be added as a child of itself or one of its children.", 2150);
    if (child->mParent) child->mParent->removeChild(child);
    child->mParent = this;
    mChildren.push_back(child);
    return child;
}

std::shared_ptr<Sprite> Sprite::removeChild(const std::shared_ptr<Sprite>& child) {
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (found == mChildren.end()) return child;
    child->mParent = nullptr;
    mChildren.erase(found);
    return child;
}

void Sprite::removeFromParent() {
    if (!mParent) return;
    const std::shared_ptr<Sprite> self = shared_from_this();
    mParent->removeChild(self);
}

std::shared_ptr<Sprite> Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw errors::RangeError("The supplied index is out of bounds.", 2006);
    return mChildren[static_cast<std::size_t>(index)];
}

bool Sprite::contains(const Sprite* object) const noexcept {
    for (const Sprite* s = object; s; s = s->mParent)
        if (s == this) return true;
    return false;
}

}  // namespace platform::display
