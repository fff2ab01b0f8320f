/*
 * Opens a callout beside its origin, keeps it placed there and closes it again. `show` configures
 * the callout and hands it to the pop-up manager; from then on `positionToOrigin`, run from
 * validation and from the frame handler, picks a side, measures the callout for that side and
 * writes position, arrow side and arrow offset. `draw` runs in a fixed order: placement, arrow
 * skins, size, then children, since each step reads what the one before it settled. Measuring and
 * placing share file-level scratch objects, and the stage paddings and factories are shared by all
 * callouts. The self-closing paths for touch, key and origin removal end in `close`.
 */
#include "lattice/controls/Callout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/core/DefaultPopUpManager.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/IValidating.h"
#include "lattice/core/PopUpManager.h"
#include "lattice/utils/getDisplayObjectDepthFromStage.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/errors/ArgumentError.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// Marks a background size that has not been recorded yet. NaN compares unequal even to itself, so
// tests for it have to use `std::isnan`.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Scratch values: the origin's bounds and the measured sizes.
Rectangle HELPER_RECT;
// Each measurement through this point overwrites the last one, so a routine copies the width and
// height it needs into locals before anything else measures.
Point HELPER_POINT;

// Null when there is no current engine or the engine has no stage; the helpers below turn that
// into an unlimited size.
engine::display::Stage* engineStage() {
    engine::core::Engine* engine = engine::core::Engine::current();
    return engine && engine->stage() ? engine->stage().get() : nullptr;
}

// With no stage the limit is infinite: a `std::min` against it leaves the other value as it was,
// and the room on that side counts as endless, so the first side tried is taken.
double stageWidthOf(engine::display::Stage* stage) {
    return stage ? stage->stageWidth() : std::numeric_limits<double>::infinity();
}
double stageHeightOf(engine::display::Stage* stage) {
    return stage ? stage->stageHeight() : std::numeric_limits<double>::infinity();
}

}  // namespace

std::shared_ptr<skins::IStyleProvider> Callout::styleProvider;
// Shared by all callouts and read afresh at each measurement and placement. Changing one does not
// invalidate callouts that are already open.
double Callout::stagePaddingTop = 0;
double Callout::stagePaddingRight = 0;
double Callout::stagePaddingBottom = 0;
double Callout::stagePaddingLeft = 0;
Callout::CalloutFactory Callout::calloutFactory = &Callout::defaultCalloutFactory;
Callout::OverlayFactory Callout::calloutOverlayFactory = &core::DefaultPopUpManager::defaultOverlayFactory;

// The table is built on the first call and then kept. `std::less<>` lets `find` take a
// `string_view` without building a `std::string` for the lookup.
const std::map<std::string, Callout::PlacementRoutine, std::less<>>& Callout::DIRECTION_TO_FUNCTION() {
    static const std::map<std::string, PlacementRoutine, std::less<>> table{
        {std::string(DIRECTION_ANY), &Callout::positionBestSideOfOrigin},
        {std::string(DIRECTION_UP), &Callout::positionAboveOrigin},
        {std::string(DIRECTION_DOWN), &Callout::positionBelowOrigin},
        {std::string(DIRECTION_LEFT), &Callout::positionToLeftOfOrigin},
        {std::string(DIRECTION_RIGHT), &Callout::positionToRightOfOrigin},
        {std::string(DIRECTION_VERTICAL), &Callout::positionAboveOrBelowOrigin},
        {std::string(DIRECTION_HORIZONTAL), &Callout::positionToLeftOrRightOfOrigin},
    };
    return table;
}

void Callout::resetForTests() {
    stagePaddingTop = stagePaddingRight = stagePaddingBottom = stagePaddingLeft = 0;
    calloutFactory = &Callout::defaultCalloutFactory;
    calloutOverlayFactory = &core::DefaultPopUpManager::defaultOverlayFactory;
    styleProvider = nullptr;
}

// --- showing -------------------------------------------------------------------------------

