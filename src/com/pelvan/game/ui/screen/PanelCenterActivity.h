#pragma once
// The event hub ("center_activity"): a strip of the events open now along its top and, below it,
// the panel of the chosen one. The panels come from the event subsystems through a registry of
// factories by event id; an event that has no panel there shows an empty panel area. The
// strip's entries are hub entries (ItemActivity); the activity it opens on is the kept object.
// The morph panels go back step by step: the hero choice to the morph event, the morph itself to
// the hero choice while a hero is chosen, else to the rebuilt strip on "task".

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "engine/events/Subscription.h"

namespace com::pelvan::game::ui::screen {

class PanelCenterActivity : public PanelCenterMainAvatar {
public:
    using PanelFactory = std::function<std::shared_ptr<PanelBase>()>;
    static constexpr const char* ENTRY_CLASS = "ItemActivity";
    static constexpr const char* UPDATE_GAME_ACTIVITY_FUN = "update_game_activity_fun";
    // Raised by the shown panels: the task hub's refresh, the ranking list to show in its pop-up
    // ({info}), the level ranking's refresh.
    static constexpr const char* UPDATE_AVATAR_AWARD = "update_avatar_award";
    static constexpr const char* UPDATE_ACTIVITY_RANK_ID = "update_activity_rank_id";
    static constexpr const char* UPDATE_AVATAR_AWARD_RANK_LV = "update_avatar_award_rank_lv";

    // The activity to open ({data: {id}}); null opens "task".
    static inline platform::Value s_activityFunObj = platform::Value::null();

    PanelCenterActivity();
    ~PanelCenterActivity() override;

    // ---- Fields ----
    std::shared_ptr<PanelBase> mPanel;   // the shown event's panel, or null
    platform::Value mFunCfg = platform::Value::null();
    std::shared_ptr<engine::display::Image> mBg_right, mBg_left;
    std::string mCurr_funID;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void updateList();
    void changeFun(const platform::Value& _event);
    void nextFun(int tag);
    std::string getNameByIndex(int index) const;
    void setFunUIs(const std::string& _funID);
    void clearPanel();
    // The panel-related events of the bus while the matching panel is shown.
    void onMainEvent(engine::events::Event* _event);
    // Back: the morph panels step back; any other event goes home.
    void onBTN_NAME_BACK() override;

    // The icon of an event's entry ("" for none).
    static std::string funTexture(const std::string& id);
    // The panel of an event, registered by its subsystem; replaces an earlier one.
    static void registerPanel(const std::string& id, PanelFactory factory);
    static bool hasPanel(const std::string& id);
    static void resetForTests();

private:
    void showStrip(bool shown);
    static std::map<std::string, PanelFactory>& panels();
    engine::events::Subscriptions mPanelListeners;
};

}  // namespace com::pelvan::game::ui::screen
