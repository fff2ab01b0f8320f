#pragma once
// The rows of the tournament's fans screen (PanelPVPFans):
//
//   ItemPVPFansAward   one fans prize of the configuration: its number large, a label and its
//                      reward pairs, whose last icon always ends the strip at the same place
//   ItemPVPFansList    one fan of a player: place, leader hero (a touch opens its detail), name,
//                      level and value; the signed-in player's own row carries a mark
//
// Both are display only and send nothing.

#include <memory>
#include <vector>

#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemPVPFansAward : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPFansAward";
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // How a fans prize's reward is drawn: heroes and items at 0.7, the currencies "coin", "mark",
    // "gold", "medal" and "dust" at 0.9; any other kind is not drawn.
    static std::optional<AwardStripStyle> styleOf(const RewardClass& c);

    const std::vector<AwardStripIcon>& icons() const noexcept { return mIcons; }
    // Where the strip's slots are counted from: the label's right end.
    double stripBase() const noexcept { return mBase; }
    const std::shared_ptr<ZAV_TextField>& number() const noexcept { return _award_num; }

private:
    std::shared_ptr<ZAV_TextField> _award_num;
    std::shared_ptr<engine::display::Sprite> _award_num_sprite;
    std::shared_ptr<engine::text::TextField> _award_txt;
    std::shared_ptr<engine::display::Sprite> m_uiBox;
    std::vector<AwardStripIcon> mIcons;
    double mBase = 0;
};

class ItemPVPFansList : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPFansList";
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static constexpr const char* UI_OWN = "UI_pvp_bg_4_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void avatar_Touch(engine::events::TouchEvent* e);

    const std::shared_ptr<engine::display::Image>& ownMark() const noexcept { return mOwn; }
    const std::shared_ptr<ZAV_TextField>& number() const noexcept { return _award_num; }
    const std::shared_ptr<engine::text::TextField>& nameText() const noexcept { return _user_name; }

private:
    std::shared_ptr<ZAV_TextField> _award_num;
    std::shared_ptr<engine::display::Sprite> _award_num_sprite;
    std::shared_ptr<engine::text::TextField> _user_name;
    std::shared_ptr<engine::text::TextField> _lv_txt;
    std::shared_ptr<engine::text::TextField> _mood_txt;
    std::shared_ptr<engine::display::Image> mOwn;
};

}  // namespace com::pelvan::game::ui::element
