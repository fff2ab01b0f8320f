/*
 * Puts a header and an optional footer around the scrolling content. The setters record a value
 * and set invalidation flags; draw then rebuilds a part whose factory flag is set, applies the
 * recorded properties and hands over to the base class. The offset, auto-size and layout overrides
 * each resize and validate the parts to learn their natural sizes. While they do, one flag per
 * part keeps its resize event from invalidating the panel again.
 */
#include "lattice/controls/Panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/events/Event.h"
#include "lattice/controls/Header.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;

namespace {
// As a height this asks a part for its natural one; in the explicit sizes it marks a side that was
// not set.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

std::shared_ptr<skins::IStyleProvider> Panel::styleProvider;

std::shared_ptr<core::LatticeControl> Panel::defaultHeaderFactory() { return std::make_shared<Header>(); }

Panel::Panel() = default;

Panel::~Panel() {
    // The callbacks hold a bare this and the proxies are shared, so a proxy that outlives the
    // panel would otherwise call into a dead object.
    if (_headerProperties && mHeaderPropertiesCallback) _headerProperties->removeOnChangeCallback(mHeaderPropertiesCallback);
    if (_footerProperties && mFooterPropertiesCallback) _footerProperties->removeOnChangeCallback(mFooterPropertiesCallback);
    if (header) header->removeEventListener(Event::RESIZE, listen(this, &Panel::header_resizeHandler));
    if (footer) footer->removeEventListener(Event::RESIZE, listen(this, &Panel::footer_resizeHandler));
}

// ---- properties

void Panel::setHeaderFactory(ControlFactory value) {
    // A std::function cannot be compared with another, so setting the same factory twice still
    // rebuilds the header.
    _headerFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_HEADER_FACTORY);
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Panel::setCustomHeaderName(std::string_view value) {
    // The flag, not the text, tells that a name was set, so an empty name also replaces the
    // default. Only addPart hands the name over, so a new name needs a new header.
    if (_hasCustomHeaderName && _customHeaderName == value) return;
    _customHeaderName.assign(value);
    _hasCustomHeaderName = true;
    invalidate(INVALIDATION_FLAG_HEADER_FACTORY);
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Panel::setFooterFactory(ControlFactory value) {
    _footerFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_FOOTER_FACTORY);
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Panel::setCustomFooterName(std::string_view value) {
    if (_hasCustomFooterName && _customFooterName == value) return;
    _customFooterName.assign(value);
    _hasCustomFooterName = true;
    invalidate(INVALIDATION_FLAG_FOOTER_FACTORY);
    invalidate(INVALIDATION_FLAG_SIZE);
}

const std::shared_ptr<core::PropertyProxy>& Panel::properties(std::shared_ptr<core::PropertyProxy>& slot,
                                                              std::uint64_t& callbackId) {
    // Slot and id belong together: the id is valid only for the proxy in the slot. Nothing is
    // invalidated, as a new proxy holds no values yet.
    if (!slot) {
        slot = std::make_shared<core::PropertyProxy>();
        callbackId = slot->addOnChangeCallback(
            [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    }
    return slot;
}

void Panel::setProperties(std::shared_ptr<core::PropertyProxy>& slot, std::uint64_t& callbackId,
                          std::shared_ptr<core::PropertyProxy> value) {
    if (value && value == slot) return;
    if (!value) value = std::make_shared<core::PropertyProxy>();
    // The id belongs to the old proxy, so the callback must go before both are overwritten;
    // otherwise the old proxy would keep reporting to this panel.
    if (slot && callbackId) slot->removeOnChangeCallback(callbackId);
    slot = std::move(value);
    callbackId = slot->addOnChangeCallback(
        [this](core::PropertyProxy* proxy, const std::string& name) { childProperties_onChange(proxy, name); });
    invalidate(INVALIDATION_FLAG_STYLES);
}

const std::shared_ptr<core::PropertyProxy>& Panel::headerProperties() {
    return properties(_headerProperties, mHeaderPropertiesCallback);
}

void Panel::setHeaderProperties(std::shared_ptr<core::PropertyProxy> value) {
    setProperties(_headerProperties, mHeaderPropertiesCallback, std::move(value));
}

void Panel::setHeaderProperties(const platform::Value& value) {
    setHeaderProperties(value.isNull() || value.isUndefined() ? nullptr : core::PropertyProxy::fromObject(value));
}

const std::shared_ptr<core::PropertyProxy>& Panel::footerProperties() {
    return properties(_footerProperties, mFooterPropertiesCallback);
}

void Panel::setFooterProperties(std::shared_ptr<core::PropertyProxy> value) {
    setProperties(_footerProperties, mFooterPropertiesCallback, std::move(value));
}

void Panel::setFooterProperties(const platform::Value& value) {
    setFooterProperties(value.isNull() || value.isUndefined() ? nullptr : core::PropertyProxy::fromObject(value));
}

// ---- header and footer

void Panel::removePart(std::shared_ptr<core::LatticeControl>& part, std::vector<DisplayObjectPtr>& extras,
                       bool isHeader) {
    if (!part) return;
    if (isHeader) part->removeEventListener(Event::RESIZE, listen(this, &Panel::header_resizeHandler));
    else part->removeEventListener(Event::RESIZE, listen(this, &Panel::footer_resizeHandler));
    // The parameter refers to the header or footer member itself, so this second pointer keeps the
    // control alive after the member is cleared.
    DisplayObjectPtr display = part;
    extras.erase(std::remove(extras.begin(), extras.end(), display), extras.end());
    part = nullptr;
    removeRawChild(display, true);
}

void Panel::addPart(std::shared_ptr<core::LatticeControl>& part, const ControlFactory& factory,
                    const std::string& name, std::vector<DisplayObjectPtr>& extras, bool isHeader) {
    // A factory may return null; the member then stays null, and the measuring and layout code
    // skips that part.
    part = factory();
    if (!part) return;
    part->styleNameList().add(name);
    if (isHeader) part->addEventListener(Event::RESIZE, listen(this, &Panel::header_resizeHandler));
    else part->addEventListener(Event::RESIZE, listen(this, &Panel::footer_resizeHandler));
    addRawChild(part);
    extras.push_back(part);
}

void Panel::createHeader() {
    removePart(header, _focusExtrasBefore, true);
    addPart(header, _headerFactory ? _headerFactory : ControlFactory(&Panel::defaultHeaderFactory),
            _hasCustomHeaderName ? _customHeaderName : headerName, _focusExtrasBefore, true);
}

void Panel::createFooter() {
    // Removal comes before the factory test, so clearing the factory takes away a footer that is
    // already there.
    removePart(footer, _focusExtrasAfter, false);
    if (!_footerFactory) return;
    addPart(footer, _footerFactory, _hasCustomFooterName ? _customFooterName : footerName, _focusExtrasAfter, false);
}

void Panel::refreshHeaderStyles() {
    if (header && _headerProperties)
        _headerProperties->applyTo(platform::Value(std::static_pointer_cast<DisplayObject>(header)));
}

void Panel::refreshFooterStyles() {
    // Without a footer the recorded values wait for one.
    if (footer && _footerProperties)
        _footerProperties->applyTo(platform::Value(std::static_pointer_cast<DisplayObject>(footer)));
}

void Panel::header_resizeHandler(Event*) {
    // The flag is up while the panel itself resizes the header; only a resize from elsewhere asks
    // for a new pass.
    if (!_ignoreHeaderResizing) invalidate(INVALIDATION_FLAG_SIZE);
}

void Panel::footer_resizeHandler(Event*) {
    if (!_ignoreFooterResizing) invalidate(INVALIDATION_FLAG_SIZE);
}

// ---- the pass

void Panel::draw() {
    // The flags are read before anything is rebuilt, so the choice of steps stays fixed. A new
    // part has none of the recorded properties, so they follow each rebuild, and the base class's
    // pass comes last to find the current parts.
    const bool headerFactoryInvalid = isInvalid(INVALIDATION_FLAG_HEADER_FACTORY);
    const bool footerFactoryInvalid = isInvalid(INVALIDATION_FLAG_FOOTER_FACTORY);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    if (headerFactoryInvalid) createHeader();
    if (footerFactoryInvalid) createFooter();
    if (headerFactoryInvalid || stylesInvalid) refreshHeaderStyles();
    if (footerFactoryInvalid || stylesInvalid) refreshFooterStyles();
    ScrollContainer::draw();
}

// Clearing the height makes validate work out the height that suits the given width. With NaN as
// the width the part chooses that too, within the panel's maximum. The former ignore flag is put
// back, so a caller that had already set it keeps it.
double Panel::measuredHeight(core::LatticeControl& part, double width, bool& ignoreFlag) {
    const bool oldIgnore = ignoreFlag;
    ignoreFlag = true;
    const double oldWidth = part.width();
    const double oldHeight = part.height();
    part.setWidth(width);
    part.setMaxWidth(_maxWidth);
    part.setHeight(kNaN);
    part.validate();
    const double height = part.height();
    part.setWidth(oldWidth);
    part.setHeight(oldHeight);
    ignoreFlag = oldIgnore;
    return height;
}

void Panel::calculateViewPortOffsets(bool forceScrollBars, bool useActualBounds) {
    // The base class must set its offsets first, as the part heights are added to them: a top
    // offset of 10 and a header of 60 give 70.
    ScrollContainer::calculateViewPortOffsets(forceScrollBars, false);
    const double width = useActualBounds ? _actualWidth : _explicitWidth;
    if (header) _topViewPortOffset += measuredHeight(*header, width, _ignoreHeaderResizing);
    if (footer) _bottomViewPortOffset += measuredHeight(*footer, width, _ignoreFooterResizing);
}

bool Panel::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    if (!needsWidth && !needsHeight) return false;
    const bool oldIgnoreHeader = _ignoreHeaderResizing;
    const bool oldIgnoreFooter = _ignoreFooterResizing;
    _ignoreHeaderResizing = true;
    _ignoreFooterResizing = true;
    double headerWidth = 0, headerHeight = 0, footerWidth = 0, footerHeight = 0;
    double oldHeaderWidth = 0, oldHeaderHeight = 0, oldFooterWidth = 0, oldFooterHeight = 0;
    auto measure = [this](core::LatticeControl& part, double& oldWidth, double& oldHeight, double& width,
                          double& height) {
        oldWidth = part.width();
        oldHeight = part.height();
        part.setWidth(_explicitWidth);
        part.setMaxWidth(_maxWidth);
        part.setHeight(kNaN);
        part.validate();
        width = part.width();
        height = part.height();
    };
    if (header) measure(*header, oldHeaderWidth, oldHeaderHeight, headerWidth, headerHeight);
    if (footer) measure(*footer, oldFooterWidth, oldFooterHeight, footerWidth, footerHeight);
    double newWidth = _explicitWidth;
    if (needsWidth) {
        // With content 300 wide, side offsets of 0 and 10, a header of 280 and a footer of 350,
        // this gives 310, then 350; a background of 400 raises it to 400.
        newWidth = std::max(headerWidth, viewPortControl()->width() + _rightViewPortOffset + _leftViewPortOffset);
        if (footer) newWidth = std::max(newWidth, footerWidth);
        if (!std::isnan(originalBackgroundWidth)) newWidth = std::max(newWidth, originalBackgroundWidth);
    }
    double newHeight = _explicitHeight;
    if (needsHeight) {
        // The part heights are not added here because the offsets already hold them: content 200,
        // top 60 and bottom 40 give 300. The offsets must therefore be calculated before this
        // method runs.
        newHeight = viewPortControl()->height() + _bottomViewPortOffset + _topViewPortOffset;
        if (!std::isnan(originalBackgroundHeight)) newHeight = std::max(newHeight, originalBackgroundHeight);
    }
    // The parts get their sizes back while the flags are still up, since these setters can cause
    // resize events too.
    if (header) {
        header->setWidth(oldHeaderWidth);
        header->setHeight(oldHeaderHeight);
    }
    if (footer) {
        footer->setWidth(oldFooterWidth);
        footer->setHeight(oldFooterHeight);
    }
    _ignoreHeaderResizing = oldIgnoreHeader;
    _ignoreFooterResizing = oldIgnoreFooter;
    return setSizeInternal(newWidth, newHeight, false);
}

void Panel::layoutChildren() {
    ScrollContainer::layoutChildren();
    if (header) {
        const bool oldIgnore = _ignoreHeaderResizing;
        _ignoreHeaderResizing = true;
        header->setWidth(_actualWidth);
        header->setHeight(kNaN);
        header->validate();
        _ignoreHeaderResizing = oldIgnore;
    }
    if (footer) {
        const bool oldIgnore = _ignoreFooterResizing;
        _ignoreFooterResizing = true;
        footer->setWidth(_actualWidth);
        footer->setHeight(kNaN);
        footer->validate();
        // The footer's height is known only after validate, so its position comes last: a panel
        // 480 high and a footer of 44 give y 436.
        footer->setY(_actualHeight - footer->height());
        _ignoreFooterResizing = oldIgnore;
    }
}

}  // namespace lattice::controls
