#pragma once
// One offer of the medal exchange: a hero or an equipment item with its name and medal price (a
// discounted offer also shows the former price struck through, a tag with the new price and the
// time it has left) and, for equipment that asks for a VIP level, that level. The button checks
// medals, bag room and VIP level in that order, asks for confirmation and sends the exchange; the
// answer writes the player record and makes the pop-up list its offers again. A tap on the
// picture opens the hero's or the item's details.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display {
class Image;
class Sprite;
}  // namespace engine::display
namespace engine::events { class TouchEvent; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemExchange : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemExchange";
    static constexpr const char* EXCHANGE = "user.medal_exchange";
    static constexpr const char* BG = "UI_bg_9slice_0_0000";
    static constexpr const char* MEDAL_ICON = "UI_exchange_icon_0_0000";
    static constexpr const char* SALE_TAG = "UI_sale_bg_2_0002";
    static constexpr const char* STRIKE = "UI_bg_vip_buy_3_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemExchange();
    ~ItemExchange() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    void onTRIGGERED_to(engine::events::Event* _event);
    void onTOUCH_ui(engine::events::TouchEvent* _event);
    void sendService();
    // The record part of the answer: medals, and the collection of the kind exchanged when the
    // answer carries them; the hero count recounted. The echoed request's kind and id, or nothing
    // for an answer without them.
    static std::optional<std::pair<std::string, std::string>> applyExchange(const Value& _re);
    // The award pop-up of what was taken, then the pop-up's offers listed again.
    static void announce(const std::string& _type, const std::string& _id);
    // Seconds an offer has left: its end as a duration when sort_3 is -1, else against the clock.
    static double secondsLeft(const Value& _offer, double _now);

    std::shared_ptr<engine::display::Sprite> mBox_UIs;
    std::shared_ptr<ZAV_Scale9Button> mBtn_to;
    std::shared_ptr<engine::display::Image> mEquipUI;
    std::shared_ptr<engine::display::Image> mVip;
    std::shared_ptr<engine::text::TextField> mVipLabel;
    std::shared_ptr<engine::text::TextField> mTxt_price;
    std::shared_ptr<engine::text::TextField> mTxt_time;
    std::shared_ptr<engine::display::Image> mSale;
    std::string mName;
};

}  // namespace com::pelvan::game::ui::element
