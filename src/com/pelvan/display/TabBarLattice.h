#pragma once
// The tab bar of the game's screens: tabs can be switched off. An off tab no longer toggles (a tap
// leaves the selection where it was), shows its disabled skin and label format through its default
// slots, and calls the refusal callback given when it was switched off with its index on each tap.

#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Listener.h"
#include "lattice/controls/TabBar.h"

namespace engine::events { class Event; }
namespace lattice::controls { class ToggleButton; }

namespace com::pelvan::display {

class TabBarLattice : public lattice::controls::TabBar {
public:
    using RefusalCallback = std::function<void(int index)>;

    TabBarLattice();
    ~TabBarLattice() override;

    // The tab at the index of activeTabs (null when it is no toggle button); RangeError outside.
    virtual std::shared_ptr<lattice::controls::ToggleButton> getActiveTabs(int _indexID);
    // Does nothing.
    virtual void setBtnStatus(int _num = 0, bool _t = false);
    // Switches the tab on (`_b` true) or off; a tab already in that state is left as it is (the
    // index and callback are still recorded). Switching off exchanges the default and disabled
    // skins and label text formats and attaches the refusal handler; switching on undoes both.
    virtual void setChildStatus(int _indexID, bool _b = true, RefusalCallback _falseClick = nullptr);
    // Does nothing.
    virtual void onTRIGGERED(engine::events::Event* event);
    // The first tab's width plus the gap, truncated.
    virtual int getGapTab();

    int indexID() const noexcept { return __indexID; }
    const RefusalCallback& falseClick() const noexcept { return mFun_ChildFalseClick; }

private:
    struct Refusal {
        lattice::controls::ToggleButton* tab;
        engine::events::Listener listener;
    };
    int __indexID = 0;
    RefusalCallback mFun_ChildFalseClick;
    std::vector<Refusal> mRefusals;
};

}  // namespace com::pelvan::display
