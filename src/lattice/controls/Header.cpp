/*
 * Rebuilds a title bar in validation passes: the setters store a value and raise an invalidation
 * flag, and draw() reads the flags to decide which steps run. Its order matters, because each step
 * uses what earlier ones left: the title renderer and background come first, then the shared
 * layout's settings and the item children, then the measured size, then the positions. The three
 * item groups take turns on one layout object, and the widths recorded for the outer two tell the
 * title how much room is left. Resized items, changed title properties and full-screen switches of
 * the native stage feed back in through the same flags.
 */
#include "lattice/controls/Header.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/IValidating.h"
#include "lattice/core/PropertiesByName.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/core/TokenList.h"
#include "lattice/layout/HorizontalLayout.h"
#include "lattice/layout/LayoutBoundsResult.h"
#include "lattice/layout/ViewPortBounds.h"
#include "lattice/system/DeviceCapabilities.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/System.h"
#include "platform/errors/TypeError.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;

namespace {

// Stands for "not set" in the numeric fields. It compares unequal even to itself, so code that
// looks for it must use std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Scratch records shared by every header's item layouts and title measurement.
layout::ViewPortBounds HELPER_BOUNDS;
// Holds the values of the latest call only, so a caller has to copy what it needs before another
// group or header is laid out.
layout::LayoutBoundsResult HELPER_LAYOUT_RESULT;
platform::geom::Point HELPER_POINT;

// Brings a component's size up to date before it is read. Null and plain display objects fail the
// cast and are left alone, so callers may pass empty list entries.
void validateIfValidating(DisplayObject* object) {
    if (auto* validating = dynamic_cast<core::IValidating*>(object)) validating->validate();
}

}  // namespace

// One provider for the whole class; defaultStyleProvider() hands it out for every header that
// doesn't override that method.
std::shared_ptr<skins::IStyleProvider> Header::styleProvider;

// The title gap starts as NaN so that it follows the gap, and the background sizes start as NaN so
// that refreshBackground() knows it has yet to record them.
Header::Header() : _titleGap(NaN), originalBackgroundWidth(NaN), originalBackgroundHeight(NaN) {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &Header::header_addedToStageHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &Header::header_removedFromStageHandler));
}

// Items, the proxy and the native stage can outlive the header, and their callbacks refer to it by
// raw pointer, so the registrations are withdrawn here. The items stay undisposed.
Header::~Header() {
    stopListeningToNativeStage();
    if (_titleProperties) _titleProperties->removeOnChangeCallback(mTitleCallbackId);
    for (Items* items : {&_leftItems, &_centerItems, &_rightItems}) {
        for (const auto& item : *items) {
            if (item) item->removeEventListener(Event::RESIZE, listen(this, &Header::item_resizeHandler));
        }
    }
}

// The groups are emptied before the base class runs, so the caller's items are no longer children
// of the header by then. The setters are the usual ones and also take off the style name and the
// resize listener.
void Header::dispose() {
    setLeftItems(nullptr);
    setRightItems(nullptr);
    setCenterItems(nullptr);
    stopListeningToNativeStage();
    core::LatticeControl::dispose();
}

// --- properties

void Header::setTitle(std::string_view value) {
    if (_title == value) return;
    _title.assign(value);
    invalidate(INVALIDATION_FLAG_DATA);
}

