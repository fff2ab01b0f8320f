#pragma once
// The zone boss's battle page ("center_boss_battle"). All players of the zone fight one boss: the
// page shows it with the shared health bar (two bars, each half of the health), the player's first
// team, the attack button, a scrolling report of the zone's events and a live ranking strip.
//
// On arrival it asks for the boss ("user.enter_zoneboss"); from the first reply on, its own
// one-second tick (an owned timer, still while the game is out) polls "user.get_zoneboss" every
// report_timer ticks (10 without), checks the player's own state on the other ticks and shows a
// report line every second tick. A status reply whose record is closed stops the tick.
//
// The attack ("user.attack_zoneboss") is resolved by the server; its reply plays the hit (numbers
// and sounds on the overlay's clock, the boss's shake, swell and strike counted in frames), fells
// the team and starts the wait, after which the revives ("user.reborn", "user.super_reborn") are
// offered for coins. Once the boss is over the boss sinks and the end page opens over this page.
//
// Every reply is guarded: its player-record part always runs; the page part only while the page
// is shown.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/PanelBossInfo.h"

namespace engine::animation { class Juggler; }
namespace engine::display { class Image; class Sprite; class MovieClip; class Quad; }
namespace engine::events { class EnterFrameEvent; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class ProgressBar; class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Button; class ZAV_TextField; class ZAV_MutilTextFieldIcon; }

namespace com::pelvan::game::ui::panel {

class PanelBossBattle : public PanelBossInfo {
public:
    static constexpr const char* CLASS_NAME = "PanelBossBattle";
    static constexpr const char* PANEL_ID = "center_boss_battle";
    static constexpr double REPORT_W = 310;
    static constexpr double REPORT_H = 200;
    // The report buffer is replaced, not grown, once it holds more entries than this.
    static constexpr std::size_t REPORT_KEEP = 50;

    PanelBossBattle();
    ~PanelBossBattle() override;

    // ---- Record parts of the replies (the player record only; they read nothing of the page) ----
    // The attack reply: equipment entries, the kill's medals, gold and mark.
    static void applyFightRecord(const platform::Value& data);
    // The revive reply's coins: a lower total books the difference as a payment (VIP points); a
    // higher one (a stale record) is taken as it stands, with no payment. Answers the coins paid.
    static std::int32_t applyRebornRecord(const platform::Value& data);
    // The health bar's ratios {lower, upper} of a boss, or none while the health is full or the
    // boss has no numbers.
    struct Blood {
        double lower, upper;
    };
    static std::optional<Blood> bloodOf(const platform::Value& boss);
    // The revive wait's countdown at `nowS`: {first (wait until a revive is offered, 0 once it is),
    // second (wait until the free attack)} in whole seconds, as the page shows them.
    struct Wait {
        double untilRevive, untilAttack;
    };
    static Wait waitOf(double nextAttackMs, double reliveTime, double minReliveTime, double nowS);

    // ---- State ----
    bool mService_status = false;
    bool mService = false;
    int mReportIndex = 0;
    int mRe_status = 0;
    int mClip_boss_status = 0;
    bool mClip_reLife_b = false;
    bool mBossIsOver = false;
    int mTimer_count = 0;   // ticks since the last status request or reply (per page)
    double mTimer_report = 0;
    double mTimer_report_cfg = 10;
    double mClip_boss_timer = 0, mClip_boss_frame = 0;
    double mClip_boss_xx = 0, mClip_boss_yy = 0;
    double mBg_stage_yy = -110;
    platform::Value mCfg_boss = platform::Value::null();
    platform::Value mReportArr = platform::Value::newArray();
    std::vector<std::string> mReportArrTemp;

    // ---- Display ----
    std::shared_ptr<com::pelvan::display::ProgressBar> mBlood_halfA, mBlood_halfB;
    std::shared_ptr<engine::display::Image> mBoss, mBoss_red, mBoss_white, mBg_stage, _timer, _bgCoin;
    std::shared_ptr<engine::display::Sprite> mBoss_box, mBox_reSuper, mBox_re, mBox_report, _mBox;
    std::shared_ptr<element::ZAV_TextField> mTxt_enhance, mTxtLast;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_timer;
    std::shared_ptr<element::ZAV_Button> mBtn_inter2;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _mTxt_currentCoin;
    std::unique_ptr<engine::animation::Juggler> mJuggler_report, mJuggler_other, mJuggler_boss, mJuggler_reLife,
        mJuggler_bossOver;
    std::shared_ptr<engine::display::MovieClip> mClip_boss;
    std::shared_ptr<engine::display::Quad> mClip_boss_bg;
    std::shared_ptr<lattice::display::Scale9Image> mClip_boss_blood;
    // Strike images of the other players' attacks still on the page.
    std::vector<std::shared_ptr<engine::display::Image>> mStrikes;
    // The lines of the report window, oldest first (read by tests).
    std::vector<std::string> mReportLines;

    // ---- Life cycle ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    void addList() override;
    // The ranking strip's rows: the rank rows of the boss state record themselves, each given
    // "status" -1 and "indexID_s" its place.
    static platform::Value rankRows(const platform::Value& record);

    void updateCoin(engine::events::Event* e = nullptr);
    void setUIboss();
    void reService_status(const platform::Value& _re);
    void timerFun();
    void onTRIGGERED_fight(engine::events::Event* _event);
    void onTRIGGERED_rebornSuper(engine::events::Event* _event);
    void onTRIGGERED_reborn(engine::events::Event* _event);
    void checkReborn(int _coinID);
    void send_user_super_reborn();
    void send_user_reborn();
    void reService_fight(const platform::Value& _re);
    void reService_reborn(const platform::Value& _re);
    void check_teamClip(int _status);
    void check_selfFight();
    void check_blood();
    void check_other();
    void setReport();
    void delReportUI();
    void setRankList();
    void onENTER_FRAME_boss(engine::events::EnterFrameEvent* _event);
    // One frame of the page's frame loop, of `passed` seconds (the handler; tests call it too).
    void stepFrame(double passed);
    void clearClip_boss();
    void setFightOther();
    void onComplete_other(const std::shared_ptr<engine::display::Image>& _arg);
    void onComplete_reLife();
    void setFightSelf(double _blood);
    void setClip_bossOver();

private:
    void stepBossHit();
    void stepBossOver();
    void attack();
};

}  // namespace com::pelvan::game::ui::panel
