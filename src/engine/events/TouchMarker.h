#pragma once
// Shows the two points of a simulated two-finger touch: the real marker under the mouse and the mock
// marker, the real one mirrored through a centre point. With the centre fixed, moving the mouse moves
// the points in opposite directions (a pinch or a rotation); moving the centre with the mouse moves
// both in parallel (a two-finger drag). The touch processor puts it on top of the stage, where its
// own coordinates are stage coordinates, and reads the simulated second touch from mockX, mockY.

#include <functional>
#include <memory>

#include "engine/display/Sprite.h"

namespace engine::display { class Image; }
namespace engine::textures { class Texture; }
namespace platform::display { class BitmapData; }

namespace engine::events {

class TouchMarker : public display::Sprite {
public:
    // Turns the drawn circle into a texture of the given scale (points = pixels / scale).
    using TextureFactory = std::function<std::shared_ptr<textures::Texture>(
        std::shared_ptr<platform::display::BitmapData> bitmap, double scale)>;

    TouchMarker();
    ~TouchMarker() override;

    // Disposes the circle texture, then what a sprite disposes.
    void dispose() override;

    // Puts the real marker at (x, y); withCenter moves the centre by the same amount. The mock
    // marker goes to the mirrored point.
    virtual void moveMarker(double x, double y, bool withCenter = false);
    // Moves the centre; the real marker stays and the mock one is mirrored again.
    virtual void moveCenter(double x, double y);

    display::Image* realMarker() const;
    display::Image* mockMarker() const;
    double realX() const;
    double realY() const;
    double mockX() const;
    double mockY() const;

    // Draws the marker's circle (a dark ring around a translucent white disc with a white rim) into a
    // transparent square bitmap of 32 points at the engine's content scale.
    static std::shared_ptr<platform::display::BitmapData> drawCircle(double scale);
    // How the drawn circle becomes a texture: by default the bitmap is uploaded (a plain square of the
    // right size while there is no GPU context); an empty factory always gives the square.
    static void setTextureFactory(TextureFactory factory);

protected:
    virtual std::shared_ptr<textures::Texture> createTexture();

private:
    platform::geom::Point mCenter;
    std::shared_ptr<textures::Texture> mTexture;

    static TextureFactory sTextureFactory;
};

}  // namespace engine::events
