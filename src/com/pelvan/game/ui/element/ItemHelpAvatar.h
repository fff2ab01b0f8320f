#pragma once
// A card of the hero handbook: an obtained kind's card with its running number (dark when the
// store number is 0), or the blank card "NO." and the number for a kind never obtained. A touch
// on an obtained kind opens its hero detail with the lock toggle.

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemHelpAvatar : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemHelpAvatar";
    static constexpr double SIZE = 104;

    ItemHelpAvatar();
    ~ItemHelpAvatar() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;

    static lattice::controls::renderers::ItemRendererType registerRow();
};

}  // namespace com::pelvan::game::ui::element
