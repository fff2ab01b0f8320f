#pragma once
// One VIP level of a VIP tab's list: the level's badge and, by level, the player's own point total
// (the player's own level), the top-level text (a level above the highest), or the points the level
// takes; levels up to the highest carry a button that opens the privileges pop-up for the level.
// Its item is the level's entry of the VIP table with "id" (the level as text) and "indexID_s".
// The row never refreshes itself: a change of the player's level shows when the list is rebuilt.
// Every background is grey for a player without a VIP level.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Image; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemVIP : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemVIP";
    static constexpr const char* BG = "UI_bg_vip_0_0000";
    static constexpr double HEIGHT = 90;
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemVIP();
    ~ItemVIP() override;

    void init(const Value& _data) override;
    void setUI() override;
    void layoutWH() override;
    void onTRIGGERED_btn(engine::events::Event* _event);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    std::shared_ptr<engine::display::Image> mTag_vip;
    std::shared_ptr<engine::text::TextField> mBg_txt;
    std::shared_ptr<engine::text::TextField> myshelfTxt_vip;
    std::shared_ptr<engine::text::TextField> mTxt_vip;
    std::shared_ptr<ZAV_Scale9Button> mBtn_info;
};

}  // namespace com::pelvan::game::ui::element
