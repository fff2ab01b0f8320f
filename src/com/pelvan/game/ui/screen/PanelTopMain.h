#pragma once
// The status bar across the top of the game screens: the player's name, the level on its badge
// with the experience bar, the VIP panel with the player's badge, the coins and the gold, and the
// two regenerating meters (energy, fragment-hunt energy) with their countdowns to the next point.
//
// There is one bar: the top layer makes it once (LayerPanels::makeTopMain) and it lives until the
// game's layers are torn down (`clear`). It builds its tree the first time it reaches the stage
// and is only re-attached afterwards.
//
// The value operations re-read the player record (GlobalData::s_userData) and show it; they never
// write it, whatever figure they are given (the record tells the bar of each change). Without a
// player record they show nothing; a missing coin or gold counts as 0.
//
// A repeating 3000 ms platform timer refreshes both meters (only the fragment-hunt one while the
// application is in the background); it is a platform timer, so it ticks while the engine stands.
// The energy refresh re-schedules the device's full-energy notice at most once a minute
// (GlobalPFExt::sendIOSlocalNotification). An energy stamp that is not a date shows the value with
// no countdown and schedules no notice.
//
// A finished tap on the VIP panel opens the shop-and-VIP screen on its VIP tab (its shop tab with
// VIP switched off); a finished tap anywhere else on the bar shows the player information dialog.
// The coin picture takes no touches: a tap on it is a tap on the bar.

#include <cstdint>
#include <memory>

#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace com::pelvan::display {
class ProgressBar;
class TextFieldHtmlRenderer;
}  // namespace com::pelvan::display
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::screen {

class PanelTopMain : public PanelBase, public panel::IPanelTopMain {
public:
    // The refresh period of the meters.
    static constexpr double TIMER_MS = 3000;
    // The least time between two scheduled device notices.
    static constexpr double NOTICE_GAP_MS = 60000;

    PanelTopMain();
    ~PanelTopMain() override;

    // ---- Fields (null until the bar is built) ----
    std::shared_ptr<engine::display::Image> mImg_grade;
    std::shared_ptr<engine::text::TextField> mTxt_noVIP_shop;
    std::shared_ptr<element::ZAV_TextField> mTxt_uname;
    std::shared_ptr<com::pelvan::display::ProgressBar> mBar_exp;
    std::shared_ptr<engine::display::Image> mImg_ground_exp;
    std::shared_ptr<element::ZAV_TextField> mTxt_exp_num;
    std::shared_ptr<element::ZAV_TextField> mTxt_energy_title;
    std::shared_ptr<com::pelvan::display::ProgressBar> mBar_en;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_energy;
    std::shared_ptr<element::ZAV_TextField> mTxt_energy_time;
    std::shared_ptr<engine::display::Image> mImg_coin;
    std::shared_ptr<element::ZAV_TextField> mTxt_coin;
    std::shared_ptr<engine::display::Image> mImg_gold;
    std::shared_ptr<element::ZAV_TextField> mTxt_gold;
    std::shared_ptr<element::ZAV_TextField> mTxt_fragment_power;
    std::shared_ptr<com::pelvan::display::ProgressBar> mBar_fragment_power;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_fragment;
    std::shared_ptr<element::ZAV_TextField> mTxt_fragment_time;
    // The refresh timer (hides the base's timer, which the bar does not use).
    std::shared_ptr<platform::utils::Timer> mTimer;

    // The VIP panel picture of the one bar.
    static inline std::shared_ptr<engine::display::Image> mImg_bg_vip;
    // The device clock (ms) when the last notice was scheduled; survives a return to login.
    static inline double lastTime = 0;

    // ---- Operations ----
    // Builds the bar on its first arrival on the stage and starts the refresh timer.
    void initializeHandler(engine::events::Event* _event) override;
    // Stops the timer, takes the bar's parts out and disposes them, forgets them.
    void clear() override;

    // Every value of the bar: name, score, coin, gold, level, energy, VIP, fragment-hunt meter.
    void updateAll() override;
    void updateName() override;
    void updateVip() override;
    void updateScore(int _score = 0) override;
    void updateCoin(double _coin = 0) override;
    void updateGold(double _gold = 0) override;
    void updateExp(int _lvs = 0, double _exps = -1) override;
    void updateEn(const platform::Value& _date = platform::Value::null()) override;
    void updateFragmentEn(const platform::Value& _date = platform::Value::null()) override;
    // The fragment-hunt meter in the energy meter's colours, and the device notice from its state.
    virtual void updateEnergy(const platform::Value& _date = platform::Value::null());
    // A refresh tick.
    virtual void onTIMER();
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    // Starts (true) or stops the refresh timer; nothing before it exists.
    void checkTimer(bool b) override;

private:
    // The meter of the fragment-hunt energy with the colours given.
    void showFragment(bool energyColours);
    // Schedules the full-energy notice `s` seconds ahead, at most once a minute.
    static void scheduleNotice(double s);
    // The player information dialog.
    void popInfo();

    std::uint64_t mTimerListener = 0;
};

}  // namespace com::pelvan::game::ui::screen
