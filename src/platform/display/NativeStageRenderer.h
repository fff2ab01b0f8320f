#pragma once
// Rasterises the native display list of a host's stage root with Cairo: sprites (vector drawing,
// then children), bitmaps and text fields, each through its position, scale, rotation, alpha, colour
// transform and scroll rectangle. The result is one bitmap covering what is drawn, clipped to the stage.

#include <cstdint>
#include <memory>

#include "platform/geom/Rectangle.h"

namespace platform::geom { class Matrix; }

namespace platform::display {

class BitmapData;
class DisplayObject;
class Sprite;

class NativeStageRenderer {
public:
    struct Picture {
        std::shared_ptr<BitmapData> bitmap;  // null when nothing on the stage draws anything
        int left = 0;
        int top = 0;
    };

    NativeStageRenderer() = delete;

    // A digest of everything that decides the picture (the tree, each object's place, flags and
    // content revision): equal digests give equal pictures.
    static std::uint64_t digest(const Sprite& root);
    static Picture render(const Sprite& root, int stageWidth, int stageHeight);
    // Draws the object (and its children) into the bitmap through the matrix (null: identity),
    // as the platform's BitmapData.draw of a display object: its own position is not applied.
    static void drawInto(DisplayObject& object, BitmapData& target, const geom::Matrix* matrix);
    // The box of what the object and its descendants draw (hidden ones included), through m from
    // the object's coordinates; (0, 0, 0, 0) when nothing draws.
    static geom::Rectangle contentBounds(const DisplayObject& object, const geom::Matrix& m);
    // The topmost visible object that takes the pointer at the stage point (a text field, a bitmap,
    // or a sprite where its own drawing covers the point, below its children), or null.
    static std::shared_ptr<DisplayObject> hitTest(const Sprite& root, double stageX, double stageY);
};

}  // namespace platform::display
