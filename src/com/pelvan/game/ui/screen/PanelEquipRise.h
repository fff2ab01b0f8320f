#pragma once
// The rise pop-up ("equip_fun_rise"): the item handed over (shape::EquipItemCtx) with its card, its
// name, level and attributes at the current level, the gold price of one level and the rise
// button. A press checks gold, the level cap and the record, in that order, and sends
// "user.equip_rise"; the server decides the gain. The reply's level and gold go into the player
// record, the new values slide in beside the current ones over one second while the game takes no
// touches (the game-wide touch lock), a gain above the first configured one pops a banner, and the
// screen rebuilds at the new level. Without a record the pop-up shows the card over the glow only.
//
// The current column and the price show the level before the rise until the slide-in ends, so a
// press meanwhile still sends that level.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"

namespace engine::display {
class DisplayObject;
class Image;
class Sprite;
}  // namespace engine::display
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element {
class ItemEquip;
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element
namespace com::pelvan::game::ui::shape { class FrameSteps; }

namespace com::pelvan::game::ui::screen {

class PanelEquipRise : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipRise";
    static constexpr const char* PANEL_ID = "equip_fun_rise";
    static constexpr double ROW_STEP = 34;
    static constexpr double EXTRA_ROWS_Y = 140;
    static constexpr double COLUMN_GAP = 220;
    static constexpr std::uint32_t NEW_COLUMN_COLOUR = 0x00CC33;
    static constexpr std::uint32_t NEW_VALUE_COLOUR = 0x00FF00;
    static constexpr int BANNER_FRAMES = 6;

    PanelEquipRise();
    ~PanelEquipRise() override;

    std::shared_ptr<element::ItemEquip> mCurrEquip;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_to;
    std::shared_ptr<engine::display::Sprite> mBox_dataUp;
    std::int32_t mPrice_num = 0;
    std::int32_t mCurr_lv = 0;
    std::shared_ptr<lattice::display::Scale9Image> mImg9_base;
    bool mStatus_up = false;
    std::shared_ptr<engine::display::DisplayObject> mSpr_;
    std::shared_ptr<engine::display::Sprite> mBox_data;
    std::shared_ptr<engine::display::Sprite> mBox_equip;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _mTxt_currentCoin;
    std::shared_ptr<engine::display::Sprite> _spRule;
    std::shared_ptr<engine::display::Image> mGlow;
    // The slide-in's and the banner's steps, on the screen's juggler and its frames.
    std::unique_ptr<shape::FrameSteps> mSteps;
    // Held from the rebuild that shows the new column until the slide-in ends, or until the sixth
    // frame after the banner left, and always released at tear-down.
    shape::TouchLock mTouchLock;
    // The card's data (a view entry of the item's record).
    platform::Value mEntry;

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void initOtherUIs();
    virtual void setChangeStatusUI();
    // The rise tutorial's arrow at the rise button (none while a rise is shown).
    virtual void checkGuide();
    // Rebuilds the value columns, the price and the button. `_upLvGrade` above 0 pops the banner;
    // `_lvTimes` is the gain shown in the new column (while mStatus_up).
    virtual void updateAttUIs(bool _onlyClear, std::int32_t _upLvGrade, std::int32_t _lvTimes);
    virtual void onTRIGGERED_up(engine::events::Event* _event = nullptr);
    // One column of values for the item `_eid` at level `_lv` (the new column in green with up
    // tags when `_isUp`); text 90084 alone when the item has no record.
    virtual std::shared_ptr<engine::display::Sprite> getAttBase(const std::string& _eid, bool _isUp, std::int32_t _lv);

    // What a rise reply wrote: the level before and after; `shown` false when the item's record was
    // gone (the gold is taken, nothing is animated).
    struct Rise {
        std::int32_t before = 0;
        std::int32_t after = 0;
        bool shown = false;
    };
    // The record part of the reply: the level (data[0]) and the gold (data[1]) written only when both
    // are numbers; nothing without them.
    static std::optional<Rise> applyRise(const platform::Value& _re);
    // The 0-based place of `gain` among the keys of `equip_multiple` ordered as numbers; -1 when
    // the gain is no key.
    static std::int32_t riseGrade(const platform::Value& equipMultiple, std::int32_t gain);

    // The screen part of the reply: the slide-in of the new level (nothing when the item is gone).
    void re_equip_rise(const Rise& rise);

private:
    void tweenComplete();
    void bannerDone();
    std::string itemId() const;
    // The level the current column, the price and the next press use.
    std::int32_t mShownLv = -1;
};

}  // namespace com::pelvan::game::ui::screen
