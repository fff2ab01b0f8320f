#pragma once
// The hero icon of award lists (104 x 104): the hero card of the record's "id" with its level and
// phase labels (label mode `mFunIndex`, 3 by default, 2 for the phase label only), or for the id
// "dn_stone" the DN-stone picture with the record's "num" under it; nothing for a missing or empty
// id. A tap while the battle plays automatically only switches that off; otherwise a hero's tap
// opens the hero's detail.

#include <cstdint>
#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ItemAvatarAward : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarAward";
    static constexpr double SIZE = 104;
    static constexpr const char* DN_STONE = "dn_stone";

    ItemAvatarAward();
    ~ItemAvatarAward() override;

    std::int32_t mFunIndex = 3;
    std::shared_ptr<engine::display::Image> mImg;
    std::shared_ptr<ZAV_TextField> mImg_text;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;

    // Registers the row class (once) and answers its type.
    static lattice::controls::renderers::ItemRendererType registerRow();
};

}  // namespace com::pelvan::game::ui::element
