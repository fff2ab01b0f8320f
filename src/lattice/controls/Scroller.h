#pragma once
// The base control of every scrolled region: a window (the view port's visible area) onto content
// that may be larger, moved by touch drags and throws with elastic edges, by animations, by the
// mouse wheel and by scroll bars.
//
// The scroller's own children (its raw children) are the view port, up to two scroll bars made by
// factories, a background skin and a transparent touch blocker that lies over the window while a
// scroll runs, so that the content takes no touches then. Setters store and invalidate; the
// validation pass (draw) sizes the view port (up to 10 times while it keeps resizing itself),
// measures the scroller, computes the scroll ranges, steps and pages, places and clips the
// children and carries out pending scroll requests.
//
// Horizontal scroll position: the distance the content is moved to the left (the view port's x is
// the left offset minus the position); vertical likewise upwards. A position may lie outside the
// range while dragging past an edge.
//
// Touch: a finger is sampled once per frame ("enterFrame"); a drag starts after
// minimumDragDistance inches and claims the touch through the stage's ExclusiveTouch, so a nested
// scroller that claims first wins. The release velocity becomes a throw tweened on the engine's
// juggler, either free (slowing by decelerationRate per millisecond) or to the next page.
// Events (no bubbling, no data): "scroll", "scrollStart", "scrollComplete", "beginInteraction",
// "endInteraction".
//
// The throw is symmetric: the minimum velocity is taken off the speed, not off the signed
// velocity. Leaving the stage during a scroll, and stopScrolling with no finger down, complete the
// scroll ("scrollComplete", blocker removed), so the content takes taps again at once.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Transitions.h"
#include "engine/events/Subscription.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/core/PropertyProxy.h"
#include "platform/Host.h"

namespace engine::animation { class Tween; }
namespace engine::core { class Engine; }
namespace engine::display {
class Quad;
class Stage;
}
namespace engine::events { class TouchEvent; }
namespace platform { struct NativeEvent; }

namespace lattice::controls {

class IScrollBar;
namespace supportClasses { class IViewPort; }

class Scroller : public core::LatticeControl {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using ScrollBarFactory = std::function<std::shared_ptr<IScrollBar>()>;

    static constexpr std::string_view SCROLL_POLICY_AUTO = "auto";
    static constexpr std::string_view SCROLL_POLICY_ON = "on";
    static constexpr std::string_view SCROLL_POLICY_OFF = "off";
    static constexpr std::string_view SCROLL_BAR_DISPLAY_MODE_FLOAT = "float";
    static constexpr std::string_view SCROLL_BAR_DISPLAY_MODE_FIXED = "fixed";
    static constexpr std::string_view SCROLL_BAR_DISPLAY_MODE_NONE = "none";
    static constexpr std::string_view VERTICAL_SCROLL_BAR_POSITION_RIGHT = "right";
    static constexpr std::string_view VERTICAL_SCROLL_BAR_POSITION_LEFT = "left";
    static constexpr std::string_view INTERACTION_MODE_TOUCH = "touch";
    static constexpr std::string_view INTERACTION_MODE_MOUSE = "mouse";
    static constexpr std::string_view INTERACTION_MODE_TOUCH_AND_SCROLL_BARS = "touchAndScrollBars";
    static constexpr std::string_view INVALIDATION_FLAG_SCROLL_BAR_RENDERER = "scrollBarRenderer";
    static constexpr std::string_view INVALIDATION_FLAG_PENDING_SCROLL = "pendingScroll";
    static constexpr std::string_view INVALIDATION_FLAG_PENDING_REVEAL_SCROLL_BARS = "pendingRevealScrollBars";
    static constexpr std::string_view INVALIDATION_FLAG_CLIPPING = "clipping";
    static constexpr std::string_view DEFAULT_CHILD_NAME_HORIZONTAL_SCROLL_BAR = "lattice-scroller-horizontal-scroll-bar";
    static constexpr std::string_view DEFAULT_CHILD_NAME_VERTICAL_SCROLL_BAR = "lattice-scroller-vertical-scroll-bar";
    static constexpr double MINIMUM_VELOCITY = 0.02;
    static constexpr double CURRENT_VELOCITY_WEIGHT = 2.33;
    static constexpr double VELOCITY_WEIGHTS[] = {1, 1.33, 1.66, 2};
    static constexpr int MAXIMUM_SAVED_VELOCITY_COUNT = 4;
    static constexpr double DECELERATION_RATE_NORMAL = 0.998;
    static constexpr double DECELERATION_RATE_FAST = 0.99;

