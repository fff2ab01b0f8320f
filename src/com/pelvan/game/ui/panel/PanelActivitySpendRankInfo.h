#pragma once
// The spending ranking's reward table ("center_spend_rank_info", a pop-up): an explanatory text
// over the configured rewards per place (`spend_rank`.`gift`), one ItemSpendRankInfo per place in
// numeric order. PanelActivitySpendRankList, the ranking around the player, builds on it.

#include <memory>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::panel {

class PanelActivitySpendRankInfo : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelActivitySpendRankInfo";
    static constexpr const char* PANEL_ID = "center_spend_rank_info";

    PanelActivitySpendRankInfo();
    ~PanelActivitySpendRankInfo() override;

    // The tier rows of a gift table: {indexID_s: the key as an int, data_base: its rewards},
    // ascending by place.
    static platform::Value tierRows(const platform::Value& gift);

    void initializeHandler(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void onBTN_NAME_BACK() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const platform::Value& rows() const noexcept { return mRows; }

protected:
    // The explanatory text of `words` (formatted already), centred in the box at the top.
    void setInfoText(const std::string& words);

    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    platform::Value mRows = platform::Value::newArray();
};

class PanelActivitySpendRankList : public PanelActivitySpendRankInfo {
public:
    static constexpr const char* CLASS_NAME = "PanelActivitySpendRankList";
    static constexpr const char* PANEL_ID = "center_spend_rank_list";

    PanelActivitySpendRankList();
    ~PanelActivitySpendRankList() override;

    // The indices shown of `count` entries: `above` before the player's index `mine` and `below`
    // after it; without the player (-1) the last `above` entries, or none when `above` is 0.
    static std::vector<std::size_t> shownIndices(std::size_t count, std::int32_t mine, std::int32_t above,
                                                 std::int32_t below);

    void initializeHandler(engine::events::Event* _event) override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& placeText() const noexcept { return mTxt_myRank; }
    const std::string& placeWords() const noexcept { return mPlace; }

private:
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_myRank;
    std::shared_ptr<engine::display::DisplayObject> mSpentLabel, mSpentAmount;
    std::string mPlace;
};

}  // namespace com::pelvan::game::ui::panel
