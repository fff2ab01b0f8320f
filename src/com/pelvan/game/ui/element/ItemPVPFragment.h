#pragma once
// A row of the fragment holders list: one opponent (a player, or a robot whose id holds "b_") who
// may be fought for a piece of the hunted set. It shows up to three of the opponent's heroes, the
// name, level and VIP badge, the piece fought for (the set's picture with the other pieces
// covered) and the fight button, which makes the row's record the hunt's target and opens the
// fragment formation. Its record is made by the holders list (PanelPVPFragment::holderRecords).
#include <memory>

#include "com/pelvan/game/ui/element/ItemPVP.h"

namespace com::pelvan::game::ui::element {

class ItemPVPFragment : public ItemPVP {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPFragment";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemPVPFragment();
    ~ItemPVPFragment() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED_btns(engine::events::Event* _event) override;

    // Read by tests.
    const std::vector<shape::HeroCard>& heroes() const noexcept { return mHeroes; }
    const std::shared_ptr<engine::display::Sprite>& piecePicture() const noexcept { return mEquipUI; }
    const std::shared_ptr<engine::display::Sprite>& heroBox() const noexcept { return mBox_avatars; }

private:
    std::shared_ptr<engine::display::Sprite> mEquipUI;
};

}  // namespace com::pelvan::game::ui::element