std::shared_ptr<Callout> Callout::show(DisplayObjectPtr content, DisplayObjectPtr origin,
                                       std::string_view supportedDirections, bool isModal,
                                       CalloutFactory customCalloutFactory, OverlayFactory customOverlayFactory) {
    // Checked before the factory runs, so a bad origin leaves no half-configured callout behind.
    // The stage is needed because the placement works from the origin's bounds on it.
    if (!origin || !origin->stage())
        throw platform::errors::ArgumentError("Callout origin must be added to the stage.");
    // An empty `std::function` tests as false, so the choice goes from the factory given to this
    // call, to the class-wide one, to the built-in one. The overlay factory below is chosen in the
    // same way.
    CalloutFactory factory = customCalloutFactory ? customCalloutFactory
                             : calloutFactory     ? calloutFactory
                                                  : CalloutFactory(&Callout::defaultCalloutFactory);
    std::shared_ptr<Callout> callout = factory();
    if (!callout) throw platform::errors::ArgumentError("The callout factory made no callout.");
    // Content, directions and origin are set before `addPopUp`, so they are already in place when
    // the callout joins the stage.
    callout->setContent(std::move(content));
    callout->setSupportedDirections(supportedDirections);
    callout->setOrigin(std::move(origin));
    OverlayFactory overlayFactory = customOverlayFactory ? customOverlayFactory
                                    : calloutOverlayFactory
                                        ? calloutOverlayFactory
                                        : OverlayFactory(&core::DefaultPopUpManager::defaultOverlayFactory);
    core::PopUpManager::addPopUp(callout, isModal, false, std::move(overlayFactory));
    return callout;
}

std::shared_ptr<Callout> Callout::defaultCalloutFactory() {
    auto callout = std::make_shared<Callout>();
    callout->closeOnTouchBeganOutside = true;
    callout->closeOnTouchEndedOutside = true;
    callout->closeOnKeys = {KEY_BACK, KEY_ESCAPE};
    return callout;
}

// --- placement -----------------------------------------------------------------------------

void Callout::positionWithSupportedDirections(Callout& callout, const Rectangle& globalOrigin,
                                              std::string_view direction) {
    // A name that is not in the table is treated like "any" and raises no error.
    const auto& table = DIRECTION_TO_FUNCTION();
    const auto it = table.find(direction);
    (it == table.end() ? &Callout::positionBestSideOfOrigin : it->second)(callout, globalOrigin);
}

namespace {

struct Rooms {
    double below, above, right, left;
};

// The room left between the callout and the stage's bottom edge if it were placed below; negative
// when it would stick out. On a stage 600 high, an origin at y 450 with height 30 and a callout
// 100 high leave 600 - 100 - 480 = 20. The callout is measured with its arrow on top, the edge
// that would face the origin, because the arrow's side changes the size.
double roomBelow(Callout& c, const Rectangle& o) {
    c.measureWithArrowPosition(Callout::ARROW_POSITION_TOP, &HELPER_POINT);
    return stageHeightOf(engineStage()) - HELPER_POINT.y - (o.y + o.height);
}
// The stage starts at 0, so no stage size is needed here: with the origin at y 450 and a callout
// 100 high, 350 is left above.
double roomAbove(Callout& c, const Rectangle& o) {
    c.measureWithArrowPosition(Callout::ARROW_POSITION_BOTTOM, &HELPER_POINT);
    return o.y - HELPER_POINT.y;
}
double roomRight(Callout& c, const Rectangle& o) {
    c.measureWithArrowPosition(Callout::ARROW_POSITION_LEFT, &HELPER_POINT);
    return stageWidthOf(engineStage()) - HELPER_POINT.x - (o.x + o.width);
}
double roomLeft(Callout& c, const Rectangle& o) {
    c.measureWithArrowPosition(Callout::ARROW_POSITION_RIGHT, &HELPER_POINT);
    return o.x - HELPER_POINT.x;
}

}  // namespace

// Tries below, above, right and left in that order and takes the first side whose room covers the
// stage padding there. Later sides are not measured once one fits. When none fits, the side with
// the most room wins, and ties go to the earlier side. Rooms of -30, -10, -10 and -50 with
// paddings of 0 therefore choose above.
void Callout::positionBestSideOfOrigin(Callout& callout, const Rectangle& globalOrigin) {
    const double below = roomBelow(callout, globalOrigin);
    if (below >= stagePaddingBottom) return positionBelowOrigin(callout, globalOrigin);
    const double above = roomAbove(callout, globalOrigin);
    if (above >= stagePaddingTop) return positionAboveOrigin(callout, globalOrigin);
    const double right = roomRight(callout, globalOrigin);
    if (right >= stagePaddingRight) return positionToRightOfOrigin(callout, globalOrigin);
    const double left = roomLeft(callout, globalOrigin);
    if (left >= stagePaddingLeft) return positionToLeftOfOrigin(callout, globalOrigin);
    if (below >= above && below >= right && below >= left) return positionBelowOrigin(callout, globalOrigin);
    if (above >= right && above >= left) return positionAboveOrigin(callout, globalOrigin);
    if (right >= left) return positionToRightOfOrigin(callout, globalOrigin);
    positionToLeftOfOrigin(callout, globalOrigin);
}

