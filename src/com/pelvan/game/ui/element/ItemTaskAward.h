#pragma once
// The row of the task and gift list: daily tasks, timed recharge tasks, daily gifts, VIP gifts,
// the recharge gift and the rating gift are all rows of this class. The row shows the reward's
// icon on the left, the description in the middle (with the time left of a timed task and one line
// per required hero of a hero-collection task), a progress label under it for ordinary tasks, a hot
// badge on some rows and a claim button on the right. Once per record it decides whether the row
// may be claimed and writes that and the reward's type into the record (TaskRowRecord).
//
// The claim button claims the reward (after the checks of the hero bag, the equipment bag, the
// energy cap, the score cap and the level) with one of "user.task_done", "user.everyday_gift",
// "user.vip_gift" and "user.get_pay_gift"; on a row that may not be claimed yet it offers to take
// the player to the screen where the task advances. The answer writes the player record, refreshes
// the status bar, shows the reward in award pop-ups and announces "update_avatar_award" and
// "update_activity_fun_task_num" on the game's event bus. The answer works from what the request
// sent, so it also completes a claim whose row was reused or has gone.
//
// Every new record rebuilds the row from nothing. A tap on the row itself does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/TaskRowRecord.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

class ItemTaskAward : public ItemBase {
public:
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static constexpr const char* UI_BTN = "UI_btn_enterGame_0_0000";
    static constexpr const char* UI_CARD = "UI_bg_card_2_0003";
    static constexpr const char* UI_HOT = "UI_icon_hot_0000";
    // The events the answer of a claim announces on the game's event bus.
    static constexpr const char* UPDATE_AVATAR_AWARD = "update_avatar_award";
    static constexpr const char* UPDATE_TASK_NUM = "update_activity_fun_task_num";

    ItemTaskAward();
    ~ItemTaskAward() override;

    // ---- Fields ----
    // The message of the reward's view, shown in the award pop-up after a single-reward claim.
    std::string mMsg;
    // The value the record's "gift" holds under the reward's type; sent with the claim.
    Value mAwardItem = Value::undefined();
    // Holder of the reward icon.
    std::shared_ptr<engine::display::Sprite> m_uiBox;
    // The row's background; the row takes its size.
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    // The parts of the content the layout step places (children of the row, or null).
    std::shared_ptr<ZAV_Scale9Button> btn;
    // The progress label; made for every row, added only for the kinds that show it.
    std::shared_ptr<ZAV_TextField> _progress;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mDescription;
    // The left edge of the text column (the description and label start 50 to its left).
    int _rulerLeft = 0;

    // The row's record (the list's own object).
    TaskRowRecord record() const { return TaskRowRecord(data()); }

    // ---- Hooks of the row protocol ----
    // Leaving the stage releases the icon holder and empties the row.
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // A tap on the row itself does nothing.
    void onTRIGGERED(engine::events::Event* _event) override;
    // The background, then setUI.
    void init(const Value& _data) override;
    // Builds the content from the record and writes `giftType` and `taskResult` into it.
    void setUI() override;
    // The row takes the background's size, then may slide in.
    void layoutWH() override;
    // Places the description, the label, the button and the icon around the drawn description
    // (`frame`: its size); the background grows for a tall description. Runs once after the
    // description's first drawing.
    void layoutText(const platform::geom::Rectangle& frame);

    // ---- Claims ----
    // The claim button: ignored while the owning list scrolls; otherwise the button sound, then the
    // claim of a claimable row or the way to the screen that advances the task.
    void onTRIGGERED_btn(engine::events::Event* _event);
    // The answer of the four claim commands (a successful one).
    void reFun(const Value& _re);

    // Also forgets the row's own parts.
    void clearChildren() override;

private:
    // The answer of a claim: `msg` is the message of a single reward's pop-up.
    static void answer(const Value& _re, const std::string& msg);
    void claim(const std::string& id, const std::string& awardType);
    void goTo(const std::string& id);
    // Sends the claim command with the working values of the tap; the answer shows `msg` for a
    // single reward.
    static void sendClaim(const std::string& command, const std::string& id, const std::string& awardType,
                          const Value& awardItem, const Value& taskcode, const std::string& msg);
    std::shared_ptr<engine::display::Image> hotBadge();
    TaskRowRecord::Kind mKind = TaskRowRecord::Kind::Task;
};

}  // namespace com::pelvan::game::ui::element
