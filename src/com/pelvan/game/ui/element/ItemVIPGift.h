#pragma once
// One item of a VIP gift pack's contents: the award's picture and its one-line description on a
// strip. The datum is {id: the award type, data_base: the award's value}; heroes and equipment
// come one template per item.

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display {
class DisplayObject;
class Sprite;
}  // namespace engine::display

namespace com::pelvan::game::ui::element {

class ItemVIPGift : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemVIPGift";
    static constexpr const char* BG = "UI_bg_vip_buy_2_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemVIPGift();
    ~ItemVIPGift() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    std::shared_ptr<engine::display::Sprite> m_uiBox;
    // The award's picture inside m_uiBox, and its description.
    std::shared_ptr<engine::display::DisplayObject> mPicture;
    std::shared_ptr<engine::text::TextField> mTxt_msg;
};

}  // namespace com::pelvan::game::ui::element
