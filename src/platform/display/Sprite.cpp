/*
 * Keeps an ordered list of shared children in step with each child's non-owning parent link.
 * Adding detaches the child from its old parent, links it, then announces it; removing drops focus
 * and announces while the link still stands, and only then unlinks. Listeners run synchronously
 * inside both, so the list can change between steps.
 */
#include "platform/display/Sprite.h"

#include <algorithm>

#include "platform/Host.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"

namespace platform::display {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    // Other owners can keep a child alive after this sprite, so its raw parent pointer must not be
    // left dangling.
    for (const auto& child : mChildren) child->parent_ = nullptr;
}

namespace {

// The native focus leaves with the object that holds it (or holds it in a descendant).
void dropFocusWithin(DisplayObject& leaving) {
    Host* host = leaving.stage();
    if (!host) return;
    const auto focused = std::dynamic_pointer_cast<DisplayObject>(host->focus());
    if (!focused) return;
    const auto* sprite = dynamic_cast<const Sprite*>(&leaving);
    // The identity test covers a leaving object that is not a sprite.
    if (focused.get() == &leaving || (sprite && sprite->contains(focused.get()))) host->setFocus(nullptr);
}

// "addedToStage" or "removedFromStage" to an object and every descendant, parents first.
void announce(DisplayObject& o, const char* type) {
    // Keeps the object alive if a listener drops the last other reference.
    const auto keep = o.shared_from_this();
    o.dispatchEventWith(type);
    if (auto* s = dynamic_cast<Sprite*>(&o)) {
        const auto children = s->children();  // listeners may change the list
        for (const auto& child : children) announce(*child, type);
    }
}

}  // namespace

std::shared_ptr<DisplayObject> Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) throw errors::ArgumentError("Parameter child must be non-null.", 2007);
    // With B inside A, B.addChild(A) asks A.contains(B), which climbs from B to A and so refuses
    // the cycle.
    if (auto* asSprite = dynamic_cast<Sprite*>(child.get()); asSprite && asSprite->contains(this))
        throw errors::ArgumentError("An object cannot be added as a child of itself or one of its children.", 2150);
    if (child->parent_ == this) {
        // Already a child: it moves to the top.
        const auto found = std::find(mChildren.begin(), mChildren.end(), child);
        // Adding a to [a, b, c] gives [b, c, a], with no stage events.
        mChildren.erase(found);
        mChildren.push_back(child);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child);
    child->parent_ = this;
    mChildren.push_back(child);
    if (stage()) announce(*child, "addedToStage");
    return child;
}

std::shared_ptr<DisplayObject> Sprite::removeChild(const std::shared_ptr<DisplayObject>& child) {
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (found == mChildren.end()) return child;
    dropFocusWithin(*child);
    if (stage()) announce(*child, "removedFromStage");
    // Listeners may have changed the vector and invalidated the first iterator. If the child is
    // already gone, its parent link is left as it now stands.
    const auto again = std::find(mChildren.begin(), mChildren.end(), child);  // a focus listener may have moved it
    if (again == mChildren.end()) return child;
    child->parent_ = nullptr;
    mChildren.erase(again);
    return child;
}

std::shared_ptr<DisplayObject> Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw errors::RangeError("The supplied index is out of bounds.", 2006);
    return mChildren[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> Sprite::getChildByName(std::string_view name) const {
    for (const auto& child : mChildren)
        if (child->name == name) return child;
    return nullptr;
}

// Climbs the parent links from the object, so the cost is its depth; null gives false.
bool Sprite::contains(const DisplayObject* object) const noexcept {
    for (const DisplayObject* s = object; s; s = s->parent())
        if (s == this) return true;
    return false;
}

}  // namespace platform::display
