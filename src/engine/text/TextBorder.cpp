/*
 * Makes, removes and stretches the four quads that frame a text box. The order in which make()
 * adds them is what layout() relies on to find each side by index.
 */
#include "engine/text/TextBorder.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace engine::text {

std::shared_ptr<display::Sprite> TextBorder::make() {
    auto border = std::make_shared<display::Sprite>();
    for (int i = 0; i < 4; ++i) border->addChild(std::make_shared<display::Quad>(1.0, 1.0, 0xFFFFFF, true));
    return border;
}

bool TextBorder::set(display::DisplayObjectContainer& owner, std::shared_ptr<display::Sprite>& border, bool value) {
    if (value && !border) {
        border = make();
        owner.addChild(border);
        // True only for a new frame, whose quads are still 1 by 1; turning on an existing frame
        // changes nothing.
        return true;
    }
    if (!value && border) {
        border->removeFromParent(true);
        border.reset();
    }
    return false;
}

void TextBorder::layout(display::Sprite& border, double w, double h, std::uint32_t color) {
    auto quad = [&](int i) { return std::static_pointer_cast<display::Quad>(border.getChildAt(i)); };
    auto top = quad(0), right = quad(1), bottom = quad(2), left = quad(3);
    top->setWidth(w);
    top->setHeight(1);
    right->setWidth(1);
    right->setHeight(h);
    // The frame lies inside the box: at width 100 the right side covers 99 to 100.
    right->setX(w - 1);
    bottom->setWidth(w);
    bottom->setHeight(1);
    bottom->setY(h - 1);
    left->setWidth(1);
    left->setHeight(h);
    for (auto& q : {top, right, bottom, left}) q->setColor(color);
}

}  // namespace engine::text