// Raises the flag without comparing, since std::function values can't be tested for equality. The
// next draw() discards the old renderer and builds a new one.
void Header::setTitleFactory(TextRendererFactory value) {
    _titleFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

// Setting the value already held costs no validation, except for NaN: it is unequal to itself, so
// setTitleGap(NaN) invalidates each time.
#define HEADER_NUMBER_SETTER(Setter, field)   \
    void Header::Setter(double value) {       \
        if (field == value) return;           \
        field = value;                        \
        invalidate(INVALIDATION_FLAG_STYLES); \
    }
// The text is copied into the field, so the caller's buffer need not outlive the call. Unknown
// alignment names are stored as they are and end up in the final else branches of layoutTitle().
#define HEADER_STRING_SETTER(Setter, field)       \
    void Header::Setter(std::string_view value) { \
        if (field == value) return;               \
        field.assign(value);                      \
        invalidate(INVALIDATION_FLAG_STYLES);     \
    }

HEADER_NUMBER_SETTER(setPaddingTop, _paddingTop)
HEADER_NUMBER_SETTER(setPaddingRight, _paddingRight)
HEADER_NUMBER_SETTER(setPaddingBottom, _paddingBottom)
HEADER_NUMBER_SETTER(setPaddingLeft, _paddingLeft)
HEADER_NUMBER_SETTER(setGap, _gap)
HEADER_NUMBER_SETTER(setTitleGap, _titleGap)
HEADER_STRING_SETTER(setVerticalAlign, _verticalAlign)
HEADER_STRING_SETTER(setTitleAlign, _titleAlign)

#undef HEADER_NUMBER_SETTER
#undef HEADER_STRING_SETTER

void Header::setPadding(double value) {
    // Goes through the four virtual setters, so a subclass that overrides one of them still sees
    // the change.
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void Header::setUseExtraPaddingForOSStatusBar(bool value) {
    if (_useExtraPaddingForOSStatusBar == value) return;
    _useExtraPaddingForOSStatusBar = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

// Swaps one group's list. Old items are detached at once, but new ones only get their resize
// listener here; addItems() makes them children when draw() sees the flag.
void Header::replaceItems(Items& items, bool& has, const Items* value, std::string_view flag) {
    // A null list and an empty list are different states: null to null changes nothing, but null
    // to empty sets the group and goes on. Lists are compared by their pointers, so an equal copy
    // also returns early.
    if (value ? (has && items == *value) : !has) return;
    for (const auto& item : items) {
        if (!item) continue;
        if (auto* control = dynamic_cast<core::ILatticeControl*>(item.get())) {
            // Undoes the style name that addItems() put on, so an item moved elsewhere is no
            // longer styled as a header item.
            control->styleNameList().remove(itemName);
            item->removeEventListener(Event::RESIZE, listen(this, &Header::item_resizeHandler));
        }
        // False keeps the item alive for its owner; it is detached, not disposed.
        item->removeFromParent(false);
    }
    has = value != nullptr;
    items = value ? *value : Items();
    for (const auto& item : items) {
        if (item && dynamic_cast<core::ILatticeControl*>(item.get())) {
            item->addEventListener(Event::RESIZE, listen(this, &Header::item_resizeHandler));
        }
    }
    invalidate(flag);
}

void Header::setLeftItems(const Items* value) {
    replaceItems(_leftItems, _hasLeftItems, value, INVALIDATION_FLAG_LEFT_CONTENT);
}
void Header::setCenterItems(const Items* value) {
    replaceItems(_centerItems, _hasCenterItems, value, INVALIDATION_FLAG_CENTER_CONTENT);
}
void Header::setRightItems(const Items* value) {
    replaceItems(_rightItems, _hasRightItems, value, INVALIDATION_FLAG_RIGHT_CONTENT);
}

void Header::setBackgroundSkin(DisplayObjectPtr value) {
    if (_backgroundSkin == value) return;
    // One object may serve as both skins. It then has to stay a child while the other role still
    // uses it.
    if (_backgroundSkin && _backgroundSkin != _backgroundDisabledSkin) removeChild(_backgroundSkin, false);
    _backgroundSkin = std::move(value);
    // A new skin goes in hidden, at index 0 behind the title and items, and takes no touches.
    // refreshBackground() later shows the one that applies.
    if (_backgroundSkin && _backgroundSkin->parent() != this) {
        _backgroundSkin->setVisible(false);
        _backgroundSkin->setTouchable(false);
        addChildAt(_backgroundSkin, 0);
    }
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Header::setBackgroundDisabledSkin(DisplayObjectPtr value) {
    if (_backgroundDisabledSkin == value) return;
    // The same sharing rule as in setBackgroundSkin(), seen from the other side.
    if (_backgroundDisabledSkin && _backgroundDisabledSkin != _backgroundSkin) {
        removeChild(_backgroundDisabledSkin, false);
    }
    _backgroundDisabledSkin = std::move(value);
    if (_backgroundDisabledSkin && _backgroundDisabledSkin->parent() != this) {
        _backgroundDisabledSkin->setVisible(false);
        _backgroundDisabledSkin->setTouchable(false);
        addChildAt(_backgroundDisabledSkin, 0);
    }
    invalidate(INVALIDATION_FLAG_STYLES);
}

std::shared_ptr<core::PropertyProxy> Header::titleProperties() {
    // Made on first read; an empty proxy changes nothing, so nothing is invalidated.
    if (!_titleProperties) storeTitleProperties(std::make_shared<core::PropertyProxy>());
    return _titleProperties;
}

void Header::setTitleProperties(const platform::Value& value) {
    std::shared_ptr<core::PropertyProxy> proxy;
    if (!value.isNullish()) {
        // A passed proxy is held as it is, so later changes made through it reach this header;
        // another value is turned into a proxy of its own. A nullish value leaves the header with
        // none.
        proxy = value.isRef() ? value.refAs<core::PropertyProxy>() : nullptr;
        if (!proxy) proxy = core::PropertyProxy::fromObject(value);
    }
    if (proxy == _titleProperties) return;
    storeTitleProperties(std::move(proxy));
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Header::storeTitleProperties(std::shared_ptr<core::PropertyProxy> proxy) {
    // The callback id belongs to the old proxy, so it has to be used up before the pointer and the
    // id are overwritten.
    if (_titleProperties) _titleProperties->removeOnChangeCallback(mTitleCallbackId);
    _titleProperties = std::move(proxy);
    if (_titleProperties) {
        // The callback captures a raw this. The weak pointer expires along with the header's
        // mAlive member, which turns a late call into a no-op.
        std::weak_ptr<bool> alive = mAlive;
        mTitleCallbackId = _titleProperties->addOnChangeCallback(
            [this, alive](core::PropertyProxy* p, const std::string& name) {
                if (!alive.expired()) titleProperties_onChange(p, name);
            });
    }
}

void Header::titleProperties_onChange(core::PropertyProxy*, const std::string&) {
    invalidate(INVALIDATION_FLAG_STYLES);
}

// The size flag makes draw() measure again and lay out the groups and the title, since one item's
// new width moves its neighbours.
void Header::item_resizeHandler(Event*) { invalidate(INVALIDATION_FLAG_SIZE); }

// --- native stage

void Header::header_addedToStageHandler(Event*) {
    // Drops an earlier registration first, so being added again can't leave two listeners behind
    // while only the last id is remembered.
    stopListeningToNativeStage();
    engine::core::Engine* engine = engine::core::Engine::current();
    mNativeStage = engine ? engine->nativeStage() : nullptr;
    // With no current engine or no native stage there is nothing to listen to, and the header
    // simply works without full-screen updates.
    if (!mNativeStage) return;
    std::weak_ptr<bool> alive = mAlive;
    mFullScreenListener = mNativeStage->addEventListener([this, alive](platform::NativeEvent& event) {
        if (!alive.expired() && event.type == platform::NativeEvent::Type::FullScreen) nativeStage_fullScreenHandler();
    });
}

void Header::header_removedFromStageHandler(Event*) { stopListeningToNativeStage(); }

// May be called repeatedly and in any state: the pointer and the id are cleared afterwards, so a
// second call does nothing.
void Header::stopListeningToNativeStage() {
    if (mNativeStage && mFullScreenListener) mNativeStage->removeEventListener(mFullScreenListener);
    mNativeStage = nullptr;
    mFullScreenListener = 0;
}

// Full screen decides whether status bar padding applies. The size flag is enough, because draw()
// also runs refreshLayout() for it, which recomputes the top padding.
void Header::nativeStage_fullScreenHandler() { invalidate(INVALIDATION_FLAG_SIZE); }

double Header::calculateExtraOSStatusBarPadding() {
    if (!_useExtraPaddingForOSStatusBar) return 0;
    engine::core::Engine* engine = engine::core::Engine::current();
    platform::Host* host = engine ? engine->nativeStage() : nullptr;
    const std::string os = host ? host->os() : platform::System::osName();
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    if (os.rfind(IOS_NAME_PREFIX, 0) != 0) return 0;
    // The major version's first digit; anything else reads as not a number, which is not below 7.
    if (os.size() > IOS_NAME_PREFIX.size()) {
        const char digit = os[IOS_NAME_PREFIX.size()];
        if (digit >= '0' && digit <= '9' && digit - '0' < STATUS_BAR_MIN_IOS_VERSION) return 0;
    }
    // Without a host the display state is unknown and is treated as normal.
    if (host && host->displayState() != "normal") return 0;
    return system::DeviceCapabilities::dpi() < IOS_RETINA_MINIMUM_DPI ? IOS_NON_RETINA_STATUS_BAR_HEIGHT
                                                                       : IOS_RETINA_STATUS_BAR_HEIGHT;
}

// --- validation

void Header::initialize() {
    if (_layout) return;
    _layout = std::make_shared<layout::HorizontalLayout>();
    _layout->setUseVirtualLayout(false);
    _layout->setVerticalAlign(VERTICAL_ALIGN_MIDDLE);
}

// Runs during draw() for a group whose list changed. The style name goes on before addChild(), so
// the item already carries it when it joins the header.
void Header::addItems(const Items& items) {
    for (const auto& item : items) {
        if (!item) continue;
        if (auto* control = dynamic_cast<core::ILatticeControl*>(item.get())) control->styleNameList().add(itemName);
        addChild(item);
    }
}

void Header::draw() {
    // Not const, unlike the others: automatic sizing further down can turn it on during the pass.
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool leftInvalid = isInvalid(INVALIDATION_FLAG_LEFT_CONTENT);
    const bool rightInvalid = isInvalid(INVALIDATION_FLAG_RIGHT_CONTENT);
    const bool centerInvalid = isInvalid(INVALIDATION_FLAG_CENTER_CONTENT);
    const bool rendererInvalid = isInvalid(INVALIDATION_FLAG_TEXT_RENDERER);

    if (rendererInvalid) createTitle();
    // A fresh renderer has no text yet, so it gets the title even when the title itself didn't
    // change.
    if (rendererInvalid || dataInvalid) mTitleTextRenderer->setText(_title);
    if (stateInvalid || stylesInvalid) refreshBackground();
    // Size counts here because the top padding includes the status bar height, which changes with
    // full screen and is announced through the size flag.
    if (rendererInvalid || stylesInvalid || sizeInvalid) refreshLayout();
    if (rendererInvalid || stylesInvalid) refreshTitleStyles();
    if (leftInvalid && _hasLeftItems) addItems(_leftItems);
    if (rightInvalid && _hasRightItems) addItems(_rightItems);
    if (centerInvalid && _hasCenterItems) addItems(_centerItems);
    // The call stands left of the || on purpose. The other way round, an already set flag would
    // short-circuit it and the header would not be measured.
    sizeInvalid = autoSizeIfNeeded() || sizeInvalid;
    if (sizeInvalid || stylesInvalid) layoutBackground();
    if (sizeInvalid || leftInvalid || rightInvalid || centerInvalid || stylesInvalid) {
        // Zeroed first because a group that is no longer set isn't laid out, and its old width
        // would otherwise linger.
        leftItemsWidth = 0;
        rightItemsWidth = 0;
        if (_hasLeftItems) layoutLeftItems();
        if (_hasRightItems) layoutRightItems();
        if (_hasCenterItems) layoutCenterItems();
    }
    // Comes last, since the title's place depends on the final size and on both outer group
    // widths.
    if (rendererInvalid || sizeInvalid || stylesInvalid || dataInvalid || leftInvalid || rightInvalid ||
        centerInvalid) {
        layoutTitle();
    }
}

void Header::createTitle() {
    // The header made the old renderer, so it is disposed here, unlike items and skins. Both
    // pointers are cleared before the factory runs, so neither refers to a disposed object if the
    // code below throws.
    if (mTitleControl) {
        removeChild(mTitleControl, true);
        mTitleTextRenderer.reset();
        mTitleControl.reset();
    }
    const TextRendererFactory& factory = _titleFactory ? _titleFactory : defaultTextRendererFactory;
    std::shared_ptr<core::ITextRenderer> renderer = factory ? factory() : nullptr;
    // The two members point to the same object through different types: one for text and
    // measuring, the other for position, size and validation. A null result, or a renderer that
    // isn't a LatticeControl, ends in the exception.
    auto control = std::dynamic_pointer_cast<core::LatticeControl>(renderer);
    if (!control) {
        throw platform::errors::TypeError("Type Coercion failed: the title factory did not make a text renderer.",
                                          1034);
    }
    mTitleTextRenderer = std::move(renderer);
    mTitleControl = std::move(control);
    mTitleControl->styleNameList().add(titleName);
    mTitleControl->setTouchable(false);
    addChild(mTitleControl);
}

void Header::refreshBackground() {
    mCurrentBackgroundSkin = _backgroundSkin;
    // Without a disabled skin, a disabled header keeps showing the normal one.
    if (!_isEnabled && _backgroundDisabledSkin) {
        if (_backgroundSkin) _backgroundSkin->setVisible(false);
        mCurrentBackgroundSkin = _backgroundDisabledSkin;
    } else if (_backgroundDisabledSkin) {
        _backgroundDisabledSkin->setVisible(false);
    }
    if (!mCurrentBackgroundSkin) return;
    // Showing comes after hiding, so an object used as both skins, which was just hidden above,
    // ends up visible.
    mCurrentBackgroundSkin->setVisible(true);
    // Recorded once, before layoutBackground() first stretches the skin. Read later, it would give
    // the header's own size, and automatic sizing would take that as its minimum.
    if (std::isnan(originalBackgroundWidth)) originalBackgroundWidth = mCurrentBackgroundSkin->width();
    if (std::isnan(originalBackgroundHeight)) originalBackgroundHeight = mCurrentBackgroundSkin->height();
}

void Header::refreshLayout() {
    _layout->setGap(_gap);
    _layout->setPaddingTop(_paddingTop + calculateExtraOSStatusBarPadding());
    _layout->setPaddingBottom(_paddingBottom);
    _layout->setVerticalAlign(_verticalAlign);
}

// Runs after createTitle() in the same pass, so a replaced renderer receives the properties again.
void Header::refreshTitleStyles() {
    if (!_titleProperties || !mTitleControl) return;
    core::setPropertiesByName(*mTitleControl, *_titleProperties);
}

// Works out whichever dimensions have no explicit value (NaN) and keeps the explicit ones. The
// result tells draw() to treat the size as invalid.
bool Header::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    if (!needsWidth && !needsHeight) return false;
    double newWidth = needsWidth ? _paddingLeft + _paddingRight : _explicitWidth;
    double newHeight = needsHeight ? 0 : _explicitHeight;
    double itemsWidth = 0;
    for (const Items* group : {&_leftItems, &_centerItems, &_rightItems}) {
        for (std::size_t i = 0; i < group->size(); ++i) {
            DisplayObject* item = (*group)[i].get();
            if (!item) continue;
            validateIfValidating(item);
            const double w = item->width();
            // The gap counts between items of the same group, not before its first entry: widths
            // 40 and 30 with a gap of 10 add 40 + 40 = 80. A NaN width is skipped so that it can't
            // spoil the sum.
            if (needsWidth && !std::isnan(w)) itemsWidth += w + (i > 0 ? _gap : 0);
            const double h = item->height();
            if (needsHeight && !std::isnan(h)) newHeight = std::max(newHeight, h);
        }
    }
    newWidth += itemsWidth;
    // A centred title gives way to centre items, as in layoutTitle(), so a title that won't be
    // shown takes no part in measuring.
    const bool includeTitle = !_title.empty() && !(_titleAlign == TITLE_ALIGN_CENTER && _hasCenterItems);
    if (includeTitle && mTitleTextRenderer) {
        const double titleGap = std::isnan(_titleGap) ? _gap : _titleGap;
        newWidth += 2 * titleGap;
        double maxTitleWidth = (needsWidth ? _maxWidth : _explicitWidth) - itemsWidth;
        for (const Items* group : {&_leftItems, &_centerItems, &_rightItems}) {
            if (!group->empty()) maxTitleWidth -= titleGap;
        }
        mTitleTextRenderer->setMaxWidth(maxTitleWidth);
        mTitleTextRenderer->measureText(&HELPER_POINT);
        const double measuredWidth = HELPER_POINT.x;
        const double measuredHeight = HELPER_POINT.y;
        if (needsWidth && !std::isnan(measuredWidth)) {
            newWidth += measuredWidth;
            if (!_leftItems.empty()) newWidth += titleGap;
            if (!_rightItems.empty()) newWidth += titleGap;
        }
        if (needsHeight && !std::isnan(measuredHeight)) newHeight = std::max(newHeight, measuredHeight);
    }
    if (needsHeight) {
        newHeight += _paddingTop + _paddingBottom;
        const double extra = calculateExtraOSStatusBarPadding();
        if (extra > 0) {
            // The minimum applies to the height without the status bar, so it is enforced before
            // the extra is added. Content of 30 with a minimum of 44 and an extra of 20 gives 44 +
            // 20 = 64, not 50.
            newHeight = std::max(newHeight, _minHeight);
            newHeight += extra;
        }
    }
    if (needsWidth && !std::isnan(originalBackgroundWidth)) newWidth = std::max(newWidth, originalBackgroundWidth);
    if (needsHeight && !std::isnan(originalBackgroundHeight)) {
        newHeight = std::max(newHeight, originalBackgroundHeight);
    }
    return setSizeInternal(newWidth, newHeight, false);
}

void Header::layoutBackground() {
    if (!mCurrentBackgroundSkin) return;
    mCurrentBackgroundSkin->setWidth(_actualWidth);
    mCurrentBackgroundSkin->setHeight(_actualHeight);
}

// Lays out one group over the header's full size. The alignment and side paddings are set on each
// call because the groups share the layout and would otherwise inherit the previous group's
// values.
void Header::layoutGroup(const Items& items, std::string_view align, double paddingLeft, double paddingRight,
                         double* width) {
    for (const auto& item : items) validateIfValidating(item.get());
    HELPER_BOUNDS.x = HELPER_BOUNDS.y = HELPER_BOUNDS.scrollX = HELPER_BOUNDS.scrollY = 0;
    HELPER_BOUNDS.explicitWidth = _actualWidth;
    HELPER_BOUNDS.explicitHeight = _actualHeight;
    _layout->setHorizontalAlign(align);
    _layout->setPaddingRight(paddingRight);
    _layout->setPaddingLeft(paddingLeft);
    _layout->layout(items, &HELPER_BOUNDS, &HELPER_LAYOUT_RESULT);
    // The result record is reused by the next group, so the width is copied out now. NaN becomes 0
    // to keep the title's arithmetic valid.
    if (width) *width = std::isnan(HELPER_LAYOUT_RESULT.contentWidth) ? 0 : HELPER_LAYOUT_RESULT.contentWidth;
}

// The inner side gets no padding, as layoutTitle() adds the title gap there itself.
void Header::layoutLeftItems() { layoutGroup(_leftItems, "left", _paddingLeft, 0, &leftItemsWidth); }
void Header::layoutRightItems() { layoutGroup(_rightItems, "right", 0, _paddingRight, &rightItemsWidth); }
// Passes no width, because the title's position doesn't take the centre group's width into
// account.
void Header::layoutCenterItems() { layoutGroup(_centerItems, "center", _paddingLeft, _paddingRight, nullptr); }

void Header::layoutTitle() {
    if (!mTitleControl) return;
    // What counts is whether a centre list is set, not whether it has items: an empty list also
    // hides a centred title.
    if ((_titleAlign == TITLE_ALIGN_CENTER && _hasCenterItems) || _title.empty()) {
        mTitleControl->setVisible(false);
        return;
    }
    mTitleControl->setVisible(true);
    const double titleGap = std::isnan(_titleGap) ? _gap : _titleGap;
    // The recorded width already contains the outer padding, so only the title gap is added. An
    // empty group reserves nothing.
    const double leftOffset = !_leftItems.empty() ? leftItemsWidth + titleGap : 0;
    const double rightOffset = !_rightItems.empty() ? rightItemsWidth + titleGap : 0;
    // Left alignment holds only while the left group is empty; otherwise the title is handled by
    // the centring branch below. The right side works the same way.
    if (_titleAlign == TITLE_ALIGN_PREFER_LEFT && _leftItems.empty()) {
        mTitleTextRenderer->setMaxWidth(_actualWidth - _paddingLeft - rightOffset);
        // The maximum width must be set before validating, and the validation must come before
        // width() or height() is read, or the position would rest on an old size.
        mTitleControl->validate();
        mTitleControl->setX(_paddingLeft);
    } else if (_titleAlign == TITLE_ALIGN_PREFER_RIGHT && _rightItems.empty()) {
        mTitleTextRenderer->setMaxWidth(_actualWidth - _paddingRight - leftOffset);
        mTitleControl->validate();
        mTitleControl->setX(_actualWidth - _paddingRight - mTitleControl->width());
    } else {
        const double space = _actualWidth - leftOffset - rightOffset;
        mTitleTextRenderer->setMaxWidth(space);
        mTitleControl->validate();
        const double width = mTitleControl->width();
        const double centred = _paddingLeft + (_actualWidth - _paddingLeft - _paddingRight - width) / 2;
        // The title is centred in the whole header unless it would run into a group; then it is
        // centred in the free space. With width 300, side paddings 10, leftOffset 110 and no right
        // items, a title 40 wide sits at 10 + 240 / 2 = 130. One 120 wide would start at 90, which
        // is less than 110, so it goes to 110 + (190 - 120) / 2 = 145.
        if (leftOffset > centred || centred + width > _actualWidth - rightOffset) {
            mTitleControl->setX(leftOffset + (space - width) / 2);
        } else {
            mTitleControl->setX(centred);
        }
    }
    const double top = _paddingTop + calculateExtraOSStatusBarPadding();
    if (_verticalAlign == VERTICAL_ALIGN_TOP) {
        mTitleControl->setY(top);
    } else if (_verticalAlign == VERTICAL_ALIGN_BOTTOM) {
        mTitleControl->setY(_actualHeight - _paddingBottom - mTitleControl->height());
    } else {
        // Centres between the top padding, status bar included, and the bottom padding. With
        // height 64, top 20, no bottom padding and a title 24 high, y is 20 + 20 / 2 = 30.
        mTitleControl->setY(top + (_actualHeight - top - _paddingBottom - mTitleControl->height()) / 2);
    }
}

}  // namespace lattice::controls
