#pragma once
// One award made ready for a screen (GlobalFunction::getAwardByType): its picture, count caption,
// name, one-line message, count and emphasis rank. Every call makes a new one; the caller owns it
// and adds `ui` to its display tree.

#include <memory>
#include <string>

namespace engine::display { class DisplayObject; }
namespace com::pelvan::game::ui::element { class ZAV_TextField; }

namespace com::pelvan::game::global {

struct AwardView {
    // The picture, or a sprite holding it with its count caption and fragment mark; null without a
    // picture.
    std::shared_ptr<engine::display::DisplayObject> ui;
    // The count caption inside `ui`; null when there is none.
    std::shared_ptr<ui::element::ZAV_TextField> text;
    // The award type asked for.
    std::string type;
    // The picture's size before scaling, truncated; 0 without a picture.
    int height = 0;
    int width = 0;
    // Emphasis rank 0, 1 or 2 (2: heroes and items of five stars or more, high dust kinds).
    int vType = 0;
    // The award's name ("" for some types).
    std::string baseName;
    // One line with amount and name.
    std::string msg;
    // The count the view stands for.
    int num = 0;
};

}  // namespace com::pelvan::game::global
