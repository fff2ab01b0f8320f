#pragma once
// The zone boss's ranking pop-up ("center_boss_list"): it asks for the boss once
// ("user.enter_zoneboss") and shows the player's own part (attacks, damage, place, rewards), the
// killing blow (the killer's name, badge and level, and the kill's rewards of the configuration)
// and everybody's damage as a list of ItemBossRank rows. A reply without rows shows text 90132
// alone. Its close button closes every pop-up and makes the wild-area hub open on the zone boss.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace engine::display { class Sprite; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::panel {

class PanelBossList : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelBossList";
    static constexpr const char* PANEL_ID = "center_boss_list";

    // The summary's text of a record: 20398 / 20383 before an attack (boss alive / over), 20399 /
    // 20365 with attacks, damage, place, gold and mark after one.
    static std::string summaryText(const platform::Value& record);
    // The list's rows of a record (status 1, place, the killer's uid, the boss's health).
    static platform::Value rowsOf(const platform::Value& record);

    PanelBossList();
    ~PanelBossList() override;

    // Set by the end page's button for the list it opens: the boss is over and its battle page
    // below takes no more touches, so closing that list goes back to the hub, as closing the end
    // page itself does.
    static bool s_afterTheEnd;
    bool mAfterTheEnd = false;

    std::shared_ptr<engine::display::Sprite> mBox_a;
    platform::Value mBoss_data = platform::Value::null();
    std::shared_ptr<engine::text::TextField> mTxt_summary;

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void sendEnter(std::function<void(const platform::Value&)> _re);
    void CLOSE_PANEL_SELF(engine::events::Event* e);
    void reService_list(const platform::Value& _re);
};

}  // namespace com::pelvan::game::ui::panel
