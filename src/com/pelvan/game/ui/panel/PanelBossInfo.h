#pragma once
// The zone boss's entry page, hosted by the wild-area hub under its "zone_boss" tab. On arrival it
// asks for the boss ("user.enter_zoneboss") and shows one of two layouts:
//
// - open, while a window of the day is open and the boss was not ended inside it: the enter button
//   and the player's first team;
// - closed otherwise: the day's opening times (past ones grey, ended ones marked), the time left to
//   the next opening, the info and ranking buttons.
//
// The closed layout counts down on the page's own one-second timer (it stands still while the game
// is deactivated and ends with the page); at 0 it opens at once when the opening is at most 100 s
// away, asks the server again when it is 101 to 1,440 s away or up to 1,440 s past. Every time is
// the server clock's instant on the game calendar (ZoneBossRecord).
//
// The battle page and the end page derive from it and reuse its slots and senders.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/ZoneBossRecord.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display { class Sprite; class Image; class DisplayObject; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace platform::utils { class Timer; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelBossInfo : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelBossInfo";
    using Reply = std::function<void(const platform::Value&)>;
    // Makes the team slot of a hero record ({id, ...}) of the open layout.
    using TeamSlotFactory = std::function<std::shared_ptr<engine::display::DisplayObject>(const platform::Value&)>;
    static TeamSlotFactory& teamSlotFactory();

    PanelBossInfo();
    ~PanelBossInfo() override;

    // ---- Slots ----
    std::shared_ptr<engine::display::Sprite> mBox_a, mBox_b, mBox_team;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_awardInfo, mBtn_prev, mBtn_inter;
    std::vector<BossWindow> mCfg_time;
    std::shared_ptr<engine::text::TextField> mTxt_last;
    platform::Value mBoss_data = platform::Value::null();
    std::shared_ptr<engine::display::Image> mImg_sale, mImg_ad;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    // The day's times and the ended marks of the closed layout (read by tests).
    std::vector<std::shared_ptr<engine::text::TextField>> mTxt_times, mTxt_marks;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    virtual void sendEnter(Reply _re);
    virtual void sendService(Reply _re);
    virtual void reServiece_A(const platform::Value& _re);
    virtual void setUIs();
    virtual void setUI_bossClose();
    virtual void countSecToOpen();
    virtual void reService_time(const platform::Value& _re);
    virtual void setUI_bossOpen();
    virtual void onTRIGGERED_inter(engine::events::Event* _event);
    virtual void onTRIGGERED_info(engine::events::Event* _event);
    virtual void onTRIGGERED_list(engine::events::Event* _event);

    // The page's one-second tick: installs, removes and asks about the tick function.
    void startSecondTick(std::function<void()> tick);
    void stopSecondTick();
    bool secondTickRunning() const;
    // Runs the installed tick once (the timer calls it; tests too).
    void tickSecond();

    // Which layout is shown: 0 none yet, 1 open, 2 closed.
    int layout() const noexcept { return mLayout; }

protected:
    void clearUIs();
    std::unique_ptr<platform::utils::Timer> mSecondTimer;
    std::function<void()> mTick;
    int mLayout = 0;
};

}  // namespace com::pelvan::game::ui::panel
