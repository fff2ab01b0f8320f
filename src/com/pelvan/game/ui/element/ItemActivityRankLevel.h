#pragma once
// A tier of the level-reward offer (PanelActivityRankLevel): the tier's award (the gift's last
// key), the tier's text with its level, and a claim button, enabled while the player's level has
// reached the tier and it is not claimed yet. The enabled button sends "user.rank_lv" {lv: need};
// the disabled one says why (claimed already, or the level too low). The answer writes the coins
// and the claimed tiers it holds into the player record, shows the coins gained and raises
// "update_avatar_award_rank_lv", upon which the event hub rebuilds the tiers.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemTaskAward.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemActivityRankLevel : public ItemTaskAward {
public:
    static constexpr const char* CLASS_NAME = "ItemActivityRankLevel";
    static constexpr const char* UPDATE_AVATAR_AWARD_RANK_LV = "update_avatar_award_rank_lv";
    static lattice::controls::renderers::ItemRendererType registerRow();

    enum class Look { Claimable, TooLow, Claimed };
    // The tier's look for the player's level and claimed tiers (a missing list claims nothing).
    static Look lookOf(double need, double lv, const Value& claimed);
    // The record part of the answer: the coins and the claimed tiers the reply holds, nothing else.
    static void applyRankLv(const Value& data);

    void init(const Value& _data) override;
    void setUI() override;
    void onTRIGGERED_claim(engine::events::Event* e);

    Look look() const noexcept { return mLook; }
    const std::string& awardType() const noexcept { return mAwardType; }

private:
    Look mLook = Look::TooLow;
    std::string mAwardType;
};

}  // namespace com::pelvan::game::ui::element
