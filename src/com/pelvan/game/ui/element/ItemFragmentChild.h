#pragma once
// One piece of an equipment fragment set in the set's info pop-up: the equipment's picture with
// every other piece covered, and how many of this piece the player holds. Its record is
// {"id": the set's equipment template id, "indexID_s": the piece (from 0), "data_base": the count}.
// Built in the constructor; it takes no touches and releases its pictures when it leaves the stage.
#include <memory>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::events { class Event; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::module::equip { class Fragment; }

namespace com::pelvan::game::ui::element {

class ItemFragmentChild : public engine::display::Sprite {
public:
    explicit ItemFragmentChild(const platform::Value& _data);
    ~ItemFragmentChild() override;

    virtual void onREMOVED_FROM_STAGE(engine::events::Event* _event);
    virtual void init(const platform::Value& _data);

    // Read by tests.
    int pieceIndex() const noexcept;
    const std::shared_ptr<engine::display::Sprite>& picture() const noexcept { return mEquipUI; }
    const std::shared_ptr<engine::text::TextField>& countText() const noexcept { return mTxt_num; }

private:
    std::shared_ptr<module::equip::Fragment> mFragment;
    std::shared_ptr<engine::display::Sprite> mEquipUI;
    std::shared_ptr<engine::text::TextField> mTxt_num;
};

}  // namespace com::pelvan::game::ui::element
