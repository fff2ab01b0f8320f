/*
 * Places an object of the native display list and answers where it is. Each object has a matrix
 * into its parent's coordinates; concatenatedMatrix multiplies these up the parent links, and
 * getBounds goes through the top ancestor to reach another object's space. Nothing is cached, so a
 * changed position shows in the next call.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/display/NativeStageRenderer.h"
#include "platform/display/Sprite.h"

namespace platform::display {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeFromParent() {
    if (!parent_) return;
    // shared_from_this needs the object to be owned by a shared_ptr; the temporary also keeps it
    // alive until removeChild returns.
    parent_->removeChild(shared_from_this());
}

Host* DisplayObject::stage() const noexcept {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    const auto* root = dynamic_cast<const Sprite*>(top);
    return root ? root->stageHost() : nullptr;
}

geom::Matrix DisplayObject::transformationMatrix() const {
    geom::Matrix m;
    // The order matters: with scrollRect x 5, scaleX 2 and x 10, a point at 7 goes to 2, 4, then
    // 14.
    if (scrollRect_) m.translate(-scrollRect_->x, -scrollRect_->y);
    m.scale(scaleX_, scaleY_);
    if (rotation_ != 0 && std::isfinite(rotation_)) {
        const double r = rotation_ * std::numbers::pi / 180.0;
        geom::Matrix turn(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0);
        m.concat(turn);
    }
    m.translate(x_, y_);
    return m;
}

geom::Matrix DisplayObject::concatenatedMatrix() const {
    geom::Matrix m = transformationMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->transformationMatrix());
    return m;
}

geom::Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    geom::Matrix m;
    if (targetSpace && targetSpace != this) {
        m = concatenatedMatrix();
        // Both matrices end at the shared top ancestor, so its inverse leads back down into
        // targetSpace.
        geom::Matrix back = targetSpace->concatenatedMatrix();
        back.invert();
        m.concat(back);
    }
    return NativeStageRenderer::contentBounds(*this, m);
}

bool DisplayObject::visibleOnStage() const noexcept {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible) return false;
    return true;
}

void DisplayObject::focusGained(Host&) {}
void DisplayObject::focusLost(Host&) {}
void DisplayObject::nativeInput(NativeEvent&) {}

}  // namespace platform::display