// The same rule as for the best side, limited to two: below is preferred, above is next, and if
// neither fits the roomier one is used, with below winning a tie.
void Callout::positionAboveOrBelowOrigin(Callout& callout, const Rectangle& globalOrigin) {
    const double below = roomBelow(callout, globalOrigin);
    if (below >= stagePaddingBottom) return positionBelowOrigin(callout, globalOrigin);
    const double above = roomAbove(callout, globalOrigin);
    if (above >= stagePaddingTop) return positionAboveOrigin(callout, globalOrigin);
    if (below >= above) return positionBelowOrigin(callout, globalOrigin);
    positionAboveOrigin(callout, globalOrigin);
}

// The horizontal counterpart, in which the right side is preferred and also wins a tie.
void Callout::positionToLeftOrRightOfOrigin(Callout& callout, const Rectangle& globalOrigin) {
    const double right = roomRight(callout, globalOrigin);
    if (right >= stagePaddingRight) return positionToRightOfOrigin(callout, globalOrigin);
    const double left = roomLeft(callout, globalOrigin);
    if (left >= stagePaddingLeft) return positionToLeftOfOrigin(callout, globalOrigin);
    if (right >= left) return positionToRightOfOrigin(callout, globalOrigin);
    positionToLeftOfOrigin(callout, globalOrigin);
}

namespace {

// The larger of the low bound and (the smaller of the high bound and the ideal value): the low
// bound wins when they cross.
double clampToStage(double ideal, double low, double high) { return std::max(low, std::min(high, ideal)); }

}  // namespace

// Centres the callout under the origin and then holds x inside the stage paddings; y is tied to
// the origin's bottom edge. What the clamp moved is handed on as the arrow offset. For an origin
// at x 10 with width 40, a callout 100 wide, a stage 800 wide and no paddings, the ideal x is 10 +
// (40 - 100) / 2 = -20, x becomes 0 and the offset is -20.
void Callout::positionBelowOrigin(Callout& callout, const Rectangle& o) {
    callout.measureWithArrowPosition(ARROW_POSITION_TOP, &HELPER_POINT);
    const double w = HELPER_POINT.x;
    const double idealX = o.x + (o.width - w) / 2;
    const double x = clampToStage(idealX, stagePaddingLeft, stageWidthOf(engineStage()) - w - stagePaddingRight);
    callout.applyPlacement(x, o.y + o.height, idealX - x, ARROW_POSITION_TOP);
}

void Callout::positionAboveOrigin(Callout& callout, const Rectangle& o) {
    // Measured again even if a room check has just run, because the scratch point may by now hold
    // the size for another side. The height matters here too, since the callout's top is the
    // origin's top less that height.
    callout.measureWithArrowPosition(ARROW_POSITION_BOTTOM, &HELPER_POINT);
    const double w = HELPER_POINT.x;
    const double h = HELPER_POINT.y;
    const double idealX = o.x + (o.width - w) / 2;
    const double x = clampToStage(idealX, stagePaddingLeft, stageWidthOf(engineStage()) - w - stagePaddingRight);
    callout.applyPlacement(x, o.y - h, idealX - x, ARROW_POSITION_BOTTOM);
}

// Here y is centred and clamped while x is tied to the origin's right edge, so the arrow offset
// runs vertically.
void Callout::positionToRightOfOrigin(Callout& callout, const Rectangle& o) {
    callout.measureWithArrowPosition(ARROW_POSITION_LEFT, &HELPER_POINT);
    const double h = HELPER_POINT.y;
    const double idealY = o.y + (o.height - h) / 2;
    const double y = clampToStage(idealY, stagePaddingTop, stageHeightOf(engineStage()) - h - stagePaddingBottom);
    callout.applyPlacement(o.x + o.width, y, idealY - y, ARROW_POSITION_LEFT);
}

void Callout::positionToLeftOfOrigin(Callout& callout, const Rectangle& o) {
    callout.measureWithArrowPosition(ARROW_POSITION_RIGHT, &HELPER_POINT);
    const double w = HELPER_POINT.x;
    const double h = HELPER_POINT.y;
    const double idealY = o.y + (o.height - h) / 2;
    const double y = clampToStage(idealY, stagePaddingTop, stageHeightOf(engineStage()) - h - stagePaddingBottom);
    callout.applyPlacement(o.x - w, y, idealY - y, ARROW_POSITION_RIGHT);
}

// While validating, the fields are written directly, since the setters would invalidate the styles
// again in the middle of the pass; `draw` compares the arrow side before and after to notice a
// change. Outside validation the setters are needed, because their invalidation is what gets the
// arrow laid out anew.
void Callout::applyPlacement(double x, double y, double arrowOffset, std::string_view arrowPosition) {
    setX(x);
    setY(y);
    if (_isValidating) {
        _arrowOffset = arrowOffset;
        _arrowPosition = std::string(arrowPosition);
    } else {
        setArrowOffset(arrowOffset);
        setArrowPosition(arrowPosition);
    }
}

