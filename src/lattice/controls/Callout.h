#pragma once
// A pop-up that shows a piece of content inside a background skin next to another display
// object, its origin, with an arrow skin on the side that faces the origin. It follows the origin
// while both are on the stage, and closes itself on a touch outside it and its origin (once a frame
// has passed since it joined the stage, and only while no modal pop-up lies above it), on one of
// its close keys of the native stage, or when the origin leaves the stage.
//
// `show` makes a callout for a content and an origin and opens it as a pop-up that is not centred;
// the placement puts it on a side of the origin chosen by its supported directions, held inside
// the stage less the stage paddings, and moves the arrow so that it keeps pointing at the origin's
// centre.
//
// - The outside-touch listener is on the stage while the callout is: a callout taken off the stage
//   and added again closes on outside touches as before.
// - When a placement during validation moves the arrow to another side, the arrow skins are
//   refreshed and laid out in the same pass: the old side's arrow never shows on the new side.
// - Measuring without content takes it as 0 by 0; off the stage the stage limit is the current
//   engine's stage, or none.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Subscription.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/utils/NativeStageListener.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace engine::core { class Engine; }
namespace engine::display { class Stage; }
namespace engine::events {
class Event;
class EnterFrameEvent;
class TouchEvent;
}
namespace platform { struct NativeEvent; }

namespace lattice::controls {

class Callout : public core::LatticeControl {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using CalloutFactory = std::function<std::shared_ptr<Callout>()>;
    using OverlayFactory = std::function<DisplayObjectPtr()>;
    using PlacementRoutine = void (*)(Callout& callout, const platform::geom::Rectangle& globalOrigin);

    static constexpr std::string_view ARROW_POSITION_TOP = "top";
    static constexpr std::string_view ARROW_POSITION_RIGHT = "right";
    static constexpr std::string_view ARROW_POSITION_BOTTOM = "bottom";
    static constexpr std::string_view ARROW_POSITION_LEFT = "left";
    static constexpr std::string_view DIRECTION_ANY = "any";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_UP = "up";
    static constexpr std::string_view DIRECTION_DOWN = "down";
    static constexpr std::string_view DIRECTION_LEFT = "left";
    static constexpr std::string_view DIRECTION_RIGHT = "right";
    static constexpr std::string_view INVALIDATION_FLAG_ORIGIN = "origin";
    static constexpr double FUZZY_CONTENT_DIMENSIONS_PADDING = 0.000001;
    static constexpr std::uint32_t KEY_BACK = 16777238;
    static constexpr std::uint32_t KEY_ESCAPE = 27;

    static std::shared_ptr<skins::IStyleProvider> styleProvider;
    // Margins along the stage's edges that placement and measurement keep free.
    static double stagePaddingTop;
    static double stagePaddingRight;
    static double stagePaddingBottom;
    static double stagePaddingLeft;
    static CalloutFactory calloutFactory;
    static OverlayFactory calloutOverlayFactory;
    // The placement routine of each direction name.
    static const std::map<std::string, PlacementRoutine, std::less<>>& DIRECTION_TO_FUNCTION();

    // ArgumentError "Callout origin must be added to the stage." for an origin off the stage (or
    // null); nothing is made then.
    static std::shared_ptr<Callout> show(DisplayObjectPtr content, DisplayObjectPtr origin,
                                         std::string_view supportedDirections = DIRECTION_ANY, bool isModal = true,
                                         CalloutFactory customCalloutFactory = nullptr,
                                         OverlayFactory customOverlayFactory = nullptr);
    // A callout that closes on touches outside it and on the back and escape keys.
    static std::shared_ptr<Callout> defaultCalloutFactory();

    static void positionWithSupportedDirections(Callout& callout, const platform::geom::Rectangle& globalOrigin,
                                                std::string_view direction);
    static void positionBestSideOfOrigin(Callout& callout, const platform::geom::Rectangle& globalOrigin);
    static void positionAboveOrBelowOrigin(Callout& callout, const platform::geom::Rectangle& globalOrigin);
    static void positionToLeftOrRightOfOrigin(Callout& callout, const platform::geom::Rectangle& globalOrigin);
    static void positionBelowOrigin(Callout& callout, const platform::geom::Rectangle& globalOrigin);
    static void positionAboveOrigin(Callout& callout, const platform::geom::Rectangle& globalOrigin);
    static void positionToRightOfOrigin(Callout& callout, const platform::geom::Rectangle& globalOrigin);
    static void positionToLeftOfOrigin(Callout& callout, const platform::geom::Rectangle& globalOrigin);

    static void resetForTests();

    Callout();
    ~Callout() override;

