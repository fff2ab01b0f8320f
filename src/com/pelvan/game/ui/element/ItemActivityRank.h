#pragma once
// A row of the ranking events (PanelActivityRank): one contest of the new zone with its name, its
// day, a status button, a rules link and the gifts of its first place and of the places after.
//
// The status is fixed when the row gets its data, from the server clock against the contest's
// instants: running from the start (inclusive) to the end (exclusive), "results" after the end,
// "not started" (the button disabled, a touch sends nothing) before it, and the closing text at
// the end itself. The enabled button raises "update_activity_rank_id" {info: the contest}, which
// the event hub answers by opening the contest's ranking.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Sprite; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemActivityRank : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemActivityRank";
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static constexpr const char* UPDATE_ACTIVITY_RANK_ID = "update_activity_rank_id";
    static lattice::controls::renderers::ItemRendererType registerRow();

    enum class Status { Running, Ended, NotStarted, Closing };
    // The contest's status at `nowMs` (instants in ms; NaN times give Closing).
    static Status statusAt(double startMs, double endMs, double nowMs);
    // The button's text id of a status.
    static int statusText(Status status);

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void sp_Touch(engine::events::TouchEvent* e);
    void onTRIGGERED_btn(engine::events::Event* e);

    // Read by tests.
    const std::shared_ptr<ZAV_Scale9Button>& button() const noexcept { return mBtn; }
    const std::shared_ptr<engine::text::TextField>& dateText() const noexcept { return mTxt_date; }
    const std::shared_ptr<engine::display::Sprite>& firstGifts() const noexcept { return mGift1; }
    const std::shared_ptr<engine::display::Sprite>& otherGifts() const noexcept { return mGift2; }
    const std::shared_ptr<engine::display::Sprite>& ruleLink() const noexcept { return _spRule; }

private:
    std::shared_ptr<engine::display::Sprite> _spRule;
    std::shared_ptr<engine::text::TextField> _tRule;
    std::shared_ptr<engine::text::TextField> mTxt_title, mTxt_date, mTxt_first, mTxt_other;
    std::shared_ptr<ZAV_Scale9Button> mBtn;
    std::shared_ptr<engine::display::Sprite> mGift1, mGift2;
};

}  // namespace com::pelvan::game::ui::element
