/*
 * Switches single tabs of the bar off and on by exchanging what their default and disabled slots
 * hold and by hanging a tap listener on them. The tab's own isToggle flag serves as the on/off
 * state; setChildStatus changes it together with the skins, the label formats and mRefusals, so
 * these must keep moving in step.
 */
#include "com/pelvan/display/TabBarLattice.h"

#include <cmath>
#include <string>

#include "engine/events/Event.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/core/PropertyProxy.h"
#include "platform/errors/RangeError.h"

namespace com::pelvan::display {

using engine::events::Event;
using lattice::controls::ToggleButton;

TabBarLattice::TabBarLattice() = default;

TabBarLattice::~TabBarLattice() = default;

std::shared_ptr<ToggleButton> TabBarLattice::getActiveTabs(int _indexID) {
    const auto& tabs = activeTabs();
    if (_indexID < 0 || std::size_t(_indexID) >= tabs.size())
        throw platform::errors::RangeError(
            "Error #1125: The index " + std::to_string(_indexID) + " is out of range " + std::to_string(tabs.size()) +
                ".",
            1125);
    return tabs[std::size_t(_indexID)];
}

void TabBarLattice::setBtnStatus(int, bool) {}

void TabBarLattice::setChildStatus(int _indexID, bool _b, RefusalCallback _falseClick) {
    mFun_ChildFalseClick = _falseClick;
    __indexID = _indexID;
    auto tab = getActiveTabs(_indexID);
    // Without this check a second "off" would exchange the looks back and attach a second
    // listener.
    if (!tab || tab->isToggle() == _b) return;
    tab->setIsToggle(_b);

    auto skin = tab->defaultSkin();
    tab->setDefaultSkin(tab->disabledSkin());
    tab->setDisabledSkin(std::move(skin));
    auto normal = tab->defaultLabelProperties();
    auto disabled = tab->disabledLabelProperties();
    const platform::Value format = normal->getProperty("textFormat");
    normal->setProperty("textFormat", disabled->getProperty("textFormat"));
    disabled->setProperty("textFormat", format);

    if (!_b) {
        const int index = _indexID;
        // The listener keeps this call's callback and index, so later calls for other tabs, which
        // overwrite the two members, do not change what this tab reports.
        auto listener = engine::events::listen([_falseClick, index] {
            if (_falseClick) _falseClick(index);
        });
        tab->addEventListener(Event::TRIGGERED, listener);
        mRefusals.push_back({tab.get(), listener});
    } else {
        for (auto it = mRefusals.begin(); it != mRefusals.end();) {
            if (it->tab == tab.get()) {
                tab->removeEventListener(Event::TRIGGERED, it->listener);
                it = mRefusals.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TabBarLattice::onTRIGGERED(Event*) {}

// A width of 120.6 and a gap of 5 give 125; a null first tab leaves the gap alone, and an empty
// bar throws the RangeError of getActiveTabs.
int TabBarLattice::getGapTab() {
    auto first = getActiveTabs(0);
    const double w = first ? first->width() + gap() : gap();
    return platform::ToInt32(w);
}

}  // namespace com::pelvan::display
