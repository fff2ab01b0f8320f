#pragma once
// One entry of the shop menu ("center_shop"): the large menu entry of ItemSocial with the sale tag
// while the entry is on sale, and the entry's action on a tap: the coin shop pop-up, the hero-draw
// hub, or a purchase paid in coins (energy refill, hero-bag room, friend-list room, fragment-hunt
// energy). Refusals are dialogs and send nothing; a purchase is sent only from its confirmation's
// "ok", and its reply is the shared purchase reply's.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemSocial.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::element {

class ItemShop : public ItemSocial {
public:
    static constexpr const char* CLASS_NAME = "ItemShop";
    static constexpr const char* SALE_TAG = "UI_sale_bg_2_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemShop();
    ~ItemShop() override;

    void init(const Value& _data) override;
    void onTRIGGERED(engine::events::Event* _event) override;

    // The action of the entry `name` (shared with the shop tab's row): `title` is the dialogs' title.
    static void runEntry(const std::string& name, const std::string& title);

    std::shared_ptr<engine::display::Image> mSale;

private:
    static void buyEnergy(const std::string& title);
    static void buyRoom(bool avatar, const std::string& title);
};

}  // namespace com::pelvan::game::ui::element
