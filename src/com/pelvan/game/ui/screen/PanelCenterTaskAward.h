#pragma once
// The task rules of the game and the task hub that lists the tasks and gifts.
//
// The hub is the panel of the event hub's "task" entry (no router screen): it asks the server for
// the hero score with "user.task_info" and rebuilds its list of task rows from the reply, the
// player record and the configuration on every reply. It builds nothing of the PVE hub it derives
// from: the event hub is its frame.
//
// The rules (checkTask, check_HAVE_AVATAR, checkTaskComplete, checkExtremeAward) read the player
// record, the configuration tables and the server clock and change nothing; the task rows, the
// home screen's event badge and the event hub's "task" entry ask them. A test may install an
// ITaskCheck that answers checkTask in the rules' place.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::screen {

class ITaskCheck;

class PanelCenterTaskAward : public PanelCenterPVE {
public:
    static constexpr const char* ROW_CLASS = "ItemTaskAward";

    PanelCenterTaskAward();
    ~PanelCenterTaskAward() override;

    // ---- The hub ----
    // Builds nothing: the event hub is the frame.
    void initializeHandler(engine::events::Event* _event) override;
    // Asks for the task data again.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void sendService();
    // The hero score of a "user.task_info" reply (nothing when it holds none).
    static void applyTaskInfo(const platform::Value& _re);

    // The player's hero score of the last "user.task_info" reply; the "hero_score" rule reads it.
    static inline double mTaskData_need_hero_score = 0;

    // {curr, need, ok} (and "task_more_base" for "have_avatar") of the step `_data` of the task
    // `_taskType`; `_cfgData` is the task's section (only "time_pay" reads it). Null for a type
    // the rules do not know. An installed check answers instead (an object, else an empty one).
    static platform::Value checkTask(const std::string& _taskType, const platform::Value& _data,
                                     const platform::Value& _cfgData);
    // {need, curr, cfg} of a hero-collection goal: hero ids to numbers wanted.
    static platform::Value check_HAVE_AVATAR(const platform::Value& _needObj);
    // The number of things waiting to be claimed on the task hub.
    static double checkTaskComplete();
    // The unclaimed tournament gifts of the sections `_type` selects ("" for all).
    static double checkExtremeAward(const platform::Value& _gift_obj, const std::string& _type);

    // The task hub's rows in showing order: the recharge gift row, the recharge task row, the VIP
    // and daily gift rows, then the offered tasks by verdict (reached first) and place; during a
    // tutorial the first two tasks, the gifts and the tasks after them but the last.
    static platform::Value taskRows();

    static void setTaskCheck(std::shared_ptr<ITaskCheck> check);
    static bool hasTaskCheck() noexcept { return s_taskCheck != nullptr; }
    static void resetForTests();

private:
    static platform::Value rule(const std::string& _taskType, const platform::Value& _data,
                                const platform::Value& _cfgData);
    static inline std::shared_ptr<ITaskCheck> s_taskCheck;
};

}  // namespace com::pelvan::game::ui::screen