    // A new simple scroll bar of that direction.
    static std::shared_ptr<IScrollBar> defaultHorizontalScrollBarFactory();
    static std::shared_ptr<IScrollBar> defaultVerticalScrollBarFactory();

    Scroller();
    ~Scroller() override;

    // --- content and bars
    const std::shared_ptr<supportClasses::IViewPort>& viewPort() const noexcept { return _viewPort; }
    // The view port must be a UI control (ArgumentError otherwise). The old one is removed from the
    // children, not disposed.
    void setViewPort(std::shared_ptr<supportClasses::IViewPort> value);
    const std::shared_ptr<IScrollBar>& horizontalScrollBar() const noexcept { return _horizontalScrollBar; }
    const std::shared_ptr<IScrollBar>& verticalScrollBar() const noexcept { return _verticalScrollBar; }
    const ScrollBarFactory& horizontalScrollBarFactory() const noexcept { return _horizontalScrollBarFactory; }
    // Function values have no identity here: every assignment counts as a change.
    void setHorizontalScrollBarFactory(ScrollBarFactory value);
    const ScrollBarFactory& verticalScrollBarFactory() const noexcept { return _verticalScrollBarFactory; }
    void setVerticalScrollBarFactory(ScrollBarFactory value);
    const std::string& customHorizontalScrollBarName() const noexcept { return _customHorizontalScrollBarName; }
    void setCustomHorizontalScrollBarName(std::string_view value);
    const std::string& customVerticalScrollBarName() const noexcept { return _customVerticalScrollBarName; }
    void setCustomVerticalScrollBarName(std::string_view value);
    // Made empty on first read; values applied to the bar at the next validation.
    const std::shared_ptr<core::PropertyProxy>& horizontalScrollBarProperties();
    // Null gives a new empty proxy; an anonymous object is copied into a new proxy.
    void setHorizontalScrollBarProperties(std::shared_ptr<core::PropertyProxy> value);
    void setHorizontalScrollBarProperties(const platform::Value& value);
    const std::shared_ptr<core::PropertyProxy>& verticalScrollBarProperties();
    void setVerticalScrollBarProperties(std::shared_ptr<core::PropertyProxy> value);
    void setVerticalScrollBarProperties(const platform::Value& value);
    const std::string& verticalScrollBarPosition() const noexcept { return _verticalScrollBarPosition; }
    void setVerticalScrollBarPosition(std::string_view value);

    // --- positions, ranges, steps and pages
    double horizontalScrollPosition() const noexcept { return _horizontalScrollPosition; }
    // ArgumentError "horizontalScrollPosition cannot be NaN."; rounded to whole pixels when
    // snapScrollPositionsToPixels is on; never clamped here.
    void setHorizontalScrollPosition(double value);
    double verticalScrollPosition() const noexcept { return _verticalScrollPosition; }
    void setVerticalScrollPosition(double value);
    double minHorizontalScrollPosition() const noexcept { return _minHorizontalScrollPosition; }
    double maxHorizontalScrollPosition() const noexcept { return _maxHorizontalScrollPosition; }
    double minVerticalScrollPosition() const noexcept { return _minVerticalScrollPosition; }
    double maxVerticalScrollPosition() const noexcept { return _maxVerticalScrollPosition; }
    double horizontalScrollStep() const noexcept { return actualHorizontalScrollStep; }
    // NaN: the view port's step.
    void setHorizontalScrollStep(double value);
    double verticalScrollStep() const noexcept { return actualVerticalScrollStep; }
    void setVerticalScrollStep(double value);
    double verticalMouseWheelScrollStep() const noexcept { return _verticalMouseWheelScrollStep; }
    void setVerticalMouseWheelScrollStep(double value);
    // The pending page when one is pending.
    int horizontalPageIndex() const noexcept;
    int verticalPageIndex() const noexcept;
    int horizontalPageCount() const noexcept { return _horizontalPageCount; }
    int verticalPageCount() const noexcept { return _verticalPageCount; }
    double pageWidth() const noexcept { return actualPageWidth; }
    // NaN: the visible width (from the next pass that refreshes the ranges).
    void setPageWidth(double value);
    double pageHeight() const noexcept { return actualPageHeight; }
    void setPageHeight(double value);
    const std::string& horizontalScrollPolicy() const noexcept { return _horizontalScrollPolicy; }
    void setHorizontalScrollPolicy(std::string_view value);
    const std::string& verticalScrollPolicy() const noexcept { return _verticalScrollPolicy; }
    void setVerticalScrollPolicy(std::string_view value);
    bool snapToPages() const noexcept { return _snapToPages; }
    void setSnapToPages(bool value);
    bool snapScrollPositionsToPixels() const noexcept { return _snapScrollPositionsToPixels; }
    void setSnapScrollPositionsToPixels(bool value);
    bool clipContent() const noexcept { return _clipContent; }
    void setClipContent(bool value);

