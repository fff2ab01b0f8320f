#pragma once
// A row of a ranking event's standings (PanelActivityRankList): the place (from 1), the player's
// name, the VIP badge and the ranked value in the words of the contest's kind.

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ItemActivityList : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemActivityList";
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    // The value line of a contest kind ("lv", "hero", "wash", "power", "pvp") with the value.
    static std::string detailText(const std::string& kind, const Value& value);

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const std::shared_ptr<ZAV_TextField>& number() const noexcept { return mTxt_num; }
    const std::shared_ptr<engine::text::TextField>& detail() const noexcept { return mTxt_detail; }

private:
    std::shared_ptr<ZAV_TextField> mTxt_num;
    std::shared_ptr<engine::text::TextField> mTxt_name, mTxt_detail;
    std::shared_ptr<engine::display::Image> mVip;
};

}  // namespace com::pelvan::game::ui::element
