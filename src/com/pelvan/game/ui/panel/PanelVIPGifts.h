#pragma once
// The pop-up ("center_shop_vip_gift") listing what one VIP gift pack holds: one "ItemVIPGift" item
// per award of the pack, one per template for its heroes and equipment, on a paper background with
// a close button. The pack is the one GlobalData::s_vipGiftData holds when the pop-up is first
// shown ({id, data_base: {pay, data}}); the pop-up sells nothing.

#include <memory>

#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"

namespace engine::display { class Image; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelVIPGifts : public PanelCenterSocial {
public:
    static constexpr const char* CLASS_NAME = "PanelVIPGifts";
    static constexpr const char* PANEL_ID = "center_shop_vip_gift";
    static constexpr const char* ROW_CLASS = "ItemVIPGift";
    static constexpr const char* BG = "UI_bg_vip_buy_1_0000";
    static void registerScreen();

    PanelVIPGifts();
    ~PanelVIPGifts() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void setList() override;
    void addList() override;
    void close_triggered(engine::events::Event* _event);

    // The items of a pack's contents, in the contents' key order: {id: type, data_base: value},
    // heroes and equipment one item per template with a one-key object.
    static platform::Value giftItems(const platform::Value& _contents);

    std::shared_ptr<engine::display::Image> mBg_img;
    std::shared_ptr<element::ZAV_Scale9Button> _close;
};

}  // namespace com::pelvan::game::ui::panel