    // --- look and interaction
    const std::string& scrollBarDisplayMode() const noexcept { return _scrollBarDisplayMode; }
    void setScrollBarDisplayMode(std::string_view value);
    const std::string& interactionMode() const noexcept { return _interactionMode; }
    void setInteractionMode(std::string_view value);
    const DisplayObjectPtr& backgroundSkin() const noexcept { return _backgroundSkin; }
    void setBackgroundSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& backgroundDisabledSkin() const noexcept { return _backgroundDisabledSkin; }
    void setBackgroundDisabledSkin(DisplayObjectPtr value);
    bool autoHideBackground() const noexcept { return _autoHideBackground; }
    void setAutoHideBackground(bool value);
    double padding() const noexcept { return _paddingTop; }
    void setPadding(double value);
    double paddingTop() const noexcept { return _paddingTop; }
    virtual void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    virtual void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    virtual void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    virtual void setPaddingLeft(double value);

    // --- tuning (stored; read while scrolling)
    bool hasElasticEdges() const noexcept { return _hasElasticEdges; }
    void setHasElasticEdges(bool value) { _hasElasticEdges = value; }
    double elasticity() const noexcept { return _elasticity; }
    void setElasticity(double value) { _elasticity = value; }
    double throwElasticity() const noexcept { return _throwElasticity; }
    void setThrowElasticity(double value) { _throwElasticity = value; }
    // Inches.
    double minimumDragDistance() const noexcept { return _minimumDragDistance; }
    void setMinimumDragDistance(double value) { _minimumDragDistance = value; }
    // Inches per second.
    double minimumPageThrowVelocity() const noexcept { return _minimumPageThrowVelocity; }
    void setMinimumPageThrowVelocity(double value) { _minimumPageThrowVelocity = value; }
    double hideScrollBarAnimationDuration() const noexcept { return _hideScrollBarAnimationDuration; }
    void setHideScrollBarAnimationDuration(double value) { _hideScrollBarAnimationDuration = value; }
    // A transition name, or a function (which wins while set).
    const std::string& hideScrollBarAnimationEase() const noexcept { return _hideScrollBarAnimationEase; }
    void setHideScrollBarAnimationEase(std::string_view value);
    void setHideScrollBarAnimationEase(engine::animation::Transitions::Function value);
    double elasticSnapDuration() const noexcept { return _elasticSnapDuration; }
    void setElasticSnapDuration(double value) { _elasticSnapDuration = value; }
    double decelerationRate() const noexcept { return _decelerationRate; }
    // Also derives the rate's logarithm and the fixed throw duration.
    void setDecelerationRate(double value);
    double fixedThrowDuration() const noexcept { return _fixedThrowDuration; }
    bool useFixedThrowDuration() const noexcept { return _useFixedThrowDuration; }
    void setUseFixedThrowDuration(bool value) { _useFixedThrowDuration = value; }
    double pageThrowDuration() const noexcept { return _pageThrowDuration; }
    void setPageThrowDuration(double value) { _pageThrowDuration = value; }
    double mouseWheelScrollDuration() const noexcept { return _mouseWheelScrollDuration; }
    void setMouseWheelScrollDuration(double value) { _mouseWheelScrollDuration = value; }
    const std::string& throwEase() const noexcept { return _throwEase; }
    void setThrowEase(std::string_view value);
    void setThrowEase(engine::animation::Transitions::Function value);
    double revealScrollBarsDuration() const noexcept { return _revealScrollBarsDuration; }
    void setRevealScrollBarsDuration(double value) { _revealScrollBarsDuration = value; }
    bool isScrolling() const noexcept { return _isScrolling; }

    // While true, "resize" of the view port is ignored.
    bool ignoreViewPortResizing = false;

