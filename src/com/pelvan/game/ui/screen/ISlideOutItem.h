#pragma once
// A list row that can slide out of its list before the screen that shows it goes away. The game's
// list rows implement it; a panel's outUI asks each rendered row of its list to slide out.

namespace com::pelvan::game::ui::screen {

class ISlideOutItem {
public:
    virtual ~ISlideOutItem() = default;
    // Starts the row's slide out of the list; the flags are the row's own.
    virtual void tweenXout(bool _flag1 = false, bool _flag2 = false) = 0;
};

}  // namespace com::pelvan::game::ui::screen
