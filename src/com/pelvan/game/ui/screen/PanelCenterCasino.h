#pragma once
// The hero draw hub ("center_casino"): three large buttons side by side, the point pool, the coin
// pool and the medal exchange, a badge on each pool button while the player can pay one draw
// there, a sale banner on the coin pool while the draw is on sale, and the running draw, festival
// and exchange events in a scrolling text below. The header's back button leads home.
//
// Free draws: each pool button has a countdown to its next free draw and a "free" marker that
// shows once the countdown has ended. The rule is the pools' own (casino::freeState): the point
// pool's needs the waiting time over and a free draw left today. The countdowns tick under names
// of their own ("casino_hub_score", "casino_hub_coin"), so a pool opened over the hub keeps its
// own; a 30-second timer checks the markers again while the hub is shown.
//
// The class is also the base of the pools and the result screen (PanelCasinoA, PanelCasinoB,
// PanelCasinoResult), which replace its build and reach it through its tear-down only.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/panel/DrawRules.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display {
class Image;
class Sprite;
}  // namespace engine::display
namespace com::pelvan::display { class ScrollScreenForTxt; }
namespace platform::utils { class Timer; }
namespace com::pelvan::game::ui::element {
class ZAV_Button;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::screen {

class PanelCenterCasino : public PanelCenterMainAvatar {
public:
    static constexpr const char* BTN_NAME_CASINO_A = "btn_name_casino_A";
    static constexpr const char* BTN_NAME_CASINO_B = "btn_name_casino_B";
    static constexpr const char* BTN_NAME_CASINO_C = "btn_name_casino_C";
    static constexpr const char* TICK_HUB_SCORE = "casino_hub_score";
    static constexpr const char* TICK_HUB_COIN = "casino_hub_coin";
    static constexpr double RECHECK_MS = 30000;

    PanelCenterCasino();
    ~PanelCenterCasino() override;

    void initializeHandler(engine::events::Event* _event) override;
    // Starts the free-draw countdowns, markers and the 30-second re-check.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;

    // What a tap on the button of that name does (the buttons' handler and the tests' way in).
    void pressHub(const std::string& buttonName);

    // For tests and the pixel checks.
    const std::shared_ptr<element::ZAV_Button>& hubButton(int index) const;
    const std::shared_ptr<engine::display::Sprite>& hubBadge(panel::casino::Pool pool) const;
    const std::shared_ptr<element::ZAV_TimeStatus>& hubCountdown(panel::casino::Pool pool) const;
    const std::shared_ptr<engine::display::Image>& hubMarker(panel::casino::Pool pool) const;
    const std::shared_ptr<engine::display::Image>& hubSale() const { return mSale_hub; }
    const std::shared_ptr<com::pelvan::display::ScrollScreenForTxt>& hubInfo() const { return mInfo_hub; }
    const std::shared_ptr<platform::utils::Timer>& hubTimer() const { return mTimer_hub; }

private:
    void setUI();
    void setFree();
    void updateFree();
    void checkFree();
    void setTimer();
    void onTimer();
    void delHubTimer();
    void onTRIGGERED_btns(engine::events::Event* _event);
    std::shared_ptr<element::ZAV_TimeStatus> makeCountdown(panel::casino::Pool pool);

    std::shared_ptr<element::ZAV_Button> mBtn_a, mBtn_b, mBtn_c;
    std::shared_ptr<com::pelvan::display::ScrollScreenForTxt> mInfo_hub;
    std::shared_ptr<engine::display::Sprite> mTag_a, mTag_b;
    std::shared_ptr<platform::utils::Timer> mTimer_hub;
    std::shared_ptr<element::ZAV_TimeStatus> mTime_a_hub, mTime_b_hub;
    std::shared_ptr<engine::display::Image> mFree_a_hub, mFree_b_hub, mSale_hub;
};

}  // namespace com::pelvan::game::ui::screen
