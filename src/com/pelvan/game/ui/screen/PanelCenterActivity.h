#pragma once
// The event hub ("center_activity"): a strip of the events open now along its top and, below it,
// the panel of the chosen one. The panels come from the event subsystems through a registry of
// factories by event id; an event whose panel is not built yet shows an empty panel area. The
// strip's entries are hub entries (ItemActivity); the activity it opens on is the kept object.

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

    // The icon of an event's entry ("" for none).
    static std::string funTexture(const std::string& id);
    // The panel of an event, registered by its subsystem; replaces an earlier one.
    static void registerPanel(const std::string& id, PanelFactory factory);
    static bool hasPanel(const std::string& id);
    static void resetForTests();

private:
    static std::map<std::string, PanelFactory>& panels();
    engine::events::Subscriptions mPanelListeners;
};

}  // namespace com::pelvan::game::ui::screen
