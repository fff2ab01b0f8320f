/*
 * Adds a selected state to Button: a flag that a trigger can flip, plus default skin and icon
 * values for when it is set. Every change of the flag goes through setIsSelected, which marks the
 * control for redrawing and then announces the change. The skin and icon setters write into the
 * selectors inherited from Button and invalidate styles only. The property table lets the same
 * setters be reached by name with loosely typed values.
 */
#include "lattice/controls/ToggleButton.h"

#include "engine/events/Event.h"

namespace lattice::controls {

using platform::Value;


// Starts out null, and while it stays null defaultStyleProvider falls back to the one set on
// Button.
std::shared_ptr<skins::IStyleProvider> ToggleButton::styleProvider;

ToggleButton::ToggleButton() = default;
ToggleButton::~ToggleButton() = default;

std::shared_ptr<skins::IStyleProvider> ToggleButton::defaultStyleProvider() const {
    return styleProvider ? styleProvider : Button::styleProvider;
}

// Setting the current value again is a no-op, with no invalidation and no event. The field is
// written before the dispatch, so a change listener reads the new value, and one that sets the
// same value again ends at the first check instead of looping.
void ToggleButton::setIsSelected(bool value) {
    if (_isSelected == value) return;
    _isSelected = value;
    invalidate(INVALIDATION_FLAG_SELECTED);
    invalidate(INVALIDATION_FLAG_STATE);
    dispatchEventWith(engine::events::Event::CHANGE);
}

// The base trigger runs first, so code it calls still sees the old selection. The flip uses the
// value found afterwards: if that code has already moved false to true, this line turns it back to
// false.
void ToggleButton::trigger() {
    Button::trigger();
    if (_isToggle) setIsSelected(!_isSelected);
}

ToggleButton::DisplayObjectPtr ToggleButton::defaultSelectedSkin() const {
    return displayObjectOf(_skinSelector.defaultSelectedValue);
}

void ToggleButton::setDefaultSelectedSkin(DisplayObjectPtr value) {
    // Compares object identity, so passing the skin already held does not cause a redraw.
    if (defaultSelectedSkin() == value) return;
    _skinSelector.defaultSelectedValue = valueOf(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

ToggleButton::DisplayObjectPtr ToggleButton::defaultSelectedIcon() const {
    return displayObjectOf(_iconSelector.defaultSelectedValue);
}

void ToggleButton::setDefaultSelectedIcon(DisplayObjectPtr value) {
    if (defaultSelectedIcon() == value) return;
    _iconSelector.defaultSelectedValue = valueOf(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

// The qualified call to Button is needed, since a plain virtual call would re-enter this function
// while its static is being built. The table is built once, on first use, and shared by all
// instances, so the lambdas take the target as a parameter and capture nothing. Applying
// "isSelected" by name also dispatches the change event, whether or not isToggle is set.
const engine::utils::PropertyTable& ToggleButton::propertyTable() const {
    using T = ToggleButton;
    using engine::utils::PropertyTable;
    static const PropertyTable table =
        PropertyTable(&Button::propertyTable())
            .addValue<T>("isToggle", [](T& t, const Value& v) { t.setIsToggle(v.toBoolean()); })
            .addValue<T>("isSelected", [](T& t, const Value& v) { t.setIsSelected(v.toBoolean()); })
            .addValue<T>("defaultSelectedSkin", [](T& t, const Value& v) { t.setDefaultSelectedSkin(displayObjectOf(v)); })
            .addValue<T>("selectedUpSkin", [](T& t, const Value& v) { t.setSelectedUpSkin(displayObjectOf(v)); })
            .addValue<T>("selectedDownSkin", [](T& t, const Value& v) { t.setSelectedDownSkin(displayObjectOf(v)); })
            .addValue<T>("selectedHoverSkin", [](T& t, const Value& v) { t.setSelectedHoverSkin(displayObjectOf(v)); })
            .addValue<T>("selectedDisabledSkin",
                         [](T& t, const Value& v) { t.setSelectedDisabledSkin(displayObjectOf(v)); })
            .addValue<T>("defaultSelectedIcon", [](T& t, const Value& v) { t.setDefaultSelectedIcon(displayObjectOf(v)); })
            .addValue<T>("selectedUpIcon", [](T& t, const Value& v) { t.setSelectedUpIcon(displayObjectOf(v)); })
            .addValue<T>("selectedDownIcon", [](T& t, const Value& v) { t.setSelectedDownIcon(displayObjectOf(v)); })
            .addValue<T>("selectedHoverIcon", [](T& t, const Value& v) { t.setSelectedHoverIcon(displayObjectOf(v)); })
            .addValue<T>("selectedDisabledIcon",
                         [](T& t, const Value& v) { t.setSelectedDisabledIcon(displayObjectOf(v)); })
            .addValue<T>("defaultSelectedLabelProperties",
                         [](T& t, const Value& v) { t.setDefaultSelectedLabelProperties(v); })
            .addValue<T>("selectedUpLabelProperties", [](T& t, const Value& v) { t.setSelectedUpLabelProperties(v); })
            .addValue<T>("selectedDownLabelProperties",
                         [](T& t, const Value& v) { t.setSelectedDownLabelProperties(v); })
            .addValue<T>("selectedHoverLabelProperties",
                         [](T& t, const Value& v) { t.setSelectedHoverLabelProperties(v); })
            .addValue<T>("selectedDisabledLabelProperties",
                         [](T& t, const Value& v) { t.setSelectedDisabledLabelProperties(v); });
    return table;
}

}  // namespace lattice::controls
