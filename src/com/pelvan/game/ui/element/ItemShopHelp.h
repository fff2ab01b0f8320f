#pragma once
// One entry of the shop tab of the shop-and-VIP screen: the entry's title on a wide button, with
// the sale tag at the button's end while the entry is on sale. A tap anywhere on the row (the
// button included) runs the entry's action exactly as the shop menu's row does.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemShopHelp : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemShopHelp";
    static constexpr double HEIGHT = 100;
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemShopHelp();
    ~ItemShopHelp() override;

    void init(const Value& _data) override;
    // The row height only: the width and the slide-in stay.
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;

    std::string mStr_title;
    std::shared_ptr<ZAV_Scale9Button> mButton;
    std::shared_ptr<engine::display::Image> mSale;
};

}  // namespace com::pelvan::game::ui::element