// --- the component ---------------------------------------------------------------------------

Callout::Callout() : _originalBackgroundWidth(NaN), _originalBackgroundHeight(NaN) {
    // Registered in the constructor so that the callout hears its first arrival on a stage; the
    // touch and key listeners are set up from there.
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &Callout::callout_addedToStageHandler));
}

Callout::~Callout() {
    removeStageListeners();   // mOriginListener leaves the origin with the callout
    // The content can outlive the callout through other owners, and its listener is bound to this
    // object, so it must not stay registered.
    if (_content) _content->removeEventListener(Event::RESIZE, listen(this, &Callout::content_resizeHandler));
}

void Callout::setContent(DisplayObjectPtr value) {
    if (_content == value) return;
    if (_content) {
        // Only content that is a lattice control is listened to for resizes. For other content, a
        // change of size does not by itself trigger a new measurement.
        if (dynamic_cast<core::ILatticeControl*>(_content.get()))
            _content->removeEventListener(Event::RESIZE, listen(this, &Callout::content_resizeHandler));
        // The parent is checked because the content may have been moved to another container in
        // the meantime, from which it must not be taken.
        if (_content->parent() == this) removeChild(_content, false);
    }
    _content = std::move(value);
    if (_content) {
        if (dynamic_cast<core::ILatticeControl*>(_content.get()))
            _content->addEventListener(Event::RESIZE, listen(this, &Callout::content_resizeHandler));
        addChild(_content);
    }
    invalidate(INVALIDATION_FLAG_SIZE);
    invalidate(INVALIDATION_FLAG_DATA);
}

void Callout::setOrigin(DisplayObjectPtr value) {
    if (_origin == value) return;
    // Thrown before anything is changed, so the previous origin and its listeners stay in place.
    // Null is accepted and means that the callout follows nothing.
    if (value && !value->stage())
        throw platform::errors::ArgumentError("Callout origin must have access to the stage.");
    if (_origin) {
        removeEventListener(Event::ENTER_FRAME, listen(this, &Callout::callout_enterFrameHandler));
        mOriginListener.cancel();
    }
    _origin = std::move(value);
    // Without this, a new origin with the same bounds as the old one would be taken for unmoved
    // and the placement skipped.
    _hasLastGlobalBoundsOfOrigin = false;
    if (_origin) {
        mOriginListener = engine::events::Subscription::listen(
            _origin, Event::REMOVED_FROM_STAGE, listen(this, &Callout::origin_removedFromStageHandler));
        // Polling each frame is how the callout notices that its origin has moved; without an
        // origin this listener is not kept.
        addEventListener(Event::ENTER_FRAME, listen(this, &Callout::callout_enterFrameHandler));
    }
    invalidate(INVALIDATION_FLAG_ORIGIN);
}

