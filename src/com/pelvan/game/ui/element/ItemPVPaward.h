#pragma once
// A claim row of the tournament's gifts screen (PanelPVPaward): one prize the player won, with its
// rewards as icons, a line of text and the claim button. Its data is the prize's row record
// (panel::gifts::tabContent): {type, key, data (0: not claimed), sets, info, num, gameid}.
//
//   "gamble"   one gold icon of `num`, and the bet's coloured text
//   "fans"     the reward pairs of the fans prize, heroes and items at 0.8
//   "battle", "audition"   the AwardSet's rewards; the final's prize (key 1) shows the winner's
//              picture instead of its text
//
// The button is greyed once the prize is claimed; a greyed button still answers a press, with text
// 90294. A claim sends "user.extreme_get_gift" {type, key}; its answer always writes the player
// record (ExchangeRecords::tournamentAwardClaim), the gifts screen's data and the tournament record, shows the rewards and
// tells the gifts screen and the tournament tab; the row itself changes only while it still
// shows that prize.

#include <memory>
#include <vector>

#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::element {

class ItemPVPaward : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPaward";
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static constexpr const char* UI_WINNER = "UI_extreme_bg_0160000";
    static constexpr const char* UI_BTN = "UI_btn_enterGame_0_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemPVPaward();
    ~ItemPVPaward() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED_btns(engine::events::Event* _event);

    // The rewards a prize's record gives: the fans prize's pairs, the bet's gold `num`, or the
    // AwardSet of a round or audition prize.
    static std::vector<RewardPair> rewardsOf(const Value& record);
    // What a claim's answer writes into the player record: `attrs` (an object only), `avatars`,
    // `my_equips` (objects or lists), and the totals `medal`, `mark`, `coin`, `energy`, `gold`,
    // `score` (numbers only); a missing or wrongly typed field changes nothing.
    // The answer of a claim of the prize `record`, in this order: the row's data says claimed
    // (only while `row` still shows that prize), the gift data and the tournament record's
    // `gifts_count`, the sound, one award pop-up per reward, the row's button greyed, the player
    // record, the status bar, then "update_PanelPVPAward" and "update_pvpelite_updateaward".
    static void applyClaim(const Value& record, const Value& reply, ItemPVPaward* row);

    // Read by tests.
    const std::shared_ptr<ZAV_Scale9Button>& claimButton() const noexcept { return get_btn; }
    const std::vector<AwardStripIcon>& icons() const noexcept { return mIcons; }
    const std::shared_ptr<engine::text::TextField>& infoText() const noexcept { return txt_info; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& betText() const noexcept { return txt_infor; }
    const std::shared_ptr<engine::display::Image>& winnerImage() const noexcept { return mWinner; }

private:
    void forgetOwn();

    std::int32_t _n = 0;
    std::shared_ptr<ZAV_Scale9Button> get_btn;
    std::shared_ptr<engine::text::TextField> txt_info;
    std::shared_ptr<engine::display::Sprite> m_uiBox;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> txt_infor;
    std::shared_ptr<engine::display::Image> mWinner;
    std::vector<AwardStripIcon> mIcons;
};

}  // namespace com::pelvan::game::ui::element