    // --- requests
    // Carried out by the next validation; the last request before it wins. A NaN duration: the
    // fixed throw duration, or the duration of a throw over that distance.
    virtual void scrollToPosition(double horizontalScrollPosition, double verticalScrollPosition,
                                  double animationDuration = std::numeric_limits<double>::quiet_NaN());
    // -1 leaves an axis alone; a NaN duration is pageThrowDuration.
    virtual void scrollToPageIndex(int horizontalPageIndex, int verticalPageIndex,
                                   double animationDuration = std::numeric_limits<double>::quiet_NaN());
    // Stops the animations where they are. With no finger down the scroll completes.
    virtual void stopScrolling();
    // Shows floating bars for revealScrollBarsDuration, then fades them.
    virtual void revealScrollBars();

    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void dispose() override;
    const engine::utils::PropertyTable& propertyTable() const override;

protected:
    void draw() override;

    // --- the pass
    virtual bool autoSizeIfNeeded();
    virtual void createScrollBars();
    virtual void refreshBackgroundSkin();
    virtual void refreshScrollBarStyles();
    virtual void refreshEnabled();
    virtual void refreshViewPortBoundsWithoutFixedScrollBars();
    virtual void refreshViewPortBoundsWithFixedScrollBars();
    virtual void refreshScrollValues();
    virtual void clampScrollPositions();
    virtual void refreshScrollSteps();
    virtual void refreshMinAndMaxScrollPositions();
    virtual void refreshPageCount();
    virtual void refreshPageIndices();
    virtual void refreshScrollBarValues();
    virtual void showOrHideChildren();
    virtual void calculateViewPortOffsetsForFixedHorizontalScrollBar(bool forceScrollBars = false,
                                                                      bool useActualBounds = false);
    virtual void calculateViewPortOffsetsForFixedVerticalScrollBar(bool forceScrollBars = false,
                                                                    bool useActualBounds = false);
    virtual void calculateViewPortOffsets(bool forceScrollBars = false, bool useActualBounds = false);
    virtual void refreshInteractionModeEvents();
    virtual void layoutChildren();
    virtual void refreshClipRect();

    // --- raw children (the container's own display list)
    virtual int numRawChildrenInternal();
    virtual DisplayObjectPtr addRawChildInternal(DisplayObjectPtr child);
    virtual DisplayObjectPtr addRawChildAtInternal(DisplayObjectPtr child, int index);
    virtual DisplayObjectPtr removeRawChildInternal(const DisplayObjectPtr& child, bool dispose = false);
    virtual DisplayObjectPtr removeRawChildAtInternal(int index, bool dispose = false);
    virtual void setRawChildIndexInternal(const DisplayObjectPtr& child, int index);

    // --- touch, throws and animation
    virtual void updateHorizontalScrollFromTouchPosition(double touchX);
    virtual void updateVerticalScrollFromTouchPosition(double touchY);
    virtual void throwTo(double targetHorizontalScrollPosition = std::numeric_limits<double>::quiet_NaN(),
                         double targetVerticalScrollPosition = std::numeric_limits<double>::quiet_NaN(),
                         double duration = 0.5);
    virtual void throwToPage(int targetHorizontalPageIndex = -1, int targetVerticalPageIndex = -1,
                             double duration = 0.5);
    virtual double calculateDynamicThrowDuration(double pixelsPerMS);
    virtual double calculateThrowDistance(double pixelsPerMS);
    virtual void finishScrollingHorizontally();
    virtual void finishScrollingVertically();
    virtual void throwHorizontally(double pixelsPerMS);
    virtual void throwVertically(double pixelsPerMS);
    virtual void hideHorizontalScrollBar(double delay = 0);
    virtual void hideVerticalScrollBar(double delay = 0);
    virtual void revealHorizontalScrollBar();
    virtual void revealVerticalScrollBar();
    virtual void startScroll();
    virtual void completeScroll();
    virtual void handlePendingScroll();
    virtual void handlePendingRevealScrollBars();

