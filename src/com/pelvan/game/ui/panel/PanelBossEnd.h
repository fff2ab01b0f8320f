#pragma once
// The pop-up that closes a zone boss fight ("center_boss_lastaction"): how long the fight lasted,
// the player's damage, attacks and rewards, and who dealt the killing blow (with the kill's
// rewards when it was the player). Its button opens the ranking over it; closing it returns to the
// wild-area hub on the zone boss's tab. The battle page hands the boss record over just before it
// opens the page (`handOver`); the page shows that record as it was.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/panel/PanelBossInfo.h"

namespace engine::display { class Image; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

// The record handed from the battle page to the end page.
struct BossEndCtx {
    platform::Value record = platform::Value::null();
};

class PanelBossEnd : public PanelBossInfo {
public:
    static constexpr const char* CLASS_NAME = "PanelBossEnd";
    static constexpr const char* PANEL_ID = "center_boss_lastaction";

    // The hand-over: the context the next end page shows (a copy of the record's reference).
    static void handOver(const platform::Value& record);
    static const BossEndCtx& context();
    static void resetForTests();

    // The summary's values of a record: whole minutes of the fight, damage, attacks, gold, mark.
    struct Summary {
        std::int32_t minutes = 0;
        platform::Value damage, attacks;
        std::int32_t gold = 0, mark = 0;
    };
    static Summary summaryOf(const platform::Value& record);
    // Which block shows: nobody, another player or the player dealt the killing blow.
    enum class Kill { Nobody, Other, Mine };
    static Kill killOf(const platform::Value& record);

    PanelBossEnd();
    ~PanelBossEnd() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void setUItoAward();
    void onTRIGGERED_btn(engine::events::Event* _event);

    // Read by tests.
    std::shared_ptr<engine::text::TextField> mTxt_summary;
    std::shared_ptr<engine::display::Sprite> mBox_awards;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_list;
    std::shared_ptr<engine::display::DisplayObject> mKillBlock;
    Kill mKill = Kill::Nobody;

private:
    bool mClosedByPlayer = false;
};

}  // namespace com::pelvan::game::ui::panel
