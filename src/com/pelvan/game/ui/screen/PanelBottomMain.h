#pragma once
// The navigation bar at the foot of the main screens: six buttons, left to right home, story
// stages, player-versus-player fights, the adventure hub, the shop and help. A press switches the
// centre screen through the router after the button's checks; the fight button lets the player
// through only when one of the arena, fragment-hunt (or, with the tournament switched on,
// formation) features is open at his level and his team has more than two heroes.
//
// While the zone boss is open (and announced), a pulsing hand and arrow point at the adventure
// button. Whether to show them is decided once: after start-up, and again after each press of the
// adventure button (which removes them) or a `clear`.
//
// The bottom layer makes the one bar (LayerPanels::makeBottomMain) and tears it down with `clear`.
// The bar refreshes no friend lists: the home screen fetches them when it is shown.

#include <functional>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::animation { class Tween; }

namespace com::pelvan::game::ui::screen {

class PanelBottomMain : public PanelBase {
public:
    // The buttons' names, left to right; button i calls callButton(i + 1).
    static constexpr const char* BUTTON_NAMES[6] = {"bottom_btn_home", "bottom_btn_pve",  "bottom_btn_pvp",
                                                    "bottom_btn_maze", "bottom_btn_shop", "bottom_btn_help"};

    PanelBottomMain();
    ~PanelBottomMain() override;

    // ---- Fields ----
    bool _v = true;
    std::shared_ptr<engine::animation::Tween> _tween;
    std::shared_ptr<engine::animation::Tween> _tween1;
    std::shared_ptr<engine::display::Image> m_clickImg;
    std::shared_ptr<engine::display::Image> m_arrowheadImg;
    // True once the zone-boss prompt has been decided.
    static inline bool _guide = false;
    // The home screen's refresh of its event badge after the home button; filled by the home
    // screen, nothing while it is empty.
    static inline std::function<void()> s_awardIcon;

    // ---- Operations ----
    void initializeHandler(engine::events::Event* _event) override;
    // Takes the prompt's tweens off the juggler, removes and disposes every child, and lets the
    // prompt be decided again.
    void clear() override;
    bool setvisible() const { return _v; }
    // Stores the value and shows or hides the prompt's hand and arrow.
    void setvisible(bool _b);
    // Shows the zone-boss prompt at (_x, _y) when it is not decided yet and the boss is open.
    virtual void openPrompt(const std::string& _id, int _x, int _y);
    virtual void removeGuide();
    // The action of button index 1 to 6 (see the class comment).
    virtual void callButton(int _index);
    virtual void button_triggeredHandler(engine::events::Event* _event);

    static void resetForTests() {
        _guide = false;
        s_awardIcon = nullptr;
    }

private:
    void stopPromptTweens();
};

}  // namespace com::pelvan::game::ui::screen
