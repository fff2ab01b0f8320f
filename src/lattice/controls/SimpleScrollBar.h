#pragma once
// The thin scroll bar of the scrolling containers: a draggable thumb (a Button) over an invisible,
// touchable track, no arrow buttons. The thumb's length shows the page against the range and
// shrinks while the value lies outside the range (a container's elastic overshoot); dragging it
// moves the value; a press on the track pages toward the press at once, then again every
// repeatDelay seconds from five delays on, never beyond the value under the press.
//
// Events (no bubbling, no data): "change" (on every value change while liveDragging is on or no
// drag runs; at the end of a drag otherwise), "beginInteraction" and "endInteraction" around a
// thumb drag. Leaving the stage ends a thumb drag as a release would and stops the paging.

#include <memory>
#include <string>
#include <string_view>

#include "lattice/controls/IScrollBar.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/core/PropertyProxy.h"

namespace engine::display { class Quad; }
namespace engine::events { class TouchEvent; }
namespace platform::utils { class Timer; }

namespace lattice::controls {

class Button;

class SimpleScrollBar : public core::LatticeControl, public IScrollBar {
public:
    using ThumbFactory = std::function<std::shared_ptr<Button>()>;

    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    static constexpr std::string_view DEFAULT_CHILD_NAME_THUMB = "lattice-simple-scroll-bar-thumb";
    static constexpr std::string_view INVALIDATION_FLAG_THUMB_FACTORY = "thumbFactory";
    static std::shared_ptr<skins::IStyleProvider> styleProvider;
    static std::shared_ptr<Button> defaultThumbFactory();

    SimpleScrollBar();
    ~SimpleScrollBar() override;

    // When true the value setter clamps into [minimum, maximum].
    bool clampToRange = false;
    // When false, "change" waits for the end of a thumb drag.
    bool liveDragging = true;

    const std::string& direction() const noexcept { return _direction; }
    void setDirection(std::string_view value);
    double value() const noexcept override { return _value; }
    void setValue(double value) override;
    double minimum() const noexcept override { return _minimum; }
    void setMinimum(double value) override;
    double maximum() const noexcept override { return _maximum; }
    void setMaximum(double value) override;
    double step() const noexcept override { return _step; }
    void setStep(double value) override { _step = value; }
    double page() const noexcept override { return _page; }
    void setPage(double value) override;
    double padding() const noexcept { return _paddingTop; }
    void setPadding(double value);
    double paddingTop() const noexcept { return _paddingTop; }
    void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    void setPaddingLeft(double value);
    // Seconds.
    double repeatDelay() const noexcept { return _repeatDelay; }
    void setRepeatDelay(double value);
    const ThumbFactory& thumbFactory() const noexcept { return _thumbFactory; }
    // Every assignment counts as a change.
    void setThumbFactory(ThumbFactory value);
    const std::string& customThumbName() const noexcept { return _customThumbName; }
    void setCustomThumbName(std::string_view value);
    // Made empty on first read.
    const std::shared_ptr<core::PropertyProxy>& thumbProperties();
    // Null gives a new empty proxy; an anonymous object is copied into a new proxy.
    void setThumbProperties(std::shared_ptr<core::PropertyProxy> value);
    void setThumbProperties(const platform::Value& value);

    // The thumb and the track (null before the first validation and initialisation).
    const std::shared_ptr<Button>& thumbButton() const noexcept { return thumb; }
    const std::shared_ptr<engine::display::Quad>& trackQuad() const noexcept { return track; }
    bool dragging() const noexcept { return isDragging; }

    void dispose() override;
    const engine::utils::PropertyTable& propertyTable() const override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void initialize() override;
    void draw() override;

    virtual bool autoSizeIfNeeded();
    virtual void createThumb();
    virtual void refreshThumbStyles();
    virtual void layout();
    virtual double locationToValue(const Point& location);
    virtual void adjustPage();
    virtual void startRepeatTimer(std::function<void()> action);
    virtual void thumbProperties_onChange(core::PropertyProxy* proxy, const std::string& name);
    virtual void removedFromStageHandler(engine::events::Event* event);
    virtual void track_touchHandler(engine::events::TouchEvent* event);
    virtual void thumb_touchHandler(engine::events::TouchEvent* event);
    virtual void repeatTimer_timerHandler();

    bool isDragging = false;
    int _touchPointID = -1;
    std::string thumbName{DEFAULT_CHILD_NAME_THUMB};
    std::shared_ptr<Button> thumb;
    std::shared_ptr<engine::display::Quad> track;
    std::string _direction{DIRECTION_HORIZONTAL};
    std::function<void()> currentRepeatAction;
    std::unique_ptr<platform::utils::Timer> _repeatTimer;
    ThumbFactory _thumbFactory;
    std::string _customThumbName;
    bool _hasCustomThumbName = false;
    std::shared_ptr<core::PropertyProxy> _thumbProperties;
    double thumbOriginalWidth;
    double thumbOriginalHeight;
    double _value = 0;
    double _minimum = 0;
    double _maximum = 0;
    double _step = 0;
    double _page = 0;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    double _repeatDelay = 0.05;
    double _touchStartX;
    double _touchStartY;
    double _thumbStartX;
    double _thumbStartY;
    double _touchValue;

private:
    double roundToStep(double value) const;

    std::uint64_t mThumbPropertiesCallback = 0;
    std::shared_ptr<char> mAlive = std::make_shared<char>();
};

}  // namespace lattice::controls
