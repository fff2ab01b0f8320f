#pragma once
// What the picker tiles (star-up, fostering, enhancement) share: the hero card of the record's
// "id" with its level and phase labels on a 94 x 114 tile, the marks drawn by checkLock once the
// card stands, and the whole tile emptied when it leaves the stage. Each tile decides in
// checkLock whether it is open (mTouchB) and what a tap does.

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace com::pelvan::game::ui::element {

class HeroPickerTile : public ItemBase {
public:
    static constexpr double WIDTH = 94;
    static constexpr double HEIGHT = 114;

    HeroPickerTile();
    ~HeroPickerTile() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
};

}  // namespace com::pelvan::game::ui::element