    // --- handlers
    virtual void viewPort_resizeHandler(engine::events::Event* event);
    virtual void childProperties_onChange(core::PropertyProxy* proxy, const std::string& name);
    virtual void verticalScrollBar_changeHandler(engine::events::Event* event);
    virtual void horizontalScrollBar_changeHandler(engine::events::Event* event);
    virtual void horizontalScrollBar_beginInteractionHandler(engine::events::Event* event);
    virtual void horizontalScrollBar_endInteractionHandler(engine::events::Event* event);
    virtual void verticalScrollBar_beginInteractionHandler(engine::events::Event* event);
    virtual void verticalScrollBar_endInteractionHandler(engine::events::Event* event);
    virtual void horizontalAutoScrollTween_onComplete();
    virtual void verticalAutoScrollTween_onComplete();
    virtual void horizontalScrollBarHideTween_onComplete();
    virtual void verticalScrollBarHideTween_onComplete();
    virtual void scroller_touchHandler(engine::events::TouchEvent* event);
    virtual void scroller_enterFrameHandler(engine::events::Event* event);
    virtual void stage_touchHandler(engine::events::TouchEvent* event);
    virtual void exclusiveTouch_changeHandler(engine::events::Event* event, const platform::Value& data);
    virtual void nativeStage_mouseWheelHandler(platform::NativeEvent& event);
    virtual void nativeStage_orientationChangeHandler(platform::NativeEvent& event);
    virtual void horizontalScrollBar_touchHandler(engine::events::TouchEvent* event);
    virtual void verticalScrollBar_touchHandler(engine::events::TouchEvent* event);
    virtual void scroller_addedToStageHandler(engine::events::Event* event);
    virtual void scroller_removedFromStageHandler(engine::events::Event* event);

    // The view port and bars as display objects (null when absent).
    core::LatticeControl* viewPortControl() const noexcept { return mViewPortControl; }
    core::LatticeControl* horizontalScrollBarControl() const noexcept { return mHorizontalScrollBarControl; }
    core::LatticeControl* verticalScrollBarControl() const noexcept { return mVerticalScrollBarControl; }

    std::shared_ptr<supportClasses::IViewPort> _viewPort;
    std::shared_ptr<IScrollBar> _horizontalScrollBar;
    std::shared_ptr<IScrollBar> _verticalScrollBar;
    std::string horizontalScrollBarName{DEFAULT_CHILD_NAME_HORIZONTAL_SCROLL_BAR};
    std::string verticalScrollBarName{DEFAULT_CHILD_NAME_VERTICAL_SCROLL_BAR};
    DisplayObjectPtr currentBackgroundSkin;
    double originalBackgroundWidth;
    double originalBackgroundHeight;
    std::shared_ptr<engine::display::Quad> _touchBlocker;
    double _topViewPortOffset;
    double _rightViewPortOffset;
    double _bottomViewPortOffset;
    double _leftViewPortOffset;
    bool _hasHorizontalScrollBar = false;
    bool _hasVerticalScrollBar = false;
    double _lastViewPortWidth = 0;
    double _lastViewPortHeight = 0;
    bool _hasViewPortBoundsChanged = false;
    double actualHorizontalScrollStep = 1;
    double actualVerticalScrollStep = 1;
    double explicitHorizontalScrollStep;
    double explicitVerticalScrollStep;
    double _verticalMouseWheelScrollStep;
    double _horizontalScrollPosition = 0;
    double _verticalScrollPosition = 0;
    double _minHorizontalScrollPosition = 0;
    double _maxHorizontalScrollPosition = 0;
    double _minVerticalScrollPosition = 0;
    double _maxVerticalScrollPosition = 0;
    double actualPageWidth = 0;
    double actualPageHeight = 0;
    double explicitPageWidth;
    double explicitPageHeight;
    int _horizontalPageIndex = 0;
    int _verticalPageIndex = 0;
    int _horizontalPageCount = 1;
    int _verticalPageCount = 1;
    int _touchPointID = -1;
    int _horizontalScrollBarTouchPointID = -1;
    int _verticalScrollBarTouchPointID = -1;
    double _startTouchX, _startTouchY;
    double _startHorizontalScrollPosition, _startVerticalScrollPosition;
    double _currentTouchX, _currentTouchY;
    double _previousTouchX, _previousTouchY;
    std::int64_t _previousTouchTime = 0;
    double _velocityX = 0;
    double _velocityY = 0;
    std::vector<double> _previousVelocityX;
    std::vector<double> _previousVelocityY;
    bool _isDraggingHorizontally = false;
    bool _isDraggingVertically = false;
    bool _isScrolling = false;
    bool _isScrollingStopped = false;
    std::shared_ptr<engine::animation::Tween> _horizontalAutoScrollTween;
    std::shared_ptr<engine::animation::Tween> _verticalAutoScrollTween;
    double _targetHorizontalScrollPosition;
    double _targetVerticalScrollPosition;
    std::shared_ptr<engine::animation::Tween> _horizontalScrollBarHideTween;
    std::shared_ptr<engine::animation::Tween> _verticalScrollBarHideTween;
    bool _horizontalScrollBarIsScrolling = false;
    bool _verticalScrollBarIsScrolling = false;
    double pendingHorizontalScrollPosition;
    double pendingVerticalScrollPosition;
    int pendingHorizontalPageIndex = -1;
    int pendingVerticalPageIndex = -1;
    double pendingScrollDuration;
    bool isScrollBarRevealPending = false;
    double _logDecelerationRate;
    double _fixedThrowDuration;