void Callout::setPadding(double value) {
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

// Setting an equal value does nothing; a changed one marks the styles invalid, which leads to a
// new layout in `draw`.
#define ZAV_CALLOUT_STYLE_SETTER(Setter, field)      \
    void Callout::Setter(double value) {             \
        if (field == value) return;                  \
        field = value;                               \
        invalidate(INVALIDATION_FLAG_STYLES);        \
    }
ZAV_CALLOUT_STYLE_SETTER(setPaddingTop, _paddingTop)
ZAV_CALLOUT_STYLE_SETTER(setPaddingRight, _paddingRight)
ZAV_CALLOUT_STYLE_SETTER(setPaddingBottom, _paddingBottom)
ZAV_CALLOUT_STYLE_SETTER(setPaddingLeft, _paddingLeft)
ZAV_CALLOUT_STYLE_SETTER(setTopArrowGap, _topArrowGap)
ZAV_CALLOUT_STYLE_SETTER(setBottomArrowGap, _bottomArrowGap)
ZAV_CALLOUT_STYLE_SETTER(setRightArrowGap, _rightArrowGap)
ZAV_CALLOUT_STYLE_SETTER(setLeftArrowGap, _leftArrowGap)
ZAV_CALLOUT_STYLE_SETTER(setArrowOffset, _arrowOffset)
#undef ZAV_CALLOUT_STYLE_SETTER

void Callout::setArrowPosition(std::string_view value) {
    if (_arrowPosition == value) return;
    _arrowPosition = std::string(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Callout::setBackgroundSkin(DisplayObjectPtr value) {
    if (_backgroundSkin == value) return;
    if (_backgroundSkin && _backgroundSkin->parent() == this) removeChild(_backgroundSkin, false);
    _backgroundSkin = std::move(value);
    if (_backgroundSkin) {
        // The skin's size is recorded on arrival because `layoutChildren` later stretches the
        // skin. Measuring from the stretched size would keep the callout from ever shrinking
        // again.
        _originalBackgroundWidth = _backgroundSkin->width();
        _originalBackgroundHeight = _backgroundSkin->height();
        // Index 0 puts the background behind the arrow skins and the content.
        addChildAt(_backgroundSkin, 0);
    }
    invalidate(INVALIDATION_FLAG_STYLES);
}

// Shared by the four arrow setters; `field` refers to the member of the side being changed.
void Callout::setArrowSkin(DisplayObjectPtr& field, DisplayObjectPtr value) {
    if (field == value) return;
    if (field && field->parent() == this) removeChild(field, false);
    // Keeps the current-arrow pointer from holding on to a skin that has just been removed.
    // `refreshArrowSkin` sets it again in the next pass, as the styles are invalidated below.
    if (field == mCurrentArrowSkin) mCurrentArrowSkin = nullptr;
    field = std::move(value);
    if (field) {
        // Hidden until `refreshArrowSkin` finds that its side is the current one; otherwise arrows
        // of several sides could show at once.
        field->setVisible(false);
        // Inserting at the content's index places the arrow directly beneath the content and above
        // the background. With no content among the children it simply goes on top.
        const int index = getChildIndex(_content.get());
        if (index < 0)
            addChild(field);
        else
            addChildAt(field, index);
    }
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Callout::setBottomArrowSkin(DisplayObjectPtr value) { setArrowSkin(_bottomArrowSkin, std::move(value)); }
void Callout::setTopArrowSkin(DisplayObjectPtr value) { setArrowSkin(_topArrowSkin, std::move(value)); }
void Callout::setLeftArrowSkin(DisplayObjectPtr value) { setArrowSkin(_leftArrowSkin, std::move(value)); }
void Callout::setRightArrowSkin(DisplayObjectPtr value) { setArrowSkin(_rightArrowSkin, std::move(value)); }

// A callout without a parent sends no close event, so a second call does not announce the closing
// twice, though disposal still runs when asked for. The event goes out after the removal, so its
// listeners find the callout already off its parent.
void Callout::close(bool dispose) {
    // Removal may drop the last outside reference, and the event and disposal below still need the
    // object. `weak_from_this().lock()` gives null instead of throwing when no `shared_ptr` owns
    // the callout.
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();  // alive through its own removal
    if (parent()) {
        removeFromParent(false);
        dispatchEventWith(Event::CLOSE);
    }
    if (dispose) this->dispose();
}

void Callout::dispose() {
    removeStageListeners();
    // Held in a local because `setContent(nullptr)` clears the field. The content is detached
    // before the base class disposes, which leaves the decision about it to `disposeContent`.
    const DisplayObjectPtr content = _content;
    setOrigin(nullptr);
    setContent(nullptr);
    if (content && disposeContent) content->dispose();
    core::LatticeControl::dispose();
}

// Works out the outer size for a given arrow side without changing the arrow position. An arrow
// adds its thickness and gap across its own side and only sets a minimum along it. Content of 100
// by 50, paddings of 10 and a top arrow of 20 by 12 with a gap of -2 give a width of max(120, 40)
// = 120 and a height of 70 + 12 - 2 = 80, if the background asks for no more.
Point Callout::measureWithArrowPosition(std::string_view arrowPosition, Point* result) {
    Point local;
    Point& out = result ? *result : local;
    // With both dimensions explicit, the content is not validated and neither the stage limit nor
    // the minimum and maximum are applied.
    if (!std::isnan(_explicitWidth) && !std::isnan(_explicitHeight)) {
        out.x = _explicitWidth;
        out.y = _explicitHeight;
        return out;
    }
    // Brings the content up to date first, so that the width and height read below include its
    // pending changes.
    if (auto* validating = dynamic_cast<core::IValidating*>(_content.get())) validating->validate();
    engine::display::Stage* stage = this->stage() ? this->stage() : engineStage();
    double width = _explicitWidth;
    if (std::isnan(width)) {
        width = (_content ? _content->width() : 0) + _paddingLeft + _paddingRight;
        if (!std::isnan(_originalBackgroundWidth)) width = std::max(_originalBackgroundWidth, width);
        if (arrowPosition == ARROW_POSITION_LEFT && _leftArrowSkin) width += _leftArrowSkin->width() + _leftArrowGap;
        if (arrowPosition == ARROW_POSITION_RIGHT && _rightArrowSkin) width += _rightArrowSkin->width() + _rightArrowGap;
        if (arrowPosition == ARROW_POSITION_TOP && _topArrowSkin)
            width = std::max(width, _topArrowSkin->width() + _paddingLeft + _paddingRight);
        if (arrowPosition == ARROW_POSITION_BOTTOM && _bottomArrowSkin)
            width = std::max(width, _bottomArrowSkin->width() + _paddingLeft + _paddingRight);
        width = std::min(width, stageWidthOf(stage) - stagePaddingLeft - stagePaddingRight);
    }
    double height = _explicitHeight;
    if (std::isnan(height)) {
        height = (_content ? _content->height() : 0) + _paddingTop + _paddingBottom;
        if (!std::isnan(_originalBackgroundHeight)) height = std::max(_originalBackgroundHeight, height);
        if (arrowPosition == ARROW_POSITION_TOP && _topArrowSkin) height += _topArrowSkin->height() + _topArrowGap;
        if (arrowPosition == ARROW_POSITION_BOTTOM && _bottomArrowSkin)
            height += _bottomArrowSkin->height() + _bottomArrowGap;
        if (arrowPosition == ARROW_POSITION_LEFT && _leftArrowSkin)
            height = std::max(height, _leftArrowSkin->height() + _paddingTop + _paddingBottom);
        if (arrowPosition == ARROW_POSITION_RIGHT && _rightArrowSkin)
            height = std::max(height, _rightArrowSkin->height() + _paddingTop + _paddingBottom);
        height = std::min(height, stageHeightOf(stage) - stagePaddingTop - stagePaddingBottom);
    }
    // The minimum is applied last, so it wins over the maximum and over the stage limit. An
    // explicit width or height that is set alone passes through this clamp as well.
    out.x = std::max(_minWidth, std::min(_maxWidth, width));
    out.y = std::max(_minHeight, std::min(_maxHeight, height));
    return out;
}

// Measures for the side the arrow is on now, so the placement has to come first in `draw`. The
// result tells whether the size changed, which makes a layout necessary.
bool Callout::autoSizeIfNeeded() {
    measureWithArrowPosition(_arrowPosition, &HELPER_POINT);
    return setSizeInternal(HELPER_POINT.x, HELPER_POINT.y, false);
}

// Shows the skin of the current side and hides the others. A side without a skin leaves the
// current arrow null, and the layout then places no arrow.
void Callout::refreshArrowSkin() {
    mCurrentArrowSkin = nullptr;
    const std::pair<std::string_view, DisplayObjectPtr*> sides[] = {{ARROW_POSITION_BOTTOM, &_bottomArrowSkin},
                                                                    {ARROW_POSITION_TOP, &_topArrowSkin},
                                                                    {ARROW_POSITION_LEFT, &_leftArrowSkin},
                                                                    {ARROW_POSITION_RIGHT, &_rightArrowSkin}};
    for (const auto& [side, skin] : sides) {
        if (_arrowPosition == side)
            mCurrentArrowSkin = *skin;
        else if (*skin)
            (*skin)->setVisible(false);
    }
    if (mCurrentArrowSkin) mCurrentArrowSkin->setVisible(true);
}

void Callout::layoutChildren() {
    const bool left = _arrowPosition == ARROW_POSITION_LEFT;
    const bool right = _arrowPosition == ARROW_POSITION_RIGHT;
    const bool bottom = _arrowPosition == ARROW_POSITION_BOTTOM;
    const bool top = _arrowPosition == ARROW_POSITION_TOP;
    // At most one of these four values is non-zero: the strip kept free for the arrow. For a
    // callout of 120 by 80 with a top arrow 12 high and a gap of -2, the background starts at y 10
    // and is 120 by 70, and the arrow sits at y 10 - 12 + 2 = 0. This undoes exactly what the
    // measurement added.
    const double xPosition = left && _leftArrowSkin ? _leftArrowSkin->width() + _leftArrowGap : 0;
    const double yPosition = top && _topArrowSkin ? _topArrowSkin->height() + _topArrowGap : 0;
    const double widthOffset = right && _rightArrowSkin ? _rightArrowSkin->width() + _rightArrowGap : 0;
    const double heightOffset = bottom && _bottomArrowSkin ? _bottomArrowSkin->height() + _bottomArrowGap : 0;
    const double backgroundWidth = _actualWidth - xPosition - widthOffset;
    const double backgroundHeight = _actualHeight - yPosition - heightOffset;
    if (_backgroundSkin) {
        _backgroundSkin->setX(xPosition);
        _backgroundSkin->setY(yPosition);
        _backgroundSkin->setWidth(backgroundWidth);
        _backgroundSkin->setHeight(backgroundHeight);
    }
    if (mCurrentArrowSkin) {
        // Centres the arrow on its side, shifts it by the offset and keeps it between the
        // paddings. With an offset of -20, a background 100 wide and an arrow 10 wide, it lands at
        // -20 + 45 = 25, so its centre is at 30: the middle of an origin that spans 10 to 50 when
        // the callout is at x 0. If the two bounds cross, the end bound wins, unlike in
        // `clampToStage`.
        auto alongSide = [&](double skinSize, double start, double length, double padStart, double padEnd) {
            double value = _arrowOffset + start + (length - skinSize) / 2;
            value = std::max(start + padStart, value);
            return std::min(start + length - padEnd - skinSize, value);
        };
        if (left && _leftArrowSkin) {
            _leftArrowSkin->setX(xPosition - _leftArrowSkin->width() - _leftArrowGap);
            _leftArrowSkin->setY(alongSide(_leftArrowSkin->height(), yPosition, backgroundHeight, _paddingTop, _paddingBottom));
        } else if (right && _rightArrowSkin) {
            _rightArrowSkin->setX(xPosition + backgroundWidth + _rightArrowGap);
            _rightArrowSkin->setY(alongSide(_rightArrowSkin->height(), yPosition, backgroundHeight, _paddingTop, _paddingBottom));
        } else if (bottom && _bottomArrowSkin) {
            _bottomArrowSkin->setX(alongSide(_bottomArrowSkin->width(), xPosition, backgroundWidth, _paddingLeft, _paddingRight));
            _bottomArrowSkin->setY(yPosition + backgroundHeight + _bottomArrowGap);
        } else if (!left && !right && !bottom && _topArrowSkin) {
            _topArrowSkin->setX(alongSide(_topArrowSkin->width(), xPosition, backgroundWidth, _paddingLeft, _paddingRight));
            _topArrowSkin->setY(yPosition - _topArrowSkin->height() - _topArrowGap);
        }
    }
    if (_content) {
        _content->setX(xPosition + _paddingLeft);
        _content->setY(yPosition + _paddingTop);
        // Resizing the content below makes it report a resize, which would mark the size invalid
        // again from inside the layout. The old value is put back instead of plain false, so a
        // nested layout does not lift the guard of an outer one.
        const bool oldIgnore = _ignoreContentResize;
        _ignoreContentResize = true;
        const double contentWidth = backgroundWidth - _paddingLeft - _paddingRight;
        // Tiny rounding differences are left alone, so the content is not resized when it already
        // fits.
        if (std::abs(_content->width() - contentWidth) > FUZZY_CONTENT_DIMENSIONS_PADDING) _content->setWidth(contentWidth);
        const double contentHeight = backgroundHeight - _paddingTop - _paddingBottom;
        if (std::abs(_content->height() - contentHeight) > FUZZY_CONTENT_DIMENSIONS_PADDING)
            _content->setHeight(contentHeight);
        _ignoreContentResize = oldIgnore;
    }
}

void Callout::initialize() {
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &Callout::callout_removedFromStageHandler));
}

void Callout::draw() {
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool originInvalid = isInvalid(INVALIDATION_FLAG_ORIGIN);

    const std::string sideBefore = _arrowPosition;
    if (sizeInvalid) {
        // The size is part of the placement, so unchanged origin bounds are no reason to skip it
        // here; forgetting them forces a new one.
        _hasLastGlobalBoundsOfOrigin = false;
        positionToOrigin();
    } else if (originInvalid) {
        positionToOrigin();
    }
    // A placement that moved the arrow to another side wrote it without invalidating: the arrow
    // skins follow in this pass.
    if (_arrowPosition != sideBefore) stylesInvalid = true;
    // Has to precede `layoutChildren`, which places an arrow only if a current one has been
    // chosen.
    if (stylesInvalid || stateInvalid) refreshArrowSkin();
    if (stateInvalid) {
        if (auto* control = dynamic_cast<core::ILatticeControl*>(_content.get())) control->setIsEnabled(_isEnabled);
    }
    // Called in every pass, whatever was invalid, because the placement may have switched to a
    // side with a different size.
    if (autoSizeIfNeeded()) sizeInvalid = true;
    if (sizeInvalid || stylesInvalid || dataInvalid || stateInvalid) layoutChildren();
}

// Runs every frame while there is an origin, so unchanged bounds return early. The bounds are
// copied out of the scratch rectangle before the placement starts, which leaves the comparison
// value independent of later use of that rectangle.
void Callout::positionToOrigin() {
    if (!_origin) return;
    engine::display::Stage* stage = engineStage();
    _origin->getBounds(stage, &HELPER_RECT);
    if (_hasLastGlobalBoundsOfOrigin && _lastGlobalBoundsOfOrigin == HELPER_RECT) return;
    _lastGlobalBoundsOfOrigin = HELPER_RECT;
    _hasLastGlobalBoundsOfOrigin = true;
    positionWithSupportedDirections(*this, _lastGlobalBoundsOfOrigin, _supportedDirections);
}

void Callout::callout_addedToStageHandler(Event* event) {
    // Events that name another object as their target are ignored; the direct call with null is
    // let through.
    if (event && event->target() != this) return;
    // Dropping earlier registrations first keeps a repeated arrival from leaving two sets of
    // listeners.
    removeStageListeners();
    if (engine::display::Stage* own = stage()) {
        auto stagePtr = std::static_pointer_cast<engine::display::Stage>(own->shared_from_this());
        mStageTouchListener =
            engine::events::Subscription::listen(stagePtr, TouchEvent::TOUCH, listen(this, &Callout::stage_touchHandler));
    }
    // The lambda holds a bare `this`, so the listener must be gone before the callout is; both the
    // removal handler and the destructor see to that. The number passed along is the negated
    // depth, so a more deeply nested callout gets a lower one.
    mKeyListener.add(
        [this](platform::NativeEvent& e) {
            if (e.type == platform::NativeEvent::Type::KeyDown) callout_nativeStage_keyDownHandler(e);
        },
        -utils::getDisplayObjectDepthFromStage(this));
    // Touches are ignored until the next frame event, so the touch that opened the callout does
    // not close it at once.
    _isReadyToClose = false;
    addEventListener(Event::ENTER_FRAME, listen(this, &Callout::callout_oneEnterFrameHandler));
}

void Callout::callout_removedFromStageHandler(Event* event) {
    if (event && event->target() != this) return;
    removeStageListeners();
}

void Callout::removeStageListeners() {
    mStageTouchListener.cancel();
    mKeyListener.remove();
}

void Callout::callout_oneEnterFrameHandler() {
    // The listener removes itself, so it acts once for each arrival on the stage.
    removeEventListener(Event::ENTER_FRAME, listen(this, &Callout::callout_oneEnterFrameHandler));
    _isReadyToClose = true;
}

void Callout::callout_enterFrameHandler() { positionToOrigin(); }

void Callout::stage_touchHandler(TouchEvent* event) {
    // The tests run from general to specific: not ready or not asked to close, inside the callout,
    // a pop-up that is not at the top level, and the origin or something within it. Only a touch
    // that passes them all counts as outside.
    if (!_isReadyToClose || (!closeOnTouchEndedOutside && !closeOnTouchBeganOutside)) return;
    auto* target = dynamic_cast<DisplayObject*>(event->target());
    if (contains(target)) return;
    if (core::PopUpManager::isPopUp(this) && !core::PopUpManager::isTopLevelPopUp(this)) return;
    if (target == _origin.get()) return;
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(_origin.get()); container && container->contains(target))
        return;
    engine::display::Stage* stage = this->stage();
    if (!stage) return;
    // Closing may release the last owner while this handler is still running; the local reference
    // keeps the object alive until it returns.
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    // Began is tested first and returns, so one event cannot close the callout twice when both
    // options are on.
    if (closeOnTouchBeganOutside && event->getTouch(stage, TouchPhase::BEGAN)) {
        close(disposeOnSelfClose);
        return;
    }
    if (closeOnTouchEndedOutside && event->getTouch(stage, TouchPhase::ENDED)) close(disposeOnSelfClose);
}

void Callout::callout_nativeStage_keyDownHandler(platform::NativeEvent& event) {
    // A key press that another listener has already handled is left alone.
    if (event.defaultPrevented) return;
    if (std::find(closeOnKeys.begin(), closeOnKeys.end(), event.keyCode) == closeOnKeys.end()) return;
    // Marked as handled before closing, so another open callout that receives the same event
    // returns at the check above, and one press closes one callout.
    event.preventDefault();
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    close(disposeOnSelfClose);
}

void Callout::origin_removedFromStageHandler() {
    // As in the touch handler, the callout must outlive its own closing, which also cancels the
    // subscription that called this when the callout is disposed.
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    close(disposeOnSelfClose);
}

void Callout::content_resizeHandler() {
    // Set while `layoutChildren` sizes the content; only resizes from elsewhere call for a new
    // measurement and placement.
    if (_ignoreContentResize) return;
    invalidate(INVALIDATION_FLAG_SIZE);
}

}  // namespace lattice::controls
