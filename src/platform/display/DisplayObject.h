#pragma once
// An object of the native display list, the platform's own list above the engine's GPU picture:
// position, scale, rotation (degrees), alpha, visibility and an optional scroll rectangle (the
// part of its own coordinates it shows, moved to its origin). It is on the native stage when its
// top ancestor is a host's stage root. The host rasterises what is on the stage into its overlay
// (Host::updateNativeLayer). A parent link does not own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Host;
struct NativeEvent;
}

namespace platform::display {

class Sprite;

class DisplayObject : public events::EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const noexcept { return x_; }
    void setX(double value) noexcept { x_ = value; }
    double y() const noexcept { return y_; }
    void setY(double value) noexcept { y_ = value; }
    double scaleX() const noexcept { return scaleX_; }
    void setScaleX(double value) noexcept { scaleX_ = value; }
    double scaleY() const noexcept { return scaleY_; }
    void setScaleY(double value) noexcept { scaleY_ = value; }
    double rotation() const noexcept { return rotation_; }
    void setRotation(double degrees) noexcept { rotation_ = degrees; }
    const std::optional<geom::Rectangle>& scrollRect() const noexcept { return scrollRect_; }
    void setScrollRect(std::optional<geom::Rectangle> value) noexcept { scrollRect_ = value; }

    bool visible = true;
    double alpha = 1.0;
    // The instance name a container finds the object by (Sprite::getChildByName).
    std::string name;
    // Multiplies each unmultiplied channel of what the object draws, then adds the offset (-255 to
    // 255); the result is clamped to 0..255.
    struct ColorTransform {
        double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
        double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
        bool isIdentity() const noexcept {
            return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
                   redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
        }
    };
    ColorTransform colorTransform;
    bool mouseEnabled = true;
    bool tabEnabled = false;

    Sprite* parent() const noexcept { return parent_; }
    void removeFromParent();
    // The host whose stage root this object hangs from, or null.
    Host* stage() const noexcept;

    // From this object's coordinates into its parent's: scale, rotation, then the position, the
    // scroll rectangle's origin subtracted first.
    geom::Matrix transformationMatrix() const;
    // From this object's coordinates into the native stage's (up to its top ancestor).
    geom::Matrix concatenatedMatrix() const;
    // The box of what the object and its descendants draw, in the coordinates of targetSpace (null
    // or the object itself: its own coordinates). Hidden objects count too. An object that draws
    // nothing gives (0, 0, 0, 0). targetSpace must share the object's top ancestor.
    geom::Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Visible along the whole parent chain.
    bool visibleOnStage() const noexcept;

    // What the object draws changed in a way its position and flags do not show (text, pixels,
    // vector drawing). The host compares these between frames.
    virtual std::uint64_t contentRevision() const noexcept { return 0; }

    // The host gives the object keyboard focus or takes it away (Host::setFocus).
    virtual void focusGained(Host& host);
    virtual void focusLost(Host& host);
    // A key, committed text or a composition that reaches the object while it has the focus.
    virtual void nativeInput(NativeEvent& event);

private:
    friend class Sprite;
    Sprite* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    std::optional<geom::Rectangle> scrollRect_;
};

}  // namespace platform::display
