#pragma once
// The equipment icon of award lists, in its first form: the item's picture (for a fragment record,
// {id: template id, fragmentType, indexID_s}, the picture of that piece of the item). The
// equipment screens bring its touch tip.

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::ui::element {

class ItemEquipAward : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemEquipAward";
    static constexpr double SIZE = 104;

    ItemEquipAward();
    ~ItemEquipAward() override;

    std::shared_ptr<engine::display::DisplayObject> mIcon;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;

    // Registers the row class unless the equipment screens did, and answers its type.
    static lattice::controls::renderers::ItemRendererType registerRow();
};

}  // namespace com::pelvan::game::ui::element
