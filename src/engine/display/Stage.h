#pragma once
// The root of a display tree. Holds the list of objects that listen for "enterFrame" and sends them
// that event once per frame; cannot be moved, scaled, rotated, skewed or filtered; its area, not its
// content, bounds its hit test, and inside it the stage is the fallback target of every touch.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::events { class EnterFrameEvent; }
namespace platform::display { class BitmapData; }

namespace engine::display {

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, std::uint32_t color = 0);
    ~Stage() override;

    // Sends "enterFrame" with passedTime (seconds) to every registered object.
    virtual void advanceTime(double passedTime);
    // Draws the stage afresh into the back buffer (a render state of its own, the projection of the
    // whole stage) and reads it back into destination, then presents. Without a destination a bitmap
    // of the current engine's back-buffer size is made. transparent clears to transparent black,
    // otherwise to the stage colour. Needs the current engine's context (MissingContextError).
    virtual std::shared_ptr<platform::display::BitmapData> drawToBitmapData(
        std::shared_ptr<platform::display::BitmapData> destination = nullptr, bool transparent = true);
    // No check for duplicates: an object registered twice receives the event twice.
    virtual void addEnterFrameListener(DisplayObject* listener);
    // Removes the first registration; nothing happens when the object is not listed.
    virtual void removeEnterFrameListener(DisplayObject* listener);

    std::uint32_t color() const noexcept { return mColor; }
    virtual void setColor(std::uint32_t value) { mColor = value; }
    int stageWidth() const noexcept { return mWidth; }
    virtual void setStageWidth(int value) { mWidth = value; }
    int stageHeight() const noexcept { return mHeight; }
    virtual void setStageHeight(int value) { mHeight = value; }

    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;

    void setWidth(double value) override;
    void setHeight(double value) override;
    void setX(double value) override;
    void setY(double value) override;
    void setScaleX(double value) override;
    void setScaleY(double value) override;
    void setSkewX(double value) override;
    void setSkewY(double value) override;
    void setRotation(double value) override;
    void setFilter(std::shared_ptr<filters::FragmentFilter> value) override;

protected:
    void getChildEventListeners(DisplayObject* object, std::string_view eventType,
                                std::vector<DisplayObjectPtr>& listeners) override;

private:
    int mWidth;
    int mHeight;
    std::uint32_t mColor;
    std::unique_ptr<events::EnterFrameEvent> mEnterFrameEvent;
    // Weak: an object that went away without leaving the list is skipped, never touched.
    struct EnterFrameEntry {
        DisplayObject* object;
        std::weak_ptr<DisplayObject> weak;
    };
    std::vector<EnterFrameEntry> mEnterFrameListeners;
};

}  // namespace engine::display
