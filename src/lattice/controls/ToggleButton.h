#pragma once
// A button with a selected state: when `isToggle` is true every completed press flips
// `isSelected` ("triggered", then "change"). Skins, icons and label properties can be given for the
// selected side of each state, with their own defaults; a selected button falls back from the
// selected value of its state to the selected default and then to the unselected default, never to
// the unselected value of the same state.

#include <memory>

#include "lattice/controls/Button.h"
#include "lattice/core/IToggle.h"

namespace lattice::controls {

class ToggleButton : public Button, public virtual core::IToggle {
public:
    // The style provider of every toggle button; when null, Button's is used.
    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    ToggleButton();
    ~ToggleButton() override;

    bool isToggle() const noexcept { return _isToggle; }
    virtual void setIsToggle(bool value) { _isToggle = value; }
    bool isSelected() const noexcept override { return _isSelected; }
    // A change invalidates "selected" and "state" and dispatches "change" at once.
    void setIsSelected(bool value) override;

    DisplayObjectPtr defaultSelectedSkin() const;
    virtual void setDefaultSelectedSkin(DisplayObjectPtr value);
    DisplayObjectPtr selectedUpSkin() const { return skinFor(STATE_UP, true); }
    virtual void setSelectedUpSkin(DisplayObjectPtr value) { setSkinFor(STATE_UP, true, std::move(value)); }
    DisplayObjectPtr selectedDownSkin() const { return skinFor(STATE_DOWN, true); }
    virtual void setSelectedDownSkin(DisplayObjectPtr value) { setSkinFor(STATE_DOWN, true, std::move(value)); }
    DisplayObjectPtr selectedHoverSkin() const { return skinFor(STATE_HOVER, true); }
    virtual void setSelectedHoverSkin(DisplayObjectPtr value) { setSkinFor(STATE_HOVER, true, std::move(value)); }
    DisplayObjectPtr selectedDisabledSkin() const { return skinFor(STATE_DISABLED, true); }
    virtual void setSelectedDisabledSkin(DisplayObjectPtr value) {
        setSkinFor(STATE_DISABLED, true, std::move(value));
    }

    DisplayObjectPtr defaultSelectedIcon() const;
    virtual void setDefaultSelectedIcon(DisplayObjectPtr value);
    DisplayObjectPtr selectedUpIcon() const { return iconFor(STATE_UP, true); }
    virtual void setSelectedUpIcon(DisplayObjectPtr value) { setIconFor(STATE_UP, true, std::move(value)); }
    DisplayObjectPtr selectedDownIcon() const { return iconFor(STATE_DOWN, true); }
    virtual void setSelectedDownIcon(DisplayObjectPtr value) { setIconFor(STATE_DOWN, true, std::move(value)); }
    DisplayObjectPtr selectedHoverIcon() const { return iconFor(STATE_HOVER, true); }
    virtual void setSelectedHoverIcon(DisplayObjectPtr value) { setIconFor(STATE_HOVER, true, std::move(value)); }
    DisplayObjectPtr selectedDisabledIcon() const { return iconFor(STATE_DISABLED, true); }
    virtual void setSelectedDisabledIcon(DisplayObjectPtr value) {
        setIconFor(STATE_DISABLED, true, std::move(value));
    }

    ProxyPtr defaultSelectedLabelProperties() { return labelPropertiesFor({}, true); }
    virtual void setDefaultSelectedLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor({}, true, value);
    }
    ProxyPtr selectedUpLabelProperties() { return labelPropertiesFor(STATE_UP, true); }
    virtual void setSelectedUpLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor(STATE_UP, true, value);
    }
    ProxyPtr selectedDownLabelProperties() { return labelPropertiesFor(STATE_DOWN, true); }
    virtual void setSelectedDownLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor(STATE_DOWN, true, value);
    }
    ProxyPtr selectedHoverLabelProperties() { return labelPropertiesFor(STATE_HOVER, true); }
    virtual void setSelectedHoverLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor(STATE_HOVER, true, value);
    }
    ProxyPtr selectedDisabledLabelProperties() { return labelPropertiesFor(STATE_DISABLED, true); }
    virtual void setSelectedDisabledLabelProperties(const platform::Value& value) {
        setLabelPropertiesFor(STATE_DISABLED, true, value);
    }

    // The button's properties and isToggle, isSelected and the selected skins, icons and label
    // properties, for property bags.
    const engine::utils::PropertyTable& propertyTable() const override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override;
    void trigger() override;

    bool _isToggle = true;
    bool _isSelected = false;
};

}  // namespace lattice::controls
