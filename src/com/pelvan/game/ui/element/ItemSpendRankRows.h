#pragma once
// The rows of the spending ranking's pop-ups:
//
//   ItemSpendRankInfo   one reward tier of the reward table: the place in large digits and the
//                       tier's rewards right-aligned, 90 apart (heroes and equipment at 0.8);
//                       the rewards come as an AwardSet or as [award key, amount] pairs
//   ItemSpendRankList   one player of the ranking: the hero card (a touch opens its detail), the
//                       name, VIP badge, level and place; the player's own row (same uid, same
//                       zone) carries the highlight. A tap on the row chooses nothing.

#include <memory>
#include <vector>

#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ItemPVEfriend.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ItemSpendRankInfo : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemSpendRankInfo";
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const std::vector<AwardStripIcon>& icons() const noexcept { return mIcons; }
    const std::shared_ptr<ZAV_TextField>& number() const noexcept { return mTxt_num; }
    double rowWidth() const;

private:
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<ZAV_TextField> mTxt_num;
    std::shared_ptr<engine::display::Sprite> m_uiBox;
    std::vector<AwardStripIcon> mIcons;
};

class ItemSpendRankList : public ItemPVEfriend {
public:
    static constexpr const char* CLASS_NAME = "ItemSpendRankList";
    static constexpr const char* UI_OWN = "UI_pvp_bg_4_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    // Whether an entry is the signed-in player's: the same uid and the same zone (loosely equal).
    static bool isOwn(const Value& entry);

    void init(const Value& _data) override;
    void setAvatarUI() override;
    void setUI() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const std::shared_ptr<engine::display::Image>& ownMark() const noexcept { return mOwn; }
    const std::shared_ptr<ZAV_TextField>& number() const noexcept { return mTxt_num; }

private:
    std::shared_ptr<engine::text::TextField> mTxt_title;
    std::shared_ptr<ZAV_TextField> mTxt_num;
    std::shared_ptr<engine::display::Image> mOwn;
};

}  // namespace com::pelvan::game::ui::element