    bool _snapToPages = false;
    ScrollBarFactory _horizontalScrollBarFactory;
    ScrollBarFactory _verticalScrollBarFactory;
    std::string _customHorizontalScrollBarName;
    std::string _customVerticalScrollBarName;
    bool _hasCustomHorizontalScrollBarName = false;
    bool _hasCustomVerticalScrollBarName = false;
    std::shared_ptr<core::PropertyProxy> _horizontalScrollBarProperties;
    std::shared_ptr<core::PropertyProxy> _verticalScrollBarProperties;
    std::string _verticalScrollBarPosition{VERTICAL_SCROLL_BAR_POSITION_RIGHT};
    std::string _horizontalScrollPolicy{SCROLL_POLICY_AUTO};
    std::string _verticalScrollPolicy{SCROLL_POLICY_AUTO};
    bool _clipContent = true;
    bool _hasElasticEdges = true;
    double _elasticity = 0.33;
    double _throwElasticity = 0.03;
    std::string _scrollBarDisplayMode{SCROLL_BAR_DISPLAY_MODE_FLOAT};
    std::string _interactionMode{INTERACTION_MODE_TOUCH};
    DisplayObjectPtr _backgroundSkin;
    DisplayObjectPtr _backgroundDisabledSkin;
    bool _autoHideBackground = false;
    double _minimumDragDistance = 0.04;
    double _minimumPageThrowVelocity = 5;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    double _hideScrollBarAnimationDuration = 0.2;
    std::string _hideScrollBarAnimationEase{"easeOut"};
    engine::animation::Transitions::Function _hideScrollBarAnimationEaseFunction;
    double _elasticSnapDuration = 0.24;
    double _decelerationRate = DECELERATION_RATE_NORMAL;
    bool _useFixedThrowDuration = true;
    double _pageThrowDuration = 0.5;
    double _mouseWheelScrollDuration = 0.35;
    std::string _throwEase{"easeOut"};
    engine::animation::Transitions::Function _throwEaseFunction;
    bool _snapScrollPositionsToPixels = false;
    double _revealScrollBarsDuration = 1;

private:
    std::shared_ptr<engine::animation::Tween> makePositionTween(std::string_view property, double target,
                                                                double duration);
    std::shared_ptr<engine::animation::Tween> makeHideTween(engine::display::DisplayObject& bar, double delay);
    void removeTween(std::shared_ptr<engine::animation::Tween>& tween);
    void stopListeningToTouch();
    void listenToNativeStage();
    void stopListeningToNativeStage();
    double releaseVelocity(double current, std::vector<double>& saved);
    void detachScrollBar(std::shared_ptr<IScrollBar>& bar, core::LatticeControl*& control, bool horizontal);
    std::shared_ptr<IScrollBar> attachScrollBar(const ScrollBarFactory& factory, const std::string& name,
                                                core::LatticeControl*& control, bool horizontal);
    void applyScrollBarStyles(core::LatticeControl* bar, const std::shared_ptr<core::PropertyProxy>& proxy,
                              std::shared_ptr<engine::animation::Tween>& hideTween);
    void setScrollBarProperties(std::shared_ptr<core::PropertyProxy>& slot, std::uint64_t& callbackId,
                                std::shared_ptr<core::PropertyProxy> value);
    double inchesToPixels() const;

    core::LatticeControl* mViewPortControl = nullptr;
    core::LatticeControl* mHorizontalScrollBarControl = nullptr;
    core::LatticeControl* mVerticalScrollBarControl = nullptr;
    std::uint64_t mHorizontalPropertiesCallback = 0;
    std::uint64_t mVerticalPropertiesCallback = 0;
    std::weak_ptr<engine::display::Stage> mTouchStage;
    engine::events::Subscription mStageTouchListener;   // the stage's touches during a drag
    engine::events::Subscription mClaimsListener;       // the stage's touch claims before the drag wins
    bool mListensToExclusiveTouch = false;
    engine::core::Engine* mNativeStageEngine = nullptr;
    platform::Host* mNativeStage = nullptr;
    platform::Host::ListenerId mNativeStageListener = 0;
    std::shared_ptr<char> mAlive = std::make_shared<char>();
};

}  // namespace lattice::controls
