#pragma once
// A large menu entry: a background picture with the entry's title centred on it in big type over a
// dark shadow copy. Its item is {name, title}: `name` is the entry's key (the coin entry's title is
// yellow, every other white) and `title` the text id of the title. The row has no action of its
// own; the shop menu's row (ItemShop) adds one.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ItemSocial : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemSocial";
    static constexpr const char* BG = "UI_bg_0_2_0000";
    static constexpr const char* LIGHT = "UI_btn_over_26_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemSocial();
    ~ItemSocial() override;

    void init(const Value& _data) override;
    // The size of the background, then the slide-in of a list row.
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The colour of the title of an entry.
    static std::uint32_t titleColor(const std::string& name);

    std::string mStr_title;
    std::shared_ptr<engine::text::TextField> mTxt_title_show;
};

}  // namespace com::pelvan::game::ui::element