    bool closeOnTouchBeganOutside = false;
    bool closeOnTouchEndedOutside = false;
    std::vector<std::uint32_t> closeOnKeys;
    bool disposeOnSelfClose = true;
    bool disposeContent = true;

    const DisplayObjectPtr& content() const noexcept { return _content; }
    void setContent(DisplayObjectPtr value);
    const DisplayObjectPtr& origin() const noexcept { return _origin; }
    // ArgumentError "Callout origin must have access to the stage." for an origin off the stage.
    void setOrigin(DisplayObjectPtr value);
    const std::string& supportedDirections() const noexcept { return _supportedDirections; }
    void setSupportedDirections(std::string_view value) { _supportedDirections = std::string(value); }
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
    const std::string& arrowPosition() const noexcept { return _arrowPosition; }
    void setArrowPosition(std::string_view value);
    const DisplayObjectPtr& backgroundSkin() const noexcept { return _backgroundSkin; }
    void setBackgroundSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& bottomArrowSkin() const noexcept { return _bottomArrowSkin; }
    void setBottomArrowSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& topArrowSkin() const noexcept { return _topArrowSkin; }
    void setTopArrowSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& leftArrowSkin() const noexcept { return _leftArrowSkin; }
    void setLeftArrowSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& rightArrowSkin() const noexcept { return _rightArrowSkin; }
    void setRightArrowSkin(DisplayObjectPtr value);
    double topArrowGap() const noexcept { return _topArrowGap; }
    void setTopArrowGap(double value);
    double bottomArrowGap() const noexcept { return _bottomArrowGap; }
    void setBottomArrowGap(double value);
    double rightArrowGap() const noexcept { return _rightArrowGap; }
    void setRightArrowGap(double value);
    double leftArrowGap() const noexcept { return _leftArrowGap; }
    void setLeftArrowGap(double value);
    double arrowOffset() const noexcept { return _arrowOffset; }
    void setArrowOffset(double value);
    // The arrow skin shown now (of the current side), or null.
    const DisplayObjectPtr& currentArrowSkin() const noexcept { return mCurrentArrowSkin; }

    // Removes the callout from its parent (then "close"), and disposes it when asked.
    void close(bool dispose = false);
    void dispose() override;
    // The callout's size with the arrow on that side, into result (a new point when null).
    platform::geom::Point measureWithArrowPosition(std::string_view arrowPosition,
                                                   platform::geom::Point* result = nullptr);

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void initialize() override;
    void draw() override;

    virtual bool autoSizeIfNeeded();
    virtual void refreshArrowSkin();
    virtual void layoutChildren();
    virtual void positionToOrigin();
    virtual void callout_addedToStageHandler(engine::events::Event* event);
    virtual void callout_removedFromStageHandler(engine::events::Event* event);
    virtual void callout_oneEnterFrameHandler();
    virtual void callout_enterFrameHandler();
    virtual void stage_touchHandler(engine::events::TouchEvent* event);
    virtual void callout_nativeStage_keyDownHandler(platform::NativeEvent& event);
    virtual void origin_removedFromStageHandler();
    virtual void content_resizeHandler();

    bool _isReadyToClose = false;
    DisplayObjectPtr _content;
    DisplayObjectPtr _origin;
    std::string _supportedDirections{DIRECTION_ANY};
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;
    std::string _arrowPosition{ARROW_POSITION_TOP};
    double _originalBackgroundWidth;
    double _originalBackgroundHeight;
    DisplayObjectPtr _backgroundSkin;
    DisplayObjectPtr mCurrentArrowSkin;
    DisplayObjectPtr _bottomArrowSkin;
    DisplayObjectPtr _topArrowSkin;
    DisplayObjectPtr _leftArrowSkin;
    DisplayObjectPtr _rightArrowSkin;
    double _topArrowGap = 0;
    double _bottomArrowGap = 0;
    double _rightArrowGap = 0;
    double _leftArrowGap = 0;
    double _arrowOffset = 0;
    bool _hasLastGlobalBoundsOfOrigin = false;
    platform::geom::Rectangle _lastGlobalBoundsOfOrigin;
    bool _ignoreContentResize = false;

private:
    void setArrowSkin(DisplayObjectPtr& field, DisplayObjectPtr value);
    // Writes the placement: directly while validating, through the setters otherwise.
    void applyPlacement(double x, double y, double arrowOffset, std::string_view arrowPosition);
    void removeStageListeners();

    engine::events::Subscription mStageTouchListener;   // the stage's touches while on the stage
    engine::events::Subscription mOriginListener;       // the origin leaving the stage
    utils::NativeStageListener mKeyListener;
};

}  // namespace lattice::controls
