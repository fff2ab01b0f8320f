#pragma once
// The battle scene's heads-up display: the frame strips of the fight area, the round counter, the
// battle's title, the win-condition line, one marker per lane that turns into the lane's result,
// the bag emblem, and at the end of a battle a dark overlay with rotating help tips and a hint to
// continue. Its controls: the two speed buttons with the speed display, the auto button, the
// return button of replayed battles, the test buttons of debug test builds, and leaving the battle
// (by button or by touching the overlay), which dispatches "stage_ui" with the fight reply.
//
// Everything the display shows lies in the foreground sprite m_sprFg, which the battle set-up hides
// until the versus doors open. Every tween and delayed call runs on the battle clock. Texts shown
// twice have a shadow copy under the main copy (alpha SHADOW_ALPHA, SHADOW_Y lower). Coordinates
// are the layer's own (the fight area's).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace engine::display { class Image; class Quad; }
namespace engine::events { class Event; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element { class HtmlTextField; class ZAV_Button; }
namespace com::pelvan::game::module::map { class GameMap; }

namespace com::pelvan::game::ui::map {

class UiLayer : public BaseLayer {
public:
    static constexpr std::uint32_t SHADOW_COLOR = 0x000000;
    static constexpr double SHADOW_ALPHA = 0.6;
    static constexpr std::int32_t SHADOW_Y = 3;
    // The text ids of the help tips.
    static constexpr std::int32_t HELP_TIPS_MIN = 46100;
    static constexpr std::int32_t HELP_TIPS_MAX = 46199;

    // The text id of the next help tip (kept on the device by addInfo).
    static inline std::uint32_t tipsIndex = HELP_TIPS_MIN;
    // The buttons of the battle on screen; null until made. clear forgets the speed buttons only.
    static inline std::shared_ptr<element::ZAV_Button> btnRateReduce;
    static inline std::shared_ptr<element::ZAV_Button> btnRateIncrease;
    static inline std::shared_ptr<element::ZAV_Button> btnToAuto;

    UiLayer();
    ~UiLayer() override;

    // ---- Fields ----
    // Touching the end-of-battle overlay may leave the battle.
    bool canReturn = false;
    std::shared_ptr<element::HtmlTextField> m_mapName;
    std::shared_ptr<element::HtmlTextField> m_mapName2;
    std::shared_ptr<engine::text::TextField> m_roundTF;
    std::shared_ptr<engine::text::TextField> m_roundTF2;
    // The speed display; made on first use and kept for later battles.
    std::shared_ptr<engine::display::Sprite> m_rateSpr;
    std::shared_ptr<engine::display::Sprite> m_winBg;
    // The end-of-battle overlay; its touches leave the battle. Kept for later battles.
    std::shared_ptr<engine::display::Sprite> m_black;
    std::shared_ptr<engine::display::Image> m_bag;
    std::shared_ptr<engine::display::Sprite> m_tips;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    // One marker per lane; absent until addSignBar.
    std::optional<std::vector<std::shared_ptr<engine::display::Image>>> lineSignList;
    std::shared_ptr<engine::display::Sprite> m_sprFg;

    // ---- The display ----
    // Builds the display of the current battle (its stage must exist): strips, round label,
    // win-condition line, buttons, bag, lane markers. `_obj` is not used.
    void init(const platform::Value& _obj = platform::Value::null()) override;
    // Empties the layer and forgets what a battle made (the overlay container and the speed display
    // stay for the next battle).
    void clear() override;
    void addBg();
    void addRound();
    // Shows the round: white up to ROUND_MAX - 5, yellow below ROUND_MAX, red from it; the number
    // pops from scale 2 back to 1 in 0.5 s.
    void refreashRound(std::int32_t _round);
    // Shows or refreshes the current battle's title.
    void addName();
    // The win-condition line (made once); a non-zero `_win` (the winning side) also starts the
    // end-of-battle overlay.
    void addWinSign(const std::string& _str = "", std::int32_t _win = 0);
    // One marker per lane, 40 px apart around the fight area's middle (made once).
    void addSignBar(std::int32_t _line);
    // Lane `_line` won by side `_sign` (1 the player's, 2 the other); 0 or a lane without a marker
    // shows nothing.
    void changeSignBar(std::int32_t _line, std::int32_t _sign);
    void addBag();
    // The centre of the bag emblem in the layer's coordinates (where drops fly to); (0, 0) without
    // the emblem.
    void bagPoint(double& _x, double& _y) const;
    // The help-tip panel with the next tip; rebuilt every 10 s of battle clock.
    void addInfo();
    void setCanReturn();
    // The help tip's text field (null until addInfo).
    const std::shared_ptr<element::HtmlTextField>& tipsTf() const noexcept { return m_tipsTf; }

    // ---- The controls ----
    // The speed buttons, the speed display, the return or auto button and the test buttons.
    void addButton();
    // The speed display (made at (_x, _y) on first use) and the speed buttons' looks.
    void refreshRate(std::int32_t _x = 0, std::int32_t _y = 0);
    // The auto button's label and glow by the auto mode.
    void refreshAuto();
    // Whether this battle's end is on the screen and a touch on its overlay leads on: false while
    // the fight runs, in the pause before the result signs and while the overlay opens.
    bool endLeadsOn() const;
    // Leaves the battle: a touch counts only on the overlay in phase "began" once canReturn is
    // set; a button's tap always counts. Null is a button's tap.
    void rePanel(engine::events::Event* _e = nullptr);
    // Hands the screen back: the router's remembered screen is forgotten and "stage_ui" is
    // dispatched on the game's event bus with the battle's fight reply.
    void returnPanel();
    // Tears down a battle marked for clearing and takes the scene off the screen.
    void clearMap();
    void toAuto(engine::events::Event* _e = nullptr);
    void onRateReduce(engine::events::Event* _e = nullptr);
    void onRateIncrease(engine::events::Event* _e = nullptr);
    // Test buttons (debug test builds only).
    void rePlay(engine::events::Event* _e = nullptr);
    void sendErrorLog(engine::events::Event* _e = nullptr);
    void getErrlog(engine::events::Event* _e = nullptr);
    // The test buttons made by the last addButton (empty outside debug test builds).
    const std::vector<std::shared_ptr<element::ZAV_Button>>& testButtons() const noexcept { return mTestButtons; }

    // The battle a fight-test leave starts (kept alive here).
    static std::shared_ptr<module::map::GameMap> s_testMap;

    static void resetForTests();

private:
    void onBlackTouch(engine::events::Event* _e);
    std::shared_ptr<element::ZAV_Button> makeButton(const std::string& _label, const std::string& _texture);
    void addTestButtons();

    std::shared_ptr<element::HtmlTextField> m_tipsTf;
    std::vector<std::shared_ptr<element::ZAV_Button>> mTestButtons;
};

}  // namespace com::pelvan::game::ui::map
